#include "play/ghost.h"

#include "core/characters.h"

std::optional<Ghost> ghostOf(const Replay* replay)
{
    if (!replay || !checkReplay(*replay).inStep) {
        return std::nullopt;
    }
    Ghost ghost;
    ghost.replay = std::make_unique<const Replay>(*replay);
    ghost.world = takeOffFrom(*ghost.replay);
    ghost.before = ghost.world;
    ghost.tape = replayTape(*ghost.replay);
    // The reader takes only the characters' own numbers.
    ghost.source = characterSavedAs(replay->character)->frame;
    return ghost;
}

void stepGhost(Ghost& ghost)
{
    ghost.before = ghost.world;
    stepOnTape(ghost.world, ghost.tape, false);
}

bool ghostShows(const Ghost& ghost, int playerSteps)
{
    return ghost.world.steps == playerSteps;
}
