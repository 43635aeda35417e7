// The board's sense of time: a clock a test can drive, and the days a
// flight may be for. The game's daily course follows the player's local
// date, so a day is today for someone from the moment it starts at UTC+14
// until it ends at UTC-12.
#pragma once

#include "core/course_random.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

// Milliseconds since 1970-01-01 00:00 UTC. The server reads the system's
// clock; the tests give one they move themselves.
using BoardClock = std::function<std::int64_t()>;
BoardClock systemClock();

inline constexpr std::int64_t millisPerSecond = 1000;
inline constexpr std::int64_t millisPerMinute = 60 * millisPerSecond;
inline constexpr std::int64_t millisPerHour = 60 * millisPerMinute;
inline constexpr std::int64_t millisPerDay = 24 * millisPerHour;

// The earliest and the latest time zones on Earth.
inline constexpr std::int64_t westmostOffset = -12 * millisPerHour;
inline constexpr std::int64_t eastmostOffset = 14 * millisPerHour;

// The date of days since 1970-01-01 (the inverse of daysSinceEpoch).
LocalDate dateOfDay(std::int64_t days);
// The UTC date at a time.
LocalDate utcDateAt(std::int64_t millis);

// Whether the date is today somewhere on Earth at that time.
bool isTodaySomewhere(const LocalDate& date, std::int64_t nowMillis);

// "2026-12-18" as a real date, or nothing.
std::optional<LocalDate> readDate(std::string_view text);
