// Drawing a flight's frame: everything between where it stood before the
// last step and where that step put it, the ghost, and what lies over a
// paused flight or a replay watched.
#include "play/flight.h"

#include "core/catalogue.h"
#include "platform/sdl_state.h"
#include "platform/text.h"

#include <cmath>
#include <cstdlib>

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
    const auto before = countdownRects(flight.run.before);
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
    drawAt(spriteSheetTexture, &ghost.source, ghost.run.before.playerRect, ghost.world.playerRect,
           stepProgress);
    SDL_SetTextureAlphaMod(spriteSheetTexture, 255);
    SDL_SetTextureBlendMode(spriteSheetTexture, blendMode);
}

void makeText(FlightText& text, TTF_Font* font, const char* words, SDL_Color colour,
              TextFit fit = {})
{
    const MadeTexture made = makeTextTexture(font, words, colour, fit);
    text.texture.reset(made.texture);
    text.place.w = made.width;
    text.place.h = made.height;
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

}  // namespace

SDL_Rect sdlRect(const WorldRect& rect)
{
    return {rect.x, rect.y, rect.w, rect.h};
}

void drawFlight(const Flight& flight, double stepProgress)
{
    const FlightWorld& before = flight.run.before;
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
