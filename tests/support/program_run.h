// A program run to its end through the shell, as a player's launcher would
// start the game: what it printed and how it ended.
#pragma once

#include <string>

struct ProgramRun {
    std::string output;  // standard output
    int status;          // the exit status; -1 when it did not exit by itself
};

// Runs a shell command line and waits for it to end.
ProgramRun runProgram(const std::string& commandLine);
