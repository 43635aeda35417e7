/*
 * Draws shapes pixel by pixel on RGB24 surfaces. The shapes end in putPixel, which clips, so they
 * may hang over an edge. Transparency is not a channel but one colour: createCanvas fills with it,
 * and addOutline and stampScaled tell picture from background by it through isTransparent. An
 * outline therefore has to come after the shapes it surrounds.
 */
#include "raster.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

bool operator==(Colour a, Colour b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

void fail(const std::string& what)
{
    std::fprintf(stderr, "make-assets: %s\n", what.c_str());
    std::exit(1);
}

namespace {

// RGB24 stores the bytes in R, G, B order whatever the machine's endianness.
Uint8* pixelBytes(SDL_Surface* s, int x, int y)
{
    // Rows are stepped by pitch, not by w * 3, because SDL may pad them: 5 pixels need 15 bytes
    // but can take 16. The 3 holds for RGB24 only, so a surface from toIndexed must not come here.
    return static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 3;
}

const Uint8* pixelBytes(const SDL_Surface* s, int x, int y)
{
    return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 3;
}

bool inside(const SDL_Surface* s, int x, int y)
{
    return x >= 0 && y >= 0 && x < s->w && y < s->h;
}

}  // namespace

Surface createCanvas(int w, int h)
{
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24), &SDL_FreeSurface);
    if (!s) {
        fail(std::string("cannot create surface: ") + SDL_GetError());
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            putPixel(s.get(), x, y, transparent);
        }
    }
    return s;
}

void putPixel(SDL_Surface* s, int x, int y, Colour c)
{
    if (!inside(s, x, y)) {
        return;
    }
    Uint8* p = pixelBytes(s, x, y);
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
}

// Unlike putPixel this does not check the bounds, so the caller must stay inside the surface.
// isTransparent does so by testing inside first.
Colour getPixel(const SDL_Surface* s, int x, int y)
{
    const Uint8* p = pixelBytes(s, x, y);
    return {p[0], p[1], p[2]};
}

bool isTransparent(const SDL_Surface* s, int x, int y)
{
    return !inside(s, x, y) || getPixel(s, x, y) == transparent;
}

Colour mix(Colour a, Colour b, float t)
{
    // v - u is computed as an int, so it may be negative: from 200 to 100 at t = 0.25 gives 200 -
    // 25 = 175.
    auto lerp = [t](Uint8 u, Uint8 v) {
        return static_cast<Uint8>(
            std::lround(static_cast<float>(u) + static_cast<float>(v - u) * t));
    };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b)};
}

Colour scaleColour(Colour c, float f)
{
    auto scale = [f](Uint8 v) {
        return static_cast<Uint8>(std::clamp(std::lround(static_cast<float>(v) * f), 0L, 255L));
    };
    return {scale(c.r), scale(c.g), scale(c.b)};
}

// Unsigned arithmetic makes the overflow wrap in a defined way, and negative cells work too. The
// shifts fold high bits into the low ones, which a caller taking a small remainder would depend
// on.
unsigned hashCell(int a, int b)
{
    unsigned h = static_cast<unsigned>(a) * 374761393u + static_cast<unsigned>(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

void fillRect(SDL_Surface* s, int x, int y, int w, int h, Colour c)
{
    for (int py = y; py < y + h; ++py) {
        for (int px = x; px < x + w; ++px) {
            putPixel(s, px, py, c);
        }
    }
}

void verticalGradient(SDL_Surface* s, SDL_Rect area, Colour top, Colour bottom, int band)
{
    // The span leaves out one band so that the last band reaches the bottom colour in full. With a
    // height of 12 and bands of 4 it is 8, and the bands start at rows 0, 4 and 8, giving
    // fractions 0, 0.5 and 1. The max avoids dividing by zero when one band fills the area.
    const float span = static_cast<float>(std::max(1, area.h - band));
    for (int py = 0; py < area.h; ++py) {
        // Snapping to bands keeps the gradient looking like pixel art.
        const int snapped = py - py % band;
        fillRect(s, area.x, area.y + py, area.w, 1,
                 mix(top, bottom, static_cast<float>(snapped) / span));
    }
}

void fillEllipse(SDL_Surface* s, Point c, float rx, float ry, Colour col, float angleDeg)
{
    forEachInEllipse(c, rx, ry, angleDeg,
                     [&](int x, int y, float, float) { putPixel(s, x, y, col); });
}

void fillCircle(SDL_Surface* s, Point c, float r, Colour col)
{
    fillEllipse(s, c, r, r, col);
}

void fillShadedEllipse(SDL_Surface* s, Point c, float rx, float ry, Tones t, float angleDeg)
{
    const float a = angleDeg * pi / 180.0f;
    forEachInEllipse(c, rx, ry, angleDeg, [&](int x, int y, float u, float v) {
        const float sx = u * std::cos(a) - v * std::sin(a);  // back to screen directions
        const float sy = u * std::sin(a) + v * std::cos(a);
        // Distance from a highlight up and left of the centre, in unit circle terms. The centre
        // itself is 0.57 away and gets the mid tone, the upper left rim 0.43 and is light, the
        // lower right rim 1.57 and is dark.
        const float d = std::hypot(sx + 0.4f, sy + 0.4f);
        putPixel(s, x, y, d < 0.55f ? t.light : (d < 1.15f ? t.mid : t.dark));
    });
}

// The ellipse takes half lengths, so width is half the thickness: from (0, 0) to (6, 8) with width
// 2 gives a feather 10 long and 4 thick, centred on (3, 4). The angle becomes degrees because
// fillShadedEllipse expects them.
void fillFeather(SDL_Surface* s, Point from, Point to, float width, Tones t)
{
    const Point mid{(from.x + to.x) / 2, (from.y + to.y) / 2};
    const float len = std::hypot(to.x - from.x, to.y - from.y) / 2;
    const float angle = std::atan2(to.y - from.y, to.x - from.x) * 180.0f / pi;
    fillShadedEllipse(s, mid, len, width, t, angle);
}

void fillTriangle(SDL_Surface* s, Point a, Point b, Point c, Colour col)
{
    auto edge = [](Point p, Point q, float x, float y) {
        return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
    };
    const int x0 = static_cast<int>(std::min({a.x, b.x, c.x}));
    const int x1 = static_cast<int>(std::max({a.x, b.x, c.x}));
    const int y0 = static_cast<int>(std::min({a.y, b.y, c.y}));
    const int y1 = static_cast<int>(std::max({a.y, b.y, c.y}));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float e0 = edge(a, b, px, py);
            const float e1 = edge(b, c, px, py);
            const float e2 = edge(c, a, px, py);
            // A pixel is inside when its centre lies on the same side of all three edges.
            // Accepting both signs lets the corners come in either winding order, and a centre
            // exactly on an edge counts as inside.
            if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) {
                putPixel(s, x, y, col);
            }
        }
    }
}

void addOutline(SDL_Surface* s, Colour rim)
{
    const auto at = [s](int x, int y) { return static_cast<size_t>(y * s->w + x); };
    // The solid pixels are noted before any rim is drawn. Testing the surface itself would take
    // fresh rim pixels for picture and spread the rim on across the sprite's surroundings. Only
    // the four direct neighbours count, so outer corners stay open, and a sprite touching the
    // surface's edge gets no rim there.
    std::vector<bool> solid(static_cast<size_t>(s->w * s->h));
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            solid[at(x, y)] = !isTransparent(s, x, y);
        }
    }
    auto solidAt = [&](int x, int y) { return inside(s, x, y) && solid[at(x, y)]; };
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            const bool besideSolid =
                solidAt(x - 1, y) || solidAt(x + 1, y) || solidAt(x, y - 1) || solidAt(x, y + 1);
            if (!solidAt(x, y) && besideSolid) {
                putPixel(s, x, y, rim);
            }
        }
    }
}

void stampScaled(const SDL_Surface* src, SDL_Surface* dst, int x, int y, int factor)
{
    for (int sy = 0; sy < src->h; ++sy) {
        for (int sx = 0; sx < src->w; ++sx) {
            if (!isTransparent(src, sx, sy)) {
                // With factor 3 and the stamp at (10, 20), source pixel (2, 1) covers x 16 to 18
                // and y 23 to 25.
                fillRect(dst, x + sx * factor, y + sy * factor, factor, factor,
                         getPixel(src, sx, sy));
            }
        }
    }
}

Surface flipVertical(const SDL_Surface* src)
{
    Surface out = createCanvas(src->w, src->h);
    for (int y = 0; y < src->h; ++y) {
        for (int x = 0; x < src->w; ++x) {
            putPixel(out.get(), x, src->h - 1 - y, getPixel(src, x, y));
        }
    }
    return out;
}

Surface toIndexed(const SDL_Surface* src)
{
    constexpr std::size_t paletteSize = 256;
    Surface out(SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 8, SDL_PIXELFORMAT_INDEX8),
                &SDL_FreeSurface);
    if (!out) {
        fail(std::string("cannot create surface: ") + SDL_GetError());
    }
    std::vector<SDL_Color> colours;
    for (int y = 0; y < src->h; ++y) {
        Uint8* row = static_cast<Uint8*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < src->w; ++x) {
            const Colour c = getPixel(src, x, y);
            const SDL_Color entry{c.r, c.g, c.b, SDL_ALPHA_OPAQUE};
            const auto same = [entry](SDL_Color e) {
                return e.r == entry.r && e.g == entry.g && e.b == entry.b;
            };
            auto found = std::find_if(colours.begin(), colours.end(), same);
            if (found == colours.end()) {
                // An index must fit in one byte, so the 257th colour gives up with null, and the
                // caller has to test for it.
                if (colours.size() == paletteSize) {
                    return Surface(nullptr, &SDL_FreeSurface);
                }
                // insert may move the vector's storage, so found is taken anew from its result
                // before the index is worked out.
                found = colours.insert(colours.end(), entry);
            }
            row[x] = static_cast<Uint8>(found - colours.begin());
        }
    }
    SDL_SetPaletteColors(out->format->palette, colours.data(), 0, static_cast<int>(colours.size()));
    return out;
}
