#include "game/starting.h"

#include "base/assets.h"
#include "base/audio.h"
#include "base/frames.h"
#include "base/game_state.h"
#include "base/gamepads.h"
#include "base/video.h"

#include <cstdio>

namespace {

// A window that holds whole pictures shows the first frame drawn on it
// through the logical size exactly as the canvas would; any other window
// needs the canvas for its scaling and bars from the first frame on.
bool makeCanvasIfTheFirstFrameNeedsIt()
{
    if (windowShowsWholePictures() || makeCanvas()) {
        return true;
    }
    std::printf("Renderer could not be created!");
    return false;
}

}  // namespace

bool startGame()
{
    if (!openWindow() || !makeCanvasIfTheFirstFrameNeedsIt() || !readAssets()) {
        shutDown();
        return false;
    }
    // The first frame, the main menu, needs none of the fixed images. The
    // player sees the menu sooner when the canvas, the images, the sound and
    // the gamepads are made ready after it. Should the canvas fail then, the
    // game goes on drawing on the window itself. Without an audio device the
    // game plays on silently.
    afterNextFrame([] {
        if (!canvasTexture) {
            makeCanvas();
        }
        makeImageTextures();
        startGamepads();
        openAudio();
    });
    return true;
}
