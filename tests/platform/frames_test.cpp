#include "core/game_state.h"
#include "platform/frames.h"
#include "support/headless.h"

#include <gtest/gtest.h>

#include <cstdint>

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

}  // namespace
