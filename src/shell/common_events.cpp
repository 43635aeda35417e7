#include "shell/common_events.h"

#include "platform/audio.h"
#include "platform/gamepads.h"
#include "platform/sdl_state.h"
#include "platform/video.h"
#include "shell/saves.h"
#include "shell/shared_flights.h"

namespace {

// Set from an Alt+Return press until its Return is released: the main menu
// starts a flight on a released Return, and this one was not meant for it.
bool fullscreenReturnHeld = false;

bool isFullscreenPress()
{
    const SDL_Keycode key = event.key.keysym.sym;
    return key == SDLK_F11 ||
           ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT) != 0);
}

// F11 or Alt+Return switches fullscreen on and off, on every screen.
bool handleFullscreenKeys()
{
    if (event.type == SDL_KEYDOWN && isFullscreenPress()) {
        fullscreenReturnHeld = event.key.keysym.sym != SDLK_F11;
        if (event.key.repeat == 0) {
            toggleFullscreen();
            // The player's own choice, unlike --fullscreen or --windowed:
            // it is kept for the next run.
            savedFullscreen = fullscreen;
            saveSettings();
        }
        return true;
    }
    if (event.type == SDL_KEYUP && fullscreenReturnHeld &&
        (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)) {
        fullscreenReturnHeld = false;
        return true;
    }
    return false;
}

}  // namespace

namespace {

// M on every screen; a held key's repeats do not flip it back and forth.
bool isMuteKey()
{
    return event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_m;
}

}  // namespace

bool handleCommonEvent()
{
    if (event.type == SDL_DROPFILE) {
        offerDroppedFlight(event.drop.file);
        SDL_free(event.drop.file);
        return true;
    }
    if (isMuteKey()) {
        toggleMute();
        saveSettings();
        return true;
    }
    return handleGamepadArrival() || handleFullscreenKeys();
}
