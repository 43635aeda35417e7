// A replay checked with nothing but the rules, as a verifier that runs
// wherever a C++ compiler does: this program links no SDL. The golden
// flights fly in step, and no replay the reader takes can claim a flight
// longer than the longest there is.
#include "core/flight_tape.h"
#include "core/replay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string textOf(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(ReplayCheck, EveryGoldenFlightFliesInStepOnTheRulesAlone)
{
    const std::filesystem::path folder = PIVRA_SOURCE_DIR "/tests/data/replays";
    int flights = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".replay") {
            continue;
        }
        const ParsedReplay parsed = parseReplay(textOf(entry.path()));
        ASSERT_TRUE(parsed.replay) << entry.path();
        const PlaybackResult result = checkReplay(*parsed.replay);
        EXPECT_TRUE(result.inStep)
            << entry.path() << ": score " << result.score << ", step " << result.endStep;
        EXPECT_FALSE(result.overObstacle) << entry.path();
        ++flights;
    }
    EXPECT_GE(flights, 8);
}

TEST(ReplayCheck, AFlightThatDoesNotEndAsRecordedIsOutOfStep)
{
    const ParsedReplay parsed =
        parseReplay(textOf(PIVRA_SOURCE_DIR "/tests/data/out-of-step.replay"));
    ASSERT_TRUE(parsed.replay);
    EXPECT_FALSE(checkReplay(*parsed.replay).inStep);
}

// A few lines that claim a flight of `endStep` steps, rising from step 1.
std::string claimOf(int endStep, int score)
{
    return "pivra-lusko replay 1\ngame 1.1.0\ncharacter 1\nplayer-x 50\n"
           "generator 853c49e6748fea9b\ncourse everyday\nrising 1\nscore " +
           std::to_string(score) + "\nend left " + std::to_string(endStep) + "\n";
}

// A day of steps is the longest flight; one step more is no flight this game
// can have flown, refused before anything is flown.
TEST(ReplayCheck, AClaimPastTheLongestFlightIsRefusedAndOneAtItChecks)
{
    EXPECT_EQ(parseReplay(claimOf(maxFlightSteps + 1, 0)).problem, ReplayProblem::outOfRange);
    EXPECT_EQ(parseReplay(claimOf(1'000'000'000, 0)).problem, ReplayProblem::outOfRange);

    const ParsedReplay longest = parseReplay(claimOf(maxFlightSteps, 0));
    ASSERT_TRUE(longest.replay);
    const PlaybackResult flown = checkReplay(*longest.replay);
    EXPECT_EQ(flown.end, FlightEnd::left);
    EXPECT_EQ(flown.endStep, maxFlightSteps);
    EXPECT_FALSE(flown.inStep) << "the claim said score 0";
    const ParsedReplay truthful = parseReplay(claimOf(maxFlightSteps, flown.score));
    ASSERT_TRUE(truthful.replay);
    EXPECT_TRUE(checkReplay(*truthful.replay).inStep);
}

// A flight recorded with the rules' own step that rises in every step of
// `steps`: it climbs out of the window at once and, the top being open,
// passes every pair above its top obstacle.
Replay climbingFlight(int steps)
{
    const LocalDate day{2026, 12, 18};
    FlightWorld world = takeOff(startPlayerRect.x, courseStateOf(day));
    FlightTape tape = recordingTape(world, 1, day, designedSpeed);
    for (int step = 0; step < steps; ++step) {
        stepOnTape(world, tape, true);
    }
    return *finishTape(tape, world);
}

TEST(ReplayCheck, AFlightOverThePairsIsInStepAndReportedAsOverAnObstacle)
{
    const Replay climbing = climbingFlight(600);
    const PlaybackResult result = checkReplay(climbing);
    EXPECT_TRUE(result.inStep) << "the rule is unchanged: the top stays open";
    EXPECT_GE(result.score, 2);
    EXPECT_TRUE(result.overObstacle);
}

TEST(ReplayCheck, AFlightThatClimbsOutButEndsBeforeAPairIsNotOverAnObstacle)
{
    const PlaybackResult result = checkReplay(climbingFlight(100));
    EXPECT_TRUE(result.inStep);
    EXPECT_FALSE(result.overObstacle);
}

// The player beside the first top obstacle or not, its bottom edge at or
// below the obstacle's top edge: the edges of "over an obstacle".
struct OverCase {
    const char* name;
    int playerRight;   // the player's right edge, minus the obstacle's left edge
    int playerBottom;  // the player's bottom edge, minus the obstacle's top edge
    bool over;
};

const OverCase overCases[] = {
    {"bottom edge on the top edge, beside", 10, 0, true},
    {"bottom edge one pixel below the top edge", 10, 1, false},
    {"far above, one column of overlap on the left", 1, -500, true},
    {"far above, columns touching on the left", 0, -500, false},
    {"far above, one column of overlap on the right", obstacleWidth + startPlayerRect.w - 1, -500,
     true},
    {"far above, columns touching on the right", obstacleWidth + startPlayerRect.w, -500, false},
};

TEST(ReplayCheck, OverAnObstacleStartsAtTheTopEdgeOfABesideObstacle)
{
    for (const OverCase& c : overCases) {
        FlightWorld world = takeOff(startPlayerRect.x, startGeneratorState);
        WorldRect& top = world.topObstacle1Rect;
        top.x = world.playerRect.x + world.playerRect.w - c.playerRight;
        world.playerRect.y = top.y - world.playerRect.h + c.playerBottom;
        EXPECT_EQ(playerOverObstacle(world), c.over) << c.name;
    }
}

}  // namespace
