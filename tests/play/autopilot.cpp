#include "play/autopilot.h"

#include "core/game_state.h"

void nextGap(const WorldRect*& top, const WorldRect*& bottom)
{
    const bool pair1Ahead =
        world.topObstacle1Rect.x + world.topObstacle1Rect.w > world.playerRect.x;
    const bool pair2Ahead =
        world.topObstacle2Rect.x + world.topObstacle2Rect.w > world.playerRect.x;
    const bool pair1First =
        pair1Ahead && (!pair2Ahead || world.topObstacle1Rect.x < world.topObstacle2Rect.x);
    top = pair1First ? &world.topObstacle1Rect : &world.topObstacle2Rect;
    bottom = pair1First ? &world.bottomObstacle1Rect : &world.bottomObstacle2Rect;
}

void steerTowardNextGap()
{
    const WorldRect* top = nullptr;
    const WorldRect* bottom = nullptr;
    nextGap(top, bottom);
    const int middle = (top->y + top->h + bottom->y - world.playerRect.h) / 2;
    rising = world.playerRect.y > middle;
}
