// The flight on its fixed-step clock: how many steps and frames a flight
// runs per second at simulated refresh rates, what drawing between steps
// costs, and what a frame costs in a large scaled window. Headless: SDL's
// dummy video driver, its software renderer, no frame pacing; run from the
// build directory, beside images/.
#include "bare_scenes.h"
#include "headless_start.h"
#include "ratio_report.h"
#include "shell/shutdown.h"

#include "core/step_clock.h"
#include "platform/frames.h"
#include "platform/sdl_state.h"
#include "play/flight.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr double frameMinSeconds = 0.1;  // per repetition; many short ones
constexpr int scaledWidth = 1920;
constexpr int scaledHeight = 1440;
// The flight frame measured alone: pair 1 in view, the player falling.
constexpr int measuredStep = 100;

std::uint64_t simulatedMicros = 0;
std::uint64_t simulatedClock()
{
    return simulatedMicros;
}

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct RateFigures {
    double rate;
    double stepsPerSecond;   // of simulated time
    double framesPerSecond;  // of simulated time
    double cpuMicrosPerFrame;
};

// Flies whole flights without input through runFlight, the clock moved on
// by one refresh interval after each frame, and counts what they ran.
RateFigures flyAt(double rate, int flights)
{
    setClock(simulatedClock);
    std::int64_t frames = 0;
    std::int64_t steps = 0;
    double simulatedSeconds = 0;
    double cpu = 0;
    for (int flight = 0; flight < flights; ++flight) {
        resetGameState();
        framePacingEnabled = false;
        simulatedMicros = 1000000;
        std::int64_t flightFrames = 0;
        setFrameObserver([&](Screen) {
            ++flightFrames;
            simulatedMicros = 1000000 + static_cast<std::uint64_t>(
                                            static_cast<double>(flightFrames) * 1e6 / rate);
        });
        const double started = cpuSeconds();
        runFlight();
        cpu += cpuSeconds() - started;
        setFrameObserver({});
        frames += flightFrames;
        // The background scrolls one pixel a step.
        steps += startBackground1Rect.x - world.background1Rect.x;
        simulatedSeconds += static_cast<double>(simulatedMicros - 1000000) / 1e6;
    }
    setClock(nullptr);
    return {rate, static_cast<double>(steps) / simulatedSeconds,
            static_cast<double>(frames) / simulatedSeconds,
            cpu * 1e6 / static_cast<double>(frames)};
}

void printRateTable()
{
    std::printf("\n| Simulated display | Steps per second | Frames per second | CPU per frame |\n");
    std::printf("|---|---:|---:|---:|\n");
    for (const double rate : {60.0, 144.0, 240.0}) {
        const RateFigures f = flyAt(rate, 20);
        std::printf("| %.0f Hz | %.1f | %.1f | %.1f us |\n", f.rate, f.stepsPerSecond,
                    f.framesPerSecond, f.cpuMicrosPerFrame);
    }
}

// A fresh flight stepped to the measured frame.
Flight stepToMeasuredFrame()
{
    resetGameState();
    framePacingEnabled = false;
    Flight flight = startFlight();
    for (int step = 0; step < measuredStep; ++step) {
        updateFlightFrame(flight);
    }
    return flight;
}

// The game's frame between two steps, as at 144 Hz: drawn with everything
// moved part of the way, then presented.
void interpolatedFrame(benchmark::State& state)
{
    const Flight flight = stepToMeasuredFrame();
    double progress = 0;
    for (auto _ : state) {
        progress = progress > 0.9 ? 0.2 : progress + 0.4;
        drawFlight(flight, progress);
        presentFrame(Screen::flight);
    }
}

// The game's frame drawn at the steps, as at 60 Hz.
void frameAtSteps(benchmark::State& state)
{
    const Flight flight = stepToMeasuredFrame();
    for (auto _ : state) {
        drawFlight(flight, 1.0);
        presentFrame(Screen::flight);
    }
}

// The same frame's copies at the step positions, with no interpolation
// around them, presented the same way.
void stepPositionFrame(benchmark::State& state, const BareFrame& frame)
{
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    for (auto _ : state) {
        drawBareFrame(frame);
        presentFrame(Screen::flight);
    }
}

// The game's frame in a 1920 x 1440 window: drawn on the 640 x 480 canvas,
// scaled into the window by presentFrame.
void scaledGameFrame(benchmark::State& state)
{
    const Flight flight = stepToMeasuredFrame();
    SDL_SetWindowSize(window, scaledWidth, scaledHeight);
    for (auto _ : state) {
        drawFlight(flight, 0.5);
        presentFrame(Screen::flight);
    }
    SDL_SetWindowSize(window, windowWidth, windowHeight);
}

// Bare SDL at that size: the same copies into a 640 x 480 target texture of
// its own, a black clear of the window and one scaled copy of the texture.
void scaledBareFrame(benchmark::State& state, const BareFrame& frame)
{
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_GetWindowPixelFormat(window),
                                            SDL_TEXTUREACCESS_TARGET, windowWidth, windowHeight);
    SDL_SetWindowSize(window, scaledWidth, scaledHeight);
    for (auto _ : state) {
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        drawBareFrame(frame);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, target, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    SDL_SetWindowSize(window, windowWidth, windowHeight);
    SDL_SetRenderTarget(renderer, canvasTexture);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_DestroyTexture(target);
}

double fastest(const std::vector<double>& times)
{
    return times.empty() ? 0 : *std::min_element(times.begin(), times.end());
}

void registerBenchmarks(const BareScene& flight)
{
    const BareFrame& frame = flight.frames[measuredStep - 1];
    benchmark::RegisterBenchmark("frame/interpolated", interpolatedFrame)
        ->ComputeStatistics(fastestRepetition, fastest)
        ->MinTime(frameMinSeconds)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("frame/atSteps", frameAtSteps)
        ->ComputeStatistics(fastestRepetition, fastest)
        ->MinTime(frameMinSeconds)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("frame/stepPositions",
                                 [&frame](benchmark::State& s) { stepPositionFrame(s, frame); })
        ->ComputeStatistics(fastestRepetition, fastest)
        ->MinTime(frameMinSeconds)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("frame/scaled1920x1440", scaledGameFrame)
        ->ComputeStatistics(fastestRepetition, fastest)
        ->MinTime(frameMinSeconds)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("frame/scaled1920x1440/bare",
                                 [&frame](benchmark::State& s) { scaledBareFrame(s, frame); })
        ->ComputeStatistics(fastestRepetition, fastest)
        ->MinTime(frameMinSeconds)
        ->Unit(benchmark::kMicrosecond);
}

const std::vector<RatioRow> tableRows = {
    {"Flight frame drawn between steps, against the game's frame at the steps",
     "frame/interpolated", "frame/atSteps", 1.05},
    {"Flight frame drawn between steps, against bare copies at the steps", "frame/interpolated",
     "frame/stepPositions", 1.05},
    {"Flight frame in a 1920 x 1440 window, against bare SDL", "frame/scaled1920x1440",
     "frame/scaled1920x1440/bare", 1.10},
};

}  // namespace

int main(int argc, char* argv[])
{
    benchmark::Initialize(&argc, argv);
    if (!startHeadless()) {
        return 1;
    }
    framePacingEnabled = false;
    {
        const BareScene flight = makeBareFlight();
        registerBenchmarks(flight);
        RatioReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        reporter.printTable(tableRows);
        printRateTable();
    }
    benchmark::Shutdown();
    shutDown();
    return 0;
}
