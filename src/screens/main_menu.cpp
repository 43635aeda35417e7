#include "screens/main_menu.h"

#include "core/catalogue.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/characters.h"
#include "platform/frames.h"
#include "platform/sdl_state.h"
#include "screens/buttons.h"
#include "screens/layout.h"
#include "screens/screen_core.h"
#include "shell/saves.h"
#include "shell/ways_out.h"

namespace {

// The buttons, in the order of hover and of clicks.
enum MenuButton { playButton, optionsButton, exitButton };

struct MainMenu {
    TextItem title;
    TextItem label;
    TextureHandle logo;
    SDL_Rect logoRect;
};

void pressPlay()
{
    playSound(Sound::click);
    toFlight();
}

void pressOptions()
{
    playSound(Sound::click);
    toOptions();
}

void pressExit()
{
    playSound(Sound::click);
    quitGame();
}

// The character keys choose a character for the flight but leave the
// options screen's marker where it is; the choice is saved, and the next
// start marks it.
void chooseByKey(SDL_Keycode key)
{
    for (const Character& character : characters) {
        if (key == character.key) {
            flyAs(character);
            saveSettings();
        }
    }
}

// Return (released) and the south button play unless a button has the
// focus, which they press; Start plays whatever has it.
const ScreenTable mainMenuTable{
    {{playButton, nullptr, pressPlay},
     {optionsButton, nullptr, pressOptions},
     {exitButton, nullptr, pressExit}},
    {playButton, optionsButton, exitButton},  // top to bottom
    focusedOr(toFlight),                      // Return
    ignored,                                  // Space
    ignored,                                  // Escape
    focusedOr(toFlight),                      // A
    ignored,                                  // B, Back
    always(toFlight),                         // Start
    ignored,                                  // R
    ignored,                                  // Y
    quitGame,                                 // window close
    nullptr,                                  // a tap on no button
    chooseByKey,                              // other keys released
};

// Made in this order, each measured right after it is made. The logo file
// is read anew on every entry.
void makeMainMenu(MainMenu& menu, std::vector<TextItem>& buttons)
{
    menu.title = makeTextItem(fontTitle72, "Pivra Lusko", titleColour, 0, menuTitleY);
    menu.title.rect.x = centredX(menu.title.rect.w);
    menu.label = makeTextItem(fontBar72, tr("Main Menu:"), textColour, menuLabelAt.x, menuLabelAt.y,
                              {roomToRightEdge(menuLabelAt.x)});
    // TRANSLATORS: the button that starts a flight.
    buttons.push_back(makeTextItem(fontBar50, tr("Play"), textColour, menuPlayAt.x, menuPlayAt.y,
                                   {roomToRightEdge(menuPlayAt.x)}));
    buttons.push_back(makeTextItem(fontBar50, tr("Options"), textColour, menuOptionsAt.x,
                                   menuOptionsAt.y, {roomToRightEdge(menuOptionsAt.x)}));
    // TRANSLATORS: a button that closes the game.
    buttons.push_back(makeTextItem(fontBar50, tr("Exit"), textColour, menuExitAt.x, menuExitAt.y,
                                   {roomToRightEdge(menuExitAt.x)}));
    const MadeTexture logo = makeBmpTexture(char1PortraitImage.path);
    menu.logo.reset(logo.texture);
    menu.logoRect = SDL_Rect{menuLogoAt.x, menuLogoAt.y, logo.width, logo.height};
}

void drawMainMenu(const MainMenu& menu, const std::vector<TextItem>& buttons)
{
    SDL_RenderClear(renderer);
    drawTextItem(menu.title);
    drawTexture(menu.logo.get(), menu.logoRect);
    drawTextItem(menu.label);
    for (const TextItem& button : buttons) {
        drawTextItem(button);
    }
    presentFrame(Screen::mainMenu);
}

bool menuShowing()
{
    return !menuDone;
}

}  // namespace

void runMainMenu()
{
    toMainMenu();
    playMusic(Music::menus);
    MainMenu menu{};
    ScreenCore core{mainMenuTable, {}, {}};
    makeMainMenu(menu, core.buttons);
    runScreen(core, menuShowing, FrameOrder::eventsThenDraw,
              [&] { drawMainMenu(menu, core.buttons); });
}
