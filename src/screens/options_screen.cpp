#include "screens/options_screen.h"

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

#include <algorithm>
#include <array>
#include <iterator>

namespace {

constexpr SDL_Color markerColour{0, 0, 0, 255};  // opaque black
// A focused icon gets a frame in the hover grey, drawn outside the icon so
// that the icon and its marker look as they always do.
constexpr int focusFrameGap = 2;        // px of white between the icon and the frame
constexpr int focusFrameThickness = 3;  // px

// The buttons, in hover order.
enum OptionsButton {
    exitButton,
    backButton,
    soundButton,
    dailyButton,
    settingsButton,
    optionsButtonCount
};
// Everything that takes a click, in click order. The icons take clicks but
// have no hover state.
enum ClickPlace {
    exitPlace,
    backPlace,
    soundPlace,
    dailyPlace,
    settingsPlace,
    char2IconPlace,
    char1IconPlace
};

struct OptionsScreen {
    TextItem title;
    TextItem prompt;
    // Each character's icon, in the character table's order: the ones read
    // for this visit are owned here, the others belong to the game state.
    std::array<TextureHandle, characterCount> ownIcons;
    std::array<SDL_Texture*, characterCount> icons;
    bool soundShowsMuted;  // the sound button's text was made for this `muted`
    bool dailyShowsOn;     // the daily button's text was made for this `dailyCourse`
};

const char* soundLabel()
{
    return muted ? tr("Sound: off") : tr("Sound: on");
}

// Made again whenever `muted` changes, by its button or by M, in the colour
// it had.
void makeSoundButton(OptionsScreen& screen, TextItem& button, SDL_Color colour)
{
    button = makeTextItem(fontBar50, soundLabel(), colour, optionsSoundAt.x, optionsSoundAt.y,
                          {optionsSoundWidth, false, roomToBottomEdge(optionsSoundAt.y)});
    screen.soundShowsMuted = muted;
}

const char* dailyLabel()
{
    // TRANSLATORS: the daily course is one course, the same for everyone, for a day.
    return dailyCourse ? tr("Daily course: on") : tr("Daily course: off");
}

// Made again whenever `dailyCourse` changes, in the colour it had, with its
// right edge where it was.
void makeDailyButton(OptionsScreen& screen, TextItem& button, SDL_Color colour)
{
    button = makeTextItem(fontBar30, dailyLabel(), colour, 0, optionsDailyTopRight.y,
                          {cornerButtonWidth});
    button.rect.x = optionsDailyTopRight.x - button.rect.w;
    screen.dailyShowsOn = dailyCourse;
}

void makeIcons(OptionsScreen& screen)
{
    for (size_t i = 0; i < std::size(characters); ++i) {
        if (characters[i].portraitReadEachVisit) {
            screen.ownIcons[i].reset(loadBmpTexture(characters[i].portrait.path));
            screen.icons[i] = screen.ownIcons[i].get();
        } else {
            screen.icons[i] = char2IconTexture;
        }
    }
}

// Made on every call, also when the screen then does not show. The icons
// are drawn stretched into their rects, so the portraits' own size is not
// read.
void makeOptionsScreen(OptionsScreen& screen, std::vector<TextItem>& buttons)
{
    buttons.resize(optionsButtonCount);
    buttons[backButton] =
        // TRANSLATORS: a button that goes back to the screen before.
        makeTextItem(fontBar72, tr("Back"), textColour, optionsBackAt.x, optionsBackAt.y,
                     {optionsBackWidth, false, roomToBottomEdge(optionsBackAt.y)});
    buttons[exitButton] =
        // TRANSLATORS: a button that closes the game.
        makeTextItem(fontBar72, tr("Exit"), textColour, optionsExitAt.x, optionsExitAt.y,
                     {roomToRightEdge(optionsExitAt.x), false, roomToBottomEdge(optionsExitAt.y)});
    makeSoundButton(screen, buttons[soundButton], textColour);
    makeDailyButton(screen, buttons[dailyButton], textColour);
    buttons[settingsButton] =
        makeTextItem(fontBar30, tr("Settings"), textColour, optionsSettingsAt.x,
                     optionsSettingsAt.y, {cornerButtonWidth});
    screen.title =
        makeTextItem(fontBar90, tr("Options"), titleColour, 0, optionsTitleY, {centredWidth});
    screen.title.rect.x = centredX(screen.title.rect.w);
    // Its letters end above the characters' icons.
    const int iconsTop = std::min(char1IconRect.y, char2IconRect.y);
    screen.prompt = makeTextItem(fontBar50, tr("Select character"), textColour, 0, optionsPromptY,
                                 {centredWidth, false, iconsTop - optionsPromptY - 1});
    screen.prompt.rect.x = centredX(screen.prompt.rect.w);
    makeIcons(screen);
}

void pressExit()
{
    playSound(Sound::click);
    quitGame();
}

// Back leads to the main menu, without a flight.
void pressBack()
{
    playSound(Sound::click);
    toMainMenu();
}

// Toggled first: the click is heard when the sound comes on.
void pressSound()
{
    toggleMute();
    saveSettings();
    playSound(Sound::click);
}

void pressDaily()
{
    dailyCourse = !dailyCourse;
    saveSettings();
    playSound(Sound::click);
}

// The settings page shows next, and then this screen again.
void pressSettings()
{
    playSound(Sound::click);
    toSettings();
}

template <int index> void pressIcon()
{
    chooseCharacter(characters[index]);
    saveSettings();
}

// Return (released) and the south button press what has the focus, and
// nothing without one; B and Back go back whatever has it. The keys and the
// pad go through the places in reading order, and last to the buttons in
// the top corners, which Up reaches first: the daily course's, then the
// settings page's.
const ScreenTable optionsTable{
    {{exitButton, nullptr, pressExit},
     {backButton, nullptr, pressBack},
     {soundButton, nullptr, pressSound},
     {dailyButton, nullptr, pressDaily},
     {settingsButton, nullptr, pressSettings},
     {noRect, &characters[1].iconRect, pressIcon<1>},
     {noRect, &characters[0].iconRect, pressIcon<0>}},
    {char1IconPlace, char2IconPlace, backPlace, soundPlace, exitPlace, settingsPlace, dailyPlace},
    focusedOnly,         // Return
    ignored,             // Space
    ignored,             // Escape
    focusedOnly,         // A
    always(toMainMenu),  // B, Back
    ignored,             // Start
    ignored,             // R
    ignored,             // Y
    quitGame,            // window close
    nullptr,             // a tap on no button or icon
    nullptr,             // other keys released
};

void fillRect(const SDL_Rect& rect, SDL_Color colour)
{
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRect(renderer, &rect);
    SDL_SetRenderDrawColor(renderer, clearColour.r, clearColour.g, clearColour.b, clearColour.a);
}

// Four bars around the area, outside it, in the hover grey made opaque.
void drawFocusFrame(const SDL_Rect& area)
{
    const SDL_Color colour{hoverColour.r, hoverColour.g, hoverColour.b, 255};
    const int out = focusFrameGap + focusFrameThickness;
    const int t = focusFrameThickness;
    const SDL_Rect outer{area.x - out, area.y - out, area.w + 2 * out, area.h + 2 * out};
    fillRect(SDL_Rect{outer.x, outer.y, outer.w, t}, colour);
    fillRect(SDL_Rect{outer.x, outer.y + outer.h - t, outer.w, t}, colour);
    fillRect(SDL_Rect{outer.x, outer.y, t, outer.h}, colour);
    fillRect(SDL_Rect{outer.x + outer.w - t, outer.y, t, outer.h}, colour);
}

// The marker comes after the icons, over the icon it marks.
void drawOptionsScreen(OptionsScreen& screen, ScreenCore& core)
{
    TextItem& sound = core.buttons[soundButton];
    if (screen.soundShowsMuted != muted) {
        makeSoundButton(screen, sound, sound.colour);
    }
    TextItem& daily = core.buttons[dailyButton];
    if (screen.dailyShowsOn != dailyCourse) {
        makeDailyButton(screen, daily, daily.colour);
    }
    SDL_RenderClear(renderer);
    drawTextItem(core.buttons[exitButton]);
    drawTextItem(core.buttons[backButton]);
    drawTextItem(sound);
    drawTextItem(daily);
    drawTextItem(core.buttons[settingsButton]);
    drawTextItem(screen.title);
    drawTextItem(screen.prompt);
    drawTexture(screen.icons[1], characters[1].iconRect);
    drawTexture(screen.icons[0], characters[0].iconRect);
    fillRect(selectionMarkerRect, markerColour);
    if (const SDL_Rect* icon = focusedArea(core)) {
        drawFocusFrame(*icon);
    }
    presentFrame(Screen::options);
}

bool optionsShowing()
{
    return optionsRequested;
}

}  // namespace

void runOptionsScreen()
{
    OptionsScreen screen{};
    ScreenCore core{optionsTable, {}, {}};
    makeOptionsScreen(screen, core.buttons);
    runScreen(core, optionsShowing, FrameOrder::eventsThenDraw,
              [&] { drawOptionsScreen(screen, core); });
}
