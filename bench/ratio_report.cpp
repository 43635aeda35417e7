#include "ratio_report.h"

#include <cstdio>

namespace {

// The fastest repetition stands for the benchmark: on a machine shared with
// other work, a slower one only tells how much the others got in the way.
// Without repetitions the run itself stands for it. 0 when the run does not.
int standing(const benchmark::BenchmarkReporter::Run& run)
{
    if (run.error_occurred) {
        return 0;
    }
    if (run.run_type == benchmark::BenchmarkReporter::Run::RT_Iteration) {
        return 1;
    }
    return run.aggregate_name == fastestRepetition ? 2 : 0;
}

// The time a benchmark is measured by: CPU time, unless it asked for real or
// manual time.
double secondsPerIteration(const benchmark::BenchmarkReporter::Run& run)
{
    const double time =
        run.run_name.time_type.empty() ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
    return time / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

// Picks a unit that keeps three or four significant digits.
void printDuration(double seconds)
{
    if (seconds >= 1e-3) {
        std::printf(" %.2f ms |", seconds * 1e3);
    } else if (seconds >= 1e-6) {
        std::printf(" %.1f us |", seconds * 1e6);
    } else {
        std::printf(" %.1f ns |", seconds * 1e9);
    }
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        const int rank = standing(run);
        const std::string& name = run.run_name.function_name;
        if (rank == 0 || rank < standingOf[name]) {
            continue;
        }
        standingOf[name] = rank;
        double frames = 1;
        const auto counter = run.counters.find(framesPerIteration);
        if (counter != run.counters.end() && counter->second.value > 0) {
            frames = counter->second.value;
        }
        secondsPerFrame[name] = secondsPerIteration(run) / frames;
        const auto wall = run.counters.find(wallTimeCounter);
        if (wall != run.counters.end()) {
            secondsPerFrame[name + wallTimeSuffix] = wall->second.value * 1e-3 / frames;
        }
    }
}

void RatioReporter::printTable(const std::vector<RatioRow>& rows) const
{
    std::printf("\n| Measurement | Game | Bare | Ratio | Target |\n");
    std::printf("|---|---:|---:|---:|---:|\n");
    for (const RatioRow& row : rows) {
        const auto game = secondsPerFrame.find(row.game);
        if (game == secondsPerFrame.end()) {
            continue;
        }
        std::printf("| %s |", row.label.c_str());
        printDuration(game->second);
        const auto bare = secondsPerFrame.find(row.bare);
        if (bare == secondsPerFrame.end()) {
            std::printf(" - | - | - |\n");
            continue;
        }
        printDuration(bare->second);
        const double ratio = game->second / bare->second;
        if (row.target <= 0) {
            std::printf(" %.2f | - |\n", ratio);
            continue;
        }
        std::printf(" %.2f | <= %.2f%s |\n", ratio, row.target,
                    ratio <= row.target ? "" : " (missed)");
    }
    std::fflush(stdout);
}
