// A slower game through the real scene cycle: chosen on the settings page
// and kept, it flies the same steps in more frames of a 60 Hz display, its
// replay says so and watches at its own speed, and the game-over screen
// shows the speed beside the score.
#include "game/scene_cycle.h"
#include "platform/assets.h"
#include "platform/sdl_state.h"
#include "play/flight.h"
#include "play/replays.h"
#include "screens/game_over_screen.h"
#include "screens/int_to_text.h"
#include "screens/layout.h"
#include "screens/screen_testing.h"
#include "shell/saves.h"
#include "support/buttons.h"
#include "support/files.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

const Screen M = Screen::mainMenu;
const Screen O = Screen::options;
const Screen T = Screen::settings;
const Screen F = Screen::flight;
const Screen G = Screen::gameOver;

class GameSpeedTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        forgetSavedFiles();
        std::filesystem::remove_all(std::string(std::getenv("XDG_DATA_HOME")) + "/pivra-lusko");
        std::filesystem::remove_all(std::string(std::getenv("XDG_CONFIG_HOME")) + "/pivra-lusko");
    }
};

std::function<void()> clickOn(SDL_Rect rect)
{
    return [rect] { clickAt(centreOf(rect)); };
}

SDL_Rect settingsRow(const char* text, int row)
{
    return textRect(fontBar50, text, settingsRowX, settingsFirstRowY + row * settingsRowStep);
}

// Options, Settings, two clicks on the speed, Back, Back: the game runs at
// 80 % from then on, and the settings file keeps it.
TEST_F(GameSpeedTest, TheSettingsPageStepsTheSpeedAndKeepsIt)
{
    const SDL_Rect settingsButton =
        textRect(fontBar30, "Settings", optionsSettingsAt.x, optionsSettingsAt.y);
    ScreenScript script({{M, clickOn(menuOptionsRect())},
                         {O, clickOn(settingsButton)},
                         {T, clickOn(settingsRow("Game speed: 100 %", 0))},
                         {T, clickOn(settingsRow("Game speed: 90 %", 0))},
                         {T, [] { pushKey(SDL_KEYDOWN, SDLK_ESCAPE); }},
                         {O, clickOn(optionsBackRect())},
                         {M, [] { pushQuit(); }}});
    runSceneCycle();
    EXPECT_TRUE(script.done()) << script.trace();
    EXPECT_EQ(script.trace(), "M O T O M");
    EXPECT_EQ(gameSpeed, 80);
    const std::string settings =
        readFile(std::string(std::getenv("XDG_CONFIG_HOME")) + "/pivra-lusko/settings");
    EXPECT_NE(settings.find("speed=80\n"), std::string::npos) << settings;
}

std::string settingsFile()
{
    return readFile(std::string(std::getenv("XDG_CONFIG_HOME")) + "/pivra-lusko/settings");
}

// Each press on Game speed and on Switch pace, a whole cycle of each, and
// the settings file after every press: read on the page's next frame.
TEST_F(GameSpeedTest, EachPressStepsToTheNextValueAndSavesIt)
{
    const SDL_Rect settingsButton =
        textRect(fontBar30, "Settings", optionsSettingsAt.x, optionsSettingsAt.y);
    const SDL_Rect speedRow = settingsRow("Game speed: 100 %", 0);
    const SDL_Rect paceRow = settingsRow("Switch pace: 1.5 s", 2);
    std::vector<int> speeds;
    std::vector<int> paces;
    std::vector<std::string> saved;
    const auto readBackAnd = [&](std::function<void()> press) {
        return [&, press] {
            speeds.push_back(gameSpeed);
            paces.push_back(switchPaceMillis);
            saved.push_back(settingsFile());
            if (press) {
                press();
            }
        };
    };
    std::vector<Step> steps = {
        {M, clickOn(menuOptionsRect())}, {O, clickOn(settingsButton)}, {T, clickOn(speedRow)}};
    for (int press = 2; press <= 5; ++press) {
        steps.push_back({T, readBackAnd(clickOn(speedRow))});
    }
    steps.push_back({T, readBackAnd(clickOn(paceRow))});
    for (int press = 2; press <= 3; ++press) {
        steps.push_back({T, readBackAnd(clickOn(paceRow))});
    }
    steps.push_back({T, readBackAnd([] { pushQuit(); })});
    ScreenScript script(steps);
    runSceneCycle();
    EXPECT_TRUE(script.done()) << script.trace();
    const std::string designed = "character=1\nsound=on\nfullscreen=off\ndaily-course=off\n";
    EXPECT_EQ(speeds, (std::vector<int>{90, 80, 70, 60, 100, 100, 100, 100}));
    EXPECT_EQ(paces, (std::vector<int>{1500, 1500, 1500, 1500, 1500, 2500, 1000, 1500}));
    const std::vector<std::string> expected = {
        designed + "speed=90\n",
        designed + "speed=80\n",
        designed + "speed=70\n",
        designed + "speed=60\n",
        designed,  // back at the designed speed, which is written as no line
        designed + "one-switch-pace=2500\n",
        designed + "one-switch-pace=1000\n",
        designed,  // back at the pace every game starts with
    };
    EXPECT_EQ(saved, expected);
}

// The first best at a slower speed is that speed's, however low: a best of
// 5 at 100 % does not hold back a best of 2 at 70 %. Stepping the speed on
// the settings page all the way round then brings each speed's own best
// back, the one the game-over screen shows.
TEST_F(GameSpeedTest, EachSpeedKeepsItsOwnBestFromItsFirst)
{
    highScore = 5;
    saveBestScore();
    changeGameSpeed(70);
    EXPECT_EQ(highScore, 0) << "no best at 70 % yet";
    highScore = 2;  // as a flight at 70 % leaves it
    saveBestScore();
    const std::string data = std::string(std::getenv("XDG_DATA_HOME")) + "/pivra-lusko/";
    EXPECT_EQ(readFile(data + "best-score-70"), "2\n");
    EXPECT_EQ(readFile(data + "best-score"), "5\n");

    const SDL_Rect settingsButton =
        textRect(fontBar30, "Settings", optionsSettingsAt.x, optionsSettingsAt.y);
    const SDL_Rect speedRow = settingsRow("Game speed: 100 %", 0);
    std::vector<int> bests;
    std::vector<Step> steps = {
        {M, clickOn(menuOptionsRect())}, {O, clickOn(settingsButton)}, {T, clickOn(speedRow)}};
    for (int press = 2; press <= 5; ++press) {
        steps.push_back({T, [&] {
                             bests.push_back(highScore);
                             clickOn(speedRow)();
                         }});
    }
    steps.push_back({T, [&] {
                         bests.push_back(highScore);
                         pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
                     }});
    steps.push_back({O, clickOn(optionsBackRect())});
    steps.push_back({M, [] { pushKey(SDL_KEYUP, SDLK_RETURN); }});
    steps.push_back({G, [&] {
                         bests.push_back(highScore);
                         pushQuit();
                     }});
    ScreenScript script(steps);
    runSceneCycle();
    EXPECT_TRUE(script.done()) << script.trace();
    // 60 %, 100 %, 90 %, 80 %, 70 %, and the game-over screen after a
    // flight at 70 % that scored nothing.
    EXPECT_EQ(bests, (std::vector<int>{0, 5, 0, 0, 2, 2}));
    EXPECT_EQ(readFile(data + "best-score-70"), "2\n");
}

struct Flown {
    std::int64_t frames;
    Replay replay;
};

// A flight without input from the main menu to its crash, at a speed, on a
// display of 60 frames a second.
Flown flyWithoutInputAt(int speed)
{
    resetGameState();
    changeGameSpeed(speed);
    ScreenScript script({{M, [] { pushKey(SDL_KEYUP, SDLK_RETURN); }},
                         {G, [] { pushKey(SDL_KEYDOWN, SDLK_ESCAPE); }},
                         {M, [] { pushQuit(); }}});
    runSceneCycle();
    EXPECT_TRUE(script.done()) << script.trace();
    return {script.frames(F), *lastFlight};
}

TEST_F(GameSpeedTest, ASlowerFlightIsTheSameFlightInMoreFrames)
{
    const Flown designed = flyWithoutInputAt(designedSpeed);
    for (int speed = 90; speed >= slowestSpeed; speed -= speedStep) {
        const Flown slower = flyWithoutInputAt(speed);
        EXPECT_NEAR(static_cast<double>(slower.frames),
                    static_cast<double>(designed.frames) * designedSpeed / speed, 2)
            << speed << " %";
        Replay sameButSpeed = slower.replay;
        sameButSpeed.speed = designedSpeed;
        EXPECT_TRUE(sameButSpeed == designed.replay) << speed << " %: the same steps and score";
        EXPECT_EQ(slower.replay.speed, speed);
    }
}

TEST_F(GameSpeedTest, AReplayIsWatchedAtTheSpeedItWasFlown)
{
    Replay slower = flyWithoutInputAt(60).replay;
    changeGameSpeed(designedSpeed);
    ScreenScript script({});
    watchReplay(slower);
    EXPECT_NEAR(static_cast<double>(script.frames(F)), slower.endStep * 100.0 / 60, 2);
}

// "(70 % speed)" right beside the score, level with it; nothing there at
// the designed speed.
TEST_F(GameSpeedTest, TheGameOverScreenShowsASpeedBesideTheScore)
{
    for (const int speed : {70, designedSpeed}) {
        resetGameState();
        gameSpeed = speed;
        std::vector<Uint8> shown;
        ScreenScript script({{G, [&] {
                                  shown = framePixels();
                                  pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
                              }}});
        setSceneFlags({true, false, true, true, true});
        runGameOverScreen();
        ASSERT_FALSE(shown.empty());
        const SDL_Rect label = textRect(fontBar72, "Score = ", 0, 0);
        const SDL_Rect words = textRect(fontBar30, speedText(70).c_str(), 0, 0);
        // The score row's right part, where the speed goes and nothing else.
        const SDL_Rect beside{windowWidth / 2 + label.w / 2, 0, windowWidth / 2 - label.w / 2,
                              windowHeight};
        int dark = 0;
        for (int y = 0; y < windowHeight; ++y) {
            for (int x = beside.x + 60; x < windowWidth; ++x) {
                const auto at = static_cast<std::size_t>((y * windowWidth + x) * 3);
                dark += shown[at] < 100 && shown[at + 1] < 100 && shown[at + 2] < 100 && y > 250 &&
                        y < 360;
            }
        }
        if (speed == designedSpeed) {
            EXPECT_EQ(dark, 0) << "nothing beside the score";
        } else {
            EXPECT_GT(dark, words.w) << "the speed beside the score";
        }
    }
}

}  // namespace
