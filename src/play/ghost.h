// The ghost of the daily course: a recorded flight drawn beside the
// player, its character translucent where it was at the same step, until
// the step it crashed. Which flight it is, and its path, come from the
// replays (play/replays.h).
#pragma once

#include <SDL.h>

#include <vector>

// From the next flight on, the ghost follows `path`, its place at take-off
// and after each of its steps, drawn from `source` on the sprite sheet; an
// empty path is no ghost.
void showGhost(std::vector<SDL_Point> path, const SDL_Rect& source);

// Draws the ghost at its place for the flight's current step, stepProgress
// of the way from the step before, as the player is drawn.
void drawGhost(double stepProgress);

// How opaque the ghost is drawn: the alpha of its texture, of 255.
inline constexpr int ghostAlpha = 110;
