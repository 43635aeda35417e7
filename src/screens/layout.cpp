/*
 * Turns measured text sizes into window rects and finds which rect a point hits. Sizes must be
 * measured before layOutGameOver runs, since it works from them and fixed constants alone, and
 * rectAt passes each one through unscaled. Hit tests go through pointOnRect, and no state is kept
 * between calls.
 */
#include "screens/layout.h"

#include "core/game_state.h"

namespace {

constexpr int titleNudgeLeft = 15;
constexpr int titleRaise = 40;  // the title's y is its own height less this
constexpr int scoreRowY = 240;
constexpr int scoreLabelNudgeLeft = 20;
constexpr int scoreNumberNudgeLeft = 40;
constexpr int retryHintThirds = 3;  // the hint sits a third of the way down
constexpr int highScoreRowY = 315;
constexpr int highScoreLabelNudgeLeft = 30;
constexpr int highScoreNumberNudgeRight = 150;

SDL_Rect rectAt(int x, int y, TextSize size)
{
    return SDL_Rect{x, y, size.w, size.h};
}

}  // namespace

bool pointOnRect(const SDL_Rect& rect, int x, int y)
{
    // With x 60 and w 100, the hits run from 61 to 159.
    return x > rect.x && x < rect.x + rect.w && y > rect.y && y < rect.y + rect.h;
}

int firstRectUnder(const SDL_Rect rects[], int count, int x, int y)
{
    // Where rects overlap the lowest index wins; a count of 0 gives noRect.
    for (int i = 0; i < count; ++i) {
        if (pointOnRect(rects[i], x, y)) {
            return i;
        }
    }
    return noRect;
}

int centredX(int width)
{
    return (windowWidth - width) / 2;
}

GameOverLayout layOutGameOver(const GameOverSizes& sizes)
{
    // The score label and number are placed as a pair around the middle, so
    // each one's x depends on both widths.
    const int scorePairWidth = sizes.scoreLabel.w + sizes.scoreNumber.w;
    GameOverLayout layout{};
    layout.title =
        rectAt(centredX(sizes.title.w) - titleNudgeLeft, sizes.title.h - titleRaise, sizes.title);
    layout.scoreLabel =
        rectAt(centredX(scorePairWidth) - scoreLabelNudgeLeft, scoreRowY, sizes.scoreLabel);
    // The number starts the pair's width less 20 right of the label: widths 200 and 60 give x 170
    // and 410, a gap of 40.
    layout.scoreNumber = rectAt((scorePairWidth + windowWidth) / 2 - scoreNumberNudgeLeft,
                                scoreRowY, sizes.scoreNumber);
    layout.retryHint =
        rectAt(centredX(sizes.retryHint.w), (windowHeight - sizes.retryHint.h) / retryHintThirds,
               sizes.retryHint);
    layout.highScoreLabel = rectAt(centredX(sizes.highScoreLabel.w) - highScoreLabelNudgeLeft,
                                   highScoreRowY, sizes.highScoreLabel);
    // Centred before the shift, so extra digits widen it evenly to both sides.
    layout.highScoreNumber = rectAt(centredX(sizes.highScoreNumber.w) + highScoreNumberNudgeRight,
                                    highScoreRowY, sizes.highScoreNumber);
    layout.exitButton = rectAt(gameOverExitAt.x, gameOverExitAt.y, sizes.exitButton);
    layout.menuButton = rectAt(gameOverMenuAt.x, gameOverMenuAt.y, sizes.menuButton);
    return layout;
}
