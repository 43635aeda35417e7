// The menus played from the keyboard alone in the real window: the focus
// moves with Tab and the arrow keys, lights its button, and Return acts on
// it; the mouse takes the lighting back.
#include "e2e/whole_program.h"
#include "platform/sdl_state.h"

#include <string>
#include <vector>

namespace {

class KeyboardMenusTest : public WholeProgramTest {
protected:
    void SetUp() override
    {
        startGame();
        waitForScreen(ShownScreen::mainMenu);
    }
};

constexpr ButtonLook o = ButtonLook::idle;
constexpr ButtonLook X = ButtonLook::lit;

TEST_F(KeyboardMenusTest, TabAndArrowsChooseTheSecondCharacterAndPlayWithoutAMouse)
{
    const std::vector<SDL_Rect> menu = {menuPlayRect(), menuOptionsRect(), menuExitRect()};
    press("Tab");
    press("Tab");
    expectLooks(menu, {o, X, o}, "Options focused");
    press("Return");
    waitForScreen(ShownScreen::options);

    const std::vector<SDL_Rect> options = {optionsBackRect(), optionsExitRect()};
    press("Down");
    press("Right");
    press("Return");
    waitFor([](const Screenshot& shot) { return markerX(shot) == char2IconRect.x; },
            "the marker on the second character");
    press("Down");
    expectLooks(options, {X, o}, "Back focused");
    press("Return");
    waitForScreen(ShownScreen::mainMenu);

    // No focus on a new visit; Up starts from the last button.
    expectLooks(menu, {o, o, o}, "no focus on the menu again");
    press("Up");
    expectLooks(menu, {o, o, X}, "Exit focused");
    moveTo(emptySpot.x, emptySpot.y);
    expectLooks(menu, {o, o, o}, "the mouse cleared the focus");
    press("Return");  // with nothing focused, Return plays
    const Screenshot flight = waitForScreen(ShownScreen::flight);
    EXPECT_EQ(characterFlying(flight), 2);

    waitForScreen(ShownScreen::gameOver);
    const std::vector<SDL_Rect> gameOver = {gameOverMenuRect(), gameOverExitRect()};
    press("shift+Tab");
    expectLooks(gameOver, {o, X}, "Exit focused");
    press("Return");
    EXPECT_EQ(exitStatus(), 0);
    EXPECT_EQ(game->output(), "");
}

}  // namespace
