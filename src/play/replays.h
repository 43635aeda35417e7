// Flights played back from their replays: checked as fast as they go,
// watched in the window at their real speed, or flown silently to learn
// where the player was at every step.
#pragma once

#include "core/replay.h"
#include "play/flight_tape.h"

#include <SDL.h>

#include <vector>

// Plays the replay back with no window and no sound, as fast as it goes.
// What a flight carries over to the next (the player's x, `rising`, the
// generator, the scores) is as it was before.
PlaybackResult checkReplay(const Replay& replay);

// The same, and also the player's place at take-off and after each step:
// path[s] after step s.
PlaybackResult flyReplay(const Replay& replay, std::vector<SDL_Point>& path);

// How a watched replay ended.
struct WatchResult {
    PlaybackResult playback;
    bool stopped = false;  // a key, click, tap or window close stopped it first
};

// Plays the replay in the window at real speed, in the recorded character,
// with a small "Replay" label, until it ends or the viewer presses a key,
// clicks or taps; a window close also stops it and stays queued for the
// screen underneath. Afterwards the game is as it was before: the scores,
// the character, the generator, and what a flight carries over.
WatchResult watchReplay(const Replay& replay);

// Makes a replay the ghost of the next flights, or none with nullptr. It is
// flown silently once, to learn where it was at every step.
void setGhost(const Replay* replay);

// A flight as a player flies it: in daily mode, today's best flight so far
// flies beside it as its ghost.
void runPlayersFlight();
