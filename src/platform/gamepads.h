// Gamepads coming and going while the game runs. SDL announces every pad
// that is plugged in at start-up, too, so opening on arrival is enough.
#pragma once

// Starts SDL's gamepad support; SDL then announces the pads plugged in.
// Without it the game still plays from the keyboard and the mouse.
void startGamepads();

// Opens a pad on SDL_CONTROLLERDEVICEADDED and closes it on
// SDL_CONTROLLERDEVICEREMOVED, in `event`. True when the event was one of
// the two. A pad that fails to open says so and is left alone; the game
// plays on without it.
bool handleGamepadArrival();
