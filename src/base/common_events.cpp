#include "base/common_events.h"

#include "base/audio.h"
#include "base/game_state.h"

namespace {

// M on every screen; a held key's repeats do not flip it back and forth.
bool isMuteKey()
{
    return event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_m;
}

}  // namespace

bool handleCommonEvent()
{
    if (isMuteKey()) {
        toggleMute();
        return true;
    }
    return false;
}
