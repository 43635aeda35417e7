// The flight's fixed-step clock: the world advances in steps of exactly
// 1/60 s of the game's time, however often the display shows a frame. At
// the designed speed the game's time is real time; a slower game speed
// (core/assists.h) stretches it, and the same steps come further apart. Free of SDL
// calls, so that it is tested without a display and with a clock the test
// drives. This module keeps the clock function, for the whole program.
#pragma once

#include "core/assists.h"

#include <cstdint>

// Real time in microseconds from some fixed start. The loop reads its time
// only through clockMicros, so that a test can drive it instead.
using ClockFunction = std::uint64_t (*)();

// The steady clock of the C++ library.
std::uint64_t steadyClockMicros();

// Replaces the clock; a null function puts the steady clock back.
void setClock(ClockFunction clock);
std::uint64_t clockMicros();

constexpr int stepsPerSecond = 60;  // one step is one frame of the 60 Hz design
// At most this many steps run for one frame, a tenth of a second: time
// beyond it, a stall, is dropped instead of fast-forwarding into a crash.
constexpr int maxStepsPerFrame = 6;
// A frame that came within this of a whole number of steps after the one
// before counts as exactly that many steps, so that timer noise at 60 Hz
// never makes a frame run 0 or 2 steps.
constexpr std::int64_t snapToleranceMicros = 1000;

// Turns the real time between frames into whole steps. The world runs ahead
// of real time by less than one step: a frame runs the steps that bring the
// world up to or past its own time, and is drawn between the last two
// steps at the place that real time has reached.
class StepClock {
public:
    // Starts over as if the last frame came exactly one step ago: the next
    // frame, on time, runs one step and is drawn at that step. From then on
    // the steps run at the game speed, in percent (isGameSpeed).
    void restart(std::uint64_t nowMicros, int speedPercent = designedSpeed);

    // The steps owed to the frame at nowMicros. Also moves the frame time
    // on, so that a pause can call it and throw the steps away.
    int stepsFor(std::uint64_t nowMicros);

    // Lets time pass without steps, as while a flight is paused: the next
    // frame counts from nowMicros, and the world keeps its lead.
    void skipTo(std::uint64_t nowMicros) { lastFrameMicros = nowMicros; }

    // Where real time is between the last two steps, in (0, 1]: 1 draws the
    // last step as it is.
    double progress() const;

private:
    int speed = designedSpeed;
    std::uint64_t lastFrameMicros = 0;
    std::int64_t leadTicks = 0;  // how far the world is ahead of real time
};

// The pure arithmetic beneath StepClock, for frames elapsedMicros apart with
// the world leadTicks ahead (a tick is 1/60 of a microsecond, so that a step
// is a whole number of them). Updates the lead; returns the steps to run.
constexpr std::int64_t ticksPerMicro = stepsPerSecond;
constexpr std::int64_t stepTicks = 1000000;
int stepsOwed(std::int64_t elapsedMicros, std::int64_t& leadTicks);
