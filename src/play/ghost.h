// The ghost of the daily course: a recorded flight raced beside the
// player's, one step each, on a world of its own. It is drawn translucent in
// its own character wherever it stood at the same step, up to the step it
// ended.
#pragma once

#include "core/flight_tape.h"

#include <SDL.h>

#include <optional>

struct Ghost {
    FlightWorld world;
    FlightRunner run;   // its tape holds its own copy of the replay
    SDL_Rect source{};  // its character's frame on the sprite sheet
};

// The ghost that flies `replay`, at take-off. None without a replay, and none
// for one that no longer flies in step (a game whose rules changed): a best
// flight that the rules would not repeat is no ghost to race. Checking it
// flies it once, as fast as the rules go.
std::optional<Ghost> ghostOf(const Replay* replay);

// One step of the ghost, beside one of the player's.
void stepGhost(Ghost& ghost);

// Whether the ghost shows at the player's step `playerSteps`: up to the step
// it ended in. A ghost that ended stops stepping, lags behind, and is gone.
bool ghostShows(const Ghost& ghost, int playerSteps);

// How opaque the ghost is drawn: the alpha of its texture, of 255.
inline constexpr int ghostAlpha = 110;
