// The random numbers behind the gaps: a generator written out in whole
// 64-bit arithmetic, so that the desktop's and the browser's standard
// libraries draw exactly the same sequence, and a flight is fixed by the
// generator's state at take-off and the steps at which the player rises.
#pragma once

#include <cstdint>

// A permuted congruential generator (PCG32, XSH RR): a 64-bit linear
// congruential state, and a 32-bit output made from it by a shift, an xor
// and a rotation. Its one stream is fixed: the state alone is all there is
// to record.
inline constexpr std::uint64_t generatorMultiplier = 6364136223846793005ULL;
inline constexpr std::uint64_t generatorIncrement = 1442695040888963407ULL;

// The state every run starts from: the generator is never seeded, and its
// sequence goes on from flight to flight.
inline constexpr std::uint64_t startGeneratorState = 0x853c49e6748fea9bULL;

// The next number, 0 to 2^31 - 1, like the C library's rand on the desktop
// and far wider than any gap's range; moves the state on by one.
int nextRandom(std::uint64_t& state);

// A day of the local calendar.
struct LocalDate {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to the month's length
    bool operator==(const LocalDate& other) const
    {
        return year == other.year && month == other.month && day == other.day;
    }
    bool operator!=(const LocalDate& other) const { return !(*this == other); }
};

// Whether the date exists (years 1 to 9999 of the Gregorian calendar).
bool isRealDate(const LocalDate& date);

// Days from 1970-01-01 to a real date, negative before it.
std::int64_t daysSinceEpoch(const LocalDate& date);

// The generator's state at take-off on the daily course of a date: the same
// for every player on that date, and far from every other day's state.
std::uint64_t courseStateOf(const LocalDate& date);
