// The options screen's sound button, which follows `muted` whoever changes
// it, and the click that every button of the screens sounds.
#include "platform/audio.h"
#include "platform/sdl_state.h"
#include "screens/game_over_screen.h"
#include "screens/layout.h"
#include "screens/main_menu.h"
#include "screens/options_screen.h"
#include "screens/screen_testing.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Queues SDL input, runs a whole screen on it and then checks what is left behind: `muted`, the
// pixels of the sound label, or the number of click sounds asked for. A screen's run function
// returns only when the screen ends, so input is either queued before the call or pushed by a
// script step while the screen runs. `muted` and the scene flags are shared by the cases, so each
// table case starts with resetGameState. Leftover events are flushed after each run, or they would
// reach the next case.
class SoundButtonTest : public HeadlessTest {};

// As the main menu's Options click leaves them.
constexpr SceneFlags optionsFlags{true, true, false, true, true};

// The size follows the label's text while the top left corner stays put, so "Sound: on" and
// "Sound: off" give rectangles of different widths from the same point.
SDL_Rect soundRect(const char* label)
{
    return textRect(fontBar50, label, optionsSoundAt.x, optionsSoundAt.y);
}

// Runs the options screen with some input queued before it starts, then
// leaves it by a Back click on its first frame; returns the last frame.
std::vector<Uint8> runOptionsWith(const std::function<void()>& queue)
{
    setSceneFlags(optionsFlags);
    queue();
    const SDL_Point back = centreOf(optionsBackRect());
    // The Back click is pushed only once a frame has been shown, so the screen has already handled
    // the queued input and drawn its result.
    ScreenScript script({{Screen::options, [&] { clickAt(back); }}});
    runOptionsScreen();
    EXPECT_TRUE(script.done());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return framePixels();
}

// Copies an area out of a frame of tightly packed rows, three bytes a pixel. With a width of 640,
// an area at x 10, y 2 starts at byte (2 * 640 + 10) * 3 = 3870. Rows below the window are left
// out, but the sides are not clipped, so the area must start inside the window and end by its
// right edge.
std::vector<Uint8> pixelsIn(const std::vector<Uint8>& frame, const SDL_Rect& area)
{
    std::vector<Uint8> part;
    for (int y = area.y; y < area.y + area.h && y < windowHeight; ++y) {
        const auto row = frame.begin() + (y * windowWidth + area.x) * 3;
        part.insert(part.end(), row, row + area.w * 3);
    }
    return part;
}

struct ToggleCase {
    const char* name;
    // Set before the screen starts; `muted`, `label` and `colour` below are what must hold after
    // it.
    bool mutedAtStart;
    std::function<void()> queue;
    bool muted;
    const char* label;
    SDL_Color colour;
};

// Aims at the centre of the shorter label. Both labels start at the same corner, so this point
// also lies on "Sound: off" and a second click hits the button again.
void clickSound()
{
    clickAt(centreOf(soundRect("Sound: on")));
}

// A click alone does not light the button, as the "right click" case shows, so the cases that
// expect hoverColour move the pointer here first.
void pointAtSound()
{
    moveTo(centreOf(soundRect("Sound: on")));
}

TEST_F(SoundButtonTest, ShowsAndTogglesMuted)
{
    const std::vector<ToggleCase> cases = {
        {"untouched", false, [] {}, false, "Sound: on", textColour},
        {"saved muted", true, [] {}, true, "Sound: off", textColour},
        {"pointed at", false, pointAtSound, false, "Sound: on", hoverColour},
        {"clicked", false,
         [] {
             pointAtSound();
             clickSound();
         },
         true, "Sound: off", hoverColour},
        {"clicked twice", false,
         [] {
             // Two toggles: `muted` goes from false to true and back to false, while the pointer
             // stays on the button and keeps it lit.
             pointAtSound();
             clickSound();
             clickSound();
         },
         false, "Sound: on", hoverColour},
        {"clicked, then left", false,
         [] {
             pointAtSound();
             clickSound();
             moveTo({20, 100});
         },
         true, "Sound: off", textColour},
        {"M pressed", false, [] { pushKey(SDL_KEYDOWN, SDLK_m); }, true, "Sound: off", textColour},
        {"right click", false, [] { clickAt(centreOf(soundRect("Sound: on")), SDL_BUTTON_RIGHT); },
         false, "Sound: on", textColour},
    };
    for (const ToggleCase& c : cases) {
        resetGameState();
        // Set after the reset, which could otherwise overwrite the case's start value.
        muted = c.mutedAtStart;
        const std::vector<Uint8> shown = runOptionsWith(c.queue);
        EXPECT_EQ(muted, c.muted) << c.name;
        // The wider area is used for both labels, so remains of "Sound: off" behind a shorter
        // "Sound: on" would fail the comparison.
        const SDL_Rect area = soundRect("Sound: off");  // the wider of the two
        ExpectedFrame expected;
        expected.text(fontBar50, c.label, c.colour, optionsSoundAt.x, optionsSoundAt.y);
        EXPECT_TRUE(sameFrame(pixelsIn(shown, area), pixelsIn(expected.pixels(), area))) << c.name;
    }
}

TEST_F(SoundButtonTest, OverlapsNothingAndStaysInTheWindow)
{
    const SDL_Rect window{0, 0, windowWidth, windowHeight};
    // The 0 is a placeholder: only the size and y are used, and centredX gives the real x below.
    const SDL_Rect title = textRect(fontBar90, "Options", 0, optionsTitleY);
    const SDL_Rect prompt = textRect(fontBar50, "Select character", 0, optionsPromptY);
    const std::vector<SDL_Rect> others = {
        SDL_Rect{centredX(title.w), title.y, title.w, title.h},
        SDL_Rect{centredX(prompt.w), prompt.y, prompt.w, prompt.h},
        char1IconRect,
        char2IconRect,
        optionsBackRect(),
        optionsExitRect(),
    };
    for (const char* label : {"Sound: on", "Sound: off"}) {
        const SDL_Rect sound = soundRect(label);
        SDL_Rect inside{};
        ASSERT_TRUE(SDL_IntersectRect(&sound, &window, &inside));
        // The part inside the window equals the whole label only when nothing sticks out; a label
        // ten pixels past the right edge would give a narrower `inside`.
        EXPECT_TRUE(SDL_RectEquals(&inside, &sound)) << label;
        for (const SDL_Rect& other : others) {
            EXPECT_FALSE(SDL_HasIntersection(&sound, &other))
                << label << " overlaps the item at " << other.x << ", " << other.y;
        }
    }
}

// Each button activation asks for one click sound.
struct ClickCase {
    const char* name;
    SceneFlags entry;
    void (*run)();
    // Called only when its case runs, after the reset. The sound button needs a lambda because
    // soundRect takes a label.
    std::function<SDL_Rect()> button;
};

TEST_F(SoundButtonTest, EveryButtonClicks)
{
    const std::vector<ClickCase> cases = {
        {"Play", {false, false, false, true, true}, runMainMenu, menuPlayRect},
        {"Options", {false, false, false, true, true}, runMainMenu, menuOptionsRect},
        {"menu Exit", {false, false, false, true, true}, runMainMenu, menuExitRect},
        {"Back", optionsFlags, runOptionsScreen, optionsBackRect},
        {"options Exit", optionsFlags, runOptionsScreen, optionsExitRect},
        {"Sound", optionsFlags, runOptionsScreen, [] { return soundRect("Sound: on"); }},
        {"game-over Exit", {true, false, false, true, true}, runGameOverScreen, gameOverExitRect},
        {"Menu", {true, false, false, true, true}, runGameOverScreen, gameOverMenuRect},
    };
    for (const ClickCase& c : cases) {
        resetGameState();
        setSceneFlags(c.entry);
        // The count is compared with its value before the case, so requests made by earlier cases
        // do not matter.
        const int before = soundRequests(Sound::click);
        clickAt(centreOf(c.button()));
        // The sound button leaves the screen up: Back ends it, with a click
        // of its own.
        const bool staysUp = c.run == runOptionsScreen && std::string(c.name) == "Sound";
        if (staysUp) {
            // Queued second, so the sound button is handled first. Both requests count, 2 in all,
            // although the first click has flipped `muted`.
            clickAt(centreOf(optionsBackRect()));
        }
        c.run();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        EXPECT_EQ(soundRequests(Sound::click) - before, staysUp ? 2 : 1) << c.name;
    }
}

}  // namespace
