#include "game/command_line.h"
#include "game/leaving.h"
#include "game/replay_commands.h"
#include "game/scene_cycle.h"
#include "game/starting.h"
#include "shell/saves.h"
#include "shell/shared_flights.h"
#include "shell/speaking.h"
#include "shell/ways_out.h"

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
    if (commandLine.action == CommandLineAction::checkReplay) {
        return checkReplayFile(commandLine.replayFile, std::cout, std::cerr);
    }
    if (commandLine.action == CommandLineAction::shareLink) {
        return printShareLink(commandLine.replayFile, std::cout, std::cerr);
    }
    if (commandLine.action == CommandLineAction::openFlight) {
        // Refused or not, it opens the game: the refusal is said on screen.
        toSharedFlight(openFlight(commandLine.replayFile));
    }
    std::optional<Replay> replay;
    if (commandLine.action == CommandLineAction::watchReplay) {
        replay = replayToWatch(commandLine.replayFile, std::cerr);
        if (!replay) {
            return exitNotAReplay;
        }
    }
    // Before the window opens: a saved fullscreen opens the window fullscreen,
    // unless the command line says otherwise for this run.
    loadSavedFiles();
    applyCommandLine(commandLine);
    speakLanguage();
    if (!startGame()) {
        return exitCannotStart;
    }
    if (replay) {
        const int status = watchReplayInWindow(*replay, std::cout);
        leaveGame();
        return status;
    }
    runSceneCycle();
    leaveGame();
    // A player who quits is no failure: launchers and scripts can tell it
    // from a start-up that failed.
    return exitQuit;
}
