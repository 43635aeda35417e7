// The real game executable, run as its own process on a test's X display.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

class GameProcess {
public:
    // Starts the game in a working directory (where it finds images/) on an
    // X display, with its command-line options, and with standard output
    // and error going to files of its own. Throws std::runtime_error when
    // the process cannot be started.
    GameProcess(const std::string& executable, const std::string& workingDirectory,
                const std::string& display, const std::vector<std::string>& options = {});
    // Ends the game by its process id when it still runs.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool running();

    // The game's process id, for signals.
    pid_t id() const { return pid; }

    // The exit status once the game has ended by itself within the limit
    // (128 + n after signal n, as a shell tells it); nothing when it had to
    // be killed at the limit.
    std::optional<int> waitForExit(std::chrono::milliseconds limit);

    std::string output() const;  // what it printed on standard output so far
    std::string errors() const;  // and on standard error

    // Resident memory now, in KiB, while it runs; 0 once it has ended.
    long residentKilobytes() const;
    // The most memory it ever held resident, in KiB, known once it has ended.
    long peakKilobytes() const { return peakResident; }

private:
    void reap(int waitStatus, long maxResident);

    pid_t pid = -1;
    std::string directory;  // holds the two output files
    std::optional<int> exitStatus;
    long peakResident = 0;
};
