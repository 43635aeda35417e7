// One flight, from take-off on the start ledge to the crash. Besides the
// game state, this module keeps where everything stood before the last
// step, the pause texts and which countdown sounds were heard; startFlight
// sets them for each flight.
#pragma once

#include <SDL.h>

// Plays a flight while `flightOver` is clear; returns with it set, `score`
// holding this flight's points and `highScore` at least `score`.
void runFlight();

// The parts of one flight, apart so that a frame can be stepped without a
// display and drawn only when wanted. runFlight is startFlight, then
// frame until `flightOver` is set: handleFlightEvents, as many steps of
// updateFlightFrame as the real time since the last frame calls for (steps of
// 1/60 s, see core/step_clock.h), drawFlight between the last two steps, and
// presentFrame. While `paused`, no step runs and no time counts.

// Sets `score` to 0 and puts the player's y, the ledge, the obstacles, the
// backgrounds and the countdown images back at their start places.
void startFlight();

// Takes every queued event: a window close ends the flight after this frame,
// a Space press (not a key repeat) or a pad's south button starts a flap,
// P, Escape or the pad's Start pauses, and so does the window losing the
// keyboard focus or being minimised. While paused, P, Escape or Space goes
// on, and that Space does not flap.
void handleFlightEvents();

// Pauses the flight, as P does: no step runs until the player goes on.
void pauseFlight();

// Advances the world by one step, one frame of the 60 Hz design: scroll, move the player, end the
// flight on a crash, wrap the backgrounds, bring back passed pairs with a point each and raise the
// high score. Makes no SDL call.
void updateFlightFrame();

// Draws the frame on the renderer, without presenting it, with everything
// that moves stepProgress (0 to 1) of the way from where it stood before the
// last step to where that step put it. A thing that jumped in that step (a
// recycled pair, a wrapped background) and everything at a flight's start
// are drawn where they are. Collisions, score and every rule read the step
// positions alone.
void drawFlight(double stepProgress = 1.0);

// Whether a countdown image is drawn: once it has come within a fixed lead of
// the player's right edge, and from then on as it scrolls away.
bool countdownShows(const SDL_Rect& countdown);
