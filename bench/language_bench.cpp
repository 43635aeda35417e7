// What speaking a language adds to the start: the game's start-up to the
// first menu frame in German (its catalogue alone), in Japanese and in
// Arabic (a catalogue and a face of their own, and HarfBuzz's shaping)
// against the same start in English, which reads no catalogue. Headless, run
// from the build directory, where locale/ lies.
#include "headless_start.h"
#include "ratio_report.h"
#include "shell/shutdown.h"
#include "start_ups.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr double startUpMinSeconds = 1.0;

double fastest(const std::vector<double>& times)
{
    return times.empty() ? 0 : *std::min_element(times.begin(), times.end());
}

void registerBenchmarks()
{
    for (const char* code : {"en", "de", "ja", "ar"}) {
        benchmark::RegisterBenchmark((std::string("startUp/") + code).c_str(), startUps,
                                     PIVRA_START_GAME, code)
            ->UseManualTime()
            ->MinTime(startUpMinSeconds)
            ->ComputeStatistics(fastestRepetition, fastest)
            ->Unit(benchmark::kMillisecond);
    }
}

const std::vector<RatioRow> tableRows = {
    {"Start-up to first menu frame, German against English", "startUp/de", "startUp/en", 1.05},
    {"Start-up to first menu frame, Japanese against English", "startUp/ja", "startUp/en", 1.05},
    {"Start-up to first menu frame, Arabic against English", "startUp/ar", "startUp/en", 1.05},
};

}  // namespace

int main(int argc, char* argv[])
{
    benchmark::Initialize(&argc, argv);
    if (!startHeadless()) {
        return 1;
    }
    registerBenchmarks();
    RatioReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable(tableRows);
    benchmark::Shutdown();
    shutDown();
    return 0;
}
