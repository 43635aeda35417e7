// Each setting the player changes is in the settings file at once, whatever
// screen it is changed on: F11 and Alt+Return, M, and the options screen's
// sound button, through the real scene cycle.
#include "core/game_state.h"
#include "game/scene_cycle.h"
#include "platform/calendar.h"
#include "platform/frames.h"
#include "screens/layout.h"
#include "shell/saves.h"
#include "support/files.h"
#include "support/headless.h"

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string settingsPath()
{
    return std::string(getenv("XDG_CONFIG_HOME")) + "/pivra-lusko/settings";
}

void pushKeyWith(Uint32 type, SDL_Keycode key, Uint16 modifiers)
{
    SDL_Event queued{};
    queued.type = type;
    queued.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    queued.key.keysym.sym = key;
    queued.key.keysym.mod = modifiers;
    SDL_PushEvent(&queued);
}

void pressKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE)
{
    pushKeyWith(SDL_KEYDOWN, key, modifiers);
    pushKeyWith(SDL_KEYUP, key, modifiers);
}

// A point well inside a text drawn at `at`.
void clickInside(SDL_Point at)
{
    pushButton(at.x + 30, at.y + 20);
    pushButton(at.x + 30, at.y + 20, SDL_BUTTON_LEFT, SDL_MOUSEBUTTONUP);
}

// Input for the next frame of a screen: steps run in order, one a frame,
// each on the first frame of its screen after the step before it.
struct Step {
    Screen screen;
    std::function<void()> input;
};

class SettingsSavedTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        forgetSavedFiles();
        std::filesystem::remove_all(getenv("XDG_CONFIG_HOME"));
    }
    void TearDown() override { setFrameObserver({}); }

    void runSceneCycleWith(std::vector<Step> steps)
    {
        // A screen takes its input within a frame or two; one that shows
        // this many frames without the next step's screen has lost its way.
        constexpr int framesWithoutAStep = 10;
        std::size_t next = 0;
        int idleFrames = 0;
        setFrameObserver([&steps, &next, &idleFrames](Screen screen) {
            if (next < steps.size() && steps[next].screen == screen) {
                steps[next++].input();
                idleFrames = 0;
            } else if (next == steps.size() || ++idleFrames > framesWithoutAStep) {
                running = false;  // ends the cycle
                menuDone = true;
                optionsRequested = false;
                flightOver = true;
                gameOverActive = false;
            }
        });
        runSceneCycle();
        setFrameObserver({});
        EXPECT_EQ(next, steps.size()) << "the cycle ended before all input was given";
    }
};

TEST_F(SettingsSavedTest, EachChangeIsInTheSettingsFileAtOnce)
{
    std::vector<std::string> saved;
    const auto readBack = [&saved] { saved.push_back(readFile(settingsPath())); };
    runSceneCycleWith({
        {Screen::mainMenu, [] { pressKey(SDLK_F11); }},
        {Screen::mainMenu,
         [&] {
             readBack();
             pressKey(SDLK_RETURN, KMOD_LALT);
         }},
        {Screen::mainMenu,
         [&] {
             readBack();
             pressKey(SDLK_m);
         }},
        {Screen::mainMenu,
         [&] {
             readBack();
             clickInside(menuOptionsAt);
         }},
        {Screen::options, [] { clickInside(optionsSoundAt); }},
        {Screen::options,
         [&] {
             readBack();
             pushQuit();
         }},
    });
    const std::vector<std::string> expected = {
        "character=1\nsound=on\nfullscreen=on\ndaily-course=off\n",    // F11
        "character=1\nsound=on\nfullscreen=off\ndaily-course=off\n",   // Alt+Return
        "character=1\nsound=off\nfullscreen=off\ndaily-course=off\n",  // M
        "character=1\nsound=on\nfullscreen=off\ndaily-course=off\n",   // the sound button
    };
    EXPECT_EQ(saved, expected);
    EXPECT_FALSE(fullscreen);
    EXPECT_FALSE(muted);
}

LocalDate midsummer()
{
    return {2025, 6, 21};
}

// The daily course chosen in an earlier run is read back at the start: the
// first flight flies today's course.
TEST_F(SettingsSavedTest, ADailyCourseSavedOnIsFlownFromTheStart)
{
    writeFile(settingsPath(), "character=1\nsound=on\nfullscreen=off\ndaily-course=on\n");
    loadSavedFiles();
    setDateSource(midsummer);
    std::optional<Replay> flown;  // as the game-over screen after it knows it
    runSceneCycleWith({
        {Screen::mainMenu, [] { pressKey(SDLK_RETURN); }},
        {Screen::flight, [] { world.playerRect.y = windowHeight; }},  // a crash at once
        {Screen::gameOver,
         [&flown] {
             flown = lastFlight;
             pushQuit();
         }},
    });
    setDateSource(nullptr);
    ASSERT_TRUE(flown);
    EXPECT_EQ(flown->course, midsummer());
    EXPECT_EQ(flown->generatorState, courseStateOf(midsummer()));
}

}  // namespace
