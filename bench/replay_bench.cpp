// What recording costs a flight, and how fast a replay is checked: the
// recording of the steps of a flight against those steps (the world's
// update alone) and against the frames that show them (update, drawing and
// presenting, headless on SDL's dummy video driver and software renderer),
// and checkReplay (what --check-replay runs) on a flight of 1,000 points.
// Runs from the build directory, beside images/.
#include "headless_start.h"
#include "ratio_report.h"

#include "core/game_state.h"
#include "core/replay.h"
#include "platform/frames.h"
#include "play/autopilot.h"
#include "play/flight.h"
#include "play/flight_tape.h"
#include "play/replays.h"
#include "shell/shutdown.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double minSeconds = 0.2;  // per repetition
constexpr int longFlightPoints = 1000;
// Each iteration runs the same stretch of a flight, so that the loop's own
// cost is spread over many steps: the first 6,000 steps of the autopilot's.
constexpr int stepsPerIteration = 6000;

// `rising` as the autopilot sets it step by step: the input a recording
// sees, with the turns a player's flaps make.
std::vector<char> autopilotRising()
{
    resetGameState();
    startFlight();
    std::vector<char> seen;
    for (int step = 0; step < stepsPerIteration; ++step) {
        steerTowardNextGap();
        seen.push_back(rising);
        updateFlightFrame();
    }
    return seen;
}

// The steps of a flight as the game runs them, the recording included;
// with `drawn`, each also drawn and presented as a frame.
void flightSteps(benchmark::State& state, bool drawn)
{
    for (auto _ : state) {
        resetGameState();
        startFlight();
        for (int step = 0; step < stepsPerIteration; ++step) {
            steerTowardNextGap();
            updateFlightFrame();
            if (drawn) {
                drawFlight();
                presentFrame(Screen::flight);
            }
        }
    }
    state.counters[framesPerIteration] = stepsPerIteration;
}

// The recording's part of those steps, alone, on the same input.
void recordingAlone(benchmark::State& state, const std::vector<char>& seen)
{
    for (auto _ : state) {
        FlightRecording recording = startRecording(1, 50, 0, std::nullopt);
        for (const char risingNow : seen) {
            recordStep(recording, risingNow != 0);
        }
        benchmark::DoNotOptimize(recording.replay.risingTurns.data());
    }
    state.counters[framesPerIteration] = static_cast<double>(seen.size());
}

// The autopilot's flight, recorded as it is flown, ended by the window
// closing once it has its points.
Replay longFlight()
{
    resetGameState();
    startFlight();
    while (world.score < longFlightPoints) {
        steerTowardNextGap();
        updateFlightFrame();
    }
    return *finishTape();
}

void checkLongFlight(benchmark::State& state, const Replay& replay)
{
    for (auto _ : state) {
        const PlaybackResult result = checkReplay(replay);
        if (!result.inStep) {
            state.SkipWithError("the replay is out of step");
        }
    }
    state.counters["steps"] = replay.endStep;
}

const std::vector<RatioRow> tableRows = {
    {"Recording a step, against the frame that shows it", "record/step", "flight/frame", 0.01},
    {"Recording a step, against the world's update alone", "record/step", "flight/step", 0},
    {"checkReplay: a flight of 1,000 points, in all", "check/1000points", "", 0},
};

}  // namespace

int main(int argc, char* argv[])
{
    benchmark::Initialize(&argc, argv);
    if (!startHeadless()) {
        return 1;
    }
    framePacingEnabled = false;
    const std::vector<char> seen = autopilotRising();
    const Replay replay = longFlight();
    const auto fastest = [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    };
    benchmark::RegisterBenchmark("flight/frame", [](benchmark::State& s) { flightSteps(s, true); })
        ->ComputeStatistics(fastestRepetition, fastest)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("flight/step", [](benchmark::State& s) { flightSteps(s, false); })
        ->ComputeStatistics(fastestRepetition, fastest)
        ->MinTime(minSeconds)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("record/step",
                                 [&seen](benchmark::State& s) { recordingAlone(s, seen); })
        ->ComputeStatistics(fastestRepetition, fastest)
        ->MinTime(minSeconds)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("check/1000points",
                                 [&replay](benchmark::State& s) { checkLongFlight(s, replay); })
        ->ComputeStatistics(fastestRepetition, fastest)
        ->Unit(benchmark::kMillisecond);
    RatioReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable(tableRows);
    std::printf(
        "\nThe 1,000-point flight runs %d steps; a check should take well under a second.\n",
        replay.endStep);
    benchmark::Shutdown();
    shutDown();
    return 0;
}
