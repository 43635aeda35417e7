#include "play/autopilot.h"

#include "core/game_state.h"

void nextGap(const SDL_Rect*& top, const SDL_Rect*& bottom)
{
    const bool pair1Ahead = topObstacle1Rect.x + topObstacle1Rect.w > playerRect.x;
    const bool pair2Ahead = topObstacle2Rect.x + topObstacle2Rect.w > playerRect.x;
    const bool pair1First = pair1Ahead && (!pair2Ahead || topObstacle1Rect.x < topObstacle2Rect.x);
    top = pair1First ? &topObstacle1Rect : &topObstacle2Rect;
    bottom = pair1First ? &bottomObstacle1Rect : &bottomObstacle2Rect;
}

void steerTowardNextGap()
{
    const SDL_Rect* top = nullptr;
    const SDL_Rect* bottom = nullptr;
    nextGap(top, bottom);
    const int middle = (top->y + top->h + bottom->y - playerRect.h) / 2;
    rising = playerRect.y > middle;
}
