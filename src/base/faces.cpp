#include "base/faces.h"

#include "base/asset_files.h"
#include "base/game_state.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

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

}  // namespace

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
    }
}

void sayWhichFontsFailed()
{
    for (const FixedFont& face : fixedFonts) {
        if (!*face.font) {
            std::printf("Font could not be loaded");
        }
    }
}
