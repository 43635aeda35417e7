/*
 * Puts a simulated clock and a frame observer in place of the flight's own, so that time moves
 * only when a frame is presented. The time is one variable for the whole file, started afresh by
 * each display.
 */
#include "support/simulated_display.h"

#include "core/game_state.h"
#include "core/step_clock.h"
#include "platform/frames.h"

#include <utility>

namespace {

constexpr std::uint64_t startMicros = 1000000;
std::uint64_t simulatedMicros = startMicros;

std::uint64_t simulatedClock()
{
    return simulatedMicros;
}

}  // namespace

SimulatedDisplay::SimulatedDisplay(double refreshRate, std::function<void(int)> frameInput)
    : rate(refreshRate), afterFrame(std::move(frameInput))
{
    simulatedMicros = startMicros;
    setClock(simulatedClock);
    setFrameObserver([this](Screen) {
        ++frames;
        if (afterFrame) {
            afterFrame(frames);
        }
        // Worked out from the frame count, so rounding never adds up: at 60 Hz, frame 1 gives
        // 1016666 and frame 3 gives 1050000.
        simulatedMicros =
            startMicros + stalledMicros + static_cast<std::uint64_t>(frames * 1e6 / rate);
    });
}

SimulatedDisplay::~SimulatedDisplay()
{
    // The observer holds this object's address, so it must not outlive it.
    setFrameObserver({});
    setClock(nullptr);
}

ScriptedFlight::ScriptedFlight(std::map<int, std::function<void()>> inputAfterFrames)
    : SimulatedDisplay(60,
                       [this](int frame) {
                           ledgeXs.push_back(world.ledgeRect.x);
                           if (const auto queued = input.find(frame); queued != input.end()) {
                               queued->second();
                           }
                       }),
      input(std::move(inputAfterFrames))
{
}

int ScriptedFlight::stepsBetween(int firstFrame, int lastFrame) const
{
    // Frames count from 1, the vector from 0. The ledge moves left: from x 10 to -14 is 3 steps.
    return (ledgeXs[static_cast<size_t>(firstFrame - 1)] -
            ledgeXs[static_cast<size_t>(lastFrame - 1)]) /
           8;
}
