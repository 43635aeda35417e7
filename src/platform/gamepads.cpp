/*
 * Opens and closes pads as the shared event reports them, keeping no handles: SDL finds an open
 * pad again by its instance id.
 */
#include "platform/gamepads.h"

#include "platform/sdl_state.h"

#include <SDL.h>

#include <cstdio>

void startGamepads()
{
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) < 0) {
        std::printf("Gamepads are not available: %s\n", SDL_GetError());
    }
}

bool handleGamepadArrival()
{
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // `which` is a device index here, and an instance id on removal.
        if (!SDL_GameControllerOpen(event.cdevice.which)) {
            std::printf("Gamepad could not be opened! SDL_ERROR: %s\n", SDL_GetError());
        }
        return true;
    }
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which);
        // Null when no open pad has this id, as after a failed open, so there is nothing to close.
        if (pad) {
            SDL_GameControllerClose(pad);
        }
        return true;
    }
    return false;
}
