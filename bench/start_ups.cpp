/*
 * Spawns the program once per iteration, reaps it with wait4 and reports the child's own CPU time
 * as manual time, which the benchmark library uses only for benchmarks registered with
 * UseManualTime.
 */
#include "start_ups.h"

#include "ratio_report.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>  // environ, with glibc's default feature set

#include <chrono>

namespace {

double seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

}  // namespace

void startUps(benchmark::State& state, const char* path, const char* argument)
{
    // A null argument ends the list early, so the program then gets only its path.
    char* const arguments[] = {const_cast<char*>(path), const_cast<char*>(argument), nullptr};
    double wallSeconds = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        pid_t child = -1;
        int status = 0;
        rusage usage{};
        // The order matters: status is examined only once wait4 has filled it in.
        if (posix_spawn(&child, path, nullptr, nullptr, arguments, environ) != 0 ||
            wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the start-up program failed");
            break;
        }
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.SetIterationTime(seconds(usage.ru_utime) + seconds(usage.ru_stime));
    }
    // Averaged over the iterations: three runs totalling 0.6 s show as 200 ms.
    state.counters[wallTimeCounter] =
        benchmark::Counter(wallSeconds * 1e3, benchmark::Counter::kAvgIterations);
}
