#include "piloted_flights.h"

#include "core/flight_tape.h"

namespace {

// How far from the middle of the gap the pilot lets the player drift
// before it turns: a player that turned at every step would record a turn
// a step, and a long flight would not fit in a replay.
constexpr int drift = 40;

// Toward the middle of the gap of the pair the player has still to pass.
// Within the drift, it goes on as it went.
bool risesTowardNextGap(const FlightWorld& world)
{
    const WorldRect& player = world.playerRect;
    const ObstaclePair ahead = pairAhead(world);
    const int middle = (ahead.top.y + ahead.top.h + ahead.bottom.y - player.h) / 2;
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
