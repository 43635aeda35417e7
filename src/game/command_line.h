// The program's command-line options. They are read before SDL starts, so
// that --help and --version answer without a display.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

enum class CommandLineAction {
    play,         // start the game
    watchReplay,  // start the game and watch the replay file in the window
    checkReplay,  // play the replay file back without a window and tell how it ended
    openFlight,   // start the game offering the flight in a file or link: watch it, race it
    shareLink,    // print a link that carries the replay file's flight
    showHelp,     // print the usage on standard output and end with 0
    showVersion,  // print the name and version on standard output and end with 0
    refuse,       // print the usage on standard error and end with 2
};

struct CommandLine {
    CommandLineAction action = CommandLineAction::play;
    std::optional<bool> fullscreen;  // --fullscreen or --windowed, the last one given
    std::string refused;             // the argument that was not understood
    // After --replay, --check-replay or --share-link, or the flight to open:
    // a file's path, or a link (core/flight_link.h).
    std::string replayFile;
    // --language CODE: the language of this run, a code languageOfCode knows.
    std::string language;
};

// Reads the arguments after the program's name from left to right: the
// first of --help, --version or an argument not understood decides what the
// program does, as it would if each were acted on where it stands. Of
// --replay FILE, --check-replay FILE, --share-link FILE and a FILE or LINK
// alone (an argument that is no option) the last one counts; an option
// without its FILE is not understood, nor --language without a code the
// game has a catalogue for (or "en").
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// Prints what the action asks for and returns the exit status, or returns
// nothing when the game is to start or a replay to be played.
std::optional<int> answerCommandLine(const CommandLine& commandLine, std::ostream& out,
                                     std::ostream& err);

// Sets `fullscreen` when an option chose it for this run, over the saved
// setting; `savedFullscreen`, which the saves write, stays as it was on file.
// Likewise `languageForThisRun`, over `chosenLanguage`.
void applyCommandLine(const CommandLine& commandLine);

// Exit statuses: the player quit, the game could not start, bad options.
constexpr int exitQuit = 0;
constexpr int exitCannotStart = 1;
constexpr int exitBadOption = 2;
// And of --check-replay and --replay: the replay ended as recorded, it did
// not, or the file is no replay (--share-link too).
constexpr int exitReplayInStep = 0;
constexpr int exitReplayOutOfStep = 1;
constexpr int exitNotAReplay = 2;
