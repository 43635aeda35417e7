#include "game/starting.h"

#include "core/game_state.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/frames.h"
#include "platform/gamepads.h"
#include "platform/page.h"
#include "platform/video.h"
#include "play/flight.h"
#include "shell/shutdown.h"

namespace {

bool soundToOpen = false;  // the sound opens after the first frame (soundOpensAfterFirstFrame)

void afterFrameShown(Screen screen)
{
    const FlightWorld& shown = worldOnShow();
    tellPageFrameShown({screen, shown.steps, shown.playerRect.y, shown.score, highScore});
    if (soundToOpen) {
        soundToOpen = false;
        openAudio();
    }
}

}  // namespace

bool startGame()
{
    if (!initVideo() || !loadAssets()) {
        shutDown();
        return false;
    }
    startGamepads();
    soundToOpen = soundOpensAfterFirstFrame();
    if (!soundToOpen) {
        openAudio();
    }
    // The page hears of every frame: its tests wait for what it is told.
    setFrameObserver(afterFrameShown);
    return true;
}
