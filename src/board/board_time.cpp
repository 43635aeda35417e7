/*
 * Turns clock readings into calendar days and checks dates that come in as text. Times become
 * whole UTC days first, and a time zone is applied by shifting the milliseconds before that
 * division.
 */
#include "board/board_time.h"

#include "core/replay.h"

#include <chrono>

BoardClock systemClock()
{
    return [] {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    };
}

// Howard Hinnant's civil_from_days, in whole numbers: eras of 400 years
// of 146,097 days, counted from 0000-03-01.
LocalDate dateOfDay(std::int64_t days)
{
    const std::int64_t z = days + 719'468;
    // Day 0 gives z = 719,468, era 4, day 135,080 of the era, year 369 and day 306 from 1 March:
    // 1970-01-01.
    const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const std::int64_t dayOfEra = z - era * 146'097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    // Years here start in March, so January and February belong to the next calendar year.
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    // Plain division rounds towards zero: -1 ms would land on day 0 instead of day -1, 1969-12-31.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

LocalDate utcDateAt(std::int64_t millis)
{
    return dateOfDay(floorDiv(millis, millisPerDay));
}

bool isTodaySomewhere(const LocalDate& date, std::int64_t nowMillis)
{
    const std::int64_t day = daysSinceEpoch(date);
    // At 2026-12-18 11:00 UTC the range runs from the 17th to the 19th, so three dates pass.
    return day >= daysSinceEpoch(utcDateAt(nowMillis + westmostOffset)) &&
           day <= daysSinceEpoch(utcDateAt(nowMillis + eastmostOffset));
}

std::optional<LocalDate> readDate(std::string_view text)
{
    // The length is tested first, so the fixed positions read below exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t at = starts[i]; at < starts[i] + lengths[i]; ++at) {
            if (text[at] < '0' || text[at] > '9') {
                return std::nullopt;
            }
            parts[i] = parts[i] * 10 + (text[at] - '0');
        }
    }
    const LocalDate date{parts[0], parts[1], parts[2]};
    if (!isRealDate(date) || dateText(date) != text) {
        return std::nullopt;
    }
    return date;
}
