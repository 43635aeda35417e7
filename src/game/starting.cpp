#include "game/starting.h"

#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/gamepads.h"
#include "platform/video.h"
#include "shell/shutdown.h"

bool startGame()
{
    if (!initVideo() || !loadAssets()) {
        shutDown();
        return false;
    }
    startGamepads();
    openAudio();
    return true;
}
