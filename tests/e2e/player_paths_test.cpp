// The player's paths through the real game: flights with and without input,
// replays, the character choice, hover on every screen, and leaving every
// screen by its Exit button or by closing the window.
#include "e2e/whole_program.h"
#include "platform/sdl_state.h"

#include <vector>

namespace {

// A flight with no input: the ledge holds the player through frame 107,
// then it sinks a step a frame into the first pair's lower obstacle, which
// it meets in frame 127 at y 400.
constexpr int crashFrame = 127;
constexpr int lastLedgeFrame = 107;
constexpr int crashY = startPlayerRect.y + (crashFrame - lastLedgeFrame) * verticalStep;

// Space on the game-over screen waits a second before the new flight.
constexpr auto replayPause = 1000ms;

class PlayerPathTest : public WholeProgramTest {
protected:
    void SetUp() override
    {
        startGame();
        waitForScreen(ShownScreen::mainMenu);
    }

    // From the main menu to a screen, the way a player gets there.
    void reach(ShownScreen screen)
    {
        switch (screen) {
        case ShownScreen::options:
            click(menuOptionsRect());
            waitForScreen(ShownScreen::options);
            break;
        case ShownScreen::flight:
            press("Return");
            waitForScreen(ShownScreen::flight);
            break;
        case ShownScreen::gameOver:
            press("Return");
            waitForScreen(ShownScreen::flight);
            waitForScreen(ShownScreen::gameOver);
            break;
        default:
            break;
        }
    }

    // Watches a flight frame by frame until the game-over screen replaces
    // it, and returns the last flight frame. The white that every screen
    // but a flight clears to tells the moment.
    Screenshot watchFlightToItsEnd()
    {
        const std::optional<Screenshot> lastFlightFrame =
            x.lastFrameBefore(window, game->id(), emptySpot, rgbOf(clearColour), screenLimit);
        waitForScreen(ShownScreen::gameOver);
        if (!lastFlightFrame) {
            ADD_FAILURE() << "no flight frame before the flight ended";
            return Screenshot{};
        }
        EXPECT_EQ(screenShown(*lastFlightFrame), ShownScreen::flight);
        return *lastFlightFrame;
    }

    void expectCrashAtTheFirstLowerObstacle(const Screenshot& lastFrame)
    {
        EXPECT_EQ(flightFrame(lastFrame), crashFrame);
        const std::optional<RowSpan> player = playerRows(lastFrame);
        ASSERT_TRUE(player) << "no player in the last flight frame";
        EXPECT_GE(player->top, crashY);
        EXPECT_LE(player->bottom, crashY + startPlayerRect.h);
    }
};

TEST_F(PlayerPathTest, WithoutInputTheFlightEndsAtTheFirstLowerObstacleAndSpaceFliesAgain)
{
    press("Return");
    const Screenshot takeOff = waitForScreen(ShownScreen::flight);
    EXPECT_EQ(characterFlying(takeOff), 1);
    expectCrashAtTheFirstLowerObstacle(watchFlightToItsEnd());

    // The clock is read before the key goes out, so however long xdotool
    // and the screenshots take, the time measured is never shorter than
    // the pause.
    const auto pressed = std::chrono::steady_clock::now();
    press("space");
    waitForScreen(ShownScreen::flight);
    EXPECT_GE(std::chrono::steady_clock::now() - pressed, replayPause);
    expectCrashAtTheFirstLowerObstacle(watchFlightToItsEnd());

    press("Escape");
    quitFromTheMenu();
}

TEST_F(PlayerPathTest, TheSecondCharacterChosenInTheOptionsFliesAfterBackAndPlay)
{
    reach(ShownScreen::options);
    EXPECT_EQ(markerX(screenshot()), char1IconRect.x);
    click(char2IconRect);
    waitFor([](const Screenshot& shot) { return markerX(shot) == char2IconRect.x; },
            "the marker on the second character");
    click(optionsBackRect());
    waitForScreen(ShownScreen::mainMenu);
    click(menuPlayRect());
    const Screenshot flight = waitForScreen(ShownScreen::flight);
    EXPECT_EQ(characterFlying(flight), 2);
    closeWindow();
    quitFromTheMenu();
}

struct HoverCase {
    ShownScreen screen;
    std::vector<SDL_Rect> buttons;  // in the screen's hover order
    SDL_Rect exitButton;            // to end the game afterwards
};

std::ostream& operator<<(std::ostream& out, const HoverCase& hover)
{
    return out << hover.screen;
}

class HoverTest : public PlayerPathTest, public ::testing::WithParamInterface<HoverCase> {};

// The button rule: the pointer lights the first button under it and leaves
// the others as they were; over no button, every button is idle again.
TEST_P(HoverTest, LightsTheButtonUnderThePointerUntilItMovesOffEveryButton)
{
    const HoverCase& hover = GetParam();
    reach(hover.screen);
    const std::vector<ButtonLook> allIdle(hover.buttons.size(), ButtonLook::idle);
    expectLooks(hover.buttons, allIdle, "every button idle");

    std::vector<ButtonLook> looks = allIdle;
    for (size_t i = 0; i < hover.buttons.size(); ++i) {
        moveTo(hover.buttons[i]);
        looks[i] = ButtonLook::lit;
        expectLooks(hover.buttons, looks, "the buttons lit up to number " + std::to_string(i + 1));
    }
    moveTo(emptySpot.x, emptySpot.y);
    expectLooks(hover.buttons, allIdle, "every button idle again");
    click(hover.exitButton);
    EXPECT_EQ(exitStatus(), quitStatus);
}

INSTANTIATE_TEST_SUITE_P(
    WholeProgram, HoverTest,
    ::testing::Values(
        HoverCase{ShownScreen::mainMenu,
                  {menuPlayRect(), menuOptionsRect(), menuExitRect()},
                  menuExitRect()},
        HoverCase{ShownScreen::options, {optionsExitRect(), optionsBackRect()}, optionsExitRect()},
        HoverCase{
            ShownScreen::gameOver, {gameOverExitRect(), gameOverMenuRect()}, gameOverExitRect()}),
    [](const auto& tested) { return screenTag(tested.param.screen); });

struct LeavingCase {
    ShownScreen screen;
    bool endsTheGame;  // otherwise the main menu comes back
};

std::ostream& operator<<(std::ostream& out, const LeavingCase& leaving)
{
    return out << leaving.screen;
}

class WindowCloseTest : public PlayerPathTest, public ::testing::WithParamInterface<LeavingCase> {};

// A close request ends the game from the menu, and from the options screen
// as its Exit button does; from a flight or the game-over screen it leads
// back to the menu.
TEST_P(WindowCloseTest, EndsTheGameOrLeadsBackToTheMenu)
{
    reach(GetParam().screen);
    closeWindow();
    if (GetParam().endsTheGame) {
        EXPECT_EQ(exitStatus(), quitStatus);
        EXPECT_EQ(game->output(), "");
    } else {
        quitFromTheMenu();
    }
}

INSTANTIATE_TEST_SUITE_P(WholeProgram, WindowCloseTest,
                         ::testing::Values(LeavingCase{ShownScreen::mainMenu, true},
                                           LeavingCase{ShownScreen::options, true},
                                           LeavingCase{ShownScreen::flight, false},
                                           LeavingCase{ShownScreen::gameOver, false}),
                         [](const auto& tested) { return screenTag(tested.param.screen); });

struct ExitCase {
    ShownScreen screen;
    SDL_Rect exitButton;
};

std::ostream& operator<<(std::ostream& out, const ExitCase& exit)
{
    return out << exit.screen;
}

class ExitButtonTest : public PlayerPathTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitButtonTest, EndsTheGameWithStatusZero)
{
    reach(GetParam().screen);
    click(GetParam().exitButton);
    EXPECT_EQ(exitStatus(), quitStatus);
    EXPECT_EQ(game->output(), "");
}

INSTANTIATE_TEST_SUITE_P(WholeProgram, ExitButtonTest,
                         ::testing::Values(ExitCase{ShownScreen::mainMenu, menuExitRect()},
                                           ExitCase{ShownScreen::options, optionsExitRect()},
                                           ExitCase{ShownScreen::gameOver, gameOverExitRect()}),
                         [](const auto& tested) { return screenTag(tested.param.screen); });

}  // namespace
