// Which tune plays on each screen, through the real scene cycle with the
// sound open: the menus' tune on the menu, the options and the game-over
// screen, the flight's in a flight; and the menus' tune goes on where it
// was, never starting again, when the player comes back to the menu.
#include "core/game_state.h"
#include "core/sound_files.h"
#include "game/scene_cycle.h"
#include "platform/audio.h"
#include "platform/frames.h"
#include "screens/layout.h"
#include "support/headless.h"

#include <SDL_mixer.h>
#include <stdlib.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A tune told by its length, read by the test itself from its file.
double tuneSeconds(Music music)
{
    const std::string path = std::string(soundDirectory) + "/" + musicFileNames[indexOf(music)];
    Mix_Music* tune = Mix_LoadMUS(path.c_str());
    const double seconds = tune ? Mix_MusicDuration(tune) : -1.0;
    Mix_FreeMusic(tune);
    return seconds;
}

// What plays as a frame shows: "menus", "flight", "other" or "none".
std::string tunePlaying()
{
    if (!Mix_PlayingMusic()) {
        return "none";
    }
    const double seconds = Mix_MusicDuration(nullptr);
    if (seconds == tuneSeconds(Music::menus)) {
        return "menus";
    }
    return seconds == tuneSeconds(Music::flight) ? "flight" : "other";
}

// Far into the tune, as if it had played that long: a tune started anew
// is back near 0.
constexpr double wellIntoTheTune = 3.0;

void clickInside(SDL_Point at)
{
    pushButton(at.x + 30, at.y + 20);
}

struct Step {
    Screen screen;
    std::function<void()> input;
};

class TunesTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy",
               1);  // a device that takes the sound and plays it nowhere
        ASSERT_TRUE(openAudio());
        ASSERT_NE(tuneSeconds(Music::menus), tuneSeconds(Music::flight))
            << "the tunes are told apart by their lengths";
    }
    void TearDown() override
    {
        setFrameObserver({});
        closeAudio();
    }
};

TEST_F(TunesTest, EachScreenPlaysItsTuneAndTheMenusTuneNeverStartsAgainOnTheMenu)
{
    // A letter for each frame's screen, and the tune that played in it.
    std::vector<std::string> heard;
    std::vector<double> menuPositions;  // on the menu's frames, after the first
    const std::vector<Step> steps = {
        {Screen::mainMenu, [] { clickInside(menuOptionsAt); }},
        {Screen::options, [] { clickInside(optionsBackAt); }},
        {Screen::mainMenu, [] { pushKey(SDL_KEYUP, SDLK_RETURN); }},  // a flight, to its crash
        {Screen::gameOver, [] { pushKey(SDL_KEYDOWN, SDLK_ESCAPE); }},
        {Screen::mainMenu, [] { pushQuit(); }},
    };
    std::size_t next = 0;
    bool menusTuneMoved = false;
    setFrameObserver([&](Screen screen) {
        const char* const letters = "MOFGE";
        heard.push_back(std::string(1, letters[static_cast<int>(screen)]) + " " + tunePlaying());
        if (screen == Screen::mainMenu && menusTuneMoved) {
            menuPositions.push_back(Mix_GetMusicPosition(nullptr));
        }
        if ((screen == Screen::mainMenu || screen == Screen::gameOver) && !menusTuneMoved) {
            Mix_SetMusicPosition(wellIntoTheTune);
            menusTuneMoved = true;
        }
        if (screen == Screen::flight) {
            menusTuneMoved = false;  // the game-over screen starts the menus' tune anew
        }
        if (next < steps.size() && steps[next].screen == screen) {
            steps[next++].input();
        }
        if (heard.size() > 2000) {
            running = false;  // lost its way
            menuDone = true;
            flightOver = true;
            gameOverActive = false;
            optionsRequested = false;
        }
    });
    runSceneCycle();
    ASSERT_EQ(next, steps.size()) << "the cycle ended before all input was given";

    // Each screen's frames, with what played in them, in the order shown.
    std::vector<std::string> visits;
    for (const std::string& frame : heard) {
        if (visits.empty() || visits.back() != frame) {
            visits.push_back(frame);
        }
    }
    const std::vector<std::string> expected = {
        "M menus", "O menus", "M menus", "F flight", "G menus", "M menus",
    };
    EXPECT_EQ(visits, expected);
    ASSERT_FALSE(menuPositions.empty());
    for (const double position : menuPositions) {
        EXPECT_GE(position, wellIntoTheTune) << "the menus' tune started again";
    }
}

}  // namespace
