#include "base/assets.h"

#include "base/asset_files.h"
#include "base/game_state.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <thread>
#include <utility>

namespace {

int liveTextures = 0;

struct FixedImage {
    const char* path;
    SDL_Texture** texture;
    const char* missingMessage;  // null for an optional image
};

// Loaded in this order; a missing required image fails start-up but never
// stops the loading of the rest.
const FixedImage fixedImages[] = {
    {backgroundImage.path, &backgroundTexture, "Texture could not be loaded!"},
    {spriteSheetImage.path, &spriteSheetTexture, "Sprite could not be loaded"},
    {lowerObstacleImage.path, &bottomObstacleTexture, "Enemy could not be loaded"},
    {upperObstacleImage.path, &topObstacleTexture, "Could not load the other enemy"},
    {char2PortraitImage.path, &char2IconTexture, nullptr},
    {countdown3Image.path, &countdown3Texture, nullptr},
    {countdown2Image.path, &countdown2Texture, nullptr},
    {countdown1Image.path, &countdown1Texture, nullptr},
    {countdownGoImage.path, &countdownGoTexture, nullptr},
    {startImage.path, &startTexture, nullptr},
};

constexpr std::size_t fixedImageCount = std::size(fixedImages);

// The fixed images as read from their files, in the order of fixedImages;
// null where a file could not be read.
using ReadImages = std::array<SDL_Surface*, fixedImageCount>;

// The images that a reader thread reads ahead. The thread alone writes
// `images` until it is joined; only then does the main thread look at them.
struct ImagesReadAhead {
    std::thread reader;
    ReadImages images{};
    bool started = false;
};

ImagesReadAhead readAhead;

struct FixedFont {
    const char* path;
    int pointSize;
    TTF_Font** font;
};

const FixedFont fixedFonts[] = {
    {titleFacePath, 72, &fontTitle72},
    {barFacePath, 72, &fontBar72},
    {barFacePath, 50, &fontBar50},
    {barFacePath, 90, &fontBar90},
};

SDL_Texture* makeTexture(SDL_Surface* surface)
{
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) {
        ++liveTextures;
    }
    return texture;
}

std::int64_t readLittleEndian(const Uint8* bytes, int count)
{
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return static_cast<std::int64_t>(value);
}

// SDL allocates the whole pixel buffer from the header's claim before it
// reads a single pixel, so a forged header could make it reserve gigabytes.
// Returns false when the header names a side longer than any of our images;
// a file that is no BMP at all is left to SDL, which refuses it.
bool headerSizeIsSane(SDL_RWops* stream)
{
    constexpr int headerBytes = 26;  // file header plus the start of the info header
    // SDL does not stop at a header cut short: it reads the missing bytes of
    // a field as zeros and goes on. So do we, or a file that ends inside the
    // header would slip past with whatever sizes SDL makes of it.
    Uint8 header[headerBytes] = {};
    const size_t read = SDL_RWread(stream, header, 1, headerBytes);
    SDL_RWseek(stream, 0, RW_SEEK_SET);
    if (read < 2 || header[0] != 'B' || header[1] != 'M') {
        return true;
    }
    const std::int64_t infoSize = readLittleEndian(header + 14, 4);
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (infoSize == 12) {  // the old core header: 16-bit sizes
        width = readLittleEndian(header + 18, 2);
        height = readLittleEndian(header + 20, 2);
    } else {  // every later header: signed 32-bit sizes, negative height is top-down
        width = static_cast<std::int32_t>(readLittleEndian(header + 18, 4));
        height = static_cast<std::int32_t>(readLittleEndian(header + 22, 4));
    }
    const auto magnitude = [](std::int64_t v) { return v < 0 ? -v : v; };
    return magnitude(width) <= maxImageSide && magnitude(height) <= maxImageSide;
}

SDL_Surface* readBmp(const char* path)
{
    SDL_RWops* stream = SDL_RWFromFile(path, "rb");
    if (!stream) {
        return nullptr;
    }
    if (!headerSizeIsSane(stream)) {
        SDL_RWclose(stream);
        return nullptr;
    }
    return SDL_LoadBMP_RW(stream, 1);
}

// An image as it is drawn: read from its file, with cyan made transparent.
// The colour key becomes alpha here already, in the texture format that
// SDL's renderers take first, so that making the texture is a plain copy.
// Should the conversion fail, the keyed image goes on as it was read, and
// SDL converts it when it makes the texture.
SDL_Surface* readKeyedImage(const char* path)
{
    SDL_Surface* read = readBmp(path);
    if (!read) {
        return nullptr;
    }
    SDL_SetColorKey(read, SDL_TRUE,
                    SDL_MapRGB(read->format, colourKey.r, colourKey.g, colourKey.b));
    SDL_Surface* keyed = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!keyed) {
        return read;
    }
    SDL_FreeSurface(read);
    // Blended as SDL blends a texture it makes from a keyed image.
    SDL_SetColorKey(keyed, SDL_FALSE, 0);
    SDL_SetSurfaceBlendMode(keyed, SDL_BLENDMODE_BLEND);
    return keyed;
}

void readFixedImages(ReadImages& images)
{
    for (std::size_t i = 0; i < fixedImageCount; ++i) {
        images[i] = readKeyedImage(fixedImages[i].path);
    }
}

// The images read ahead once the reader has finished, or read now when no
// reader was started. Each one is handed out once.
ReadImages takeFixedImages()
{
    ReadImages images{};
    if (!readAhead.started) {
        readFixedImages(images);
        return images;
    }
    readAhead.reader.join();
    readAhead.started = false;
    std::swap(images, readAhead.images);
    return images;
}

// Makes a texture of an image and frees the image; sets the last size to
// the image's. Says so when there is no image.
SDL_Texture* textureFromImage(SDL_Surface* image)
{
    if (!image) {
        std::printf("Image could not be loaded");
        return nullptr;
    }
    SDL_Texture* texture = makeTexture(image);
    lastTextureHeight = image->h;
    lastTextureWidth = image->w;
    SDL_FreeSurface(image);
    return texture;
}

// SDL_ttf allocates the whole text surface from the glyph sizes that the
// face claims, and a forged face can claim glyphs dozens of times too large:
// each text would then need gigabytes. Measuring first is cheap, and no text
// of the game comes near the size of its largest image.
bool textSizeIsSane(TTF_Font* font, const char* text)
{
    int width = 0;
    int height = 0;
    return TTF_SizeText(font, text, &width, &height) == 0 && width <= maxImageSide &&
           height <= maxImageSide;
}

void openFonts()
{
    for (const FixedFont& face : fixedFonts) {
        *face.font = TTF_OpenFont(face.path, face.pointSize);
        if (!*face.font) {
            std::printf("Font could not be loaded");
        }
    }
}

}  // namespace

SDL_Texture* loadBmpTexture(const char* path)
{
    return textureFromImage(readKeyedImage(path));
}

SDL_Texture* renderTextTexture(TTF_Font* font, const char* text, SDL_Color colour)
{
    SDL_Surface* surface =
        font && textSizeIsSane(font, text) ? TTF_RenderText_Blended(font, text, colour) : nullptr;
    if (!surface) {
        lastTextureWidth = 0;
        lastTextureHeight = 0;
        return nullptr;
    }
    SDL_Texture* texture = makeTexture(surface);
    lastTextureHeight = surface->h;
    lastTextureWidth = surface->w;
    SDL_FreeSurface(surface);
    return texture;
}

void startReadingImages()
{
#ifdef __EMSCRIPTEN__
    // A page has no threads to spare: loadAssets reads the images itself.
    return;
#endif
    if (readAhead.started) {
        return;
    }
    readAhead.started = true;
    readAhead.reader = std::thread([] {
        readFixedImages(readAhead.images);
        // A file that failed left SDL's error text in this thread's storage,
        // which SDL frees by itself only for threads it started.
        SDL_TLSCleanup();
    });
}

bool loadAssets()
{
    ReadImages images = takeFixedImages();
    bool loaded = true;
    for (std::size_t i = 0; i < fixedImageCount; ++i) {
        const FixedImage& image = fixedImages[i];
        *image.texture = textureFromImage(images[i]);
        if (image.missingMessage && !*image.texture) {
            std::printf("%s", image.missingMessage);
            loaded = false;
        }
    }
    openFonts();
    return loaded;
}

void releaseAssets()
{
    // Images read ahead for a start-up that failed before loadAssets.
    if (readAhead.started) {
        for (SDL_Surface* image : takeFixedImages()) {
            SDL_FreeSurface(image);
        }
    }
    for (const FixedImage& image : fixedImages) {
        releaseTexture(*image.texture);
    }
}

void releaseTexture(SDL_Texture*& texture)
{
    if (texture) {
        SDL_DestroyTexture(texture);
        --liveTextures;
        texture = nullptr;
    }
}

int liveTextureCount()
{
    return liveTextures;
}
