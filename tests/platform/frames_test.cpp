#include "platform/frames.h"
#include "platform/sdl_state.h"
#include "support/headless.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

class FramesTest : public HeadlessTest {};

// Drawn once where the window holds whole pictures, on the canvas (scaled
// with bars) where it does not; the choice follows the window's size from
// the frame after it changes. The tests' software renderer draws straight
// only at the picture's own size: it scales the canvas once instead of
// every copy.
TEST_F(FramesTest, AFrameIsDrawnOnTheWindowOnlyWhereItHoldsWholePictures)
{
    struct Case {
        int width, height;
        bool onCanvas;
    };
    // clang-format off
    const Case cases[] = {
        {640, 480, false},
        {800, 540, true},   // bars on both sides
        {1280, 960, true},  // twice the picture, scaled from the canvas
        {1280, 961, true},  // one row too many
        {640, 480, false},  // and back
    };
    // clang-format on
    for (const Case& c : cases) {
        SDL_SetWindowSize(window, c.width, c.height);
        SDL_PumpEvents();
        presentFrame(Screen::mainMenu);
        EXPECT_EQ(SDL_GetRenderTarget(renderer) == canvasTexture, c.onCanvas)
            << c.width << " x " << c.height;
    }
}

// A clock and a sleep that the test owns: sleeping moves the clock on.
std::uint64_t pacedMicros = 0;
std::vector<std::uint32_t> sleptMillis;

std::uint64_t pacedClock()
{
    return pacedMicros;
}

void pacedSleep(std::uint32_t millis)
{
    sleptMillis.push_back(millis);
    pacedMicros += std::uint64_t{millis} * 1000;
}

class FramePacingTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        pacedMicros = 1000000;
        sleptMillis.clear();
        setPacingClock(pacedClock, pacedSleep);
        framePacingEnabled = true;
        // A window of whole pictures on a display that states no rate, as
        // SDL's dummy driver is: the pacing counts 60 Hz.
        SDL_SetWindowSize(window, windowWidth, windowHeight);
    }
    void TearDown() override
    {
        framePacingEnabled = false;
        setPacingClock(nullptr, nullptr);
    }

    // Sleeps taken by presenting one frame that took this long to make.
    std::vector<std::uint32_t> sleepsAfterAFrameOf(std::uint64_t micros)
    {
        pacedMicros += micros;
        sleptMillis.clear();
        presentFrame(Screen::mainMenu);
        return sleptMillis;
    }
};

TEST_F(FramePacingTest, AfterAQuickFrameThePacerSleepsTheRestOfTheInterval)
{
    presentFrame(Screen::mainMenu);  // the first frame has none before it
    // 1/60 s is 16,667 us: after 5 ms, the whole milliseconds of the
    // 11,667 us left; after 16 ms, none of the 667 us left.
    EXPECT_EQ(sleepsAfterAFrameOf(5000), std::vector<std::uint32_t>{11});
    EXPECT_EQ(sleepsAfterAFrameOf(16000), std::vector<std::uint32_t>{0});
    EXPECT_EQ(sleepsAfterAFrameOf(1000), std::vector<std::uint32_t>{15});
}

TEST_F(FramePacingTest, ALateFrameIsNotHeldBackAndTheNextCountsFromIt)
{
    presentFrame(Screen::mainMenu);
    EXPECT_EQ(sleepsAfterAFrameOf(40000), std::vector<std::uint32_t>{0});
    EXPECT_EQ(sleepsAfterAFrameOf(5000), std::vector<std::uint32_t>{11})
        << "the interval counts from the late frame's present";
}

// A player who mashes keys between a flight and a light screen, or pauses
// and goes on, sees the whole picture change at most three times a second:
// each change comes a third of a second after the one before, less at most
// the one refresh interval slept after a present. Frames that change
// nothing are not held back.
TEST_F(FramePacingTest, TheWholePictureChangesAtMostThreeTimesASecond)
{
    struct Present {
        Screen screen;
        bool dimmed;
        bool changes;
    };
    const Present presents[] = {
        {Screen::mainMenu, false, false}, {Screen::flight, false, true},
        {Screen::gameOver, false, true},  {Screen::flight, false, true},
        {Screen::flight, false, false},   {Screen::flight, true, true},
        {Screen::flight, true, false},    {Screen::flight, false, true},
        {Screen::options, false, true},   {Screen::mainMenu, false, false},
    };
    std::uint64_t lastChange = 0;
    for (const Present& present : presents) {
        pacedMicros += 2000;  // a quick frame
        const std::uint64_t before = pacedMicros;
        presentFrame(present.screen, present.dimmed);
        if (!present.changes) {
            EXPECT_LE(pacedMicros - before, 17000u) << "held back without a change";
            continue;
        }
        if (lastChange != 0) {
            EXPECT_GE(pacedMicros - lastChange, 1000000u / 3 - 17000) << "a change too soon";
        }
        lastChange = pacedMicros;
    }
}

TEST_F(FramePacingTest, WithoutPacingNothingSleeps)
{
    framePacingEnabled = false;
    presentFrame(Screen::mainMenu);
    EXPECT_TRUE(sleepsAfterAFrameOf(1000).empty());
}

}  // namespace
