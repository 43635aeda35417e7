// Where the screens put their texts, and which rect a pointer is on. Plain
// arithmetic on SDL's rect type, so it is tested without a display.
#pragma once

#include "platform/text.h"

#include <SDL_rect.h>

// Where the screens place their items. The screens, the benchmarks' bare
// frames and the tests all read them from here.
constexpr int menuTitleY = 30;
constexpr SDL_Point menuLabelAt{300, 170};
constexpr SDL_Point menuPlayAt{400, 250};
constexpr SDL_Point menuOptionsAt{370, 320};
constexpr SDL_Point menuExitAt{400, 390};
constexpr SDL_Point menuLogoAt{60, 210};
constexpr SDL_Point optionsBackAt{50, 400};
constexpr SDL_Point optionsExitAt{480, 400};
// The sound button, in the bar face at 50 pt, sits between Back and Exit on
// their baseline, below the character icons, and ends above the window's
// bottom edge.
constexpr SDL_Point optionsSoundAt{219, 420};
constexpr int optionsTitleY = 40;
constexpr int optionsPromptY = 150;
// The daily course's button, in the bar face at 30 pt, sits in the top-right
// corner above the title: its right edge and its top.
constexpr SDL_Point optionsDailyTopRight{630, 4};
// The way to the settings page, in the bar face at 30 pt, in the top-left
// corner, across from the daily course's button.
constexpr SDL_Point optionsSettingsAt{10, 4};
// The settings page: its title where the options screen has its own, one
// line per setting down the page, each a button that steps its value, and
// Back where the options screen has it.
constexpr int settingsFirstRowY = 150;
constexpr int settingsRowStep = 60;
constexpr int settingsRowX = 60;
// The game-over screen's "Today's best" line, in the bar face at 50 pt,
// centred above the title.
constexpr int todaysBestY = 4;
// The screen of a shared flight: the facts down the left, the character
// that flew it on the right, a refusal's sentence centred; its buttons
// stand where the game-over screen has its own.
constexpr int sharedTitleY = 20;
constexpr int sharedFactsX = 60;
constexpr int sharedScoreY = 130;
constexpr int sharedCourseY = 200;
constexpr int sharedSpeedY = 240;  // at a game speed other than the designed one
constexpr int sharedHintY = 290;
constexpr int sharedRefusalY = 180;
constexpr SDL_Point sharedCharacterAt{470, 120};
constexpr int sharedCharacterScale = 2;
constexpr SDL_Point gameOverExitAt{480, 400};
constexpr SDL_Point gameOverMenuAt{60, 400};

// How wide a text may be drawn at each place: the room to the window's
// edge, or to the next place on its line. Every English text fits at its
// natural size, so the English screens are as they always were; a longer
// translation is drawn smaller, or, where it is a sentence, broken into
// lines (platform/text.h).
constexpr int buttonGap = 10;
constexpr int roomToRightEdge(int x)
{
    return windowWidth - textEdgeMargin - x;
}
constexpr int centredWidth = centredTextWidth;
// The room below a text's top at y for its ink, to the window's bottom edge.
constexpr int roomToBottomEdge(int y)
{
    return windowHeight - textEdgeMargin - y;
}
constexpr int optionsBackWidth = optionsSoundAt.x - buttonGap - optionsBackAt.x;
constexpr int optionsSoundWidth = optionsExitAt.x - buttonGap - optionsSoundAt.x;
// The Settings and daily course buttons share the top line, a half each.
constexpr int cornerButtonWidth = windowWidth / 2 - buttonGap;
constexpr int gameOverMenuWidth = gameOverExitAt.x - buttonGap - gameOverMenuAt.x;
constexpr int sharedFactsWidth = sharedCharacterAt.x - buttonGap - sharedFactsX;
// The score's label and number stand centred as a pair, and at a slower game
// speed the speed beside them: with a label and a speed this wide, a
// three-digit score and its speed still end inside the window.
constexpr int scoreLabelWidth = 300;
constexpr int speedTextWidth = 190;
// The best score's label ends no further right than the English one, which
// the number's place was made for.
constexpr int highScoreLabelWidth = 360;

// Whether a point lies on a rect. Strict on all four sides: a point on the
// left or top edge, or at x + w or y + h, is outside, so that a rect of
// size 0 x 0 (a text that could not be made) can never be hit.
bool pointOnRect(const SDL_Rect& rect, int x, int y);

constexpr int noRect = -1;

// The index of the first rect, in the order given, on which the point lies,
// or noRect. Buttons and click areas are tested in their screen's order and
// only the first one hit counts.
int firstRectUnder(const SDL_Rect rects[], int count, int x, int y);

// The x that centres something this wide across the window. The division
// truncates toward zero, so a text wider than the window starts at
// (640 - 645) / 2 = -2, not -3.
int centredX(int width);

// The width and height of a texture, as measured right after it was made.
struct TextSize {
    int w;
    int h;
};

// The measured sizes that the game-over layout is computed from.
struct GameOverSizes {
    TextSize title;
    TextSize scoreLabel;
    TextSize scoreNumber;
    TextSize retryHint;
    TextSize highScoreLabel;
    TextSize highScoreNumber;
    TextSize exitButton;
    TextSize menuButton;
};

// The rects of the eight game-over items, each at its natural size.
struct GameOverLayout {
    SDL_Rect title;
    SDL_Rect scoreLabel;
    SDL_Rect scoreNumber;
    SDL_Rect retryHint;
    SDL_Rect highScoreLabel;
    SDL_Rect highScoreNumber;
    SDL_Rect exitButton;
    SDL_Rect menuButton;
};

GameOverLayout layOutGameOver(const GameOverSizes& sizes);
