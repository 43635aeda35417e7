// Flights played back from their replays and watched in the window at their
// real speed. Checking one needs nothing but the rules (core/flight_tape.h).
#pragma once

#include "core/flight_tape.h"

// How a watched replay ended.
struct WatchResult {
    PlaybackResult playback;
    bool stopped = false;  // a key, click, tap or window close stopped it first
};

// Plays the replay in the window at real speed, in the recorded character,
// with a small "Replay" label, until it ends or the viewer presses a key,
// clicks or taps; a window close also stops it and stays queued for the
// screen underneath. It flies a world of its own: the player's flight, the
// scores and the character are as they were.
WatchResult watchReplay(const Replay& replay);
