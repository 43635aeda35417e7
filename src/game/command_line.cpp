#include "game/command_line.h"

#include "core/game_state.h"

namespace {

// The usage text, in the manual page's words (packaging/pivra-lusko.6.in).
void printUsage(std::ostream& out)
{
    out << "Usage: " PIVRA_PROGRAM_NAME " [OPTION]...\n"
           "A side-scrolling flying game: tap Space to climb between the obstacles.\n"
           "\n"
           "  --fullscreen  fill the screen for this run, whatever the saved setting\n"
           "  --windowed    play in a window for this run, whatever the saved setting\n"
           "  --help        print this help and exit\n"
           "  --version     print the version and exit\n"
           "\n"
           "Controls, files and exit statuses: man 6 " PIVRA_PROGRAM_NAME "\n";
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine commandLine;
    for (const std::string& argument : arguments) {
        if (argument == "--fullscreen") {
            commandLine.fullscreen = true;
        } else if (argument == "--windowed") {
            commandLine.fullscreen = false;
        } else {
            if (argument == "--help") {
                commandLine.action = CommandLineAction::showHelp;
            } else if (argument == "--version") {
                commandLine.action = CommandLineAction::showVersion;
            } else {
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
        return std::nullopt;
    case CommandLineAction::showHelp:
        printUsage(out);
        return exitQuit;
    case CommandLineAction::showVersion:
        out << PIVRA_PROGRAM_NAME " " PIVRA_VERSION "\n";
        return exitQuit;
    case CommandLineAction::refuse:
        err << PIVRA_PROGRAM_NAME ": unknown option '" << commandLine.refused << "'\n";
        printUsage(err);
        return exitBadOption;
    }
    return exitBadOption;
}

void applyCommandLine(const CommandLine& commandLine)
{
    if (commandLine.fullscreen) {
        fullscreen = *commandLine.fullscreen;
    }
}
