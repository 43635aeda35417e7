#include "play/ghost.h"

#include "core/game_state.h"
#include "play/flight_tape.h"

#include <cmath>
#include <utility>

namespace {

// The ghost's place at take-off and after each of its steps, up to its
// crash; empty without a ghost.
std::vector<SDL_Point> ghostPath;
SDL_Rect ghostSource;

// stepProgress of the way from one step's place to the next, rounded as the
// player's place is: to the nearest pixel either way, so that a rising ghost
// is not drawn a pixel low.
int between(int before, int after, double progress)
{
    return before + static_cast<int>(std::lround(static_cast<double>(after - before) * progress));
}

}  // namespace

void showGhost(std::vector<SDL_Point> path, const SDL_Rect& source)
{
    ghostPath = std::move(path);
    ghostSource = source;
}

void drawGhost(double stepProgress)
{
    const int step = stepsSinceTakeOff();
    if (ghostPath.empty() || playingBack() || step >= static_cast<int>(ghostPath.size())) {
        return;
    }
    const SDL_Point after = ghostPath[static_cast<std::size_t>(step)];
    const SDL_Point before = step > 0 ? ghostPath[static_cast<std::size_t>(step - 1)] : after;
    const SDL_Rect place{between(before.x, after.x, stepProgress),
                         between(before.y, after.y, stepProgress), playerRect.w, playerRect.h};
    // Blended whatever the sheet's own mode, and back as it was for the
    // player drawn next.
    SDL_BlendMode blendMode;
    SDL_GetTextureBlendMode(spriteSheetTexture, &blendMode);
    SDL_SetTextureBlendMode(spriteSheetTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(spriteSheetTexture, static_cast<Uint8>(ghostAlpha));
    SDL_RenderCopy(renderer, spriteSheetTexture, &ghostSource, &place);
    SDL_SetTextureAlphaMod(spriteSheetTexture, 255);
    SDL_SetTextureBlendMode(spriteSheetTexture, blendMode);
}
