// Every frame that a screen or a flight shows is presented here: paced to
// the display, counted, and reported to an observer, so that a test or a
// benchmark can feed input at the moment a given screen is on show. This
// module keeps the frame counts, the observer, the pacing switch and clock,
// and the time of the last present; none of them is game state, and
// resetGameState leaves them alone.
#pragma once

#include "core/step_clock.h"

#include <cstdint>
#include <functional>

// `ended` is the browser's last screen, which says that the game has ended.
enum class Screen { mainMenu, options, flight, gameOver, flightOffer, settings, ended };

// Presents the frame drawn on the renderer. When vertical sync did not hold
// the present back, sleeps out the rest of one refresh interval, so that no
// screen runs faster than the display refreshes. Then counts the frame and
// tells the frame observer, if one is set.
// While pacing, a frame that changes the whole picture (a flight's dark
// sky against a light screen, or a flight `dimmed` by the pause's veil
// against one that is not) waits first until a third of a second has
// passed since the change before (core/frame_pacing.h).
void presentFrame(Screen screen, bool dimmed = false);

// Frames that a screen has presented since the program started. 64 bits: a
// count of 32 would wrap within a year of frames at 240 Hz.
std::int64_t framesPresented(Screen screen);

// Called after each frame that presentFrame presents. An empty observer
// removes the one that was set.
using FrameObserver = std::function<void(Screen)>;
void setFrameObserver(FrameObserver observer);

// Whether presentFrame sleeps out the rest of a refresh interval when
// vertical sync did not; tests and benchmarks switch it off to step frames
// at full speed. On from the program's start.
extern bool framePacingEnabled;

// The clock that the pacing reads and the sleep it takes, in whole
// milliseconds: the steady clock and SDL_Delay, unless a test puts in its
// own, so that it sees what the pacing does without waiting for it. A null
// function puts the real one back.
using PacingSleep = void (*)(std::uint32_t millis);
void setPacingClock(ClockFunction clock, PacingSleep sleep);

// Time as a steady 60 Hz display would give it to a flight: one step's time
// for every flight frame presented. Tests and benchmarks run flights on it
// at full speed, one step a frame, whatever the machine does meanwhile.
std::uint64_t sixtyHertzFlightClock();
