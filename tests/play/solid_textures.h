// Solid colours in place of the flight's textures, for tests that tell by a
// pixel what a flight drew where.
#pragma once

#include "platform/sdl_state.h"
#include "support/headless.h"

#include <SDL.h>

#include <vector>

// Stands in solid colours for the flight's textures while it lives, so that
// where two things overlap the pixel tells which was drawn later.
class SolidColourTextures {
public:
    SolidColourTextures()
    {
        swapIn(backgroundTexture, red);
        swapIn(spriteSheetTexture, green);
        swapIn(countdown3Texture, blue);
        swapIn(countdown2Texture, blue);
        swapIn(countdown1Texture, blue);
        swapIn(countdownGoTexture, blue);
        swapIn(topObstacleTexture, yellow);
        swapIn(bottomObstacleTexture, magenta);
    }
    ~SolidColourTextures()
    {
        for (Swapped& swapped : textures) {
            SDL_DestroyTexture(*swapped.slot);
            *swapped.slot = swapped.original;
        }
    }
    SolidColourTextures(const SolidColourTextures&) = delete;
    SolidColourTextures& operator=(const SolidColourTextures&) = delete;

    static constexpr Rgb red{255, 0, 0};
    static constexpr Rgb green{0, 255, 0};
    static constexpr Rgb blue{0, 0, 255};
    static constexpr Rgb yellow{255, 255, 0};
    static constexpr Rgb magenta{255, 0, 255};

private:
    struct Swapped {
        SDL_Texture** slot;
        SDL_Texture* original;
    };

    void swapIn(SDL_Texture*& slot, Rgb colour)
    {
        // Big enough for either character's frame of the sprite sheet.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 80, 47, 32, SDL_PIXELFORMAT_RGB888);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, colour.r, colour.g, colour.b));
        textures.push_back({&slot, slot});
        slot = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
    }

    std::vector<Swapped> textures;
};
