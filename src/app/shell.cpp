/*
 * Opens the SDL window and renderer, loops through the screens, paces presented frames and tears
 * everything down. The window and renderer are shared globals: initVideo sets them, presenting and
 * pacing read them, and shutDown destroys and nulls them. So initVideo has to succeed before a
 * scene runs.
 */
#include "app/shell.h"

#include "app/assets.h"
#include "app/frame_pacing.h"
#include "app/game_state.h"
#include "play/flight.h"
#include "screens/game_over_screen.h"
#include "screens/main_menu.h"
#include "screens/options_screen.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

namespace {

Uint64 lastPresentCounter = 0;  // performance counter at the previous present

// The refresh rate of the display the window is on, or 0 when unknown.
int windowRefreshRate()
{
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

std::int64_t microsSince(Uint64 counter)
{
    const double ticks = static_cast<double>(SDL_GetPerformanceCounter() - counter);
    // At 10,000,000 ticks per second, 50,000 ticks give 5,000 microseconds.
    return static_cast<std::int64_t>(ticks * 1e6 / static_cast<double>(SDL_GetPerformanceFrequency()));
}

void waitOutRefreshInterval()
{
    // The first frame has no earlier present to measure from, so it is not delayed.
    if (lastPresentCounter != 0) {
        const std::int64_t interval = refreshIntervalMicros(windowRefreshRate());
        SDL_Delay(pacingDelayMillis(microsSince(lastPresentCounter), interval));
    }
    // Read after the sleep, so that this wait does not count towards the next frame's interval.
    lastPresentCounter = SDL_GetPerformanceCounter();
}

}  // namespace

bool initVideo()
{
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::printf("SDL could not initialize! SDL_ERROR: %s\n", SDL_GetError());
        return false;
    }
    window = SDL_CreateWindow("Pivra Lusko", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              windowWidth, windowHeight, SDL_WINDOW_SHOWN);
    if (!window) {
        std::printf("Window could not be created! SDL_ERROR: %s\n", SDL_GetError());
        return false;
    }
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The window stays open on this path; shutDown destroys it.
    if (!renderer) {
        std::printf("Renderer could not be created!");
        return false;
    }
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    // A failed TTF_Init does not stop start-up; the fonts then fail to open
    // and say so.
    TTF_Init();
    return true;
}

void runSceneCycle()
{
    // Tested only between passes: when a screen clears it, the later screens of that pass are
    // still called.
    while (running) {
        runMainMenu();
        runOptionsScreen();
        runFlight();
        runGameOverScreen();
        SDL_RenderClear(renderer);
    }
}

void presentFrame()
{
    SDL_RenderPresent(renderer);
    if (framePacingEnabled) {
        waitOutRefreshInterval();
    }
}

void shutDown()
{
    // Textures go first, because destroying the renderer frees its textures and would leave the
    // pointers to them dangling.
    releaseAssets();
    if (renderer) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (window) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    SDL_Quit();
}
