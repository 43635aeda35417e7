// What sound adds: the game's start-up to the first menu frame with an
// audio device against the same start where none can open (the game opens
// the sound just after that frame), and a flight's frames with music and
// effects playing against the same frames with the audio closed. The audio
// goes to SDL's disk driver writing into /dev/null, which mixes and paces
// like a sound card. Headless, run from the build directory.
#include "headless_start.h"
#include "ratio_report.h"
#include "shell/shutdown.h"
#include "start_ups.h"

#include "platform/audio.h"
#include "platform/frames.h"
#include "platform/sdl_state.h"
#include "play/flight.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr double flightMinSeconds = 0.5;
constexpr double startUpMinSeconds = 1.0;
constexpr int framesPerFlap = 8;  // a busy player: about seven flaps a second

// Whole flights without input, as the flight frame benchmark flies them, the
// flight's tune looping and a flap sounding every few frames on top of the
// countdown, the points and the crash. Without audio every call is a no-op.
void flightFrames(benchmark::State& state, bool withSound)
{
    resetGameState();
    framePacingEnabled = false;
    if (withSound && !openAudio()) {
        state.SkipWithError("no audio device");
        return;
    }
    std::int64_t frames = 0;
    setFrameObserver([&frames](Screen) {
        if (++frames % framesPerFlap == 0) {
            playSound(Sound::flap);
        }
    });
    for (auto _ : state) {
        flightOver = false;
        runFlight();
    }
    setFrameObserver({});
    closeAudio();
    state.counters[framesPerIteration] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
}

double fastest(const std::vector<double>& times)
{
    return times.empty() ? 0 : *std::min_element(times.begin(), times.end());
}

void registerBenchmarks()
{
    benchmark::RegisterBenchmark("startUp/sound", startUps, PIVRA_START_GAME, nullptr)
        ->UseManualTime()
        ->MinTime(startUpMinSeconds)
        ->ComputeStatistics(fastestRepetition, fastest)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("startUp/silent", startUps, PIVRA_START_GAME, "silent")
        ->UseManualTime()
        ->MinTime(startUpMinSeconds)
        ->ComputeStatistics(fastestRepetition, fastest)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("frame/flight/sound", flightFrames, true)
        ->MinTime(flightMinSeconds)
        ->ComputeStatistics(fastestRepetition, fastest)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("frame/flight/silent", flightFrames, false)
        ->MinTime(flightMinSeconds)
        ->ComputeStatistics(fastestRepetition, fastest)
        ->Unit(benchmark::kMillisecond);
}

const std::vector<RatioRow> tableRows = {
    {"Start-up to first menu frame, with sound against without", "startUp/sound", "startUp/silent",
     1.15},
    {"Flight frame, sound playing against none", "frame/flight/sound", "frame/flight/silent", 1.05},
};

}  // namespace

int main(int argc, char* argv[])
{
    // Sound to SDL's disk driver writing nowhere; the start-up children
    // inherit it, as they do the headless video.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    benchmark::Initialize(&argc, argv);
    if (!startHeadless()) {
        return 1;
    }
    registerBenchmarks();
    RatioReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable(tableRows);
    benchmark::Shutdown();
    shutDown();
    return 0;
}
