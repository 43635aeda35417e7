#include "platform/sdl_state.h"
#include "screens/main_menu.h"
#include "screens/screen_testing.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

// The window at another size than the picture's, put back after each test.
class WindowScalingTest : public HeadlessTest {
protected:
    void TearDown() override
    {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, windowWidth, windowHeight);
    }
};

struct Scaling {
    int width, height;  // of the window
    int barX, barY;     // the black bar's width on the left, height on top
};

// Two windows that show the picture at 1.5 times its size: one wider than
// 4:3, with bars left and right, one taller, with bars above and below.
const Scaling wide{1200, 720, 120, 0};
const Scaling tall{960, 960, 0, 120};

// A click where a logical point shows in the scaled window. SDL maps it
// back to logical pixels on its way into the queue.
void clickInWindow(const Scaling& s, double x, double y)
{
    SDL_Event queued{};
    queued.type = SDL_MOUSEBUTTONDOWN;
    queued.button.windowID = SDL_GetWindowID(window);
    queued.button.button = SDL_BUTTON_LEFT;
    queued.button.state = SDL_PRESSED;
    queued.button.x = s.barX + static_cast<int>(std::lround(x * 1.5));
    queued.button.y = s.barY + static_cast<int>(std::lround(y * 1.5));
    SDL_PushEvent(&queued);
}

// What a menu did with the input queued before it: "play", "options",
// "exit", or "nothing" when only the window close after its first frame
// ended it.
std::string menuOutcome()
{
    ScreenScript script({{Screen::mainMenu, [] { pushQuit(); }}});
    runMainMenu();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (script.frames(Screen::mainMenu) > 1) {
        return "nothing";
    }
    return !running ? "exit" : optionsRequested ? "options" : "play";
}

struct ClickCase {
    const char* where;
    const Scaling* scaling;
    double x, y;  // logical
    const char* outcome;
};

// Presses each case's point with a click or a tap and sees what the menu
// did.
void expectMenuOutcomes(void (*pressInWindow)(const Scaling&, double, double))
{
    const SDL_Rect play = menuPlayRect();
    const SDL_Rect options = menuOptionsRect();
    const SDL_Rect exit = menuExitRect();
    const double playMiddleY = play.y + play.h / 2.0;
    const ClickCase cases[] = {
        {"Play's middle", &wide, play.x + play.w / 2.0, playMiddleY, "play"},
        {"Play's middle", &tall, play.x + play.w / 2.0, playMiddleY, "play"},
        {"Options' middle", &wide, options.x + options.w / 2.0, options.y + options.h / 2.0,
         "options"},
        {"Exit's middle", &tall, exit.x + exit.w / 2.0, exit.y + exit.h / 2.0, "exit"},
        {"just inside Play's left edge", &wide, play.x + 1.5, playMiddleY, "play"},
        {"just outside Play's left edge", &wide, play.x - 1.5, playMiddleY, "nothing"},
        {"just outside Play's bottom edge", &tall, play.x + 10.0, play.y + play.h + 1.5, "nothing"},
        {"in the left bar", &wide, -40.0, playMiddleY, "nothing"},
    };
    for (const ClickCase& c : cases) {
        resetGameState();
        SDL_SetWindowSize(window, c.scaling->width, c.scaling->height);
        pressInWindow(*c.scaling, c.x, c.y);
        EXPECT_EQ(menuOutcome(), c.outcome)
            << c.where << " in a " << c.scaling->width << " x " << c.scaling->height << " window";
    }
}

TEST_F(WindowScalingTest, ClicksLandWhereTheButtonsShowAtOneAndAHalfTimesWithBars)
{
    expectMenuOutcomes(clickInWindow);
}

// A tap where a logical point shows in the scaled window: SDL gives fingers
// from 0 to 1 across the window, and its renderer maps them into the
// picture on their way into the queue. The software renderer of these tests
// measures the window only while it draws on the window itself (GPU
// renderers always measure the window), so it is made to for the tap.
void tapInWindow(const Scaling& s, double x, double y)
{
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_Event queued{};
    queued.tfinger.touchId = touchScreen;
    queued.tfinger.windowID = SDL_GetWindowID(window);
    queued.tfinger.x = static_cast<float>((s.barX + x * 1.5) / s.width);
    queued.tfinger.y = static_cast<float>((s.barY + y * 1.5) / s.height);
    for (const Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
        queued.type = type;
        SDL_PushEvent(&queued);
    }
}

TEST_F(WindowScalingTest, TapsLandWhereTheButtonsShowAtOneAndAHalfTimesWithBars)
{
    expectMenuOutcomes(tapInWindow);
}

void pushAltReturn(Uint32 type)
{
    SDL_Event queued{};
    queued.type = type;
    queued.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    queued.key.keysym.sym = SDLK_RETURN;
    queued.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&queued);
}

struct ToggleCase {
    const char* name;
    std::function<void()> press;
};

TEST_F(WindowScalingTest, F11AndAltReturnToggleFullscreenAndAltReturnStartsNoFlight)
{
    const ToggleCase cases[] = {
        {"F11",
         [] {
             pushKey(SDL_KEYDOWN, SDLK_F11);
             pushKey(SDL_KEYDOWN, SDLK_F11, 1);  // a repeat toggles nothing
             pushKey(SDL_KEYUP, SDLK_F11);
         }},
        {"Alt+Return",
         [] {
             pushAltReturn(SDL_KEYDOWN);
             pushAltReturn(SDL_KEYUP);
         }},
    };
    for (const ToggleCase& c : cases) {
        for (const bool expected : {true, false}) {
            resetGameState();
            fullscreen = !expected;
            c.press();
            EXPECT_EQ(menuOutcome(), "nothing") << c.name;
            EXPECT_EQ(fullscreen, expected) << c.name;
            const bool windowFullscreen =
                (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                SDL_WINDOW_FULLSCREEN_DESKTOP;
            EXPECT_EQ(windowFullscreen, expected) << c.name;
        }
    }
}

TEST_F(WindowScalingTest, ReturnWithoutAltStillStartsAFlight)
{
    pushKey(SDL_KEYDOWN, SDLK_RETURN);
    pushKey(SDL_KEYUP, SDLK_RETURN);
    EXPECT_EQ(menuOutcome(), "play");
    EXPECT_FALSE(fullscreen);
}

}  // namespace
