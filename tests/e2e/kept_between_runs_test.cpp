// The real game keeps its files between runs: the character chosen in one
// run is chosen at the next start, and a broken file is reported at start
// without stopping the game. Each test program has saved-file folders of
// its own (support/private_saved_files.cpp), which the games it starts
// inherit.
#include "core/game_state.h"
#include "e2e/whole_program.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr int quitStatus = 0;

std::string savedPath(const char* variable, const char* name)
{
    return std::string(getenv(variable)) + "/pivra-lusko/" + name;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SavedFilesProgramTest : public WholeProgramTest {
protected:
    void quitFromTheMenu(const std::string& expectedOutput = "")
    {
        waitForScreen(ShownScreen::mainMenu);
        closeWindow();
        EXPECT_EQ(exitStatus(), quitStatus);
        EXPECT_EQ(game->output(), expectedOutput);
    }
};

TEST_F(SavedFilesProgramTest, TheCharacterChosenInOneRunIsChosenAtTheNextStart)
{
    startGame();
    waitForScreen(ShownScreen::mainMenu);
    click(menuOptionsRect());
    waitForScreen(ShownScreen::options);
    click(char2IconRect);
    waitFor([](const Screenshot& shot) { return markerX(shot) == char2IconRect.x; },
            "the marker on the second character");
    click(optionsBackRect());
    quitFromTheMenu();
    EXPECT_EQ(readFile(savedPath("XDG_CONFIG_HOME", "settings")),
              "character=2\nsound=on\nfullscreen=off\ndaily-course=off\n");

    startGame();
    waitForScreen(ShownScreen::mainMenu);
    press("Return");
    EXPECT_EQ(characterFlying(waitForScreen(ShownScreen::flight)), 2);
    closeWindow();
    waitForScreen(ShownScreen::mainMenu);
    click(menuOptionsRect());
    EXPECT_EQ(markerX(waitForScreen(ShownScreen::options)), char2IconRect.x);
    click(optionsBackRect());
    quitFromTheMenu();
}

TEST_F(SavedFilesProgramTest, ABrokenBestScoreFileIsReportedOnceAndTheGameStillPlays)
{
    const std::string path = savedPath("XDG_DATA_HOME", "best-score");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "not a score\n";
    startGame();
    waitForScreen(ShownScreen::mainMenu);
    press("Return");
    waitForScreen(ShownScreen::flight);
    closeWindow();
    quitFromTheMenu("Best score file " + path + " holds no score; starting from 0\n");
}

}  // namespace
