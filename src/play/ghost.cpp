/*
 * Builds a flight from a replay that still checks out, steps it, and shows it only while its step
 * count equals the player's.
 */
#include "play/ghost.h"

#include "platform/characters.h"

std::optional<Ghost> ghostOf(const Replay* replay)
{
    if (!replay || !checkReplay(*replay).inStep) {
        return std::nullopt;
    }
    const FlightWorld atTakeOff = takeOffFrom(*replay);
    // The reader takes only the characters' own numbers.
    return Ghost{atTakeOff, runnerOf(replayTape(*replay), atTakeOff),
                 characterSavedAs(replay->character)->frame};
}

void stepGhost(Ghost& ghost)
{
    // No live flap goes in here: the ghost's turns come from the tape in `run`.
    runStep(ghost.run, ghost.world, false);
}

bool ghostShows(const Ghost& ghost, int playerSteps)
{
    return ghost.world.steps == playerSteps;
}
