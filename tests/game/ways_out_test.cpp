// The scene's ways out, through the real scene cycle: from every screen,
// every way of leaving it lands on the screen it names, whatever the screen
// it leaves; a file dropped on the window, a window close and Exit among
// them.
#include "core/game_state.h"
#include "game/scene_cycle.h"
#include "platform/assets.h"
#include "screens/layout.h"
#include "screens/screen_testing.h"
#include "shell/shared_flights.h"
#include "shell/ways_out.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

class WaysOutTest : public HeadlessTest {};

const Screen M = Screen::mainMenu;
const Screen O = Screen::options;
const Screen T = Screen::settings;
const Screen F = Screen::flight;
const Screen G = Screen::gameOver;
const Screen S = Screen::flightOffer;

// 2 points, a crash at step 253: watched before it is offered.
const std::string sharedFile = PIVRA_SOURCE_DIR "/tests/data/replays/bottom-obstacle.replay";

using Input = std::function<void()>;

Input click(SDL_Rect (*where)())
{
    return [where] { clickAt(centreOf(where())); };
}

Input keyDown(SDL_Keycode code)
{
    return [code] { pushKey(SDL_KEYDOWN, code); };
}

const Input windowClose = [] { pushQuit(); };
const Input nothing = [] {};

// A file dropped on the window, as SDL hands it over: the path is the
// receiver's to free.
const Input dropped = [] {
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.file = SDL_strdup(sharedFile.c_str());
    SDL_PushEvent(&drop);
};

SDL_Rect settingsRect()
{
    return textRect(fontBar30, "Settings", optionsSettingsAt.x, optionsSettingsAt.y);
}

// The settings page's Back stands where the options screen's does.
SDL_Rect settingsBackRect()
{
    return optionsBackRect();
}

// How the player reaches each screen from the start of the program.
struct Reach {
    Screen screen;
    bool offered;             // a flight named on the command line
    std::vector<Step> steps;  // the input on the way there
};

const std::vector<Reach> reaches = {
    {M, false, {}},
    {O, false, {{M, click(menuOptionsRect)}}},
    {T, false, {{M, click(menuOptionsRect)}, {O, click(settingsRect)}}},
    {F, false, {{M, click(menuPlayRect)}}},
    // The flight without input crashes by itself.
    {G, false, {{M, click(menuPlayRect)}}},
    // Watched first, to its crash.
    {S, true, {}},
};

const Reach& reach(Screen screen)
{
    for (const Reach& r : reaches) {
        if (r.screen == screen) {
            return r;
        }
    }
    throw std::logic_error("no way to reach that screen");
}

// Ends the cycle on the screen the way landed on: by the flags, as a stuck
// script does, or on the shared flight's screen, which waits for an answer,
// by a window close.
Input stopOn(Screen screen)
{
    if (screen == S) {
        return windowClose;
    }
    return [] {
        setSceneFlags(quitFlags);
        settingsRequested = false;
    };
}

// The screen a trace's letter stands for.
Screen lettered(char letter)
{
    const std::pair<char, Screen> letters[] = {{'M', M}, {'O', O}, {'T', T},
                                               {'F', F}, {'G', G}, {'S', S}};
    for (const auto& [shown, screen] : letters) {
        if (shown == letter) {
            return screen;
        }
    }
    throw std::logic_error("no screen has that letter");
}

struct WayOutCase {
    Screen from;
    const char* way;
    Input input;
    // The screens shown from the start, one letter per visit (see
    // ScreenScript): the way there, then where the way out landed. Where it
    // ends the game, nothing follows.
    const char* trace;
    bool ends;  // the way out ends the game
};

void runCase(const WayOutCase& c)
{
    resetGameState();
    const Reach& there = reach(c.from);
    if (there.offered) {
        toSharedFlight(openFlight(sharedFile));
    }
    std::vector<Step> steps = there.steps;
    steps.push_back({c.from, c.input});
    if (!c.ends) {
        const Screen landing = lettered(std::string(c.trace).back());
        steps.push_back({landing, stopOn(landing)});
    }
    const int texturesBefore = liveTextureCount();
    ScreenScript script(steps);
    runSceneCycle();
    const std::string name = script.trace() + ", " + c.way;
    EXPECT_TRUE(script.done()) << name;
    EXPECT_EQ(script.trace(), c.trace) << c.way;
    if (c.ends) {
        EXPECT_EQ(sceneFlags(), quitFlags) << name;
        EXPECT_FALSE(settingsRequested) << name;
    }
    EXPECT_EQ(liveTextureCount(), texturesBefore) << name;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST_F(WaysOutTest, EveryWayOutOfEveryScreenLandsOnTheScreenItNames)
{
    // A shared flight dropped is watched (F) before its screen shows (S); a
    // flight dropped during the player's own shows as one F with it.
    const std::vector<WayOutCase> cases = {
        {M, "main menu: Play", click(menuPlayRect), "M F", false},
        {M, "main menu: Return released", [] { pushKey(SDL_KEYUP, SDLK_RETURN); }, "M F", false},
        {M, "main menu: Options", click(menuOptionsRect), "M O", false},
        {M, "main menu: Exit", click(menuExitRect), "M", true},
        {M, "main menu: window close", windowClose, "M", true},
        {M, "main menu: a file dropped", dropped, "M F S", false},

        {O, "options: Back", click(optionsBackRect), "M O M", false},
        {O, "options: the pad's B", [] { pushPad(SDL_CONTROLLER_BUTTON_B); }, "M O M", false},
        {O, "options: Settings", click(settingsRect), "M O T", false},
        {O, "options: Exit", click(optionsExitRect), "M O", true},
        {O, "options: window close", windowClose, "M O", true},
        {O, "options: a file dropped", dropped, "M O F S", false},

        {T, "settings: Back", click(settingsBackRect), "M O T O", false},
        {T, "settings: Escape", keyDown(SDLK_ESCAPE), "M O T O", false},
        {T, "settings: window close", windowClose, "M O T", true},
        {T, "settings: a file dropped", dropped, "M O T F S", false},

        {F, "flight: a crash", nothing, "M F G", false},
        {F, "flight: window close", windowClose, "M F M", false},
        {F, "flight: a file dropped", dropped, "M F S", false},

        {G, "game-over: Space flies again", keyDown(SDLK_SPACE), "M F G F", false},
        {G, "game-over: Menu", click(gameOverMenuRect), "M F G M", false},
        {G, "game-over: Escape", keyDown(SDLK_ESCAPE), "M F G M", false},
        {G, "game-over: window close", windowClose, "M F G M", false},
        {G, "game-over: Exit", click(gameOverExitRect), "M F G", true},
        {G, "game-over: a file dropped", dropped, "M F G F S", false},

        {S, "shared flight: Race", keyDown(SDLK_SPACE), "F S F", false},
        {S, "shared flight: Back", keyDown(SDLK_ESCAPE), "F S M", false},
        {S, "shared flight: window close", windowClose, "F S", true},
        {S, "shared flight: another file dropped", dropped, "F S F S", false},
    };
    for (const WayOutCase& c : cases) {
        runCase(c);
    }
}

}  // namespace
