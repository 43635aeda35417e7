// The one frame loop of every flight: events, the steps the real time
// calls for, and a frame drawn between the last two steps.
#include "play/flight.h"

#include "core/step_clock.h"
#include "platform/audio.h"
#include "platform/frames.h"
#include "platform/sdl_state.h"
#include "shell/ways_out.h"

#include <utility>

namespace {

// The sounds of what a step did, in the order it happened: the crash, the
// points of the pairs that came back, then each countdown image that came
// up, a tick for each number and the go for the last.
void playStepSounds(const StepEvents& events)
{
    if (events.crashed) {
        playSound(Sound::crash);
    }
    for (int i = 0; i < events.points; ++i) {
        playSound(Sound::point);
    }
    for (int i = 0; i < countdownCount; ++i) {
        if (events.countdownCameUp[static_cast<std::size_t>(i)]) {
            playSound(i == countdownCount - 1 ? Sound::go : Sound::tick);
        }
    }
}

// Whether the flight has ended: the player's when `flightOver` is set (a
// crash, or a window close), a replay watched at its end. A viewer's stop
// leaves the loop at once, without another frame.
bool flightEnded(const Flight& flight)
{
    return flight.watched ? flight.world.over : flightOver;
}

// Runs the steps a frame owes, stopping where the world ends. A window close
// among this frame's events has set `flightOver` already; the frame still
// runs its steps, as every frame of the design ran its update.
void runSteps(Flight& flight, int steps)
{
    for (int i = 0; i < steps && !flight.world.over; ++i) {
        updateFlightFrame(flight);
    }
    if (!flight.watched && flight.world.over) {
        endFlight();
    }
}

// The frames of a flight until it ends or a viewer stops it.
void runFrames(Flight& flight, StepClock& clock)
{
    // A frame in which the flight ends is still finished, drawn and
    // presented, at the step that ended it; only then does the loop stop.
    while (!flightEnded(flight)) {
        handleFlightEvents(flight);
        if (flight.stopped) {
            return;
        }
        if (paused && !flight.watched) {
            clock.skipTo(clockMicros());  // no time accumulates
            drawFlightFrame(flight, clock.progress());
        } else {
            runSteps(flight, clock.stepsFor(clockMicros()));
            drawFlightFrame(flight, flightEnded(flight) ? 1.0 : clock.progress());
        }
        presentFrame(Screen::flight, paused && !flight.watched);
    }
}

// The world runFlightFrames is stepping, while it runs.
const FlightWorld* flyingWorld = nullptr;

}  // namespace

const FlightWorld& worldOnShow()
{
    return flyingWorld ? *flyingWorld : world;
}

StepEvents updateFlightFrame(Flight& flight)
{
    const StepEvents events = runStep(flight.run, flight.world, rising);
    if (flight.ghost) {
        stepGhost(*flight.ghost);
    }
    if (!flight.watched && flight.world.score > highScore) {
        highScore = flight.world.score;
    }
    playStepSounds(events);
    return events;
}

void runFlightFrames(Flight& flight)
{
    StepClock clock;
    clock.restart(clockMicros(), speedOf(flight.run.tape));
    const FlightWorld* const before = std::exchange(flyingWorld, &flight.world);
    runFrames(flight, clock);
    flyingWorld = before;
}
