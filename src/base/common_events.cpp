#include "base/common_events.h"

#include "base/game_state.h"

bool handleCommonEvent()
{
    return false;
}
