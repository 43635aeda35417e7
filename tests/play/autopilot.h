// A pilot for stepped flights: it steers `rising` toward the middle of the
// next gap, frame by frame, and so flies through every gap the game makes.
#pragma once

#include "core/world_rect.h"

// The pair the player has still to pass (pairAhead) of the game state's
// world.
void nextGap(const WorldRect*& top, const WorldRect*& bottom);

// Rises while the player is below the middle of the next gap, falls while
// above: it hovers within one step of the middle, far from both obstacles.
void steerTowardNextGap();
