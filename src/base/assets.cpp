#include "base/assets.h"

#include "base/asset_files.h"
#include "base/game_state.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <future>
#include <iterator>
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

// The fixed images, in the order of fixedImages; null where a file could
// not be read.
using FixedSurfaces = std::array<SDL_Surface*, fixedImageCount>;

// The images and fonts made ready before the first frame, by a reader
// thread or by readAssets itself. While a reader runs, the main thread looks
// at `readOk` and the fonts only once `readDone` is ready, and at `images`
// only after the join: the reader goes on making the images transparent
// meanwhile.
struct AssetsReadAhead {
    std::thread reader;
    std::future<void> readDone;
    std::array<bool, fixedImageCount> readOk{};
    FixedSurfaces images{};
    bool started = false;  // a reader runs or has ended, and is not joined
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
        readAhead.readOk[i] = readAhead.images[i] != nullptr;
    }
}

void keyFixedImages()
{
    for (SDL_Surface*& image : readAhead.images) {
        image = keyImage(image);
    }
}

// Measuring a text once makes a face ready to shape and render: otherwise
// the first text drawn in each face pays for that, on the first frame.
constexpr const char* warmUpText = "a";

// No face the game could use comes near this; a larger file is refused
// rather than read whole into memory.
constexpr Sint64 maxFaceFileBytes = 16 * 1024 * 1024;

struct FaceFile {
    const char* path;
    std::vector<Uint8> bytes;
};

// The face files, read whole: SDL2_ttf then reads a face's tables from
// memory, not by hundreds of small seeks and reads of the file, and the
// sizes of one face share one copy. A font reads from its bytes for as long
// as it is open; they stay where they are when this list grows.
std::vector<FaceFile> faceFiles;

// A face file's bytes; empty when it cannot be read or is too large.
std::vector<Uint8> readFaceFile(const char* path)
{
    std::vector<Uint8> bytes;
    SDL_RWops* stream = SDL_RWFromFile(path, "rb");
    if (!stream) {
        return bytes;
    }
    const Sint64 size = SDL_RWsize(stream);
    if (size > 0 && size <= maxFaceFileBytes) {
        bytes.resize(static_cast<std::size_t>(size));
        if (SDL_RWread(stream, bytes.data(), bytes.size(), 1) != 1) {
            bytes.clear();
        }
    }
    SDL_RWclose(stream);
    return bytes;
}

// The bytes of a face file, read at most once since faceFiles held
// `readBefore` files.
const std::vector<Uint8>& faceBytes(const char* path, std::size_t readBefore)
{
    for (std::size_t i = readBefore; i < faceFiles.size(); ++i) {
        if (std::strcmp(faceFiles[i].path, path) == 0) {
            return faceFiles[i].bytes;
        }
    }
    faceFiles.push_back(FaceFile{path, readFaceFile(path)});
    return faceFiles.back().bytes;
}

TTF_Font* openFace(const std::vector<Uint8>& bytes, int pointSize)
{
    if (bytes.empty()) {
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return stream ? TTF_OpenFontRW(stream, 1, pointSize) : nullptr;
}

// Opens the fonts that are not open yet, silently: readAssets says which
// failed.
void openFixedFonts()
{
    const auto closed = [](const FixedFont& face) { return *face.font == nullptr; };
    if (std::all_of(std::begin(fixedFonts), std::end(fixedFonts), closed)) {
        faceFiles.clear();  // no font reads from them any more
    }
    const std::size_t readBefore = faceFiles.size();
    for (const FixedFont& face : fixedFonts) {
        if (!*face.font) {
            *face.font = openFace(faceBytes(face.path, readBefore), face.pointSize);
        }
        if (*face.font) {
            int width = 0;
            int height = 0;
            TTF_SizeText(*face.font, warmUpText, &width, &height);
        }
    }
}

// Waits until the reader, if one was started, has read the files and opened
// the fonts; without one, does that now.
void waitForReading()
{
    if (readAhead.started) {
        readAhead.readDone.wait();
        return;
    }
    readFixedImages();
    openFixedFonts();
    keyFixedImages();
}

// The images, keyed, once the reader has finished; each is handed out once.
FixedSurfaces takeFixedImages()
{
    if (readAhead.started) {
        readAhead.reader.join();
        readAhead.started = false;
    }
    FixedSurfaces images{};
    std::swap(images, readAhead.images);
    return images;
}

// Makes a texture of an image and frees the image; sets the last size to
// the image's.
SDL_Texture* textureFromImage(SDL_Surface* image)
{
    if (!image) {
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

}  // namespace

SDL_Texture* loadBmpTexture(const char* path)
{
    SDL_Surface* image = keyImage(readBmp(path));
    if (!image) {
        std::printf("%s", imageMissingMessage);
        return nullptr;
    }
    return textureFromImage(image);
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
    // A page has no threads to spare: readAssets reads the images itself.
    return;
#endif
    if (readAhead.started) {
        return;
    }
    // Before the reader opens fonts; initVideo then finds SDL2_ttf started.
    TTF_Init();
    std::promise<void> readDone;
    readAhead.readDone = readDone.get_future();
    readAhead.started = true;
    readAhead.reader = std::thread([done = std::move(readDone)]() mutable {
        readFixedImages();
        openFixedFonts();
        done.set_value();
        keyFixedImages();
        // A file that failed left SDL's error text in this thread's storage,
        // which SDL frees by itself only for threads it started.
        SDL_TLSCleanup();
    });
}

bool readAssets()
{
    waitForReading();
    bool loaded = true;
    for (std::size_t i = 0; i < fixedImageCount; ++i) {
        if (readAhead.readOk[i]) {
            continue;
        }
        std::printf("%s", imageMissingMessage);
        if (fixedImages[i].missingMessage) {
            std::printf("%s", fixedImages[i].missingMessage);
            loaded = false;
        }
    }
    for (const FixedFont& face : fixedFonts) {
        if (!*face.font) {
            std::printf("Font could not be loaded");
        }
    }
    return loaded;
}

void makeImageTextures()
{
    FixedSurfaces images = takeFixedImages();
    for (std::size_t i = 0; i < fixedImageCount; ++i) {
        const FixedImage& image = fixedImages[i];
        const bool read = images[i] != nullptr;
        *image.texture = textureFromImage(images[i]);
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
    // Images read ahead for a start-up that ended before their textures.
    for (SDL_Surface* image : takeFixedImages()) {
        SDL_FreeSurface(image);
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
