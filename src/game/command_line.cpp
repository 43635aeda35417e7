/*
 * Turns the argument list into a CommandLine, answers the actions that need no game, and copies
 * this run's overrides into the program's globals. main parses and answers first, then applies
 * once the saved files are loaded, so that an option wins over the saved setting. Parsing prints
 * nothing: a bad argument is only recorded as the refuse action, and its message is written when
 * that action is answered.
 */
#include "game/command_line.h"

#include "core/languages.h"
#include "platform/sdl_state.h"

namespace {

// The usage text, in the manual page's words (packaging/pivra-lusko.6.in).
void printUsage(std::ostream& out)
{
    // PIVRA_PROGRAM_NAME must stay a string literal, since it is joined to its neighbours at
    // compile time.
    out << "Usage: " PIVRA_PROGRAM_NAME " [OPTION]... [FILE|LINK]\n"
           "A side-scrolling flying game: tap Space to climb between the obstacles.\n"
           "\n"
           "  FILE|LINK             open a shared flight: watch it, then race it\n"
           "  --fullscreen          fill the screen for this run, whatever the saved setting\n"
           "  --windowed            play in a window for this run, whatever the saved setting\n"
           "  --language CODE       speak this language for this run, whatever the setting\n"
           "                        and the system's: en, de, fr, es, pt_BR, it, pl, ru,\n"
           "                        uk, tr, ja, zh_CN or ar\n"
           "  --replay FILE         watch the flight recorded in FILE, then exit\n"
           "  --check-replay FILE   play FILE back without a window and print its score and\n"
           "                        end step; exit 0 when they are as recorded, 1 when the\n"
           "                        replay is out of step, 2 when FILE is not a replay\n"
           "  --share-link FILE     print a link that carries the flight in FILE\n"
           "  --help                print this help and exit\n"
           "  --version             print the version and exit\n"
           "\n"
           "The last flight, the best flight and each day's best daily flight are kept\n"
           "as replays in $XDG_DATA_HOME/" PIVRA_PROGRAM_NAME "/. Wherever a FILE is\n"
           "asked for, a link that carries a flight will do.\n"
           "\n"
           "Controls, files and exit statuses: man 6 " PIVRA_PROGRAM_NAME "\n";
}

// Expects one of the three replay options; whatever is not --replay or --check-replay comes out as
// shareLink.
CommandLineAction replayAction(const std::string& option)
{
    if (option == "--replay") {
        return CommandLineAction::watchReplay;
    }
    return option == "--check-replay" ? CommandLineAction::checkReplay
                                      : CommandLineAction::shareLink;
}

}  // namespace

// An option whose value is missing or unusable fails its own branch and, as it starts with '-',
// the FILE branch too, so it ends as refused. For example, "--windowed --replay a --version"
// returns fullscreen false, replayFile "a" and action showVersion.
CommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine commandLine;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool replayOption =
            argument == "--replay" || argument == "--check-replay" || argument == "--share-link";
        if (argument == "--fullscreen") {
            commandLine.fullscreen = true;
        } else if (argument == "--windowed") {
            commandLine.fullscreen = false;
        } else if (argument == "--language" && i + 1 < arguments.size() &&
                   languageOfCode(arguments[i + 1])) {
            // Stepping i over the code keeps the next pass from taking it for a FILE to open.
            commandLine.language = arguments[++i];
        } else if (replayOption && i + 1 < arguments.size()) {
            commandLine.action = replayAction(argument);
            // The next argument is taken as it stands, even with a leading '-': "--replay --help"
            // names a file "--help".
            commandLine.replayFile = arguments[++i];
        } else if (!argument.empty() && argument.front() != '-') {
            // Action and file are overwritten together, so they always belong to the same
            // argument: "--replay a b" opens b.
            commandLine.action = CommandLineAction::openFlight;
            commandLine.replayFile = argument;
        } else {
            if (argument == "--help") {
                commandLine.action = CommandLineAction::showHelp;
            } else if (argument == "--version") {
                commandLine.action = CommandLineAction::showVersion;
            } else {
                // An empty argument and a lone "-" end here as well.
                commandLine.action = CommandLineAction::refuse;
                commandLine.refused = argument;
            }
            return commandLine;
        }
    }
    return commandLine;
}

std::optional<int> answerCommandLine(const CommandLine& commandLine, std::ostream& out,
                                     std::ostream& err)
{
    switch (commandLine.action) {
    case CommandLineAction::play:
    case CommandLineAction::watchReplay:
    case CommandLineAction::checkReplay:
    case CommandLineAction::openFlight:
    case CommandLineAction::shareLink:
        return std::nullopt;
    case CommandLineAction::showHelp:
        printUsage(out);
        return exitQuit;
    case CommandLineAction::showVersion:
        out << PIVRA_PROGRAM_NAME " " PIVRA_VERSION "\n";
        return exitQuit;
    case CommandLineAction::refuse:
        // These names are refused only when nothing follows them, so the message can ask for the
        // FILE.
        if (commandLine.refused == "--replay" || commandLine.refused == "--check-replay" ||
            commandLine.refused == "--share-link") {
            err << PIVRA_PROGRAM_NAME ": option '" << commandLine.refused << "' needs a FILE\n";
        } else if (commandLine.refused == "--language") {
            err << PIVRA_PROGRAM_NAME ": option '--language' needs the code of a language the "
                                      "game speaks\n";
        } else {
            err << PIVRA_PROGRAM_NAME ": unknown option '" << commandLine.refused << "'\n";
        }
        printUsage(err);
        return exitBadOption;
    }
    // Reached only by a value outside the enumerators, as every case above returns.
    return exitBadOption;
}

void applyCommandLine(const CommandLine& commandLine)
{
    // Tests whether an option was given, not its value: --windowed holds false and must still
    // override a saved fullscreen.
    if (commandLine.fullscreen) {
        fullscreen = *commandLine.fullscreen;
    }
    if (!commandLine.language.empty()) {
        languageForThisRun = commandLine.language;
    }
}
