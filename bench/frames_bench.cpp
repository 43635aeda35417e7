// What a frame of each screen costs next to a bare frame that draws the same
// picture, what the flight's update step costs, and how long the game takes
// to show its first menu frame next to a bare program that opens the same
// window and fonts. Headless: SDL's dummy video driver, its software
// renderer, no frame pacing; run from the build directory, beside images/.
#include "bare_scenes.h"
#include "headless_start.h"
#include "ratio_report.h"
#include "shell/shutdown.h"
#include "start_ups.h"

#include "core/step_clock.h"
#include "platform/frames.h"
#include "platform/sdl_state.h"
#include "play/flight.h"
#include "screens/game_over_screen.h"
#include "screens/main_menu.h"
#include "screens/options_screen.h"

#include <benchmark/benchmark.h>

#include <optional>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace {

constexpr double frameMinSeconds = 0.1;   // per repetition; many short ones
constexpr double flightMinSeconds = 0.3;  // a few whole flights
// One start-up a repetition: the fastest of the repetitions is the start-up
// that other work on the machine held back least. An average over several
// start-ups would count every wait for a core that any of them met.
constexpr benchmark::IterationCount startUpsPerRepetition = 1;

// The state in which a screen is entered by the scene cycle.
void enterFresh()
{
    resetGameState();
    framePacingEnabled = false;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// Runs a screen's own loop and counts one benchmark iteration per frame it
// presents, from its first frame on, so that making the screen's textures on
// entry is not timed. When the iterations are done, `end` clears the
// screen's flag and the loop stops after that frame.
void screenFrames(benchmark::State& state, Screen screen, void (*runScreen)(), void (*end)())
{
    bool finished = false;
    setFrameObserver([&](Screen shown) {
        if (shown == screen && !finished && !state.KeepRunning()) {
            finished = true;
            end();
        }
    });
    runScreen();
    setFrameObserver({});
    if (!finished) {
        state.SkipWithError("the screen ended before its frames were counted");
    }
}

void mainMenuFrame(benchmark::State& state)
{
    enterFresh();
    screenFrames(state, Screen::mainMenu, runMainMenu, [] { menuDone = true; });
}

void optionsFrame(benchmark::State& state)
{
    enterFresh();
    optionsRequested = true;
    screenFrames(state, Screen::options, runOptionsScreen, [] { optionsRequested = false; });
}

// Score and high score stay as they are, so the numbers are not made again.
void gameOverFrame(benchmark::State& state)
{
    enterFresh();
    gameOverActive = true;
    screenFrames(state, Screen::gameOver, runGameOverScreen, [] { gameOverActive = false; });
}

// One iteration is a whole flight without input, which ends by itself; the
// frame observer counts the frames it presents. The flight's clock moves on
// by one step's time with each frame, as on a 60 Hz display, so that every
// frame runs one step however fast the frames come.
void flightFrames(benchmark::State& state, int bareFrames)
{
    enterFresh();
    setClock(sixtyHertzFlightClock);
    int frames = 0;
    setFrameObserver([&frames](Screen shown) {
        if (shown == Screen::flight) {
            ++frames;
        }
    });
    int lastFlightFrames = 0;
    for (auto _ : state) {
        frames = 0;
        flightOver = false;
        runFlight();
        lastFlightFrames = frames;
    }
    setFrameObserver({});
    setClock(nullptr);
    state.counters[framesPerIteration] = lastFlightFrames;
    if (lastFlightFrames != bareFrames) {
        state.SkipWithError("the flight flew another number of frames than the bare one");
    }
}

void bareFrames(benchmark::State& state, const BareScene& scene)
{
    SDL_SetRenderDrawColor(renderer, clearColour.r, clearColour.g, clearColour.b, clearColour.a);
    const BareFrame& frame = scene.frames.front();
    for (auto _ : state) {
        drawBareFrame(frame);
        presentBareFrame();
    }
}

void bareFlightFrames(benchmark::State& state, const BareScene& scene)
{
    SDL_SetRenderDrawColor(renderer, clearColour.r, clearColour.g, clearColour.b, clearColour.a);
    for (auto _ : state) {
        for (const BareFrame& frame : scene.frames) {
            drawBareFrame(frame);
            presentBareFrame();
        }
    }
    state.counters[framesPerIteration] = static_cast<double>(scene.frames.size());
}

// The update step alone. A flight without input crashes after a little over
// two seconds of frames; the next one starts right away, as a replay does.
void flightUpdateStep(benchmark::State& state)
{
    enterFresh();
    std::optional<Flight> flight{startFlight()};
    for (auto _ : state) {
        updateFlightFrame(*flight);
        if (world.over) {
            flight.emplace(startFlight());
        }
    }
    enterFresh();
}

// The screens are entered as the scene cycle enters them; the bare scenes
// are made once, before any measurement.
struct BareScenes {
    BareScene mainMenu = makeBareMainMenu();
    BareScene options = makeBareOptions();
    BareScene gameOver = makeBareGameOver();
    BareScene flight = makeBareFlight();
};

double fastest(const std::vector<double>& times)
{
    return times.empty() ? 0 : *std::min_element(times.begin(), times.end());
}

benchmark::internal::Benchmark* withFastest(benchmark::internal::Benchmark* registered)
{
    return registered->ComputeStatistics(fastestRepetition, fastest);
}

void registerFrames(const char* name, void (*game)(benchmark::State&), const BareScene& bare)
{
    const std::string gameName = std::string("frame/") + name;
    withFastest(benchmark::RegisterBenchmark(gameName.c_str(), game))
        ->MinTime(frameMinSeconds)
        ->Unit(benchmark::kMicrosecond);
    withFastest(
        benchmark::RegisterBenchmark((gameName + "/bare").c_str(),
                                     [&bare](benchmark::State& state) { bareFrames(state, bare); }))
        ->MinTime(frameMinSeconds)
        ->Unit(benchmark::kMicrosecond);
}

void registerBenchmarks(const BareScenes& bare)
{
    registerFrames("mainMenu", mainMenuFrame, bare.mainMenu);
    registerFrames("options", optionsFrame, bare.options);
    registerFrames("gameOver", gameOverFrame, bare.gameOver);
    const int flightLength = static_cast<int>(bare.flight.frames.size());
    withFastest(benchmark::RegisterBenchmark(
                    "frame/flight",
                    [flightLength](benchmark::State& state) { flightFrames(state, flightLength); }))
        ->MinTime(flightMinSeconds)
        ->Unit(benchmark::kMillisecond);
    withFastest(benchmark::RegisterBenchmark(
                    "frame/flight/bare",
                    [&bare](benchmark::State& state) { bareFlightFrames(state, bare.flight); }))
        ->MinTime(flightMinSeconds)
        ->Unit(benchmark::kMillisecond);
    withFastest(benchmark::RegisterBenchmark("flight/updateStep", flightUpdateStep))
        ->MinTime(frameMinSeconds);
    withFastest(benchmark::RegisterBenchmark("startUp", startUps, PIVRA_START_GAME, nullptr))
        ->UseManualTime()
        ->Iterations(startUpsPerRepetition)
        ->Unit(benchmark::kMillisecond);
    withFastest(benchmark::RegisterBenchmark("startUp/bare", startUps, PIVRA_START_BARE, nullptr))
        ->UseManualTime()
        ->Iterations(startUpsPerRepetition)
        ->Unit(benchmark::kMillisecond);
}

const std::vector<RatioRow> tableRows = {
    {"Main menu frame", "frame/mainMenu", "frame/mainMenu/bare", 1.10},
    {"Options frame", "frame/options", "frame/options/bare", 1.10},
    {"Flight frame", "frame/flight", "frame/flight/bare", 1.10},
    {"Game-over frame", "frame/gameOver", "frame/gameOver/bare", 1.10},
    {"Flight update step", "flight/updateStep", "", 0},
    // The bare program links the same libraries, reads the same files and
    // draws the same first frame: a guard against the start growing, not a
    // race.
    {"Start-up to first menu frame, wall time", "startUp/wall", "startUp/bare/wall", 1.10},
    {"Start-up to first menu frame, CPU time", "startUp", "startUp/bare", 1.10},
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
        const BareScenes bare;
        registerBenchmarks(bare);
        RatioReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        reporter.printTable(tableRows);
    }
    benchmark::Shutdown();
    shutDown();
    return 0;
}
