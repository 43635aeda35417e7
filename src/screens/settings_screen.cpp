#include "screens/settings_screen.h"

#include "core/game_state.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/frames.h"
#include "screens/buttons.h"
#include "screens/int_to_text.h"
#include "screens/layout.h"
#include "screens/screen_core.h"
#include "shell/saves.h"

#include <string>
#include <vector>

namespace {

// The buttons, in the order of hover, clicks and the focus: down the page,
// then Back.
enum SettingsButton { speedButton, oneSwitchButton, paceButton, backButton, settingsButtonCount };

struct SettingsScreen {
    TextItem title;
    // The values each setting's text was made for, to make it again when
    // one changes.
    int speedShown = 0;
    bool oneSwitchShown = false;
    int paceShown = 0;
};

std::string speedLabel()
{
    return "Game speed: " + intToText(gameSpeed) + " %";
}

std::string oneSwitchLabel()
{
    return oneSwitch ? "One switch: on" : "One switch: off";
}

// "1 s", "1.5 s", "2.5 s"
std::string paceLabel()
{
    const int tenths = switchPaceMillis / 100;
    std::string seconds = intToText(tenths / 10);
    if (tenths % 10 != 0) {
        seconds += "." + intToText(tenths % 10);
    }
    return "Switch pace: " + seconds + " s";
}

TextItem rowButton(std::string text, int row, SDL_Color colour)
{
    return makeTextItem(fontBar50, std::move(text), colour, settingsRowX,
                        settingsFirstRowY + row * settingsRowStep);
}

// Each setting's text made again when its value changed, in the colour it
// had, so that a lit button stays lit.
void refreshRows(SettingsScreen& screen, std::vector<TextItem>& buttons)
{
    if (screen.speedShown != gameSpeed) {
        buttons[speedButton] = rowButton(speedLabel(), speedButton, buttons[speedButton].colour);
        screen.speedShown = gameSpeed;
    }
    if (screen.oneSwitchShown != oneSwitch) {
        buttons[oneSwitchButton] =
            rowButton(oneSwitchLabel(), oneSwitchButton, buttons[oneSwitchButton].colour);
        screen.oneSwitchShown = oneSwitch;
    }
    if (screen.paceShown != switchPaceMillis) {
        buttons[paceButton] = rowButton(paceLabel(), paceButton, buttons[paceButton].colour);
        screen.paceShown = switchPaceMillis;
    }
}

void makeSettingsScreen(SettingsScreen& screen, std::vector<TextItem>& buttons)
{
    screen.title = makeTextItem(fontBar90, "Settings", titleColour, 0, optionsTitleY);
    screen.title.rect.x = centredX(screen.title.rect.w);
    buttons.resize(settingsButtonCount);
    buttons[speedButton] = rowButton(speedLabel(), speedButton, textColour);
    buttons[oneSwitchButton] = rowButton(oneSwitchLabel(), oneSwitchButton, textColour);
    buttons[paceButton] = rowButton(paceLabel(), paceButton, textColour);
    buttons[backButton] =
        makeTextItem(fontBar72, "Back", textColour, optionsBackAt.x, optionsBackAt.y);
    screen.speedShown = gameSpeed;
    screen.oneSwitchShown = oneSwitch;
    screen.paceShown = switchPaceMillis;
}

void goBack()
{
    settingsRequested = false;
    optionsRequested = true;
}

void pressBack()
{
    playSound(Sound::click);
    goBack();
}

void pressSpeed()
{
    changeGameSpeed(nextGameSpeed(gameSpeed));
    playSound(Sound::click);
}

void pressOneSwitch()
{
    oneSwitch = !oneSwitch;
    saveSettings();
    playSound(Sound::click);
}

void pressPace()
{
    switchPaceMillis = nextSwitchPace(switchPaceMillis);
    saveSettings();
    playSound(Sound::click);
}

// A window close ends the program, as it does on the options screen.
void quitGame()
{
    flightOver = true;
    gameOverActive = false;
    optionsRequested = false;
    settingsRequested = false;
    running = false;
}

const ScreenTable settingsTable{
    {{speedButton, nullptr, pressSpeed},
     {oneSwitchButton, nullptr, pressOneSwitch},
     {paceButton, nullptr, pressPace},
     {backButton, nullptr, pressBack}},
    {speedButton, oneSwitchButton, paceButton, backButton},  // top to bottom
    focusedOnly,                                             // Return
    ignored,                                                 // Space
    always(goBack),                                          // Escape
    focusedOnly,                                             // A
    always(goBack),                                          // B, Back
    ignored,                                                 // Start
    ignored,                                                 // R
    ignored,                                                 // Y
    quitGame,                                                // window close
    nullptr,                                                 // a tap on no button
    nullptr,                                                 // other keys released
};

void drawSettingsScreen(SettingsScreen& screen, std::vector<TextItem>& buttons)
{
    refreshRows(screen, buttons);
    SDL_RenderClear(renderer);
    drawTextItem(screen.title);
    for (const TextItem& button : buttons) {
        drawTextItem(button);
    }
    presentFrame(Screen::settings);
}

bool settingsShowing()
{
    return settingsRequested;
}

}  // namespace

void runSettingsScreen()
{
    SettingsScreen screen{};
    ScreenCore core{settingsTable, {}, {}};
    makeSettingsScreen(screen, core.buttons);
    runScreen(core, settingsShowing, FrameOrder::eventsThenDraw,
              [&] { drawSettingsScreen(screen, core.buttons); });
}
