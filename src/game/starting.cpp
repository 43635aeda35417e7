#include "game/starting.h"

#include "base/assets.h"
#include "base/audio.h"
#include "base/frames.h"
#include "base/gamepads.h"
#include "base/video.h"

bool startGame()
{
    if (!initVideo() || !readAssets()) {
        shutDown();
        return false;
    }
    // The first frame, the main menu, needs none of the fixed images. The
    // player sees the menu sooner when they, the sound and the gamepads are
    // made ready after it. Without an audio device the game plays on
    // silently.
    afterNextFrame([] {
        makeImageTextures();
        startGamepads();
        openAudio();
    });
    return true;
}
