// How well the characters and the obstacles stand out from the sky, measured
// on the pictures the asset tool drew into images/ in the build directory.
//
// The measure is WCAG 2.1's contrast ratio: each colour's relative luminance
// from the sRGB formula, then (lighter + 0.05) / (darker + 0.05). A graphic
// the player must make out asks at least 3:1 against what lies next to it
// (WCAG's non-text contrast). What lies next to a character or an obstacle
// is the sky: any colour of the background picture, since the background
// scrolls under everything and the player flies from the window's top to
// its bottom.
//
// Run from the build directory, the test prints the worst case of each
// pair; docs/contrast.md keeps the table.
#include "core/asset_files.h"
#include "raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double leastRatio = 3.0;

double linearChannel(Uint8 value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(Colour c)
{
    return 0.2126 * linearChannel(c.r) + 0.7152 * linearChannel(c.g) + 0.0722 * linearChannel(c.b);
}

double contrastRatio(Colour a, Colour b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string text(Colour c)
{
    return "{" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           "}";
}

// A picture as the game reads it, in the asset tool's own pixel format.
Surface loadImage(const ImageFile& image)
{
    Surface file(SDL_LoadBMP(image.path), &SDL_FreeSurface);
    if (!file) {
        return Surface(nullptr, &SDL_FreeSurface);
    }
    return Surface(SDL_ConvertSurfaceFormat(file.get(), SDL_PIXELFORMAT_RGB24, 0),
                   &SDL_FreeSurface);
}

void addOnce(std::vector<Colour>& colours, Colour c)
{
    if (std::find(colours.begin(), colours.end(), c) == colours.end()) {
        colours.push_back(c);
    }
}

// One picture, or one frame of a sheet, with the sides of it the sky meets.
// The top obstacle's upper end and the bottom obstacle's foot always stay
// beyond the window, so the sky never meets them there.
struct Frame {
    SDL_Rect rect;
    bool skyAbove;
    bool skyBelow;
};

// The colours of the frame's outermost opaque pixels: those with a
// transparent pixel beside them (left, right, above or below), or with the
// sky beyond the frame's side.
std::vector<Colour> edgeColours(const SDL_Surface* s, const Frame& frame)
{
    const SDL_Rect& r = frame.rect;
    const auto skyAt = [&](int x, int y) {
        if (y < r.y) {
            return frame.skyAbove;
        }
        if (y >= r.y + r.h) {
            return frame.skyBelow;
        }
        return x < r.x || x >= r.x + r.w || isTransparent(s, x, y);
    };
    std::vector<Colour> colours;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            if (skyAt(x, y)) {
                continue;
            }
            if (skyAt(x - 1, y) || skyAt(x + 1, y) || skyAt(x, y - 1) || skyAt(x, y + 1)) {
                addOnce(colours, getPixel(s, x, y));
            }
        }
    }
    return colours;
}

std::vector<Colour> everyColour(const SDL_Surface* s)
{
    std::vector<Colour> colours;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (!isTransparent(s, x, y)) {
                addOnce(colours, getPixel(s, x, y));
            }
        }
    }
    return colours;
}

struct Contrast {
    double ratio;
    Colour edge;
    Colour sky;
};

// The least and the greatest contrast between any edge colour and any sky
// colour.
std::pair<Contrast, Contrast> contrastRange(const std::vector<Colour>& edges,
                                            const std::vector<Colour>& sky)
{
    Contrast least{21.0, {}, {}};
    Contrast most{1.0, {}, {}};
    for (Colour e : edges) {
        for (Colour b : sky) {
            const double ratio = contrastRatio(e, b);
            if (ratio < least.ratio) {
                least = {ratio, e, b};
            }
            if (ratio > most.ratio) {
                most = {ratio, e, b};
            }
        }
    }
    return {least, most};
}

// ---------------------------------------------------------------- the measure

struct KnownRatio {
    Colour a, b;
    double ratio;  // as WCAG and its understanding documents give it
};

TEST(ContrastRatioTest, MatchesWcagReferenceValues)
{
    const KnownRatio known[] = {
        {{0, 0, 0}, {255, 255, 255}, 21.0},       {{255, 255, 255}, {0, 0, 0}, 21.0},
        {{119, 119, 119}, {255, 255, 255}, 4.48},  // #777777 on white
        {{118, 118, 118}, {255, 255, 255}, 4.54},  // #767676, the lightest grey at 4.5:1
        {{255, 0, 0}, {255, 255, 255}, 4.0},      {{0, 0, 255}, {0, 0, 0}, 2.44},
        {{90, 90, 90}, {90, 90, 90}, 1.0},
    };
    for (const KnownRatio& k : known) {
        EXPECT_NEAR(contrastRatio(k.a, k.b), k.ratio, 0.005) << text(k.a) << " / " << text(k.b);
    }
}

// A 4 x 5 frame: a ring of A around a core of B, and one pixel of C in the
// ring's bottom row, on the frame's bottom side, where no sky is.
TEST(EdgeColoursTest, TakesTheOutermostPixelsAndTheSidesTheSkyMeets)
{
    constexpr Colour a{200, 10, 10};
    constexpr Colour b{10, 200, 10};
    constexpr Colour c{10, 10, 200};
    Surface s = createCanvas(6, 5);
    fillRect(s.get(), 1, 0, 4, 5, a);
    fillRect(s.get(), 2, 1, 2, 3, b);
    putPixel(s.get(), 3, 4, c);
    const Frame frame{{1, 0, 4, 5}, true, false};
    const std::vector<Colour> edges = edgeColours(s.get(), frame);
    EXPECT_EQ(edges.size(), 1u);
    EXPECT_EQ(edges.front(), a);

    const Frame skyBelow{{1, 0, 4, 5}, true, true};
    const std::vector<Colour> all = edgeColours(s.get(), skyBelow);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_NE(std::find(all.begin(), all.end(), c), all.end());
}

// ---------------------------------------------------------------- the pictures

struct Pair {
    const char* name;
    ImageFile image;
    Frame frame;
};

const Pair pairs[] = {
    {"firstCharacter", spriteSheetImage, {{0, 0, spriteFrameWidth, spriteFrameHeight}, true, true}},
    {"secondCharacter",
     spriteSheetImage,
     {{spriteFrameWidth, 0, spriteFrameWidth, spriteFrameHeight}, true, true}},
    {"topObstacle",
     upperObstacleImage,
     {{0, 0, upperObstacleImage.width, upperObstacleImage.height}, false, true}},
    {"bottomObstacle",
     lowerObstacleImage,
     {{0, 0, lowerObstacleImage.width, lowerObstacleImage.height}, true, false}},
};

// Names the pair in a failure, rather than its bytes.
void PrintTo(const Pair& pair, std::ostream* out)
{
    *out << pair.name;
}

class SkyContrastTest : public ::testing::TestWithParam<Pair> {};

TEST_P(SkyContrastTest, EdgeStandsOutThreeToOneFromEverySkyColour)
{
    const Pair& pair = GetParam();
    const Surface sky = loadImage(backgroundImage);
    const Surface picture = loadImage(pair.image);
    ASSERT_TRUE(sky && picture) << SDL_GetError();
    const std::vector<Colour> skyColours = everyColour(sky.get());
    const std::vector<Colour> edges = edgeColours(picture.get(), pair.frame);
    ASSERT_FALSE(skyColours.empty());
    ASSERT_FALSE(edges.empty());

    const auto [least, most] = contrastRange(edges, skyColours);
    std::printf("%-16s least %.2f:1 (edge %s, sky %s), most %.2f:1 (edge %s, sky %s); %zu edge "
                "and %zu sky colours\n",
                pair.name, least.ratio, text(least.edge).c_str(), text(least.sky).c_str(),
                most.ratio, text(most.edge).c_str(), text(most.sky).c_str(), edges.size(),
                skyColours.size());
    EXPECT_GE(least.ratio, leastRatio)
        << pair.name << ": edge " << text(least.edge) << " against sky " << text(least.sky);
}

INSTANTIATE_TEST_SUITE_P(Pictures, SkyContrastTest, ::testing::ValuesIn(pairs),
                         [](const ::testing::TestParamInfo<Pair>& shown) {
                             return std::string(shown.param.name);
                         });

}  // namespace
