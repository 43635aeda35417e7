// Steering the menus without a mouse: a focus that steps through a screen's
// buttons, and what a key or a gamepad event asks of a menu. Plain logic on
// SDL's event type, so it is tested without a display.
#pragma once

#include <SDL_events.h>

// No place has the focus: how every screen starts, and what a mouse motion
// goes back to.
constexpr int noFocus = -1;

// The place after `focus` among `count`, from the last back to the first;
// from noFocus, the first.
int nextFocus(int focus, int count);

// The place before `focus` among `count`, from the first round to the last;
// from noFocus, the last.
int previousFocus(int focus, int count);

// How far the left stick must lean to move the focus, and how far back it
// must come before it can move it again, out of 32767. The gap between the
// two keeps a stick that rests near the edge from stepping on its own.
constexpr int stickPushAt = 16384;
constexpr int stickReleaseAt = 8192;

// One move per push of the left stick, however many axis events the push
// sends: each axis remembers which way it leans until it comes back.
class StickSteering {
public:
    // -1 for a push up or left, +1 for one down or right, 0 for no move.
    int move(Uint8 axis, Sint16 value);

private:
    int leaning[2] = {0, 0};  // the left stick's x and y: -1, 0 or +1
};

enum class MenuCommand {
    none,
    next,      // arrow down or right, Tab, D-pad down or right, stick down or right
    previous,  // arrow up or left, Shift+Tab, D-pad up or left, stick up or left
    confirm,   // Return, on release as the main menu's Return acts
    south,     // the pad's south button (A)
    back,      // the pad's east button (B) or Back: what Escape does
    start,     // the pad's Start
};

// What the event asks of a menu. Keys act when pressed, and so do their
// repeats, except Return, which acts when released: a Return that leaves one
// screen is then never seen by the next. Pad buttons act when pressed.
MenuCommand menuCommandOf(const SDL_Event& event, StickSteering& stick);

// A screen's focus and the stick that steers it; one per visit of a screen.
struct MenuFocus {
    int place = noFocus;  // an index into the screen's own list of places
    StickSteering stick;
};
