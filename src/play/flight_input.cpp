// What a flight does with the events a frame takes: the player's flaps and
// pauses, or the press that stops a replay watched.
#include "play/flight.h"

#include "platform/sdl_state.h"
#include "play/motion.h"
#include "shell/common_events.h"
#include "shell/ways_out.h"

namespace {

void releasePauseTexts(Flight& flight)
{
    flight.pauseTitle.texture.reset();
    flight.pauseHint.texture.reset();
}

void goOn(Flight& flight)
{
    paused = false;
    releasePauseTexts(flight);
}

// Every way to flap: Space, a left press inside the picture, a finger, and
// the pad's A, X and Y. While paused it goes on instead, without a flap.
void flapOrGoOn(Flight& flight)
{
    if (paused) {
        goOn(flight);
    } else {
        startFlap();
    }
}

// P, Escape and the pad's Start, B and Back pause, and go on again.
void pauseOrGoOn(Flight& flight)
{
    if (paused) {
        goOn(flight);
    } else {
        pauseFlight();
    }
}

// With one switch on, Return flaps too: a switch may send it instead of
// Space.
bool isFlapKey(SDL_Keycode key)
{
    return key == SDLK_SPACE || (oneSwitch && (key == SDLK_RETURN || key == SDLK_KP_ENTER));
}

void handleFlightKey(Flight& flight, SDL_Keycode key)
{
    if (isFlapKey(key)) {
        flapOrGoOn(flight);
    } else if (key == SDLK_p || key == SDLK_ESCAPE) {
        pauseOrGoOn(flight);
    }
}

// A flight pauses when the player turns to another window or minimises
// this one, and waits for the player when they come back.
bool windowLeft()
{
    return event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                             event.window.event == SDL_WINDOWEVENT_MINIMIZED);
}

// A pad's A, X and Y do what Space does; Start, B and Back what P does.
// With one switch on, B flaps too, as every face button a switch may send.
// Pad buttons never repeat.
void handlePadPress(Flight& flight, Uint8 button)
{
    if (oneSwitch && button == SDL_CONTROLLER_BUTTON_B) {
        flapOrGoOn(flight);
        return;
    }
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_X:
    case SDL_CONTROLLER_BUTTON_Y:
        flapOrGoOn(flight);
        break;
    case SDL_CONTROLLER_BUTTON_START:
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
        pauseOrGoOn(flight);
        break;
    default:
        break;
    }
}

// SDL reports the mouse in the picture's own pixels; a press on the black
// bars beside a scaled picture lies outside it and does not flap. A press
// that SDL made from a finger is left to the finger.
void handleMousePress(Flight& flight, const SDL_MouseButtonEvent& press)
{
    const bool insidePicture =
        press.x >= 0 && press.x < windowWidth && press.y >= 0 && press.y < windowHeight;
    if (press.button == SDL_BUTTON_LEFT && press.which != SDL_TOUCH_MOUSEID && insidePicture) {
        flapOrGoOn(flight);
    }
}

// Two fingers that land together, this close in time, pause the flight, as
// P does on a keyboard: a phone has no other way. Thumbs that tap in turn
// land further apart.
constexpr Uint32 twoFingerTapMillis = 100;

// Every finger that touches flaps, but one that lands beside another which
// has just landed and is still down makes a two-finger tap: that pauses
// (the first finger has flapped already) or, where the first one ended a
// pause, the tap as a whole goes on.
void handleFingerDown(Flight& flight, const SDL_TouchFingerEvent& finger)
{
    LandedFinger& last = flight.lastFinger;
    const bool together = last.down && finger.fingerId != last.id &&
                          finger.timestamp - last.landedAt < twoFingerTapMillis;
    const bool firstWentOn = last.wentOn;
    last = {finger.fingerId, finger.timestamp, true, paused};
    if (!together) {
        flapOrGoOn(flight);
    } else if (!firstWentOn) {
        pauseFlight();
    }
}

void handleFingerUp(Flight& flight, const SDL_TouchFingerEvent& finger)
{
    if (finger.fingerId == flight.lastFinger.id) {
        flight.lastFinger.down = false;
    }
}

// Fingers that SDL made from a mouse are left to the mouse, so that no tap
// or click counts twice.
bool fromMouse(const SDL_TouchFingerEvent& finger)
{
    return finger.touchId == SDL_MOUSE_TOUCHID;
}

void handlePlayersEvent(Flight& flight)
{
    if (event.type == SDL_QUIT) {
        // The game-over screen is passed by.
        toMainMenu();
    } else if (windowLeft()) {
        pauseFlight();
    } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        handleFlightKey(flight, event.key.keysym.sym);
    } else if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        handlePadPress(flight, event.cbutton.button);
    } else if (event.type == SDL_MOUSEBUTTONDOWN) {
        handleMousePress(flight, event.button);
    } else if (event.type == SDL_FINGERDOWN && !fromMouse(event.tfinger)) {
        handleFingerDown(flight, event.tfinger);
    } else if (event.type == SDL_FINGERUP) {
        handleFingerUp(flight, event.tfinger);
    }
}

// A key press (not a held key's repeat), a click, a tap or a pad button
// stops a replay watched; a window close does too, and goes back on the
// queue for the screen underneath.
bool stopsReplay()
{
    switch (event.type) {
    case SDL_QUIT:
        SDL_PushEvent(&event);
        return true;
    case SDL_KEYDOWN:
        return event.key.repeat == 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
    case SDL_CONTROLLERBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

}  // namespace

void pauseFlight()
{
    paused = true;
}

void handleFlightEvents(Flight& flight)
{
    // In the player's flight every queued event is taken, also those behind
    // a window close: a Space press there still starts its flap. A replay
    // watched leaves the events behind the one that stops it queued.
    while (!flight.stopped && SDL_PollEvent(&event)) {
        if (handleCommonEvent()) {
            // A flight dropped on the window stops a replay watched.
            flight.stopped = flight.watched && offeredFlight.has_value();
            continue;
        }
        if (flight.watched) {
            flight.stopped = stopsReplay();
        } else {
            handlePlayersEvent(flight);
        }
    }
}
