// The generator's numbers, the daily courses' states and the calendar
// arithmetic. Every expected number comes from a separate implementation of
// the generator (checked against the published reference outputs of
// PCG32) and from Python's own calendar, so that a build whose arithmetic
// differs, the browser's included, fails here.
#include "core/course_random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

TEST(CourseRandom, AFreshGeneratorDrawsTheSameNumbersEveryRun)
{
    std::uint64_t state = startGeneratorState;
    std::vector<int> drawn;
    for (int i = 0; i < 6; ++i) {
        drawn.push_back(nextRandom(state));
    }
    EXPECT_EQ(drawn, (std::vector<int>{177624006, 527790091, 1611169475, 1454360384, 879377048,
                                       1341218330}));
}

TEST(CourseRandom, NumbersAreNeverNegativeAndSpreadOverTheWholeRange)
{
    std::uint64_t state = startGeneratorState;
    int highest = 0;
    std::set<int> gaps;
    for (int i = 0; i < 100000; ++i) {
        const int number = nextRandom(state);
        ASSERT_GE(number, 0);
        highest = number > highest ? number : highest;
        gaps.insert(number % 150);
    }
    EXPECT_GT(highest, 2'000'000'000);
    EXPECT_EQ(gaps.size(), 150u) << "every gap of pair 1 comes up";
}

TEST(CourseRandom, EachDateHasItsOwnCourseTheSameForEveryone)
{
    EXPECT_EQ(courseStateOf({2025, 6, 1}), 0x2980ea1d9791d737ULL);
    EXPECT_EQ(courseStateOf({2025, 6, 2}), 0x8666759f324a6eb0ULL);
    EXPECT_EQ(courseStateOf({2024, 2, 29}), 0x60249bb37e43404bULL);
}

struct DateCase {
    LocalDate date;
    bool real;
    std::int64_t days;  // since 1970-01-01, when real
};

TEST(CourseRandom, DatesAreCheckedAndCountedInDays)
{
    const DateCase cases[] = {
        {{1970, 1, 1}, true, 0},      {{1969, 12, 31}, true, -1}, {{2000, 3, 1}, true, 11017},
        {{2024, 2, 29}, true, 19782}, {{1, 1, 1}, true, -719162}, {{9999, 12, 31}, true, 2932896},
        {{2023, 2, 29}, false, 0},    {{1900, 2, 29}, false, 0},  {{2025, 4, 31}, false, 0},
        {{2025, 13, 1}, false, 0},    {{2025, 0, 1}, false, 0},   {{2025, 1, 0}, false, 0},
        {{0, 1, 1}, false, 0},        {{10000, 1, 1}, false, 0},
    };
    for (const DateCase& c : cases) {
        const LocalDate& d = c.date;
        EXPECT_EQ(isRealDate(d), c.real) << d.year << "-" << d.month << "-" << d.day;
        if (c.real) {
            EXPECT_EQ(daysSinceEpoch(d), c.days) << d.year << "-" << d.month << "-" << d.day;
        }
    }
}

}  // namespace
