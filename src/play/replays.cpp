#include "play/replays.h"

#include "core/game_state.h"
#include "core/step_clock.h"
#include "platform/assets.h"
#include "platform/calendar.h"
#include "platform/frames.h"
#include "play/flight.h"
#include "play/ghost.h"
#include "shell/common_events.h"
#include "shell/saves.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace {

// The "Replay" label: small and white, on a dark box in the top-left
// corner, over the flight.
constexpr SDL_Color labelTextColour{255, 255, 255, 0};  // alpha 0 draws opaque
constexpr Uint8 labelBoxAlpha = 144;
constexpr int labelMargin = 8;
constexpr int labelPadding = 4;

// What the game holds between flights and a replay played back would
// change: restored afterwards, so that watching or checking a replay leaves
// the game as it found it.
struct HeldState {
    SDL_Rect player, playerSource, ledge;
    SDL_Rect top1, bottom1, top2, bottom2;
    SDL_Rect background1, background2;
    SDL_Rect countdown3, countdown2, countdown1, countdownGo;
    int score, highScore, scrollStep;
    std::uint64_t generatorState;
    bool rising, flightOver, paused;
};

HeldState holdState()
{
    return {playerRect,          playerSourceRect,
            ledgeRect,           topObstacle1Rect,
            bottomObstacle1Rect, topObstacle2Rect,
            bottomObstacle2Rect, background1Rect,
            background2Rect,     countdown3Rect,
            countdown2Rect,      countdown1Rect,
            countdownGoRect,     score,
            highScore,           scrollStep,
            generatorState,      rising,
            flightOver,          paused};
}

void restoreState(const HeldState& held)
{
    playerRect = held.player;
    playerSourceRect = held.playerSource;
    ledgeRect = held.ledge;
    topObstacle1Rect = held.top1;
    bottomObstacle1Rect = held.bottom1;
    topObstacle2Rect = held.top2;
    bottomObstacle2Rect = held.bottom2;
    background1Rect = held.background1;
    background2Rect = held.background2;
    countdown3Rect = held.countdown3;
    countdown2Rect = held.countdown2;
    countdown1Rect = held.countdown1;
    countdownGoRect = held.countdownGo;
    score = held.score;
    highScore = held.highScore;
    scrollStep = held.scrollStep;
    generatorState = held.generatorState;
    rising = held.rising;
    flightOver = held.flightOver;
    paused = held.paused;
}

PlaybackResult flySilently(const Replay& replay, std::vector<SDL_Point>* path)
{
    const HeldState held = holdState();
    startPlayback(replay, true);
    flightOver = false;
    startFlight();
    if (path) {
        path->assign(1, SDL_Point{playerRect.x, playerRect.y});
    }
    while (!flightOver) {
        updateFlightFrame();
        if (path) {
            path->push_back(SDL_Point{playerRect.x, playerRect.y});
        }
    }
    const PlaybackResult result = stopPlayback();
    restoreState(held);
    return result;
}

// A key press (not a held key's repeat), a click, a tap or a pad button
// stops the replay; a window close does too, and goes back on the queue for
// the screen underneath. Events behind the one that stops it stay queued.
bool viewerStopped()
{
    while (SDL_PollEvent(&event)) {
        if (handleCommonEvent()) {
            continue;
        }
        switch (event.type) {
        case SDL_QUIT:
            SDL_PushEvent(&event);
            return true;
        case SDL_KEYDOWN:
            if (event.key.repeat == 0) {
                return true;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
        case SDL_CONTROLLERBUTTONDOWN:
            return true;
        default:
            break;
        }
    }
    return false;
}

void drawReplayLabel(SDL_Texture* label, int width, int height)
{
    const SDL_Rect text{labelMargin + labelPadding, labelMargin + labelPadding, width, height};
    const SDL_Rect box{labelMargin, labelMargin, text.w + 2 * labelPadding,
                       text.h + 2 * labelPadding};
    SDL_BlendMode blendMode;
    SDL_GetRenderDrawBlendMode(renderer, &blendMode);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, labelBoxAlpha);
    SDL_RenderFillRect(renderer, &box);
    SDL_SetRenderDrawBlendMode(renderer, blendMode);
    SDL_SetRenderDrawColor(renderer, clearColour.r, clearColour.g, clearColour.b, clearColour.a);
    SDL_RenderCopy(renderer, label, nullptr, &text);
}

// The frame loop of a flight, with the replay's steps for the player's and
// the viewer's keys to stop it. True when the viewer stopped it.
bool runWatchedFlight()
{
    const TextureHandle label{renderTextTexture(fontBar30, "Replay", labelTextColour)};
    const int labelWidth = lastTextureWidth;
    const int labelHeight = lastTextureHeight;
    StepClock clock;
    clock.restart(clockMicros());
    while (!flightOver) {
        if (viewerStopped()) {
            return true;
        }
        const int steps = clock.stepsFor(clockMicros());
        for (int i = 0; i < steps && !flightOver; ++i) {
            updateFlightFrame();
        }
        drawFlight(flightOver ? 1.0 : clock.progress());
        drawReplayLabel(label.get(), labelWidth, labelHeight);
        presentFrame(Screen::flight);
    }
    return false;
}

// The flight that the ghost follows, so that the same ghost on the next
// take-off is not flown again.
std::optional<Replay> ghostFlight;

}  // namespace

PlaybackResult checkReplay(const Replay& replay)
{
    return flySilently(replay, nullptr);
}

PlaybackResult flyReplay(const Replay& replay, std::vector<SDL_Point>& path)
{
    return flySilently(replay, &path);
}

WatchResult watchReplay(const Replay& replay)
{
    const HeldState held = holdState();
    WatchResult result;
    startPlayback(replay, false);
    flightOver = false;
    paused = false;
    // The reader takes only the characters' own numbers.
    flyAs(*characterSavedAs(replay.character));
    startFlight();
    result.stopped = runWatchedFlight();
    result.playback = stopPlayback();
    restoreState(held);
    return result;
}

void setGhost(const Replay* replay)
{
    if (replay && ghostFlight && *replay == *ghostFlight) {
        return;
    }
    ghostFlight.reset();
    std::vector<SDL_Point> path;
    if (replay) {
        ghostFlight = *replay;
        // A best flight that no longer flies as it did (a game whose rules
        // changed) is no ghost to race.
        if (!flyReplay(*replay, path).inStep) {
            path.clear();
        }
    }
    // The reader takes only the characters' own numbers.
    const SDL_Rect source = replay ? characterSavedAs(replay->character)->frame : SDL_Rect{};
    showGhost(std::move(path), source);
}

void runPlayersFlight()
{
    setGhost(dailyCourse ? todaysBestFlight(todaysDate()) : nullptr);
    runFlight();
}
