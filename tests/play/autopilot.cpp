/*
 * Compares player and gap afresh on each call, keeping no state of its own.
 */
#include "play/autopilot.h"

#include "core/game_state.h"

void nextGap(const WorldRect*& top, const WorldRect*& bottom)
{
    const ObstaclePair ahead = pairAhead(world);
    top = &ahead.top;
    bottom = &ahead.bottom;
}

void steerTowardNextGap()
{
    const WorldRect* top = nullptr;
    const WorldRect* bottom = nullptr;
    nextGap(top, bottom);
    // The player's top edge when centred: a gap from 100 to 220 and height 40 give 140.
    const int middle = (top->y + top->h + bottom->y - world.playerRect.h) / 2;
    rising = world.playerRect.y > middle;
}
