/*
 * Checks exact pixel positions after vertical steps and after one ledge contact. Both work on the
 * shared world in place, so it is reset before each test. The ledge cases form a table run through
 * one test body.
 */
#include "core/flight_world.h"
#include "platform/sdl_state.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

TEST(MoveVertically, RisesOrFallsOneStepEveryCall)
{
    resetGameState();
    moveVertically(world, true);
    // The player starts at 240 and a step is 8 px: 240 - 8 = 232, then two falls give 248.
    EXPECT_EQ(world.playerRect.y, 232);
    moveVertically(world, false);
    moveVertically(world, false);
    EXPECT_EQ(world.playerRect.y, 248);
}

// The player and the ledge before and after one resolveLedge; the ledge's
// y, w and h never change, and world.scrollStep is -8 as in every flight frame.
struct LedgeCase {
    SDL_Point player;
    int ledgeX;
    SDL_Point playerAfter;
    int ledgeXAfter;
    const char* shows;
};

// GoogleTest prints a failing case through this, so it must stay in LedgeCase's namespace to be
// found.
std::ostream& operator<<(std::ostream& out, const LedgeCase& c)
{
    return out << c.shows;
}

class ResolveLedgeTest : public ::testing::TestWithParam<LedgeCase> {
protected:
    void SetUp() override
    {
        resetGameState();
        // The deep case's push has this size: player 50 to 42, ledge 10 to 18.
        world.scrollStep = -8;
    }
};

TEST_P(ResolveLedgeTest, LiftsAndPushesThePlayer)
{
    const LedgeCase& c = GetParam();
    world.playerRect.x = c.player.x;
    world.playerRect.y = c.player.y;
    world.ledgeRect.x = c.ledgeX;
    resolveLedge(world);
    EXPECT_EQ(world.playerRect.x, c.playerAfter.x);
    EXPECT_EQ(world.playerRect.y, c.playerAfter.y);
    EXPECT_EQ(world.ledgeRect.x, c.ledgeXAfter);
    EXPECT_EQ(world.ledgeRect.y, startLedgeRect.y);
    EXPECT_EQ(world.playerRect.w, startPlayerRect.w);
    EXPECT_EQ(world.playerRect.h, startPlayerRect.h);
}

// Cases 640 and 641 differ only in x and pin the right-hand limit.
INSTANTIATE_TEST_SUITE_P(
    Ledge, ResolveLedgeTest,
    ::testing::Values(LedgeCase{{50, 248}, 2, {50, 240}, 2, "sunk 8 px: lifted back"},
                      LedgeCase{{50, 248}, -854, {50, 248}, -854, "ledge gone in frame 108"},
                      LedgeCase{{50, 240}, 10, {50, 240}, 10, "standing on the top edge"},
                      LedgeCase{{-5, 240}, 10, {-5, 232}, 10, "left of the window: lifted"},
                      LedgeCase{{641, 240}, 10, {641, 232}, 10, "right of 640: lifted"},
                      LedgeCase{{640, 240}, 10, {640, 240}, 10, "at 640: nothing"},
                      LedgeCase{{50, 300}, 10, {42, 292}, 18, "sunk deep: lifted, pushed"}));

}  // namespace
