// The game's own start, as main runs it, ended at its first presented main
// menu frame. The start-up benchmark runs it again and again.
#include "base/assets.h"
#include "base/frames.h"
#include "base/video.h"
#include "game/scene_cycle.h"

#include <cstdlib>

int main()
{
    // The images are read while SDL starts video, the window and the renderer.
    startReadingImages();
    if (!initVideo() || !loadAssets()) {
        shutDown();
        return 1;
    }
    // Leaves at once, as a program that has shown what it was asked to: the
    // shutdown is not part of the start-up.
    setFrameObserver([](Screen) { std::_Exit(0); });
    runSceneCycle();
    return 1;
}
