// A flight from outside, through the real scene cycle: opened from a file
// or a link, or dropped on the window on any screen; watched, offered,
// raced on its own course beside it, and never kept as the player's own.
// What is no flight, or no longer flies as recorded, says why and leads back.
#include "core/flight_link.h"
#include "game/scene_cycle.h"
#include "platform/assets.h"
#include "platform/sdl_state.h"
#include "screens/layout.h"
#include "screens/screen_testing.h"
#include "shell/saves.h"
#include "shell/shared_flights.h"
#include "support/buttons.h"
#include "support/files.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string goldenFolder = PIVRA_SOURCE_DIR "/tests/data/replays/";
// 2 points, a crash at step 253.
const std::string sharedFile = goldenFolder + "bottom-obstacle.replay";
// 5 points on the daily course of 2025-06-21.
const std::string dailyFlight = goldenFolder + "daily-2025-06-21.replay";

const Screen M = Screen::mainMenu;
const Screen F = Screen::flight;
const Screen S = Screen::flightOffer;
const Screen G = Screen::gameOver;

class SharedFlightsTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        forgetSavedFiles();
        std::filesystem::remove_all(dataFolder());
    }
    static std::string dataFolder()
    {
        return std::string(std::getenv("XDG_DATA_HOME")) + "/pivra-lusko";
    }
};

// Where the options screen's Settings button stands.
SDL_Rect optionsSettingsRect()
{
    return textRect(fontBar30, "Settings", optionsSettingsAt.x, optionsSettingsAt.y);
}

// Whether two frames (framePixels) agree within a rectangle.
::testing::AssertionResult sameArea(const std::vector<Uint8>& actual,
                                    const std::vector<Uint8>& expected, const SDL_Rect& area)
{
    int differing = 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            const auto at = static_cast<std::size_t>((y * windowWidth + x) * 3);
            differing += actual[at] != expected[at] || actual[at + 1] != expected[at + 1] ||
                         actual[at + 2] != expected[at + 2];
        }
    }
    if (differing == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << differing << " pixels differ";
}

Replay replayIn(const std::string& path)
{
    return *readReplayFile(path).replay;
}

std::function<void()> key(SDL_Keycode code)
{
    return [code] { pushKey(SDL_KEYDOWN, code); };
}

// A file dropped on the window, as SDL hands it over: the path is the
// receiver's to free.
std::function<void()> drop(const std::string& path)
{
    return [path] {
        SDL_Event dropped{};
        dropped.type = SDL_DROPFILE;
        dropped.drop.file = SDL_strdup(path.c_str());
        SDL_PushEvent(&dropped);
    };
}

struct Cycle {
    std::string trace;
    std::int64_t watchedFrames;  // flight frames before the offer showed
};

Cycle runCycle(std::vector<Step> steps)
{
    Cycle cycle{};
    const int texturesBefore = liveTextureCount();
    steps.insert(steps.begin(), {S, [] {}});  // counts the frames before the first offer
    ScreenScript* counting = nullptr;
    bool counted = false;
    steps.front().queue = [&] {
        if (!counted) {
            cycle.watchedFrames = counting->frames(F);
            counted = true;
        }
    };
    ScreenScript script(steps);
    counting = &script;
    runSceneCycle();
    EXPECT_TRUE(script.done()) << script.trace();
    EXPECT_EQ(liveTextureCount(), texturesBefore);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    cycle.trace = script.trace();
    return cycle;
}

TEST_F(SharedFlightsTest, AFlightOpenedIsWatchedToItsEndThenOfferedAndBackLeadsToTheMenu)
{
    offeredFlight = openFlight(sharedFile);
    ASSERT_TRUE(offeredFlight->replay) << offeredFlight->refusal;
    const Cycle cycle = runCycle({{S, key(SDLK_ESCAPE)}, {M, [] { pushQuit(); }}});
    EXPECT_EQ(cycle.trace, "F S M");
    EXPECT_EQ(cycle.watchedFrames, 253) << "watched at one step a frame to its crash";
    EXPECT_FALSE(sharedFlight);
    EXPECT_FALSE(offeredFlight);
    EXPECT_FALSE(std::filesystem::exists(dataFolder())) << "nothing of it kept";
}

// The first eight hex digits of a replay file's take-off state, as its
// "generator" line writes them.
std::string stateDigits(const std::string& file)
{
    const std::string text = readFile(file);
    return text.substr(text.find("generator ") + 10, 8);
}

// The offer shows the flight's score, its course and the character that
// flew it; an everyday course by its take-off state, a daily one by its
// date.
TEST_F(SharedFlightsTest, TheOfferTellsTheScoreTheCourseAndTheCharacter)
{
    struct Case {
        std::string file;
        const char* score;
        std::string course;
    };
    const Case cases[] = {
        {sharedFile, "Score: 2", "Everyday course " + stateDigits(sharedFile)},
        {dailyFlight, "Score: 5", "Daily course, 2025-06-21"},
    };
    for (const Case& c : cases) {
        resetGameState();
        offeredFlight = openFlight(c.file);
        std::vector<Uint8> shown;
        runCycle({{S, [&] {
                       shown = framePixels();
                       pushQuit();
                   }}});
        ExpectedFrame expected;
        const SDL_Rect score =
            expected.text(fontBar50, c.score, textColour, sharedFactsX, sharedScoreY);
        const SDL_Rect course =
            expected.text(fontBar30, c.course.c_str(), textColour, sharedFactsX, sharedCourseY);
        const std::vector<Uint8> want = expected.pixels();
        for (const SDL_Rect& line : {score, course}) {
            EXPECT_TRUE(sameArea(shown, want, line))
                << c.file << ": " << c.score << ", " << c.course;
        }
        const Replay replay = replayIn(c.file);
        const SDL_Rect character{sharedCharacterAt.x, sharedCharacterAt.y,
                                 spriteFrameWidth * sharedCharacterScale,
                                 spriteFrameHeight * sharedCharacterScale};
        ExpectedFrame drawn;
        const SDL_Rect frame = characters[replay.character - 1].frame;
        SDL_RenderCopy(renderer, spriteSheetTexture, &frame, &character);
        EXPECT_TRUE(sameArea(shown, drawn.pixels(), character)) << c.file << ": its character";
    }
}

// Space races: the same course from the same take-off, the flight as the
// ghost, and the game-over screen shows both scores. Space there races
// again; leaving it leaves the race.
TEST_F(SharedFlightsTest, ARaceFliesTheSharedCourseAndTheGameOverScreenShowsBothScores)
{
    const Replay shared = replayIn(sharedFile);
    offeredFlight = openFlight(sharedFile);
    std::vector<Uint8> gameOver;
    std::optional<Replay> raced;
    std::optional<Replay> racedAgain;
    const Cycle cycle = runCycle({{S, key(SDLK_SPACE)},
                                  {G,
                                   [&] {
                                       raced = lastFlight;
                                       gameOver = framePixels();
                                       EXPECT_TRUE(sharedFlight) << "still racing";
                                       pushKey(SDL_KEYDOWN, SDLK_SPACE);
                                   }},
                                  {G,
                                   [&] {
                                       racedAgain = lastFlight;
                                       pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
                                   }},
                                  {M, [] { pushQuit(); }}});
    EXPECT_EQ(cycle.trace, "F S F G F G M");
    for (const std::optional<Replay>& flight : {raced, racedAgain}) {
        ASSERT_TRUE(flight);
        EXPECT_EQ(flight->generatorState, shared.generatorState) << "the same gaps";
        EXPECT_EQ(flight->playerX, shared.playerX);
        EXPECT_EQ(flight->course, shared.course);
        EXPECT_EQ(flight->character, characterFlying().savedValue) << "the player's own";
    }
    EXPECT_FALSE(sharedFlight) << "the race is left with the game-over screen";

    ExpectedFrame expected;
    const SDL_Rect line = textRect(fontBar50, "Shared flight: 2", 0, 0);
    const SDL_Rect drawn =
        expected.text(fontBar50, "Shared flight: 2", textColour, centredX(line.w), todaysBestY);
    EXPECT_TRUE(sameArea(gameOver, expected.pixels(), drawn));
}

// The offer and the race's game-over screen tell the speed the shared
// flight was flown at, and nothing when it was flown at the designed speed,
// whatever speed the player plays at.
TEST_F(SharedFlightsTest, TheOfferAndTheRaceShowTheSharedFlightsSpeedNotThePlayers)
{
    struct Case {
        int playerSpeed;
        int flightSpeed;
        const char* offerSpeed;  // "" where no speed shows
        const char* raceLine;
    };
    const Case cases[] = {
        {designedSpeed, 70, "(70 % speed)", "Shared flight: 2 (70 % speed)"},
        {70, designedSpeed, "", "Shared flight: 2"},
        {60, 80, "(80 % speed)", "Shared flight: 2 (80 % speed)"},
    };
    const std::string file =
        (std::filesystem::temp_directory_path() / ("speed-" + std::to_string(getpid()) + ".replay"))
            .string();
    for (const Case& c : cases) {
        resetGameState();
        Replay shared = replayIn(sharedFile);
        shared.speed = c.flightSpeed;
        writeFile(file, formatReplay(shared));
        offeredFlight = openFlight(file);
        gameSpeed = c.playerSpeed;
        std::vector<Uint8> offer;
        std::vector<Uint8> gameOver;
        runCycle({{S,
                   [&] {
                       offer = framePixels();
                       pushKey(SDL_KEYDOWN, SDLK_SPACE);
                   }},
                  {G,
                   [&] {
                       gameOver = framePixels();
                       pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
                   }},
                  {M, [] { pushQuit(); }}});
        const std::string what = std::to_string(c.playerSpeed) + " % playing, " +
                                 std::to_string(c.flightSpeed) + " % flown";
        ExpectedFrame expectedOffer;
        const SDL_Rect speedPlace =
            textRect(fontBar30, "(100 % speed)", sharedFactsX, sharedSpeedY);
        if (*c.offerSpeed != '\0') {
            expectedOffer.text(fontBar30, c.offerSpeed, textColour, sharedFactsX, sharedSpeedY);
        }
        EXPECT_TRUE(sameArea(offer, expectedOffer.pixels(), speedPlace)) << what;
        ExpectedFrame expectedRace;
        const SDL_Rect line = textRect(fontBar50, c.raceLine, 0, 0);
        const SDL_Rect drawn =
            expectedRace.text(fontBar50, c.raceLine, textColour, centredX(line.w), todaysBestY);
        const SDL_Rect around{0, drawn.y, windowWidth, drawn.h};
        EXPECT_TRUE(sameArea(gameOver, expectedRace.pixels(), around)) << what;
    }
    std::filesystem::remove(file);
}

// Kept like any other flight: the race is the last flight on file; the
// shared flight is not the best flight, nor its score the best score.
TEST_F(SharedFlightsTest, TheRacedFlightIsKeptAndTheSharedOneNever)
{
    offeredFlight = openFlight(sharedFile);
    runCycle({{S, key(SDLK_SPACE)}, {G, key(SDLK_ESCAPE)}, {M, [] { pushQuit(); }}});
    const ReplayFile last = readReplayFile(dataFolder() + "/last-flight.replay");
    ASSERT_TRUE(last.replay);
    EXPECT_EQ(last.replay->score, 0) << "the race, flown without input";
    EXPECT_EQ(highScore, 0);
    EXPECT_NE(readFile(dataFolder() + "/best-flight.replay"), readFile(sharedFile));
    EXPECT_NE(readFile(dataFolder() + "/best-score"), "2\n");
}

// What cannot be flown says so in a sentence that fits the window, is
// never watched, and any input leads back.
TEST_F(SharedFlightsTest, WhatCannotBeFlownIsRefusedWithASentenceAndLeadsBack)
{
    const std::string scratch =
        ::testing::TempDir() + "shared-flights-test-" + std::to_string(getpid()) + ".replay";
    writeFile(scratch, "hello\n");
    const std::string bomb = "#flight=" + std::string(maxFlightFragmentBytes + 1, 'A');
    struct Case {
        std::string fileOrLink;
        const char* sentence;
    };
    const Case cases[] = {
        {scratch, "This file is not a replay."},
        {PIVRA_SOURCE_DIR "/tests/data/out-of-step.replay",
         "This flight does not end as it was recorded."},
        {scratch + ".gone", "This file does not exist."},
        {"https://example.org/#flight=AAAA", "This link is not a replay."},
        {bomb, "This link is too large."},
    };
    for (const Case& c : cases) {
        resetGameState();
        offeredFlight = openFlight(c.fileOrLink);
        EXPECT_FALSE(offeredFlight->replay) << c.sentence;
        EXPECT_EQ(offeredFlight->refusal, c.sentence);
        std::vector<Uint8> shown;
        const Cycle cycle = runCycle({{S,
                                       [&] {
                                           shown = framePixels();
                                           pushKey(SDL_KEYDOWN, SDLK_SPACE);
                                       }},
                                      {M, [] { pushQuit(); }}});
        EXPECT_EQ(cycle.trace, "S M") << c.sentence << ": never watched";
        ExpectedFrame expected;
        const SDL_Rect size = textRect(fontBar30, c.sentence, 0, 0);
        const SDL_Rect line =
            expected.text(fontBar30, c.sentence, textColour, centredX(size.w), sharedRefusalY);
        EXPECT_GE(line.x, 0) << c.sentence << ": within the window";
        EXPECT_TRUE(sameArea(shown, expected.pixels(), line)) << c.sentence;
        EXPECT_FALSE(sharedFlight);
    }
    std::filesystem::remove(scratch);
}

// A replay dropped on the window closes whatever shows at once, and is
// offered next; a flight in the air ends there.
TEST_F(SharedFlightsTest, AReplayDroppedOnAnyScreenIsOfferedNext)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* trace;
    };
    const Case cases[] = {
        {"the main menu", {{M, drop(sharedFile)}}, "M F S M"},
        {"the options screen",
         {{M, [] { clickAt(centreOf(menuOptionsRect())); }}, {Screen::options, drop(sharedFile)}},
         "M O F S M"},
        {"the settings page",
         {{M, [] { clickAt(centreOf(menuOptionsRect())); }},
          {Screen::options, [] { clickAt(centreOf(optionsSettingsRect())); }},
          {Screen::settings, drop(sharedFile)}},
         "M O T F S M"},
        {"a flight",
         {{M, key(SDLK_SPACE)},
          {M, [] { pushKey(SDL_KEYUP, SDLK_RETURN); }},
          {F, drop(sharedFile)}},
         "M F S M"},
        {"the game-over screen",
         {{M, [] { pushKey(SDL_KEYUP, SDLK_RETURN); }}, {G, drop(sharedFile)}},
         "M F G F S M"},
    };
    for (const Case& c : cases) {
        resetGameState();
        std::vector<Step> steps = c.steps;
        steps.push_back({S, key(SDLK_ESCAPE)});
        steps.push_back({M, [] { pushQuit(); }});
        ScreenScript script(steps);
        runSceneCycle();
        EXPECT_TRUE(script.done()) << c.name << ": " << script.trace();
        EXPECT_EQ(script.trace(), c.trace) << c.name;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

}  // namespace

namespace {

// Race and Back stand where the game-over screen's Menu and Exit do.
SDL_Point racePlace()
{
    return centreOf(gameOverMenuRect());
}

SDL_Point backPlace()
{
    return centreOf(gameOverExitRect());
}

// Every input works the offer as it works the other screens: a key, a
// click, a tap or a pad's button.
TEST_F(SharedFlightsTest, EveryInputRacesOrLeadsBackAsOnTheOtherScreens)
{
    struct Case {
        const char* name;
        std::function<void()> input;
        bool races;
    };
    const Case cases[] = {
        {"Space", key(SDLK_SPACE), true},
        {"Return released", [] { pushKey(SDL_KEYUP, SDLK_RETURN); }, true},
        {"the pad's A", [] { pushPad(SDL_CONTROLLER_BUTTON_A); }, true},
        {"the pad's Start", [] { pushPad(SDL_CONTROLLER_BUTTON_START); }, true},
        {"a click on Race", [] { clickAt(racePlace()); }, true},
        {"a tap on Race", [] { pushTap(racePlace()); }, true},
        {"Escape", key(SDLK_ESCAPE), false},
        {"the pad's B", [] { pushPad(SDL_CONTROLLER_BUTTON_B); }, false},
        {"a click on Back", [] { clickAt(backPlace()); }, false},
        {"a tap on Back", [] { pushTap(backPlace()); }, false},
        // The first step of the focus lands on Race, the second on Back.
        {"the pad's right twice, then A",
         [] {
             pushPad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
             pushPad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
             pushPad(SDL_CONTROLLER_BUTTON_A);
         },
         false},
    };
    for (const Case& c : cases) {
        resetGameState();
        offeredFlight = openFlight(sharedFile);
        std::vector<Step> steps{{S, c.input}};
        if (c.races) {
            steps.push_back({G, key(SDLK_ESCAPE)});
        }
        steps.push_back({M, [] { pushQuit(); }});
        EXPECT_EQ(runCycle(steps).trace, c.races ? "F S F G M" : "F S M") << c.name;
    }
}

}  // namespace

namespace {

// A flight dropped while the last flight is watched stops the watching at
// once, as a window close would, and is offered next.
TEST_F(SharedFlightsTest, AReplayDroppedWhileAFlightIsWatchedStopsIt)
{
    const int ownFlight = 127;  // flown without input, then watched with R
    const int sharedSteps = 253;
    ScreenScript script({{M, [] { pushKey(SDL_KEYUP, SDLK_RETURN); }},
                         {G, key(SDLK_r)},
                         {F, drop(sharedFile)},
                         {S, key(SDLK_ESCAPE)},
                         {M, [] { pushQuit(); }}});
    runSceneCycle();
    EXPECT_TRUE(script.done()) << script.trace();
    EXPECT_EQ(script.trace(), "M F G F S M");
    EXPECT_LT(script.frames(F), ownFlight + ownFlight + sharedSteps)
        << "the watched flight ran to its end";
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace
