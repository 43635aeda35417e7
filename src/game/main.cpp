#include "base/assets.h"
#include "base/saves.h"
#include "base/audio.h"
#include "base/video.h"
#include "game/scene_cycle.h"

#include <SDL.h>

int main(int, char*[])
{
    // The images are read while SDL starts video, the window and the renderer.
    startReadingImages();
    // Before the window opens: a saved fullscreen opens the window fullscreen.
    loadSavedFiles();
    if (!initVideo() || !loadAssets()) {
        shutDown();
        return 1;
    }
    // After the video: without an audio device the game plays on silently.
    openAudio();
    runSceneCycle();
    shutDown();
    // A player who quits is no failure: launchers and scripts can tell it
    // from a start-up that failed.
    return 0;
}
