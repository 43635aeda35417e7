// Frame pacing arithmetic, kept free of SDL calls so it is tested without a
// display. Where vertical sync paces the presents these never ask for a wait.
#pragma once

#include <cstdint>

constexpr int fallbackRefreshRate = 60;  // Hz, when the display does not say

// One refresh interval in microseconds for a refresh rate in Hz; an unknown
// (zero or negative) rate counts as the fallback rate.
std::int64_t refreshIntervalMicros(int refreshRate);

// Whole milliseconds to sleep after a present that came elapsedMicros after
// the previous one, so that frames are never closer than one interval.
// Sub-millisecond remainders are not slept: the next frame absorbs them.
std::uint32_t pacingDelayMillis(std::int64_t elapsedMicros, std::int64_t intervalMicros);

// A sudden change of the whole picture (a dark flight to a light screen and
// back, the pause's veil on or off) comes at most three times a second, as
// players who are sensitive to flashing need: one that would come sooner
// after the change before waits out the rest of a third of a second.
constexpr std::int64_t pictureChangeMicros = 1000000 / 3 + 1;

// Whole milliseconds to wait before a change of the picture that comes
// sinceChangeMicros after the change before, rounded up so that the wait
// never falls short.
std::uint32_t pictureChangeDelayMillis(std::int64_t sinceChangeMicros);
