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
