#include "screens/game_over_screen.h"

#include "core/game_state.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/frames.h"
#include "play/flight.h"
#include "play/replays.h"
#include "screens/buttons.h"
#include "screens/focus.h"
#include "screens/int_to_text.h"
#include "screens/layout.h"
#include "shell/common_events.h"
#include "shell/saves.h"

#include <array>
#include <iterator>
#include <string>
#include <utility>

namespace {

constexpr Uint32 replayPauseMillis = 1000;  // the last frame stays up this long before a replay

// The buttons, in the order of hover and of clicks.
enum GameOverButton { exitButton, menuButton, gameOverButtonCount };
// The places the keys and the pad step through, left to right.
constexpr GameOverButton focusOrder[] = {menuButton, exitButton};
constexpr int focusCount = static_cast<int>(std::size(focusOrder));

struct GameOverScreen {
    TextItem title;
    TextItem retryHint;
    std::array<TextItem, gameOverButtonCount> buttons;
    TextItem scoreLabel;
    TextItem highScoreLabel;
    TextItem highScoreNumber;
    TextItem scoreNumber;
    TextItem todaysBest;  // in daily mode only; empty otherwise
    MenuFocus focus;
};

TextSize sizeOf(const TextItem& item)
{
    return TextSize{item.rect.w, item.rect.h};
}

// Every position is fixed here, from the sizes measured as the items are
// made; the numbers' widths at entry place them for the whole visit.
void placeItems(GameOverScreen& screen)
{
    const GameOverLayout layout = layOutGameOver(GameOverSizes{
        sizeOf(screen.title),
        sizeOf(screen.scoreLabel),
        sizeOf(screen.scoreNumber),
        sizeOf(screen.retryHint),
        sizeOf(screen.highScoreLabel),
        sizeOf(screen.highScoreNumber),
        sizeOf(screen.buttons[exitButton]),
        sizeOf(screen.buttons[menuButton]),
    });
    screen.title.rect = layout.title;
    screen.scoreLabel.rect = layout.scoreLabel;
    screen.scoreNumber.rect = layout.scoreNumber;
    screen.retryHint.rect = layout.retryHint;
    screen.highScoreLabel.rect = layout.highScoreLabel;
    screen.highScoreNumber.rect = layout.highScoreNumber;
    screen.buttons[exitButton].rect = layout.exitButton;
    screen.buttons[menuButton].rect = layout.menuButton;
}

// Made in this order on every call, also when the screen then does not show.
// The labels keep their trailing space: it counts in their width.
void makeGameOverScreen(GameOverScreen& screen)
{
    screen.title = makeTextItem(fontBar90, "OOPS!", titleColour, 0, 0);
    screen.retryHint = makeTextItem(fontBar50, "Press space to try again!", textColour, 0, 0);
    screen.buttons[exitButton] = makeTextItem(fontBar72, "Exit", textColour, 0, 0);
    screen.buttons[menuButton] = makeTextItem(fontBar72, "Menu", textColour, 0, 0);
    screen.scoreLabel = makeTextItem(fontBar72, "Score = ", textColour, 0, 0);
    screen.highScoreLabel = makeTextItem(fontBar72, "Highscore = ", textColour, 0, 0);
    screen.highScoreNumber = makeTextItem(fontBar72, intToText(highScore), textColour, 0, 0);
    screen.scoreNumber = makeTextItem(fontBar72, intToText(score), textColour, 0, 0);
    placeItems(screen);
}

// "Today's best: N", centred above the title, after a flight on the daily
// course: the best of that course so far, this flight included.
std::string todaysBestText()
{
    const Replay* best = dailyCourse && lastFlight && lastFlight->course
                             ? todaysBestFlight(*lastFlight->course)
                             : nullptr;
    return best ? "Today's best: " + intToText(best->score) : "";
}

// Made at entry and again when a flight from this screen changed it.
void refreshTodaysBest(GameOverScreen& screen)
{
    std::string text = todaysBestText();
    if (text == screen.todaysBest.text) {
        return;
    }
    screen.todaysBest =
        text.empty() ? TextItem{} : makeTextItem(fontBar50, text, textColour, 0, todaysBestY);
    screen.todaysBest.rect.x = centredX(screen.todaysBest.rect.w);
}

// A number is made again only when its value differs from what its texture
// shows, as after a replay; it keeps its place and takes the new size.
void refreshNumber(TextItem& number, int value)
{
    std::string text = intToText(value);
    if (text == number.text) {
        return;
    }
    number.text = std::move(text);
    number.texture.reset(renderTextTexture(number.font, number.text.c_str(), textColour));
    number.rect.w = lastTextureWidth;
    number.rect.h = lastTextureHeight;
}

void drawGameOverScreen(GameOverScreen& screen)
{
    SDL_RenderClear(renderer);
    refreshNumber(screen.scoreNumber, score);
    refreshNumber(screen.highScoreNumber, highScore);
    refreshTodaysBest(screen);
    drawTextItem(screen.todaysBest);
    drawTextItem(screen.title);
    drawTextItem(screen.scoreLabel);
    drawTextItem(screen.scoreNumber);
    drawTextItem(screen.retryHint);
    drawTextItem(screen.highScoreLabel);
    drawTextItem(screen.highScoreNumber);
    drawTextItem(screen.buttons[exitButton]);
    drawTextItem(screen.buttons[menuButton]);
    presentFrame(Screen::gameOver);
}

// A whole flight runs from inside this screen, which then carries on with
// the rest of the queue and shows the new score from its next frame on.
void replayFlight()
{
    SDL_Delay(replayPauseMillis);
    flightOver = false;
    runFlight();
    playMusic(Music::menus);
}

// The flight that just ended, again at its real speed; the screen then
// shows as it was.
void watchLastFlight()
{
    if (lastFlight) {
        watchReplay(*lastFlight);
    }
}

// Key-downs act on the key code alone: a held Space's repeats replay again.
void handleKeyPress(SDL_Keycode key)
{
    if (key == SDLK_ESCAPE) {
        gameOverActive = false;
    } else if (key == SDLK_SPACE) {
        replayFlight();
    } else if (key == SDLK_r) {
        watchLastFlight();
    }
}

void pressButton(int button)
{
    switch (button) {
    case exitButton:
        playSound(Sound::click);
        flightOver = true;
        gameOverActive = false;
        running = false;
        break;
    case menuButton:
        playSound(Sound::click);
        gameOverActive = false;
        break;
    default:
        break;
    }
}

void handleClick(const GameOverScreen& screen, int x, int y)
{
    pressButton(buttonUnder(screen.buttons, x, y));
}

void moveFocus(GameOverScreen& screen, int place)
{
    screen.focus.place = place;
    lightFocused(screen.buttons, focusOrder[place]);
}

// The keys' and the pad's way through the screen. Return acts only on a
// focused button; the south button is Space unless a button is focused, and
// B or Back are Escape. True when the event was taken here; the screen's own
// handling must then leave it, since after a replay `event` holds whatever
// the flight polled last.
bool steerGameOver(GameOverScreen& screen)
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
        if (place != noFocus) {
            pressButton(focusOrder[place]);
        }
        break;
    case MenuCommand::south:
        if (place != noFocus) {
            pressButton(focusOrder[place]);
        } else {
            replayFlight();
        }
        break;
    case MenuCommand::back:
        gameOverActive = false;
        break;
    case MenuCommand::none:
    case MenuCommand::start:
        return false;
    }
    return true;
}

// A window close leads back to the main menu: `running` stays set.
void handleGameOverEvent(GameOverScreen& screen)
{
    if (steerGameOver(screen)) {
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        gameOverActive = false;
        break;
    case SDL_KEYDOWN:
        // A held R watches once.
        if (event.key.keysym.sym != SDLK_r || event.key.repeat == 0) {
            handleKeyPress(event.key.keysym.sym);
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (event.cbutton.button == SDL_CONTROLLER_BUTTON_Y) {
            watchLastFlight();
        }
        break;
    case SDL_MOUSEMOTION:
        hoverAfterFocus(screen.focus, screen.buttons, event.motion.x, event.motion.y);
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
// screen: a Space behind a Menu click still flies.
void handleGameOverEvents(GameOverScreen& screen)
{
    while (SDL_PollEvent(&event)) {
        if (!handleCommonEvent()) {
            handleGameOverEvent(screen);
        }
    }
}

}  // namespace

// Draws first, then handles events: the frame a player reacts to is the one
// on show.
void runGameOverScreen()
{
    if (gameOverActive) {
        playMusic(Music::menus);
    }
    GameOverScreen screen{};
    makeGameOverScreen(screen);
    while (gameOverActive) {
        drawGameOverScreen(screen);
        handleGameOverEvents(screen);
    }
}
