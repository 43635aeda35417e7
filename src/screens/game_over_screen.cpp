#include "screens/game_over_screen.h"

#include "core/catalogue.h"
#include "core/text_runs.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/frames.h"
#include "platform/sdl_state.h"
#include "play/flight.h"
#include "play/replays.h"
#include "screens/buttons.h"
#include "screens/int_to_text.h"
#include "screens/layout.h"
#include "screens/screen_core.h"
#include "shell/saves.h"
#include "shell/ways_out.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr Uint32 replayPauseMillis = 1000;  // the last frame stays up this long before a replay
constexpr int speedGap = 12;                // px between the score and its game speed

// The buttons, in the order of hover and of clicks.
enum GameOverButton { exitButton, menuButton, gameOverButtonCount };
// With one switch, the line that says how to fly again is a place too,
// after the buttons.
constexpr int flyAgainPlace = gameOverButtonCount;

// Where that line stands on this visit, as laid out at entry.
SDL_Rect retryHintArea{};

struct GameOverScreen {
    TextItem title;
    TextItem retryHint;
    TextItem scoreLabel;
    TextItem highScoreLabel;
    TextItem highScoreNumber;
    TextItem scoreNumber;
    TextItem scoreToCompare;    // in a race or in daily mode only; empty otherwise
    TextItem speed;             // beside the score, at a game speed other than the designed one
    bool retryHintLit = false;  // the hint was made in the hover grey: one switch's focus is on it
};

TextSize sizeOf(const TextItem& item)
{
    return TextSize{item.rect.w, item.rect.h};
}

// Letters of two items may touch, never overlap.
constexpr int inkGap = 0;

// Where the right item's letters would touch the left one's, the right item
// moves right: a longer score, or a translated label, never runs into its
// neighbour.
void keepRightOf(const TextItem& left, TextItem& right)
{
    const SDL_Rect a = inkRect(left);
    const SDL_Rect b = inkRect(right);
    const int overlap = a.x + a.w + inkGap - b.x;
    if (!SDL_RectEmpty(&a) && !SDL_RectEmpty(&b) && overlap > 0) {
        right.rect.x += overlap;
    }
}

// Likewise downwards, for an item under another.
void keepBelow(const TextItem& above, TextItem& below)
{
    const SDL_Rect a = inkRect(above);
    const SDL_Rect b = inkRect(below);
    const int overlap = a.y + a.h + inkGap - b.y;
    if (!SDL_RectEmpty(&a) && !SDL_RectEmpty(&b) && overlap > 0) {
        below.rect.y += overlap;
    }
}

// A label and its number: in a language read from the right the number
// stands at the pair's left end and the label at its right, so that the
// label is read first; either way their letters never meet.
void placePair(TextItem& label, TextItem& number)
{
    if (!readsRightToLeft(label.text)) {
        keepRightOf(label, number);
        return;
    }
    const int left = std::min(label.rect.x, number.rect.x);
    const int right = std::max(label.rect.x + label.rect.w, number.rect.x + number.rect.w);
    number.rect.x = left;
    label.rect.x = right - label.rect.w;
    keepRightOf(number, label);
}

// Every position is fixed here, from the sizes measured as the items are
// made; the numbers' widths at entry place them for the whole visit.
void placeItems(GameOverScreen& screen, std::vector<TextItem>& buttons)
{
    const GameOverLayout layout = layOutGameOver(GameOverSizes{
        sizeOf(screen.title),
        sizeOf(screen.scoreLabel),
        sizeOf(screen.scoreNumber),
        sizeOf(screen.retryHint),
        sizeOf(screen.highScoreLabel),
        sizeOf(screen.highScoreNumber),
        sizeOf(buttons[exitButton]),
        sizeOf(buttons[menuButton]),
    });
    screen.title.rect = layout.title;
    screen.scoreLabel.rect = layout.scoreLabel;
    screen.scoreNumber.rect = layout.scoreNumber;
    screen.retryHint.rect = layout.retryHint;
    screen.highScoreLabel.rect = layout.highScoreLabel;
    screen.highScoreNumber.rect = layout.highScoreNumber;
    buttons[exitButton].rect = layout.exitButton;
    buttons[menuButton].rect = layout.menuButton;
    keepBelow(screen.title, screen.retryHint);
    placePair(screen.scoreLabel, screen.scoreNumber);
    placePair(screen.highScoreLabel, screen.highScoreNumber);
    retryHintArea = screen.retryHint.rect;
}

// Made in this order on every call, also when the screen then does not show.
// The labels keep their trailing space: it counts in their width.
void makeGameOverScreen(GameOverScreen& screen, std::vector<TextItem>& buttons)
{
    screen.title = makeTextItem(fontBar90, tr("OOPS!"), titleColour, 0, 0, {centredWidth});
    screen.retryHint =
        makeTextItem(fontBar50, tr("Press space to try again!"), textColour, 0, 0, {centredWidth});
    buttons.resize(gameOverButtonCount);
    // TRANSLATORS: a button that closes the game.
    buttons[exitButton] = makeTextItem(
        fontBar72, tr("Exit"), textColour, 0, 0,
        {roomToRightEdge(gameOverExitAt.x), false, roomToBottomEdge(gameOverExitAt.y)});
    buttons[menuButton] =
        // TRANSLATORS: a button that goes back to the main menu.
        makeTextItem(fontBar72, tr("Menu"), textColour, 0, 0,
                     {gameOverMenuWidth, false, roomToBottomEdge(gameOverMenuAt.y)});
    screen.scoreLabel =
        makeTextItem(fontBar72, tr("Score = "), textColour, 0, 0, {scoreLabelWidth});
    screen.highScoreLabel =
        makeTextItem(fontBar72, tr("Highscore = "), textColour, 0, 0, {highScoreLabelWidth});
    screen.highScoreNumber = makeTextItem(fontBar72, intToText(highScore), textColour, 0, 0);
    screen.scoreNumber = makeTextItem(fontBar72, intToText(world.score), textColour, 0, 0);
    placeItems(screen, buttons);
    if (gameSpeed != designedSpeed) {
        // As wide as the room the score leaves it when the score moves left
        // as far as it can (placeSpeed).
        const SDL_Rect& number = screen.scoreNumber.rect;
        const int canMoveLeft = screen.scoreLabel.rect.x - textEdgeMargin;
        const int room = roomToRightEdge(number.x + number.w - canMoveLeft + speedGap);
        screen.speed = makeTextItem(fontBar30, speedText(gameSpeed), textColour, 0, 0,
                                    {std::max(1, std::min(speedTextWidth, room))});
    }
}

// Beside the score number, its middle level with the number's, wherever a
// replay's new number left its end. Where a long score leaves it no room
// before the window's edge, the score's label and number move left with it.
void placeSpeed(GameOverScreen& screen)
{
    const SDL_Rect& number = screen.scoreNumber.rect;
    screen.speed.rect.y = number.y + (number.h - screen.speed.rect.h) / 2;
    if (readsRightToLeft(screen.scoreLabel.text)) {  // the number stands left of its label
        screen.speed.rect.x = number.x - speedGap - screen.speed.rect.w;
        const int overflow =
            std::min(textEdgeMargin - screen.speed.rect.x,
                     roomToRightEdge(screen.scoreLabel.rect.x + screen.scoreLabel.rect.w));
        if (screen.speed.texture && overflow > 0) {
            screen.speed.rect.x += overflow;
            screen.scoreNumber.rect.x += overflow;
            screen.scoreLabel.rect.x += overflow;
        }
        return;
    }
    screen.speed.rect.x = number.x + number.w + speedGap;
    const int overflow =
        std::min(screen.speed.rect.x + screen.speed.rect.w - (windowWidth - textEdgeMargin),
                 screen.scoreLabel.rect.x - textEdgeMargin);
    if (screen.speed.texture && overflow > 0) {
        screen.speed.rect.x -= overflow;
        screen.scoreNumber.rect.x -= overflow;
        screen.scoreLabel.rect.x -= overflow;
    }
}

// The score to compare with, centred above the title: in a race, the
// shared flight's, "Shared flight: N"; after a flight on the daily course,
// "Today's best: N", the best of that course so far, this flight included.
std::string scoreToCompareText()
{
    if (sharedFlight) {
        std::string text = fillIn(tr("Shared flight: {}"), {intToText(sharedFlight->score)});
        if (sharedFlight->speed != designedSpeed) {
            text += " " + speedText(sharedFlight->speed);
        }
        return text;
    }
    const Replay* best = dailyCourse && lastFlight && lastFlight->course
                             ? todaysBestFlight(*lastFlight->course)
                             : nullptr;
    return best ? fillIn(tr("Today's best: {}"), {intToText(best->score)}) : "";
}

// Made at entry, and again when a flight from this screen changed it.
void refreshScoreToCompare(TextItem& line)
{
    std::string text = scoreToCompareText();
    if (text == line.text) {
        return;
    }
    line = text.empty() ? TextItem{}
                        : makeTextItem(fontBar50, text, textColour, 0, todaysBestY, {centredWidth});
    line.rect.x = centredX(line.rect.w);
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
    const MadeTexture made = makeTextTexture(number.font, number.text.c_str(), textColour);
    number.texture.reset(made.texture);
    number.rect.w = made.width;
    number.rect.h = made.height;
}

// The hint lights up as a button does while one switch's focus is on it.
void lightRetryHint(GameOverScreen& screen, const ScreenCore& core)
{
    const bool lit = focusedArea(core) == &retryHintArea;
    if (lit != screen.retryHintLit) {
        recolourTextItem(screen.retryHint, lit ? hoverColour : textColour);
        screen.retryHintLit = lit;
    }
}

void drawGameOverScreen(GameOverScreen& screen, const ScreenCore& core)
{
    const std::vector<TextItem>& buttons = core.buttons;
    lightRetryHint(screen, core);
    SDL_RenderClear(renderer);
    refreshNumber(screen.scoreNumber, world.score);
    refreshNumber(screen.highScoreNumber, highScore);
    refreshScoreToCompare(screen.scoreToCompare);
    drawTextItem(screen.scoreToCompare);
    drawTextItem(screen.title);
    drawTextItem(screen.scoreLabel);
    drawTextItem(screen.scoreNumber);
    placeSpeed(screen);
    drawTextItem(screen.speed);
    drawTextItem(screen.retryHint);
    drawTextItem(screen.highScoreLabel);
    drawTextItem(screen.highScoreNumber);
    drawTextItem(buttons[exitButton]);
    drawTextItem(buttons[menuButton]);
    presentFrame(Screen::gameOver);
}

// A whole flight runs from inside this screen, which then carries on with
// the rest of the queue and shows the new score from its next frame on.
void replayFlight()
{
    SDL_Delay(replayPauseMillis);
    flyAgain();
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

void pressExit()
{
    playSound(Sound::click);
    quitGame();
}

void pressMenu()
{
    playSound(Sound::click);
    toMainMenu();
}

// Escape, B and a window close lead back to the main menu. Space and Escape
// act on their key-downs, repeats included: a held Space's repeats replay
// again. Return presses only a focused button; the south button is Space
// unless a button has the focus. R and Y watch the flight that just ended.
const ScreenTable gameOverTable{
    {{exitButton, nullptr, pressExit}, {menuButton, nullptr, pressMenu}},
    {menuButton, exitButton},  // left to right
    focusedOnly,               // Return
    always(replayFlight),      // Space
    always(toMainMenu),        // Escape
    focusedOr(replayFlight),   // A
    always(toMainMenu),        // B, Back
    ignored,                   // Start
    always(watchLastFlight),   // R
    always(watchLastFlight),   // Y
    toMainMenu,                // window close
    replayFlight,              // a tap on no button, as Space
    nullptr,                   // other keys released
};

// With one switch, flying again is the first place, so that a press right
// away flies again as Space does; waiting reaches Menu, then Exit.
ScreenTable withFlyAgainFirst(ScreenTable table)
{
    table.places.push_back({noRect, &retryHintArea, replayFlight});
    table.focusOrder.insert(table.focusOrder.begin(), flyAgainPlace);
    return table;
}
const ScreenTable oneSwitchTable = withFlyAgainFirst(gameOverTable);

bool gameOverShowing()
{
    return gameOverActive;
}

}  // namespace

// Draws first, then handles events: the frame a player reacts to is the one
// on show. The whole queue is handled, also what lies behind an event that
// ends the screen: a Space behind a Menu click still flies.
void runGameOverScreen()
{
    if (gameOverActive) {
        playMusic(Music::menus);
    }
    GameOverScreen screen{};
    ScreenCore core{oneSwitch ? oneSwitchTable : gameOverTable, {}, {}};
    makeGameOverScreen(screen, core.buttons);
    runScreen(core, gameOverShowing, FrameOrder::drawThenEvents,
              [&] { drawGameOverScreen(screen, core); });
}
