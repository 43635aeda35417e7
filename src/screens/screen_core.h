// How the main menu, the options screen, the settings page, the game-over
// screen and the shared flight's screen take their input, written once: hover, clicks, the focus of
// the keys and the pad, the keys that act, one switch, and the loop of frames. Each screen declares
// a table of what every input does on it; the tables are where the screens
// differ.
//
// One switch (the `oneSwitch` setting): the focus starts on the first place
// of the focus order and moves on to the next by itself every
// `switchPaceMillis`, from the last round to the first. Space, Return, a
// left click or a tap anywhere, and the pad's A, B, X and Y all press the
// focused place, wherever the pointer is; a key's repeats press nothing
// again. The pointer neither lights a button nor takes the focus. Escape,
// R, the arrows and the pad's Back and Start keep their meaning: a switch
// sends none of them, and a helper at the keyboard may still use them.
#pragma once

#include "screens/buttons.h"
#include "screens/focus.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

// What an input makes a screen do: a way out (shell/ways_out.h), a choice,
// a replay. Plain functions: they act on the game state alone.
using Action = void (*)();

// What one input does. With a focus it may press the focused place instead;
// without one, or where it does not, it runs its action (null: nothing).
struct Reaction {
    bool pressesFocus;
    Action action;
};
constexpr Reaction ignored{false, nullptr};
constexpr Reaction focusedOnly{true, nullptr};
constexpr Reaction focusedOr(Action action)
{
    return {true, action};
}
constexpr Reaction always(Action action)
{
    return {false, action};
}

// A place that takes clicks and the focus: one of the screen's text
// buttons, or an area that has no hover state (an icon).
struct Place {
    int button;            // the button, in the screen's hover order; noRect for an area
    const SDL_Rect* area;  // where an area takes clicks; null for a button
    Action press;          // a click on it, or a confirm while it has the focus
};

struct ScreenTable {
    // In click order: a click triggers the first place under the pointer.
    std::vector<Place> places;
    // The places that the keys and the pad step through, in their order.
    std::vector<int> focusOrder;
    Reaction returnKey;  // on release, as the main menu's Return always acted
    Reaction space;      // on every key-down, repeats included
    Reaction escape;     // on every key-down, repeats included
    Reaction padSouth;   // A
    Reaction padEast;    // B, and the pad's Back
    Reaction padStart;
    Reaction rKey;      // on key-down, not its repeats: a held R acts once
    Reaction padNorth;  // Y
    Action windowClose;
    // A tap on no place (a tap on a place is a click there); null: nothing.
    Action tapElsewhere;
    // Any other key released, or null. The main menu's character keys.
    void (*keyReleased)(SDL_Keycode key);
};

// One visit of a screen: its table, its buttons as made, in hover order,
// the focus, and whether one switch moves it.
struct ScreenCore {
    const ScreenTable& table;
    std::vector<TextItem> buttons;
    MenuFocus focus;
    bool scanning = false;      // one switch is on and the focus moves by itself
    std::uint64_t movedAt = 0;  // clockMicros() when it moved or was pressed last
};

// The area of the place that has the focus when that place is not a button
// (buttons show their focus by lighting up); null otherwise.
const SDL_Rect* focusedArea(const ScreenCore& screen);

// Takes every queued event into `event` and handles each by the screen's
// table, after the inputs that mean the same on every screen. Events behind
// one that ends the screen are still handled, so that triggers that come
// together add up in queue order. A finger is a pointer that clicks where it
// lands: the button under it shows lit until it is lifted. The mouse events
// that SDL makes from fingers, and the fingers it makes from the mouse, are
// left alone, so that no tap counts twice.
void handleScreenEvents(ScreenCore& screen);

// Frames, while `showing` says so, each either handling the queued events
// and then drawing, or drawing first, so that the frame a player reacts to
// is the one on show. With one switch the focus moves on right before a
// frame is drawn, never between a frame and the events that answer it.
enum class FrameOrder { eventsThenDraw, drawThenEvents };
void runScreen(ScreenCore& screen, bool (*showing)(), FrameOrder order,
               const std::function<void()>& drawFrame);
