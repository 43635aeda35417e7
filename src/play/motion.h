// The player's vertical motion: the fixed step up or down, the flap that
// turns it upwards for a while, and the invisible ledge it starts from.
#pragma once

#include <SDL.h>

// Moves the player one verticalStep up when the step rises (`rising` as the
// step read it), down otherwise. There is no speed or gravity: every frame
// moves it by the same step.
void moveVertically(bool risingThisStep);

// Holds the player up on `ledgeRect` and, when the player has sunk into the
// ledge from the side, pushes it back by `scrollStep` and the ledge the other
// way. Runs right after moveVertically, once the flight has scrolled the
// ledge and set `scrollStep`.
void resolveLedge();

// A flap: sets `rising` and starts a detached thread named "threading" that
// clears it flapMillis later. Every flap has its own timer; none cancels
// another.
void startFlap();
