// A replay checked with nothing but the rules, as a verifier that runs
// wherever a C++ compiler does: this program links no SDL. The golden
// flights fly in step, and no replay the reader takes can claim a flight
// longer than the longest there is.
#include "core/flight_tape.h"
#include "core/replay.h"

#include <gtest/gtest.h>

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

}  // namespace
