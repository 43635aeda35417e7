#include "e2e/game_process.h"

#include "e2e/child_process.h"
#include "support/files.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

constexpr auto pollInterval = std::chrono::milliseconds(10);

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// The test's own environment, minus what the headless unit tests set, plus
// the display. The game draws with SDL's software renderer straight into an
// X11 framebuffer: left to itself, SDL would bring up OpenGL on the server's
// software rasteriser for a 640 x 480 window, spend several threads on it,
// and recreate the window once it has shown.
std::vector<std::string> gameEnvironment(const std::string& display)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (!startsWith(text, "DISPLAY=") && !startsWith(text, "SDL_VIDEODRIVER=") &&
            !startsWith(text, "SDL_RENDER_DRIVER=") && !startsWith(text, "SDL_AUDIODRIVER=") &&
            !startsWith(text, "SDL_FRAMEBUFFER_ACCELERATION=")) {
            entries.push_back(text);
        }
    }
    entries.push_back("DISPLAY=" + display);
    entries.push_back("SDL_RENDER_DRIVER=software");
    entries.push_back("SDL_FRAMEBUFFER_ACCELERATION=0");
    // A test machine has no sound card: SDL's dummy device takes the sounds,
    // so that the game prints what it prints on a player's machine.
    entries.push_back("SDL_AUDIODRIVER=dummy");
    return entries;
}

}  // namespace

GameProcess::GameProcess(const std::string& executable, const std::string& workingDirectory,
                         const std::string& display, const std::vector<std::string>& options)
{
    char pattern[] = "/tmp/pivra-game-XXXXXX";
    if (!mkdtemp(pattern)) {
        throw std::runtime_error("no directory for the game's output");
    }
    directory = pattern;
    ChildSetup child;
    child.arguments = {executable};
    child.arguments.insert(child.arguments.end(), options.begin(), options.end());
    child.environment = gameEnvironment(display);
    child.directory = workingDirectory;
    child.outputFile = directory + "/stdout";
    child.errorFile = directory + "/stderr";
    // No game may go on after its test: it would wait on its menu forever.
    child.orphanSignal = SIGKILL;
    pid = spawnChild(child);
    if (pid < 0) {
        throw std::runtime_error("cannot start " + executable);
    }
}

GameProcess::~GameProcess()
{
    if (running()) {
        kill(pid, SIGKILL);
        waitForExit(std::chrono::seconds(10));
    }
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
}

void GameProcess::reap(int waitStatus, long maxResident)
{
    exitStatus = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
    peakResident = maxResident;
}

bool GameProcess::running()
{
    if (exitStatus || pid <= 0) {
        return false;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, WNOHANG, &usage) == pid) {
        reap(status, usage.ru_maxrss);
        return false;
    }
    return true;
}

std::optional<int> GameProcess::waitForExit(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (running()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            int status = 0;
            rusage usage{};
            wait4(pid, &status, 0, &usage);
            reap(status, usage.ru_maxrss);
            return std::nullopt;
        }
        std::this_thread::sleep_for(pollInterval);
    }
    return exitStatus;
}

std::string GameProcess::output() const
{
    return readFile(directory + "/stdout");
}

std::string GameProcess::errors() const
{
    return readFile(directory + "/stderr");
}

long GameProcess::residentKilobytes() const
{
    if (exitStatus) {
        return 0;
    }
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}
