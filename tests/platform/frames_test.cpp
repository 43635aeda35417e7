#include "core/game_state.h"
#include "platform/frames.h"
#include "support/headless.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class FramesTest : public HeadlessTest {};

// Drawn once where the window holds whole pictures, on the canvas (scaled
// with bars) where it does not; the choice follows the window's size from
// the frame after it changes.
TEST_F(FramesTest, AFrameIsDrawnOnTheWindowOnlyWhereItHoldsWholePictures)
{
    struct Case {
        int width, height;
        bool onCanvas;
    };
    const Case cases[] = {
        {1280, 960, false},                      // twice the picture
        {800, 540, true},                        // bars on both sides
        {1920, 1440, false}, {1280, 961, true},  // one row too many
        {640, 480, false},
    };
    for (const Case& c : cases) {
        SDL_SetWindowSize(window, c.width, c.height);
        SDL_PumpEvents();
        presentFrame(Screen::mainMenu);
        EXPECT_EQ(SDL_GetRenderTarget(renderer) == canvasTexture, c.onCanvas)
            << c.width << " x " << c.height;
    }
}

}  // namespace
