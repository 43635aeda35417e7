// What any SDL program with the game's window and faces must do before it
// shows a frame: start SDL video, open the window and a renderer as the game
// does, start SDL2_ttf, open the four faces, clear and present once. Nothing
// of the game's own code runs. Given the argument "images", it also reads the
// game's eleven images into textures, with the same colour key, to tell how
// much of the game's start-up its images take.
#include "core/asset_files.h"
#include "core/game_state.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>

namespace {

struct Face {
    const char* path;
    int pointSize;
};

const Face faces[] = {
    {titleFacePath, 72},
    {barFacePath, 72},
    {barFacePath, 50},
    {barFacePath, 90},
};

bool loadImages(SDL_Renderer* into)
{
    for (const ImageFile& image : everyImage) {
        SDL_Surface* surface = SDL_LoadBMP(image.path);
        if (!surface) {
            return false;
        }
        SDL_SetColorKey(surface, SDL_TRUE,
                        SDL_MapRGB(surface->format, colourKey.r, colourKey.g, colourKey.b));
        SDL_CreateTextureFromSurface(into, surface);
        SDL_FreeSurface(surface);
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        return 1;
    }
    SDL_Window* bareWindow =
        SDL_CreateWindow("Pivra Lusko", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         windowWidth, windowHeight, SDL_WINDOW_SHOWN);
    SDL_Renderer* bareRenderer =
        bareWindow ? SDL_CreateRenderer(bareWindow, -1,
                                        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                   : nullptr;
    if (!bareRenderer || TTF_Init() < 0) {
        return 1;
    }
    for (const Face& face : faces) {
        if (!TTF_OpenFont(face.path, face.pointSize)) {
            return 1;
        }
    }
    if (argc > 1 && SDL_strcmp(argv[1], "images") == 0 && !loadImages(bareRenderer)) {
        return 1;
    }
    SDL_SetRenderDrawColor(bareRenderer, clearColour.r, clearColour.g, clearColour.b,
                           clearColour.a);
    SDL_RenderClear(bareRenderer);
    SDL_RenderPresent(bareRenderer);
    std::_Exit(0);
}
