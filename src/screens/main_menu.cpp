#include "screens/main_menu.h"

#include "core/game_state.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/frames.h"
#include "screens/buttons.h"
#include "screens/focus.h"
#include "screens/layout.h"
#include "shell/common_events.h"
#include "shell/saves.h"

#include <array>
#include <iterator>
#include <vector>

namespace {

// The buttons, in the order of hover and of clicks.
enum MenuButton { playButton, optionsButton, exitButton, menuButtonCount };
// The places the keys and the pad step through, top to bottom.
constexpr MenuButton focusOrder[] = {playButton, optionsButton, exitButton};
constexpr int focusCount = static_cast<int>(std::size(focusOrder));

struct MainMenu {
    TextItem title;
    TextItem label;
    std::array<TextItem, menuButtonCount> buttons;
    TextureHandle logo;
    SDL_Rect logoRect;
    MenuFocus focus;
};

void setEntryFlags()
{
    flightOver = false;
    menuDone = false;
    gameOverActive = true;
    optionsRequested = false;
}

// The menu's texts, in the order they are made.
// Made in this order, each measured right after it is made. The logo file
// is read anew on every entry.
void makeMainMenu(MainMenu& menu)
{
    menu.title = makeTextItem(fontTitle72, "Pivra Lusko", titleColour, 0, menuTitleY);
    menu.title.rect.x = centredX(menu.title.rect.w);
    menu.label = makeTextItem(fontBar72, "Main Menu:", textColour, menuLabelAt.x, menuLabelAt.y);
    menu.buttons[playButton] =
        makeTextItem(fontBar50, "Play", textColour, menuPlayAt.x, menuPlayAt.y);
    menu.buttons[optionsButton] =
        makeTextItem(fontBar50, "Options", textColour, menuOptionsAt.x, menuOptionsAt.y);
    menu.buttons[exitButton] =
        makeTextItem(fontBar50, "Exit", textColour, menuExitAt.x, menuExitAt.y);
    menu.logo.reset(loadBmpTexture(char1PortraitImage.path));
    menu.logoRect = SDL_Rect{menuLogoAt.x, menuLogoAt.y, lastTextureWidth, lastTextureHeight};
}

// Exit and a window close both end the program: every later screen of the
// pass is skipped and the cycle stops.
void quitGame()
{
    flightOver = true;
    menuDone = true;
    gameOverActive = false;
    running = false;
}

// Keys act on release only. The keys choose a character for the flight but
// leave the options screen's marker where it is; the choice is saved, and
// the next start marks it.
void handleKeyRelease(SDL_Keycode key)
{
    switch (key) {
    case SDLK_1:
        playerSourceRect = char1SourceRect;
        saveSettings();
        break;
    case SDLK_2:
        playerSourceRect = char2SourceRect;
        saveSettings();
        break;
    case SDLK_RETURN:
        menuDone = true;
        break;
    default:
        break;
    }
}

void pressButton(int button)
{
    switch (button) {
    case playButton:
        playSound(Sound::click);
        menuDone = true;
        break;
    case optionsButton:
        playSound(Sound::click);
        menuDone = true;
        optionsRequested = true;
        break;
    case exitButton:
        playSound(Sound::click);
        quitGame();
        break;
    default:
        break;
    }
}

void handleClick(const MainMenu& menu, int x, int y)
{
    pressButton(buttonUnder(menu.buttons, x, y));
}

void moveFocus(MainMenu& menu, int place)
{
    menu.focus.place = place;
    lightFocused(menu.buttons, focusOrder[place]);
}

// The keys' and the pad's way through the menu. False leaves the event to
// the menu's own keys: a Return with nothing focused plays, as designed.
bool steerMenu(MainMenu& menu)
{
    const int place = menu.focus.place;
    switch (menuCommandOf(event, menu.focus.stick)) {
    case MenuCommand::next:
        moveFocus(menu, nextFocus(place, focusCount));
        return true;
    case MenuCommand::previous:
        moveFocus(menu, previousFocus(place, focusCount));
        return true;
    case MenuCommand::confirm:
    case MenuCommand::south:
        if (place == noFocus) {
            return false;
        }
        pressButton(focusOrder[place]);
        return true;
    default:
        return false;
    }
}

// Start, and the south button with nothing focused, play, as Return does.
void handlePadPress(Uint8 button)
{
    if (button == SDL_CONTROLLER_BUTTON_START || button == SDL_CONTROLLER_BUTTON_A) {
        menuDone = true;
    }
}

void handleMenuEvent(MainMenu& menu)
{
    if (steerMenu(menu)) {
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        quitGame();
        break;
    case SDL_KEYUP:
        handleKeyRelease(event.key.keysym.sym);
        break;
    case SDL_MOUSEMOTION:
        hoverAfterFocus(menu.focus, menu.buttons, event.motion.x, event.motion.y);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        handlePadPress(event.cbutton.button);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            handleClick(menu, event.button.x, event.button.y);
        }
        break;
    default:
        break;
    }
}

// The whole queue is handled, also what lies behind an event that ends the
// menu, so that triggers that come together add up in queue order.
void handleMenuEvents(MainMenu& menu)
{
    while (SDL_PollEvent(&event)) {
        if (!handleCommonEvent()) {
            handleMenuEvent(menu);
        }
    }
}

void drawMainMenu(const MainMenu& menu)
{
    SDL_RenderClear(renderer);
    drawTextItem(menu.title);
    drawTexture(menu.logo.get(), menu.logoRect);
    drawTextItem(menu.label);
    for (const TextItem& button : menu.buttons) {
        drawTextItem(button);
    }
    presentFrame(Screen::mainMenu);
}

}  // namespace

void runMainMenu()
{
    setEntryFlags();
    playMusic(Music::menus);
    MainMenu menu{};
    makeMainMenu(menu);
    while (!menuDone) {
        handleMenuEvents(menu);
        drawMainMenu(menu);
    }
}
