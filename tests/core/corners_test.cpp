/*
 * Checks, over a table of rectangle pairs, which sides of the first rectangle have a corner
 * strictly inside the second. Each row runs as a test of its own, and its text describes it when a
 * check fails.
 */
#include "core/corners.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct CornerCase {
    WorldRect a;
    WorldRect b;
    // One corner of a side is enough: with a's corner (10, 10) inside b's 9 to 19, bottom and
    // right hold, but left, at x 0, does not.
    bool left;
    bool bottom;
    bool right;
    const char* shows;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in CornerCase's namespace;
// without it a failure prints the row's raw bytes.
std::ostream& operator<<(std::ostream& out, const CornerCase& c)
{
    return out << c.shows;
}

class CornerTest : public ::testing::TestWithParam<CornerCase> {};

TEST_P(CornerTest, FindsOnlyCornersStrictlyInside)
{
    const CornerCase& c = GetParam();
    EXPECT_EQ(leftCornersInside(c.a, c.b), c.left);
    EXPECT_EQ(bottomCornersInside(c.a, c.b), c.bottom);
    EXPECT_EQ(rightCornersInside(c.a, c.b), c.right);
}

// Rectangles can overlap with no corner inside, as the cross does. In the ledge rows, 240 + 45 =
// 285 only touches the top edge, while 248 + 45 = 293 is past it.
INSTANTIATE_TEST_SUITE_P(
    Corners, CornerTest,
    ::testing::Values(
        CornerCase{{0, 0, 10, 10}, {10, 0, 10, 10}, false, false, false, "touching is not inside"},
        CornerCase{{0, 0, 10, 10}, {9, 9, 10, 10}, false, true, true, "one shared pixel"},
        CornerCase{{5, 5, 10, 10}, {0, 0, 20, 20}, true, true, true, "a wholly inside b"},
        CornerCase{{0, 0, 100, 100}, {10, 10, 5, 5}, false, false, false, "b wholly inside a"},
        CornerCase{{10, 10, 5, 5}, {0, 0, 100, 100}, true, true, true, "not symmetric"},
        CornerCase{{3, 3, 4, 4}, {3, 3, 4, 4}, false, false, false, "identical rectangles"},
        CornerCase{{0, 40, 100, 20}, {40, 0, 20, 100}, false, false, false, "a cross"},
        CornerCase{{10, 10, 5, 5}, {10, 0, 20, 20}, false, true, true, "shared left edge"},
        CornerCase{{5, 15, 2, 10}, {0, 0, 20, 20}, true, false, true, "a reaches below b"},
        CornerCase{{-20, 5, 30, 2}, {0, 0, 20, 20}, false, true, true, "a sticks out left"},
        CornerCase{{5, 5, 0, 0}, {0, 0, 10, 10}, true, true, true, "a point"},
        CornerCase{{5, 5, 3, 3}, {0, 0, 0, 10}, false, false, false, "b of zero width"},
        CornerCase{{50, 240, 35, 45}, {2, 285, 900, 200}, false, false, false, "player on ledge"},
        CornerCase{{50, 248, 35, 45}, {2, 285, 900, 200}, true, true, true, "player 8 px in"}));

}  // namespace
