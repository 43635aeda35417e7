// Images and texts made into textures for the one renderer, and the fixed
// assets loaded once at start-up.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <vector>

// Reads a BMP file into a texture, with cyan (0, 255, 255) transparent.
// Prints "Image could not be loaded" and returns null when the file is
// missing, unreadable, or claims a size no image of the game can have.
// On a read, sets lastTextureWidth and lastTextureHeight to the image's size.
SDL_Texture* loadBmpTexture(const char* path);

// Renders text in a font and colour into a texture and sets the last size to
// the text's. With no font, when the text would be larger than any image of
// the game, or when no text could be rendered, returns null and sets the
// last size to 0 x 0.
SDL_Texture* renderTextTexture(TTF_Font* font, const char* text, SDL_Color colour);

// A text that the first frame draws, made ahead while SDL starts: the
// font it is drawn in (by the variable that will hold it once open), what it
// says and its colour.
struct TextToPrepare {
    TTF_Font* const* font;
    const char* text;
    SDL_Color colour;
};

// What the first frame draws beyond the fixed assets: its texts, and the
// BMP files that its screen reads itself.
struct FirstFrame {
    std::vector<TextToPrepare> texts;
    std::vector<const char*> images;
};

// Starts reading the ten fixed images and the first frame's images on one
// thread, and opening the four fonts and rendering the first frame's texts
// on another, so that both overlap the start of SDL video. readAssets waits
// for them. renderTextTexture and loadBmpTexture then hand out each text
// and image made ahead once, for the same font, text and colour, or path.
// Prints nothing: readAssets says what failed, in its order, and an image
// that could not be read ahead is read again, with its message. Without
// it, readAssets reads everything itself.
void startReadingAssets(const FirstFrame& firstFrame);

// What the first frame needs: the ten images read and the four fonts open,
// with a message printed for each failure, as loadAssets prints them. False
// when one of the four required images is missing. The images are not yet
// textures: makeImageTextures makes them, which may wait for the first
// frame.
bool readAssets();

// Makes textures of the images that readAssets read, cyan made transparent.
void makeImageTextures();

// Loads the ten images and opens the four fonts, printing a message for
// each failure: readAssets and makeImageTextures at once. False when one of
// the four required images is missing.
bool loadAssets();

// Releases the ten loaded textures, in the order loadAssets made them, and
// any images and texts made ahead and not used. The fonts stay open until
// the process ends.
void releaseAssets();

// How many texts and images made ahead wait to be handed out.
int preparedCount();

// Every texture made through this module is counted until it is released
// through releaseTexture, so that a test can see that none is left behind.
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
