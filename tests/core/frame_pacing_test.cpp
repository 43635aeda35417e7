#include "core/frame_pacing.h"

#include <gtest/gtest.h>

namespace {

TEST(FramePacing, RefreshIntervalFollowsTheDisplayOrSixtyHertz)
{
    EXPECT_EQ(refreshIntervalMicros(60), 16666);
    EXPECT_EQ(refreshIntervalMicros(144), 6944);
    EXPECT_EQ(refreshIntervalMicros(0), 16666);   // unknown
    EXPECT_EQ(refreshIntervalMicros(-1), 16666);  // nonsense from a driver
}

struct PacingCase {
    std::int64_t elapsedMicros;
    std::uint32_t expectedDelay;
    const char* what;
};

TEST(FramePacing, SleepsOutOnlyWhatIsLeftOfTheInterval)
{
    constexpr std::int64_t interval = 16666;
    const PacingCase cases[] = {
        {100, 16, "no vertical sync: a frame 0.1 ms after the last waits almost all of it"},
        {10000, 6, "part of the interval gone"},
        {16000, 0, "less than a millisecond left is not slept"},
        {16666, 0, "vertical sync held the present back a whole interval"},
        {33333, 0, "a late frame never waits"},
        {-5, 0, "a clock that went backwards never makes it wait"},
    };
    for (const PacingCase& c : cases) {
        EXPECT_EQ(pacingDelayMillis(c.elapsedMicros, interval), c.expectedDelay) << c.what;
    }
}

}  // namespace

namespace {

TEST(FramePacing, AChangeOfThePictureWaitsOutAThirdOfASecondRoundedUp)
{
    struct Case {
        std::int64_t since;
        std::uint32_t wait;
    };
    const Case cases[] = {
        {0, 334},      // right after the change before
        {16667, 317},  // a frame later
        {333000, 1},   // 334 us short: rounded up to a whole millisecond
        {333334, 0},   // a third of a second: on time
        {5000000, 0},  // long after
        {-1000, 0},    // a clock that went back holds nothing back
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pictureChangeDelayMillis(c.since), c.wait) << c.since << " us";
    }
}

}  // namespace
