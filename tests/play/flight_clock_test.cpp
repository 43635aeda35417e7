#include "core/game_state.h"
#include "play/flight.h"
#include "play/solid_textures.h"
#include "support/headless.h"
#include "support/simulated_display.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using FlightClockTest = HeadlessTest;

// Without input the flight ends in its 127th step, at the first lower
// obstacle, however often the display refreshes.
TEST_F(FlightClockTest, AFlightWithoutInputLastsAsLongAtAnyRefreshRate)
{
    for (const double rate : {30.0, 60.0, 75.0, 144.0, 240.0}) {
        resetGameState();
        SimulatedDisplay display(rate);
        runFlight();
        // At 60 Hz the crash shows in frame 127, 126 steps' time after the
        // first. Elsewhere the crash step runs in the first frame that is
        // past the step before it: within one step of that time.
        EXPECT_NEAR(display.lastFrameSeconds(), 126 / 60.0, 1 / 60.0) << rate << " Hz";
        EXPECT_EQ(playerRect.y, 400) << rate << " Hz";
        EXPECT_EQ(bottomObstacle1Rect.x, 84) << rate << " Hz";
    }
}

TEST_F(FlightClockTest, AtSixtyHertzEveryFrameRunsOneStep)
{
    std::vector<int> ledgeXs;
    SimulatedDisplay display(60, [&](int) { ledgeXs.push_back(ledgeRect.x); });
    runFlight();
    ASSERT_EQ(display.frames, 127);
    for (size_t i = 0; i < ledgeXs.size() && i < 100; ++i) {
        EXPECT_EQ(ledgeXs[i], startLedgeRect.x - 8 * static_cast<int>(i + 1)) << "frame " << i + 1;
    }
}

TEST_F(FlightClockTest, AStallOfThreeSecondsResumesTheFlightWhereItWas)
{
    SimulatedDisplay display(60, [&display](int frame) {
        if (frame == 20) {
            display.stall(3000000);
        }
    });
    runFlight();
    // Without the cap the stall alone would run 180 steps, past the crash.
    EXPECT_GE(display.frames, 127 - 6);
    EXPECT_EQ(playerRect.y, 400);
}

// The leftmost column of a row that shows the lower obstacles' colour.
int leftmostLowerObstacleColumn(int row)
{
    for (int x = 0; x < windowWidth; ++x) {
        if (pixelAt(x, row) == SolidColourTextures::magenta) {
            return x;
        }
    }
    return -1;
}

TEST_F(FlightClockTest, AtOneHundredAndTwentyHertzTheObstaclesAreDrawnFourPixelsAFrame)
{
    SolidColourTextures solid;
    const int row = startBottomObstacle1Rect.y + 60;
    std::vector<int> drawnXs;  // of the first lower obstacle, frame by frame
    SimulatedDisplay display(120,
                             [&](int) { drawnXs.push_back(leftmostLowerObstacleColumn(row)); });
    runFlight();
    ASSERT_GE(drawnXs.size(), 250u);
    // Frame 1 runs step 1. From then on step k, which puts the obstacle at
    // 1100 - 8k, runs in frame 2k - 2 and is drawn half way from the step
    // before; frame 2k - 1 runs no step and draws it at the step.
    for (int frame = 140; frame < 250; ++frame) {
        const int step = frame / 2 + 1;
        const int expected = frame % 2 == 0 ? 1100 - 8 * step + 4 : 1100 - 8 * step;
        EXPECT_EQ(drawnXs[static_cast<size_t>(frame - 1)], expected) << "frame " << frame;
    }
    EXPECT_EQ(leftmostLowerObstacleColumn(row), 84) << "the crash is drawn at its step";
}

TEST_F(FlightClockTest, ARecycledPairIsDrawnWhereItComesBackNotOnTheWay)
{
    SolidColourTextures solid;
    startFlight();
    // Pair 1 leaves the window in the next step and comes back 960 px right,
    // out of sight; pair 2 is out of the way below.
    topObstacle1Rect.x = bottomObstacle1Rect.x = -obstacleWidth + 8;
    bottomObstacle2Rect.y = topObstacle2Rect.y = 2 * windowHeight;
    updateFlightFrame();
    ASSERT_EQ(score, 1) << "the pair came back";
    drawFlight(0.5);
    const SDL_Rect lowerHalf{0, windowHeight / 2, windowWidth, windowHeight / 2};
    EXPECT_EQ(countPixels(lowerHalf, SolidColourTextures::magenta), 0);
}

TEST_F(FlightClockTest, DrawingBetweenStepsLeavesEveryRuleOnTheStep)
{
    startFlight();
    for (int step = 0; step < 30; ++step) {
        updateFlightFrame();
    }
    const SDL_Rect top1 = topObstacle1Rect;
    const SDL_Rect player = playerRect;
    drawFlight(0.25);
    EXPECT_EQ(topObstacle1Rect.x, top1.x);
    EXPECT_EQ(playerRect.y, player.y);
}

}  // namespace
