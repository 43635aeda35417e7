#include "play/flight.h"

#include "core/course_random.h"
#include "core/game_state.h"
#include "core/step_clock.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/frames.h"
#include "play/corners.h"
#include "play/flight_tape.h"
#include "play/ghost.h"
#include "play/motion.h"
#include "shell/common_events.h"
#include "shell/saves.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace {

constexpr int worldStep = 8;          // px per frame the ledge, obstacles and countdown scroll left
constexpr int backgroundStep = 1;     // px per frame the background scrolls: it lies far away
constexpr int recycleDistance = 960;  // how far right a passed pair comes back
constexpr int countdownLead = 100;    // px ahead of the player's right edge a countdown shows

// A copy of the background that has scrolled wholly off the left edge goes
// back to where the second copy starts, right behind the other copy.
constexpr int backgroundWrapX = startBackground2Rect.x;

// Where a recycled pair's obstacles go, from a random offset m in 0 to
// spread - 1: the top obstacle to topBase - m, the bottom one to
// bottomBase - m. The gap between them is 175 px whatever m is.
struct GapRange {
    int spread;
    int topBase;
    int bottomBase;
};
constexpr GapRange pair1Gaps{150, -40, 435};
constexpr GapRange pair2Gaps{120, -60, 415};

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

// Where everything drawn stood before the last step, to draw a frame
// between the last two steps.
struct DrawnPlaces {
    SDL_Rect player;
    SDL_Rect top1, bottom1, top2, bottom2;
    SDL_Rect background1, background2;
    SDL_Rect countdown3, countdown2, countdown1, countdownGo;
};

DrawnPlaces currentPlaces()
{
    return {playerRect,          topObstacle1Rect, bottomObstacle1Rect, topObstacle2Rect,
            bottomObstacle2Rect, background1Rect,  background2Rect,     countdown3Rect,
            countdown2Rect,      countdown1Rect,   countdownGoRect};
}

DrawnPlaces placesBeforeStep;

// The texts shown while a flight is paused, made when first drawn and
// released when it goes on.
TextureHandle pauseTitle;
TextureHandle pauseHint;
SDL_Rect pauseTitleRect;
SDL_Rect pauseHintRect;

void moveBackToStart(SDL_Rect& rect, const SDL_Rect& start)
{
    rect.x = start.x;
    rect.y = start.y;
}

// The ledge and the countdown images only matter near the start of a
// flight and come back only with the next one. Once wholly off the window on
// the left they stay where they are, so that an endless flight cannot carry
// their x out of the range of an int; nothing there is drawn or hit.
void scrollUntilGone(SDL_Rect& rect)
{
    if (rect.x + rect.w > 0) {
        rect.x -= worldStep;
    }
}

// A flight played back to check it is not heard.
void playFlightSound(Sound sound)
{
    if (flightHeard()) {
        playSound(sound);
    }
}

void scrollWorld()
{
    // resolveLedge pushes the ledge back by scrollStep when the player sinks
    // into it from the side; the ledge itself scrolls by the constant step.
    scrollStep = -worldStep;
    scrollUntilGone(ledgeRect);
    topObstacle1Rect.x -= worldStep;
    topObstacle2Rect.x -= worldStep;
    bottomObstacle1Rect.x -= worldStep;
    bottomObstacle2Rect.x -= worldStep;
    background1Rect.x -= backgroundStep;
    background2Rect.x -= backgroundStep;
    scrollUntilGone(countdown3Rect);
    scrollUntilGone(countdown2Rect);
    scrollUntilGone(countdown1Rect);
    scrollUntilGone(countdownGoRect);
}

// The top edge is open: the player may fly out of the window upwards. A body
// reaching the last row or column, or the first column, ends the flight.
bool playerOutOfWindow()
{
    return playerRect.y + playerBoundHeight > windowHeight - 1 ||
           playerRect.x + playerBoundWidth > windowWidth - 1 || playerRect.x <= 0;
}

// The player is smaller than an obstacle both ways, so its corners find every
// overlap of positive area; touching edges do not count.
bool playerHits(const SDL_Rect& obstacle)
{
    return rightCornersInside(playerRect, obstacle) || leftCornersInside(playerRect, obstacle);
}

void endFlightOnCrash()
{
    if (playerOutOfWindow() || playerHits(topObstacle1Rect) || playerHits(topObstacle2Rect) ||
        playerHits(bottomObstacle2Rect) || playerHits(bottomObstacle1Rect)) {
        flightOver = true;
        playFlightSound(Sound::crash);
    }
}

void wrapBackground(SDL_Rect& background)
{
    if (background.x + background.w <= 0) {
        background.x = backgroundWrapX;
    }
}

// A pair whose top obstacle has left the window on the left, behind the
// player, comes back on the right with a new gap and scores a point.
void recyclePassedPair(SDL_Rect& top, SDL_Rect& bottom, const GapRange& gaps, int randomNumber)
{
    if (!(playerRect.x > top.x && top.x + top.w <= 0)) {
        return;
    }
    const int m = randomNumber % gaps.spread;
    top.x += recycleDistance;
    top.y = gaps.topBase - m;
    bottom.x = top.x;  // both obstacles of a pair always share one x
    bottom.y = gaps.bottomBase - m;
    ++score;
    playFlightSound(Sound::point);
}

void raiseHighScore()
{
    if (score > highScore) {
        highScore = score;
    }
}

// Each countdown image sounds once a flight, in the frame it first shows:
// a tick for each number, the go for the last.
struct CountdownCue {
    const SDL_Rect* rect;
    Sound sound;
};
const CountdownCue countdownCues[] = {{&countdown3Rect, Sound::tick},
                                      {&countdown2Rect, Sound::tick},
                                      {&countdown1Rect, Sound::tick},
                                      {&countdownGoRect, Sound::go}};
constexpr int countdownCueCount = 4;
bool countdownHeard[countdownCueCount] = {};

void soundCountdown()
{
    for (int i = 0; i < countdownCueCount; ++i) {
        if (!countdownHeard[i] && countdownShows(*countdownCues[i].rect)) {
            countdownHeard[i] = true;
            playFlightSound(countdownCues[i].sound);
        }
    }
}

int partOf(int distance, double stepProgress)
{
    return static_cast<int>(std::lround(distance * stepProgress));
}

bool jumped(const SDL_Rect& before, const SDL_Rect& after)
{
    return std::abs(after.x - before.x) > maxStepMotion ||
           std::abs(after.y - before.y) > maxStepMotion;
}

// Where a thing is drawn: stepProgress of the way from where it stood before
// the last step to where that step put it.
SDL_Rect drawnPlace(const SDL_Rect& before, const SDL_Rect& after, double stepProgress)
{
    if (jumped(before, after)) {
        return after;
    }
    return {before.x + partOf(after.x - before.x, stepProgress),
            before.y + partOf(after.y - before.y, stepProgress), after.w, after.h};
}

// Whether a countdown shows is a rule of the step; only its place is drawn
// between steps.
void drawCountdown(SDL_Texture* texture, const SDL_Rect& before, const SDL_Rect& countdown,
                   double stepProgress)
{
    if (countdownShows(countdown)) {
        const SDL_Rect drawn = drawnPlace(before, countdown, stepProgress);
        SDL_RenderCopy(renderer, texture, nullptr, &drawn);
    }
}

void drawAt(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& before,
            const SDL_Rect& after, double stepProgress)
{
    const SDL_Rect drawn = drawnPlace(before, after, stepProgress);
    SDL_RenderCopy(renderer, texture, source, &drawn);
}

TextureHandle centredText(TTF_Font* font, const char* text, int y, SDL_Rect& rect)
{
    TextureHandle texture{renderTextTexture(font, text, pauseTextColour)};
    rect = {(windowWidth - lastTextureWidth) / 2, y, lastTextureWidth, lastTextureHeight};
    return texture;
}

// The frame under it stays as it was, dimmed, with what was paused and
// how to go on over it.
void drawPauseVeil()
{
    SDL_BlendMode blendMode;
    SDL_Color colour;
    SDL_GetRenderDrawBlendMode(renderer, &blendMode);
    SDL_GetRenderDrawColor(renderer, &colour.r, &colour.g, &colour.b, &colour.a);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, pauseVeilAlpha);
    SDL_RenderFillRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, blendMode);
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    if (!pauseTitle) {
        pauseTitle = centredText(fontBar72, "Paused", pauseTitleY, pauseTitleRect);
        pauseHint = centredText(fontBar50, "P, Escape or Space: go on", pauseHintY, pauseHintRect);
    }
    if (pauseTitle) {
        SDL_RenderCopy(renderer, pauseTitle.get(), nullptr, &pauseTitleRect);
    }
    if (pauseHint) {
        SDL_RenderCopy(renderer, pauseHint.get(), nullptr, &pauseHintRect);
    }
}

void releasePauseTexts()
{
    pauseTitle.reset();
    pauseHint.reset();
}

void goOn()
{
    paused = false;
    releasePauseTexts();
}

// Every way to flap: Space, a left press inside the picture, a finger, and
// the pad's A, X and Y. While paused it goes on instead, without a flap.
void flapOrGoOn()
{
    if (paused) {
        goOn();
    } else {
        startFlap();
    }
}

// P, Escape and the pad's Start, B and Back pause, and go on again.
void pauseOrGoOn()
{
    if (paused) {
        goOn();
    } else {
        pauseFlight();
    }
}

void handleFlightKey(SDL_Keycode key)
{
    if (key == SDLK_SPACE) {
        flapOrGoOn();
    } else if (key == SDLK_p || key == SDLK_ESCAPE) {
        pauseOrGoOn();
    }
}

// A flight pauses when the player turns to another window or minimises
// this one, and waits for the player when they come back.
bool windowLeft()
{
    return event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                             event.window.event == SDL_WINDOWEVENT_MINIMIZED);
}

// Runs the steps a frame owes, stopping at a crash. A window close among
// this frame's events has set `flightOver` already; the frame still runs
// its steps, as every frame of the design ran its update.
void runSteps(int steps)
{
    const bool closed = flightOver;
    flightOver = false;
    for (int i = 0; i < steps && !flightOver; ++i) {
        updateFlightFrame();
    }
    flightOver = flightOver || closed;
}

// A pad's A, X and Y do what Space does; Start, B and Back what P does.
// Pad buttons never repeat.
void handlePadPress(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_X:
    case SDL_CONTROLLER_BUTTON_Y:
        flapOrGoOn();
        break;
    case SDL_CONTROLLER_BUTTON_START:
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
        pauseOrGoOn();
        break;
    default:
        break;
    }
}

// SDL reports the mouse in the picture's own pixels; a press on the black
// bars beside a scaled picture lies outside it and does not flap. A press
// that SDL made from a finger is left to the finger.
void handleMousePress(const SDL_MouseButtonEvent& press)
{
    const bool insidePicture =
        press.x >= 0 && press.x < windowWidth && press.y >= 0 && press.y < windowHeight;
    if (press.button == SDL_BUTTON_LEFT && press.which != SDL_TOUCH_MOUSEID && insidePicture) {
        flapOrGoOn();
    }
}

// Two fingers that land together, this close in time, pause the flight, as
// P does on a keyboard: a phone has no other way. Thumbs that tap in turn
// land further apart.
constexpr Uint32 twoFingerTapMillis = 100;

// The finger that landed last, to tell a two-finger tap from two taps.
struct LandedFinger {
    SDL_FingerID id = 0;
    Uint32 landedAt = 0;  // SDL's timestamp, in milliseconds
    bool down = false;    // not lifted yet
    bool wentOn = false;  // it ended a pause instead of flapping
};
LandedFinger lastFinger;

// Every finger that touches flaps, but one that lands beside another which
// has just landed and is still down makes a two-finger tap: that pauses
// (the first finger has flapped already) or, where the first one ended a
// pause, the tap as a whole goes on.
void handleFingerDown(const SDL_TouchFingerEvent& finger)
{
    const bool together = lastFinger.down && finger.fingerId != lastFinger.id &&
                          finger.timestamp - lastFinger.landedAt < twoFingerTapMillis;
    const bool firstWentOn = lastFinger.wentOn;
    lastFinger = {finger.fingerId, finger.timestamp, true, paused};
    if (!together) {
        flapOrGoOn();
    } else if (!firstWentOn) {
        pauseFlight();
    }
}

void handleFingerUp(const SDL_TouchFingerEvent& finger)
{
    if (finger.fingerId == lastFinger.id) {
        lastFinger.down = false;
    }
}

// Fingers that SDL made from a mouse are left to the mouse, so that no tap
// or click counts twice.
bool fromMouse(const SDL_TouchFingerEvent& finger)
{
    return finger.touchId == SDL_MOUSE_TOUCHID;
}

void handleFlightEvent()
{
    if (event.type == SDL_QUIT) {
        // `running` stays set: the scene cycle goes back to the main menu.
        flightOver = true;
        gameOverActive = false;
    } else if (windowLeft()) {
        pauseFlight();
    } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        handleFlightKey(event.key.keysym.sym);
    } else if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        handlePadPress(event.cbutton.button);
    } else if (event.type == SDL_MOUSEBUTTONDOWN) {
        handleMousePress(event.button);
    } else if (event.type == SDL_FINGERDOWN && !fromMouse(event.tfinger)) {
        handleFingerDown(event.tfinger);
    } else if (event.type == SDL_FINGERUP) {
        handleFingerUp(event.tfinger);
    }
}

}  // namespace

void startFlight()
{
    score = 0;
    // playerRect.x, rising, flightOver and highScore carry over on purpose.
    ledgeRect.x = startLedgeRect.x;
    playerRect.y = startPlayerRect.y;
    moveBackToStart(topObstacle1Rect, startTopObstacle1Rect);
    moveBackToStart(bottomObstacle1Rect, startBottomObstacle1Rect);
    moveBackToStart(topObstacle2Rect, startTopObstacle2Rect);
    moveBackToStart(bottomObstacle2Rect, startBottomObstacle2Rect);
    background1Rect.x = startBackground1Rect.x;
    background2Rect.x = startBackground2Rect.x;
    countdown3Rect.x = startCountdown3Rect.x;
    countdown2Rect.x = startCountdown2Rect.x;
    countdown1Rect.x = startCountdown1Rect.x;
    countdownGoRect.x = startCountdownGoRect.x;
    std::fill(std::begin(countdownHeard), std::end(countdownHeard), false);
    takeOffTape();
    // Nothing is drawn on its way from where the last flight left it.
    placesBeforeStep = currentPlaces();
    // A finger of the last flight makes no two-finger tap with one of this.
    lastFinger = {};
}

void pauseFlight()
{
    paused = true;
}

void handleFlightEvents()
{
    // Every queued event is taken, also those behind a window close: a Space
    // press there still starts its flap.
    while (SDL_PollEvent(&event)) {
        if (!handleCommonEvent()) {
            handleFlightEvent();
        }
    }
}

void updateFlightFrame()
{
    const bool risingThisStep = risingForStep();
    placesBeforeStep = currentPlaces();
    scrollWorld();
    moveVertically(risingThisStep);
    resolveLedge();
    endFlightOnCrash();
    wrapBackground(background1Rect);
    wrapBackground(background2Rect);
    // Both numbers are drawn in every frame, so the sequence does not depend
    // on which pairs come back.
    const int pair1Random = nextRandom(generatorState);
    const int pair2Random = nextRandom(generatorState);
    // Recycling and scoring run after the crash tests: a crash in the frame
    // in which a pair comes back still scores.
    recyclePassedPair(topObstacle1Rect, bottomObstacle1Rect, pair1Gaps, pair1Random);
    recyclePassedPair(topObstacle2Rect, bottomObstacle2Rect, pair2Gaps, pair2Random);
    // The high score comes last in a frame, after the drawing; drawing reads
    // no score, so raising it here, before the drawing, changes nothing.
    raiseHighScore();
    soundCountdown();
    endStepOnTape();
}

bool countdownShows(const SDL_Rect& countdown)
{
    return countdown.x <= playerRect.x + playerRect.w + countdownLead;
}

void drawFlight(double stepProgress)
{
    const DrawnPlaces& before = placesBeforeStep;
    SDL_RenderClear(renderer);
    drawAt(backgroundTexture, nullptr, before.background1, background1Rect, stepProgress);
    drawAt(backgroundTexture, nullptr, before.background2, background2Rect, stepProgress);
    drawGhost(stepProgress);
    // The sheet's frame is scaled into the player's slightly smaller body.
    drawAt(spriteSheetTexture, &playerSourceRect, before.player, playerRect, stepProgress);
    drawCountdown(countdown3Texture, before.countdown3, countdown3Rect, stepProgress);
    drawCountdown(countdown2Texture, before.countdown2, countdown2Rect, stepProgress);
    drawCountdown(countdown1Texture, before.countdown1, countdown1Rect, stepProgress);
    drawCountdown(countdownGoTexture, before.countdownGo, countdownGoRect, stepProgress);
    drawAt(topObstacleTexture, nullptr, before.top1, topObstacle1Rect, stepProgress);
    drawAt(topObstacleTexture, nullptr, before.top2, topObstacle2Rect, stepProgress);
    drawAt(bottomObstacleTexture, nullptr, before.bottom1, bottomObstacle1Rect, stepProgress);
    drawAt(bottomObstacleTexture, nullptr, before.bottom2, bottomObstacle2Rect, stepProgress);
}

void runFlight()
{
    startFlight();
    if (!flightOver) {
        playMusic(Music::flight);
    }
    StepClock clock;
    clock.restart(clockMicros());
    // A frame in which the flight ends is still finished, drawn and
    // presented, at the step that ended it; only then does the loop stop.
    while (!flightOver) {
        handleFlightEvents();
        if (paused) {
            clock.skipTo(clockMicros());  // no time accumulates
            drawFlight(clock.progress());
            drawPauseVeil();
        } else {
            runSteps(clock.stepsFor(clockMicros()));
            drawFlight(flightOver ? 1.0 : clock.progress());
        }
        presentFrame(Screen::flight);
    }
    lastFlight = finishTape();
    saveFlightReplays();
    saveBestScore();
    // A window close while paused leaves no pause for the next flight.
    paused = false;
    releasePauseTexts();
}
