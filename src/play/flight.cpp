// A player's flight from take-off to its end, and what is kept of it
// afterwards; a replay's flight from its own take-off.
#include "play/flight.h"

#include "platform/audio.h"
#include "platform/calendar.h"
#include "platform/page.h"
#include "platform/sdl_state.h"
#include "shell/saves.h"

namespace {

// Where a flight takes off, and the flight it races, if any.
struct Course {
    std::optional<LocalDate> date;  // a daily course's
    std::uint64_t generatorState = 0;
    int playerX = 0;
    const Replay* ghost = nullptr;
};

// A race flies the shared flight's course from its take-off, beside it; a
// flight in daily mode flies today's course beside today's best; every
// other goes on with the player's x and the generator where the flight
// before left them.
Course courseToFly()
{
    if (sharedFlight) {
        return {sharedFlight->course, sharedFlight->generatorState, sharedFlight->playerX,
                &*sharedFlight};
    }
    if (dailyCourse) {
        const LocalDate today = todaysDate();
        return {today, courseStateOf(today), world.playerRect.x, todaysBestFlight(today)};
    }
    return {std::nullopt, world.generatorState, world.playerRect.x, nullptr};
}

}  // namespace

Flight startFlight()
{
    const Course course = courseToFly();
    world = takeOff(course.playerX, course.generatorState);
    Flight flight{world, recordingTape(world, characterFlying().savedValue, course.date, gameSpeed),
                  playerSourceRect};
    flight.ghost = ghostOf(course.ghost);
    return flight;
}

Flight startReplayFlight(const Replay& replay, FlightWorld& own)
{
    own = takeOffFrom(replay);
    // The reader takes only the characters' own numbers.
    Flight flight{own, replayTape(replay), characterSavedAs(replay.character)->frame};
    flight.watched = true;
    return flight;
}

void runFlight()
{
    if (flightOver) {
        // Nothing flies: the world only goes back to its take-off places.
        world = takeOff(world.playerRect.x, world.generatorState);
        return;
    }
    Flight flight = startFlight();
    playMusic(Music::flight);
    runFlightFrames(flight);
    lastFlight = finishTape(flight.run.tape, world);
    if (lastFlight) {
        tellPageFlightToShare(*lastFlight);
    }
    saveFlightReplays();
    saveBestScore();
    // A window close while paused leaves no pause for the next flight.
    paused = false;
}
