// Whole runs of a start-up program, timed for the benchmarks.
#pragma once

#include <benchmark/benchmark.h>

// Starts a program and waits for it to end; every iteration is one whole run.
// The time taken is the CPU time the program used, in user and kernel mode,
// on all its threads; the wall time from the start to the end, which the
// player waits for, goes along as a counter. On a machine shared with other
// work the wall time also tells how long the program waited for a core, so
// the game and the bare program take turns and the fastest run of each
// counts.
// `argument`, when not null, is passed to the program.
void startUps(benchmark::State& state, const char* path, const char* argument);
