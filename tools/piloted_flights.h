// Real flights for the daily board's tests, benchmarks and fuzzer seeds,
// flown and recorded with the rules' own step: a pilot steers toward the
// middle of the next gap until the flight has its points, then stops
// rising and falls to a crash, as a player's flight ends. It turns only
// when the player has drifted well off the middle, as a player flaps, so
// that even a flight of 10,000 points fits in a replay and in a request.
#pragma once

#include "core/replay.h"

// A flight on the daily course of `day` at `speed` that scores at least
// `points` (the fall after them may pass one more pair).
Replay pilotedFlight(const LocalDate& day, int speed, int points);
