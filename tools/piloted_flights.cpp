#include "piloted_flights.h"

#include "core/flight_tape.h"

namespace {

// How far from the middle of the gap the pilot lets the player drift
// before it turns: a player that turned at every step would record a turn
// a step, and a long flight would not fit in a replay.
constexpr int drift = 40;

// Toward the middle of the gap of the pair the player has still to pass:
// of those whose right edge is still right of the player's left edge, the
// nearer one. Within the drift, it goes on as it went.
bool risesTowardNextGap(const FlightWorld& world)
{
    const WorldRect& player = world.playerRect;
    const bool pair1Ahead = world.topObstacle1Rect.x + world.topObstacle1Rect.w > player.x;
    const bool pair2Ahead = world.topObstacle2Rect.x + world.topObstacle2Rect.w > player.x;
    const bool pair1First =
        pair1Ahead && (!pair2Ahead || world.topObstacle1Rect.x < world.topObstacle2Rect.x);
    const WorldRect& top = pair1First ? world.topObstacle1Rect : world.topObstacle2Rect;
    const WorldRect& bottom = pair1First ? world.bottomObstacle1Rect : world.bottomObstacle2Rect;
    const int middle = (top.y + top.h + bottom.y - player.h) / 2;
    if (player.y > middle + drift) {
        return true;
    }
    if (player.y < middle - drift) {
        return false;
    }
    return world.rising;
}

}  // namespace

Replay pilotedFlight(const LocalDate& day, int speed, int points)
{
    FlightWorld world = takeOff(startPlayerRect.x, courseStateOf(day));
    FlightTape tape = recordingTape(world, 1, day, speed);
    while (!world.over) {
        stepOnTape(world, tape, world.score < points && risesTowardNextGap(world));
    }
    return *finishTape(tape, world);
}
