// A pilot for stepped flights: it steers `rising` toward the middle of the
// next gap, frame by frame, and so flies through every gap the game makes.
#pragma once

#include "core/world_rect.h"

// The pair the player has still to pass: of those whose right edge is still
// right of the player's left edge, the nearer one.
void nextGap(const WorldRect*& top, const WorldRect*& bottom);

// Rises while the player is below the middle of the next gap, falls while
// above: it hovers within one step of the middle, far from both obstacles.
void steerTowardNextGap();
