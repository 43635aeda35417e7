#include "play/motion.h"

#include "core/game_state.h"
#include "platform/audio.h"
#include "platform/flap_timers.h"
#include "play/corners.h"

void moveVertically(bool risingThisStep)
{
    if (risingThisStep) {
        playerRect.y -= verticalStep;
    } else {
        playerRect.y += verticalStep;
    }
}

namespace {

// A player off the window on either side is lifted without asking the ledge;
// on the right only beyond 640, so x 640 itself lifts nothing.
bool playerNeedsLift(int x0)
{
    return x0 < 0 || bottomCornersInside(playerRect, ledgeRect) || x0 > windowWidth;
}

}  // namespace

void resolveLedge()
{
    const int x0 = playerRect.x;
    // The lift undoes one frame's fall into the ledge, so a player that does
    // not rise stands still on it.
    if (playerNeedsLift(x0)) {
        playerRect.y -= verticalStep;
    }
    // A player still in the ledge after the lift is pushed out sideways:
    // moving the ledge back by scrollStep undoes this frame's scroll, and the
    // player goes the other way.
    if (leftCornersInside(playerRect, ledgeRect) || rightCornersInside(playerRect, ledgeRect)) {
        playerRect.x = x0 + scrollStep;
        ledgeRect.x -= scrollStep;
    }
}

void startFlap()
{
    rising = true;
    playSound(Sound::flap);
    startFlapTimer();
}
