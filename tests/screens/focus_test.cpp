/*
 * Checks the rules that turn input into movement between the places of a menu, without opening a
 * window or a screen. Focus steps are plain arithmetic on a place and a count. Keys, pad buttons
 * and stick motion go through menuCommandOf, which answers with one MenuCommand per event. Stick
 * motion also needs a StickSteering that remembers earlier values, so the same event can give a
 * different answer the second time.
 */
#include "screens/focus.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// `next` and `previous` are two separate steps from the same `focus`, not one after the other.
// Places run from 0 to count - 1.
struct StepCase {
    int focus;
    int count;
    int next;
    int previous;
};

TEST(FocusTest, StepsWrapAroundAndStartFromNothing)
{
    // With {3, 4, 0, 2}, the last of four places goes on to 0 and back to 2. A count of 0 must
    // give noFocus, since there is no place to name.
    const StepCase cases[] = {
        {noFocus, 3, 0, 2},  // the first step from nothing picks an end
        {0, 3, 1, 2},       {1, 3, 2, 0}, {2, 3, 0, 1},
        {0, 1, 0, 0},  // a single place keeps the focus
        {noFocus, 1, 0, 0}, {3, 4, 0, 2}, {noFocus, 0, noFocus, noFocus},  // nothing to focus
    };
    for (const StepCase& c : cases) {
        EXPECT_EQ(nextFocus(c.focus, c.count), c.next) << c.focus << " of " << c.count;
        EXPECT_EQ(previousFocus(c.focus, c.count), c.previous) << c.focus << " of " << c.count;
    }
}

SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// The type defaults to a press, so only the release cases name one.
SDL_Event pad(Uint8 button, Uint32 type = SDL_CONTROLLERBUTTONDOWN)
{
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
}

struct CommandCase {
    const char* name;
    SDL_Event event;
    MenuCommand command;
};

TEST(FocusTest, EachKeyAndPadButtonAsksForItsCommand)
{
    // Return confirms on its release, while the other keys act when pressed, so a pressed Return
    // must give none. Only Shift turns Tab round; Ctrl leaves it going forward. The south button
    // has a command apart from confirm, because with nothing focused a screen may answer it
    // differently from Return.
    const CommandCase cases[] = {
        {"Down pressed", key(SDL_KEYDOWN, SDLK_DOWN), MenuCommand::next},
        {"Right pressed", key(SDL_KEYDOWN, SDLK_RIGHT), MenuCommand::next},
        {"Down repeated", key(SDL_KEYDOWN, SDLK_DOWN, KMOD_NONE, 1), MenuCommand::next},
        {"Tab pressed", key(SDL_KEYDOWN, SDLK_TAB), MenuCommand::next},
        {"Tab with Ctrl", key(SDL_KEYDOWN, SDLK_TAB, KMOD_LCTRL), MenuCommand::next},
        {"Up pressed", key(SDL_KEYDOWN, SDLK_UP), MenuCommand::previous},
        {"Left pressed", key(SDL_KEYDOWN, SDLK_LEFT), MenuCommand::previous},
        {"left Shift+Tab", key(SDL_KEYDOWN, SDLK_TAB, KMOD_LSHIFT), MenuCommand::previous},
        {"right Shift+Tab", key(SDL_KEYDOWN, SDLK_TAB, KMOD_RSHIFT), MenuCommand::previous},
        {"Down released", key(SDL_KEYUP, SDLK_DOWN), MenuCommand::none},
        {"Tab released", key(SDL_KEYUP, SDLK_TAB), MenuCommand::none},
        {"Return released", key(SDL_KEYUP, SDLK_RETURN), MenuCommand::confirm},
        {"Return pressed", key(SDL_KEYDOWN, SDLK_RETURN), MenuCommand::none},
        {"keypad Enter released", key(SDL_KEYUP, SDLK_KP_ENTER), MenuCommand::none},
        {"Space pressed", key(SDL_KEYDOWN, SDLK_SPACE), MenuCommand::none},
        {"Escape pressed", key(SDL_KEYDOWN, SDLK_ESCAPE), MenuCommand::none},
        {"D-pad down", pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN), MenuCommand::next},
        {"D-pad right", pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), MenuCommand::next},
        {"D-pad up", pad(SDL_CONTROLLER_BUTTON_DPAD_UP), MenuCommand::previous},
        {"D-pad left", pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT), MenuCommand::previous},
        {"A", pad(SDL_CONTROLLER_BUTTON_A), MenuCommand::south},
        {"B", pad(SDL_CONTROLLER_BUTTON_B), MenuCommand::back},
        {"Back", pad(SDL_CONTROLLER_BUTTON_BACK), MenuCommand::back},
        {"Start", pad(SDL_CONTROLLER_BUTTON_START), MenuCommand::start},
        {"X", pad(SDL_CONTROLLER_BUTTON_X), MenuCommand::none},
        {"Y", pad(SDL_CONTROLLER_BUTTON_Y), MenuCommand::none},
        {"A released", pad(SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLERBUTTONUP), MenuCommand::none},
        {"D-pad down released", pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLERBUTTONUP),
         MenuCommand::none},
    };
    for (const CommandCase& c : cases) {
        // A new steering for each case, so no case inherits a lean from the one before.
        StickSteering stick;
        EXPECT_EQ(menuCommandOf(c.event, stick), c.command) << c.name;
    }
}

struct AxisValue {
    Uint8 axis;
    Sint16 value;
};

struct StickCase {
    const char* name;
    std::vector<AxisValue> values;
    std::vector<int> moves;  // one per value: -1, 0 or +1
};

constexpr Uint8 stickX = SDL_CONTROLLER_AXIS_LEFTX;
constexpr Uint8 stickY = SDL_CONTROLLER_AXIS_LEFTY;

TEST(FocusTest, TheLeftStickMovesOncePerPushPastTheDeadZone)
{
    // A push starts at stickPushAt itself and ends only below stickReleaseAt. So 20000,
    // stickReleaseAt, 20000 is one push (1, 0, 0), while 20000, stickReleaseAt - 1, 20000 is two
    // (1, 0, 1). The first case puts stickPushAt above 12000 and at or below 20000. -32768 is the
    // lowest Sint16, which has no positive counterpart in that type.
    const std::vector<StickCase> cases = {
        {"a push in small steps moves once",
         {{stickY, 4000}, {stickY, 12000}, {stickY, 20000}, {stickY, 32767}, {stickY, 25000}},
         {0, 0, 1, 0, 0}},
        {"up and left move back", {{stickY, -20000}, {stickX, -32768}}, {-1, -1}},
        {"just inside the dead zone, then just out of it",
         {{stickY, stickPushAt - 1}, {stickY, stickPushAt}},
         {0, 1}},
        {"wavering between the thresholds moves once",
         {{stickY, 20000}, {stickY, stickReleaseAt}, {stickY, 20000}},
         {1, 0, 0}},
        {"back inside the release threshold, then out again",
         {{stickY, 20000}, {stickY, stickReleaseAt - 1}, {stickY, 20000}},
         {1, 0, 1}},
        {"centred, then pushed again", {{stickX, 30000}, {stickX, 0}, {stickX, 30000}}, {1, 0, 1}},
        {"a flick straight across moves both ways", {{stickY, 30000}, {stickY, -30000}}, {1, -1}},
        {"each axis leans on its own",
         {{stickX, 30000}, {stickY, 30000}, {stickX, 31000}},
         {1, 1, 0}},
        {"the right stick and the triggers steer nothing",
         {{SDL_CONTROLLER_AXIS_RIGHTY, 30000},
          {SDL_CONTROLLER_AXIS_RIGHTX, -30000},
          {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767}},
         {0, 0, 0}},
    };
    for (const StickCase& c : cases) {
        StickSteering stick;
        // The loop indexes `moves` by the positions of `values`, so a row with unequal lists has
        // to stop the test here.
        ASSERT_EQ(c.values.size(), c.moves.size()) << c.name;
        for (size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(stick.move(c.values[i].axis, c.values[i].value), c.moves[i])
                << c.name << ", value " << i;
        }
    }
}

TEST(FocusTest, StickEventsBecomeMovesThroughTheScreensSteering)
{
    // One steering serves all three events: the repeated 30000 is silent only because the first
    // was remembered, and -30000 moves back at once without passing the centre.
    StickSteering stick;
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = stickY;
    e.caxis.value = 30000;
    EXPECT_EQ(menuCommandOf(e, stick), MenuCommand::next);
    EXPECT_EQ(menuCommandOf(e, stick), MenuCommand::none) << "still the same push";
    e.caxis.value = -30000;
    EXPECT_EQ(menuCommandOf(e, stick), MenuCommand::previous);
}

}  // namespace
