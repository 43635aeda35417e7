// The browser's last screen: white, with the title colour's thanks and a
// line on how to play again, and nothing of a flight.
#include "game/leaving.h"
#include "platform/sdl_state.h"
#include "screens/screen_testing.h"

namespace {

class EndedScreenTest : public HeadlessTest {};

TEST_F(EndedScreenTest, SaysTheGameHasEndedOnWhite)
{
    ScreenScript script({});
    showEndedScreen();
    EXPECT_EQ(script.trace(), "E");
    const SDL_Rect wholeWindow{0, 0, windowWidth, windowHeight};
    const Rgb title{titleColour.r, titleColour.g, titleColour.b};
    EXPECT_GT(countPixels(wholeWindow, title), 100) << "the thanks in the title colour";
    EXPECT_GT(countPixels(SDL_Rect{0, 260, windowWidth, 60}, Rgb{0, 0, 0}), 50)
        << "the line on how to play again, in black below it";
    EXPECT_GT(countPixels(wholeWindow, Rgb{255, 255, 255}), windowWidth * windowHeight / 2);
}

}  // namespace
