#include "core/flight_world.h"

#include "core/corners.h"

namespace {

constexpr int worldStep = 8;          // px per step the ledge, obstacles and countdown scroll left
constexpr int backgroundStep = 1;     // px per step the background scrolls: it lies far away
constexpr int recycleDistance = 960;  // how far right a passed pair comes back
constexpr int countdownLead = 100;    // px ahead of the player's right edge a countdown shows

// A copy of the background that has scrolled wholly off the left edge goes
// back to where the second copy starts, right behind the other copy.
constexpr int backgroundWrapX = startBackground2Rect.x;

// Where a recycled pair's obstacles go, from a random offset m in 0 to
// spread - 1: the top obstacle to topBase - m, the bottom one to
// bottomBase - m. The gap between them is 175 px whatever m is.
struct GapRange {
    int spread;
    int topBase;
    int bottomBase;
};
constexpr GapRange pair1Gaps{150, -40, 435};
constexpr GapRange pair2Gaps{120, -60, 415};

// The ledge and the countdown images only matter near the start of a
// flight and come back only with the next one. Once wholly off the window on
// the left they stay where they are; nothing there is drawn or hit.
void scrollUntilGone(WorldRect& rect)
{
    if (rect.x + rect.w > 0) {
        rect.x -= worldStep;
    }
}

void scrollWorld(FlightWorld& world)
{
    // resolveLedge pushes the ledge back by scrollStep when the player sinks
    // into it from the side; the ledge itself scrolls by the constant step.
    world.scrollStep = -worldStep;
    scrollUntilGone(world.ledgeRect);
    world.topObstacle1Rect.x -= worldStep;
    world.topObstacle2Rect.x -= worldStep;
    world.bottomObstacle1Rect.x -= worldStep;
    world.bottomObstacle2Rect.x -= worldStep;
    world.background1Rect.x -= backgroundStep;
    world.background2Rect.x -= backgroundStep;
    scrollUntilGone(world.countdown3Rect);
    scrollUntilGone(world.countdown2Rect);
    scrollUntilGone(world.countdown1Rect);
    scrollUntilGone(world.countdownGoRect);
}

// The top edge is open: the player may fly out of the window upwards. A body
// reaching the last row or column, or the first column, ends the flight.
bool playerOutOfWindow(const WorldRect& player)
{
    return player.y + playerBoundHeight > windowHeight - 1 ||
           player.x + playerBoundWidth > windowWidth - 1 || player.x <= 0;
}

// The player is smaller than an obstacle both ways, so its corners find every
// overlap of positive area; touching edges do not count.
bool playerHits(const WorldRect& player, const WorldRect& obstacle)
{
    return rightCornersInside(player, obstacle) || leftCornersInside(player, obstacle);
}

bool crashes(const FlightWorld& world)
{
    const WorldRect& player = world.playerRect;
    return playerOutOfWindow(player) || playerHits(player, world.topObstacle1Rect) ||
           playerHits(player, world.topObstacle2Rect) ||
           playerHits(player, world.bottomObstacle2Rect) ||
           playerHits(player, world.bottomObstacle1Rect);
}

void wrapBackground(WorldRect& background)
{
    if (background.x + background.w <= 0) {
        background.x = backgroundWrapX;
    }
}

// A pair whose top obstacle has left the window on the left, behind the
// player, comes back on the right with a new gap and scores a point.
bool recyclePassedPair(FlightWorld& world, WorldRect& top, WorldRect& bottom, const GapRange& gaps,
                       int randomNumber)
{
    if (!(world.playerRect.x > top.x && top.x + top.w <= 0)) {
        return false;
    }
    const int m = randomNumber % gaps.spread;
    top.x += recycleDistance;
    top.y = gaps.topBase - m;
    bottom.x = top.x;  // both obstacles of a pair always share one x
    bottom.y = gaps.bottomBase - m;
    ++world.score;
    return true;
}

// Each countdown image comes up once a flight, in the step it first shows.
void noteCountdown(FlightWorld& world, StepEvents& events)
{
    const auto rects = countdownRects(world);
    for (int i = 0; i < countdownCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (!world.countdownCameUp[at] && countdownShows(world, *rects[at])) {
            world.countdownCameUp[at] = true;
            events.countdownCameUp[at] = true;
        }
    }
}

// A player off the window on either side is lifted without asking the ledge;
// on the right only beyond 640, so x 640 itself lifts nothing.
bool playerNeedsLift(const FlightWorld& world, int x0)
{
    return x0 < 0 || bottomCornersInside(world.playerRect, world.ledgeRect) || x0 > windowWidth;
}

}  // namespace

FlightWorld takeOff(int playerX, std::uint64_t generatorState)
{
    FlightWorld world;
    world.playerRect.x = playerX;
    world.generatorState = generatorState;
    return world;
}

StepEvents stepWorld(FlightWorld& world, bool rises)
{
    StepEvents events;
    if (world.over) {
        return events;
    }
    ++world.steps;
    world.rising = rises;
    scrollWorld(world);
    moveVertically(world, rises);
    resolveLedge(world);
    if (crashes(world)) {
        world.crashed = world.over = events.crashed = true;
    }
    // Noted at the step's positions, before a passed pair comes back.
    world.flewOverObstacle = world.flewOverObstacle || playerOverObstacle(world);
    wrapBackground(world.background1Rect);
    wrapBackground(world.background2Rect);
    // Both numbers are drawn in every step, so the sequence does not depend
    // on which pairs come back.
    const int pair1Random = nextRandom(world.generatorState);
    const int pair2Random = nextRandom(world.generatorState);
    // Recycling and scoring run after the crash tests: a crash in the step
    // in which a pair comes back still scores.
    events.points += recyclePassedPair(world, world.topObstacle1Rect, world.bottomObstacle1Rect,
                                       pair1Gaps, pair1Random);
    events.points += recyclePassedPair(world, world.topObstacle2Rect, world.bottomObstacle2Rect,
                                       pair2Gaps, pair2Random);
    noteCountdown(world, events);
    if (world.steps >= maxFlightSteps) {
        world.over = true;
    }
    return events;
}

void moveVertically(FlightWorld& world, bool rises)
{
    world.playerRect.y += rises ? -verticalStep : verticalStep;
}

void resolveLedge(FlightWorld& world)
{
    WorldRect& player = world.playerRect;
    const int x0 = player.x;
    // The lift undoes one step's fall into the ledge, so a player that does
    // not rise stands still on it.
    if (playerNeedsLift(world, x0)) {
        player.y -= verticalStep;
    }
    // A player still in the ledge after the lift is pushed out sideways:
    // moving the ledge back by scrollStep undoes this step's scroll, and the
    // player goes the other way.
    if (leftCornersInside(player, world.ledgeRect) || rightCornersInside(player, world.ledgeRect)) {
        player.x = x0 + world.scrollStep;
        world.ledgeRect.x -= world.scrollStep;
    }
}

namespace {

// Touching columns are not beside: one pixel of overlap is.
bool overTop(const WorldRect& player, const WorldRect& top)
{
    const bool beside = player.x < top.x + top.w && top.x < player.x + player.w;
    return beside && player.y + player.h <= top.y;
}

}  // namespace

bool playerOverObstacle(const FlightWorld& world)
{
    return overTop(world.playerRect, world.topObstacle1Rect) ||
           overTop(world.playerRect, world.topObstacle2Rect);
}

bool countdownShows(const FlightWorld& world, const WorldRect& countdown)
{
    return countdown.x <= world.playerRect.x + world.playerRect.w + countdownLead;
}

std::array<const WorldRect*, countdownCount> countdownRects(const FlightWorld& world)
{
    return {&world.countdown3Rect, &world.countdown2Rect, &world.countdown1Rect,
            &world.countdownGoRect};
}

ObstaclePair pairAhead(const FlightWorld& world)
{
    const int playerX = world.playerRect.x;
    const bool pair1Ahead = world.topObstacle1Rect.x + world.topObstacle1Rect.w > playerX;
    const bool pair2Ahead = world.topObstacle2Rect.x + world.topObstacle2Rect.w > playerX;
    const bool pair1First =
        pair1Ahead && (!pair2Ahead || world.topObstacle1Rect.x < world.topObstacle2Rect.x);
    if (pair1First) {
        return {world.topObstacle1Rect, world.bottomObstacle1Rect};
    }
    return {world.topObstacle2Rect, world.bottomObstacle2Rect};
}
