// The flap: what turns the player's flight upwards for a while. The motion
// itself, and the ledge the player starts from, are rules of the world
// (core/flight_world.h).
#pragma once

// A flap: sets `rising` and starts a detached thread named "threading" that
// clears it flapMillis later. Every flap has its own timer; none cancels
// another.
void startFlap();
