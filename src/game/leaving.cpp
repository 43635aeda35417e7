/*
 * Ends the game in one of two ways, depending on whether the window outlives it. If it does, the
 * renderer and fonts must still be alive to draw the last screen, so that path never calls
 * shutDown.
 */
#include "game/leaving.h"

#include "core/catalogue.h"
#include "platform/assets.h"
#include "platform/frames.h"
#include "platform/page.h"
#include "platform/sdl_state.h"
#include "shell/shutdown.h"

namespace {

constexpr int endedTitleY = 150;
constexpr int endedHintY = 260;

// Returns the texture, to be kept until the frame is shown.
TextureHandle drawCentred(TTF_Font* font, const char* text, SDL_Color colour, int y)
{
    // The measured width centres the text: one 300 wide in a window of 800 starts at x 250.
    const MadeTexture made = makeTextTexture(font, text, colour, {centredTextWidth, true});
    TextureHandle texture{made.texture};
    const SDL_Rect rect{(windowWidth - made.width) / 2, y, made.width, made.height};
    SDL_RenderCopy(renderer, texture.get(), nullptr, &rect);
    noteTextDrawn(texture.get(), rect);
    return texture;
}

}  // namespace

void showEndedScreen()
{
    SDL_RenderClear(renderer);
    const TextureHandle title =
        drawCentred(fontBar72, tr("Thanks for playing!"), titleColour, endedTitleY);
    const TextureHandle hint =
        drawCentred(fontBar50, tr("Reload the page to play again."), textColour, endedHintY);
    // Both handles are still in scope here, so the textures outlast the presenting.
    presentFrame(Screen::ended);
}

void leaveGame()
{
    if (windowOutlivesGame()) {
        showEndedScreen();
        tellPageGameEnded();
    } else {
        shutDown();
    }
}
