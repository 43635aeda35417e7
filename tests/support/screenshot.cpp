/*
 * Copies the renderer's picture into an array of three-byte pixels, and looks up, counts and
 * writes out the pixels of such an array. Rows follow each other without padding, so pixel (x, y)
 * sits at y * width + x.
 */
#include "support/screenshot.h"

#include "platform/sdl_state.h"

#include <algorithm>
#include <fstream>

Rgb Screenshot::at(int x, int y) const
{
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

int Screenshot::count(const SDL_Rect& area, Rgb colour) const
{
    // An area at x = -5 that is 20 wide covers columns 0 to 14. One wholly outside the picture
    // leaves an empty range and counts 0.
    const int left = std::max(area.x, 0);
    const int top = std::max(area.y, 0);
    const int right = std::min(area.x + area.w, width);
    const int bottom = std::min(area.y + area.h, height);
    int found = 0;
    for (int y = top; y < bottom; ++y) {
        const Rgb* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = left; x < right; ++x) {
            found += row[x] == colour;
        }
    }
    return found;
}

void Screenshot::savePpm(const std::string& path) const
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << ' ' << height << "\n255\n";
    for (const Rgb& pixel : pixels) {
        out.put(static_cast<char>(pixel.r))
            .put(static_cast<char>(pixel.g))
            .put(static_cast<char>(pixel.b));
    }
}

// Read straight into the pixels: an Rgb is the renderer's three bytes.
static_assert(sizeof(Rgb) == 3);

Screenshot rendererScreenshot()
{
    Screenshot shot;
    shot.width = windowWidth;
    shot.height = windowHeight;
    shot.pixels.resize(static_cast<size_t>(windowWidth) * windowHeight);
    // The pitch is exactly three bytes a pixel, which keeps the rows unpadded.
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot.pixels.data(),
                         windowWidth * static_cast<int>(sizeof(Rgb)));
    return shot;
}
