/*
 * Sets `rising` before the timer starts, so its clearing comes after.
 */
#include "play/motion.h"

#include "core/game_state.h"
#include "platform/audio.h"
#include "platform/flap_timers.h"

void startFlap()
{
    rising = true;
    playSound(Sound::flap);
    startFlapTimer();
}
