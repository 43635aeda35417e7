// Bare frames: the drawing calls that each screen issues in one frame, on
// textures of the same sizes made apart from the screens, with no event
// handling, no game logic and no frame bookkeeping around them. They are what
// the screens' frames are measured against.
#pragma once

#include "platform/assets.h"

#include <SDL.h>

#include <vector>

// One SDL_RenderCopy: a whole texture, or a source part of it, into a rect.
struct BareCopy {
    SDL_Texture* texture;
    bool wholeTexture;
    SDL_Rect source;
    SDL_Rect destination;
};

// What one frame draws after SDL_RenderClear: the copies in order, then,
// when there is one, a filled rect in opaque black.
struct BareFrame {
    std::vector<BareCopy> copies;
    bool marked;
    SDL_Rect marker;
};

// A screen's bare frames, drawn one a frame in turn, and the textures they
// use. A still screen has one frame; the flight has one for each frame of a
// flight flown without input.
struct BareScene {
    std::vector<TextureHandle> textures;
    std::vector<BareFrame> frames;
};

// Each needs the game's fonts open and its images in images/ (loadAssets).
// Only the text and image sizes are taken from the game; every texture is
// made anew here.
BareScene makeBareClear();
BareScene makeBareMainMenu();
BareScene makeBareOptions();
BareScene makeBareGameOver();
// Flies one flight without input through the game's own update step to learn
// where everything is drawn in each frame, then resets the game state.
BareScene makeBareFlight();

// SDL_RenderClear, the frame's copies and its marker; the caller presents.
void drawBareFrame(const BareFrame& frame);

// Presents what drawBareFrame drew on the game's canvas as the game does:
// the window cleared to black and the canvas copied into it, scaled.
void presentBareFrame();
