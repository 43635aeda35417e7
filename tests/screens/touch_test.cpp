// The screens played with fingers: a tap on a button is a click there, the
// button under a finger shows lit until it is lifted, and a tap on the
// game-over screen beside its buttons tries again, as Space does.
#include "platform/sdl_state.h"
#include "screens/game_over_screen.h"
#include "screens/layout.h"
#include "screens/options_screen.h"
#include "screens/screen_testing.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class TouchTest : public HeadlessTest {};

constexpr SceneFlags flightFlags{true, false, false, true, true};
constexpr SceneFlags optionsFlags{true, true, true, false, true};
constexpr SceneFlags gameOverEntryFlags{true, false, true, true, true};
constexpr SceneFlags backToMenuFlags{false, false, true, false, true};

constexpr SDL_Point besideTheButtons{320, 100};  // the game-over title, the main menu's title

struct TapCase {
    const char* name;
    std::function<void()> queue;
    const char* trace;  // the screens that showed frames: G game-over, F flight
    int frames;         // of the game-over screen
    SceneFlags flags;
};

// The game-over screen with input queued before its first frame's events. A
// flight that starts is ended by a crash in its first frame; the game-over
// screen is left by Escape on its second frame, when the input did not end
// it.
TEST_F(TouchTest, OnTheGameOverScreenATapBesideTheButtonsTriesAgainAndOnAButtonPressesIt)
{
    const SDL_Point exit = centreOf(gameOverExitRect());
    const SDL_Point menu = centreOf(gameOverMenuRect());
    // clang-format off
    const std::vector<TapCase> cases = {
        {"a tap beside the buttons", [] { pushTap(besideTheButtons); }, "G F G", 2, backToMenuFlags},
        {"a tap on Menu", [&] { pushTap(menu); }, "G", 1, backToMenuFlags},
        {"a tap on Exit", [&] { pushTap(exit); }, "G", 1, quitFlags},
        {"a tap on Menu, then the press SDL made of it", [&] {
             pushTap(menu);
             pushButton(menu.x, menu.y, SDL_BUTTON_LEFT, SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID);
         }, "G", 1, backToMenuFlags},
        {"the press SDL made of a finger on Exit, alone",
         [&] { pushButton(exit.x, exit.y, SDL_BUTTON_LEFT, SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID); },
         "G", 2, backToMenuFlags},
        {"the finger SDL made of a click beside the buttons, alone",
         [] { pushFinger(SDL_FINGERDOWN, besideTheButtons, 0, SDL_MOUSE_TOUCHID); }, "G", 2,
         backToMenuFlags},
    };
    // clang-format on
    for (const TapCase& c : cases) {
        resetGameState();
        setSceneFlags(gameOverEntryFlags);
        c.queue();
        const bool flies = std::string(c.trace) != "G";
        std::vector<Step> steps = {{Screen::gameOver, [] {}}};
        if (flies) {
            steps.push_back({Screen::flight, [] { world.playerRect.y = windowHeight; }});
        }
        steps.push_back({Screen::gameOver, [] { pushKey(SDL_KEYDOWN, SDLK_ESCAPE); }});
        ScreenScript script(steps);
        runGameOverScreen();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        EXPECT_EQ(script.trace(), c.trace) << c.name;
        EXPECT_EQ(script.frames(Screen::gameOver), c.frames) << c.name;
        EXPECT_EQ(sceneFlags(), c.flags) << c.name;
    }
}

struct MenuTapCase {
    const char* name;
    std::function<void()> queue;
    int frames;  // 1 when the tap ends the menu, 2 when the Return after it does
    SceneFlags flags;
};

TEST_F(TouchTest, OnTheMainMenuATapOnAButtonIsAClickThere)
{
    const SDL_Point play = centreOf(menuPlayRect());
    const SDL_Point options = centreOf(menuOptionsRect());
    const SDL_Point exit = centreOf(menuExitRect());
    const SDL_Point exitLeftEdge = edgePoints(menuExitRect())[0];
    const std::vector<MenuTapCase> cases = {
        {"a tap on Play", [&] { pushTap(play); }, 1, flightFlags},
        {"a tap on Options", [&] { pushTap(options); }, 1, optionsFlags},
        {"a tap on Exit", [&] { pushTap(exit); }, 1, quitFlags},
        {"a tap on the title", [] { pushTap(besideTheButtons); }, 2, flightFlags},
        {"a tap on Exit's left edge", [&] { pushTap(exitLeftEdge); }, 2, flightFlags},
    };
    for (const MenuTapCase& c : cases) {
        resetGameState();
        EXPECT_EQ(runMenuWith(c.queue), c.frames) << c.name;
        EXPECT_EQ(sceneFlags(), c.flags) << c.name;
    }
}

struct FingerLooksCase {
    const char* name;
    std::function<void()> queue;
    std::vector<bool> lit;  // Play, Options, Exit
};

// The button under a finger shows lit while the finger is down, as under
// the mouse pointer, and nothing stays lit once it is lifted.
TEST_F(TouchTest, TheButtonUnderAFingerShowsLitUntilTheFingerIsLifted)
{
    const SDL_Point play = centreOf(menuPlayRect());
    const SDL_Point options = centreOf(menuOptionsRect());
    const SDL_Point empty{200, 450};
    const std::vector<FingerLooksCase> cases = {
        {"a finger moved onto Options",
         [&] {
             pushFinger(SDL_FINGERDOWN, empty);
             pushFinger(SDL_FINGERMOTION, options);
         },
         {false, true, false}},
        {"a finger moved over Play onto Options and lifted",
         [&] {
             pushFinger(SDL_FINGERDOWN, empty);
             pushFinger(SDL_FINGERMOTION, play);
             pushFinger(SDL_FINGERMOTION, options);
             pushFinger(SDL_FINGERUP, options);
         },
         {false, false, false}},
        {"the motion SDL made of a finger over Options",
         [&] { pushMotion(options.x, options.y, SDL_TOUCH_MOUSEID); },
         {false, false, false}},
    };
    const std::vector<SDL_Rect> buttons = {menuPlayRect(), menuOptionsRect(), menuExitRect()};
    for (const FingerLooksCase& c : cases) {
        runMenuWith(c.queue);
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(litInHover(buttons[i]), c.lit[i]) << c.name << ", button " << i;
            EXPECT_EQ(shownInTextColour(buttons[i]), !c.lit[i]) << c.name << ", button " << i;
        }
    }
}

// The sound button leaves the options screen up: it shows lit under the
// finger that toggled it, and idle once the finger is lifted.
TEST_F(TouchTest, ATapOnTheSoundButtonTogglesItLitUntilTheFingerIsLifted)
{
    const SDL_Rect sound = textRect(fontBar50, "Sound: off", optionsSoundAt.x, optionsSoundAt.y);
    const SDL_Point back = centreOf(optionsBackRect());
    bool litWhileDown = false;
    bool idleOnceLifted = false;
    setSceneFlags(optionsFlags);
    pushFinger(SDL_FINGERDOWN, centreOf(sound));
    ScreenScript script({{Screen::options,
                          [&] {
                              litWhileDown = litInHover(sound);
                              pushFinger(SDL_FINGERUP, centreOf(sound));
                          }},
                         {Screen::options, [&] {
                              idleOnceLifted = shownInTextColour(sound);
                              pushTap(back);
                          }}});
    runOptionsScreen();
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(muted);
    EXPECT_TRUE(litWhileDown);
    EXPECT_TRUE(idleOnceLifted);
    EXPECT_EQ(sceneFlags(), (SceneFlags{false, false, true, false, true})) << "Back, by a tap";
}

}  // namespace
