#include "base/assets.h"
#include "base/video.h"
#include "game/command_line.h"
#include "game/scene_cycle.h"

#include <SDL.h>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    const CommandLine commandLine =
        parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (const std::optional<int> status = answerCommandLine(commandLine, std::cout, std::cerr)) {
        return *status;
    }
    // After the saved settings are read, before the window opens.
    applyCommandLine(commandLine);
    if (!initVideo() || !loadAssets()) {
        shutDown();
        return exitCannotStart;
    }
    runSceneCycle();
    shutDown();
    // A player who quits is no failure: launchers and scripts can tell it
    // from a start-up that failed.
    return exitQuit;
}
