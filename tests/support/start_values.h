// The values a program starts with, as the player meets them before the
// first flight: checked once in a program that has just started, and again
// after resetGameState, which puts them back.
#pragma once

#include "platform/sdl_state.h"
#include "support/rects.h"

#include <gtest/gtest.h>

// Compares whole rects, so a failure prints all four numbers of both sides, and the remaining
// rects are still checked.
inline void expectStartRectangles()
{
    struct NamedRect {
        const char* name;
        SDL_Rect actual;
        SDL_Rect expected;
    };
    // Some values depend on each other. The player's bottom, 240 + 45, is the ledge's top at 285.
    // Each obstacle pair leaves a gap of 200: from 150 to 350 in the first, from 180 to 380 in the
    // second. The second background starts at 1275, where the first one ends. The marker shares
    // its corner with the first character's icon.
    const NamedRect rects[] = {
        {"player", asSdl(world.playerRect), {50, 240, 35, 45}},
        {"player frame", playerSourceRect, {0, 0, 40, 47}},
        {"character 1 frame", char1SourceRect, {0, 0, 40, 47}},
        {"character 2 frame", char2SourceRect, {40, 0, 40, 47}},
        {"character 1 icon", char1IconRect, {85, 203, 175, 169}},
        {"character 2 icon", char2IconRect, {380, 200, 175, 175}},
        {"marker", selectionMarkerRect, {85, 203, 20, 20}},
        {"ledge", asSdl(world.ledgeRect), {10, 285, 900, 200}},
        {"top obstacle 1", asSdl(world.topObstacle1Rect), {1100, -150, 100, 300}},
        {"bottom obstacle 1", asSdl(world.bottomObstacle1Rect), {1100, 350, 100, 300}},
        {"top obstacle 2", asSdl(world.topObstacle2Rect), {1600, -120, 100, 300}},
        {"bottom obstacle 2", asSdl(world.bottomObstacle2Rect), {1600, 380, 100, 300}},
        {"background 1", asSdl(world.background1Rect), {0, 0, 1275, 480}},
        {"background 2", asSdl(world.background2Rect), {1275, 0, 1275, 480}},
        {"countdown 3", asSdl(world.countdown3Rect), {200, 120, 50, 50}},
        {"countdown 2", asSdl(world.countdown2Rect), {400, 120, 50, 50}},
        {"countdown 1", asSdl(world.countdown1Rect), {600, 120, 50, 50}},
        {"countdown go", asSdl(world.countdownGoRect), {800, 120, 100, 50}},
    };
    for (const NamedRect& rect : rects) {
        // The name tells which row of the table failed.
        EXPECT_EQ(rect.actual, rect.expected) << rect.name;
    }
}

// Covers both the world's own fields and the globals beside it, since a reset has to restore the
// two alike.
inline void expectStartScoresAndFlags()
{
    EXPECT_EQ(world.score, 0);
    EXPECT_EQ(highScore, 0);
    EXPECT_EQ(world.scrollStep, 0);
    EXPECT_EQ(lastTextureWidth, 0);
    EXPECT_EQ(lastTextureHeight, 0);
    EXPECT_TRUE(running);
    // True before any flight, while flightOver is false: the two flags are not interchangeable.
    EXPECT_TRUE(gameOverActive);
    EXPECT_FALSE(menuDone);
    EXPECT_FALSE(optionsRequested);
    EXPECT_FALSE(flightOver);
    EXPECT_FALSE(rising);
    EXPECT_FALSE(paused);
    EXPECT_FALSE(muted);
    EXPECT_FALSE(fullscreen);
}
