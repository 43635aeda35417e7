/*
 * Checks that work queued with afterNextFrame waits for presentFrame and then runs a single time.
 */
#include "base/frames.h"
#include "support/headless.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class FramesTest : public HeadlessTest {};

// Sound and gamepads start this way: after the first picture, and once.
TEST_F(FramesTest, WorkForTheNextFrameRunsOnceRightAfterItIsPresented)
{
    // The test compares with this count, so it need not start at 0.
    const std::int64_t before = framesPresented(Screen::mainMenu);
    // No frame count is -1, so this value shows that the work has not run.
    std::int64_t framesWhenRun = -1;
    int runs = 0;
    afterNextFrame([&] {
        ++runs;
        framesWhenRun = framesPresented(Screen::mainMenu);
    });
    EXPECT_EQ(runs, 0) << "nothing runs before a frame is presented";
    presentFrame(Screen::mainMenu);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(framesWhenRun, before + 1) << "the frame is counted first";
    presentFrame(Screen::mainMenu);
    EXPECT_EQ(runs, 1) << "and it runs only once";
}

}  // namespace
