/*
 * Turns key, pad and stick events into one menu command, and works out where a focus index goes
 * next. Only the stick needs memory, which lives in the caller's StickSteering, so successive
 * events must be given the same object. The index functions keep no state and wrap at both ends.
 */
#include "screens/focus.h"

int nextFocus(int focus, int count)
{
    if (count <= 0) {
        return noFocus;
    }
    // With three places, 2 goes to (2 + 1) % 3 = 0.
    return focus == noFocus ? 0 : (focus + 1) % count;
}

int previousFocus(int focus, int count)
{
    if (count <= 0) {
        return noFocus;
    }
    // Place 0 is tested apart because 0 - 1 would be noFocus; with three places both 0 and noFocus
    // lead to 2.
    return focus == noFocus || focus == 0 ? count - 1 : focus - 1;
}

int StickSteering::move(Uint8 axis, Sint16 value)
{
    // Past this test the axis is 0 or 1, SDL's numbers for the left stick, so it can index
    // `leaning`; the right stick and the triggers move nothing.
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) {
        return 0;
    }
    int& lean = leaning[axis];
    // Readings of 17000, 12000, 17000, 5000, 17000 return 1, 0, 0, 0, 1: 12000 keeps the lean,
    // 5000 clears it.
    int now = lean;
    if (value >= stickPushAt) {
        now = 1;
    } else if (value <= -stickPushAt) {
        now = -1;
    } else if (value > -stickReleaseAt && value < stickReleaseAt) {
        now = 0;
    }
    // Between the two thresholds the stick keeps its lean, so a push that
    // wavers there moves only once. A flick straight across moves again.
    const int moved = now != lean ? now : 0;
    lean = now;
    return moved;
}

namespace {

MenuCommand keyPressCommand(const SDL_Keysym& key)
{
    switch (key.sym) {
    case SDLK_DOWN:
    case SDLK_RIGHT:
        return MenuCommand::next;
    case SDLK_UP:
    case SDLK_LEFT:
        return MenuCommand::previous;
    case SDLK_TAB:
        return (key.mod & KMOD_SHIFT) ? MenuCommand::previous : MenuCommand::next;
    default:
        return MenuCommand::none;
    }
}

MenuCommand padPressCommand(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return MenuCommand::next;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return MenuCommand::previous;
    // Kept apart from confirm because a screen may treat the two differently: with nothing
    // focused, A flies again on the game-over screen, while Return presses only a focused button.
    case SDL_CONTROLLER_BUTTON_A:
        return MenuCommand::south;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
        return MenuCommand::back;
    case SDL_CONTROLLER_BUTTON_START:
        return MenuCommand::start;
    default:
        return MenuCommand::none;
    }
}

MenuCommand stickCommand(const SDL_ControllerAxisEvent& axis, StickSteering& stick)
{
    switch (stick.move(axis.axis, axis.value)) {
    case 1:
        return MenuCommand::next;
    case -1:
        return MenuCommand::previous;
    default:
        return MenuCommand::none;
    }
}

}  // namespace

MenuCommand menuCommandOf(const SDL_Event& event, StickSteering& stick)
{
    switch (event.type) {
    case SDL_KEYDOWN:
        return keyPressCommand(event.key.keysym);
    case SDL_KEYUP:
        return event.key.keysym.sym == SDLK_RETURN ? MenuCommand::confirm : MenuCommand::none;
    case SDL_CONTROLLERBUTTONDOWN:
        return padPressCommand(event.cbutton.button);
    case SDL_CONTROLLERAXISMOTION:
        return stickCommand(event.caxis, stick);
    default:
        return MenuCommand::none;
    }
}
