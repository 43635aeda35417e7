/*
 * Checks the pure arithmetic that places and hit-tests things on screen, with no window or
 * renderer in use. Points are tried against rects and against ordered lists of rects, widths are
 * centred across the 640-pixel window, and measured text sizes are turned into the whole game over
 * layout. Decimal text for scores is checked at the ends of its range. Most tests walk a table of
 * cases whose expected values are literal, so a changed offset or rounding in the layout code
 * shows up here as a failure.
 */
#include "screens/int_to_text.h"
#include "screens/layout.h"
#include "support/rects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// The text in where is printed on failure, since the loop's assertion alone does not tell which
// row failed.
struct PointCase {
    const char* where;
    int x;
    int y;
    bool on;
};

// A button's rect as the main menu's Exit could have it.
TEST(PointOnRect, IsStrictOnEveryEdge)
{
    const SDL_Rect exit{400, 390, 70, 59};
    const PointCase cases[] = {
        {"centre", 435, 419, true},
        {"just inside the top-left corner", 401, 391, true},
        {"just inside the bottom-right corner", 469, 448, true},
        {"left edge", 400, 419, false},
        {"top edge", 435, 390, false},
        {"right edge, x + w", 470, 419, false},
        {"bottom edge, y + h", 435, 449, false},
        {"top-left corner", 400, 390, false},
        {"bottom-right corner", 470, 449, false},
        {"left of the rect", 10, 419, false},
        {"below the rect", 435, 470, false},
    };
    // Both edges are exclusive: with x 400 and width 70 the hits run from 401 to 469, so 400 and
    // 470 both miss.
    for (const PointCase& c : cases) {
        EXPECT_EQ(pointOnRect(exit, c.x, c.y), c.on) << c.where;
    }
}

TEST(PointOnRect, ARectOfNoSizeIsNeverHit)
{
    // A text that could not be made has a 0 x 0 rect at its place.
    const SDL_Rect none{400, 250, 0, 0};
    // Tries the corner and its eight neighbours; no x can be both above 400 and below 400 + 0.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            EXPECT_FALSE(pointOnRect(none, 400 + dx, 250 + dy)) << dx << ", " << dy;
        }
    }
}

TEST(PointOnRect, WorksLeftOfAndAboveTheWindow)
{
    // The far edges are -30 + 671 = 641 and -20 + 105 = 85, so (640, 84) is the last point inside.
    const SDL_Rect title{-30, -20, 671, 105};
    EXPECT_TRUE(pointOnRect(title, -29, -19));
    EXPECT_FALSE(pointOnRect(title, -30, 0));
    EXPECT_TRUE(pointOnRect(title, 640, 84));
}

TEST(FirstRectUnder, TakesTheFirstInOrderAndNoneOffEveryRect)
{
    // Overlapping areas: the options screen's Exit overlapping an icon.
    const SDL_Rect areas[] = {{480, 400, 137, 84}, {50, 400, 175, 84}, {380, 200, 175, 175}};
    EXPECT_EQ(firstRectUnder(areas, 3, 500, 420), 0);
    EXPECT_EQ(firstRectUnder(areas, 3, 100, 420), 1);
    EXPECT_EQ(firstRectUnder(areas, 3, 400, 300), 2);
    EXPECT_EQ(firstRectUnder(areas, 3, 300, 300), noRect);
    EXPECT_EQ(firstRectUnder(areas, 3, 480, 420), noRect) << "on Exit's left edge";
    const SDL_Rect overlapping[] = {{0, 0, 100, 100}, {50, 50, 100, 100}};
    // (75, 75) lies in both rects and the lower index wins; (125, 125) is past the first one's end
    // at 100 and falls to the second.
    EXPECT_EQ(firstRectUnder(overlapping, 2, 75, 75), 0);
    EXPECT_EQ(firstRectUnder(overlapping, 2, 125, 125), 1);
}

TEST(CentredX, TruncatesTowardZero)
{
    // Half of what the width leaves of 640: 289 gives 351 / 2 = 175, and 645 gives -5 / 2 = -2,
    // where rounding down would give -3.
    const struct {
        int width;
        int x;
    } cases[] = {{0, 320}, {100, 270}, {289, 175}, {640, 0}, {641, 0}, {645, -2}, {660, -10}};
    for (const auto& c : cases) {
        EXPECT_EQ(centredX(c.width), c.x) << "width " << c.width;
    }
}

struct GameOverCase {
    const char* name;
    GameOverSizes sizes;
    GameOverLayout expected;
};

void expectLayout(const GameOverCase& c)
{
    // The checks are non-fatal, so one run reports every item that moved, not just the first.
    const GameOverLayout actual = layOutGameOver(c.sizes);
    EXPECT_EQ(actual.title, c.expected.title) << c.name;
    EXPECT_EQ(actual.scoreLabel, c.expected.scoreLabel) << c.name;
    EXPECT_EQ(actual.scoreNumber, c.expected.scoreNumber) << c.name;
    EXPECT_EQ(actual.retryHint, c.expected.retryHint) << c.name;
    EXPECT_EQ(actual.highScoreLabel, c.expected.highScoreLabel) << c.name;
    EXPECT_EQ(actual.highScoreNumber, c.expected.highScoreNumber) << c.name;
    EXPECT_EQ(actual.exitButton, c.expected.exitButton) << c.name;
    EXPECT_EQ(actual.menuButton, c.expected.menuButton) << c.name;
}

TEST(GameOverLayout, PlacesEveryItemFromTheSizesMeasuredAtEntry)
{
    // Rows are filled by position, sizes and expected rects in the same item order. The best
    // score's label sits 30 left of centre: width 357 gives 141 - 30 = 111, and width 700 gives
    // -30 - 30 = -60. An item of size 0 x 0 still keeps its corner.
    const GameOverCase cases[] = {
        {"the game's own bar face after a flight scoring 0, best 0: Roboto Condensed at 90, 72 "
         "and 50 points, with the labels' trailing spaces",
         {{229, 106}, {229, 85}, {36, 85}, {479, 59}, {357, 85}, {36, 85}, {107, 85}, {158, 85}},
         {{190, 66, 229, 106},
          {167, 240, 229, 85},
          {412, 240, 36, 85},
          {80, 140, 479, 59},
          {111, 315, 357, 85},
          {452, 315, 36, 85},
          {480, 400, 107, 85},
          {60, 400, 158, 85}}},
        {"texts wider than the window: every negative difference truncates toward zero",
         {{671, 20}, {400, 84}, {255, 84}, {645, 59}, {700, 84}, {641, 84}, {0, 0}, {0, 0}},
         {{-30, -20, 671, 20},
          {-27, 240, 400, 84},
          {607, 240, 255, 84},
          {-2, 140, 645, 59},
          {-60, 315, 700, 84},
          {150, 315, 641, 84},
          {480, 400, 0, 0},
          {60, 400, 0, 0}}},
    };
    for (const GameOverCase& c : cases) {
        expectLayout(c);
    }
}

TEST(IntToText, WritesPlainDecimal)
{
    // The minimum is the delicate row: its magnitude, 2147483648, does not fit in an int32, so
    // negating it before writing the digits would overflow.
    const struct {
        std::int32_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1234, "1234"},
        {-7, "-7"},
        {1000000, "1000000"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
        {std::numeric_limits<std::int32_t>::max(), "2147483647"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(intToText(c.value), c.text);
    }
}

}  // namespace
