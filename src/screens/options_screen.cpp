#include "screens/options_screen.h"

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

namespace {

constexpr SDL_Color markerColour{0, 0, 0, 255};  // opaque black
// A focused icon gets a frame in the hover grey, drawn outside the icon so
// that the icon and its marker look as they always do.
constexpr int focusFrameGap = 2;        // px of white between the icon and the frame
constexpr int focusFrameThickness = 3;  // px

// The buttons, in hover order.
enum OptionsButton { exitButton, backButton, soundButton, dailyButton, optionsButtonCount };
// Everything that takes a click, in click order. The icons take clicks but
// have no hover state.
enum ClickArea {
    exitArea,
    backArea,
    soundArea,
    dailyArea,
    char2IconArea,
    char1IconArea,
    clickAreaCount
};

// The places the keys and the pad step through, in reading order, and last
// the daily course's button in the top corner, which Up reaches first: what
// a focus there does is what a click on its area does, and the button it
// lights, if any (the icons have a frame instead). A new button is one more
// line here.
struct FocusPlace {
    ClickArea area;
    int button;
};
constexpr FocusPlace focusOrder[] = {
    {char1IconArea, noRect},  {char2IconArea, noRect}, {backArea, backButton},
    {soundArea, soundButton}, {exitArea, exitButton},  {dailyArea, dailyButton},
};
constexpr int focusCount = static_cast<int>(std::size(focusOrder));

struct OptionsScreen {
    std::array<TextItem, optionsButtonCount> buttons;
    TextItem title;
    TextItem prompt;
    TextureHandle char1Icon;
    SDL_Rect char1IconArea;
    SDL_Rect char2IconArea;
    MenuFocus focus;
    bool soundShowsMuted;  // the sound button's text was made for this `muted`
    bool soundLit;         // the sound button is in hoverColour
    bool dailyShowsOn;     // the daily button's text was made for this `dailyCourse`
    bool dailyLit;         // the daily button is in hoverColour
};

const char* soundLabel()
{
    return muted ? "Sound: off" : "Sound: on";
}

// Made again whenever `muted` changes, by its button or by M, in the colour
// it had.
void makeSoundButton(OptionsScreen& screen)
{
    screen.buttons[soundButton] =
        makeTextItem(fontBar50, soundLabel(), screen.soundLit ? hoverColour : textColour,
                     optionsSoundAt.x, optionsSoundAt.y);
    screen.soundShowsMuted = muted;
}

const char* dailyLabel()
{
    return dailyCourse ? "Daily course: on" : "Daily course: off";
}

// Made again whenever `dailyCourse` changes, in the colour it had, with its
// right edge where it was.
void makeDailyButton(OptionsScreen& screen)
{
    screen.buttons[dailyButton] =
        makeTextItem(fontBar30, dailyLabel(), screen.dailyLit ? hoverColour : textColour, 0,
                     optionsDailyTopRight.y);
    screen.buttons[dailyButton].rect.x =
        optionsDailyTopRight.x - screen.buttons[dailyButton].rect.w;
    screen.dailyShowsOn = dailyCourse;
}

// Made on every call, also when the screen then does not show. The icons
// are drawn stretched into their rects, so the logo's own size is not read.
void makeOptionsScreen(OptionsScreen& screen)
{
    screen.buttons[backButton] =
        makeTextItem(fontBar72, "Back", textColour, optionsBackAt.x, optionsBackAt.y);
    screen.buttons[exitButton] =
        makeTextItem(fontBar72, "Exit", textColour, optionsExitAt.x, optionsExitAt.y);
    makeSoundButton(screen);
    makeDailyButton(screen);
    screen.title = makeTextItem(fontBar90, "Options", titleColour, 0, optionsTitleY);
    screen.title.rect.x = centredX(screen.title.rect.w);
    screen.prompt = makeTextItem(fontBar50, "Select character", textColour, 0, optionsPromptY);
    screen.prompt.rect.x = centredX(screen.prompt.rect.w);
    screen.char1Icon.reset(loadBmpTexture(char1PortraitImage.path));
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
    saveSettings();
}

std::array<SDL_Rect, clickAreaCount> clickAreas(const OptionsScreen& screen)
{
    return {
        screen.buttons[exitButton].rect,
        screen.buttons[backButton].rect,
        screen.buttons[soundButton].rect,
        screen.buttons[dailyButton].rect,
        screen.char2IconArea,
        screen.char1IconArea,
    };
}

void pressArea(const OptionsScreen& screen, int area)
{
    switch (area) {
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
        saveSettings();
        playSound(Sound::click);
        break;
    case dailyArea:
        dailyCourse = !dailyCourse;
        saveSettings();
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

void handleClick(const OptionsScreen& screen, int x, int y)
{
    const std::array<SDL_Rect, clickAreaCount> areas = clickAreas(screen);
    pressArea(screen, firstRectUnder(areas.data(), clickAreaCount, x, y));
}

void moveFocus(OptionsScreen& screen, int place)
{
    screen.focus.place = place;
    lightFocused(screen.buttons, focusOrder[place].button);
    screen.soundLit = focusOrder[place].button == soundButton;
    screen.dailyLit = focusOrder[place].button == dailyButton;
}

// The keys' and the pad's way through the screen; B and Back go back. True
// when the event was taken here.
bool steerOptions(OptionsScreen& screen)
{
    const int place = screen.focus.place;
    switch (menuCommandOf(event, screen.focus.stick)) {
    case MenuCommand::next:
        moveFocus(screen, nextFocus(place, focusCount));
        break;
    case MenuCommand::previous:
        moveFocus(screen, previousFocus(place, focusCount));
        break;
    case MenuCommand::confirm:
    case MenuCommand::south:
        if (place != noFocus) {
            pressArea(screen, focusOrder[place].area);
        }
        break;
    case MenuCommand::back:
        goBack();
        break;
    case MenuCommand::none:
    case MenuCommand::start:
        return false;
    }
    return true;
}

// Apart from the focus's keys, keys do nothing here.
void handleOptionsEvent(OptionsScreen& screen)
{
    if (steerOptions(screen)) {
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        quitGame();
        break;
    case SDL_MOUSEMOTION:
        hoverAfterFocus(screen.focus, screen.buttons, event.motion.x, event.motion.y);
        screen.soundLit =
            buttonUnder(screen.buttons, event.motion.x, event.motion.y) == soundButton;
        screen.dailyLit =
            buttonUnder(screen.buttons, event.motion.x, event.motion.y) == dailyButton;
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

void drawFocusedIcon(const OptionsScreen& screen)
{
    const int place = screen.focus.place;
    if (place == noFocus || focusOrder[place].button != noRect) {
        return;
    }
    drawFocusFrame(clickAreas(screen)[focusOrder[place].area]);
}

// The marker comes after the icons, over the icon it marks.
void drawOptionsScreen(const OptionsScreen& screen)
{
    SDL_RenderClear(renderer);
    drawTextItem(screen.buttons[exitButton]);
    drawTextItem(screen.buttons[backButton]);
    drawTextItem(screen.buttons[soundButton]);
    drawTextItem(screen.buttons[dailyButton]);
    drawTextItem(screen.title);
    drawTextItem(screen.prompt);
    drawTexture(char2IconTexture, screen.char2IconArea);
    drawTexture(screen.char1Icon.get(), screen.char1IconArea);
    fillRect(selectionMarkerRect, markerColour);
    drawFocusedIcon(screen);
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
        if (screen.dailyShowsOn != dailyCourse) {
            makeDailyButton(screen);
        }
        drawOptionsScreen(screen);
    }
}
