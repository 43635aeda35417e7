// The game's own start, as main makes it (speakLanguage, startGame), ended
// at its first presented main menu frame. The start-up benchmark runs it
// again and again. With the argument "silent" no audio device can open, to
// tell what the sound adds to the start; with a language's code, the game
// speaks that language, to tell what its catalogue and faces add.
#include "core/game_state.h"
#include "game/scene_cycle.h"
#include "game/starting.h"
#include "platform/frames.h"
#include "shell/speaking.h"

#include <stdlib.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "silent") == 0) {
        setenv("SDL_AUDIODRIVER", "none", 1);
    } else if (argc > 1) {
        languageForThisRun = argv[1];
    }
    speakLanguage();
    if (!startGame()) {
        return 1;
    }
    // Leaves at once, as a program that has shown what it was asked to: the
    // shutdown is not part of the start-up.
    setFrameObserver([](Screen) { std::_Exit(0); });
    runSceneCycle();
    return 1;
}
