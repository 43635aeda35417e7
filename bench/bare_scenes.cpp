/*
 * Works out once, ahead of time, what each screen draws, so that drawing a frame later only walks
 * a list of copies. The makers create textures, store them in the scene's handles and put raw
 * pointers to them in the frames, so a scene must outlive the drawing of its frames. drawBareFrame
 * issues one frame's calls on the current render target; presentBareFrame then shows the canvas
 * and makes it the target again for the next frame. The game-over and flight makers also read the
 * game's shared state, and the flight maker changes it.
 */
#include "bare_scenes.h"

#include "platform/sdl_state.h"
#include "play/flight.h"
#include "screens/layout.h"

#include <string>

namespace {

SDL_Texture* keep(BareScene& scene, SDL_Texture* texture)
{
    // The handle is made in place and the raw pointer handed back, so a maker can store a texture
    // and use it in one expression.
    scene.textures.emplace_back(texture);
    return texture;
}

BareCopy wholeCopy(SDL_Texture* texture, const SDL_Rect& destination)
{
    // The source stays empty because drawBareFrame passes null instead of it when wholeTexture is
    // true.
    return BareCopy{texture, true, SDL_Rect{}, destination};
}

BareCopy textCopy(BareScene& scene, TTF_Font* font, const char* text, SDL_Color colour, int x,
                  int y)
{
    // The destination takes the size of the rendered text, so the text is drawn unscaled.
    const MadeTexture made = makeTextTexture(font, text, colour);
    return wholeCopy(keep(scene, made.texture), SDL_Rect{x, y, made.width, made.height});
}

BareCopy centredTextCopy(BareScene& scene, TTF_Font* font, const char* text, SDL_Color colour,
                         int y)
{
    // The width is known only once the text is rendered, so the copy is made at x 0 and moved
    // afterwards.
    BareCopy copy = textCopy(scene, font, text, colour, 0, y);
    copy.destination.x = centredX(copy.destination.w);
    return copy;
}

// An image at its own size, its top-left corner at a point.
BareCopy imageCopy(BareScene& scene, const char* path, SDL_Point at)
{
    const MadeTexture made = makeBmpTexture(path);
    return wholeCopy(keep(scene, made.texture), SDL_Rect{at.x, at.y, made.width, made.height});
}

// An image stretched into a rect.
BareCopy stretchedImageCopy(BareScene& scene, const char* path, const SDL_Rect& into)
{
    return wholeCopy(keep(scene, loadBmpTexture(path)), into);
}

TextSize sizeOf(const BareCopy& copy)
{
    return TextSize{copy.destination.w, copy.destination.h};
}

// One set of pointers serves every frame of the flight, so recording more frames makes no more
// textures.
struct FlightTextures {
    SDL_Texture* background;
    SDL_Texture* spriteSheet;
    SDL_Texture* countdown3;
    SDL_Texture* countdown2;
    SDL_Texture* countdown1;
    SDL_Texture* countdownGo;
    SDL_Texture* topObstacle;
    SDL_Texture* bottomObstacle;
};

FlightTextures makeFlightTextures(BareScene& scene)
{
    // The fields are filled by position, so this order must match the struct's; two swapped lines
    // would still compile, as all are SDL_Texture pointers.
    return FlightTextures{
        keep(scene, loadBmpTexture(backgroundImage.path)),
        keep(scene, loadBmpTexture(spriteSheetImage.path)),
        keep(scene, loadBmpTexture(countdown3Image.path)),
        keep(scene, loadBmpTexture(countdown2Image.path)),
        keep(scene, loadBmpTexture(countdown1Image.path)),
        keep(scene, loadBmpTexture(countdownGoImage.path)),
        keep(scene, loadBmpTexture(upperObstacleImage.path)),
        keep(scene, loadBmpTexture(lowerObstacleImage.path)),
    };
}

void addCountdown(BareFrame& frame, SDL_Texture* texture, const WorldRect& countdown)
{
    if (countdownShows(world, countdown)) {
        frame.copies.push_back(wholeCopy(texture, sdlRect(countdown)));
    }
}

// The copies that the flight draws for the state it is in now, in its order.
BareFrame flightFrameNow(const FlightTextures& textures)
{
    // The rects are copied out of the world as values, so later update steps leave recorded frames
    // unchanged. A frame holds seven copies, plus one for each countdown picture that shows; later
    // copies cover earlier ones.
    BareFrame frame{};
    frame.copies.push_back(wholeCopy(textures.background, sdlRect(world.background1Rect)));
    frame.copies.push_back(wholeCopy(textures.background, sdlRect(world.background2Rect)));
    frame.copies.push_back(
        BareCopy{textures.spriteSheet, false, playerSourceRect, sdlRect(world.playerRect)});
    addCountdown(frame, textures.countdown3, world.countdown3Rect);
    addCountdown(frame, textures.countdown2, world.countdown2Rect);
    addCountdown(frame, textures.countdown1, world.countdown1Rect);
    addCountdown(frame, textures.countdownGo, world.countdownGoRect);
    frame.copies.push_back(wholeCopy(textures.topObstacle, sdlRect(world.topObstacle1Rect)));
    frame.copies.push_back(wholeCopy(textures.topObstacle, sdlRect(world.topObstacle2Rect)));
    frame.copies.push_back(wholeCopy(textures.bottomObstacle, sdlRect(world.bottomObstacle1Rect)));
    frame.copies.push_back(wholeCopy(textures.bottomObstacle, sdlRect(world.bottomObstacle2Rect)));
    return frame;
}

}  // namespace

BareScene makeBareClear()
{
    BareScene scene;
    // One empty frame, not none: the callers take a frame by modulo of the count or by front(),
    // and both need at least one.
    scene.frames.push_back(BareFrame{});
    return scene;
}

BareScene makeBareMainMenu()
{
    BareScene scene;
    // The braces set marked to false; without them it would be indeterminate, and drawBareFrame
    // reads it.
    BareFrame frame{};
    frame.copies.push_back(
        centredTextCopy(scene, fontTitle72, "Pivra Lusko", titleColour, menuTitleY));
    frame.copies.push_back(imageCopy(scene, char1PortraitImage.path, menuLogoAt));
    frame.copies.push_back(
        textCopy(scene, fontBar72, "Main Menu:", textColour, menuLabelAt.x, menuLabelAt.y));
    frame.copies.push_back(
        textCopy(scene, fontBar50, "Play", textColour, menuPlayAt.x, menuPlayAt.y));
    frame.copies.push_back(
        textCopy(scene, fontBar50, "Options", textColour, menuOptionsAt.x, menuOptionsAt.y));
    frame.copies.push_back(
        textCopy(scene, fontBar50, "Exit", textColour, menuExitAt.x, menuExitAt.y));
    scene.frames.push_back(frame);
    return scene;
}

BareScene makeBareOptions()
{
    BareScene scene;
    BareFrame frame{};
    frame.copies.push_back(
        textCopy(scene, fontBar72, "Exit", textColour, optionsExitAt.x, optionsExitAt.y));
    frame.copies.push_back(
        textCopy(scene, fontBar72, "Back", textColour, optionsBackAt.x, optionsBackAt.y));
    frame.copies.push_back(
        centredTextCopy(scene, fontBar90, "Options", titleColour, optionsTitleY));
    frame.copies.push_back(
        centredTextCopy(scene, fontBar50, "Select character", textColour, optionsPromptY));
    frame.copies.push_back(stretchedImageCopy(scene, char2PortraitImage.path, char2IconRect));
    frame.copies.push_back(stretchedImageCopy(scene, char1PortraitImage.path, char1IconRect));
    frame.marked = true;
    frame.marker = selectionMarkerRect;
    scene.frames.push_back(frame);
    return scene;
}

BareScene makeBareGameOver()
{
    BareScene scene;
    const std::string scoreText = std::to_string(world.score);
    const std::string highScoreText = std::to_string(highScore);
    // Every text is first made at 0, 0, because the layout needs all eight sizes before it can
    // place any of them.
    BareCopy title = textCopy(scene, fontBar90, "OOPS!", titleColour, 0, 0);
    BareCopy retryHint = textCopy(scene, fontBar50, "Press space to try again!", textColour, 0, 0);
    BareCopy exitButton = textCopy(scene, fontBar72, "Exit", textColour, 0, 0);
    BareCopy menuButton = textCopy(scene, fontBar72, "Menu", textColour, 0, 0);
    BareCopy scoreLabel = textCopy(scene, fontBar72, "Score = ", textColour, 0, 0);
    BareCopy highScoreLabel = textCopy(scene, fontBar72, "Highscore = ", textColour, 0, 0);
    BareCopy highScoreNumber = textCopy(scene, fontBar72, highScoreText.c_str(), textColour, 0, 0);
    BareCopy scoreNumber = textCopy(scene, fontBar72, scoreText.c_str(), textColour, 0, 0);
    const GameOverLayout layout = layOutGameOver(GameOverSizes{
        sizeOf(title),
        sizeOf(scoreLabel),
        sizeOf(scoreNumber),
        sizeOf(retryHint),
        sizeOf(highScoreLabel),
        sizeOf(highScoreNumber),
        sizeOf(exitButton),
        sizeOf(menuButton),
    });
    // Each texture is paired with its laid-out rect and the provisional position dropped. The
    // order here is the drawing order, which differs from the order of making above.
    const BareCopy inDrawingOrder[] = {
        wholeCopy(title.texture, layout.title),
        wholeCopy(scoreLabel.texture, layout.scoreLabel),
        wholeCopy(scoreNumber.texture, layout.scoreNumber),
        wholeCopy(retryHint.texture, layout.retryHint),
        wholeCopy(highScoreLabel.texture, layout.highScoreLabel),
        wholeCopy(highScoreNumber.texture, layout.highScoreNumber),
        wholeCopy(exitButton.texture, layout.exitButton),
        wholeCopy(menuButton.texture, layout.menuButton),
    };
    BareFrame frame{};
    frame.copies.assign(std::begin(inDrawingOrder), std::end(inDrawingOrder));
    scene.frames.push_back(frame);
    return scene;
}

BareScene makeBareFlight()
{
    BareScene scene;
    const FlightTextures textures = makeFlightTextures(scene);
    // The loop below runs only while world.over is false, so state left by an earlier flight has
    // to be gone first.
    resetGameState();
    Flight flight = startFlight();
    while (!world.over) {
        // Updating comes before recording, so the frame that ends the flight is kept and the
        // untouched start state is not: if the third update sets world.over, the scene has three
        // frames.
        updateFlightFrame(flight);
        scene.frames.push_back(flightFrameNow(textures));
    }
    resetGameState();
    return scene;
}

void drawBareFrame(const BareFrame& frame)
{
    // This fills with whatever draw colour is current, so the caller must have set it before the
    // first frame.
    SDL_RenderClear(renderer);
    for (const BareCopy& copy : frame.copies) {
        SDL_RenderCopy(renderer, copy.texture, copy.wholeTexture ? nullptr : &copy.source,
                       &copy.destination);
    }
    if (frame.marked) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer, &frame.marker);
        // Black left here would fill the next SDL_RenderClear, unless the presenting step sets a
        // colour of its own, as presentBareFrame does.
        SDL_SetRenderDrawColor(renderer, clearColour.r, clearColour.g, clearColour.b,
                               clearColour.a);
    }
}

void presentBareFrame()
{
    // A null target means the window; the canvas cannot be copied while it is itself the target.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, canvasTexture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    // Without this the next drawBareFrame would draw straight into the window, and the canvas
    // would keep its old picture.
    SDL_SetRenderTarget(renderer, canvasTexture);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
}
