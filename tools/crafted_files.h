// BMP files made byte by byte, good ones in every layout SDL's loader reads
// and broken ones, and TrueType faces made hostile: the fuzzers' seeds
// (make_fuzz_seeds.cpp) and the hostile files of the whole-program tests
// both come from here.
#pragma once

#include <cstdint>
#include <string>

struct BmpLayout {
    std::int32_t width = 8;
    std::int32_t height = 8;  // negative: rows stored top-down
    int bitsPerPixel = 24;    // 1, 4, 8, 16, 24 or 32
    int infoHeaderSize = 40;  // 12 (OS/2 core), 40, 108 (V4) or 124 (V5)
};

// A complete image: headers, palette or colour masks as the layout needs,
// and pixel rows padded to four bytes. Some pixels are cyan, the game's
// transparent colour.
std::string bmpImage(const BmpLayout& layout);

// An 8-bit image whose pixels are run-length encoded (RLE8).
std::string rle8Image(std::int32_t width, std::int32_t height);

// The headers of an image of that layout and nothing after them, so a
// reader trusting the header would allocate for pixels that never come.
std::string bmpHeaders(const BmpLayout& layout);

// The same bytes with a little-endian field overwritten, to make a file
// claim what it is not: a bit depth, a compression, a pixel offset...
std::string withField(std::string bytes, std::size_t offset, std::uint32_t value, int size);

// Offsets of the fields that the hostile files change.
namespace bmpField {
constexpr std::size_t pixelOffset = 10;
constexpr std::size_t bitsPerPixel = 28;
constexpr std::size_t compression = 30;
constexpr std::size_t coloursUsed = 46;
}  // namespace bmpField

// A TrueType face whose 'head' table claims so few font units per em that
// every glyph, scaled to a point size, comes out dozens of times its size.
// Returns the face unchanged when it has no 'head' table.
std::string withUnitsPerEm(std::string face, std::uint16_t unitsPerEm);
