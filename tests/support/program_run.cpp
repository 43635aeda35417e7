/*
 * Collects a shell command's standard output through a pipe, then decodes how it ended.
 */
#include "support/program_run.h"

#include <sys/wait.h>

#include <cstdio>

ProgramRun runProgram(const std::string& commandLine)
{
    ProgramRun run{"", -1};
    FILE* pipe = popen(commandLine.c_str(), "r");
    if (!pipe) {
        return run;
    }
    char buffer[256];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.output.append(buffer, got);
    }
    // Only after end of file: closing the pipe earlier would lose output.
    const int waited = pclose(pipe);
    run.status = WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
    return run;
}
