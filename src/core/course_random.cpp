#include "core/course_random.h"

namespace {

std::uint32_t rotateRight(std::uint32_t value, std::uint32_t by)
{
    return (value >> by) | (value << ((32u - by) & 31u));
}

// The finaliser of SplitMix64: spreads neighbouring inputs (two days in a
// row) over the whole range of states.
std::uint64_t mixBits(std::uint64_t value)
{
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

}  // namespace

int nextRandom(std::uint64_t& state)
{
    const std::uint64_t old = state;
    state = old * generatorMultiplier + generatorIncrement;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The top bit is dropped so that the number is never negative as an int.
    return static_cast<int>(rotateRight(shifted, rotation) >> 1);
}

bool isRealDate(const LocalDate& date)
{
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 &&
           date.day >= 1 && date.day <= daysInMonth(date.year, date.month);
}

std::int64_t daysSinceEpoch(const LocalDate& date)
{
    // Counted in years that start on 1 March, so that a leap day ends its
    // year: the civil-from-days arithmetic of the proleptic Gregorian calendar.
    const std::int64_t year = date.month <= 2 ? date.year - 1 : date.year;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t monthFromMarch = date.month > 2 ? date.month - 3 : date.month + 9;
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

std::uint64_t courseStateOf(const LocalDate& date)
{
    const auto number = static_cast<std::uint64_t>(date.year * 10000 + date.month * 100 + date.day);
    return mixBits(number ^ startGeneratorState);
}
