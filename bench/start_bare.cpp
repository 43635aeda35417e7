// The fair yardstick of the game's start-up: a plain SDL program that links
// the same libraries, reads the same files and draws the same first menu
// frame, with none of the game's code but its facts (the game state's
// colours and sizes). It starts SDL video, the window
// and a renderer as the game does, opens the four faces, reads the ten
// images and the logo, starts the gamepads, opens the audio and loads every
// sound and tune, then draws the menu's texts and logo and presents once.
#include "core/asset_files.h"
#include "core/sound_files.h"
#include "platform/sdl_state.h"
#include "screens/layout.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <string>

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
TTF_Font* openFaces[std::size(faces)] = {};

SDL_Texture* loadImage(SDL_Renderer* into, const char* path)
{
    SDL_Surface* surface = SDL_LoadBMP(path);
    if (!surface) {
        return nullptr;
    }
    SDL_SetColorKey(surface, SDL_TRUE,
                    SDL_MapRGB(surface->format, colourKey.r, colourKey.g, colourKey.b));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(into, surface);
    SDL_FreeSurface(surface);
    return texture;
}

void openSound()
{
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) < 0) {
        return;
    }
    for (const char* name : soundFileNames) {
        Mix_LoadWAV((std::string(soundDirectory) + "/" + name).c_str());
    }
    for (const char* name : musicFileNames) {
        Mix_LoadMUS((std::string(soundDirectory) + "/" + name).c_str());
    }
}

void drawText(SDL_Renderer* into, TTF_Font* font, const char* text, SDL_Color colour, int x, int y)
{
    SDL_Surface* surface = TTF_RenderText_Blended(font, text, colour);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(into, surface);
    const SDL_Rect at{x < 0 ? (windowWidth - surface->w) / 2 : x, y, surface->w, surface->h};
    SDL_RenderCopy(into, texture, nullptr, &at);
    SDL_FreeSurface(surface);
}

void drawMenu(SDL_Renderer* into)
{
    SDL_SetRenderDrawColor(into, clearColour.r, clearColour.g, clearColour.b, clearColour.a);
    SDL_RenderClear(into);
    drawText(into, openFaces[0], "Pivra Lusko", titleColour, -1, menuTitleY);
    drawText(into, openFaces[1], "Main Menu:", textColour, menuLabelAt.x, menuLabelAt.y);
    drawText(into, openFaces[2], "Play", textColour, menuPlayAt.x, menuPlayAt.y);
    drawText(into, openFaces[2], "Options", textColour, menuOptionsAt.x, menuOptionsAt.y);
    drawText(into, openFaces[2], "Exit", textColour, menuExitAt.x, menuExitAt.y);
    SDL_Texture* logo = loadImage(into, char1PortraitImage.path);
    const SDL_Rect logoAt{menuLogoAt.x, menuLogoAt.y, portraitSide, portraitSide};
    SDL_RenderCopy(into, logo, nullptr, &logoAt);
    SDL_RenderPresent(into);
}

}  // namespace

int main()
{
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        return 1;
    }
    SDL_Window* bareWindow = SDL_CreateWindow(
        "Pivra Lusko", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, windowWidth, windowHeight,
        SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* bareRenderer =
        bareWindow ? SDL_CreateRenderer(bareWindow, -1,
                                        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                   : nullptr;
    if (!bareRenderer || TTF_Init() < 0) {
        return 1;
    }
    SDL_RenderSetLogicalSize(bareRenderer, windowWidth, windowHeight);
    for (const ImageFile& image : everyImage) {
        if (image.path != char1PortraitImage.path && !loadImage(bareRenderer, image.path)) {
            return 1;
        }
    }
    for (std::size_t i = 0; i < std::size(faces); ++i) {
        openFaces[i] = TTF_OpenFont(faces[i].path, faces[i].pointSize);
        if (!openFaces[i]) {
            return 1;
        }
    }
    openSound();
    drawMenu(bareRenderer);
    std::_Exit(0);
}
