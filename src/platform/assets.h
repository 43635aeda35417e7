// Images and texts made into textures for the one renderer, and the fixed
// assets loaded once at start-up.
#pragma once

#include "platform/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

// A texture as it was made, with the size of the image or text behind it,
// which is also its natural drawing size.
struct MadeTexture {
    SDL_Texture* texture = nullptr;  // null when none could be made
    int width = 0;
    int height = 0;
    // The part of a text that is not transparent, in its own pixels: where
    // its letters stand within its rect. 0 x 0 for an image.
    SDL_Rect ink{};
};

// Reads a BMP file into a texture, with cyan (0, 255, 255) transparent.
// Prints "Image could not be loaded" and makes none, 0 x 0, when the file
// is missing, unreadable, or claims a size no image of the game can have.
// On a read, also sets lastTextureWidth and lastTextureHeight to the
// image's size.
MadeTexture makeBmpTexture(const char* path);
// The texture alone, as the screens' convention of the last size reads it.
SDL_Texture* loadBmpTexture(const char* path);

// Renders text in a font and colour into a texture, fitted to its place
// (platform/text.h), and sets the last size to the text's too. With no
// font, when the text would be larger than any image of the game, or when
// no text could be rendered, makes none, 0 x 0, and sets the last size to
// 0 x 0.
MadeTexture makeTextTexture(TTF_Font* font, const char* text, SDL_Color colour, TextFit fit = {});
// The texture alone, as the screens' convention of the last size reads it.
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
