#include "play/flight_tape.h"

#include "core/game_state.h"
#include "platform/calendar.h"

namespace {

FlightRecording recording;
std::optional<int> crashStep;  // the step that ended the flight in a crash

// While a replay is played back.
std::optional<Playback> playback;
bool playbackSilent = false;

void takeOffFromReplay(const Replay& replay)
{
    generatorState = replay.generatorState;
    playerRect.x = replay.playerX;
    // `rising` is clear before a replay's first step; its turns say the rest.
    rising = false;
}

void takeOffLive()
{
    std::optional<LocalDate> course;
    if (dailyCourse) {
        course = todaysDate();
        generatorState = courseStateOf(*course);
    }
    recording = startRecording(characterFlying().savedValue, playerRect.x, generatorState, course);
}

}  // namespace

void takeOffTape()
{
    crashStep.reset();
    if (playback) {
        *playback = Playback{playback->replay};
        takeOffFromReplay(*playback->replay);
    } else {
        takeOffLive();
    }
}

bool risingForStep()
{
    if (playback) {
        const bool recorded = playStep(*playback);
        rising = recorded;
        return recorded;
    }
    const bool now = rising;
    recordStep(recording, now);
    return now;
}

void endStepOnTape()
{
    // Within a step, only a crash sets `flightOver`.
    if (flightOver && !crashStep) {
        crashStep = stepsSinceTakeOff();
    }
    // A replay that has not crashed by its last step ends there, as the
    // flight it recorded did when the window closed, or out of step.
    if (playback && playback->steps >= playback->replay->endStep) {
        flightOver = true;
    }
}

int stepsSinceTakeOff()
{
    return playback ? playback->steps : recording.steps;
}

std::optional<Replay> finishTape()
{
    return finishRecording(recording, score, crashStep ? FlightEnd::crash : FlightEnd::left);
}

void startPlayback(const Replay& replay, bool silent)
{
    playback = Playback{&replay};
    playbackSilent = silent;
}

PlaybackResult stopPlayback()
{
    PlaybackResult result;
    if (!playback) {
        return result;
    }
    const Replay& replay = *playback->replay;
    result.score = score;
    result.end = crashStep ? FlightEnd::crash : FlightEnd::left;
    result.endStep = crashStep ? *crashStep : playback->steps;
    result.inStep = result.score == replay.score && result.end == replay.end &&
                    result.endStep == replay.endStep;
    playback.reset();
    playbackSilent = false;
    return result;
}

bool flightHeard()
{
    return !(playback && playbackSilent);
}

bool playingBack()
{
    return playback.has_value();
}
