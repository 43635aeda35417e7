// The timers that end a flap's rise: each flap has its own, and none
// cancels another.
#pragma once

#include <SDL.h>

// How long one flap keeps the player rising, in milliseconds of real time.
constexpr Uint32 flapMillis = 200;

// Clears `rising` flapMillis from now, by the platform's way.
void startFlapTimer();

// The two ways: a detached thread named "threading", as on the desktop, or
// an SDL timer where a program may start no threads of its own (the
// browser).
void startFlapThread();
void startFlapAlarm();

// The body of a flap timer thread: sleeps flapMillis, clears `rising` and
// returns 1. The data pointer is not used.
int SDLCALL flapTimer(void* unused);
