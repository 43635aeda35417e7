// The runner under every flight: a player's flight that records its rises
// and a ghost or a replay that follows them step the same world alike, and a
// runner's tape keeps its replay wherever the runner goes.
#include "core/flight_tape.h"
#include "core/replay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

Replay goldenFlight(const char* name)
{
    std::ifstream file(std::string(PIVRA_SOURCE_DIR "/tests/data/replays/") + name,
                       std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return *parseReplay(text.str()).replay;
}

// What a frame draws of a world: where the player stands, the pairs, and how
// far the flight has come.
bool sameStep(const FlightWorld& a, const FlightWorld& b)
{
    return a.steps == b.steps && a.playerRect == b.playerRect &&
           a.topObstacle1Rect == b.topObstacle1Rect &&
           a.bottomObstacle2Rect == b.bottomObstacle2Rect && a.score == b.score &&
           a.generatorState == b.generatorState && a.over == b.over;
}

// The flights a player flew into the golden replays: one that takes the
// player's rises, one that follows the replay as a ghost does.
TEST(FlightRunner, APlayersFlightAndAGhostOnItsReplayStepAlike)
{
    for (const char* name : {"top-obstacle.replay", "bottom-obstacle.replay", "stall.replay"}) {
        const Replay flown = goldenFlight(name);
        FlightWorld players = takeOffFrom(flown);
        FlightWorld ghosts = players;
        FlightRunner player =
            runnerOf(recordingTape(players, flown.character, flown.course, flown.speed), players);
        FlightRunner ghost = runnerOf(replayTape(flown), ghosts);
        Playback hands;  // the player's hands, pressing as the replay says
        while (!ghosts.over) {
            const FlightWorld ghostWas = ghosts;
            runStep(player, players, playStep(hands, flown));
            runStep(ghost, ghosts, false);
            ASSERT_TRUE(sameStep(players, ghosts)) << name << " at step " << ghosts.steps;
            ASSERT_TRUE(sameStep(ghost.before, ghostWas)) << name << " at step " << ghosts.steps;
            ASSERT_TRUE(sameStep(player.before, ghostWas)) << name << " at step " << ghosts.steps;
        }
        EXPECT_TRUE(players.crashed) << name;
        const std::optional<Replay> recorded = finishTape(player.tape, players);
        ASSERT_TRUE(recorded) << name;
        EXPECT_EQ(recorded->risingTurns, flown.risingTurns) << name;
        EXPECT_EQ(recorded->endStep, flown.endStep) << name;
        EXPECT_EQ(recorded->score, flown.score) << name;
    }
}

// A runner made from a replay that is gone at once, then moved twice, as a
// flight moves its ghost, still flies that replay to its end.
TEST(FlightRunner, ItsTapeKeepsItsReplayWhereverItIsMoved)
{
    const Replay flown = goldenFlight("long.replay");
    FlightWorld world = takeOffFrom(flown);
    FlightRunner first = runnerOf(replayTape(Replay(flown)), world);
    std::vector<FlightRunner> moved;
    moved.push_back(std::move(first));
    moved.reserve(moved.capacity() + 8);  // and once more as the vector grows
    FlightRunner& runner = moved.front();
    EXPECT_EQ(speedOf(runner.tape), flown.speed);
    while (!world.over) {
        runStep(runner, world, true);  // the player's presses reach no replay
    }
    EXPECT_TRUE(playbackResult(flown, world).inStep);
    EXPECT_EQ(world.steps, flown.endStep);
}

}  // namespace
