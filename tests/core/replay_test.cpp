// Replays as text, as a recording and as a playback: what a flight leaves,
// what reads back, and every hostile text refused with its reason.
#include "core/replay.h"
#include "crafted_replays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The same flight that dailyReplayText() holds as text; the two must be changed together. The
// speed is left at its default, which is written as version 1 without a speed line.
Replay dailyFlight()
{
    Replay replay;
    replay.gameVersion = "1.1.0";
    replay.character = 1;
    replay.playerX = 50;
    replay.course = LocalDate{2025, 6, 1};
    // Reads the course just set, so it has to come after it.
    replay.generatorState = courseStateOf(*replay.course);
    // Turns alternate between on and off, starting from not rising: the player rises in steps 120
    // to 127, then in 150 to 163, and so on. The list must ascend and stay within endStep.
    replay.risingTurns = {120, 128, 150, 164, 200, 212, 260, 270};
    replay.score = 1;
    replay.end = FlightEnd::crash;
    replay.endStep = 300;
    return replay;
}

// Compares the whole text, so a moved line or a changed space fails as well as a wrong value.
TEST(ReplayText, AFlightIsWrittenAsItsLinesInOrder)
{
    EXPECT_EQ(formatReplay(dailyFlight()), dailyReplayText());
}

TEST(ReplayText, WhatIsWrittenReadsBackTheSame)
{
    Replay longer = dailyFlight();
    longer.course.reset();
    // Sixteen different hex digits, so that digits swapped in writing or reading would change the
    // value.
    longer.generatorState = 0x0123456789abcdefULL;
    longer.character = 2;
    longer.end = FlightEnd::left;
    longer.risingTurns.clear();
    // Steps 1, 4, 7 up to 97, which makes 33 turns, all below the end step of 300.
    for (int step = 1; step < 100; step += 3) {
        longer.risingTurns.push_back(step);  // over several lines
    }
    const Replay noTurns = [] {
        Replay replay = dailyFlight();
        replay.risingTurns.clear();
        return replay;
    }();
    Replay slower = dailyFlight();
    slower.speed = 70;
    for (const Replay& replay : {dailyFlight(), longer, noTurns, slower}) {
        const ParsedReplay parsed = parseReplay(formatReplay(replay));
        ASSERT_TRUE(parsed.replay) << replayProblemText(parsed.problem);
        EXPECT_TRUE(*parsed.replay == replay) << formatReplay(replay);
    }
}

// A flight at the designed speed is written as every game before could read
// it; one at another speed says so, and an older game sees it is newer.
TEST(ReplayText, OnlyASlowerFlightHoldsItsSpeedAndIsVersionTwo)
{
    Replay slower = dailyFlight();
    slower.speed = 70;
    const std::string text = formatReplay(slower);
    // The expected text is the version 1 text with just two edits, a new first line and a speed
    // line ahead of "rising", which proves that nothing else differs.
    std::string expected = dailyReplayText();
    expected.replace(0, expected.find('\n'), "pivra-lusko replay 2");
    expected.insert(expected.find("rising"), "speed 70\n");
    EXPECT_EQ(text, expected);
    EXPECT_EQ(formatReplay(dailyFlight()).rfind("pivra-lusko replay 1\n", 0), 0u);
    EXPECT_EQ(formatReplay(dailyFlight()).find("speed"), std::string::npos);
}

TEST(ReplayText, TheHandWrittenFlightsRead)
{
    for (const std::string& text : {everydayReplayText(), dailyReplayText()}) {
        const ParsedReplay parsed = parseReplay(text);
        ASSERT_TRUE(parsed.replay) << text;
        EXPECT_EQ(parsed.replay->endStep, 300);
        EXPECT_EQ(parsed.replay->risingTurns.size(), 8u);
    }
    EXPECT_EQ(parseReplay(everydayReplayText()).replay->course, std::nullopt);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(parseReplay(dailyReplayText()).replay->course, (LocalDate{2025, 6, 1}));
}

TEST(ReplayText, EveryHostileTextIsRefusedWithItsReason)
{
    for (const CraftedReplay& hostile : hostileReplays()) {
        const ParsedReplay parsed = parseReplay(hostile.bytes);
        EXPECT_FALSE(parsed.replay) << hostile.name;
        // The crafted replay names its problem as text, so the reason is compared in the words
        // that replayProblemText gives.
        EXPECT_STREQ(replayProblemText(parsed.problem), hostile.problem) << hostile.name;
    }
}

// A turn of `rising` may fall on the end step itself (a flap in the step
// that crashed), never after it.
TEST(ReplayText, TheLastTurnMayFallOnTheEndStepAndNotPastIt)
{
    const std::string text = everydayReplayText();  // its last turn 270, its end step 300
    const std::size_t lastTurn = text.find(" 270\n");
    // Without this stop, a missing turn would hand npos to replace, which throws.
    ASSERT_NE(lastTurn, std::string::npos);
    struct Case {
        const char* lastTurn;
        bool read;
    };
    for (const Case& c : {Case{" 299\n", true}, Case{" 300\n", true}, Case{" 301\n", false}}) {
        // Edits a fresh copy for each case. The 5 is the length of " 270\n", space and newline
        // included, so the rest of the text stays as it was.
        const std::string edited = std::string(text).replace(lastTurn, 5, c.lastTurn);
        const ParsedReplay parsed = parseReplay(edited);
        EXPECT_EQ(parsed.replay.has_value(), c.read) << edited;
        if (parsed.replay) {
            // stoi skips the leading space and stops at the newline, so " 299\n" is read as 299.
            EXPECT_EQ(parsed.replay->risingTurns.back(), std::stoi(c.lastTurn));
            EXPECT_EQ(parsed.replay->endStep, 300);
        } else {
            EXPECT_EQ(parsed.problem, ReplayProblem::outOfRange);
        }
    }
}

TEST(ReplayText, EveryCutOfAReplayIsRefused)
{
    const std::string text = everydayReplayText();
    // Stops one short of the full size, so the longest cut lacks only the last byte, and even that
    // must be refused.
    for (std::size_t length = 0; length < text.size(); ++length) {
        EXPECT_FALSE(parseReplay(text.substr(0, length)).replay) << length << " bytes";
    }
}

// `rising` as each step sees it, from step 1.
std::vector<int> turnsOf(const std::vector<bool>& risingBySteps)
{
    FlightRecording recording = startRecording(2, 50, 7, std::nullopt);
    for (const bool rising : risingBySteps) {
        recordStep(recording, rising);
    }
    const std::optional<Replay> replay = finishRecording(recording, 4, FlightEnd::crash);
    // No step is numbered -1, so a recording that left no replay cannot be mistaken for a flight
    // without turns, which gives an empty list.
    return replay ? replay->risingTurns : std::vector<int>{-1};
}

TEST(ReplayRecording, TurnsAreTheStepsAtWhichRisingChanged)
{
    // Steps count from 1: rising goes on in step 3, off in step 5 and on again in step 6.
    EXPECT_EQ(turnsOf({false, false, true, true, false, true}), (std::vector<int>{3, 5, 6}));
    // Before step 1 the recording counts as not rising, so a flight already rising in its first
    // step has a turn at 1.
    EXPECT_EQ(turnsOf({true, false}), (std::vector<int>{1, 2})) << "a rise carried over";
    EXPECT_EQ(turnsOf({false, false}), (std::vector<int>{}));
}

TEST(ReplayRecording, AFinishedRecordingHoldsTheTakeOffAndTheEnd)
{
    FlightRecording recording = startRecording(2, 42, 0xabcULL, LocalDate{2025, 6, 1});
    recordStep(recording, false);
    recordStep(recording, true);
    recordStep(recording, true);
    const std::optional<Replay> replay = finishRecording(recording, 9, FlightEnd::left);
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->gameVersion, PIVRA_VERSION);
    EXPECT_EQ(replay->character, 2);
    EXPECT_EQ(replay->playerX, 42);
    EXPECT_EQ(replay->generatorState, 0xabcULL);
    EXPECT_EQ(replay->course, (LocalDate{2025, 6, 1}));
    EXPECT_EQ(replay->score, 9);
    EXPECT_EQ(replay->end, FlightEnd::left);
    // The end step is not passed in: it is the number of recordStep calls, three here.
    EXPECT_EQ(replay->endStep, 3);
}

TEST(ReplayRecording, AFlightOfNoStepOrTooManyTurnsLeavesNoReplay)
{
    EXPECT_FALSE(finishRecording(startRecording(1, 50, 0, std::nullopt), 0, FlightEnd::left));
    FlightRecording flapper = startRecording(1, 50, 0, std::nullopt);
    // Runs maxRisingTurns + 1 times and begins with true, so every step is a turn and the list
    // ends up one over the limit.
    for (std::size_t i = 0; i <= maxRisingTurns; ++i) {
        recordStep(flapper, i % 2 == 0);
    }
    EXPECT_FALSE(finishRecording(flapper, 0, FlightEnd::crash));
}

// A recording keeps the most turns and the longest flight there are, and
// not a turn or a step more: what it keeps, the reader takes.
TEST(ReplayRecording, TheMostTurnsAndTheLongestFlightAreKeptAndOneMoreIsNot)
{
    struct Case {
        const char* what;
        int steps;
        std::size_t turns;  // rising turns at steps 1, 2, 3... then held as it is
        bool kept;
    };
    const int mostTurns = static_cast<int>(maxRisingTurns);
    const Case cases[] = {
        {"the most turns", mostTurns, maxRisingTurns, true},
        {"a turn more", mostTurns + 1, maxRisingTurns + 1, false},
        {"the longest flight", maxReplaySteps, 2, true},
        {"a step longer", maxReplaySteps + 1, 2, false},
    };
    for (const Case& c : cases) {
        FlightRecording recording = startRecording(1, 50, 0, std::nullopt);
        bool rising = false;
        for (int step = 1; step <= c.steps; ++step) {
            // Flips in each of the first `turns` steps and then holds. With 2 turns, rising is on
            // in step 1, off in step 2 and stays off to the end, so length is tested apart from
            // the number of turns.
            rising = static_cast<std::size_t>(step) <= c.turns ? !rising : rising;
            recordStep(recording, rising);
        }
        const std::optional<Replay> replay = finishRecording(recording, 0, FlightEnd::left);
        EXPECT_EQ(replay.has_value(), c.kept) << c.what;
        if (replay) {
            EXPECT_EQ(replay->risingTurns.size(), c.turns) << c.what;
            EXPECT_EQ(replay->endStep, c.steps) << c.what;
            // Ties the recorder's limits to the reader's: if one were changed alone, a kept flight
            // could be written that does not read back.
            EXPECT_TRUE(parseReplay(formatReplay(*replay)).replay) << c.what;
        }
    }
}

TEST(ReplayPlayback, EachStepSeesRisingAsRecorded)
{
    // Turns at steps 1, 3, 5, 6 and 8, so the first and the last step are both turns and the runs
    // between them differ in length.
    const std::vector<bool> recorded = {true, true, false, false, true, false, false, true};
    FlightRecording recording = startRecording(1, 50, 0, std::nullopt);
    for (const bool rising : recorded) {
        recordStep(recording, rising);
    }
    const Replay replay = *finishRecording(recording, 0, FlightEnd::crash);
    Playback playback;
    std::vector<bool> played;
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        // The playback carries its place from call to call, so playStep is called exactly once for
        // each step, in order, with the same replay.
        played.push_back(playStep(playback, replay));
    }
    EXPECT_EQ(played, recorded);
}

}  // namespace
