#include "platform/assets.h"

#include "core/asset_files.h"
#include "platform/sdl_state.h"
#include "platform/text.h"

#include <cstdint>
#include <cstdio>

namespace {

int liveTextures = 0;

constexpr const char* imageMissingMessage = "Image could not be loaded";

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

struct FixedFont {
    const char* path;
    int pointSize;
    TTF_Font** font;
};

const FixedFont fixedFonts[] = {
    {titleFacePath, 72, &fontTitle72}, {barFacePath, 72, &fontBar72}, {barFacePath, 50, &fontBar50},
    {barFacePath, 90, &fontBar90},     {barFacePath, 30, &fontBar30},
};

// No face the game could use comes near this; a larger file is refused
// before SDL2_ttf reads any of it.
constexpr Sint64 maxFaceFileBytes = 16 * 1024 * 1024;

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

// The image at `path` with cyan made transparent, or null.
SDL_Surface* readKeyedBmp(const char* path)
{
    SDL_Surface* image = readBmp(path);
    if (image) {
        SDL_SetColorKey(image, SDL_TRUE,
                        SDL_MapRGB(image->format, colourKey.r, colourKey.g, colourKey.b));
    }
    return image;
}

// Makes a texture of an image or a text, of the surface's size, and frees
// the surface; sets the last size to the surface's. Null makes none, 0 x 0,
// and leaves the last size untouched.
MadeTexture textureFromSurface(SDL_Surface* surface)
{
    if (!surface) {
        return {};
    }
    MadeTexture made;
    made.texture = makeTexture(surface);
    made.width = surface->w;
    made.height = surface->h;
    lastTextureHeight = made.height;
    lastTextureWidth = made.width;
    SDL_FreeSurface(surface);
    return made;
}

}  // namespace

TTF_Font* openFace(const char* path, int pointSize)
{
    SDL_RWops* stream = SDL_RWFromFile(path, "rb");
    if (!stream) {
        return nullptr;
    }
    if (SDL_RWsize(stream) > maxFaceFileBytes) {
        SDL_RWclose(stream);
        return nullptr;
    }
    return TTF_OpenFontRW(stream, 1, pointSize);
}

MadeTexture makeBmpTexture(const char* path)
{
    SDL_Surface* image = readKeyedBmp(path);
    if (!image) {
        std::printf("%s", imageMissingMessage);
        return {};
    }
    return textureFromSurface(image);
}

SDL_Texture* loadBmpTexture(const char* path)
{
    return makeBmpTexture(path).texture;
}

MadeTexture makeTextTexture(TTF_Font* font, const char* text, SDL_Color colour, TextFit fit)
{
    SDL_Surface* surface = renderTextSurface(font, text, colour, fit);
    const SDL_Rect ink = inkOf(surface);
    if (!surface) {
        lastTextureWidth = 0;
        lastTextureHeight = 0;
        return {};
    }
    MadeTexture made = textureFromSurface(surface);
    made.ink = ink;
    return made;
}

SDL_Texture* renderTextTexture(TTF_Font* font, const char* text, SDL_Color colour, TextFit fit)
{
    return makeTextTexture(font, text, colour, fit).texture;
}

bool loadAssets()
{
    bool loaded = true;
    for (const FixedImage& image : fixedImages) {
        *image.texture = loadBmpTexture(image.path);
        if (!*image.texture && image.missingMessage) {
            std::printf("%s", image.missingMessage);
            loaded = false;
        }
    }
    for (const FixedFont& face : fixedFonts) {
        if (!*face.font) {
            *face.font = openFace(face.path, face.pointSize);
            noteFontOpened(*face.font, face.pointSize);
        }
        if (!*face.font) {
            std::printf("Font could not be loaded");
        }
    }
    return loaded;
}

void releaseAssets()
{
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
