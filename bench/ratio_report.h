// Google Benchmark's console output, and after it the table that sets each
// screen's frame next to its bare frame.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Benchmarks whose iteration is more than one frame say how many frames an
// iteration holds in this counter; the table shows time per frame.
inline constexpr const char* framesPerIteration = "frames";

// Benchmarks timed by CPU time can report their wall time beside it, in
// milliseconds per iteration, in this counter; the table finds it under the
// benchmark's name followed by wallTimeSuffix.
inline constexpr const char* wallTimeCounter = "wallMs";
inline constexpr const char* wallTimeSuffix = "/wall";

// The statistic, over the repetitions, that the table shows.
inline constexpr const char* fastestRepetition = "min";

// One row of the table: a measurement of the game, the bare one it is set
// against (empty for none), and the largest ratio aimed at (0: no target).
struct RatioRow {
    std::string label;
    std::string game;
    std::string bare;
    double target;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& runs) override;

    // A Markdown table: time per frame (or per start-up) of the game and of
    // the bare program, their ratio and the target. The fastest repetition
    // when there are several.
    void printTable(const std::vector<RatioRow>& rows) const;

private:
    std::map<std::string, double> secondsPerFrame;
    std::map<std::string, int> standingOf;  // what the value above comes from
};
