// --check-replay and --replay as the program answers them: the outcome
// printed and the exit status for a replay in step, one out of step and a
// file that is no replay; a watched replay that runs to its end or is
// stopped by the viewer.
#include "core/game_state.h"
#include "crafted_replays.h"
#include "game/command_line.h"
#include "game/replay_commands.h"
#include "platform/frames.h"
#include "support/files.h"
#include "support/headless.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>

namespace {

// The golden flight without input: it crashes into pair 1's lower
// obstacle in its 127th step with no point.
const std::string noInput = PIVRA_SOURCE_DIR "/tests/data/replays/no-input.replay";

struct Answer {
    int status;
    std::string out;
    std::string err;
};

Answer check(const std::string& path)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = checkReplayFile(path, out, err);
    return {status, out.str(), err.str()};
}

class ReplayCommandsTest : public HeadlessTest {
protected:
    void TearDown() override { std::filesystem::remove(scratch); }
    // One file a process: CTest runs each case in a process of its own, side
    // by side, and a case that removes a shared file breaks another's.
    const std::string scratch =
        ::testing::TempDir() + "replay-commands-test-" + std::to_string(getpid()) + ".replay";
};

TEST_F(ReplayCommandsTest, AReplayInStepPrintsItsScoreAndCrashStepAndExitsZero)
{
    const Answer answer = check(noInput);
    EXPECT_EQ(answer.status, exitReplayInStep);
    EXPECT_EQ(answer.out, noInput + ": score 0, crash at step 127, as recorded\n");
    EXPECT_EQ(answer.err, "");
}

TEST_F(ReplayCommandsTest, AReplayOutOfStepPrintsBothOutcomesAndExitsOne)
{
    std::string text = readFile(noInput);
    text.replace(text.find("score 0"), 7, "score 1");
    writeFile(scratch, text);
    const Answer answer = check(scratch);
    EXPECT_EQ(answer.status, exitReplayOutOfStep);
    EXPECT_EQ(answer.out, scratch + ": score 0, crash at step 127; out of step: recorded "
                                    "score 1, crash at step 127\n");

    text.replace(text.find("game 1.1.0"), 10, "game 0.9");
    writeFile(scratch, text);
    EXPECT_NE(check(scratch).out.find("recorded score 1, crash at step 127 by version 0.9\n"),
              std::string::npos);
}

TEST_F(ReplayCommandsTest, AFileThatIsNoReplaySaysWhyAndExitsTwo)
{
    for (const CraftedReplay& hostile : hostileReplays()) {
        writeFile(scratch, hostile.bytes);
        const Answer answer = check(scratch);
        EXPECT_EQ(answer.status, exitNotAReplay) << hostile.name;
        EXPECT_EQ(answer.out, "") << hostile.name;
        EXPECT_EQ(answer.err, PIVRA_PROGRAM_NAME ": " + scratch + " " + hostile.problem + "\n")
            << hostile.name;
    }
    std::filesystem::remove(scratch);
    EXPECT_EQ(check(scratch).err, PIVRA_PROGRAM_NAME ": " + scratch + " does not exist\n");
}

TEST_F(ReplayCommandsTest, AWatchedReplayRunsToItsEndAtOneStepAFrame)
{
    std::ostringstream err;
    const std::optional<Replay> replay = replayToWatch(noInput, err);
    ASSERT_TRUE(replay);
    const std::int64_t framesBefore = framesPresented(Screen::flight);
    std::ostringstream out;
    EXPECT_EQ(watchReplayInWindow(*replay, out), exitReplayInStep);
    EXPECT_EQ(out.str(), "The replay: score 0, crash at step 127, as recorded\n");
    EXPECT_EQ(framesPresented(Screen::flight) - framesBefore, 127);
}

TEST_F(ReplayCommandsTest, AKeyStopsAWatchedReplay)
{
    const std::optional<Replay> replay = replayToWatch(noInput, std::cerr);
    ASSERT_TRUE(replay);
    setFrameObserver([](Screen) {
        if (framesPresented(Screen::flight) % 50 == 0) {
            pushKey(SDL_KEYDOWN, SDLK_x);
        }
    });
    const std::int64_t framesBefore = framesPresented(Screen::flight);
    std::ostringstream out;
    EXPECT_EQ(watchReplayInWindow(*replay, out), exitReplayInStep);
    setFrameObserver({});
    EXPECT_EQ(out.str(), "");
    EXPECT_LE(framesPresented(Screen::flight) - framesBefore, 50);
}

}  // namespace

namespace {

Answer shareLink(const std::string& path)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = printShareLink(path, out, err);
    return {status, out.str(), err.str()};
}

TEST_F(ReplayCommandsTest, AShareLinkLeadsToThePlayPageAndCarriesTheFlightBack)
{
    const Answer link = shareLink(noInput);
    EXPECT_EQ(link.status, exitQuit);
    EXPECT_EQ(link.err, "");
    ASSERT_EQ(link.out.rfind(PIVRA_PLAY_PAGE "#flight=", 0), 0u) << link.out;
    ASSERT_EQ(link.out.back(), '\n');
    const std::string address = link.out.substr(0, link.out.size() - 1);
    const Answer checked = check(address);
    EXPECT_EQ(checked.status, exitReplayInStep);
    EXPECT_EQ(checked.out, "the link: score 0, crash at step 127, as recorded\n");
}

TEST_F(ReplayCommandsTest, NoLinkIsMadeForWhatIsNoReplayAndABadLinkIsNoReplay)
{
    writeFile(scratch, "hello\n");
    const Answer link = shareLink(scratch);
    EXPECT_EQ(link.status, exitNotAReplay);
    EXPECT_EQ(link.out, "");
    EXPECT_EQ(link.err, PIVRA_PROGRAM_NAME ": " + scratch + " is not a replay\n");

    const Answer checked = check("https://example.org/#flight=not-deflate");
    EXPECT_EQ(checked.status, exitNotAReplay);
    EXPECT_EQ(checked.err, PIVRA_PROGRAM_NAME ": the link is not a replay\n");
}

// The installed launcher runs the game from its data folder and names the
// folder the player was in.
TEST_F(ReplayCommandsTest, ARelativePathIsTakenFromTheFolderThePlayerStartedIn)
{
    const std::filesystem::path folder = std::filesystem::path(scratch).parent_path();
    writeFile(scratch, readFile(noInput));
    const std::string name = std::filesystem::path(scratch).filename();
    ASSERT_EQ(setenv("PIVRA_LUSKO_CALLER_DIR", folder.c_str(), 1), 0);
    const Answer fromThere = check(name);
    unsetenv("PIVRA_LUSKO_CALLER_DIR");
    EXPECT_EQ(fromThere.status, exitReplayInStep) << fromThere.err;
    EXPECT_EQ(check(name).status, exitNotAReplay) << "not found from the working folder";
}

}  // namespace
