#include "platform/flap_timers.h"

#include "core/game_state.h"

#include <atomic>
#include <cstdint>

namespace {

void sdlDelay(Uint32 millis)
{
    SDL_Delay(millis);
}

// Read on every timer thread, set by tests on theirs.
std::atomic<FlapWait> flapWait{sdlDelay};

Uint32 SDLCALL flapAlarm(Uint32 /*interval*/, void* /*unused*/)
{
    rising = false;
    return 0;  // once only
}

}  // namespace

Uint32 flapMillisAtGameSpeed()
{
    return static_cast<Uint32>(realTimeOf(flapMillis, gameSpeed));
}

void startFlapTimer()
{
#ifdef __EMSCRIPTEN__
    startFlapAlarm();  // a page has no threads to spare
#else
    startFlapThread();
#endif
}

void startFlapThread()
{
    // Nothing waits for a timer: it is detached at once, so no handle is kept.
    // Should the thread not start, `rising` stays set until another timer
    // clears it.
    // The wait goes with the thread, read here: the thread reads no state.
    void* const wait =
        reinterpret_cast<void*>(static_cast<std::uintptr_t>(flapMillisAtGameSpeed()));
    SDL_DetachThread(SDL_CreateThread(flapTimer, "threading", wait));
}

SDL_TimerID startFlapAlarm()
{
    return SDL_AddTimer(flapMillisAtGameSpeed(), flapAlarm, nullptr);
}

int SDLCALL flapTimer(void* millis)
{
    const auto wait = static_cast<Uint32>(reinterpret_cast<std::uintptr_t>(millis));
    flapWait.load()(millis ? wait : flapMillis);
    // Cleared whatever happened since this timer's own press: an earlier
    // press's timer may end the rise of a later one.
    rising = false;
    return 1;
}

void setFlapWait(FlapWait wait)
{
    flapWait = wait ? wait : sdlDelay;
}
