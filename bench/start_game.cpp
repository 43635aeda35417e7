// The game's own start, as main makes it (startGame), ended at its first
// presented main menu frame. The start-up benchmark runs it again and again.
// With the argument "silent" no audio device can open, to tell what the
// sound adds to the start.
#include "game/scene_cycle.h"
#include "game/starting.h"
#include "platform/frames.h"

#include <stdlib.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "silent") == 0) {
        setenv("SDL_AUDIODRIVER", "none", 1);
    }
    if (!startGame()) {
        return 1;
    }
    // Leaves at once, as a program that has shown what it was asked to: the
    // shutdown is not part of the start-up.
    setFrameObserver([](Screen) { std::_Exit(0); });
    runSceneCycle();
    return 1;
}
