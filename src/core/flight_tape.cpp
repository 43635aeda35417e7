/*
 * Runs a flight from take-off to its result, the tape's optional replay choosing the path. Without
 * one, stepOnTape records the player's rise and steps the world, and finishTape closes the
 * recording. With one, followStep feeds the world the replay's rises; checkReplay loops over the
 * same followStep without a tape, and playbackResult compares the outcome.
 */
#include "core/flight_tape.h"

#include <utility>

FlightTape recordingTape(const FlightWorld& atTakeOff, int character,
                         std::optional<LocalDate> course, int speed)
{
    FlightTape tape;
    tape.recording =
        startRecording(character, atTakeOff.playerRect.x, atTakeOff.generatorState, course);
    tape.recording.replay.speed = speed;
    return tape;
}

int speedOf(const FlightTape& tape)
{
    return tape.replay ? tape.replay->speed : tape.recording.replay.speed;
}

FlightTape replayTape(Replay replay)
{
    FlightTape tape;
    tape.replay = std::move(replay);
    return tape;
}

FlightWorld takeOffFrom(const Replay& replay)
{
    return takeOff(replay.playerX, replay.generatorState);
}

namespace {

// A step of a world that follows `replay`: it ends at the replay's last step.
StepEvents followStep(FlightWorld& world, Playback& playback, const Replay& replay)
{
    const StepEvents events = stepWorld(world, playStep(playback, replay));
    // With endStep 300, the step that brings steps to 300 is flown in full first, so a crash in it
    // still counts as one.
    if (world.steps >= replay.endStep) {
        world.over = true;
    }
    return events;
}

}  // namespace

StepEvents stepOnTape(FlightWorld& world, FlightTape& tape, bool playerRises)
{
    // Tested before recording, or the tape would gain rises for steps never flown.
    if (world.over) {
        return {};
    }
    if (tape.replay) {
        return followStep(world, tape.playback, *tape.replay);
    }
    recordStep(tape.recording, playerRises);
    return stepWorld(world, playerRises);
}

FlightRunner runnerOf(FlightTape tape, const FlightWorld& atTakeOff)
{
    return {std::move(tape), atTakeOff};
}

StepEvents runStep(FlightRunner& runner, FlightWorld& world, bool playerRises)
{
    runner.before = world;
    return stepOnTape(world, runner.tape, playerRises);
}

FlightEnd endOf(const FlightWorld& world)
{
    return world.crashed ? FlightEnd::crash : FlightEnd::left;
}

std::optional<Replay> finishTape(FlightTape& tape, const FlightWorld& world)
{
    // The recording is given up here, so speedOf can't count on it afterwards.
    return finishRecording(std::move(tape.recording), world.score, endOf(world));
}

PlaybackResult playbackResult(const Replay& replay, const FlightWorld& world)
{
    PlaybackResult result;
    result.score = world.score;
    result.end = endOf(world);
    result.endStep = world.steps;
    result.overObstacle = world.flewOverObstacle;
    // A replay left at step 500 that crashes at 480 is out of step even with an equal score.
    result.inStep = result.score == replay.score && result.end == replay.end &&
                    result.endStep == replay.endStep;
    return result;
}

PlaybackResult checkReplay(const Replay& replay)
{
    // Its own playback of the caller's replay: a check copies nothing.
    FlightWorld world = takeOffFrom(replay);
    Playback playback;
    // Each pass adds a step, so endStep bounds the loop.
    while (!world.over) {
        followStep(world, playback, replay);
    }
    return playbackResult(replay, world);
}
