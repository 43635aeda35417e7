// The screens save what the player chooses: the character on the options
// screen and by the main menu's keys, the best score after a replay.
#include "platform/sdl_state.h"
#include "screens/game_over_screen.h"
#include "screens/main_menu.h"
#include "screens/options_screen.h"
#include "screens/screen_testing.h"
#include "shell/saves.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// The saved file's text; empty when there is none.
std::string savedText(const char* variable, const char* name)
{
    // Binary mode keeps the bytes as written, so line ends are compared too. A file that cannot be
    // opened puts the iterator at its end at once, which gives the empty string.
    std::ifstream in(std::string(getenv(variable)) + "/pivra-lusko/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string savedSettings()
{
    return savedText("XDG_CONFIG_HOME", "settings");
}

class SavedChoicesTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        forgetSavedFiles();
        // Both directories go before each test, so any text found later was written by that test.
        fs::remove_all(getenv("XDG_CONFIG_HOME"));
        fs::remove_all(getenv("XDG_DATA_HOME"));
    }
};

// The whole file is compared, so a change of character must also write the other settings, in this
// order.
const char* const character1Settings = "character=1\nsound=on\nfullscreen=off\ndaily-course=off\n";
const char* const character2Settings = "character=2\nsound=on\nfullscreen=off\ndaily-course=off\n";

void runOptionsWith(SDL_Point click)
{
    optionsRequested = true;
    ScreenScript script({{Screen::options, [click] { clickAt(click); }},
                         {Screen::options, [] { clickAt(centreOf(optionsBackRect())); }}});
    runOptionsScreen();
}

TEST_F(SavedChoicesTest, AnIconClickOnTheOptionsScreenSavesTheCharacter)
{
    // Character 2 goes first, so the second run has to replace a different saved value and not
    // just leave the file alone.
    runOptionsWith(centreOf(char2IconRect));
    EXPECT_EQ(savedSettings(), character2Settings);
    runOptionsWith(centreOf(char1IconRect));
    EXPECT_EQ(savedSettings(), character1Settings);
}

TEST_F(SavedChoicesTest, AClickBesideTheIconsSavesNothing)
{
    runOptionsWith(SDL_Point{320, 90});
    // Empty means that no file was written at all, not even one with unchanged settings.
    EXPECT_EQ(savedSettings(), "");
}

void runMainMenuWith(SDL_Keycode key)
{
    // Both releases are queued on the same frame, the number key first, so it is handled before
    // Return ends the menu.
    ScreenScript script({{Screen::mainMenu, [key] {
                              pushKey(SDL_KEYUP, key);
                              pushKey(SDL_KEYUP, SDLK_RETURN);
                          }}});
    runMainMenu();
}

TEST_F(SavedChoicesTest, TheMainMenusNumberKeysSaveTheCharacter)
{
    runMainMenuWith(SDLK_2);
    EXPECT_EQ(savedSettings(), character2Settings);
    runMainMenuWith(SDLK_1);
    EXPECT_EQ(savedSettings(), character1Settings);
    // Saving the character must write the sound setting as it stands now, not its default.
    muted = true;
    runMainMenuWith(SDLK_2);
    EXPECT_EQ(savedSettings(), "character=2\nsound=off\nfullscreen=off\ndaily-course=off\n");
}

TEST_F(SavedChoicesTest, AReplayFromTheGameOverScreenSavesANewBest)
{
    setSceneFlags(SceneFlags{true, false, true, true, true});  // as a flight that ended leaves them
    ScreenScript script({{Screen::gameOver,
                          [] {
                              // Raised while the screen is already showing, so the save expected
                              // below has to come after this point. The second step fires on the
                              // next game-over frame, and its Escape ends the visit.
                              highScore = 12;
                              pushKey(SDL_KEYDOWN, SDLK_SPACE);
                          }},
                         {Screen::gameOver, [] { pushKey(SDL_KEYDOWN, SDLK_ESCAPE); }}});
    runGameOverScreen();
    ASSERT_TRUE(script.done());
    // A best of 12 is stored as the digits and a line end, "12\n".
    EXPECT_EQ(savedText("XDG_DATA_HOME", "best-score"), std::to_string(highScore) + "\n");
}

}  // namespace
