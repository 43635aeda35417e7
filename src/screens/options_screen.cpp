#include "screens/options_screen.h"

#include "base/assets.h"
#include "base/audio.h"
#include "base/common_events.h"
#include "base/game_state.h"
#include "screens/buttons.h"
#include "screens/layout.h"
#include "base/frames.h"

#include <array>

namespace {

constexpr SDL_Color markerColour{0, 0, 0, 255};  // opaque black

// The buttons, in hover order.
enum OptionsButton { exitButton, backButton, soundButton, optionsButtonCount };
// Everything that takes a click, in click order. The icons take clicks but
// have no hover state.
enum ClickArea { exitArea, backArea, soundArea, char2IconArea, char1IconArea, clickAreaCount };

struct OptionsScreen {
    std::array<TextItem, optionsButtonCount> buttons;
    TextItem title;
    TextItem prompt;
    TextureHandle char1Icon;
    SDL_Rect char1IconArea;
    SDL_Rect char2IconArea;
    bool soundShowsMuted;  // the sound button's text was made for this `muted`
    bool soundLit;         // the sound button is in hoverColour
};

const char* soundLabel()
{
    return muted ? "Sound: off" : "Sound: on";
}

// Made again whenever `muted` changes, by its button or by M, in the colour
// it had.
void makeSoundButton(OptionsScreen& screen)
{
    screen.buttons[soundButton] = makeTextItem(fontBar50, soundLabel(),
                                               screen.soundLit ? hoverColour : textColour,
                                               optionsSoundAt.x, optionsSoundAt.y);
    screen.soundShowsMuted = muted;
}

// Made on every call, also when the screen then does not show. The icons
// are drawn stretched into their rects, so the logo's own size is not read.
void makeOptionsScreen(OptionsScreen& screen)
{
    screen.buttons[backButton] = makeTextItem(fontBar72, "Back", textColour, optionsBackAt.x, optionsBackAt.y);
    screen.buttons[exitButton] = makeTextItem(fontBar72, "Exit", textColour, optionsExitAt.x, optionsExitAt.y);
    makeSoundButton(screen);
    screen.title = makeTextItem(fontBar90, "Options", titleColour, 0, optionsTitleY);
    screen.title.rect.x = centredX(screen.title.rect.w);
    screen.prompt = makeTextItem(fontBar50, "Select character", textColour, 0, optionsPromptY);
    screen.prompt.rect.x = centredX(screen.prompt.rect.w);
    screen.char1Icon.reset(loadBmpTexture("images/logo.bmp"));
    screen.char1IconArea = char1IconRect;
    screen.char2IconArea = char2IconRect;
}

// Exit, and also a window close: the rest of the pass is skipped and the
// program ends, as a window close does on the main menu.
void quitGame()
{
    flightOver = true;
    gameOverActive = false;
    optionsRequested = false;
    running = false;
}

// Back skips the flight and the game-over screen; the next pass starts with
// the main menu.
void goBack()
{
    optionsRequested = false;
    menuDone = false;
    flightOver = true;
    gameOverActive = false;
}

// The marker sits on the left edge of the chosen icon, at the same height
// for both.
void chooseCharacter(const SDL_Rect& source, const SDL_Rect& iconArea)
{
    playerSourceRect = source;
    selectionMarkerRect.x = iconArea.x;
}

void handleClick(const OptionsScreen& screen, int x, int y)
{
    const SDL_Rect areas[clickAreaCount] = {
        screen.buttons[exitButton].rect,
        screen.buttons[backButton].rect,
        screen.buttons[soundButton].rect,
        screen.char2IconArea,
        screen.char1IconArea,
    };
    switch (firstRectUnder(areas, clickAreaCount, x, y)) {
    case exitArea:
        playSound(Sound::click);
        quitGame();
        break;
    case backArea:
        playSound(Sound::click);
        goBack();
        break;
    case soundArea:
        // Toggled first: the click is heard when the sound comes on.
        toggleMute();
        playSound(Sound::click);
        break;
    case char2IconArea:
        chooseCharacter(char2SourceRect, screen.char2IconArea);
        break;
    case char1IconArea:
        chooseCharacter(char1SourceRect, screen.char1IconArea);
        break;
    default:
        break;
    }
}

// Keys do nothing here.
void handleOptionsEvent(OptionsScreen& screen)
{
    switch (event.type) {
    case SDL_QUIT:
        quitGame();
        break;
    case SDL_MOUSEMOTION:
        hoverButtons(screen.buttons, event.motion.x, event.motion.y);
        screen.soundLit = buttonUnder(screen.buttons, event.motion.x, event.motion.y) == soundButton;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            handleClick(screen, event.button.x, event.button.y);
        }
        break;
    default:
        break;
    }
}

// The whole queue is handled, also what lies behind an event that ends the
// screen.
void handleOptionsEvents(OptionsScreen& screen)
{
    while (SDL_PollEvent(&event)) {
        if (!handleCommonEvent()) {
            handleOptionsEvent(screen);
        }
    }
}

void fillRect(const SDL_Rect& rect, SDL_Color colour)
{
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRect(renderer, &rect);
    SDL_SetRenderDrawColor(renderer, clearColour.r, clearColour.g, clearColour.b, clearColour.a);
}

// The marker comes last, over the icon it marks.
void drawOptionsScreen(const OptionsScreen& screen)
{
    SDL_RenderClear(renderer);
    drawTextItem(screen.buttons[exitButton]);
    drawTextItem(screen.buttons[backButton]);
    drawTextItem(screen.buttons[soundButton]);
    drawTextItem(screen.title);
    drawTextItem(screen.prompt);
    drawTexture(char2IconTexture, screen.char2IconArea);
    drawTexture(screen.char1Icon.get(), screen.char1IconArea);
    fillRect(selectionMarkerRect, markerColour);
    presentFrame(Screen::options);
}

}  // namespace

void runOptionsScreen()
{
    OptionsScreen screen{};
    makeOptionsScreen(screen);
    while (optionsRequested) {
        handleOptionsEvents(screen);
        if (screen.soundShowsMuted != muted) {
            makeSoundButton(screen);
        }
        drawOptionsScreen(screen);
    }
}
