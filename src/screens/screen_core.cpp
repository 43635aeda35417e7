#include "screens/screen_core.h"

#include "core/step_clock.h"
#include "platform/sdl_state.h"
#include "screens/layout.h"
#include "shell/common_events.h"

namespace {

SDL_Rect areaOf(const ScreenCore& screen, const Place& place)
{
    return place.area ? *place.area : screen.buttons[static_cast<size_t>(place.button)].rect;
}

// The first place under the point, in click order, or noRect.
int placeUnder(const ScreenCore& screen, int x, int y)
{
    const std::vector<Place>& places = screen.table.places;
    for (size_t i = 0; i < places.size(); ++i) {
        if (pointOnRect(areaOf(screen, places[i]), x, y)) {
            return static_cast<int>(i);
        }
    }
    return noRect;
}

void run(Action action)
{
    if (action) {
        action();
    }
}

// After anything the player made happen, one switch gives a whole pace
// again before the focus moves on: the action may have run a whole flight,
// and the player sees the focus where it was.
void runTimed(ScreenCore& screen, Action action)
{
    run(action);
    screen.movedAt = clockMicros();
}

void press(ScreenCore& screen, int place)
{
    if (place != noRect) {
        runTimed(screen, screen.table.places[static_cast<size_t>(place)].press);
    }
}

int focusedPlace(const ScreenCore& screen)
{
    const int focus = screen.focus.place;
    return focus == noFocus ? noRect : screen.table.focusOrder[static_cast<size_t>(focus)];
}

// An action may run a whole flight, which polls into `event`: nothing reads
// the event after this.
void react(ScreenCore& screen, const Reaction& reaction)
{
    if (reaction.pressesFocus && screen.focus.place != noFocus) {
        press(screen, focusedPlace(screen));
    } else {
        runTimed(screen, reaction.action);
    }
}

int buttonCount(const ScreenCore& screen)
{
    return static_cast<int>(screen.buttons.size());
}

// The focused button lights up and every other one goes dark; a focused
// area lights no button.
void moveFocus(ScreenCore& screen, int focus)
{
    screen.focus.place = focus;
    const int place = focusedPlace(screen);
    const int lit =
        place == noRect ? noRect : screen.table.places[static_cast<size_t>(place)].button;
    lightFocused(screen.buttons.data(), buttonCount(screen), lit);
}

// The pointer takes over from the keys and the pad: a focus is dropped and
// its lighting cleared, then the hover rule applies as it always does.
void hover(ScreenCore& screen, int x, int y)
{
    if (screen.focus.place != noFocus) {
        screen.focus.place = noFocus;
        lightFocused(screen.buttons.data(), buttonCount(screen), noRect);
    }
    hoverButtons(screen.buttons.data(), buttonCount(screen), x, y);
}

// The focus's own commands, and what the table makes of the keys and pad
// buttons that confirm, go back or start. False when the event is none of
// them.
bool steer(ScreenCore& screen)
{
    const int count = static_cast<int>(screen.table.focusOrder.size());
    const ScreenTable& table = screen.table;
    switch (menuCommandOf(event, screen.focus.stick)) {
    case MenuCommand::next:
        moveFocus(screen, nextFocus(screen.focus.place, count));
        screen.movedAt = clockMicros();
        return true;
    case MenuCommand::previous:
        moveFocus(screen, previousFocus(screen.focus.place, count));
        screen.movedAt = clockMicros();
        return true;
    case MenuCommand::confirm:
        react(screen, table.returnKey);
        return true;
    case MenuCommand::south:
        react(screen, table.padSouth);
        return true;
    case MenuCommand::back:
        react(screen, table.padEast);
        return true;
    case MenuCommand::start:
        react(screen, table.padStart);
        return true;
    case MenuCommand::none:
        break;
    }
    return false;
}

// SDL's renderer maps a finger into the picture as it maps the mouse: from
// 0 to 1 across the picture itself, a touch on the bars beside a scaled
// picture held to its edge.
SDL_Point pictureAt(const SDL_TouchFingerEvent& finger)
{
    return SDL_Point{static_cast<int>(finger.x * windowWidth),
                     static_cast<int>(finger.y * windowHeight)};
}

// A finger that lands lights the button under it, as the pointer does, and
// clicks there; on no place it does what the screen gives a tap elsewhere.
void handleFingerDown(ScreenCore& screen, const SDL_TouchFingerEvent& finger)
{
    const SDL_Point at = pictureAt(finger);
    hover(screen, at.x, at.y);
    const int place = placeUnder(screen, at.x, at.y);
    if (place != noRect) {
        press(screen, place);
    } else {
        run(screen.table.tapElsewhere);
    }
}

// A lifted finger leaves nothing lit: no pointer stays behind.
void handleFingerUp(ScreenCore& screen)
{
    screen.focus.place = noFocus;
    lightFocused(screen.buttons.data(), buttonCount(screen), noRect);
}

void handleFinger(ScreenCore& screen, const SDL_TouchFingerEvent& finger)
{
    if (finger.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    if (finger.type == SDL_FINGERDOWN) {
        handleFingerDown(screen, finger);
    } else if (finger.type == SDL_FINGERMOTION) {
        const SDL_Point at = pictureAt(finger);
        hover(screen, at.x, at.y);
    } else {
        handleFingerUp(screen);
    }
}

void handleKeyPress(ScreenCore& screen, SDL_Keycode key)
{
    if (key == SDLK_SPACE) {
        react(screen, screen.table.space);
    } else if (key == SDLK_ESCAPE) {
        react(screen, screen.table.escape);
    } else if (key == SDLK_r && event.key.repeat == 0) {
        react(screen, screen.table.rKey);
    }
}

bool isSwitchPadButton(Uint8 button)
{
    return button == SDL_CONTROLLER_BUTTON_A || button == SDL_CONTROLLER_BUTTON_B ||
           button == SDL_CONTROLLER_BUTTON_X || button == SDL_CONTROLLER_BUTTON_Y;
}

// With one switch, what a switch may send presses the focused place, and
// the pointer is left out: it lights nothing and takes no focus away. True
// when the event was taken here.
bool takeSwitchEvent(ScreenCore& screen)
{
    bool pressed = false;
    switch (event.type) {
    case SDL_KEYDOWN:
        if (event.key.keysym.sym != SDLK_SPACE && event.key.keysym.sym != SDLK_RETURN) {
            return false;
        }
        pressed = event.key.repeat == 0;
        break;
    case SDL_KEYUP:
        // Return pressed on its way down; its release must not confirm again.
        return event.key.keysym.sym == SDLK_RETURN;
    case SDL_MOUSEBUTTONDOWN:
        // SDL's mouse made from a finger is left to the finger itself.
        pressed = event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID;
        break;
    case SDL_FINGERDOWN:
        pressed = event.tfinger.touchId != SDL_MOUSE_TOUCHID;
        break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (!isSwitchPadButton(event.cbutton.button)) {
            return false;
        }
        pressed = true;
        break;
    default:
        return false;
    }
    if (pressed) {
        press(screen, focusedPlace(screen));
    }
    return true;
}

void handleScreenEvent(ScreenCore& screen)
{
    if (screen.scanning && takeSwitchEvent(screen)) {
        return;
    }
    if (steer(screen)) {
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        run(screen.table.windowClose);
        break;
    case SDL_KEYDOWN:
        handleKeyPress(screen, event.key.keysym.sym);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (event.cbutton.button == SDL_CONTROLLER_BUTTON_Y) {
            react(screen, screen.table.padNorth);
        }
        break;
    case SDL_KEYUP:
        if (screen.table.keyReleased) {
            screen.table.keyReleased(event.key.keysym.sym);
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            hover(screen, event.motion.x, event.motion.y);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Other buttons, and every release, do nothing; a click does not
        // depend on whether the button is lit.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            press(screen, placeUnder(screen, event.button.x, event.button.y));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(screen, event.tfinger);
        break;
    default:
        break;
    }
}

// The focus with one switch: on the first place from the start, then on
// to the next each pace.
void followOneSwitch(ScreenCore& screen)
{
    if (!oneSwitch) {
        screen.scanning = false;
        return;
    }
    const std::uint64_t now = clockMicros();
    const int count = static_cast<int>(screen.table.focusOrder.size());
    if (!screen.scanning) {
        screen.scanning = true;
        screen.movedAt = now;
        if (screen.focus.place == noFocus) {
            moveFocus(screen, nextFocus(noFocus, count));
        }
        return;
    }
    // One place a frame at most: a stall of the machine moves the focus on
    // once, not round the screen.
    const std::uint64_t pace = static_cast<std::uint64_t>(switchPaceMillis) * 1000;
    if (now - screen.movedAt >= pace) {
        moveFocus(screen, nextFocus(screen.focus.place, count));
        screen.movedAt = now;
    }
}

}  // namespace

const SDL_Rect* focusedArea(const ScreenCore& screen)
{
    const int place = focusedPlace(screen);
    return place == noRect ? nullptr : screen.table.places[static_cast<size_t>(place)].area;
}

void handleScreenEvents(ScreenCore& screen)
{
    while (SDL_PollEvent(&event)) {
        if (!handleCommonEvent()) {
            handleScreenEvent(screen);
        }
    }
}

void runScreen(ScreenCore& screen, bool (*showing)(), FrameOrder order,
               const std::function<void()>& drawFrame)
{
    followOneSwitch(screen);
    while (showing()) {
        if (order == FrameOrder::drawThenEvents) {
            followOneSwitch(screen);
            drawFrame();
            handleScreenEvents(screen);
        } else {
            handleScreenEvents(screen);
            followOneSwitch(screen);
            drawFrame();
        }
    }
}
