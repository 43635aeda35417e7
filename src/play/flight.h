// One flight, from take-off on the start ledge to the crash.
#pragma once

#include <SDL.h>

// Plays a flight while `flightOver` is clear; returns with it set, `score`
// holding this flight's points and `highScore` at least `score`.
void runFlight();

// The parts of one flight, apart so that a frame can be stepped without a
// display and drawn only when wanted. runFlight is startFlight, then
// handleFlightEvents, updateFlightFrame, drawFlight and presentFrame for each
// frame until `flightOver` is set.

// Sets `score` to 0 and puts the player's y, the ledge, the obstacles, the
// backgrounds and the countdown images back at their start places.
void startFlight();

// Takes every queued event: a window close ends the flight after this frame,
// a Space press (not a key repeat) or a pad's south button starts a flap.
void handleFlightEvents();

// Advances the world by one frame: scroll, move the player, end the flight
// on a crash, wrap the backgrounds, bring back passed pairs with a point each
// and raise the high score. Makes no SDL call.
void updateFlightFrame();

// Draws the frame on the renderer, without presenting it.
void drawFlight();

// Whether a countdown image is drawn: once it has come within a fixed lead of
// the player's right edge, and from then on as it scrolls away.
bool countdownShows(const SDL_Rect& countdown);
