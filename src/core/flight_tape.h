// The tape under every flight: where its rises come from, and what it
// leaves. A player's flight takes the player's rises and records them as
// each step takes them; a flight that follows a replay takes the replay's
// rises instead and ends where the replay ended. Both step the same world
// with the same step, so a replay flies exactly the flight it recorded.
#pragma once

#include "core/flight_world.h"
#include "core/replay.h"

#include <optional>

// A tape follows a replay when it holds one, its own copy, made once at
// take-off, so that a tape can be moved anywhere; it records the player's
// rises when not.
struct FlightTape {
    std::optional<Replay> replay;  // the replay followed
    Playback playback;             // how far into `replay`
    FlightRecording recording;     // the player's rises, when no replay is followed
};

// A player's flight from the world at take-off, flown at a game speed: the
// recording starts.
FlightTape recordingTape(const FlightWorld& atTakeOff, int character,
                         std::optional<LocalDate> course, int speed);

// The game speed the tape's flight runs at: the replay's, or the one its
// recording was started at.
int speedOf(const FlightTape& tape);

// A flight that follows `replay`, and its world at take-off.
FlightTape replayTape(Replay replay);
FlightWorld takeOffFrom(const Replay& replay);

// One step of the world on its tape: the replay's rise, or the player's
// (`playerRises`, recorded); a replay that has not crashed by its last step
// ends there, as the flight it recorded did, or out of step.
StepEvents stepOnTape(FlightWorld& world, FlightTape& tape, bool playerRises);

// What flies a world on a tape: the tape, and where the world stood before
// the last step, which a frame is drawn from. The player's flight, a replay
// watched and a ghost each fly their world on a runner of their own. The
// world stays outside it: the player's is the game state's `world`, which
// every screen reads by name.
struct FlightRunner {
    FlightTape tape;
    FlightWorld before;
};

// A runner for a world at take-off (`atTakeOff`, which has not stepped yet).
FlightRunner runnerOf(FlightTape tape, const FlightWorld& atTakeOff);

// One step of `world` on the runner's tape, after noting where it stood.
StepEvents runStep(FlightRunner& runner, FlightWorld& world, bool playerRises);

// How a flight ended: by a crash, or otherwise at its last step.
FlightEnd endOf(const FlightWorld& world);

// After a player's flight: its replay, or nothing when it ran no step or
// was too long to keep.
std::optional<Replay> finishTape(FlightTape& tape, const FlightWorld& world);

// How a replay played back went: in step when it ended as recorded.
struct PlaybackResult {
    bool inStep = false;
    int score = 0;
    FlightEnd end = FlightEnd::crash;
    int endStep = 0;
    // The flight passed over a top obstacle (flight_world.h): in step or
    // not, a fact a board that ranks flights reads.
    bool overObstacle = false;
};

PlaybackResult playbackResult(const Replay& replay, const FlightWorld& world);

// Flies the replay again with nothing but the rules, as fast as they go: in
// time that grows with its steps and memory that does not.
PlaybackResult checkReplay(const Replay& replay);
