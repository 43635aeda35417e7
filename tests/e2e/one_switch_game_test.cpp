// The real game played with one switch alone: with one switch on in the
// saved settings, Space is the only input, pressed each time once the place
// wanted shows lit.
#include "core/asset_files.h"
#include "e2e/whole_program.h"
#include "platform/sdl_state.h"
#include "screens/layout.h"

#include <SDL_ttf.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr Rgb black{0, 0, 0};
constexpr Rgb hoverGrey{127, 127, 127};

// The options screen frames a focused icon in the hover grey, 2 px out from
// it and 3 px thick.
constexpr int iconFrameOut = 5;
constexpr int iconFrameThickness = 3;

void writeSettings(const std::string& text)
{
    const std::filesystem::path folder = std::string(getenv("XDG_CONFIG_HOME")) + "/pivra-lusko";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "settings") << text;
}

// The game-over screen's "Press space to try again!", centred a third of
// the way down, in the bar face at 50 points.
SDL_Rect retryHintRect()
{
    SDL_Rect rect{0, 0, 0, 0};
    if (!TTF_WasInit() && TTF_Init() != 0) {
        return rect;
    }
    TTF_Font* face = TTF_OpenFont(barFacePath, 50);
    if (face) {
        TTF_SizeText(face, "Press space to try again!", &rect.w, &rect.h);
        TTF_CloseFont(face);
    }
    rect.x = centredX(rect.w);
    rect.y = (windowHeight - rect.h) / 3;
    return rect;
}

bool framed(const Screenshot& shot, const SDL_Rect& icon)
{
    const SDL_Rect topBar{icon.x - iconFrameOut, icon.y - iconFrameOut, icon.w + 2 * iconFrameOut,
                          iconFrameThickness};
    return shot.count(topBar, hoverGrey) == topBar.w * topBar.h;
}

// Lit in the hover grey, with no black text left in it.
bool lit(const Screenshot& shot, const SDL_Rect& area)
{
    return shot.count(area, black) == 0 && shot.count(area, hoverGrey) > 0;
}

class OneSwitchGameTest : public WholeProgramTest {
protected:
    // Waits until the screen shows with the place wanted lit, then presses
    // the one switch. Once a step has failed the later ones cannot follow,
    // and are not waited for.
    void pressWhen(ShownScreen screen, const std::function<bool(const Screenshot&)>& shows,
                   const std::string& what)
    {
        if (HasFailure()) {
            return;
        }
        waitFor([&](const Screenshot& shot) { return screenShown(shot) == screen && shows(shot); },
                what + " on " + screenName(screen));
        press("space");
    }

    void pressWhenLit(ShownScreen screen, const SDL_Rect& button, const std::string& name)
    {
        pressWhen(
            screen, [&](const Screenshot& shot) { return lit(shot, button); }, name + " lit");
    }
};

TEST_F(OneSwitchGameTest, SpaceAloneFliesFliesAgainAndChoosesTheOtherCharacter)
{
    writeSettings("one-switch=on\none-switch-pace=2500\n");
    startGame();

    // The flights have no input: each crashes after about two seconds.
    pressWhenLit(ShownScreen::mainMenu, menuPlayRect(), "Play");
    EXPECT_EQ(characterFlying(waitForScreen(ShownScreen::flight)), 1);
    pressWhenLit(ShownScreen::gameOver, retryHintRect(), "the line to fly again");
    waitForScreen(ShownScreen::flight);
    pressWhenLit(ShownScreen::gameOver, gameOverMenuRect(), "Menu");

    pressWhenLit(ShownScreen::mainMenu, menuOptionsRect(), "Options");
    EXPECT_EQ(markerX(waitForScreen(ShownScreen::options)), char1IconRect.x);
    pressWhen(
        ShownScreen::options, [](const Screenshot& shot) { return framed(shot, char2IconRect); },
        "the second character framed");
    waitFor([](const Screenshot& shot) { return markerX(shot) == char2IconRect.x; },
            "the marker on the second character");
    pressWhenLit(ShownScreen::options, optionsBackRect(), "Back");

    pressWhenLit(ShownScreen::mainMenu, menuPlayRect(), "Play");
    EXPECT_EQ(characterFlying(waitForScreen(ShownScreen::flight)), 2);
    pressWhenLit(ShownScreen::gameOver, gameOverExitRect(), "Exit");
    EXPECT_EQ(exitStatus(), quitStatus);
    EXPECT_EQ(game->output(), "");
}

}  // namespace
