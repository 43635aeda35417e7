// A small raster library for the asset tool: 24-bit SDL surfaces that start
// out transparent, and the pixels, shapes and shading the art is drawn with.
#pragma once

#include "core/asset_files.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

struct Colour {
    Uint8 r, g, b;
};

bool operator==(Colour a, Colour b);

// The colour key: every canvas starts out in it, and the game shows nothing
// where it stays.
inline constexpr Colour transparent{colourKey.r, colourKey.g, colourKey.b};

// Three tones give the chunky, banded shading that suits pixel art.
struct Tones {
    Colour light, mid, dark;
};

struct Point {
    float x, y;
};

inline constexpr float pi = 3.14159265f;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Prints what went wrong and ends the tool with status 1.
[[noreturn]] void fail(const std::string& what);

// A w x h canvas, every pixel transparent.
Surface createCanvas(int w, int h);

// Pixels outside the surface are left alone when drawn and read as
// transparent when tested.
void putPixel(SDL_Surface* s, int x, int y, Colour c);
Colour getPixel(const SDL_Surface* s, int x, int y);
bool isTransparent(const SDL_Surface* s, int x, int y);

// The colour a fraction t of the way from a to b.
Colour mix(Colour a, Colour b, float t);
// Each channel times f, clamped to 0..255.
Colour scaleColour(Colour c, float f);

// Small deterministic hash so "random" variations are the same every run.
unsigned hashCell(int a, int b);

void fillRect(SDL_Surface* s, int x, int y, int w, int h, Colour c);

// From top to bottom in steps of `band` rows.
void verticalGradient(SDL_Surface* s, SDL_Rect area, Colour top, Colour bottom, int band);

// Calls plot(x, y, u, v) for each pixel inside a rotated ellipse, where (u, v)
// is the pixel's position in the ellipse's own unit circle.
template <typename Plot>
void forEachInEllipse(Point c, float rx, float ry, float angleDeg, Plot plot)
{
    const float a = angleDeg * pi / 180.0f;
    const float ca = std::cos(a);
    const float sa = std::sin(a);
    const int reach = static_cast<int>(std::ceil(std::max(rx, ry))) + 1;
    for (int py = static_cast<int>(c.y) - reach; py <= static_cast<int>(c.y) + reach; ++py) {
        for (int px = static_cast<int>(c.x) - reach; px <= static_cast<int>(c.x) + reach; ++px) {
            const float dx = static_cast<float>(px) + 0.5f - c.x;
            const float dy = static_cast<float>(py) + 0.5f - c.y;
            const float u = (dx * ca + dy * sa) / rx;
            const float v = (-dx * sa + dy * ca) / ry;
            if (u * u + v * v <= 1.0f) {
                plot(px, py, u, v);
            }
        }
    }
}

void fillEllipse(SDL_Surface* s, Point c, float rx, float ry, Colour col, float angleDeg = 0);
void fillCircle(SDL_Surface* s, Point c, float r, Colour col);

// Light comes from the upper left of the screen, whatever the rotation.
void fillShadedEllipse(SDL_Surface* s, Point c, float rx, float ry, Tones t, float angleDeg = 0);

// A feather, wing or streamer: a slim ellipse stretched between two points.
void fillFeather(SDL_Surface* s, Point from, Point to, float width, Tones t);

void fillTriangle(SDL_Surface* s, Point a, Point b, Point c, Colour col);

// Gives a sprite drawn on the colour key a one pixel dark rim, so that it
// reads on any sky.
void addOutline(SDL_Surface* s, Colour rim);

// Copies the visible pixels of src into dst, each one as a factor x factor block.
void stampScaled(const SDL_Surface* src, SDL_Surface* dst, int x, int y, int factor);

Surface flipVertical(const SDL_Surface* src);

// The same picture with 8-bit pixels and a palette of exactly its own
// colours, in the order they first appear: a third of the bytes to read, and
// nothing lost. Null when the picture has more colours than a palette holds.
Surface toIndexed(const SDL_Surface* src);
