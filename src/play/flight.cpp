#include "play/flight.h"

#include "base/audio.h"
#include "base/game_state.h"
#include "base/common_events.h"
#include "base/frames.h"
#include "play/corners.h"
#include "play/motion.h"

#include <algorithm>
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

void moveBackToStart(SDL_Rect& rect, const SDL_Rect& start)
{
    rect.x = start.x;
    rect.y = start.y;
}

void scrollWorld()
{
    // resolveLedge pushes the ledge back by scrollStep when the player sinks
    // into it from the side; the ledge itself scrolls by the constant step.
    scrollStep = -worldStep;
    ledgeRect.x -= worldStep;
    topObstacle1Rect.x -= worldStep;
    topObstacle2Rect.x -= worldStep;
    bottomObstacle1Rect.x -= worldStep;
    bottomObstacle2Rect.x -= worldStep;
    background1Rect.x -= backgroundStep;
    background2Rect.x -= backgroundStep;
    countdown3Rect.x -= worldStep;
    countdown2Rect.x -= worldStep;
    countdown1Rect.x -= worldStep;
    countdownGoRect.x -= worldStep;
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
        playSound(Sound::crash);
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
    playSound(Sound::point);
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
            playSound(countdownCues[i].sound);
        }
    }
}

void drawCountdown(SDL_Texture* texture, const SDL_Rect& countdown)
{
    if (countdownShows(countdown)) {
        SDL_RenderCopy(renderer, texture, nullptr, &countdown);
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
}

void handleFlightEvents()
{
    // Every queued event is taken, also those behind a window close: a Space
    // press there still starts its flap.
    while (SDL_PollEvent(&event)) {
        if (handleCommonEvent()) {
            continue;
        }
        if (event.type == SDL_QUIT) {
            // `running` stays set: the scene cycle goes back to the main menu.
            flightOver = true;
            gameOverActive = false;
        } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
                   event.key.keysym.sym == SDLK_SPACE) {
            startFlap();
        }
    }
}

void updateFlightFrame()
{
    scrollWorld();
    moveVertically();
    resolveLedge();
    endFlightOnCrash();
    wrapBackground(background1Rect);
    wrapBackground(background2Rect);
    // Both numbers are drawn in every frame, so the sequence does not depend
    // on which pairs come back.
    const int pair1Random = std::rand();
    const int pair2Random = std::rand();
    // Recycling and scoring run after the crash tests: a crash in the frame
    // in which a pair comes back still scores.
    recyclePassedPair(topObstacle1Rect, bottomObstacle1Rect, pair1Gaps, pair1Random);
    recyclePassedPair(topObstacle2Rect, bottomObstacle2Rect, pair2Gaps, pair2Random);
    // The high score comes last in a frame, after the drawing; drawing reads
    // no score, so raising it here, before the drawing, changes nothing.
    raiseHighScore();
    soundCountdown();
}

bool countdownShows(const SDL_Rect& countdown)
{
    return countdown.x <= playerRect.x + playerRect.w + countdownLead;
}

void drawFlight()
{
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, backgroundTexture, nullptr, &background1Rect);
    SDL_RenderCopy(renderer, backgroundTexture, nullptr, &background2Rect);
    // The sheet's frame is scaled into the player's slightly smaller body.
    SDL_RenderCopy(renderer, spriteSheetTexture, &playerSourceRect, &playerRect);
    drawCountdown(countdown3Texture, countdown3Rect);
    drawCountdown(countdown2Texture, countdown2Rect);
    drawCountdown(countdown1Texture, countdown1Rect);
    drawCountdown(countdownGoTexture, countdownGoRect);
    SDL_RenderCopy(renderer, topObstacleTexture, nullptr, &topObstacle1Rect);
    SDL_RenderCopy(renderer, topObstacleTexture, nullptr, &topObstacle2Rect);
    SDL_RenderCopy(renderer, bottomObstacleTexture, nullptr, &bottomObstacle1Rect);
    SDL_RenderCopy(renderer, bottomObstacleTexture, nullptr, &bottomObstacle2Rect);
}

void runFlight()
{
    startFlight();
    if (!flightOver) {
        playMusic(Music::flight);
    }
    // A frame in which the flight ends is still finished, drawn and
    // presented; only then does the loop stop.
    while (!flightOver) {
        handleFlightEvents();
        updateFlightFrame();
        drawFlight();
        presentFrame(Screen::flight);
    }
}
