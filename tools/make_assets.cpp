// make-assets: draws every picture of Pivra Lusko and saves it.
//
//   make-assets <output-dir> [--icons <icon-dir>]
//
// All art is drawn here, pixel by pixel, onto 24-bit SDL surfaces and saved
// as BMP. Pure cyan (0, 255, 255) marks transparent pixels: the game uses it
// as its colour key, so nothing visible may ever be exactly that colour.
// With --icons it also writes the desktop icons as RGBA PNG files, using a
// tiny PNG writer of our own because SDL2 alone cannot save PNG.

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Color {
    Uint8 r, g, b;
};

bool operator==(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Three tones give the chunky, banded shading that suits pixel art.
struct Tones {
    Color light, mid, dark;
};

struct Point {
    float x, y;
};

constexpr Color kTransparent{0, 255, 255};
constexpr float kPi = 3.14159265f;

constexpr int kBackgroundWidth = 1275;
constexpr int kBackgroundHeight = 480;
constexpr int kFrameWidth = 40;
constexpr int kFrameHeight = 47;
constexpr int kObstacleWidth = 100;
constexpr int kObstacleHeight = 300;
constexpr int kLogoSize = 175;
constexpr int kPortraitScale = 3;
constexpr int kIconArtSize = 48;
constexpr std::array<int, 6> kIconSizes{16, 32, 48, 64, 128, 256};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "make-assets: %s\n", what.c_str());
    std::exit(1);
}

// ---------------------------------------------------------------- pixels

Surface createCanvas(int w, int h) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24), &SDL_FreeSurface);
    if (!s) fail(std::string("cannot create surface: ") + SDL_GetError());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 3;
            p[0] = kTransparent.r;
            p[1] = kTransparent.g;
            p[2] = kTransparent.b;
        }
    }
    return s;
}

// RGB24 stores the bytes in R, G, B order whatever the machine's endianness.
void putPixel(SDL_Surface* s, int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return;
    Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 3;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
}

Color getPixel(const SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 3;
    return {p[0], p[1], p[2]};
}

bool isTransparent(const SDL_Surface* s, int x, int y) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return true;
    return getPixel(s, x, y) == kTransparent;
}

Color mix(Color a, Color b, float t) {
    auto lerp = [t](Uint8 u, Uint8 v) { return static_cast<Uint8>(std::lround(u + (v - u) * t)); };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b)};
}

Color scaleColor(Color c, float f) {
    auto scale = [f](Uint8 v) { return static_cast<Uint8>(std::clamp(std::lround(v * f), 0L, 255L)); };
    return {scale(c.r), scale(c.g), scale(c.b)};
}

// Small deterministic hash so "random" stone variations are the same every run.
unsigned hashCell(int a, int b) {
    unsigned h = static_cast<unsigned>(a) * 374761393u + static_cast<unsigned>(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// ---------------------------------------------------------------- shapes

void fillRect(SDL_Surface* s, int x, int y, int w, int h, Color c) {
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) putPixel(s, px, py, c);
}

void verticalGradient(SDL_Surface* s, int x, int y, int w, int h, Color top, Color bottom, int band) {
    for (int py = 0; py < h; ++py) {
        // Snapping to bands keeps the gradient looking like pixel art.
        const int snapped = py - py % band;
        fillRect(s, x, y + py, w, 1, mix(top, bottom, static_cast<float>(snapped) / std::max(1, h - band)));
    }
}

// Calls plot(x, y, u, v) for each pixel inside a rotated ellipse, where (u, v)
// is the pixel's position in the ellipse's own unit circle.
template <typename Plot>
void forEachInEllipse(Point c, float rx, float ry, float angleDeg, Plot plot) {
    const float a = angleDeg * kPi / 180.0f;
    const float ca = std::cos(a), sa = std::sin(a);
    const int reach = static_cast<int>(std::ceil(std::max(rx, ry))) + 1;
    for (int py = static_cast<int>(c.y) - reach; py <= static_cast<int>(c.y) + reach; ++py) {
        for (int px = static_cast<int>(c.x) - reach; px <= static_cast<int>(c.x) + reach; ++px) {
            const float dx = px + 0.5f - c.x, dy = py + 0.5f - c.y;
            const float u = (dx * ca + dy * sa) / rx;
            const float v = (-dx * sa + dy * ca) / ry;
            if (u * u + v * v <= 1.0f) plot(px, py, u, v);
        }
    }
}

void fillEllipse(SDL_Surface* s, Point c, float rx, float ry, Color col, float angleDeg = 0) {
    forEachInEllipse(c, rx, ry, angleDeg, [&](int x, int y, float, float) { putPixel(s, x, y, col); });
}

void fillCircle(SDL_Surface* s, Point c, float r, Color col) { fillEllipse(s, c, r, r, col); }

// Light comes from the upper left of the screen, whatever the rotation.
void fillShadedEllipse(SDL_Surface* s, Point c, float rx, float ry, Tones t, float angleDeg = 0) {
    const float a = angleDeg * kPi / 180.0f;
    forEachInEllipse(c, rx, ry, angleDeg, [&](int x, int y, float u, float v) {
        const float sx = u * std::cos(a) - v * std::sin(a);  // back to screen directions
        const float sy = u * std::sin(a) + v * std::cos(a);
        const float d = std::hypot(sx + 0.4f, sy + 0.4f);
        putPixel(s, x, y, d < 0.55f ? t.light : (d < 1.15f ? t.mid : t.dark));
    });
}

// A feather, wing or streamer: a slim ellipse stretched between two points.
void fillFeather(SDL_Surface* s, Point from, Point to, float width, Tones t) {
    const Point mid{(from.x + to.x) / 2, (from.y + to.y) / 2};
    const float len = std::hypot(to.x - from.x, to.y - from.y) / 2;
    const float angle = std::atan2(to.y - from.y, to.x - from.x) * 180.0f / kPi;
    fillShadedEllipse(s, mid, len, width, t, angle);
}

void fillTriangle(SDL_Surface* s, Point a, Point b, Point c, Color col) {
    auto edge = [](Point p, Point q, float x, float y) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
    const int x0 = static_cast<int>(std::min({a.x, b.x, c.x})), x1 = static_cast<int>(std::max({a.x, b.x, c.x}));
    const int y0 = static_cast<int>(std::min({a.y, b.y, c.y})), y1 = static_cast<int>(std::max({a.y, b.y, c.y}));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float e0 = edge(a, b, px, py), e1 = edge(b, c, px, py), e2 = edge(c, a, px, py);
            if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) putPixel(s, x, y, col);
        }
    }
}

// Gives a sprite drawn on cyan a one pixel dark rim so it reads on any sky.
void addOutline(SDL_Surface* s, Color rim) {
    std::vector<bool> solid(static_cast<size_t>(s->w * s->h));
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) solid[static_cast<size_t>(y * s->w + x)] = !isTransparent(s, x, y);
    auto solidAt = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < s->w && y < s->h && solid[static_cast<size_t>(y * s->w + x)];
    };
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (!solidAt(x, y) && (solidAt(x - 1, y) || solidAt(x + 1, y) || solidAt(x, y - 1) || solidAt(x, y + 1)))
                putPixel(s, x, y, rim);
}

// Copies the visible pixels of src into dst, each one as a factor x factor block.
void stampScaled(const SDL_Surface* src, SDL_Surface* dst, int x, int y, int factor) {
    for (int sy = 0; sy < src->h; ++sy)
        for (int sx = 0; sx < src->w; ++sx)
            if (!isTransparent(src, sx, sy))
                fillRect(dst, x + sx * factor, y + sy * factor, factor, factor, getPixel(src, sx, sy));
}

Surface flipVertical(const SDL_Surface* src) {
    Surface out = createCanvas(src->w, src->h);
    for (int y = 0; y < src->h; ++y)
        for (int x = 0; x < src->w; ++x) putPixel(out.get(), x, src->h - 1 - y, getPixel(src, x, y));
    return out;
}

// ---------------------------------------------------------------- lettering

// Our own chunky 7 x 8 letters: '#' is ink, '.' is empty.
constexpr int kGlyphWidth = 7;
constexpr int kGlyphHeight = 8;

const char* const* glyphRows(char ch) {
    static const char* const three[] = {".#####.", "##...##", ".....##", "..####.", ".....##", ".....##", "##...##", ".#####."};
    static const char* const two[] = {".#####.", "##...##", ".....##", "....##.", "...##..", "..##...", ".##....", "#######"};
    static const char* const one[] = {"...##..", "..###..", ".####..", "...##..", "...##..", "...##..", "...##..", ".######"};
    static const char* const g[] = {".#####.", "##...##", "##.....", "##.....", "##..###", "##...##", "##...##", ".#####."};
    static const char* const o[] = {".#####.", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", ".#####."};
    static const char* const s[] = {".#####.", "##...##", "##.....", ".#####.", ".....##", ".....##", "##...##", ".#####."};
    static const char* const t[] = {"#######", "#######", "..###..", "..###..", "..###..", "..###..", "..###..", "..###.."};
    static const char* const a[] = {"..###..", ".##.##.", "##...##", "##...##", "#######", "##...##", "##...##", "##...##"};
    static const char* const r[] = {"######.", "##...##", "##...##", "######.", "##.##..", "##..##.", "##...##", "##...##"};
    switch (ch) {
        case '3': return three;
        case '2': return two;
        case '1': return one;
        case 'G': return g;
        case 'O': return o;
        case 'S': return s;
        case 'T': return t;
        case 'A': return a;
        case 'R': return r;
        default: fail(std::string("no glyph for '") + ch + "'");
    }
}

// Draws rows of a pixel pattern, each '#' as a square cell grown by `grow`
// pixels on every side (growing is how the outline and shadow are made).
void drawPixelPattern(SDL_Surface* s, const char* const rows[], int rowCount, int x, int y, int cell, int grow,
                      Color top, Color bottom) {
    for (int r = 0; r < rowCount; ++r) {
        const Color c = mix(top, bottom, static_cast<float>(r) / std::max(1, rowCount - 1));
        for (int col = 0; rows[r][col] != '\0'; ++col)
            if (rows[r][col] == '#') fillRect(s, x + col * cell - grow, y + r * cell - grow, cell + 2 * grow, cell + 2 * grow, c);
    }
}

struct TextStyle {
    int cell, gap, outline, shadow;
    Color top, bottom, rim, shade;
};

int textWidth(const std::string& text, const TextStyle& st) {
    return static_cast<int>(text.size()) * (kGlyphWidth * st.cell + st.gap) - st.gap;
}

// Bold blocky text: drop shadow first, then dark rim, then the bright fill.
void drawText(SDL_Surface* s, const std::string& text, int x, int y, const TextStyle& st) {
    const int advance = kGlyphWidth * st.cell + st.gap;
    for (size_t i = 0; i < text.size(); ++i)
        drawPixelPattern(s, glyphRows(text[i]), kGlyphHeight, x + static_cast<int>(i) * advance + st.shadow,
                         y + st.shadow, st.cell, st.outline, st.shade, st.shade);
    for (size_t i = 0; i < text.size(); ++i)
        drawPixelPattern(s, glyphRows(text[i]), kGlyphHeight, x + static_cast<int>(i) * advance, y, st.cell,
                         st.outline, st.rim, st.rim);
    for (size_t i = 0; i < text.size(); ++i)
        drawPixelPattern(s, glyphRows(text[i]), kGlyphHeight, x + static_cast<int>(i) * advance, y, st.cell, 0,
                         st.top, st.bottom);
}

// ---------------------------------------------------------------- background

void drawSky(SDL_Surface* s) {
    // Deep blue overhead down to a soft but clearly coloured horizon blue.
    verticalGradient(s, 0, 0, s->w, s->h, Color{38, 78, 158}, Color{126, 184, 230}, 12);
}

void drawCloud(SDL_Surface* s, Point c, float size) {
    constexpr Color kShadow{150, 184, 226};
    constexpr Color kBody{196, 218, 242};
    constexpr Color kTop{214, 230, 248};
    const std::array<Point, 5> puffs{{{-1.6f, 0.2f}, {-0.7f, -0.45f}, {0.3f, -0.7f}, {1.2f, -0.3f}, {1.9f, 0.25f}}};
    const std::array<float, 5> radii{0.55f, 0.8f, 0.95f, 0.75f, 0.5f};
    for (size_t i = 0; i < puffs.size(); ++i)
        fillCircle(s, {c.x + puffs[i].x * size, c.y + puffs[i].y * size + 3}, radii[i] * size, kShadow);
    fillEllipse(s, {c.x + 0.15f * size, c.y + 0.25f * size + 3}, 2.3f * size, 0.45f * size, kShadow);
    for (size_t i = 0; i < puffs.size(); ++i)
        fillCircle(s, {c.x + puffs[i].x * size, c.y + puffs[i].y * size}, radii[i] * size, kBody);
    for (size_t i = 1; i < 4; ++i)
        fillCircle(s, {c.x + puffs[i].x * size - 0.15f * size, c.y + puffs[i].y * size - 0.2f * size},
                   radii[i] * size * 0.55f, kTop);
}

// The background is tiled side by side, so anything crossing an edge is drawn
// a second time one width over, where it comes back in on the other side.
void drawCloudWrapped(SDL_Surface* s, Point c, float size) {
    for (int shift : {-1, 0, 1}) drawCloud(s, {c.x + shift * static_cast<float>(s->w), c.y}, size);
}

// Hill heights are sums of sines with whole periods across the image width,
// so the last column runs straight into the first one.
float ridgeHeight(int x, int width, const std::array<float, 3>& amps, const std::array<int, 3>& waves, float phase) {
    float h = 0;
    for (size_t i = 0; i < amps.size(); ++i)
        h += amps[i] * std::sin(2 * kPi * waves[i] * x / width + phase * (i + 1));
    return h;
}

void drawHills(SDL_Surface* s, float baseY, const std::array<float, 3>& amps, const std::array<int, 3>& waves,
               float phase, Color rim, Color top, Color bottom) {
    for (int x = 0; x < s->w; ++x) {
        const int ridge = static_cast<int>(baseY - ridgeHeight(x, s->w, amps, waves, phase));
        fillRect(s, x, ridge, 1, 3, rim);
        for (int y = ridge + 3; y < s->h; ++y) {
            const int band = (y - ridge) / 10 * 10;  // stepped shading, like the sky
            putPixel(s, x, y, mix(top, bottom, std::min(1.0f, band / 80.0f)));
        }
    }
}

void drawTrees(SDL_Surface* s, float baseY, const std::array<float, 3>& amps, const std::array<int, 3>& waves,
               float phase) {
    constexpr int kTreeCount = 15;  // 1275 / 15 = 85 px apart, keeps the edges seamless
    constexpr Tones kLeaves{{92, 170, 96}, {52, 128, 74}, {34, 92, 62}};
    for (int i = 0; i < kTreeCount; ++i) {
        const int x = i * s->w / kTreeCount + static_cast<int>(hashCell(i, 7) % 40);
        const float ground = baseY - ridgeHeight(x, s->w, amps, waves, phase);
        const float height = 10.0f + static_cast<float>(hashCell(i, 3) % 8);
        for (int shift : {-s->w, 0, s->w}) {  // a tree near an edge shows on both sides
            fillRect(s, x + shift - 1, static_cast<int>(ground - 6), 3, 8, Color{74, 52, 48});
            fillShadedEllipse(s, {static_cast<float>(x + shift) + 0.5f, ground - 6 - height * 0.6f}, 5.5f,
                              height * 0.7f, kLeaves);
        }
    }
}

Surface makeBackground() {
    Surface bg = createCanvas(kBackgroundWidth, kBackgroundHeight);
    SDL_Surface* s = bg.get();
    drawSky(s);
    drawCloudWrapped(s, {120, 70}, 22);
    drawCloudWrapped(s, {430, 140}, 14);
    drawCloudWrapped(s, {700, 55}, 18);
    drawCloudWrapped(s, {960, 170}, 12);
    drawCloudWrapped(s, {1230, 110}, 20);  // crosses the right edge on purpose
    const std::array<float, 3> farAmps{34, 18, 9};
    const std::array<int, 3> farWaves{2, 5, 13};
    drawHills(s, 360, farAmps, farWaves, 0.7f, Color{150, 170, 214}, Color{112, 134, 190}, Color{96, 118, 170});
    const std::array<float, 3> nearAmps{20, 12, 5};
    const std::array<int, 3> nearWaves{3, 7, 17};
    drawTrees(s, 420, nearAmps, nearWaves, 2.1f);
    drawHills(s, 420, nearAmps, nearWaves, 2.1f, Color{132, 196, 110}, Color{84, 160, 88}, Color{44, 108, 70});
    return bg;
}

// ---------------------------------------------------------------- characters

// Pivra: a round, ember-orange puffball with pointed ears, a flame tail and
// one big golden wing raised behind it.
void drawCharacterOne(SDL_Surface* s) {
    constexpr Tones kBody{{255, 176, 86}, {240, 122, 42}, {196, 80, 36}};
    constexpr Tones kWing{{255, 232, 130}, {246, 184, 60}, {204, 126, 40}};
    constexpr Tones kBelly{{255, 244, 208}, {252, 222, 164}, {236, 190, 130}};
    constexpr Tones kFlame{{255, 110, 80}, {220, 60, 50}, {170, 40, 44}};
    constexpr Color kEar{214, 84, 38};
    constexpr Color kEarInside{255, 150, 140};
    const Point shoulder{16, 25};
    fillFeather(s, shoulder, {1, 8}, 3.4f, kWing);  // wing behind the body, fanned feathers
    fillFeather(s, shoulder, {5, 2}, 3.6f, kWing);
    fillFeather(s, shoulder, {12, 1}, 3.4f, kWing);
    fillFeather(s, {15, 25}, {8, 9}, 5.5f, kWing);
    fillFeather(s, {9, 33}, {1, 27}, 2.4f, kFlame);  // flame tail
    fillFeather(s, {9, 34}, {1, 37}, 2.2f, kFlame);
    fillTriangle(s, {19, 19}, {25, 16}, {20, 7}, kEar);
    fillTriangle(s, {21, 17}, {24, 16}, {21, 11}, kEarInside);
    fillTriangle(s, {25, 17}, {31, 19}, {30, 8}, kEar);
    fillTriangle(s, {27, 17}, {30, 18}, {29.5f, 12}, kEarInside);
    fillShadedEllipse(s, {20, 29}, 14, 13.5f, kBody);
    fillShadedEllipse(s, {24, 34}, 8.5f, 7.5f, kBelly);
    fillFeather(s, {13, 30}, {6, 26}, 3.0f, kWing);  // little near wing
    fillEllipse(s, {27, 24}, 4.5f, 5.0f, Color{255, 255, 250});
    fillCircle(s, {28.6f, 24.8f}, 2.6f, Color{36, 22, 40});
    putPixel(s, 27, 23, Color{255, 255, 250});
    fillTriangle(s, {32, 27}, {32, 33}, {38.5f, 30}, Color{255, 208, 56});
    fillTriangle(s, {32, 30}, {32, 33}, {37.5f, 30.5f}, Color{226, 146, 30});
    fillEllipse(s, {30, 34}, 2.5f, 1.5f, Color{255, 146, 136});
    fillRect(s, 17, 42, 2, 3, Color{226, 146, 30});  // feet
    fillRect(s, 23, 42, 2, 3, Color{226, 146, 30});
    fillRect(s, 16, 44, 4, 1, Color{226, 146, 30});
    fillRect(s, 22, 44, 4, 1, Color{226, 146, 30});
    addOutline(s, Color{72, 30, 26});
}

// Kestrin: a slim, cool blue glider with long swept wings and tail streamers.
void drawCharacterTwo(SDL_Surface* s) {
    constexpr Tones kBody{{126, 196, 244}, {62, 132, 214}, {40, 82, 164}};
    constexpr Tones kFarWing{{86, 150, 214}, {54, 104, 180}, {38, 72, 140}};
    constexpr Tones kNearWing{{176, 232, 246}, {110, 190, 228}, {70, 140, 204}};
    constexpr Tones kViolet{{176, 140, 236}, {130, 92, 206}, {92, 60, 160}};
    constexpr Tones kBeak{{150, 160, 190}, {90, 100, 136}, {60, 66, 96}};
    fillFeather(s, {19, 27}, {3, 3}, 3.8f, kFarWing);
    fillFeather(s, {10, 31}, {1, 45}, 1.6f, kViolet);  // tail streamers
    fillFeather(s, {12, 32}, {7, 46}, 1.6f, kViolet);
    fillShadedEllipse(s, {20, 30}, 13, 5.5f, kBody, -20);
    fillEllipse(s, {21, 32}, 10, 2.2f, Color{196, 232, 246}, -20);
    fillFeather(s, {30, 19}, {22, 9}, 1.5f, kViolet);  // crest plumes
    fillFeather(s, {31, 18}, {27, 6}, 1.5f, kViolet);
    fillShadedEllipse(s, {31, 23}, 5.5f, 5.0f, kBody);
    fillTriangle(s, {34, 21}, {34, 26}, {39, 23}, kBeak.mid);
    fillTriangle(s, {34, 21}, {34, 23}, {39, 23}, kBeak.light);
    fillFeather(s, {21, 28}, {8, 2}, 4.4f, kNearWing);
    fillFeather(s, {12, 9}, {8, 2}, 2.2f, kViolet);  // wing tip marking
    fillEllipse(s, {32.5f, 22}, 2.4f, 2.0f, Color{255, 240, 120});
    fillCircle(s, {33.2f, 22}, 1.2f, Color{20, 22, 44});
    addOutline(s, Color{20, 30, 72});
}

Surface makeCharacter(void (*draw)(SDL_Surface*)) {
    Surface frame = createCanvas(kFrameWidth, kFrameHeight);
    draw(frame.get());
    return frame;
}

Surface makeSpriteSheet() {
    Surface sheet = createCanvas(2 * kFrameWidth, kFrameHeight);
    stampScaled(makeCharacter(drawCharacterOne).get(), sheet.get(), 0, 0, 1);
    stampScaled(makeCharacter(drawCharacterTwo).get(), sheet.get(), kFrameWidth, 0, 1);
    return sheet;
}

// A framed portrait: fully opaque, so it shows the same with or without the colour key.
Surface makePortrait(void (*draw)(SDL_Surface*), Color frame, Color top, Color bottom, Color halo) {
    constexpr int kBorder = 6;
    Surface logo = createCanvas(kLogoSize, kLogoSize);
    SDL_Surface* s = logo.get();
    fillRect(s, 0, 0, kLogoSize, kLogoSize, frame);
    verticalGradient(s, kBorder, kBorder, kLogoSize - 2 * kBorder, kLogoSize - 2 * kBorder, top, bottom, 8);
    fillRect(s, kBorder, kBorder, kLogoSize - 2 * kBorder, 3, mix(top, Color{255, 255, 255}, 0.5f));
    fillCircle(s, {kLogoSize / 2.0f, kLogoSize / 2.0f + 4}, 62, halo);
    const int x = (kLogoSize - kFrameWidth * kPortraitScale) / 2;
    const int y = (kLogoSize - kFrameHeight * kPortraitScale) / 2;
    stampScaled(makeCharacter(draw).get(), s, x, y, kPortraitScale);
    return logo;
}

// ---------------------------------------------------------------- obstacles

// A few small crystals grow out of the stone, hinting at the cap above.
void drawCrystalChips(SDL_Surface* s, int top, int blockHeight, int blockWidth) {
    constexpr Color kChipLight{226, 160, 250};
    constexpr Color kChipDark{150, 70, 200};
    for (int row = 0; (row + 1) * blockHeight + top <= s->h; ++row) {
        const int offset = (row % 2) * (blockWidth / 2);
        for (int column = 0; column * blockWidth - offset < s->w; ++column) {
            if (hashCell(row, column) % 5 != 0) continue;
            const float cx = static_cast<float>(column * blockWidth - offset + 12 + hashCell(column, row) % 26);
            const float cy = static_cast<float>(top + row * blockHeight + blockHeight / 2);
            if (cx < 8 || cx > s->w - 8) continue;
            fillTriangle(s, {cx - 4, cy}, {cx, cy - 6}, {cx, cy + 6}, kChipLight);
            fillTriangle(s, {cx, cy - 6}, {cx + 4, cy}, {cx, cy + 6}, kChipDark);
        }
    }
}

// Stacked basalt blocks, lit from the left so the column looks round.
void drawStoneShaft(SDL_Surface* s, int top) {
    constexpr int kBlockHeight = 22;
    constexpr int kBlockWidth = 50;
    constexpr Color kStone{122, 108, 136};
    constexpr Color kMortar{52, 42, 62};
    for (int y = top; y < s->h; ++y) {
        const int row = (y - top) / kBlockHeight;
        const int offset = (row % 2) * (kBlockWidth / 2);
        for (int x = 0; x < s->w; ++x) {
            const int column = (x + offset) / kBlockWidth;
            const bool mortar = (y - top) % kBlockHeight == 0 || (x + offset) % kBlockWidth == 0;
            const float roundness = 1.18f - 0.5f * std::pow(std::abs(x - 32) / 68.0f, 1.4f);
            const float variation = 0.92f + (hashCell(row, column) % 16) / 100.0f;
            Color c = mortar ? kMortar : scaleColor(kStone, roundness * variation);
            if (!mortar && (y - top) % kBlockHeight == 1) c = scaleColor(c, 1.15f);  // chipped top edge
            if (x < 2 || x >= s->w - 2) c = kMortar;  // crisp sides against the sky
            putPixel(s, x, y, c);
        }
    }
    drawCrystalChips(s, top, kBlockHeight, kBlockWidth);
}

// A dark rock slab studded with glowing crystal prisms pointing outwards.
void drawCrystalCap(SDL_Surface* s, int height) {
    constexpr Color kRock{58, 44, 78};
    constexpr Color kCrystalLight{238, 176, 255};
    constexpr Color kCrystalMid{190, 96, 232};
    constexpr Color kCrystalDark{120, 50, 170};
    fillRect(s, 0, 0, s->w, height, kRock);
    for (int y = 0; y < height; y += 6)  // faint strata in the rock
        fillRect(s, 0, y, s->w, 1, scaleColor(kRock, 1.2f));
    const std::array<int, 5> centres{12, 31, 50, 69, 88};
    const std::array<int, 5> tips{2, 8, 0, 6, 3};
    for (size_t i = 0; i < centres.size(); ++i) {
        const float cx = static_cast<float>(centres[i]);
        const float half = 9.5f;
        const float shoulder = static_cast<float>(tips[i]) + 9;
        const int prism = height - static_cast<int>(shoulder);  // down to the bronze band
        fillRect(s, static_cast<int>(cx - half), static_cast<int>(shoulder), static_cast<int>(half), prism, kCrystalMid);
        fillRect(s, static_cast<int>(cx), static_cast<int>(shoulder), static_cast<int>(half), prism, kCrystalDark);
        fillTriangle(s, {cx - half, shoulder}, {cx, static_cast<float>(tips[i])}, {cx, shoulder}, kCrystalLight);
        fillTriangle(s, {cx, static_cast<float>(tips[i])}, {cx + half, shoulder}, {cx, shoulder}, kCrystalMid);
        fillRect(s, static_cast<int>(cx - half) + 2, static_cast<int>(shoulder) + 3, 2, 10, kCrystalLight);  // glint
    }
    constexpr Color kBand{214, 164, 72};
    fillRect(s, 0, height - 8, s->w, 8, kBand);  // bronze ring holding the crystals
    fillRect(s, 0, height - 8, s->w, 2, Color{250, 214, 130});
    fillRect(s, 0, height - 2, s->w, 2, Color{140, 96, 40});
    for (int x = 6; x < s->w; x += 16) fillRect(s, x, height - 6, 3, 3, Color{120, 80, 36});  // rivets
}

Surface makeLowerObstacle() {
    constexpr int kCapHeight = 46;
    Surface obstacle = createCanvas(kObstacleWidth, kObstacleHeight);
    drawStoneShaft(obstacle.get(), kCapHeight);
    drawCrystalCap(obstacle.get(), kCapHeight);
    return obstacle;
}

// The hanging column is the standing one turned upside down, crystals pointing down.
Surface makeUpperObstacle() { return flipVertical(makeLowerObstacle().get()); }

// ---------------------------------------------------------------- lettering images

const TextStyle kCountdownStyle{5, 7, 3, 2, {255, 240, 96}, {255, 136, 24}, {44, 22, 60}, {20, 40, 90}};

Surface makeCountdownImage(const std::string& text, int width, int height) {
    Surface img = createCanvas(width, height);
    const int x = (width - textWidth(text, kCountdownStyle)) / 2;
    drawText(img.get(), text, x, 4, kCountdownStyle);
    return img;
}

Surface makeStartBanner() {
    constexpr int kW = 200, kH = 100, kRadius = 14;
    Surface img = createCanvas(kW, kH);
    SDL_Surface* s = img.get();
    // Rounded panel: a cross of rectangles plus four corner circles.
    auto panel = [&](int inset, Color c) {
        const float r = static_cast<float>(kRadius - inset);
        fillRect(s, kRadius, inset, kW - 2 * kRadius, kH - 2 * inset, c);
        fillRect(s, inset, kRadius, kW - 2 * inset, kH - 2 * kRadius, c);
        for (float cx : {static_cast<float>(kRadius), static_cast<float>(kW - kRadius)})
            for (float cy : {static_cast<float>(kRadius), static_cast<float>(kH - kRadius)}) fillCircle(s, {cx, cy}, r, c);
    };
    panel(0, Color{30, 52, 40});
    panel(4, Color{70, 170, 96});
    verticalGradient(s, 12, 12, kW - 24, kH - 24, Color{98, 196, 116}, Color{50, 140, 80}, 6);
    const TextStyle style{4, 4, 2, 2, {255, 255, 236}, {255, 214, 90}, {30, 52, 40}, {26, 90, 50}};
    drawText(s, "START", (kW - textWidth("START", style)) / 2, (kH - kGlyphHeight * style.cell) / 2, style);
    return img;
}

// ---------------------------------------------------------------- PNG icons

void appendBigEndian(std::vector<Uint8>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<Uint8>(v >> shift));
}

uint32_t crc32(const Uint8* data, size_t size, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendChunk(std::vector<Uint8>& png, const char* type, const std::vector<Uint8>& data) {
    appendBigEndian(png, static_cast<uint32_t>(data.size()));
    std::vector<Uint8> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    appendBigEndian(png, crc32(body.data(), body.size()));
}

// Zlib stream made of stored (uncompressed) deflate blocks: icons are tiny,
// so simplicity wins over size.
std::vector<Uint8> zlibStored(const std::vector<Uint8>& raw) {
    constexpr size_t kMaxBlock = 65535;
    std::vector<Uint8> z{0x78, 0x01};
    size_t pos = 0;
    do {
        const size_t len = std::min(kMaxBlock, raw.size() - pos);
        const bool last = pos + len == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<Uint8>(len & 0xFF));
        z.push_back(static_cast<Uint8>(len >> 8));
        z.push_back(static_cast<Uint8>(~len & 0xFF));
        z.push_back(static_cast<Uint8>((~len >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + len));
        pos += len;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;  // Adler-32 of the uncompressed data
    for (Uint8 v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    appendBigEndian(z, (b << 16) | a);
    return z;
}

void writePng(const std::filesystem::path& path, int size, const std::vector<Uint8>& rgba) {
    std::vector<Uint8> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<Uint8> header;
    appendBigEndian(header, static_cast<uint32_t>(size));
    appendBigEndian(header, static_cast<uint32_t>(size));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    appendChunk(png, "IHDR", header);
    std::vector<Uint8> raw;
    for (int y = 0; y < size; ++y) {
        raw.push_back(0);  // filter type "none" for every row
        const auto row = rgba.begin() + static_cast<long>(y) * size * 4;
        raw.insert(raw.end(), row, row + size * 4);
    }
    appendChunk(png, "IDAT", zlibStored(raw));
    appendChunk(png, "IEND", {});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) fail("cannot write " + path.string());
}

// Resamples the cyan-keyed icon art to size x size RGBA. Each output pixel
// averages a 4 x 4 grid of samples, which keeps the small icons legible.
std::vector<Uint8> resampleIcon(const SDL_Surface* art, int size) {
    constexpr int kSamples = 4;
    std::vector<Uint8> rgba(static_cast<size_t>(size * size * 4));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < kSamples; ++j) {
                for (int i = 0; i < kSamples; ++i) {
                    const int sx = static_cast<int>((x + (i + 0.5f) / kSamples) * art->w / size);
                    const int sy = static_cast<int>((y + (j + 0.5f) / kSamples) * art->h / size);
                    if (isTransparent(art, sx, sy)) continue;
                    const Color c = getPixel(art, sx, sy);
                    r += c.r, g += c.g, b += c.b, a += 1;
                }
            }
            Uint8* p = &rgba[static_cast<size_t>((y * size + x) * 4)];
            if (a > 0) {
                p[0] = static_cast<Uint8>(std::lround(r / a));
                p[1] = static_cast<Uint8>(std::lround(g / a));
                p[2] = static_cast<Uint8>(std::lround(b / a));
            }
            p[3] = static_cast<Uint8>(std::lround(255 * a / (kSamples * kSamples)));
        }
    }
    return rgba;
}

void writeIcons(const std::filesystem::path& dir) {
    Surface art = createCanvas(kIconArtSize, kIconArtSize);
    stampScaled(makeCharacter(drawCharacterOne).get(), art.get(), (kIconArtSize - kFrameWidth) / 2,
                (kIconArtSize - kFrameHeight + 1) / 2, 1);
    for (int size : kIconSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        std::error_code ec;
        std::filesystem::create_directories(dir / name, ec);
        if (ec) fail("cannot create " + (dir / name).string() + ": " + ec.message());
        writePng(dir / name / "pivra-lusko.png", size, resampleIcon(art.get(), size));
    }
}

// ---------------------------------------------------------------- main

void saveBmp(const Surface& s, const std::filesystem::path& path) {
    if (SDL_SaveBMP(s.get(), path.string().c_str()) != 0)
        fail("cannot save " + path.string() + ": " + SDL_GetError());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--icons")) {
        std::fprintf(stderr, "usage: %s <output-dir> [--icons <icon-dir>]\n", argv[0]);
        return 1;
    }
    if (SDL_Init(0) != 0) fail(std::string("cannot start SDL: ") + SDL_GetError());
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) fail("cannot create " + out.string() + ": " + ec.message());

    saveBmp(makeBackground(), out / "background.bmp");
    saveBmp(makeSpriteSheet(), out / "pivra.bmp");
    saveBmp(makeLowerObstacle(), out / "enemy.bmp");
    saveBmp(makeUpperObstacle(), out / "enemy1.bmp");
    saveBmp(makePortrait(drawCharacterOne, {96, 40, 30}, {255, 214, 150}, {250, 150, 96}, {255, 236, 190}),
            out / "logo.bmp");
    saveBmp(makePortrait(drawCharacterTwo, {24, 40, 90}, {150, 200, 250}, {90, 130, 220}, {200, 230, 252}),
            out / "kestrinlogo.bmp");
    saveBmp(makeCountdownImage("3", 50, 50), out / "3.bmp");
    saveBmp(makeCountdownImage("2", 50, 50), out / "2.bmp");
    saveBmp(makeCountdownImage("1", 50, 50), out / "1.bmp");
    saveBmp(makeCountdownImage("GO", 100, 50), out / "go.bmp");
    saveBmp(makeStartBanner(), out / "start.bmp");
    if (argc == 4) writeIcons(argv[3]);

    SDL_Quit();
    return 0;
}
