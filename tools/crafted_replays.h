// Replay files written out by hand, a good one of each course and hostile
// ones of every kind the reader must refuse: the replay fuzzer's seeds
// (make_fuzz_seeds.cpp) and the tables of the reader's tests both come from
// here. Written as text, never through the game's own writer.
#pragma once

#include <string>
#include <vector>

// A flight on every day's course, with eight turns of `rising`.
std::string everydayReplayText();
// A flight on the daily course of 2025-06-01, its state that date's.
std::string dailyReplayText();

struct CraftedReplay {
    const char* name;
    std::string bytes;
    const char* problem;  // what the reader says after the file's name
};

// Every hostile file, with the words the reader must find for it.
std::vector<CraftedReplay> hostileReplays();
