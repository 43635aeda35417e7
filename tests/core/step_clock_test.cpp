#include "core/step_clock.h"
#include "core/window_scale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

constexpr std::uint64_t startMicros = 5000000;  // any start will do

// The steps a flight runs over `seconds` of frames at a steady rate. As in
// a flight, the first frame comes right after the clock starts; it runs the
// flight's first step.
int stepsAt(double rate, double seconds, int speed = designedSpeed)
{
    StepClock clock;
    clock.restart(startMicros, speed);
    int steps = 0;
    const auto frames = static_cast<int>(rate * seconds);
    for (int frame = 0; frame < frames; ++frame) {
        steps += clock.stepsFor(startMicros + static_cast<std::uint64_t>(frame * 1e6 / rate));
    }
    return steps;
}

TEST(StepClock, TenSecondsRunSixHundredStepsAtAnyRefreshRate)
{
    for (const double rate : {30.0, 60.0, 75.0, 120.0, 144.0, 240.0, 59.94}) {
        EXPECT_NEAR(stepsAt(rate, 10.0), 600, 1) << rate << " Hz";
    }
}

// A slower game runs the same steps further apart: ten seconds at 70 % run
// the steps of seven, at any refresh rate.
TEST(StepClock, AtAGameSpeedTheStepsOfTenSecondsTakeTenSecondsOverTheSpeed)
{
    for (int speed = designedSpeed; speed >= slowestSpeed; speed -= speedStep) {
        for (const double rate : {60.0, 144.0, 59.94}) {
            EXPECT_NEAR(stepsAt(rate, 10.0, speed), 6 * speed, 1)
                << speed << " %, " << rate << " Hz";
        }
    }
}

TEST(StepClock, TenSecondsOfJitteredFramesRunSixHundredSteps)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint64_t> frameMicros(2000, 40000);
    StepClock clock;
    clock.restart(startMicros);
    std::uint64_t now = startMicros;
    int steps = clock.stepsFor(now);
    while (now < startMicros + 10000000) {
        now += frameMicros(random);
        steps += clock.stepsFor(now);
    }
    // The last frame may land up to one frame past the ten seconds; the
    // world runs up to one step ahead of real time.
    const double seconds = static_cast<double>(now - startMicros) / 1e6;
    EXPECT_NEAR(steps, seconds * 60 + 1, 1.0);
}

TEST(StepClock, EveryFrameAtSixtyHertzWithHalfAMillisecondOfNoiseRunsOneStep)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<std::uint64_t> frameMicros(16667 - 500, 16667 + 500);
    StepClock clock;
    clock.restart(startMicros);
    std::uint64_t now = startMicros;
    ASSERT_EQ(clock.stepsFor(now), 1);
    for (int frame = 1; frame <= 3600; ++frame) {
        now += frameMicros(random);
        ASSERT_EQ(clock.stepsFor(now), 1) << "frame " << frame;
        ASSERT_EQ(clock.progress(), 1.0) << "frame " << frame << " drawn at its step";
    }
}

TEST(StepClock, AStallOfThreeSecondsRunsATenthOfASecondOfStepsAndDropsTheRest)
{
    StepClock clock;
    clock.restart(startMicros);
    std::uint64_t now = startMicros;
    ASSERT_EQ(clock.stepsFor(now), 1);
    now += 3000000;
    EXPECT_EQ(clock.stepsFor(now), 6) << "a tenth of a second of steps";
    EXPECT_EQ(clock.progress(), 1.0) << "drawn at the last step: the world leads by nothing";
    now += 16667;
    EXPECT_EQ(clock.stepsFor(now), 1) << "the stall's time is gone";
    now += 16667;
    EXPECT_EQ(clock.stepsFor(now), 1);
}

// A display far faster than the world, or frames that come in bursts: no
// frame is so close to the one before that its time is lost.
TEST(StepClock, FramesLessThanAMillisecondApartStillAddUpToTheirTime)
{
    for (const std::uint64_t apart : {100u, 500u, 999u}) {
        StepClock clock;
        clock.restart(startMicros);
        std::uint64_t now = startMicros;
        int steps = clock.stepsFor(now);
        double lastProgress = clock.progress();
        bool progressMoves = true;
        while (now < startMicros + 1000000) {
            now += apart;
            const int owed = clock.stepsFor(now);
            // Between steps each frame is drawn further along than the one
            // before it.
            progressMoves = progressMoves && (owed > 0 || clock.progress() > lastProgress);
            steps += owed;
            lastProgress = clock.progress();
        }
        const double seconds = static_cast<double>(now - startMicros) / 1e6;
        EXPECT_NEAR(steps, seconds * 60 + 1, 1.0) << apart << " us apart";
        EXPECT_TRUE(progressMoves) << apart << " us apart";
    }
}

TEST(StepClock, AtOneHundredAndTwentyHertzFramesAlternateBetweenHalfWayAndTheStep)
{
    StepClock clock;
    clock.restart(startMicros);
    std::uint64_t now = startMicros;
    ASSERT_EQ(clock.stepsFor(now), 1);
    for (int frame = 0; frame < 10; ++frame) {
        now += frame % 3 == 2 ? 8334u : 8333u;  // 120 Hz in whole microseconds
        const int steps = clock.stepsFor(now);
        EXPECT_EQ(steps, frame % 2 == 0 ? 1 : 0) << "frame " << frame;
        EXPECT_NEAR(clock.progress(), frame % 2 == 0 ? 0.5 : 1.0, 0.001) << "frame " << frame;
    }
}

TEST(StepClock, PausedTimeIsNotOwed)
{
    StepClock clock;
    clock.restart(startMicros);
    ASSERT_EQ(clock.stepsFor(startMicros), 1);
    clock.skipTo(startMicros + 5000000);
    EXPECT_EQ(clock.stepsFor(startMicros + 5000000 + 16667), 1);
}

TEST(StepClock, AClockThatGoesBackOwesNothing)
{
    StepClock clock;
    clock.restart(startMicros);
    EXPECT_EQ(clock.stepsFor(startMicros - 1000000), 0);
}

std::uint64_t fixedClock()
{
    return 42;
}

TEST(StepClock, TheClockFunctionCanBeReplacedAndPutBack)
{
    setClock(fixedClock);
    EXPECT_EQ(clockMicros(), 42u);
    setClock(nullptr);
    const std::uint64_t before = steadyClockMicros();
    EXPECT_GE(clockMicros(), before);
}

struct ScaleCase {
    int usableWidth;
    int usableHeight;
    int scale;
};

TEST(WindowScale, TheLargestWholeMultipleThatFitsWithATitleBar)
{
    const ScaleCase cases[] = {
        {1920, 1050, 2},                   // 1080p less a panel
        {2560, 1400, 2},                   // 1440p: 3x is 1440 rows, no room for the title bar
        {3840, 2100, 4},                   // 4K
        {3200, 1800, 3}, {1280, 1000, 2},  // 2x just fits both ways
        {1279, 1000, 1}, {1280, 999, 1},  {1024, 768, 1},  // Xvfb's default screen
        {640, 480, 1},  // not even 1x fits with a title bar: 1x all the same
        {0, 0, 1},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_EQ(startScale(c.usableWidth, c.usableHeight), c.scale)
            << c.usableWidth << " x " << c.usableHeight;
    }
}

}  // namespace
