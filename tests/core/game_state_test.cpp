#include "core/game_state.h"
#include "support/rects.h"
#include "support/start_values.h"

#include <gtest/gtest.h>

namespace {

// The start of the game as the player meets it: where everything stands
// before the first flight.
TEST(GameState, RectanglesStartWhereTheGameExpectsThem)
{
    resetGameState();
    expectStartRectangles();
}

TEST(GameState, ScoresAndFlagsStartForAFreshProgram)
{
    resetGameState();
    expectStartScoresAndFlags();
}

TEST(GameState, ResetUndoesWhatAGameChanged)
{
    playerRect.y = 400;
    playerSourceRect = char2SourceRect;
    selectionMarkerRect.x = 380;
    highScore = 12;
    running = false;
    rising = true;
    resetGameState();
    EXPECT_EQ(playerRect.y, 240);
    EXPECT_EQ(playerSourceRect, char1SourceRect);
    EXPECT_EQ(selectionMarkerRect.x, 85);
    EXPECT_EQ(highScore, 0);
    EXPECT_TRUE(running);
    EXPECT_FALSE(rising);
}

TEST(GameState, TextColoursAreOpaqueBlackGreyAndDarkRedWithAlphaZero)
{
    const SDL_Color colours[] = {textColour, hoverColour, titleColour};
    const SDL_Color expected[] = {{0, 0, 0, 0}, {127, 127, 127, 0}, {136, 0, 21, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(colours[i].r, expected[i].r);
        EXPECT_EQ(colours[i].g, expected[i].g);
        EXPECT_EQ(colours[i].b, expected[i].b);
        EXPECT_EQ(colours[i].a, 0);
    }
}

}  // namespace
