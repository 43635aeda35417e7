#include "base/common_events.h"

#include "base/game_state.h"
#include "base/gamepads.h"

bool handleCommonEvent()
{
    if (handleGamepadArrival()) {
        return true;
    }
    return false;
}
