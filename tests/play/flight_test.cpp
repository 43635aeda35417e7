/*
 * Checks the timing and geometry of a flight frame by frame, then whole flights and their drawing
 * order. The frame tests call the update directly, without window or drawing, and copy the global
 * world into a record after each step; the autopilot acts only by setting the global `rising`
 * before a step. The expected numbers follow from fixed speeds: 8 px a frame for the player and
 * the obstacles, 1 px for the backgrounds. Since all state is global, each frame test starts from
 * a reset. The later tests go through runFlight or drawFlight and judge by the globals, the event
 * queue and the pixels.
 */
#include "core/corners.h"
#include "platform/sdl_state.h"
#include "play/autopilot.h"
#include "play/flight.h"
#include "play/solid_textures.h"
#include "support/headless.h"
#include "support/rects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// What one stepped frame left behind; frames count from 1 in each flight.
struct FrameRecord {
    // Always one more than the record's index in the vectors below, so frames[149] is frame 150.
    int frame;
    WorldRect player;
    WorldRect top1, bottom1, top2, bottom2;
    WorldRect background1, background2;
    int score;
    // Copied from a global beside the world, because the best score outlives a single flight.
    int highScore;
    // Can be true only in the last record of a run, since the loops below stop on it.
    bool over;
};

// Copies the world after the step, so a record keeps its values while later steps move the same
// rects on. The flight passed in must be one that flies the global world.
FrameRecord stepFrame(Flight& flight, int frame)
{
    updateFlightFrame(flight);
    return {frame,
            world.playerRect,
            world.topObstacle1Rect,
            world.bottomObstacle1Rect,
            world.topObstacle2Rect,
            world.bottomObstacle2Rect,
            world.background1Rect,
            world.background2Rect,
            world.score,
            highScore,
            world.over};
}

// Steps a flight with no input until it ends.
std::vector<FrameRecord> flyWithoutInput(Flight& flight)
{
    std::vector<FrameRecord> frames;
    // There is no frame limit: the loop relies on gravity to end the flight. A world that is
    // already over gives an empty vector.
    for (int frame = 1; !world.over; ++frame) {
        frames.push_back(stepFrame(flight, frame));
    }
    return frames;
}

// Steps a fresh flight with the autopilot steering `rising` for as many
// frames as asked, or until it ends.
std::vector<FrameRecord> flyWithAutopilot(Flight& flight, int frameCount)
{
    std::vector<FrameRecord> frames;
    // A crash makes the result shorter than asked for, which is why callers assert the size before
    // they index into it.
    for (int frame = 1; frame <= frameCount && !world.over; ++frame) {
        // Has to come before the step, which reads `rising` to move the player up or down in that
        // same frame.
        steerTowardNextGap();
        frames.push_back(stepFrame(flight, frame));
    }
    return frames;
}

// Frame tests step the update alone, from the state of a fresh program.
class FlightFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before startFlight: entering a flight keeps the player's x and the best score,
        // so values from an earlier test would otherwise carry in.
        resetGameState();
        flight.emplace(startFlight());
    }

    // Optional so that the flight is made in SetUp, after the reset, and not when the fixture is
    // constructed.
    std::optional<Flight> flight;
};

TEST_F(FlightFrameTest, WithoutInputStandsOnTheLedgeThenFallsOntoPairOnesLowerObstacle)
{
    const std::vector<FrameRecord> frames = flyWithoutInput(*flight);
    // The player leaves the ledge in frame 108 and falls 8 px a frame, so after 20 falls, in frame
    // 127, it is at 240 + 160 = 400.
    ASSERT_EQ(frames.size(), 127u);
    EXPECT_EQ(frames[106].player.y, 240) << "frame 107: still on the ledge";
    EXPECT_EQ(frames[107].player.y, 248) << "frame 108: falling";
    const FrameRecord& last = frames.back();
    EXPECT_EQ(last.player.y, 400);
    EXPECT_EQ(last.player.x, 50);
    // The player's right edge is at 50 + 35 = 85, so this is an overlap of a single pixel. One
    // frame earlier the obstacle stood at 92, still clear.
    EXPECT_EQ(last.bottom1.x, 84);
    EXPECT_TRUE(rightCornersInside(last.player, last.bottom1));
    EXPECT_EQ(last.score, 0);
}

TEST_F(FlightFrameTest, WithoutPairOnesLowerObstacleFallsToTheFloorInFrame132)
{
    world.bottomObstacle1Rect.y += windowHeight;  // out of the player's way
    const std::vector<FrameRecord> frames = flyWithoutInput(*flight);
    // With the obstacle gone the fall lasts 25 frames, 108 to 132: 240 + 25 * 8 = 440, which puts
    // the bottom edge at 485. In frame 131 it was at 477, still inside.
    ASSERT_EQ(frames.size(), 132u);
    EXPECT_EQ(frames.back().player.y, 440);
}

TEST_F(FlightFrameTest, CountdownImagesFirstShowInFrames2To77AndStay)
{
    // Pointers into the live world, not copies, so each check sees where the last step moved the
    // image.
    const WorldRect* const countdowns[] = {&world.countdown3Rect, &world.countdown2Rect,
                                           &world.countdown1Rect, &world.countdownGoRect};
    const int firstFrames[] = {2, 27, 52, 77};
    int firstShown[] = {0, 0, 0, 0};
    // 120 frames stay short of the crash in frame 127, yet leave the last image 43 frames in which
    // it must not vanish again.
    for (int frame = 1; frame <= 120; ++frame) {
        updateFlightFrame(*flight);
        for (int i = 0; i < 4; ++i) {
            if (countdownShows(world, *countdowns[i]) && firstShown[i] == 0) {
                firstShown[i] = frame;
            }
            // Also runs in the frame that has just set firstShown, and from then on a single frame
            // without the image fails.
            if (firstShown[i] != 0) {
                EXPECT_TRUE(countdownShows(world, *countdowns[i]))
                    << "image " << i << ", frame " << frame;
            }
        }
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(firstShown[i], firstFrames[i]) << "image " << i;
    }
}

// The player's place before its one-step fall in frame 1, with the ledge and
// the obstacles moved out of the way.
struct BoundsCase {
    int x;
    int yBefore;
    bool ends;
};

TEST_F(FlightFrameTest, WindowBoundsEndTheFlightAtTheFloorAndBothSides)
{
    // clang-format off
    const BoundsCase cases[] = {
        {50, 424, false},  // falls to 432: bottom edge at 477
        {50, 432, true},   // falls to 440: bottom edge at 485
        {604, 240, false}, // right edge at 639
        {605, 240, true},  // right edge at 640
        {1, 240, false},
        {0, 240, true},
        {50, -400, false},  // the top is open
    };
    // clang-format on
    for (const BoundsCase& c : cases) {
        // The case before may have ended its flight and moved the player, so each case needs a
        // fresh world.
        resetGameState();
        flight.emplace(startFlight());
        // Puts the ledge wholly left of the window. Left in place it would hold the player at 240,
        // and the fall these cases count on would not happen.
        world.ledgeRect.x -= 2 * windowWidth + world.ledgeRect.w;
        world.topObstacle1Rect.y = world.bottomObstacle1Rect.y = 2 * windowHeight;
        world.topObstacle2Rect.y = world.bottomObstacle2Rect.y = 2 * windowHeight;
        world.playerRect.x = c.x;
        world.playerRect.y = c.yBefore;
        updateFlightFrame(*flight);
        EXPECT_EQ(world.over, c.ends) << "x " << c.x << ", y " << world.playerRect.y;
        // Leaving the bounds has to count as a crash, not just as an end.
        EXPECT_EQ(world.crashed, c.ends) << "x " << c.x << ", y " << world.playerRect.y;
    }
}

TEST_F(FlightFrameTest, PairsComeBackFromFrames150And213Every120FramesWithAPointEach)
{
    const std::vector<FrameRecord> frames = flyWithAutopilot(*flight, 1000);
    ASSERT_EQ(frames.size(), 1000u);
    // Starts at the second record because each check compares with the one before.
    for (size_t i = 1; i < frames.size(); ++i) {
        const int frame = frames[i].frame;
        const bool pair1Back = frame >= 150 && (frame - 150) % 120 == 0;
        const bool pair2Back = frame >= 213 && (frame - 213) % 120 == 0;
        // Obstacles otherwise only move left, so an x that grows means the pair has come back.
        EXPECT_EQ(frames[i].top1.x > frames[i - 1].top1.x, pair1Back) << "frame " << frame;
        EXPECT_EQ(frames[i].top2.x > frames[i - 1].top2.x, pair2Back) << "frame " << frame;
        // The bools add up as 0 or 1. The pairs return 63 frames apart in a cycle of 120, so never
        // in the same frame, and the score rises by at most one.
        EXPECT_EQ(frames[i].score - frames[i - 1].score, pair1Back + pair2Back)
            << "frame " << frame;
        EXPECT_EQ(frames[i].highScore, frames[i].score);
    }
    // From 860 the pair scrolls 120 * 8 = 960 px to -100, where it comes back to 860; that gives
    // the period of 120 frames.
    EXPECT_EQ(frames[149].top1.x, 860);
    EXPECT_EQ(frames[212].top2.x, 856);
}

TEST_F(FlightFrameTest, SuccessivePairsLieAlternately500And460Apart)
{
    const std::vector<FrameRecord> frames = flyWithAutopilot(*flight, 2000);
    ASSERT_EQ(frames.size(), 2000u);
    for (const FrameRecord& f : frames) {
        // The two distances sum to 960 px, one period's scroll. In frame 150 pair 2 is at 400 and
        // pair 1 returns to 860, giving -460; in frame 213 pair 1 is at 356 and pair 2 returns to
        // 856, giving 500.
        const int distance = f.top2.x - f.top1.x;
        // Pair 2 is 500 px behind pair 1, or pair 1 460 px behind pair 2.
        EXPECT_TRUE(distance == 500 || distance == -460) << "frame " << f.frame << ": " << distance;
        EXPECT_EQ(f.bottom1.x, f.top1.x);
        EXPECT_EQ(f.bottom2.x, f.top2.x);
    }
}

TEST_F(FlightFrameTest, RecycledGapsKeepTheirRanges)
{
    const std::vector<FrameRecord> frames = flyWithAutopilot(*flight, 6000);
    ASSERT_EQ(frames.size(), 6000u);
    std::vector<int> pair1Tops;  // the gap's top edge after each recycling
    std::vector<int> pair2Tops;
    for (size_t i = 1; i < frames.size(); ++i) {
        const FrameRecord& f = frames[i];
        if (f.top1.x > frames[i - 1].top1.x) {
            // The top obstacle's lower edge is where the gap begins. It is read only on a return,
            // so the fixed starting gaps stay out of the samples.
            pair1Tops.push_back(f.top1.y + f.top1.h);
            EXPECT_EQ(f.bottom1.y - (f.top1.y + f.top1.h), 175);
        }
        if (f.top2.x > frames[i - 1].top2.x) {
            pair2Tops.push_back(f.top2.y + f.top2.h);
            EXPECT_EQ(f.bottom2.y - (f.top2.y + f.top2.h), 175);
        }
    }
    // 6000 frames hold 49 returns of each pair, so this leaves some room. It also keeps
    // minmax_element from being dereferenced on an empty vector.
    ASSERT_GE(pair1Tops.size(), 40u);
    ASSERT_GE(pair2Tops.size(), 40u);
    const auto [low1, high1] = std::minmax_element(pair1Tops.begin(), pair1Tops.end());
    const auto [low2, high2] = std::minmax_element(pair2Tops.begin(), pair2Tops.end());
    // Forty draws or more spread over most of each range.
    EXPECT_GE(*low1, 111);
    EXPECT_LE(*high1, 260);
    EXPECT_GE(*low2, 121);
    EXPECT_LE(*high2, 240);
    // The bounds above would also pass if one gap came up every time; the spread rules that out.
    EXPECT_GT(*high1 - *low1, 100);
    EXPECT_GT(*high2 - *low2, 80);
}

TEST_F(FlightFrameTest, AutopilotFliesAHundredPairsThroughEveryRandomGap)
{
    // Ends on the hundredth point or on a crash, and the checks after it tell which.
    while (!world.over && world.score < 100) {
        steerTowardNextGap();
        updateFlightFrame(*flight);
    }
    EXPECT_FALSE(world.over) << "crashed after " << world.score << " pairs";
    EXPECT_EQ(world.score, 100);
    EXPECT_EQ(highScore, 100);
}

TEST_F(FlightFrameTest, BackgroundsWrapFromFrame1275AndAlwaysCoverTheWindow)
{
    const std::vector<FrameRecord> frames = flyWithAutopilot(*flight, 2600);
    ASSERT_EQ(frames.size(), 2600u);
    for (const FrameRecord& f : frames) {
        // The two images swap places at each wrap, so left and right are worked out anew for every
        // frame.
        const WorldRect& left = f.background1.x < f.background2.x ? f.background1 : f.background2;
        const WorldRect& right = f.background1.x < f.background2.x ? f.background2 : f.background1;
        EXPECT_EQ(left.x + left.w, right.x) << "frame " << f.frame << ": edge to edge";
        EXPECT_LE(left.x, 0) << "frame " << f.frame;
        EXPECT_GE(right.x + right.w, windowWidth) << "frame " << f.frame;
    }
    // Index 1273 is frame 1274: at 1 px a frame the first image has one pixel column left. The
    // next step takes it to -1275, wholly out, and it goes behind the second image, which has just
    // reached 0.
    EXPECT_EQ(frames[1273].background1.x, -1274);
    EXPECT_EQ(frames[1274].background1.x, 1275) << "frame 1275";
    EXPECT_EQ(frames[1274].background2.x, 0);
    EXPECT_EQ(frames[2549].background2.x, 1275) << "frame 2550";
}

TEST_F(FlightFrameTest, ACrashInARecyclingFrameStillScores)
{
    // Stops one frame before pair 1's first return. The records are dropped, as only the state of
    // the world matters here.
    flyWithAutopilot(*flight, 149);
    ASSERT_FALSE(world.over);
    ASSERT_EQ(world.score, 0);
    // Clears whatever the autopilot last chose; a player still rising would move away from the
    // floor.
    rising = false;
    world.playerRect.y = 432;  // falls onto the floor in frame 150
    updateFlightFrame(*flight);
    EXPECT_TRUE(world.crashed);
    EXPECT_EQ(world.playerRect.y, 440);
    EXPECT_EQ(world.score, 1);
    EXPECT_EQ(highScore, 1);
}

// Whole flights through runFlight, headless.
using FlightTest = HeadlessTest;

// The colour of a cleared frame, so a window that is white all over means nothing was drawn.
const Rgb white = rgbOf(clearColour);
const SDL_Rect wholeWindow{0, 0, windowWidth, windowHeight};

TEST_F(FlightTest, EnteredOverMakesTheEntrySettingsAndNothingElse)
{
    // With this set on entry, runFlight makes its start settings but runs no frame. The values
    // below differ from the start values, so that each reset, or the lack of one, shows.
    flightOver = true;
    world.score = 7;
    highScore = 9;
    world.playerRect = {42, 100, 35, 45};
    world.ledgeRect.x = -500;
    world.topObstacle1Rect = {3, 4, obstacleWidth, obstacleHeight};
    world.bottomObstacle2Rect = {5, 6, obstacleWidth, obstacleHeight};
    world.background2Rect.x = 17;
    world.countdownGoRect.x = 19;
    pushKey(SDL_KEYDOWN, SDLK_SPACE);
    runFlight();
    EXPECT_EQ(world.score, 0);
    EXPECT_EQ(highScore, 9);
    EXPECT_EQ(world.playerRect.x, 42) << "the player's x carries over";
    EXPECT_EQ(world.playerRect.y, startPlayerRect.y);
    EXPECT_EQ(world.ledgeRect.x, startLedgeRect.x);
    EXPECT_EQ(world.topObstacle1Rect.x, startTopObstacle1Rect.x);
    EXPECT_EQ(world.topObstacle1Rect.y, startTopObstacle1Rect.y);
    EXPECT_EQ(world.bottomObstacle2Rect.x, startBottomObstacle2Rect.x);
    EXPECT_EQ(world.bottomObstacle2Rect.y, startBottomObstacle2Rect.y);
    EXPECT_EQ(world.background2Rect.x, startBackground2Rect.x);
    EXPECT_EQ(world.countdownGoRect.x, startCountdownGoRect.x);
    EXPECT_TRUE(flightOver);
    EXPECT_FALSE(rising) << "the queued Space was not taken";
    // Peeking counts the queued events without removing them, so 1 means the Space press is still
    // waiting.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 1);
    EXPECT_EQ(countPixels(wholeWindow, white), windowWidth * windowHeight) << "nothing drawn";
}

TEST_F(FlightTest, WindowCloseEndsTheFlightAfterOneDrawnFrameAndLeavesTheProgramRunning)
{
    // Queued before the flight begins, so the first frame's event handling finds it; that frame is
    // still stepped and drawn.
    pushQuit();
    runFlight();
    EXPECT_TRUE(flightOver);
    EXPECT_FALSE(gameOverActive);
    EXPECT_TRUE(running);
    EXPECT_EQ(world.ledgeRect.x, startLedgeRect.x - 8) << "exactly one frame";
    EXPECT_LT(countPixels(wholeWindow, white), windowWidth * windowHeight) << "the frame was drawn";
}

struct PixelCase {
    SDL_Point point;
    Rgb colour;
    const char* shows;
};

TEST_F(FlightTest, DrawsBackgroundPlayerCountdownTopsThenBottoms)
{
    SolidColourTextures solid;
    // Comes before the rects are placed, because starting a flight puts the world back to its
    // start positions.
    const Flight flight = startFlight();
    // A staircase of overlaps: each thing half covers the one drawn before it.
    world.countdown3Rect = {70, 260, 50, 50};
    world.topObstacle1Rect = {100, 270, obstacleWidth, obstacleHeight};
    world.bottomObstacle1Rect = {150, 280, obstacleWidth, obstacleHeight};
    world.topObstacle2Rect = {200, 290, obstacleWidth, obstacleHeight};
    world.bottomObstacle2Rect = {500, 300, obstacleWidth, obstacleHeight};
    // The countdown threshold is the player's right edge (85) plus 100.
    world.countdown1Rect = {185, 20, 50, 50};
    world.countdown2Rect = {186, 100, 50, 50};
    // No step runs in between, so everything is drawn exactly where it was placed above.
    drawFlight(flight);
    // Each overlap is sampled 2 px inside the top left corner of the later thing, where the
    // earlier one would show if the order were wrong. The point at 202, 292 tells all tops before
    // all bottoms from drawing pair by pair, which would leave yellow there.
    const PixelCase cases[] = {
        {{5, 5}, SolidColourTextures::red, "background"},
        {{52, 242}, SolidColourTextures::green, "player over background"},
        {{72, 262}, SolidColourTextures::blue, "countdown over player"},
        {{102, 272}, SolidColourTextures::yellow, "top obstacle over countdown"},
        {{152, 282}, SolidColourTextures::magenta, "bottom obstacle over top obstacle"},
        {{202, 292}, SolidColourTextures::magenta, "pair 1's bottom over pair 2's top"},
        {{187, 22}, SolidColourTextures::blue, "countdown at the threshold shows"},
        {{190, 105}, SolidColourTextures::red, "countdown past the threshold does not"},
        {{502, 302}, SolidColourTextures::magenta, "pair 2's bottom"},
    };
    for (const PixelCase& c : cases) {
        EXPECT_EQ(pixelAt(c.point.x, c.point.y), c.colour) << c.shows;
    }
}

}  // namespace
