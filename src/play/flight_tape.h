// What a flight's steps record, and what a flight played back follows: the
// tape under every flight. A live flight records `rising` as each step sees
// it; a replay played back sets `rising` from its recorded steps instead of
// the player's flaps, and stops at its recorded end.
#pragma once

#include "core/replay.h"

#include <optional>

// At take-off, from startFlight: a flight played back starts from the
// replay's state; a live one in daily mode from today's course. Then the
// recording starts.
void takeOffTape();

// At the start of each step: `rising` as this step moves the player, read
// once, so that a flap timer that ends meanwhile changes the next step and
// not half of this one.
bool risingForStep();

// At the end of each step: notes a crash, and stops a flight played back
// at its recorded end.
void endStepOnTape();

// Steps the flight has run since take-off.
int stepsSinceTakeOff();

// After a live flight: its replay, or nothing when it ran no step or was too
// long to keep.
std::optional<Replay> finishTape();

// How a replay played back went: in step when it ended as recorded.
struct PlaybackResult {
    bool inStep = false;
    int score = 0;
    FlightEnd end = FlightEnd::crash;
    int endStep = 0;
};

// From the next take-off on, flights follow `replay`, which must outlive
// them, until stopPlayback; a silent playback asks for no sound.
void startPlayback(const Replay& replay, bool silent);
PlaybackResult stopPlayback();

// Whether the flight's sounds are heard: not while a flight is played back
// silently.
bool flightHeard();

// Whether the flight that runs follows a replay.
bool playingBack();
