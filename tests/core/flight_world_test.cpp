// The world and its step with nothing but the rules: no SDL, no game state.
// What a step reports, the longest flight, and a world that is over.
#include "core/flight_world.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Rises whenever the player's middle lies below the middle of the gap of
// the pair ahead of it: enough to pass the first pairs.
bool risesTowardTheGap(const FlightWorld& world)
{
    const WorldRect& player = world.playerRect;
    const bool pair1Ahead = world.topObstacle1Rect.x + world.topObstacle1Rect.w > player.x &&
                            (world.topObstacle1Rect.x < world.topObstacle2Rect.x ||
                             world.topObstacle2Rect.x + world.topObstacle2Rect.w <= player.x);
    const WorldRect& top = pair1Ahead ? world.topObstacle1Rect : world.topObstacle2Rect;
    const WorldRect& bottom = pair1Ahead ? world.bottomObstacle1Rect : world.bottomObstacle2Rect;
    const int gapMiddle = (top.y + top.h + bottom.y) / 2;
    return player.y + player.h / 2 > gapMiddle;
}

struct EventSteps {
    std::vector<int> points;
    std::vector<int> countdown[countdownCount];
    int crash = 0;
};

EventSteps stepsOfEvents(FlightWorld world, int steps, bool steered)
{
    EventSteps seen;
    for (int i = 0; i < steps && !world.over; ++i) {
        const StepEvents events = stepWorld(world, steered && risesTowardTheGap(world));
        for (int p = 0; p < events.points; ++p) {
            seen.points.push_back(world.steps);
        }
        for (int c = 0; c < countdownCount; ++c) {
            if (events.countdownCameUp[static_cast<std::size_t>(c)]) {
                seen.countdown[c].push_back(world.steps);
            }
        }
        if (events.crashed) {
            seen.crash = world.steps;
        }
    }
    return seen;
}

// The countdown images come up once each, in steps 2, 27, 52 and 77 of a
// flight from x 50; the first two pairs come back with a point in steps 150
// and 213.
TEST(FlightWorld, AStepReportsEachCountdownImageOnceAndEachPointInTheStepItCame)
{
    const EventSteps seen = stepsOfEvents(FlightWorld{}, 300, true);
    const int firstShown[countdownCount] = {2, 27, 52, 77};
    for (int c = 0; c < countdownCount; ++c) {
        EXPECT_EQ(seen.countdown[c], std::vector<int>{firstShown[c]}) << "image " << c;
    }
    ASSERT_GE(seen.points.size(), 2u) << "the steering passes the first two pairs";
    EXPECT_EQ(seen.points[0], 150);
    EXPECT_EQ(seen.points[1], 213);
    EXPECT_EQ(seen.crash, 0);
}

// Without input the player stands on the ledge while it lasts, then sinks to
// the floor: the crash is reported in the step that ends the flight, and the
// world stays as that step left it.
TEST(FlightWorld, TheCrashIsReportedInItsStepAndAWorldThatIsOverStaysAsItIs)
{
    FlightWorld world;
    const EventSteps seen = stepsOfEvents(world, 1000, false);
    ASSERT_GT(seen.crash, 107) << "the ledge holds the player through step 107";
    for (int i = 0; i < seen.crash; ++i) {
        stepWorld(world, false);
    }
    ASSERT_TRUE(world.crashed);
    ASSERT_TRUE(world.over);
    const FlightWorld over = world;
    const StepEvents events = stepWorld(world, true);
    EXPECT_FALSE(events.crashed);
    EXPECT_EQ(world.steps, over.steps);
    EXPECT_EQ(world.playerRect, over.playerRect);
    EXPECT_EQ(world.topObstacle1Rect, over.topObstacle1Rect);
    EXPECT_EQ(world.generatorState, over.generatorState);
}

// Rising from the first step, the player leaves the window by its open top
// and flies over every pair for good. Such a flight ends at the longest
// flight there is, a day of steps, as a window close ends one: nothing has
// left the range of an int by then (a sanitizer build would stop on it).
TEST(FlightWorld, AFlightThatNeverCrashesEndsAtTheLongestFlightWithEverythingInRange)
{
    FlightWorld world;
    int steps = 0;
    while (!world.over && steps <= maxFlightSteps) {
        stepWorld(world, true);
        ++steps;
    }
    EXPECT_EQ(steps, 24 * 60 * 60 * 60) << "a day at 60 steps a second";
    EXPECT_EQ(world.steps, steps);
    EXPECT_FALSE(world.crashed);
    EXPECT_EQ(world.playerRect.y, 240 - 8 * steps) << "8 px up in every step";
    EXPECT_GT(world.score, 0) << "the pairs passed below it still score";
    EXPECT_GT(world.topObstacle1Rect.x, -obstacleWidth);
    EXPECT_GT(world.background1Rect.x, -backgroundImage.width);
}

// What carries over from one flight to the next: the player's x and the
// generator; everything else starts again.
TEST(FlightWorld, TakeOffKeepsThePlayersXAndTheGeneratorAndNothingElse)
{
    FlightWorld flown;
    for (int i = 0; i < 40; ++i) {
        stepWorld(flown, i % 3 == 0);
    }
    const FlightWorld next = takeOff(42, flown.generatorState);
    EXPECT_EQ(next.playerRect, (WorldRect{42, startPlayerRect.y, 35, 45}));
    EXPECT_EQ(next.generatorState, flown.generatorState);
    EXPECT_EQ(next.topObstacle1Rect, startTopObstacle1Rect);
    EXPECT_EQ(next.ledgeRect, startLedgeRect);
    EXPECT_EQ(next.background2Rect, startBackground2Rect);
    EXPECT_EQ(next.countdownGoRect, startCountdownGoRect);
    EXPECT_EQ(next.score, 0);
    EXPECT_EQ(next.steps, 0);
    EXPECT_FALSE(next.over);
    EXPECT_EQ(next.countdownCameUp, (std::array<bool, countdownCount>{}));
}

}  // namespace
