#include "play/ghost.h"

#include "core/game_state.h"

#include <utility>

namespace {

// stepProgress of the way from one step's place to the next, as the player
// is drawn.
int between(int before, int after, double progress)
{
    return before + static_cast<int>(static_cast<double>(after - before) * progress + 0.5);
}

}  // namespace

std::optional<Ghost> ghostOf(const Replay* replay)
{
    if (!replay || !checkReplay(*replay).inStep) {
        return std::nullopt;
    }
    Ghost ghost;
    ghost.replay = std::make_unique<const Replay>(*replay);
    ghost.world = takeOffFrom(*ghost.replay);
    ghost.before = ghost.world;
    ghost.tape = replayTape(*ghost.replay);
    // The reader takes only the characters' own numbers.
    ghost.source = characterSavedAs(replay->character)->frame;
    return ghost;
}

void stepGhost(Ghost& ghost)
{
    ghost.before = ghost.world;
    stepOnTape(ghost.world, ghost.tape, false);
}

void drawGhost(const Ghost& ghost, int playerSteps, double stepProgress)
{
    // A ghost that ended stops stepping: from the next step on it lags
    // behind the player, and is gone.
    if (ghost.world.steps != playerSteps) {
        return;
    }
    const WorldRect& before = ghost.before.playerRect;
    const WorldRect& after = ghost.world.playerRect;
    const SDL_Rect place{between(before.x, after.x, stepProgress),
                         between(before.y, after.y, stepProgress), after.w, after.h};
    // Blended whatever the sheet's own mode, and back as it was for the
    // player drawn next.
    SDL_BlendMode blendMode;
    SDL_GetTextureBlendMode(spriteSheetTexture, &blendMode);
    SDL_SetTextureBlendMode(spriteSheetTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(spriteSheetTexture, static_cast<Uint8>(ghostAlpha));
    SDL_RenderCopy(renderer, spriteSheetTexture, &ghost.source, &place);
    SDL_SetTextureAlphaMod(spriteSheetTexture, 255);
    SDL_SetTextureBlendMode(spriteSheetTexture, blendMode);
}
