// One flight in the window, whatever its rises come from: the player's own,
// from take-off on the start ledge to the crash, or a replay watched. Both
// run the same frame loop over the same step (core/flight_tape.h); what
// differs is the world they step, the tape that gives the rises, and what
// a press does. Each step of a frame has a file of its own:
// flight_input.cpp takes the events, flight_loop.cpp runs the frames and
// the steps, flight_drawing.cpp draws, and flight.cpp starts a flight and
// keeps what is left of it.
#pragma once

#include "core/flight_tape.h"
#include "core/flight_world.h"
#include "platform/assets.h"
#include "play/ghost.h"

#include <SDL.h>

#include <optional>
#include <utility>

// The finger that landed last, to tell a two-finger tap from two taps.
struct LandedFinger {
    SDL_FingerID id = 0;
    Uint32 landedAt = 0;  // SDL's timestamp, in milliseconds
    bool down = false;    // not lifted yet
    bool wentOn = false;  // it ended a pause instead of flapping
};

// A text drawn over the flight (the pause's, the replay label), made when
// first drawn.
struct FlightText {
    TextureHandle texture;
    SDL_Rect place{};
};

struct Flight {
    // A flight at take-off: `flying` as it stands, on its tape, drawn in the
    // character whose frame is `frame`.
    Flight(FlightWorld& flying, FlightTape flightTape, SDL_Rect frame)
        : world(flying), run(runnerOf(std::move(flightTape), flying)), source(frame)
    {
    }

    // What flies: the game state's `world` for the player's flight, a world
    // of its own for a replay watched, so that watching one leaves the
    // player's as it was.
    FlightWorld& world;
    // Its tape, and the world before the last step: a frame is drawn
    // between that and `world`.
    FlightRunner run;
    SDL_Rect source{};           // the character's frame on the sprite sheet
    std::optional<Ghost> ghost;  // a recorded flight raced beside the player's
    // A replay watched: a key, click, tap or pad button stops it (`stopped`),
    // a window close too, and stays queued for the screen underneath.
    bool watched = false;
    bool stopped = false;
    LandedFinger lastFinger;
    FlightText pauseTitle, pauseHint, replayLabel;
};

// The player's flight from the game state's `world`: everything back at its
// start place with score 0, but the player's x and the generator's state,
// which go on from the flight before. In daily mode it flies today's course,
// with today's best flight as its ghost; in a race, the shared flight's
// course from its take-off, with the shared flight as its ghost. The
// recording starts.
Flight startFlight();

// A replay's flight on `own`, which starts from the replay's take-off.
Flight startReplayFlight(const Replay& replay, FlightWorld& own);

// Plays the player's flight while `flightOver` is clear; returns with it set,
// `world.score` holding this flight's points and `highScore` at least that.
// Entered with `flightOver` set, it only puts the world back at take-off.
// Afterwards the flight is `lastFlight`, the page is told of it as the
// flight to share, and the saves are written.
void runFlight();

// The one frame loop of every flight, until it ends: handleFlightEvents, as
// many steps of updateFlightFrame as the real time since the last frame
// calls for (steps of 1/60 s, see core/step_clock.h), drawFlightFrame
// between the last two steps, and presentFrame. While the player's flight is
// `paused`, no step runs and no time counts.
void runFlightFrames(Flight& flight);

// The world of the flight whose frames are running: a replay's own while it
// is watched, the game state's `world` otherwise. What a frame shows, for
// the page's tests.
const FlightWorld& worldOnShow();

// Takes every queued event. In the player's flight: a window close ends the
// flight after this frame; a Space press (not a key repeat), a left mouse
// press inside the picture, a finger touching the screen and the pad's A, X
// or Y each start a flap; P, Escape, the pad's Start, B or Back and two
// fingers landing together pause, and so does the window losing the
// keyboard focus or being minimised. While paused, whatever flaps or pauses
// goes on instead, without a flap. The mouse presses SDL makes from
// fingers, and the fingers it makes from the mouse, are left alone, so that
// no tap counts twice. In a replay watched, the first press stops it.
void handleFlightEvents(Flight& flight);

// Pauses the flight, as P does: no step runs until the player goes on.
void pauseFlight();

// One step of the flight and of its ghost, with their sounds; the player's
// flight raises the high score.
StepEvents updateFlightFrame(Flight& flight);

// Draws the frame on the renderer, without presenting it, with everything
// that moves stepProgress (0 to 1) of the way from where it stood before the
// last step to where that step put it. A thing that jumped in that step (a
// recycled pair, a wrapped background) and everything at a flight's start
// are drawn where they are. Collisions, score and every rule read the step
// positions alone.
void drawFlight(const Flight& flight, double stepProgress = 1.0);

// drawFlight, with the pause veil over a paused flight and the "Replay"
// label over a replay watched.
void drawFlightFrame(Flight& flight, double stepProgress);

// The frame's rectangle for SDL.
SDL_Rect sdlRect(const WorldRect& rect);
