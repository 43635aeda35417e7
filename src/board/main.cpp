// pivra-board: the daily board of Pivra Lusko, a server that ranks the
// day's flights only once it has flown each of them again.
//
// The start, step by step: read the options, open the database (and take
// its migrations), make the board, serve until SIGTERM.
#include "board/handlers.h"
#include "board/server.h"
#include "board/store.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace {

const char* const usage =
    "Usage: pivra-board --database sqlite:PATH|postgresql://... [--listen HOST:PORT]\n"
    "                   [--max-connections N] [--idle-timeout S] [--request-timeout S]\n"
    "                   [--play-page ADDRESS] [--locale-dir DIR]\n"
    "\n"
    "The daily board of Pivra Lusko: ranks the day's flights only once it has\n"
    "flown each of them again. Speaks HTTP/1.1 with JSON; TLS is the reverse\n"
    "proxy's.\n"
    "\n"
    "  --database sqlite:PATH       keep the board in an SQLite file\n"
    "  --database postgresql://...  keep it in PostgreSQL, shared by several boards\n"
    "  --listen HOST:PORT           the address to listen on (127.0.0.1:8080)\n"
    "  --max-connections N          connections open at once (512)\n"
    "  --idle-timeout S             seconds a connection may wait for a request (30)\n"
    "  --request-timeout S          seconds a request may take to arrive, and an\n"
    "                               answer to be taken (10)\n"
    "  --play-page ADDRESS          the browser game, where flights' links lead\n"
    "  --locale-dir DIR             the page's catalogues, DIR/<code>/LC_MESSAGES/\n"
    "                               pivra-lusko.mo (the installed ones)\n"
    "  --help                       show this and leave\n"
    "  --version                    show the version and leave\n";

// The exit status for a command line that cannot be used. A database that fails while the board
// opens or runs ends in 1 instead, and --help and --version in 0.
constexpr int usageError = 2;

// What the command line says, over defaults that stand where it says nothing. An empty database or
// localeDir means the option was not given: readOptions refuses the first, and main fills in the
// second with defaultLocaleDir.
struct Options {
    std::string database;
    ServerSettings server;
    std::string playPage = PIVRA_PLAY_PAGE;
    std::string localeDir;
};

// The catalogues beside the program: the package's, found from where the
// program is installed, or the build tree's, beside the program built.
std::string defaultLocaleDir()
{
    // With an error code these calls report failure instead of throwing. If the link cannot be
    // read, the search starts from the working directory.
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    const std::filesystem::path folder =
        failed ? std::filesystem::path(".") : program.parent_path();
    const std::filesystem::path installed = folder / PIVRA_BOARD_BIN_TO_LOCALE;
    // A folder that does not exist simply counts as no directory here, and the answer is then
    // "locale" beside the program, returned without a check that it exists.
    return std::filesystem::is_directory(installed, failed) ? installed.string()
                                                            : (folder / "locale").string();
}

// Reads HOST:PORT, and writes to server only once both halves have passed, so a refused text
// leaves the earlier host and port as they were.
bool readListen(const std::string& text, ServerSettings& server)
{
    // The last colon parts host from port, since an IPv6 host has colons of its own: "[::1]:8080"
    // becomes host "::1" and port 8080 once the brackets are off.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon + 1 == text.size()) {
        return false;
    }
    std::string host = text.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    const std::string port = text.substr(colon + 1);
    // Five digits at most keep strtol far from overflow, and digits alone rule out the signs and
    // leading spaces it would accept.
    if (host.empty() || port.size() > 5 ||
        port.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const long number = std::strtol(port.c_str(), nullptr, 10);
    // Five digits still reach 99999, and the cast below would wrap: 65536 would turn into port 0.
    if (number > 65535) {
        return false;
    }
    server.host = host;
    server.port = static_cast<unsigned short>(number);
    return true;
}

// The options, or the exit status when the program ends here.
std::optional<int> readOptions(int argc, char** argv, Options& options)
{
    // Options are read from left to right, so a repeated one takes its last value, and --help or
    // --version ends the run before anything after it is looked at.
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (option == "--version") {
            std::printf("pivra-board %s\n", PIVRA_VERSION);
            return 0;
        }
        const bool takesValue = option == "--database" || option == "--listen" ||
                                option == "--max-connections" || option == "--play-page" ||
                                option == "--locale-dir" || option == "--idle-timeout" ||
                                option == "--request-timeout";
        // Checked before the value is read, so that argv[++i] below stays within the arguments.
        if (!takesValue || i + 1 == argc) {
            std::fprintf(stderr, "pivra-board: %s %s\n%s", option.c_str(),
                         takesValue ? "needs a value" : "is not an option", usage);
            return usageError;
        }
        // The next argument is the value whatever it looks like, even if it starts with dashes;
        // the increment keeps the loop from reading it again as an option.
        const std::string value = argv[++i];
        bool good = true;
        if (option == "--database") {
            options.database = value;
        } else if (option == "--listen") {
            good = readListen(value, options.server);
        } else if (option == "--max-connections") {
            // atoi gives 0 for text that does not begin with a number, so the test for more than 0
            // refuses words along with zero and negative numbers. The two timeouts rely on the
            // same.
            options.server.maxConnections = std::atoi(value.c_str());
            good = options.server.maxConnections > 0;
        } else if (option == "--idle-timeout") {
            options.server.idleTimeout = std::chrono::seconds(std::atoi(value.c_str()));
            good = options.server.idleTimeout.count() > 0;
        } else if (option == "--request-timeout") {
            options.server.requestTimeout = std::chrono::seconds(std::atoi(value.c_str()));
            good = options.server.requestTimeout.count() > 0;
        } else if (option == "--locale-dir") {
            options.localeDir = value;
        } else {
            // Only --play-page is left here. A new option with a value needs its name in
            // takesValue and a branch of its own above, or its value would land in playPage.
            options.playPage = value;
        }
        if (!good) {
            std::fprintf(stderr, "pivra-board: %s %s is not understood\n", option.c_str(),
                         value.c_str());
            return usageError;
        }
    }
    // Checked after the loop because the options may come in any order; an empty value is refused
    // here too.
    if (options.database.empty()) {
        std::fprintf(stderr, "pivra-board: --database is needed\n%s", usage);
        return usageError;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    // The test is whether a status is there, not whether it is nonzero: --help gives 0 and must
    // still end the program.
    if (const std::optional<int> status = readOptions(argc, argv, options)) {
        return *status;
    }
    try {
        // Declared before the board, which keeps a reference to the store, so the store is
        // destroyed after it.
        const std::unique_ptr<Store> store = openStore(options.database);
        if (!store) {
            std::fprintf(stderr,
                         "pivra-board: --database %s is neither sqlite:PATH nor "
                         "postgresql://...\n",
                         options.database.c_str());
            return usageError;
        }
        const std::string localeDir =
            options.localeDir.empty() ? defaultLocaleDir() : options.localeDir;
        // The empty braces leave BoardLimits at its defaults, such as 10 flights per token per
        // minute.
        Board board(*store, systemClock(),
                    {options.playPage, {}, PageCatalogues::fromFolder(localeDir)});
        return runServer(board, options.server);
    } catch (const StoreUnavailable& failure) {
        // Covers the opening of the store as well as the board's making and the serving, as all of
        // them run inside the try.
        std::fprintf(stderr, "pivra-board: the database: %s\n", failure.what());
        return 1;
    }
}
