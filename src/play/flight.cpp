#include "play/flight.h"

#include "core/catalogue.h"
#include "core/game_state.h"
#include "core/step_clock.h"
#include "platform/audio.h"
#include "platform/calendar.h"
#include "platform/frames.h"
#include "platform/page.h"
#include "play/motion.h"
#include "shell/common_events.h"
#include "shell/saves.h"
#include "shell/ways_out.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// A thing that moved further than this in one step jumped (a recycled
// pair, a wrapped background): it is drawn where it landed, never on the
// way. The most any step moves a thing is a climb plus a ledge lift.
constexpr int maxStepMotion = 2 * verticalStep;

// How dark a paused flight's frame is dimmed: the alpha of a black veil.
constexpr Uint8 pauseVeilAlpha = 144;
// The pause texts, white on the dimmed frame; alpha 0 draws opaque.
constexpr SDL_Color pauseTextColour{255, 255, 255, 0};
constexpr int pauseTitleY = 150;
constexpr int pauseHintY = 260;

// The "Replay" label: small and white, on a dark box in the top-left
// corner, over the flight.
constexpr SDL_Color labelTextColour{255, 255, 255, 0};  // alpha 0 draws opaque
constexpr Uint8 labelBoxAlpha = 144;
constexpr int labelMargin = 8;
constexpr int labelPadding = 4;
// The label keeps to the top-left corner, clear of the score in the middle.
constexpr int replayLabelWidth = 200;

// The sounds of what a step did, in the order it happened: the crash, the
// points of the pairs that came back, then each countdown image that came
// up, a tick for each number and the go for the last.
void playStepSounds(const StepEvents& events)
{
    if (events.crashed) {
        playSound(Sound::crash);
    }
    for (int i = 0; i < events.points; ++i) {
        playSound(Sound::point);
    }
    for (int i = 0; i < countdownCount; ++i) {
        if (events.countdownCameUp[static_cast<std::size_t>(i)]) {
            playSound(i == countdownCount - 1 ? Sound::go : Sound::tick);
        }
    }
}

int partOf(int distance, double stepProgress)
{
    return static_cast<int>(std::lround(distance * stepProgress));
}

bool jumped(const WorldRect& before, const WorldRect& after)
{
    return std::abs(after.x - before.x) > maxStepMotion ||
           std::abs(after.y - before.y) > maxStepMotion;
}

// Where a thing is drawn: stepProgress of the way from where it stood before
// the last step to where that step put it.
SDL_Rect drawnPlace(const WorldRect& before, const WorldRect& after, double stepProgress)
{
    if (jumped(before, after)) {
        return sdlRect(after);
    }
    return {before.x + partOf(after.x - before.x, stepProgress),
            before.y + partOf(after.y - before.y, stepProgress), after.w, after.h};
}

void drawAt(SDL_Texture* texture, const SDL_Rect* source, const WorldRect& before,
            const WorldRect& after, double stepProgress)
{
    const SDL_Rect drawn = drawnPlace(before, after, stepProgress);
    SDL_RenderCopy(renderer, texture, source, &drawn);
}

// Whether a countdown shows is a rule of the step; only its place is drawn
// between steps.
void drawCountdowns(const Flight& flight, double stepProgress)
{
    SDL_Texture* const textures[countdownCount] = {countdown3Texture, countdown2Texture,
                                                   countdown1Texture, countdownGoTexture};
    const auto before = countdownRects(flight.before);
    const auto after = countdownRects(flight.world);
    for (std::size_t i = 0; i < countdownCount; ++i) {
        if (countdownShows(flight.world, *after[i])) {
            drawAt(textures[i], nullptr, *before[i], *after[i], stepProgress);
        }
    }
}

// The ghost, translucent in its own character, where its flight was at the
// player's step, drawn between steps as the player is. Blended whatever the
// sheet's own mode, and back as it was for the player drawn next.
void drawGhost(const Ghost& ghost, double stepProgress)
{
    SDL_BlendMode blendMode;
    SDL_GetTextureBlendMode(spriteSheetTexture, &blendMode);
    SDL_SetTextureBlendMode(spriteSheetTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(spriteSheetTexture, static_cast<Uint8>(ghostAlpha));
    drawAt(spriteSheetTexture, &ghost.source, ghost.before.playerRect, ghost.world.playerRect,
           stepProgress);
    SDL_SetTextureAlphaMod(spriteSheetTexture, 255);
    SDL_SetTextureBlendMode(spriteSheetTexture, blendMode);
}

void makeText(FlightText& text, TTF_Font* font, const char* words, SDL_Color colour,
              TextFit fit = {})
{
    text.texture.reset(renderTextTexture(font, words, colour, fit));
    text.place.w = lastTextureWidth;
    text.place.h = lastTextureHeight;
}

void drawText(const FlightText& text)
{
    if (text.texture) {
        SDL_RenderCopy(renderer, text.texture.get(), nullptr, &text.place);
        noteTextDrawn(text.texture.get(), text.place);
    }
}

void fillWithAlpha(const SDL_Rect* area, Uint8 alpha)
{
    SDL_BlendMode blendMode;
    SDL_Color colour;
    SDL_GetRenderDrawBlendMode(renderer, &blendMode);
    SDL_GetRenderDrawColor(renderer, &colour.r, &colour.g, &colour.b, &colour.a);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, alpha);
    SDL_RenderFillRect(renderer, area);
    SDL_SetRenderDrawBlendMode(renderer, blendMode);
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
}

// Broken into lines where it is too long for one.
void makeCentredText(FlightText& text, TTF_Font* font, const char* words, int y)
{
    makeText(text, font, words, pauseTextColour, {centredTextWidth, true});
    text.place.x = (windowWidth - text.place.w) / 2;
    text.place.y = y;
}

// The frame under it stays as it was, dimmed, with what was paused and
// how to go on over it.
void drawPauseVeil(Flight& flight)
{
    fillWithAlpha(nullptr, pauseVeilAlpha);
    if (!flight.pauseTitle.texture) {
        makeCentredText(flight.pauseTitle, fontBar72, tr("Paused"), pauseTitleY);
        makeCentredText(flight.pauseHint, fontBar50, tr("P, Escape or Space: go on"), pauseHintY);
    }
    drawText(flight.pauseTitle);
    drawText(flight.pauseHint);
}

void releasePauseTexts(Flight& flight)
{
    flight.pauseTitle.texture.reset();
    flight.pauseHint.texture.reset();
}

void drawReplayLabel(Flight& flight)
{
    FlightText& label = flight.replayLabel;
    if (!label.texture) {
        // TRANSLATORS: the label over a flight being watched again.
        makeText(label, fontBar30, tr("Replay"), labelTextColour, {replayLabelWidth});
        label.place.x = label.place.y = labelMargin + labelPadding;
    }
    const SDL_Rect box{labelMargin, labelMargin, label.place.w + 2 * labelPadding,
                       label.place.h + 2 * labelPadding};
    fillWithAlpha(&box, labelBoxAlpha);
    SDL_SetRenderDrawColor(renderer, clearColour.r, clearColour.g, clearColour.b, clearColour.a);
    drawText(label);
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

// Whether the flight has ended: the player's when `flightOver` is set (a
// crash, or a window close), a replay watched at its end. A viewer's stop
// leaves the loop at once, without another frame.
bool flightEnded(const Flight& flight)
{
    return flight.watched ? flight.world.over : flightOver;
}

// Runs the steps a frame owes, stopping where the world ends. A window close
// among this frame's events has set `flightOver` already; the frame still
// runs its steps, as every frame of the design ran its update.
void runSteps(Flight& flight, int steps)
{
    for (int i = 0; i < steps && !flight.world.over; ++i) {
        updateFlightFrame(flight);
    }
    if (!flight.watched && flight.world.over) {
        endFlight();
    }
}

// Where a flight takes off, and the flight it races, if any.
struct Course {
    std::optional<LocalDate> date;  // a daily course's
    std::uint64_t generatorState = 0;
    int playerX = 0;
    const Replay* ghost = nullptr;
};

// A race flies the shared flight's course from its take-off, beside it; a
// flight in daily mode flies today's course beside today's best; every
// other goes on with the player's x and the generator where the flight
// before left them.
Course courseToFly()
{
    if (sharedFlight) {
        return {sharedFlight->course, sharedFlight->generatorState, sharedFlight->playerX,
                &*sharedFlight};
    }
    if (dailyCourse) {
        const LocalDate today = todaysDate();
        return {today, courseStateOf(today), world.playerRect.x, todaysBestFlight(today)};
    }
    return {std::nullopt, world.generatorState, world.playerRect.x, nullptr};
}

// The frames of a flight until it ends or a viewer stops it.
void runFrames(Flight& flight, StepClock& clock)
{
    // A frame in which the flight ends is still finished, drawn and
    // presented, at the step that ended it; only then does the loop stop.
    while (!flightEnded(flight)) {
        handleFlightEvents(flight);
        if (flight.stopped) {
            return;
        }
        if (paused && !flight.watched) {
            clock.skipTo(clockMicros());  // no time accumulates
            drawFlightFrame(flight, clock.progress());
        } else {
            runSteps(flight, clock.stepsFor(clockMicros()));
            drawFlightFrame(flight, flightEnded(flight) ? 1.0 : clock.progress());
        }
        presentFrame(Screen::flight, paused && !flight.watched);
    }
}

// The world runFlightFrames is stepping, while it runs.
const FlightWorld* flyingWorld = nullptr;

}  // namespace

const FlightWorld& worldOnShow()
{
    return flyingWorld ? *flyingWorld : world;
}

SDL_Rect sdlRect(const WorldRect& rect)
{
    return {rect.x, rect.y, rect.w, rect.h};
}

Flight startFlight()
{
    const Course course = courseToFly();
    world = takeOff(course.playerX, course.generatorState);
    Flight flight{world, recordingTape(world, characterFlying().savedValue, course.date, gameSpeed),
                  playerSourceRect};
    flight.ghost = ghostOf(course.ghost);
    return flight;
}

Flight startReplayFlight(const Replay& replay, FlightWorld& own)
{
    own = takeOffFrom(replay);
    // The reader takes only the characters' own numbers.
    Flight flight{own, replayTape(replay), characterSavedAs(replay.character)->frame};
    flight.watched = true;
    return flight;
}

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

StepEvents updateFlightFrame(Flight& flight)
{
    flight.before = flight.world;
    const StepEvents events = stepOnTape(flight.world, flight.tape, rising);
    if (flight.ghost) {
        stepGhost(*flight.ghost);
    }
    if (!flight.watched && flight.world.score > highScore) {
        highScore = flight.world.score;
    }
    playStepSounds(events);
    return events;
}

void drawFlight(const Flight& flight, double stepProgress)
{
    const FlightWorld& before = flight.before;
    const FlightWorld& after = flight.world;
    SDL_RenderClear(renderer);
    drawAt(backgroundTexture, nullptr, before.background1Rect, after.background1Rect, stepProgress);
    drawAt(backgroundTexture, nullptr, before.background2Rect, after.background2Rect, stepProgress);
    if (flight.ghost && ghostShows(*flight.ghost, after.steps)) {
        drawGhost(*flight.ghost, stepProgress);
    }
    // The sheet's frame is scaled into the player's slightly smaller body.
    drawAt(spriteSheetTexture, &flight.source, before.playerRect, after.playerRect, stepProgress);
    drawCountdowns(flight, stepProgress);
    drawAt(topObstacleTexture, nullptr, before.topObstacle1Rect, after.topObstacle1Rect,
           stepProgress);
    drawAt(topObstacleTexture, nullptr, before.topObstacle2Rect, after.topObstacle2Rect,
           stepProgress);
    drawAt(bottomObstacleTexture, nullptr, before.bottomObstacle1Rect, after.bottomObstacle1Rect,
           stepProgress);
    drawAt(bottomObstacleTexture, nullptr, before.bottomObstacle2Rect, after.bottomObstacle2Rect,
           stepProgress);
}

void drawFlightFrame(Flight& flight, double stepProgress)
{
    drawFlight(flight, stepProgress);
    if (flight.watched) {
        drawReplayLabel(flight);
    } else if (paused) {
        drawPauseVeil(flight);
    }
}

void runFlightFrames(Flight& flight)
{
    StepClock clock;
    clock.restart(clockMicros(), speedOf(flight.tape));
    const FlightWorld* const before = std::exchange(flyingWorld, &flight.world);
    runFrames(flight, clock);
    flyingWorld = before;
}

void runFlight()
{
    if (flightOver) {
        // Nothing flies: the world only goes back to its take-off places.
        world = takeOff(world.playerRect.x, world.generatorState);
        return;
    }
    Flight flight = startFlight();
    playMusic(Music::flight);
    runFlightFrames(flight);
    lastFlight = finishTape(flight.tape, world);
    if (lastFlight) {
        tellPageFlightToShare(*lastFlight);
    }
    saveFlightReplays();
    saveBestScore();
    // A window close while paused leaves no pause for the next flight.
    paused = false;
}
