// What recording costs a flight, and how fast a replay is checked: the
// recording of the steps of a flight against those steps (the world's
// update alone) and against the frames that show them (update, drawing and
// presenting, headless on SDL's dummy video driver and software renderer),
// and checkReplay (what --check-replay runs) on a flight of 1,000 points,
// on the longest flight a replay may claim, and on one that rises out of
// the open top of the window for good and stays there to its end: the time
// of a check grows with the steps alone, and its memory not at all.
// Runs from the build directory, beside images/.
#include "headless_start.h"
#include "ratio_report.h"

#include "core/flight_tape.h"
#include "core/replay.h"
#include "platform/frames.h"
#include "platform/sdl_state.h"
#include "play/autopilot.h"
#include "play/flight.h"
#include "shell/shutdown.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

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
    Flight flight = startFlight();
    std::vector<char> seen;
    for (int step = 0; step < stepsPerIteration; ++step) {
        steerTowardNextGap();
        seen.push_back(rising);
        updateFlightFrame(flight);
    }
    return seen;
}

// The steps of a flight as the game runs them, the recording included;
// with `drawn`, each also drawn and presented as a frame.
void flightSteps(benchmark::State& state, bool drawn)
{
    for (auto _ : state) {
        resetGameState();
        Flight flight = startFlight();
        for (int step = 0; step < stepsPerIteration; ++step) {
            steerTowardNextGap();
            updateFlightFrame(flight);
            if (drawn) {
                drawFlight(flight);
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
    Flight flight = startFlight();
    while (world.score < longFlightPoints) {
        steerTowardNextGap();
        updateFlightFrame(flight);
    }
    return *finishTape(flight.run.tape, world);
}

// The longest flight a replay may claim, with its score and end as the
// rules give them: the player rises from the first step to the last, out of
// the open top of the window and over every pair, for a whole day.
Replay longestClaim()
{
    Replay replay;
    replay.gameVersion = "bench";
    replay.playerX = startPlayerRect.x;
    replay.generatorState = startGeneratorState;
    replay.risingTurns = {1};
    replay.endStep = maxReplaySteps;
    const PlaybackResult flown = checkReplay(replay);
    replay.score = flown.score;
    replay.end = flown.end;
    replay.endStep = flown.endStep;
    return replay;
}

void checkFlight(benchmark::State& state, const Replay& replay)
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
    {"checkReplay: a day's flight above the window, the longest a replay holds", "check/longest",
     "", 0},
};

// The process's memory peak so far, in kilobytes.
long memoryPeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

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
    const long peakBefore = memoryPeakKilobytes();
    const Replay longest = longestClaim();
    const long peakGrowth = memoryPeakKilobytes() - peakBefore;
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
                                 [&replay](benchmark::State& s) { checkFlight(s, replay); })
        ->ComputeStatistics(fastestRepetition, fastest)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("check/longest",
                                 [&longest](benchmark::State& s) { checkFlight(s, longest); })
        ->ComputeStatistics(fastestRepetition, fastest)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    RatioReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable(tableRows);
    std::printf(
        "\nThe 1,000-point flight runs %d steps; a check should take well under a second.\n"
        "The longest replay runs %d steps and scores %d; its check holds one world, whatever "
        "its length: flying it grew the memory peak by %ld kB.\n",
        replay.endStep, longest.endStep, longest.score, peakGrowth);
    benchmark::Shutdown();
    shutDown();
    return 0;
}
