// The replays a player keeps: the last flight after every flight, the best
// flight and each day's best when beaten, old days' flights removed, and
// every hostile replay file read without trust, told once and ignored.
#include "core/saved_text.h"
#include "crafted_replays.h"
#include "platform/sdl_state.h"
#include "shell/saves.h"
#include "support/files.h"
#include "support/headless.h"

#include <stdlib.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Saves made-up flights into a temporary data folder and checks the replay files byte for byte,
// the messages printed, and the flight offered as the day's ghost. `fly` puts a replay into the
// global lastFlight and calls saveFlightReplays, which chooses the files to write;
// todaysBestFlight then answers from memory or from the day's file. Because the saves remember
// what they have read, forgetSavedFiles is called wherever a test needs the files read afresh, as
// a new run of the game would.
constexpr LocalDate midsummer{2025, 6, 21};

class ReplaySavesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's real name over the six X's, so it needs a string of its own
        // that it may change.
        std::string pattern = (fs::temp_directory_path() / "pivra-replays-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        resetGameState();
        // Drops what an earlier test left in memory, after the data folder has been pointed at
        // this test's root.
        forgetSavedFiles();
    }
    void TearDown() override
    {
        // With an error code remove_all reports a failure there instead of throwing out of the
        // teardown.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    std::string kept(const std::string& name) const { return root + "/data/pivra-lusko/" + name; }
    // The name for the designed speed; another speed adds its number, as in
    // "daily-2025-06-21-70.replay".
    static std::string dailyName(const LocalDate& date)
    {
        return "daily-" + dateText(date) + ".replay";
    }

    // Saves a flight as the one that just ended; returns what was said.
    static std::string fly(const Replay& flight)
    {
        lastFlight = flight;
        return capturedOutput(saveFlightReplays);
    }

    std::string root;
};

// Builds a flight from its score alone, so the same arguments give equal replays and the expected
// file is formatReplay of a second call. With a date it is a daily flight and takes that day's
// generator state; without one it leaves no daily file.
Replay flightScoring(int points, std::optional<LocalDate> course = std::nullopt)
{
    Replay flight;
    flight.gameVersion = "1.1.0";
    flight.character = 2;
    flight.playerX = 50;
    flight.course = course;
    flight.generatorState = course ? courseStateOf(*course) : startGeneratorState;
    flight.risingTurns = {10, 20};
    flight.score = points;
    // Flights of different scores also differ in length: 5 points end at step 800, 8 points at
    // step 1160.
    flight.endStep = 200 + 120 * points;
    return flight;
}

TEST_F(ReplaySavesTest, EveryFlightIsTheLastOneAndOnlyABetterOneTheBest)
{
    EXPECT_EQ(fly(flightScoring(5)), "");
    EXPECT_EQ(readFile(kept(lastFlightFileName)), formatReplay(flightScoring(5)));
    EXPECT_EQ(readFile(kept(bestFlightFileName)), formatReplay(flightScoring(5)));

    // Three points replace the last flight but not the best, which stays at five.
    fly(flightScoring(3));
    EXPECT_EQ(readFile(kept(lastFlightFileName)), formatReplay(flightScoring(3)));
    EXPECT_EQ(readFile(kept(bestFlightFileName)), formatReplay(flightScoring(5)));

    fly(flightScoring(5));
    fly(flightScoring(8));
    EXPECT_EQ(readFile(kept(bestFlightFileName)), formatReplay(flightScoring(8)));
    EXPECT_FALSE(fs::exists(kept(dailyName(midsummer)))) << "no daily flight yet";
}

TEST_F(ReplaySavesTest, ABetterBestFlightSavedByAnotherCopyOfTheGameStays)
{
    // The best known in this run is 2 when a 9 appears in the file. The next flight's 4 beats the
    // remembered 2 but not the 9, so the file itself must be looked at before it is replaced.
    fly(flightScoring(2));
    writeFile(kept(bestFlightFileName), formatReplay(flightScoring(9)));
    fly(flightScoring(4));
    EXPECT_EQ(readFile(kept(bestFlightFileName)), formatReplay(flightScoring(9)));
}

TEST_F(ReplaySavesTest, EachDayKeepsItsBestDailyFlightWhichIsTodaysGhost)
{
    EXPECT_EQ(todaysBestFlight(midsummer), nullptr);
    fly(flightScoring(4, midsummer));
    // Two points do not beat the day's four, so the file and the ghost both stay with the first
    // flight.
    fly(flightScoring(2, midsummer));
    EXPECT_EQ(readFile(kept(dailyName(midsummer))), formatReplay(flightScoring(4, midsummer)));
    ASSERT_NE(todaysBestFlight(midsummer), nullptr);
    EXPECT_EQ(todaysBestFlight(midsummer)->score, 4);

    forgetSavedFiles();  // another run reads it from its file
    ASSERT_NE(todaysBestFlight(midsummer), nullptr);
    EXPECT_TRUE(*todaysBestFlight(midsummer) == flightScoring(4, midsummer));

    const LocalDate nextDay{2025, 6, 22};
    EXPECT_EQ(todaysBestFlight(nextDay), nullptr) << "a new day starts with no ghost";
    fly(flightScoring(1, nextDay));
    EXPECT_EQ(todaysBestFlight(nextDay)->score, 1);
    // Going back to the earlier day still finds its own best, so a visit to another day costs
    // nothing.
    EXPECT_EQ(todaysBestFlight(midsummer)->score, 4);
}

TEST_F(ReplaySavesTest, DailyFlightsOfMoreThanAWeekAgoAreRemoved)
{
    const char* const others[] = {"daily-2025-06-13.replay", "daily-2025-06-14.replay",
                                  "daily-2025-06-30.replay", "daily-notes.replay",
                                  "daily-2025-02-30.replay"};
    for (const char* name : others) {
        // The text is no valid replay, so whether a file is removed depends on its name alone.
        writeFile(kept(name), "a player's file\n");
    }
    // Saving a daily flight triggers the clearing, with days counted back from June 21: June 14 is
    // exactly seven days before and stays, June 13 is eight and goes.
    fly(flightScoring(1, midsummer));
    EXPECT_FALSE(fs::exists(kept("daily-2025-06-13.replay"))) << "eight days before";
    EXPECT_TRUE(fs::exists(kept("daily-2025-06-14.replay"))) << "a week before";
    EXPECT_TRUE(fs::exists(kept("daily-2025-06-30.replay"))) << "after: the clock was set back";
    EXPECT_TRUE(fs::exists(kept("daily-notes.replay"))) << "no date: not ours";
    EXPECT_TRUE(fs::exists(kept("daily-2025-02-30.replay"))) << "no such date: not ours";
}

TEST_F(ReplaySavesTest, EachHostileReplayFileSaysSoOnceAndIsIgnored)
{
    const std::string path = kept(dailyName(midsummer));
    for (const CraftedReplay& hostile : hostileReplays()) {
        SCOPED_TRACE(hostile.name);
        // Every case uses the same path, so without this the result of the case before would be
        // remembered and the new bytes never read.
        forgetSavedFiles();
        writeFile(path, hostile.bytes);
        const Replay* found = nullptr;
        EXPECT_EQ(capturedOutput([&] { found = todaysBestFlight(midsummer); }),
                  "Replay file " + path + " " + hostile.problem + "; it is ignored\n");
        EXPECT_EQ(found, nullptr);
        // Read again on another day's visit: still ignored, and not told twice.
        EXPECT_EQ(capturedOutput([] { todaysBestFlight({2025, 6, 22}); }), "");
        EXPECT_EQ(capturedOutput([&] { found = todaysBestFlight(midsummer); }), "");
        EXPECT_EQ(found, nullptr);
        // The next daily flight takes its place.
        fly(flightScoring(0, midsummer));
        // Even a score of 0 is enough, because an ignored file counts as no best at all.
        EXPECT_EQ(readFile(path), formatReplay(flightScoring(0, midsummer)));
    }
}

TEST_F(ReplaySavesTest, AReplayFileGivenByPathSaysWhatIsWrongWithIt)
{
    const std::string path = root + "/given.replay";
    EXPECT_EQ(readReplayFile(path).problem, "does not exist");
    // `missing` tells a file that is not there from one that is there but cannot be used.
    EXPECT_TRUE(readReplayFile(path).missing);
    // Makes a folder under the replay's own name; it has to be removed again before a file can be
    // written there.
    fs::create_directories(path);
    EXPECT_EQ(readReplayFile(path).problem, "is a directory");
    fs::remove(path);
    writeFile(path, everydayReplayText());
    const ReplayFile good = readReplayFile(path);
    ASSERT_TRUE(good.replay);
    EXPECT_EQ(good.replay->endStep, 300);
    EXPECT_EQ(good.problem, "");
    writeFile(path, "pivra-lusko replay 7\n");
    EXPECT_EQ(readReplayFile(path).problem, "was recorded by a newer version of the game");
}

TEST_F(ReplaySavesTest, ReplaysThatCannotBeSavedSaySoOnceAndTheDailyGhostStays)
{
    // A plain file with the folder's name keeps the folder from being created, so every save in
    // this test fails.
    writeFile(root + "/data/pivra-lusko", "a file where the folder goes");
    const std::string said = fly(flightScoring(3, midsummer));
    EXPECT_NE(said.find("The replays cannot be saved in"), std::string::npos) << said;
    // This save fails too but prints nothing, since the failure has been told. Its 1 point does
    // not beat the 3, which now live only in memory.
    EXPECT_EQ(fly(flightScoring(1, midsummer)), "");
    ASSERT_NE(todaysBestFlight(midsummer), nullptr);
    EXPECT_EQ(todaysBestFlight(midsummer)->score, 3);
}

}  // namespace

namespace {

// Each game speed keeps its own bests: a flight at 70 % never stands as a
// best at 100 %, and each speed's best score comes back with its speed.
TEST_F(ReplaySavesTest, EachGameSpeedKeepsItsOwnBestsAndItsOwnDaysBest)
{
    // changeGameSpeed also writes the settings file, so the config folder is moved under the
    // temporary root too.
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    Replay designed = flightScoring(3, midsummer);
    Replay slower = flightScoring(5, midsummer);
    slower.speed = 70;

    fly(designed);
    // `fly` saves only replays; the best score is a separate file, so it is set and saved by hand
    // for each speed.
    highScore = 3;
    saveBestScore();
    changeGameSpeed(70);
    EXPECT_EQ(highScore, 0) << "nothing flown at 70 % yet";
    EXPECT_EQ(todaysBestFlight(midsummer), nullptr) << "the day's best at 100 % is not 70 %'s";
    fly(slower);
    highScore = 5;
    saveBestScore();

    EXPECT_EQ(readFile(kept("best-flight.replay")), formatReplay(designed));
    EXPECT_EQ(readFile(kept("best-flight-70.replay")), formatReplay(slower));
    EXPECT_EQ(readFile(kept("daily-2025-06-21.replay")), formatReplay(designed));
    EXPECT_EQ(readFile(kept("daily-2025-06-21-70.replay")), formatReplay(slower));
    EXPECT_EQ(readFile(kept("best-score")), "3\n");
    EXPECT_EQ(readFile(kept("best-score-70")), "5\n");
    // Searches for the line instead of comparing the whole file, so other settings may stand
    // beside it.
    EXPECT_EQ(readFile(root + "/config/pivra-lusko/settings").find("speed=70\n") !=
                  std::string::npos,
              true);

    // Back at the designed speed the score is 3 again, although 5 was the last one set: each
    // speed's best is read from its own file.
    changeGameSpeed(designedSpeed);
    EXPECT_EQ(highScore, 3);
    ASSERT_NE(todaysBestFlight(midsummer), nullptr);
    EXPECT_EQ(todaysBestFlight(midsummer)->score, 3);
}

// A week-old day's flight goes at every speed; a name that only looks like
// a day's flight stays.
TEST_F(ReplaySavesTest, OldDaysFlightsGoAtEverySpeed)
{
    for (const char* name : {"daily-2025-06-01.replay", "daily-2025-06-01-70.replay",
                             "daily-2025-06-01-75.replay", "daily-2025-06-01-7x.replay"}) {
        // All four files hold the same valid flight, so only the name can decide which go.
        writeFile(kept(name), formatReplay(flightScoring(1, LocalDate{2025, 6, 1})));
    }
    // A flight at the designed speed clears the old file of speed 70 as well.
    fly(flightScoring(2, midsummer));
    EXPECT_FALSE(fs::exists(kept("daily-2025-06-01.replay")));
    EXPECT_FALSE(fs::exists(kept("daily-2025-06-01-70.replay")));
    EXPECT_TRUE(fs::exists(kept("daily-2025-06-01-75.replay"))) << "no speed of the game";
    EXPECT_TRUE(fs::exists(kept("daily-2025-06-01-7x.replay")));
}

}  // namespace
