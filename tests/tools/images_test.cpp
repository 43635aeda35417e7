// The asset tool's pictures as the game reads them from images/ in the
// build directory: 8-bit pixels with a palette, a third of the bytes of
// true colour, so that the start reads less; and a palette that keeps every
// colour of the art.
#include "core/asset_files.h"
#include "raster.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

int bitsPerPixelOf(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char header[30] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    return header[28] | header[29] << 8;
}

TEST(ImagesTest, EveryImageHasEightBitPixelsWithAPalette)
{
    for (const ImageFile& image : everyImage) {
        EXPECT_EQ(bitsPerPixelOf(image.path), 8) << image.path;
    }
}

// A row of `count` pixels, each of a colour of its own.
Surface rowOfColours(int count)
{
    Surface row = createCanvas(count, 1);
    for (int x = 0; x < count; ++x) {
        putPixel(row.get(), x, 0,
                 Colour{static_cast<Uint8>(x % 256), static_cast<Uint8>(x / 256), 7});
    }
    return row;
}

TEST(IndexedPictureTest, KeepsEveryColourOfAFullPalette)
{
    const Surface art = rowOfColours(256);
    const Surface indexed = toIndexed(art.get());
    ASSERT_NE(indexed, nullptr);
    ASSERT_EQ(indexed->format->BitsPerPixel, 8);
    const Uint8* pixels = static_cast<const Uint8*>(indexed->pixels);
    for (int x = 0; x < art->w; ++x) {
        const SDL_Color drawn = indexed->format->palette->colors[pixels[x]];
        EXPECT_EQ((Colour{drawn.r, drawn.g, drawn.b}), getPixel(art.get(), x, 0)) << "pixel " << x;
    }
}

TEST(IndexedPictureTest, RefusesMoreColoursThanAPaletteHolds)
{
    EXPECT_EQ(toIndexed(rowOfColours(257).get()), nullptr);
}

}  // namespace
