// The game's own start, as main runs it, ended at its first presented main
// menu frame. The start-up benchmark runs it again and again; with the
// argument "sound" it also opens the audio before the first frame, to tell
// what the sound would add there.
#include "base/assets.h"
#include "base/audio.h"
#include "base/frames.h"
#include "base/video.h"
#include "game/scene_cycle.h"

#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[])
{
    // The images are read while SDL starts video, the window and the renderer.
    startReadingImages();
    // As in main, the fixed images become textures after the first frame,
    // with the gamepads and the sound: none of that is part of the start-up.
    if (!initVideo() || !readAssets()) {
        shutDown();
        return 1;
    }
    if (argc > 1 && std::strcmp(argv[1], "sound") == 0) {
        openAudio();
    }
    // Leaves at once, as a program that has shown what it was asked to: the
    // shutdown is not part of the start-up.
    setFrameObserver([](Screen) { std::_Exit(0); });
    runSceneCycle();
    return 1;
}
