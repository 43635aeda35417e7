#include "base/assets.h"

#include "base/asset_files.h"
#include "base/faces.h"
#include "base/game_state.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

constexpr std::size_t fixedImageCount = std::size(fixedImages);

// The fixed images, in the order of fixedImages; null where a file could
// not be read.
using FixedSurfaces = std::array<SDL_Surface*, fixedImageCount>;

// A text made ahead, until renderTextTexture hands it out.
struct PreparedText {
    TTF_Font* font;
    std::string text;
    SDL_Color colour;
    SDL_Surface* surface;
};

// An image read ahead and keyed, until loadBmpTexture hands it out.
struct PreparedImage {
    std::string path;
    SDL_Surface* surface;
};

// What is made ready for the first frame: by two reader threads, one for
// the images and one for the fonts and texts, or by readAssets itself. The
// main thread looks at it only once the readers are joined.
struct AssetsReadAhead {
    std::thread imageReader;
    std::thread faceReader;
    bool started = false;  // the readers run or have ended, and are not joined
    FixedSurfaces images{};
    std::vector<PreparedText> firstTexts;
    std::vector<PreparedImage> firstImages;
};

AssetsReadAhead readAhead;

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

// An image as it is drawn, with cyan made transparent. The colour key
// becomes alpha here already, in the texture format that SDL's renderers
// take first, so that making the texture is a plain copy. Should the
// conversion fail, the keyed image goes on as it was read, and SDL converts
// it when it makes the texture. Takes the image read; null stays null.
SDL_Surface* keyImage(SDL_Surface* read)
{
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

void readFixedImages()
{
    for (std::size_t i = 0; i < fixedImageCount; ++i) {
        readAhead.images[i] = readBmp(fixedImages[i].path);
    }
}

bool sameColour(SDL_Color a, SDL_Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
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

// The text rendered, or null without a font, when it would be too large or
// when it cannot be rendered.
SDL_Surface* renderText(TTF_Font* font, const char* text, SDL_Color colour)
{
    return font && textSizeIsSane(font, text) ? TTF_RenderText_Blended(font, text, colour)
                                              : nullptr;
}

// Renders the texts in the fonts that opened.
void prepareTexts(const std::vector<TextToPrepare>& texts)
{
    for (const TextToPrepare& text : texts) {
        if (SDL_Surface* surface = renderText(*text.font, text.text, text.colour)) {
            readAhead.firstTexts.push_back(
                PreparedText{*text.font, text.text, text.colour, surface});
        }
    }
}

// Reads and keys the images that can be read.
void prepareImages(const std::vector<const char*>& paths)
{
    for (const char* path : paths) {
        if (SDL_Surface* surface = keyImage(readBmp(path))) {
            readAhead.firstImages.push_back(PreparedImage{path, surface});
        }
    }
}

// The surface of the first prepared item that `matches`, taken from them;
// null when none does.
template <typename Prepared, typename Matches>
SDL_Surface* takePrepared(std::vector<Prepared>& prepared, Matches matches)
{
    const auto found = std::find_if(prepared.begin(), prepared.end(), matches);
    if (found == prepared.end()) {
        return nullptr;
    }
    SDL_Surface* surface = found->surface;
    prepared.erase(found);
    return surface;
}

SDL_Surface* takePreparedText(TTF_Font* font, const char* text, SDL_Color colour)
{
    return takePrepared(readAhead.firstTexts, [&](const PreparedText& prepared) {
        return prepared.font == font && prepared.text == text &&
               sameColour(prepared.colour, colour);
    });
}

SDL_Surface* takePreparedImage(const char* path)
{
    return takePrepared(readAhead.firstImages,
                        [path](const PreparedImage& prepared) { return prepared.path == path; });
}

template <typename Prepared> void freePrepared(std::vector<Prepared>& prepared)
{
    for (const Prepared& item : prepared) {
        SDL_FreeSurface(item.surface);
    }
    prepared.clear();
}

void joinReaders()
{
    if (readAhead.started) {
        readAhead.imageReader.join();
        readAhead.faceReader.join();
        readAhead.started = false;
    }
}

// Waits until the readers, if they were started, have read the files and
// opened the fonts; without them, does that now.
void waitForReading()
{
    if (readAhead.started) {
        joinReaders();
        return;
    }
    readFixedImages();
    openFixedFonts();
}

// The images read; each is handed out once.
FixedSurfaces takeFixedImages()
{
    joinReaders();
    FixedSurfaces images{};
    std::swap(images, readAhead.images);
    return images;
}

// Makes a texture of an image or a text and frees the surface; sets the
// last size to the surface's. Null stays null, the last size untouched.
SDL_Texture* textureFromSurface(SDL_Surface* surface)
{
    if (!surface) {
        return nullptr;
    }
    SDL_Texture* texture = makeTexture(surface);
    lastTextureHeight = surface->h;
    lastTextureWidth = surface->w;
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace

SDL_Texture* loadBmpTexture(const char* path)
{
    SDL_Surface* image = takePreparedImage(path);
    if (!image) {
        image = keyImage(readBmp(path));
    }
    if (!image) {
        std::printf("%s", imageMissingMessage);
        return nullptr;
    }
    return textureFromSurface(image);
}

SDL_Texture* renderTextTexture(TTF_Font* font, const char* text, SDL_Color colour)
{
    SDL_Surface* surface = takePreparedText(font, text, colour);
    if (!surface) {
        surface = renderText(font, text, colour);
    }
    if (!surface) {
        lastTextureWidth = 0;
        lastTextureHeight = 0;
        return nullptr;
    }
    return textureFromSurface(surface);
}

void startReadingAssets(const FirstFrame& firstFrame)
{
#ifdef __EMSCRIPTEN__
    // A page has no threads to spare: readAssets reads everything itself.
    static_cast<void>(firstFrame);
    return;
#endif
    if (readAhead.started) {
        return;
    }
    // Before the reader opens fonts; initVideo then finds SDL2_ttf started.
    TTF_Init();
    readAhead.started = true;
    // The faces and texts take longest: they start first. A file that
    // failed leaves SDL's error text in the thread's storage, which SDL frees
    // by itself only for threads it started.
    readAhead.faceReader = std::thread([texts = firstFrame.texts] {
        openFixedFonts();
        prepareTexts(texts);
        SDL_TLSCleanup();
    });
    readAhead.imageReader = std::thread([paths = firstFrame.images] {
        readFixedImages();
        prepareImages(paths);
        SDL_TLSCleanup();
    });
}

bool readAssets()
{
    waitForReading();
    bool loaded = true;
    for (std::size_t i = 0; i < fixedImageCount; ++i) {
        if (readAhead.images[i]) {
            continue;
        }
        std::printf("%s", imageMissingMessage);
        if (fixedImages[i].missingMessage) {
            std::printf("%s", fixedImages[i].missingMessage);
            loaded = false;
        }
    }
    sayWhichFontsFailed();
    return loaded;
}

void makeImageTextures()
{
    FixedSurfaces images = takeFixedImages();
    for (std::size_t i = 0; i < fixedImageCount; ++i) {
        const FixedImage& image = fixedImages[i];
        const bool read = images[i] != nullptr;
        *image.texture = textureFromSurface(keyImage(images[i]));
        // Only a renderer out of memory fails here, once the file was read.
        if (read && !*image.texture && image.missingMessage) {
            std::printf("%s", image.missingMessage);
        }
    }
}

bool loadAssets()
{
    const bool loaded = readAssets();
    makeImageTextures();
    return loaded;
}

void releaseAssets()
{
    // Images read for a start-up that ended before their textures, and
    // texts made ahead and never drawn.
    for (SDL_Surface* image : takeFixedImages()) {
        SDL_FreeSurface(image);
    }
    freePrepared(readAhead.firstTexts);
    freePrepared(readAhead.firstImages);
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

int preparedCount()
{
    return static_cast<int>(readAhead.firstTexts.size() + readAhead.firstImages.size());
}

int liveTextureCount()
{
    return liveTextures;
}
