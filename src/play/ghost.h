// The ghost of the daily course: today's best flight, flown beside the
// player, its character drawn translucent where it was at the same step,
// until the step it crashed.
#pragma once

#include "core/replay.h"

// At a live take-off: in daily mode, today's best flight so far becomes the
// ghost; otherwise there is none.
void prepareGhost();

// Makes a replay the ghost of the next flights, or none with nullptr.
void setGhost(const Replay* replay);

// Draws the ghost at its place for the flight's current step, stepProgress
// of the way from the step before, as the player is drawn.
void drawGhost(double stepProgress);

// How opaque the ghost is drawn: the alpha of its texture, of 255.
inline constexpr int ghostAlpha = 110;
