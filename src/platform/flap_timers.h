// The timers that end a flap's rise: each flap has its own, and none
// cancels another. This module keeps one program-wide variable: the wait
// that a flap timer thread sleeps its flap with (setFlapWait).
#pragma once

#include <SDL.h>

// How long one flap keeps the player rising, in milliseconds of real time
// at the designed speed.
constexpr Uint32 flapMillis = 200;

// A flap's rise at the game speed `gameSpeed`: stretched as the steps are,
// so that a flap rises for the same steps at every speed.
Uint32 flapMillisAtGameSpeed();

// Clears `rising` flapMillisAtGameSpeed() from now, by the platform's way.
void startFlapTimer();

// The two ways: a detached thread named "threading", as on the desktop, or
// an SDL timer where a program may start no threads of its own (the
// browser). The alarm's id is returned for tests; the game keeps none.
void startFlapThread();
SDL_TimerID startFlapAlarm();

// The body of a flap timer thread: waits the milliseconds its data pointer
// carries as a number (flapMillis when it is null), clears `rising` and
// returns 1.
int SDLCALL flapTimer(void* unused);

// How a flap timer thread waits out its flap: SDL_Delay, unless a test puts
// in a wait of its own, so that the test decides when each timer fires
// instead of sleeping. A null wait puts SDL_Delay back. Called on the timer
// threads, so it must be safe to call from any thread.
using FlapWait = void (*)(Uint32 millis);
void setFlapWait(FlapWait wait);
