#include "base/video.h"

#include "base/assets.h"
#include "base/audio.h"
#include "base/game_state.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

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
    if (!renderer) {
        std::printf("Renderer could not be created!");
        return false;
    }
    SDL_SetRenderDrawColor(renderer, clearColour.r, clearColour.g, clearColour.b, clearColour.a);
    // A failed TTF_Init does not stop start-up; the fonts then fail to open
    // and say so.
    TTF_Init();
    return true;
}

void shutDown()
{
    closeAudio();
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
