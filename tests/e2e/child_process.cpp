#include "e2e/child_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

std::vector<char*> pointersTo(const std::vector<std::string>& words)
{
    std::vector<char*> pointers;
    for (const std::string& word : words) {
        pointers.push_back(const_cast<char*>(word.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Between fork and exec only calls that are safe in a forked child.
bool redirect(int descriptor, const char* path, int flags)
{
    const int opened = open(path, flags, 0644);
    return opened >= 0 && dup2(opened, descriptor) >= 0 && close(opened) == 0;
}

[[noreturn]] void becomeChild(const ChildSetup& setup, pid_t parent, char* const* argv,
                              char* const* envp)
{
    constexpr int execFailed = 127;
    prctl(PR_SET_PDEATHSIG, setup.orphanSignal);
    if (getppid() != parent) {
        _exit(execFailed);  // the test died before the line above took effect
    }
    if (!redirect(STDIN_FILENO, "/dev/null", O_RDONLY) ||
        !redirect(STDOUT_FILENO, setup.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC) ||
        !redirect(STDERR_FILENO, setup.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC) ||
        chdir(setup.directory.c_str()) != 0) {
        _exit(execFailed);
    }
    execvpe(argv[0], argv, envp);
    _exit(execFailed);
}

}  // namespace

pid_t spawnChild(const ChildSetup& setup)
{
    // Everything the child needs is made before the fork.
    const std::vector<char*> argv = pointersTo(setup.arguments);
    const std::vector<char*> envp = pointersTo(setup.environment);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        becomeChild(setup, parent, argv.data(), envp.data());
    }
    return pid;
}
