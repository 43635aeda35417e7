/*
 * Holds the SDL side of the game's shared state and puts its changing part back to the start
 * values. Handles begin null, so a test for null tells whether one has been set.
 */
#include "platform/sdl_state.h"

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* canvasTexture = nullptr;

SDL_Texture* backgroundTexture = nullptr;
SDL_Texture* spriteSheetTexture = nullptr;
SDL_Texture* bottomObstacleTexture = nullptr;
SDL_Texture* topObstacleTexture = nullptr;
SDL_Texture* char2IconTexture = nullptr;
SDL_Texture* countdown3Texture = nullptr;
SDL_Texture* countdown2Texture = nullptr;
SDL_Texture* countdown1Texture = nullptr;
SDL_Texture* countdownGoTexture = nullptr;
SDL_Texture* startTexture = nullptr;

TTF_Font* fontTitle72 = nullptr;
TTF_Font* fontBar72 = nullptr;
TTF_Font* fontBar50 = nullptr;
TTF_Font* fontBar90 = nullptr;
TTF_Font* fontBar30 = nullptr;

const SDL_Color textColour{0, 0, 0, 0};
const SDL_Color hoverColour{127, 127, 127, 0};
const SDL_Color titleColour{136, 0, 21, 0};

// Starts from the same constant that resetGameState copies back, so a fresh start and a reset
// cannot drift apart.
SDL_Rect playerSourceRect = startSourceRect;
const SDL_Rect char1SourceRect = characters[0].frame;
const SDL_Rect char2SourceRect = characters[1].frame;
const SDL_Rect char1IconRect = characters[0].iconRect;
const SDL_Rect char2IconRect = characters[1].iconRect;
SDL_Rect selectionMarkerRect = startMarkerRect;

SDL_Event event;

void resetGameState()
{
    resetCoreState();
    playerSourceRect = startSourceRect;
    selectionMarkerRect = startMarkerRect;
    // An empty event replaces the last one polled, so its type and data do not carry over into the
    // next run.
    event = SDL_Event{};
}
