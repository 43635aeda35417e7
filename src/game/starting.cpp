#include "game/starting.h"

#include "core/game_state.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/frames.h"
#include "platform/gamepads.h"
#include "platform/page.h"
#include "platform/video.h"
#include "play/flight_tape.h"
#include "shell/shutdown.h"

namespace {

void tellPageOfFrame(Screen screen)
{
    tellPageFrameShown({screen, stepsSinceTakeOff(), playerRect.y, score, highScore});
}

}  // namespace

bool startGame()
{
    if (!initVideo() || !loadAssets()) {
        shutDown();
        return false;
    }
    startGamepads();
    openAudio();
    // The page hears of every frame: its tests wait for what it is told.
    setFrameObserver(tellPageOfFrame);
    return true;
}
