// The values a program holds when it has just started, before anything has
// run: what game_state.cpp starts each variable with. No case here changes
// the game state or resets it, so each sees the start values whether it
// runs alone, as CTest runs it, or after the others.
#include "platform/frames.h"
#include "platform/sdl_state.h"
#include "support/start_values.h"

#include <gtest/gtest.h>

namespace {

TEST(FreshProgram, RectanglesStandWhereTheFirstFlightStarts)
{
    expectStartRectangles();
}

TEST(FreshProgram, ScoresCountersAndFlagsStartAsForTheFirstMenu)
{
    expectStartScoresAndFlags();
    EXPECT_FALSE(savedFullscreen);
    EXPECT_TRUE(framePacingEnabled);
}

TEST(FreshProgram, NoWindowTextureOrFontYet)
{
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(renderer, nullptr);
    SDL_Texture* const textures[] = {backgroundTexture,  spriteSheetTexture, bottomObstacleTexture,
                                     topObstacleTexture, char2IconTexture,   countdown3Texture,
                                     countdown2Texture,  countdown1Texture,  countdownGoTexture,
                                     startTexture};
    for (SDL_Texture* texture : textures) {
        EXPECT_EQ(texture, nullptr);
    }
    TTF_Font* const fonts[] = {fontTitle72, fontBar72, fontBar50, fontBar90, fontBar30};
    for (TTF_Font* font : fonts) {
        EXPECT_EQ(font, nullptr);
    }
}

}  // namespace
