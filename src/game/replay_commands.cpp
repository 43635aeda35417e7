/*
 * Carries out the command line's replay actions and turns their results into exit statuses. Every
 * path or link is read through replayToWatch, which reports a failure on err, so callers only
 * return exitNotAReplay. Checking and watching share tellOutcome, so both word a result alike.
 */
#include "game/replay_commands.h"

#include "core/flight_link.h"
#include "game/command_line.h"
#include "play/replays.h"
#include "shell/shared_flights.h"

namespace {

// "score 12, crash at step 7385"
std::string outcomeText(int score, FlightEnd end, int endStep)
{
    // Any end other than a crash reads as "left".
    return "score " + std::to_string(score) + (end == FlightEnd::crash ? ", crash" : ", left") +
           " at step " + std::to_string(endStep);
}

// The played outcome, and when it is not the recorded one, both.
int tellOutcome(const std::string& name, const Replay& replay, const PlaybackResult& played,
                std::ostream& out)
{
    out << name << ": " << outcomeText(played.score, played.end, played.endStep);
    if (played.inStep) {
        out << ", as recorded\n";
        return exitReplayInStep;
    }
    out << "; out of step: recorded " << outcomeText(replay.score, replay.end, replay.endStep);
    // The version is named only when it differs from this program's, as a possible reason for the
    // mismatch.
    if (replay.gameVersion != PIVRA_VERSION) {
        out << " by version " << replay.gameVersion;
    }
    out << "\n";
    return exitReplayOutOfStep;
}

}  // namespace

std::optional<Replay> replayToWatch(const std::string& path, std::ostream& err)
{
    ReplayFile file = readFlight(path);
    if (!file.replay) {
        err << PIVRA_PROGRAM_NAME ": " << flightName(path) << " " << file.problem << "\n";
    }
    // A member of a local is not moved implicitly on return; without std::move the replay would be
    // copied.
    return std::move(file.replay);
}

int checkReplayFile(const std::string& path, std::ostream& out, std::ostream& err)
{
    const std::optional<Replay> replay = replayToWatch(path, err);
    if (!replay) {
        return exitNotAReplay;
    }
    return tellOutcome(flightName(path), *replay, checkReplay(*replay), out);
}

int printShareLink(const std::string& path, std::ostream& out, std::ostream& err)
{
    const std::optional<Replay> replay = replayToWatch(path, err);
    if (!replay) {
        return exitNotAReplay;
    }
    out << flightLink(PIVRA_PLAY_PAGE, *replay) << "\n";
    return exitQuit;
}

int watchReplayInWindow(const Replay& replay, std::ostream& out)
{
    const WatchResult watched = watchReplay(replay);
    // A viewer who stops early leaves no outcome to compare, so nothing is printed and the status
    // is that of success.
    if (watched.stopped) {
        return exitReplayInStep;
    }
    return tellOutcome("The replay", replay, watched.playback, out);
}
