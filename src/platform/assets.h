// Images and texts made into textures for the one renderer, and the fixed
// assets loaded once at start-up.
#pragma once

#include "platform/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

// Reads a BMP file into a texture, with cyan (0, 255, 255) transparent.
// Prints "Image could not be loaded" and returns null when the file is
// missing, unreadable, or claims a size no image of the game can have.
// On a read, sets lastTextureWidth and lastTextureHeight to the image's size.
SDL_Texture* loadBmpTexture(const char* path);

// Renders text in a font and colour into a texture, fitted to its place
// (platform/text.h), and sets the last size to the text's. With no font,
// when the text would be larger than any image of the game, or when no text
// could be rendered, returns null and sets the last size to 0 x 0.
SDL_Texture* renderTextTexture(TTF_Font* font, const char* text, SDL_Color colour,
                               TextFit fit = {});

// A font of a face file no larger than any face (16 MB), or null.
TTF_Font* openFace(const char* path, int pointSize);

// Loads the ten fixed images and opens the four fonts, printing a message
// for each failure, in that order. A face file larger than 16 MB is refused
// as no face. False when one of the four required images is missing.
bool loadAssets();

// Releases the ten loaded textures, in the order loadAssets made them. The
// fonts stay open until the process ends.
void releaseAssets();

// Every texture made through this module is counted until it is released
// through releaseTexture, so that a test can see that none is left behind.
// The count is this module's own, for the whole program; no game state.
void releaseTexture(SDL_Texture*& texture);
int liveTextureCount();

// A texture that a screen owns for one visit: replacing or dropping it
// releases the old one.
struct TextureReleaser {
    void operator()(SDL_Texture* texture) const { releaseTexture(texture); }
};
using TextureHandle = std::unique_ptr<SDL_Texture, TextureReleaser>;

// Largest width or height, in pixels, of any image the game reads. A file
// whose header claims more is refused before anything is allocated for it.
constexpr int maxImageSide = 4096;
