// The whole game through the real scene cycle: every way of leaving a
// screen, and what the rest of the pass then shows.
#include "game/scene_cycle.h"
#include "platform/assets.h"
#include "platform/sdl_state.h"
#include "platform/video.h"
#include "screens/screen_testing.h"

#include <functional>
#include <vector>

namespace {

class SceneCycleTest : public HeadlessTest {};

// Takes the function that gives the rectangle, not the rectangle itself, so the button's place is
// worked out when the step runs and not when the table of steps is built.
std::function<void()> click(SDL_Rect (*where)())
{
    return [where] { clickAt(centreOf(where())); };
}

// Queues a single event, so a press and a release are separate inputs. The cases depend on this:
// the menu starts a flight on Return released, while the game-over screen is left by Escape
// pressed.
std::function<void()> key(Uint32 type, SDL_Keycode code)
{
    return [type, code] { pushKey(type, code); };
}

// Runs two inputs within one step, with no frame between them, so the screen finds both events in
// the same drain of the queue.
std::function<void()> both(std::function<void()> first, std::function<void()> second)
{
    return [first, second] {
        first();
        second();
    };
}

const std::function<void()> windowClose = [] { pushQuit(); };
const std::function<void()> space = key(SDL_KEYDOWN, SDLK_SPACE);

struct CycleCase {
    const char* name;
    std::vector<Step> steps;
    // The screens that showed frames, one letter per visit (M main menu,
    // O options, G game-over), and F where a flight ran.
    const char* trace;
};

// Plays one case from a fresh state and checks what must hold however the program ended: all steps
// used, the expected visits, the quit flags set and as many live textures as before. The script is
// created before the cycle starts because it feeds the input while the cycle runs.
void runCase(const CycleCase& c)
{
    resetGameState();
    const int texturesBefore = liveTextureCount();
    ScreenScript script(c.steps);
    runSceneCycle();
    EXPECT_TRUE(script.done()) << c.name << ": the cycle ended before all input was given";
    EXPECT_EQ(script.trace(), c.trace) << c.name;
    EXPECT_EQ(sceneFlags(), quitFlags) << c.name;
    EXPECT_EQ(liveTextureCount(), texturesBefore) << c.name;
    // Events the cycle left unread would otherwise be polled by the first screen of the next case.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST_F(SceneCycleTest, EveryWayOfLeavingAScreenLeadsWhereItShould)
{
    const Screen M = Screen::mainMenu;
    const Screen O = Screen::options;
    const Screen G = Screen::gameOver;
    // No step is given for the flight itself: without input it ends in a crash, which leads to the
    // game-over screen. Where two inputs share a drain, both take effect in turn. Menu then Space
    // gives M F G F M, because the flight comes first and the choice of the menu still stands
    // after it.
    const std::vector<CycleCase> cases = {
        {"menu: Exit", {{M, click(menuExitRect)}}, "M"},
        {"menu: window close", {{M, windowClose}}, "M"},
        {"menu: Play, then game-over: Escape",
         {{M, click(menuPlayRect)}, {G, key(SDL_KEYDOWN, SDLK_ESCAPE)}, {M, windowClose}},
         "M F G M"},
        {"menu: Return released, then game-over: Menu",
         {{M, key(SDL_KEYUP, SDLK_RETURN)}, {G, click(gameOverMenuRect)}, {M, windowClose}},
         "M F G M"},
        {"options: Back leads to the menu without a flight",
         {{M, click(menuOptionsRect)}, {O, click(optionsBackRect)}, {M, click(menuExitRect)}},
         "M O M"},
        {"options: Exit", {{M, click(menuOptionsRect)}, {O, click(optionsExitRect)}}, "M O"},
        {"options: window close ends the program",
         {{M, click(menuOptionsRect)}, {O, windowClose}},
         "M O"},
        {"game-over: Exit", {{M, click(menuPlayRect)}, {G, click(gameOverExitRect)}}, "M F G"},
        {"game-over: window close leads to the menu",
         {{M, click(menuPlayRect)}, {G, windowClose}, {M, windowClose}},
         "M F G M"},
        // Queued after the menu's last frame, so the flight is the first to poll it.
        {"flight: window close skips the game-over screen",
         {{M, click(menuPlayRect)}, {M, windowClose}, {M, click(menuExitRect)}},
         "M F M"},
        {"game-over: Space flies again and comes back",
         {{M, click(menuPlayRect)},
          {G, space},
          {G, key(SDL_KEYDOWN, SDLK_ESCAPE)},
          {M, windowClose}},
         "M F G F G M"},
        {"game-over: Menu then Space in one drain flies, then shows the menu",
         {{M, click(menuPlayRect)}, {G, both(click(gameOverMenuRect), space)}, {M, windowClose}},
         "M F G F M"},
        {"game-over: Exit then Space in one drain flies, then ends the program",
         {{M, click(menuPlayRect)}, {G, both(click(gameOverExitRect), space)}},
         "M F G F"},
    };
    // The checks in runCase are not fatal, so a failing case is reported by its name and the
    // remaining ones still run.
    for (const CycleCase& c : cases) {
        runCase(c);
    }
}

TEST_F(SceneCycleTest, TheChosenCharacterHoldsAcrossPasses)
{
    // Character 2 chosen on the options screen, then Back, a flight, and the
    // options screen again: the marker still shows character 2.
    int markerPixelsOnReturn = 0;
    const std::vector<Step> steps = {
        {Screen::mainMenu, click(menuOptionsRect)},
        {Screen::options, [] { clickAt(centreOf(char2IconRect)); }},
        {Screen::options, click(optionsBackRect)},
        {Screen::mainMenu, click(menuPlayRect)},
        {Screen::gameOver, key(SDL_KEYDOWN, SDLK_ESCAPE)},
        {Screen::mainMenu, click(menuOptionsRect)},
        {Screen::options,
         [&] {
             // Counted inside the step, while the options screen is still the one shown, and
             // before the click on Exit that ends the cycle. The variable is captured by reference
             // so that the count can be checked afterwards.
             markerPixelsOnReturn = countPixels(SDL_Rect{380, 203, 20, 20}, Rgb{0, 0, 0});
             clickAt(centreOf(optionsExitRect()));
         }},
    };
    ScreenScript script(steps);
    runSceneCycle();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.trace(), "M O M F G M O");
    // The choice is checked in two places: the source rectangle the player is drawn from, and the
    // marker on the screen. The marker area is 20 by 20 pixels, so 400 means that all of it is
    // black; had the last step not run, the count would still be 0.
    EXPECT_EQ(playerSourceRect.x, char2SourceRect.x);
    EXPECT_EQ(markerPixelsOnReturn, 400);
}

}  // namespace
