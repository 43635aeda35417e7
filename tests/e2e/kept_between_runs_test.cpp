// The real game keeps its files between runs: the character chosen in one
// run is chosen at the next start, and a broken file is reported at start
// without stopping the game. Each test program has saved-file folders of
// its own (support/private_saved_files.cpp), which the games it starts
// inherit.
#include "e2e/whole_program.h"
#include "platform/sdl_state.h"

#include <stdlib.h>

#include <chrono>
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

namespace {

// Held to the real clock: at 60 % a flight without input takes its 127
// steps in 127 / 36 s, where the designed speed takes 127 / 60 s, and its
// replay is the same flight with its speed. The time is measured from the
// first flight frame seen, which can only come late, to the game-over
// screen, so the flight is never shorter than measured.
TEST_F(SavedFilesProgramTest, AtSixtyPercentAFlightTakesItsStepsInLongerRealTime)
{
    const std::string settings = savedPath("XDG_CONFIG_HOME", "settings");
    std::filesystem::create_directories(std::filesystem::path(settings).parent_path());
    std::ofstream(settings) << "speed=60\n";
    startGame();
    waitForScreen(ShownScreen::mainMenu);
    press("Return");
    waitForScreen(ShownScreen::flight);
    const auto firstSeen = std::chrono::steady_clock::now();
    waitForScreen(ShownScreen::gameOver);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - firstSeen).count();
    constexpr double crashStep = 127;
    // A frame and a screenshot's worth short at most.
    EXPECT_GT(seconds, crashStep / 36 - 0.25) << "the designed speed would take " << crashStep / 60;
    const std::string replay = readFile(savedPath("XDG_DATA_HOME", "last-flight.replay"));
    EXPECT_NE(replay.find("\nspeed 60\n"), std::string::npos) << replay;
    EXPECT_NE(replay.find("\nend crash 127\n"), std::string::npos) << replay;
    press("Escape");
    quitFromTheMenu();
}

}  // namespace
