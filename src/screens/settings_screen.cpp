#include "screens/settings_screen.h"

#include "core/catalogue.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/frames.h"
#include "platform/sdl_state.h"
#include "screens/buttons.h"
#include "screens/int_to_text.h"
#include "screens/layout.h"
#include "screens/screen_core.h"
#include "shell/saves.h"
#include "shell/speaking.h"
#include "shell/ways_out.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The buttons, in the order of hover, clicks and the focus: down the page,
// then Back.
enum SettingsButton {
    speedButton,
    oneSwitchButton,
    paceButton,
    languageButton,
    backButton,
    settingsButtonCount
};

struct SettingsScreen {
    TextItem title;
    // The values each setting's text was made for, to make it again when
    // one changes.
    int speedShown = 0;
    bool oneSwitchShown = false;
    int paceShown = 0;
    std::string languageShown;  // chosenLanguage's value when the texts were made
};

std::string speedLabel()
{
    // xgettext:no-c-format
    return fillIn(tr("Game speed: {} %"), {intToText(gameSpeed)});
}

// "Language: System", or the language chosen by its own name.
std::string languageLabel()
{
    const Language* chosen = languageOfCode(chosenLanguage);
    // TRANSLATORS: the language is the system's.
    const char* system = tr("System");
    // TRANSLATORS: {} is "System" or a language's own name, as "Deutsch" or "日本語".
    return fillIn(tr("Language: {}"), {chosen ? chosen->ownName : system});
}

// The choices in turn: the system's, English, then every catalogue's.
std::string nextLanguage(const std::string& code)
{
    std::vector<std::string> choices{"", englishLanguage.code};
    for (const Language& language : translatedLanguages) {
        choices.emplace_back(language.code);
    }
    const auto at = std::find(choices.begin(), choices.end(), code);
    return at == choices.end() || at + 1 == choices.end() ? choices.front() : *(at + 1);
}

std::string oneSwitchLabel()
{
    // TRANSLATORS: one switch: the whole game played with a single switch,
    // its focus moving from place to place by itself (scanning). Name the
    // mode as your platform's accessibility settings name switch access.
    return oneSwitch ? tr("One switch: on") : tr("One switch: off");
}

// "1 s", "1.5 s", "2.5 s", with the language's decimal separator.
std::string paceLabel()
{
    // TRANSLATORS: how long the one switch's focus rests on each place before
    // it moves on, in seconds: the scanning interval (scan time) of switch
    // access, named as your platform's accessibility settings name it.
    return fillIn(tr("Switch pace: {} s"), {tenthsToText(switchPaceMillis / 100)});
}

TextItem rowButton(std::string text, int row, SDL_Color colour)
{
    return makeTextItem(fontBar50, std::move(text), colour, settingsRowX,
                        settingsFirstRowY + row * settingsRowStep, {roomToRightEdge(settingsRowX)});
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

// Every text made in the language spoken, each button in the colour it had
// (the first time, textColour), so that a lit button stays lit.
void makeSettingsScreen(SettingsScreen& screen, std::vector<TextItem>& buttons)
{
    std::vector<SDL_Color> colours(settingsButtonCount, textColour);
    for (std::size_t i = 0; i < buttons.size() && i < colours.size(); ++i) {
        colours[i] = buttons[i].colour;
    }
    screen.title =
        makeTextItem(fontBar90, tr("Settings"), titleColour, 0, optionsTitleY, {centredWidth});
    screen.title.rect.x = centredX(screen.title.rect.w);
    buttons.resize(settingsButtonCount);
    buttons[speedButton] = rowButton(speedLabel(), speedButton, colours[speedButton]);
    buttons[oneSwitchButton] =
        rowButton(oneSwitchLabel(), oneSwitchButton, colours[oneSwitchButton]);
    buttons[paceButton] = rowButton(paceLabel(), paceButton, colours[paceButton]);
    buttons[languageButton] = rowButton(languageLabel(), languageButton, colours[languageButton]);
    buttons[backButton] =
        // TRANSLATORS: a button that goes back to the screen before.
        makeTextItem(fontBar72, tr("Back"), colours[backButton], optionsBackAt.x, optionsBackAt.y,
                     {optionsBackWidth, false, roomToBottomEdge(optionsBackAt.y)});
    screen.speedShown = gameSpeed;
    screen.oneSwitchShown = oneSwitch;
    screen.paceShown = switchPaceMillis;
    screen.languageShown = chosenLanguage;
}

// Back leads to the options screen again.
void pressBack()
{
    playSound(Sound::click);
    toOptions();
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

// The choice is the player's from now on, over a --language of this run.
void pressLanguage()
{
    chosenLanguage = nextLanguage(chosenLanguage);
    languageForThisRun.clear();
    saveSettings();
    speakLanguage();
    playSound(Sound::click);
}

const ScreenTable settingsTable{
    {{speedButton, nullptr, pressSpeed},
     {oneSwitchButton, nullptr, pressOneSwitch},
     {paceButton, nullptr, pressPace},
     {languageButton, nullptr, pressLanguage},
     {backButton, nullptr, pressBack}},
    {speedButton, oneSwitchButton, paceButton, languageButton, backButton},  // top to bottom
    focusedOnly,                                                             // Return
    ignored,                                                                 // Space
    always(toOptions),                                                       // Escape
    focusedOnly,                                                             // A
    always(toOptions),                                                       // B, Back
    ignored,                                                                 // Start
    ignored,                                                                 // R
    ignored,                                                                 // Y
    quitGame,                                                                // window close
    nullptr,                                                                 // a tap on no button
    nullptr,                                                                 // other keys released
};

void drawSettingsScreen(SettingsScreen& screen, std::vector<TextItem>& buttons)
{
    if (screen.languageShown != chosenLanguage) {
        makeSettingsScreen(screen, buttons);
    }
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
