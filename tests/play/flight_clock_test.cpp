#include "platform/sdl_state.h"
#include "play/flight.h"
#include "play/solid_textures.h"
#include "support/headless.h"
#include "support/simulated_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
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
        EXPECT_EQ(world.playerRect.y, 400) << rate << " Hz";
        EXPECT_EQ(world.bottomObstacle1Rect.x, 84) << rate << " Hz";
    }
}

TEST_F(FlightClockTest, AtSixtyHertzEveryFrameRunsOneStep)
{
    std::vector<int> ledgeXs;
    SimulatedDisplay display(60, [&](int) { ledgeXs.push_back(world.ledgeRect.x); });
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
    EXPECT_EQ(world.playerRect.y, 400);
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
    Flight flight = startFlight();
    // Pair 1 leaves the window in the next step and comes back 960 px right,
    // out of sight; pair 2 is out of the way below.
    world.topObstacle1Rect.x = world.bottomObstacle1Rect.x = -obstacleWidth + 8;
    world.bottomObstacle2Rect.y = world.topObstacle2Rect.y = 2 * windowHeight;
    updateFlightFrame(flight);
    ASSERT_EQ(world.score, 1) << "the pair came back";
    drawFlight(flight, 0.5);
    const SDL_Rect lowerHalf{0, windowHeight / 2, windowWidth, windowHeight / 2};
    EXPECT_EQ(countPixels(lowerHalf, SolidColourTextures::magenta), 0);
}

// The smallest rect that holds every pixel of a colour in what the renderer
// holds now, read in one go; w is 0 when the colour shows nowhere.
SDL_Rect boundsOf(Rgb colour)
{
    std::vector<Uint8> pixels(windowWidth * windowHeight * 3);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(), windowWidth * 3);
    int left = windowWidth;
    int top = windowHeight;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < windowHeight; ++y) {
        for (int x = 0; x < windowWidth; ++x) {
            const Uint8* p = &pixels[static_cast<size_t>((y * windowWidth + x) * 3)];
            if (Rgb{p[0], p[1], p[2]} == colour) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? SDL_Rect{} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

// Everything that is drawn, out of sight: past the right edge, and the
// countdown too far from the player to show.
void clearTheView()
{
    for (WorldRect* rect :
         {&world.topObstacle1Rect, &world.bottomObstacle1Rect, &world.topObstacle2Rect,
          &world.bottomObstacle2Rect, &world.countdown3Rect, &world.countdown2Rect,
          &world.countdown1Rect, &world.countdownGoRect}) {
        rect->x = 2000;
    }
    world.background1Rect.x = 2000;
    world.background2Rect.x = 2000 + world.background1Rect.w;
}

// One drawn thing alone in view, moved by one step: where the step found
// and left it, on the axis it moves along, and where a frame a quarter and
// three quarters of the way to the step draws it.
struct BetweenStepsCase {
    const char* name;
    std::function<void()> placeInView;
    Rgb colour;
    bool vertical;  // it moves along y, else along x
    int before, after;
    int drawnAtAQuarter, drawnAtThreeQuarters;
};

int drawnEdge(const SDL_Rect& bounds, bool vertical)
{
    return vertical ? bounds.y : bounds.x;
}

TEST_F(FlightClockTest, EveryDrawnThingIsDrawnBetweenTheLastTwoSteps)
{
    using Solid = SolidColourTextures;
    const auto obstacleAt300 = [](WorldRect& rect) { return [&rect] { rect.x = 300; }; };
    const auto countdownAt150 = [](WorldRect& rect) { return [&rect] { rect.x = 150; }; };
    const BetweenStepsCase cases[] = {
        {"top obstacle 1", obstacleAt300(world.topObstacle1Rect), Solid::yellow, false, 300, 292,
         298, 294},
        {"bottom obstacle 1", obstacleAt300(world.bottomObstacle1Rect), Solid::magenta, false, 300,
         292, 298, 294},
        {"top obstacle 2", obstacleAt300(world.topObstacle2Rect), Solid::yellow, false, 300, 292,
         298, 294},
        {"bottom obstacle 2", obstacleAt300(world.bottomObstacle2Rect), Solid::magenta, false, 300,
         292, 298, 294},
        // Rising from the ledge: 8 px a step, up.
        {"player", [] { rising = true; }, Solid::green, true, 240, 232, 238, 234},
        {"countdown 3", countdownAt150(world.countdown3Rect), Solid::blue, false, 150, 142, 148,
         144},
        {"countdown 2", countdownAt150(world.countdown2Rect), Solid::blue, false, 150, 142, 148,
         144},
        {"countdown 1", countdownAt150(world.countdown1Rect), Solid::blue, false, 150, 142, 148,
         144},
        {"countdown go", countdownAt150(world.countdownGoRect), Solid::blue, false, 150, 142, 148,
         144},
        // The far background moves 1 px a step: a quarter of it rounds to
        // nothing, three quarters to the whole pixel.
        {"background 1", [] { world.background1Rect.x = 300; }, Solid::red, false, 300, 299, 300,
         299},
        {"background 2", [] { world.background2Rect.x = 300; }, Solid::red, false, 300, 299, 300,
         299},
    };
    SolidColourTextures solid;
    for (const BetweenStepsCase& c : cases) {
        for (const double progress : {0.25, 0.75}) {
            resetGameState();
            Flight flight = startFlight();
            clearTheView();
            c.placeInView();
            updateFlightFrame(flight);
            drawFlight(flight, 1.0);
            const int atStep = drawnEdge(boundsOf(c.colour), c.vertical);
            drawFlight(flight, progress);
            const int between = drawnEdge(boundsOf(c.colour), c.vertical);
            ASSERT_EQ(atStep, c.after) << c.name << ": the step moved it as the case says";
            EXPECT_EQ(between, progress < 0.5 ? c.drawnAtAQuarter : c.drawnAtThreeQuarters)
                << c.name << " at " << progress << " of the way from " << c.before << " to "
                << c.after;
        }
    }
}

// A thing that moves further in one step than any step moves it has jumped:
// it is drawn where it landed. A recycled pair jumps 952 px right but may
// move little or not at all up or down; either way it must not be drawn on
// its way across the window.
TEST_F(FlightClockTest, ARecycledPairThatHardlyMovesUpOrDownIsStillDrawnWhereItLanded)
{
    struct JumpCase {
        const char* name;
        WorldRect* top;
        WorldRect* bottom;
        int yMove;  // how far the top obstacle moves up or down as it comes back
    };
    const JumpCase cases[] = {
        {"pair 1, no move up or down", &world.topObstacle1Rect, &world.bottomObstacle1Rect, 0},
        {"pair 1, a step's most down", &world.topObstacle1Rect, &world.bottomObstacle1Rect, 16},
        {"pair 2, a step's most up", &world.topObstacle2Rect, &world.bottomObstacle2Rect, -16},
        {"pair 2, 1 px down", &world.topObstacle2Rect, &world.bottomObstacle2Rect, 1},
    };
    SolidColourTextures solid;
    std::optional<Flight> flight;
    for (const JumpCase& c : cases) {
        // Where the pair lands comes from the generator: one step from a
        // seed shows it, and the same seed gives it again.
        const auto stepPassingThePairFrom = [&c, &flight](int topY, int bottomY) {
            resetGameState();
            flight.emplace(startFlight());
            clearTheView();
            c.top->x = c.bottom->x = -obstacleWidth + 8;  // gone after this step
            c.top->y = topY;
            c.bottom->y = bottomY;
            std::srand(7);
            updateFlightFrame(*flight);
        };
        stepPassingThePairFrom(c.top->y, c.bottom->y);
        const WorldRect landedTop = *c.top;
        const WorldRect landedBottom = *c.bottom;
        stepPassingThePairFrom(landedTop.y - c.yMove, landedBottom.y - c.yMove);
        ASSERT_EQ(world.score, 1) << c.name << ": the pair came back";
        ASSERT_EQ(c.top->y, landedTop.y) << c.name;
        drawFlight(*flight, 0.5);
        const SDL_Rect whole{0, 0, windowWidth, windowHeight};
        EXPECT_EQ(countPixels(whole, SolidColourTextures::yellow), 0) << c.name;
        EXPECT_EQ(countPixels(whole, SolidColourTextures::magenta), 0) << c.name;
    }
}

TEST_F(FlightClockTest, DrawingBetweenStepsLeavesEveryRuleOnTheStep)
{
    Flight flight = startFlight();
    for (int step = 0; step < 30; ++step) {
        updateFlightFrame(flight);
    }
    const WorldRect top1 = world.topObstacle1Rect;
    const WorldRect player = world.playerRect;
    drawFlight(flight, 0.25);
    EXPECT_EQ(world.topObstacle1Rect.x, top1.x);
    EXPECT_EQ(world.playerRect.y, player.y);
}

}  // namespace
