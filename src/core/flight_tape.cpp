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
    return tape.playback.replay ? tape.playback.replay->speed : tape.recording.replay.speed;
}

FlightTape replayTape(const Replay& replay)
{
    FlightTape tape;
    tape.playback.replay = &replay;
    return tape;
}

FlightWorld takeOffFrom(const Replay& replay)
{
    return takeOff(replay.playerX, replay.generatorState);
}

StepEvents stepOnTape(FlightWorld& world, FlightTape& tape, bool playerRises)
{
    if (world.over) {
        return {};
    }
    const Replay* const replay = tape.playback.replay;
    bool rises = playerRises;
    if (replay) {
        rises = playStep(tape.playback);
    } else {
        recordStep(tape.recording, rises);
    }
    const StepEvents events = stepWorld(world, rises);
    if (replay && world.steps >= replay->endStep) {
        world.over = true;
    }
    return events;
}

FlightEnd endOf(const FlightWorld& world)
{
    return world.crashed ? FlightEnd::crash : FlightEnd::left;
}

std::optional<Replay> finishTape(FlightTape& tape, const FlightWorld& world)
{
    return finishRecording(std::move(tape.recording), world.score, endOf(world));
}

PlaybackResult playbackResult(const Replay& replay, const FlightWorld& world)
{
    PlaybackResult result;
    result.score = world.score;
    result.end = endOf(world);
    result.endStep = world.steps;
    result.overObstacle = world.flewOverObstacle;
    result.inStep = result.score == replay.score && result.end == replay.end &&
                    result.endStep == replay.endStep;
    return result;
}

PlaybackResult checkReplay(const Replay& replay)
{
    FlightWorld world = takeOffFrom(replay);
    FlightTape tape = replayTape(replay);
    while (!world.over) {
        stepOnTape(world, tape, false);
    }
    return playbackResult(replay, world);
}
