// Starting the processes a whole-program test needs (its X server, the
// game) so that none of them outlives the test: should the test program die
// first, by a crash, a sanitizer's abort or CTest's timeout, the system
// sends each child the signal chosen for it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct ChildSetup {
    std::vector<std::string> arguments;    // the program first, found on PATH
    std::vector<std::string> environment;  // the child's whole environment
    std::string directory = ".";           // its working directory
    std::string outputFile = "/dev/null";  // standard output goes here
    std::string errorFile = "/dev/null";   // and standard error here
    int orphanSignal = 0;                  // sent to it when the test dies
};

// The child's process id, or -1 when it could not be started.
pid_t spawnChild(const ChildSetup& setup);
