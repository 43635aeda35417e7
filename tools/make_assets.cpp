// make-assets: draws every picture of Pivra Lusko and saves it.
//
//   make-assets <output-dir> [--icons <icon-dir>]
//
// All art is drawn here, pixel by pixel, onto 24-bit SDL surfaces and saved
// as 8-bit BMP with a palette of the picture's own colours (the game starts
// sooner on a third of the bytes), under the names and at the sizes of
// core/asset_files.h. The colour key marks transparent pixels, so nothing
// visible may ever be exactly that colour. With --icons it also writes the
// desktop icons as RGBA PNG files.

#include "core/asset_files.h"
#include "lettering.h"
#include "png_writer.h"
#include "raster.h"

#include <SDL.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int portraitScale = 3;
constexpr int iconArtSize = 48;

// ---------------------------------------------------------------- background

void drawSky(SDL_Surface* s)
{
    // Deep blue overhead down to a soft but clearly coloured horizon blue.
    // The top band is no darker than it must be for the characters' dark
    // outlines and the obstacles' dark edges to stand out 3:1 against it
    // (docs/contrast.md); the same floor holds for the trees and hills.
    verticalGradient(s, SDL_Rect{0, 0, s->w, s->h}, Colour{52, 98, 174}, Colour{126, 184, 230}, 12);
}

void drawCloud(SDL_Surface* s, Point c, float size)
{
    constexpr Colour shadow{150, 184, 226};
    constexpr Colour body{196, 218, 242};
    constexpr Colour top{214, 230, 248};
    const std::array<Point, 5> puffs{
        {{-1.6f, 0.2f}, {-0.7f, -0.45f}, {0.3f, -0.7f}, {1.2f, -0.3f}, {1.9f, 0.25f}}};
    const std::array<float, 5> radii{0.55f, 0.8f, 0.95f, 0.75f, 0.5f};
    for (size_t i = 0; i < puffs.size(); ++i) {
        fillCircle(s, {c.x + puffs[i].x * size, c.y + puffs[i].y * size + 3}, radii[i] * size,
                   shadow);
    }
    fillEllipse(s, {c.x + 0.15f * size, c.y + 0.25f * size + 3}, 2.3f * size, 0.45f * size, shadow);
    for (size_t i = 0; i < puffs.size(); ++i) {
        fillCircle(s, {c.x + puffs[i].x * size, c.y + puffs[i].y * size}, radii[i] * size, body);
    }
    for (size_t i = 1; i < 4; ++i) {
        fillCircle(s,
                   {c.x + puffs[i].x * size - 0.15f * size, c.y + puffs[i].y * size - 0.2f * size},
                   radii[i] * size * 0.55f, top);
    }
}

// The background is tiled side by side, so anything crossing an edge is drawn
// a second time one width over, where it comes back in on the other side.
void drawCloudWrapped(SDL_Surface* s, Point c, float size)
{
    for (int shift : {-1, 0, 1}) {
        drawCloud(s, {c.x + static_cast<float>(shift) * static_cast<float>(s->w), c.y}, size);
    }
}

// A line of hills: sines of three amplitudes, with a whole number of waves
// each across the image.
struct Ridge {
    float baseY;
    std::array<float, 3> amps;
    std::array<int, 3> waves;
    float phase;
};

// Hill heights are sums of sines with whole periods across the image width,
// so the last column runs straight into the first one.
float ridgeHeight(int x, int width, const Ridge& ridge)
{
    float h = 0;
    for (size_t i = 0; i < ridge.amps.size(); ++i) {
        h += ridge.amps[i] * std::sin(2 * pi * static_cast<float>(ridge.waves[i]) *
                                          static_cast<float>(x) / static_cast<float>(width) +
                                      ridge.phase * static_cast<float>(i + 1));
    }
    return h;
}

void drawHills(SDL_Surface* s, const Ridge& ridge, Colour rim, Colour top, Colour bottom)
{
    for (int x = 0; x < s->w; ++x) {
        const int ridgeY = static_cast<int>(ridge.baseY - ridgeHeight(x, s->w, ridge));
        fillRect(s, x, ridgeY, 1, 3, rim);
        for (int y = ridgeY + 3; y < s->h; ++y) {
            const int band = (y - ridgeY) / 10 * 10;  // stepped shading, like the sky
            putPixel(s, x, y, mix(top, bottom, std::min(1.0f, static_cast<float>(band) / 80.0f)));
        }
    }
}

void drawTrees(SDL_Surface* s, const Ridge& ridge)
{
    constexpr int treeCount = 15;  // 1275 / 15 = 85 px apart, keeps the edges seamless
    constexpr Tones leaves{{92, 170, 96}, {52, 128, 74}, {44, 112, 76}};
    for (int i = 0; i < treeCount; ++i) {
        const int x = i * s->w / treeCount + static_cast<int>(hashCell(i, 7) % 40);
        const float ground = ridge.baseY - ridgeHeight(x, s->w, ridge);
        const float height = 10.0f + static_cast<float>(hashCell(i, 3) % 8);
        for (int shift : {-s->w, 0, s->w}) {  // a tree near an edge shows on both sides
            fillRect(s, x + shift - 1, static_cast<int>(ground - 6), 3, 8, Colour{126, 94, 82});
            fillShadedEllipse(s, {static_cast<float>(x + shift) + 0.5f, ground - 6 - height * 0.6f},
                              5.5f, height * 0.7f, leaves);
        }
    }
}

Surface makeBackground()
{
    Surface bg = createCanvas(backgroundImage.width, backgroundImage.height);
    SDL_Surface* s = bg.get();
    drawSky(s);
    drawCloudWrapped(s, {120, 70}, 22);
    drawCloudWrapped(s, {430, 140}, 14);
    drawCloudWrapped(s, {700, 55}, 18);
    drawCloudWrapped(s, {960, 170}, 12);
    drawCloudWrapped(s, {1230, 110}, 20);  // crosses the right edge on purpose
    const Ridge farHills{360, {34, 18, 9}, {2, 5, 13}, 0.7f};
    drawHills(s, farHills, Colour{150, 170, 214}, Colour{112, 134, 190}, Colour{96, 118, 170});
    const Ridge nearHills{420, {20, 12, 5}, {3, 7, 17}, 2.1f};
    drawTrees(s, nearHills);
    drawHills(s, nearHills, Colour{132, 196, 110}, Colour{84, 160, 88}, Colour{46, 114, 74});
    return bg;
}

// ---------------------------------------------------------------- characters

// Each character's outline is all but black: the sky runs from a deep blue
// to white clouds, and only so dark a rim stands out 3:1 from every colour
// of it (docs/contrast.md).

// Pivra: a round, ember-orange puffball with pointed ears, a flame tail and
// one big golden wing raised behind it.
void drawCharacterOne(SDL_Surface* s)
{
    constexpr Tones body{{255, 176, 86}, {240, 122, 42}, {196, 80, 36}};
    constexpr Tones wing{{255, 232, 130}, {246, 184, 60}, {204, 126, 40}};
    constexpr Tones belly{{255, 244, 208}, {252, 222, 164}, {236, 190, 130}};
    constexpr Tones flame{{255, 110, 80}, {220, 60, 50}, {170, 40, 44}};
    constexpr Colour ear{214, 84, 38};
    constexpr Colour earInside{255, 150, 140};
    constexpr Colour amber{226, 146, 30};
    const Point shoulder{16, 25};
    fillFeather(s, shoulder, {1, 8}, 3.4f, wing);  // wing behind the body, fanned feathers
    fillFeather(s, shoulder, {5, 2}, 3.6f, wing);
    fillFeather(s, shoulder, {12, 1}, 3.4f, wing);
    fillFeather(s, {15, 25}, {8, 9}, 5.5f, wing);
    fillFeather(s, {9, 33}, {1, 27}, 2.4f, flame);  // flame tail
    fillFeather(s, {9, 34}, {1, 37}, 2.2f, flame);
    fillTriangle(s, {19, 19}, {25, 16}, {20, 7}, ear);
    fillTriangle(s, {21, 17}, {24, 16}, {21, 11}, earInside);
    fillTriangle(s, {25, 17}, {31, 19}, {30, 8}, ear);
    fillTriangle(s, {27, 17}, {30, 18}, {29.5f, 12}, earInside);
    fillShadedEllipse(s, {20, 29}, 14, 13.5f, body);
    fillShadedEllipse(s, {24, 34}, 8.5f, 7.5f, belly);
    fillFeather(s, {13, 30}, {6, 26}, 3.0f, wing);  // little near wing
    fillEllipse(s, {27, 24}, 4.5f, 5.0f, Colour{255, 255, 250});
    fillCircle(s, {28.6f, 24.8f}, 2.6f, Colour{36, 22, 40});
    putPixel(s, 27, 23, Colour{255, 255, 250});
    fillTriangle(s, {32, 27}, {32, 33}, {38.5f, 30}, Colour{255, 208, 56});
    fillTriangle(s, {32, 30}, {32, 33}, {37.5f, 30.5f}, amber);
    fillEllipse(s, {30, 34}, 2.5f, 1.5f, Colour{255, 146, 136});
    fillRect(s, 17, 42, 2, 3, amber);  // feet
    fillRect(s, 23, 42, 2, 3, amber);
    fillRect(s, 16, 44, 4, 1, amber);
    fillRect(s, 22, 44, 4, 1, amber);
    addOutline(s, Colour{34, 12, 10});
}

// Kestrin: a slim, cool blue glider with long swept wings and tail streamers.
void drawCharacterTwo(SDL_Surface* s)
{
    constexpr Tones body{{126, 196, 244}, {62, 132, 214}, {40, 82, 164}};
    constexpr Tones farWing{{86, 150, 214}, {54, 104, 180}, {38, 72, 140}};
    constexpr Tones nearWing{{176, 232, 246}, {110, 190, 228}, {70, 140, 204}};
    constexpr Tones violet{{176, 140, 236}, {130, 92, 206}, {92, 60, 160}};
    constexpr Tones beak{{150, 160, 190}, {90, 100, 136}, {60, 66, 96}};
    fillFeather(s, {19, 27}, {3, 3}, 3.8f, farWing);
    fillFeather(s, {10, 31}, {1, 45}, 1.6f, violet);  // tail streamers
    fillFeather(s, {12, 32}, {7, 46}, 1.6f, violet);
    fillShadedEllipse(s, {20, 30}, 13, 5.5f, body, -20);
    fillEllipse(s, {21, 32}, 10, 2.2f, Colour{196, 232, 246}, -20);
    fillFeather(s, {30, 19}, {22, 9}, 1.5f, violet);  // crest plumes
    fillFeather(s, {31, 18}, {27, 6}, 1.5f, violet);
    fillShadedEllipse(s, {31, 23}, 5.5f, 5.0f, body);
    fillTriangle(s, {34, 21}, {34, 26}, {39, 23}, beak.mid);
    fillTriangle(s, {34, 21}, {34, 23}, {39, 23}, beak.light);
    fillFeather(s, {21, 28}, {8, 2}, 4.4f, nearWing);
    fillFeather(s, {12, 9}, {8, 2}, 2.2f, violet);  // wing tip marking
    fillEllipse(s, {32.5f, 22}, 2.4f, 2.0f, Colour{255, 240, 120});
    fillCircle(s, {33.2f, 22}, 1.2f, Colour{20, 22, 44});
    addOutline(s, Colour{10, 14, 40});
}

Surface makeCharacter(void (*draw)(SDL_Surface*))
{
    Surface frame = createCanvas(spriteFrameWidth, spriteFrameHeight);
    draw(frame.get());
    return frame;
}

Surface makeSpriteSheet()
{
    Surface sheet = createCanvas(spriteSheetImage.width, spriteSheetImage.height);
    stampScaled(makeCharacter(drawCharacterOne).get(), sheet.get(), 0, 0, 1);
    stampScaled(makeCharacter(drawCharacterTwo).get(), sheet.get(), spriteFrameWidth, 0, 1);
    return sheet;
}

struct PortraitColours {
    Colour frame, top, bottom, halo;
};

// A framed portrait: fully opaque, so it shows the same with or without the
// colour key.
Surface makePortrait(void (*draw)(SDL_Surface*), const PortraitColours& colours)
{
    constexpr int border = 6;
    constexpr int side = portraitSide;
    Surface logo = createCanvas(side, side);
    SDL_Surface* s = logo.get();
    fillRect(s, 0, 0, side, side, colours.frame);
    verticalGradient(s, SDL_Rect{border, border, side - 2 * border, side - 2 * border}, colours.top,
                     colours.bottom, 8);
    fillRect(s, border, border, side - 2 * border, 3,
             mix(colours.top, Colour{255, 255, 255}, 0.5f));
    fillCircle(s, {side / 2.0f, side / 2.0f + 4}, 62, colours.halo);
    const int x = (side - spriteFrameWidth * portraitScale) / 2;
    const int y = (side - spriteFrameHeight * portraitScale) / 2;
    stampScaled(makeCharacter(draw).get(), s, x, y, portraitScale);
    return logo;
}

// ---------------------------------------------------------------- obstacles

// A few small crystals grow out of the stone, hinting at the cap above.
void drawCrystalChips(SDL_Surface* s, int top, int blockHeight, int blockWidth)
{
    constexpr Colour chipLight{226, 160, 250};
    constexpr Colour chipDark{150, 70, 200};
    for (int row = 0; (row + 1) * blockHeight + top <= s->h; ++row) {
        const int offset = (row % 2) * (blockWidth / 2);
        for (int column = 0; column * blockWidth - offset < s->w; ++column) {
            if (hashCell(row, column) % 5 != 0) {
                continue;
            }
            const int jitter = static_cast<int>(hashCell(column, row) % 26);
            const float cx = static_cast<float>(column * blockWidth - offset + 12 + jitter);
            const float cy = static_cast<float>(top + row * blockHeight + blockHeight / 2);
            if (cx < 8 || cx > static_cast<float>(s->w - 8)) {
                continue;
            }
            fillTriangle(s, {cx - 4, cy}, {cx, cy - 6}, {cx, cy + 6}, chipLight);
            fillTriangle(s, {cx, cy - 6}, {cx + 4, cy}, {cx, cy + 6}, chipDark);
        }
    }
}

// Stacked basalt blocks, lit from the left so the column looks round.
void drawStoneShaft(SDL_Surface* s, int top)
{
    constexpr int blockHeight = 22;
    constexpr int blockWidth = 50;
    constexpr Colour stone{122, 108, 136};
    constexpr Colour mortarColour{52, 42, 62};
    constexpr float shadeSteps = 40.0f;
    for (int y = top; y < s->h; ++y) {
        const int row = (y - top) / blockHeight;
        const int offset = (row % 2) * (blockWidth / 2);
        for (int x = 0; x < s->w; ++x) {
            const int column = (x + offset) / blockWidth;
            const bool mortar = (y - top) % blockHeight == 0 || (x + offset) % blockWidth == 0;
            const float roundness =
                1.18f - 0.5f * std::pow(static_cast<float>(std::abs(x - 32)) / 68.0f, 1.4f);
            const float variation = 0.92f + static_cast<float>(hashCell(row, column) % 16) / 100.0f;
            // Shades in steps, few enough for the picture's palette.
            const float shade = std::round(roundness * variation * shadeSteps) / shadeSteps;
            Colour c = mortar ? mortarColour : scaleColour(stone, shade);
            if (!mortar && (y - top) % blockHeight == 1) {
                c = scaleColour(c, 1.15f);  // chipped top edge
            }
            if (x < 2 || x >= s->w - 2) {
                c = mortarColour;  // crisp sides against the sky
            }
            putPixel(s, x, y, c);
        }
    }
    drawCrystalChips(s, top, blockHeight, blockWidth);
}

// A dark rock slab studded with glowing crystal prisms pointing outwards.
void drawCrystalCap(SDL_Surface* s, int height)
{
    constexpr Colour rock{58, 44, 78};
    constexpr Colour crystalLight{238, 176, 255};
    constexpr Colour crystalMid{190, 96, 232};
    constexpr Colour crystalDark{120, 50, 170};
    fillRect(s, 0, 0, s->w, height, rock);
    for (int y = 0; y < height; y += 6) {  // faint strata in the rock
        fillRect(s, 0, y, s->w, 1, scaleColour(rock, 1.2f));
    }
    const std::array<int, 5> centres{12, 31, 50, 69, 88};
    const std::array<int, 5> tips{2, 8, 0, 6, 3};
    for (size_t i = 0; i < centres.size(); ++i) {
        const float cx = static_cast<float>(centres[i]);
        const float tip = static_cast<float>(tips[i]);
        const float half = 9.5f;
        const float shoulder = tip + 9;
        const int left = static_cast<int>(cx - half);
        const int shoulderY = static_cast<int>(shoulder);
        const int prism = height - shoulderY;  // down to the bronze band
        fillRect(s, left, shoulderY, static_cast<int>(half), prism, crystalMid);
        fillRect(s, static_cast<int>(cx), shoulderY, static_cast<int>(half), prism, crystalDark);
        fillTriangle(s, {cx - half, shoulder}, {cx, tip}, {cx, shoulder}, crystalLight);
        fillTriangle(s, {cx, tip}, {cx + half, shoulder}, {cx, shoulder}, crystalMid);
        fillRect(s, left + 2, shoulderY + 3, 2, 10, crystalLight);  // glint
    }
    constexpr Colour band{214, 164, 72};
    fillRect(s, 0, height - 8, s->w, 8, band);  // bronze ring holding the crystals
    fillRect(s, 0, height - 8, s->w, 2, Colour{250, 214, 130});
    fillRect(s, 0, height - 2, s->w, 2, Colour{140, 96, 40});
    for (int x = 6; x < s->w; x += 16) {
        fillRect(s, x, height - 6, 3, 3, Colour{120, 80, 36});  // rivets
    }
}

// A near-black line along the sides and the cap's end, where the sky meets
// the obstacle: without it the stone, the rock and the bronze band each come
// close to some blue of the sky (docs/contrast.md). The shaft's foot always
// stays below the window and gets none.
void drawSkyEdges(SDL_Surface* s)
{
    constexpr Colour edge{20, 16, 28};
    fillRect(s, 0, 0, 1, s->h, edge);
    fillRect(s, s->w - 1, 0, 1, s->h, edge);
    fillRect(s, 0, 0, s->w, 1, edge);
}

Surface makeLowerObstacle()
{
    constexpr int capHeight = 46;
    Surface obstacle = createCanvas(lowerObstacleImage.width, lowerObstacleImage.height);
    drawStoneShaft(obstacle.get(), capHeight);
    drawCrystalCap(obstacle.get(), capHeight);
    drawSkyEdges(obstacle.get());
    return obstacle;
}

// The hanging column is the standing one turned upside down, crystals
// pointing down.
Surface makeUpperObstacle()
{
    return flipVertical(makeLowerObstacle().get());
}

// ---------------------------------------------------------------- lettering images

const TextStyle countdownStyle{5,           7, 3, 2, {255, 240, 96}, {255, 136, 24}, {44, 22, 60},
                               {20, 40, 90}};

Surface makeCountdownImage(const std::string& text, const ImageFile& image)
{
    Surface img = createCanvas(image.width, image.height);
    const int x = (image.width - textWidth(text, countdownStyle)) / 2;
    drawText(img.get(), text, x, 4, countdownStyle);
    return img;
}

// Rounded panel: a cross of rectangles plus four corner circles.
void drawPanel(SDL_Surface* s, int radius, int inset, Colour c)
{
    const float r = static_cast<float>(radius - inset);
    fillRect(s, radius, inset, s->w - 2 * radius, s->h - 2 * inset, c);
    fillRect(s, inset, radius, s->w - 2 * inset, s->h - 2 * radius, c);
    for (int cx : {radius, s->w - radius}) {
        for (int cy : {radius, s->h - radius}) {
            fillCircle(s, {static_cast<float>(cx), static_cast<float>(cy)}, r, c);
        }
    }
}

Surface makeStartBanner()
{
    constexpr int radius = 14;
    const int width = startImage.width;
    const int height = startImage.height;
    Surface img = createCanvas(width, height);
    SDL_Surface* s = img.get();
    drawPanel(s, radius, 0, Colour{30, 52, 40});
    drawPanel(s, radius, 4, Colour{70, 170, 96});
    verticalGradient(s, SDL_Rect{12, 12, width - 24, height - 24}, Colour{98, 196, 116},
                     Colour{50, 140, 80}, 6);
    const TextStyle style{4, 4, 2, 2, {255, 255, 236}, {255, 214, 90}, {30, 52, 40}, {26, 90, 50}};
    drawText(s, "START", (width - textWidth("START", style)) / 2,
             (height - glyphHeight * style.cell) / 2, style);
    return img;
}

// ---------------------------------------------------------------- icons

// Resamples the icon art, keyed like every image, to size x size RGBA. Each
// output pixel averages a 4 x 4 grid of samples, which keeps the small icons
// legible.
std::vector<Uint8> resampleIcon(const SDL_Surface* art, int size)
{
    constexpr int samples = 4;
    const float scaleX = static_cast<float>(art->w);
    const float scaleY = static_cast<float>(art->h);
    const float side = static_cast<float>(size);
    std::vector<Uint8> rgba(static_cast<size_t>(size * size * 4));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float r = 0;
            float g = 0;
            float b = 0;
            float a = 0;
            for (int j = 0; j < samples; ++j) {
                for (int i = 0; i < samples; ++i) {
                    const float u =
                        static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / samples;
                    const float v =
                        static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / samples;
                    const int sx = static_cast<int>(u * scaleX / side);
                    const int sy = static_cast<int>(v * scaleY / side);
                    if (isTransparent(art, sx, sy)) {
                        continue;
                    }
                    const Colour c = getPixel(art, sx, sy);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    a += 1;
                }
            }
            Uint8* p = &rgba[static_cast<size_t>((y * size + x) * 4)];
            if (a > 0) {
                p[0] = static_cast<Uint8>(std::lround(r / a));
                p[1] = static_cast<Uint8>(std::lround(g / a));
                p[2] = static_cast<Uint8>(std::lround(b / a));
            }
            p[3] = static_cast<Uint8>(std::lround(255 * a / (samples * samples)));
        }
    }
    return rgba;
}

void createFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        fail("cannot create " + folder.string() + ": " + error.message());
    }
}

// The first character, centred on a square, in every hicolor size.
void writeIcons(const std::filesystem::path& dir)
{
    Surface art = createCanvas(iconArtSize, iconArtSize);
    stampScaled(makeCharacter(drawCharacterOne).get(), art.get(),
                (iconArtSize - spriteFrameWidth) / 2, (iconArtSize - spriteFrameHeight + 1) / 2, 1);
    for (int size : iconSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        createFolder(dir / name);
        writePng(dir / name / iconFileName, size, resampleIcon(art.get(), size));
    }
}

// ---------------------------------------------------------------- main

// Saves a picture under its file's name, after checking that it has the
// size the game expects of that file.
void save(const Surface& s, const ImageFile& image, const std::filesystem::path& dir)
{
    const std::filesystem::path path = dir / fileNameOf(image.path);
    if (s->w != image.width || s->h != image.height) {
        fail(path.string() + " was drawn " + std::to_string(s->w) + " x " + std::to_string(s->h) +
             " instead of " + std::to_string(image.width) + " x " + std::to_string(image.height));
    }
    const Surface indexed = toIndexed(s.get());
    if (!indexed) {
        fail(path.string() + " was drawn with more colours than a palette holds");
    }
    if (SDL_SaveBMP(indexed.get(), path.string().c_str()) != 0) {
        fail("cannot save " + path.string() + ": " + SDL_GetError());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--icons")) {
        std::fprintf(stderr, "usage: %s <output-dir> [--icons <icon-dir>]\n", argv[0]);
        return 1;
    }
    if (SDL_Init(0) != 0) {
        fail(std::string("cannot start SDL: ") + SDL_GetError());
    }
    const std::filesystem::path out = argv[1];
    createFolder(out);

    save(makeBackground(), backgroundImage, out);
    save(makeSpriteSheet(), spriteSheetImage, out);
    save(makeLowerObstacle(), lowerObstacleImage, out);
    save(makeUpperObstacle(), upperObstacleImage, out);
    save(makePortrait(drawCharacterOne,
                      {{96, 40, 30}, {255, 214, 150}, {250, 150, 96}, {255, 236, 190}}),
         char1PortraitImage, out);
    save(makePortrait(drawCharacterTwo,
                      {{24, 40, 90}, {150, 200, 250}, {90, 130, 220}, {200, 230, 252}}),
         char2PortraitImage, out);
    save(makeCountdownImage("3", countdown3Image), countdown3Image, out);
    save(makeCountdownImage("2", countdown2Image), countdown2Image, out);
    save(makeCountdownImage("1", countdown1Image), countdown1Image, out);
    save(makeCountdownImage("GO", countdownGoImage), countdownGoImage, out);
    save(makeStartBanner(), startImage, out);
    if (argc == 4) {
        writeIcons(argv[3]);
    }

    SDL_Quit();
    return 0;
}
