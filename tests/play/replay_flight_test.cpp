// Flights recorded as they are flown and played back from their replays:
// real flights through the flight loop, headless, on a simulated 60 Hz
// display, with flaps at random moments.
#include "core/saved_text.h"
#include "platform/audio.h"
#include "platform/calendar.h"
#include "platform/frames.h"
#include "platform/sdl_state.h"
#include "play/flight.h"
#include "play/ghost.h"
#include "play/replays.h"
#include "play/solid_textures.h"
#include "shell/saves.h"
#include "support/files.h"
#include "support/headless.h"
#include "support/held_flap_timers.h"
#include "support/rects.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <random>
#include <vector>

namespace {

// A flap's rise lasts 200 ms. Each flap's own timer runs on a clock that
// the pilot moves on by 17 ms a frame, so that it ends the rise after 12
// frames whatever the machine's speed; the pilot ends some rises itself
// earlier, after 10 or 11 frames, and leaves others to the timer, which may
// then also cut the next rise short. The replay records what each step saw.
class RandomPilot {
public:
    explicit RandomPilot(unsigned seed) : random(seed)
    {
        setFrameObserver([this](Screen screen) {
            if (screen == Screen::flight) {
                steer();
            }
        });
    }
    ~RandomPilot() { setFrameObserver({}); }
    RandomPilot(const RandomPilot&) = delete;
    RandomPilot& operator=(const RandomPilot&) = delete;

private:
    static constexpr Uint32 frameMillis = 17;

    // Flaps at random, more often the lower the player is, so that flights
    // pass some pairs and end in every way.
    void steer()
    {
        // The timers of the flaps pressed so far have started to wait, each
        // from the frame that took its press, before their clock moves on.
        ASSERT_TRUE(timers.waitForTimers(timersRunning));
        timersRunning -= timers.advance(frameMillis);
        if (riseLeft > 0 && --riseLeft == 0) {
            rising = false;
        }
        const double low = (world.playerRect.y + 100) / 700.0;
        if (riseLeft == 0 && std::bernoulli_distribution(low * 0.35)(random)) {
            pushKey(SDL_KEYDOWN, SDLK_SPACE);
            ++timersRunning;
            riseLeft = std::uniform_int_distribution<int>(10, 14)(random);
        }
    }

    HeldFlapTimers timers;
    int timersRunning = 0;
    std::mt19937 random;
    int riseLeft = 0;
};

using ReplayFlightTest = HeadlessTest;

// What a flight showed while it flew: one step a frame, a point sound per
// pair passed and a crash sound when it crashed.
struct Witness {
    std::int64_t frames = framesPresented(Screen::flight);
    int points = soundRequests(Sound::point);
    int crashes = soundRequests(Sound::crash);

    int stepsSeen() const { return static_cast<int>(framesPresented(Screen::flight) - frames); }
    int pointsHeard() const { return soundRequests(Sound::point) - points; }
    int crashesHeard() const { return soundRequests(Sound::crash) - crashes; }
};

TEST_F(ReplayFlightTest, AHundredRandomFlightsPlayBackToTheirScoreAtTheirCrashStep)
{
    const RandomPilot pilot(20250601);
    int scored = 0;
    for (int flight = 1; flight <= 100; ++flight) {
        flightOver = false;
        const Witness witness;
        runFlight();
        const int points = witness.pointsHeard();
        const int crashStep = witness.stepsSeen();
        ASSERT_EQ(witness.crashesHeard(), 1) << "flight " << flight;
        ASSERT_TRUE(lastFlight) << "flight " << flight;
        const Replay recorded = *lastFlight;
        EXPECT_EQ(recorded.score, points) << "flight " << flight;
        EXPECT_EQ(recorded.end, FlightEnd::crash) << "flight " << flight;
        EXPECT_EQ(recorded.endStep, crashStep) << "flight " << flight;
        const std::uint64_t stateAfter = world.generatorState;
        const PlaybackResult played = checkReplay(recorded);
        EXPECT_TRUE(played.inStep) << "flight " << flight << ": " << formatReplay(recorded);
        EXPECT_EQ(played.score, points) << "flight " << flight;
        EXPECT_EQ(played.endStep, crashStep) << "flight " << flight;
        EXPECT_EQ(world.generatorState, stateAfter)
            << "checking draws nothing from the game's generator";
        scored += points > 0;
    }
    // A tenth passing pairs shows the replays cover more than the first
    // obstacle.
    EXPECT_GE(scored, 10) << "flights that passed pairs, not just the first obstacle";
}

TEST_F(ReplayFlightTest, AWindowCloseEndsTheRecordingThereAndItPlaysBackSo)
{
    setFrameObserver([](Screen) {
        if (framesPresented(Screen::flight) % 300 == 0) {
            pushQuit();
        }
        rising = world.playerRect.y > 200;
    });
    runFlight();
    setFrameObserver({});
    ASSERT_TRUE(lastFlight);
    EXPECT_EQ(lastFlight->end, FlightEnd::left);
    const PlaybackResult played = checkReplay(*lastFlight);
    EXPECT_TRUE(played.inStep);
    EXPECT_EQ(played.end, FlightEnd::left);
    EXPECT_EQ(played.endStep, lastFlight->endStep);
}

// A flight without input, which crashes into pair 1's lower obstacle in its
// 127th step with no point.
Replay flightWithoutInput()
{
    flightOver = false;
    runFlight();
    return *lastFlight;
}

TEST_F(ReplayFlightTest, AReplayThatDoesNotEndAsRecordedIsOutOfStep)
{
    const Replay recorded = flightWithoutInput();
    ASSERT_EQ(recorded.endStep, 127);
    ASSERT_TRUE(checkReplay(recorded).inStep);

    Replay otherScore = recorded;
    otherScore.score = 1;
    EXPECT_FALSE(checkReplay(otherScore).inStep);

    Replay later = recorded;
    later.endStep = 130;
    const PlaybackResult early = checkReplay(later);
    EXPECT_FALSE(early.inStep);
    EXPECT_EQ(early.endStep, 127) << "it crashed before the recorded end";

    Replay earlier = recorded;
    earlier.endStep = 100;
    const PlaybackResult stopped = checkReplay(earlier);
    EXPECT_FALSE(stopped.inStep);
    EXPECT_EQ(stopped.end, FlightEnd::left) << "no crash by the recorded end: stopped there";
    EXPECT_EQ(stopped.endStep, 100);

    Replay flapped = recorded;
    flapped.risingTurns = {100, 110};  // over the obstacle, onto the next
    EXPECT_FALSE(checkReplay(flapped).inStep);
}

TEST_F(ReplayFlightTest, CheckingAReplayLeavesTheGameAsItWas)
{
    const Replay recorded = flightWithoutInput();
    highScore = 12;
    world.score = 3;
    world.playerRect.y = 123;
    rising = true;
    world.generatorState = 99;
    playerSourceRect = char2SourceRect;
    checkReplay(recorded);
    EXPECT_EQ(highScore, 12);
    EXPECT_EQ(world.score, 3);
    EXPECT_EQ(world.playerRect.y, 123);
    EXPECT_TRUE(rising);
    EXPECT_EQ(world.generatorState, 99u);
    EXPECT_EQ(playerSourceRect.x, char2SourceRect.x);
    EXPECT_TRUE(flightOver);
}

// Each character's frame of the sprite sheet in a colour of its own while
// it lives, so that a pixel of the player tells which character is drawn.
class CharacterColours {
public:
    static constexpr Rgb first{0, 255, 0};
    static constexpr Rgb second{0, 0, 255};

    CharacterColours() : original(spriteSheetTexture)
    {
        SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 80, 47, 32, SDL_PIXELFORMAT_RGB888);
        fill(sheet, char1SourceRect, first);
        fill(sheet, char2SourceRect, second);
        spriteSheetTexture = SDL_CreateTextureFromSurface(renderer, sheet);
        SDL_FreeSurface(sheet);
    }
    ~CharacterColours()
    {
        SDL_DestroyTexture(spriteSheetTexture);
        spriteSheetTexture = original;
    }
    CharacterColours(const CharacterColours&) = delete;
    CharacterColours& operator=(const CharacterColours&) = delete;

private:
    static void fill(SDL_Surface* sheet, const SDL_Rect& frame, Rgb colour)
    {
        SDL_FillRect(sheet, &frame, SDL_MapRGB(sheet->format, colour.r, colour.g, colour.b));
    }

    SDL_Texture* original;
};

TEST_F(ReplayFlightTest, WatchingAReplayShowsItsCharacterAndLeavesTheGameAsItWas)
{
    Replay recorded = flightWithoutInput();
    recorded.character = secondCharacter;
    const FlightWorld afterFlight = world;
    highScore = 12;
    world.score = 3;
    rising = true;
    world.generatorState = 99;
    const CharacterColours colours;
    // The replay's player stands on the ledge at (50, 240) in its first 40
    // frames, and (60, 250) lies inside it.
    std::vector<Rgb> drawnFrames;
    setFrameObserver([&drawnFrames](Screen) {
        drawnFrames.push_back(pixelAt(60, 250));
        if (drawnFrames.size() == 40) {
            pushKey(SDL_KEYDOWN, SDLK_q);
        }
    });
    const WatchResult watched = watchReplay(recorded);
    setFrameObserver({});
    EXPECT_TRUE(watched.stopped);
    EXPECT_EQ(drawnFrames.size(), 40u) << "no frame after the key";
    EXPECT_EQ(drawnFrames.front(), CharacterColours::second) << "in the recorded character";
    EXPECT_EQ(drawnFrames.back(), CharacterColours::second) << "in the recorded character";
    EXPECT_EQ(playerSourceRect.x, char1SourceRect.x);
    EXPECT_EQ(highScore, 12);
    EXPECT_EQ(world.score, 3);
    EXPECT_TRUE(rising);
    EXPECT_EQ(world.generatorState, 99u);
    // The world as the flight left it.
    EXPECT_EQ(world.playerRect, afterFlight.playerRect);
    EXPECT_EQ(world.ledgeRect, afterFlight.ledgeRect);
    EXPECT_EQ(world.bottomObstacle2Rect, afterFlight.bottomObstacle2Rect);
    EXPECT_EQ(world.steps, afterFlight.steps);
    EXPECT_TRUE(world.crashed);
}

TEST_F(ReplayFlightTest, EveryFlightGoesOnWithTheGeneratorWhereTheLastOneLeftIt)
{
    const Replay first = flightWithoutInput();
    const Replay second = flightWithoutInput();
    EXPECT_EQ(first.generatorState, startGeneratorState);
    EXPECT_NE(second.generatorState, first.generatorState);
    EXPECT_EQ(first.course, std::nullopt);
}

LocalDate midsummer()
{
    return {2025, 6, 21};
}

// Two runs of the game on the same date, each flying a while: the gaps of
// the daily course, pair by pair as they come back.
std::vector<int> dailyGaps()
{
    resetGameState();
    dailyCourse = true;
    world.generatorState = 12345;  // wherever this run's flights had left it
    std::vector<int> gaps;
    setFrameObserver([&gaps](Screen) {
        rising = world.playerRect.y > 200;
        gaps.push_back(world.topObstacle1Rect.y);
        gaps.push_back(world.topObstacle2Rect.y);
        if (gaps.size() >= 2 * 1500) {
            flightOver = true;  // as though crashed: the course is what counts
        }
    });
    runFlight();
    setFrameObserver({});
    return gaps;
}

TEST_F(ReplayFlightTest, OnTheSameDateEveryRunFliesTheSameDailyCourse)
{
    setDateSource(midsummer);
    const std::vector<int> firstRun = dailyGaps();
    const std::vector<int> secondRun = dailyGaps();
    setDateSource(nullptr);
    EXPECT_EQ(firstRun, secondRun);
    ASSERT_TRUE(lastFlight);
    EXPECT_EQ(lastFlight->course, midsummer());
    EXPECT_EQ(lastFlight->generatorState, courseStateOf(midsummer()));
}

// A live flight that rises in its first `risingSteps` steps and then falls,
// as it was seen while it flew: the player's top after each step (one step
// a frame), and its points and crash step from the sounds.
struct SeenFlight {
    Replay replay;
    std::vector<int> tops;  // tops[s - 1] after step s
    int points = 0;
    int crashStep = 0;
};

SeenFlight flyRisingFor(int risingSteps)
{
    SeenFlight seen;
    const Witness witness;
    rising = risingSteps > 0;  // as step 1 sees it: carried over into the flight
    setFrameObserver([&seen, risingSteps](Screen) {
        seen.tops.push_back(world.playerRect.y);
        rising = static_cast<int>(seen.tops.size()) < risingSteps;
    });
    flightOver = false;
    runFlight();
    setFrameObserver({});
    seen.points = witness.pointsHeard();
    seen.crashStep = witness.crashesHeard() == 1 ? witness.stepsSeen() : 0;
    seen.replay = *lastFlight;
    return seen;
}

// The ghost: steps 1 to 6 up from 240, 8 px a step, then down. The player
// does not rise.
SeenFlight risingGhost()
{
    const SeenFlight ghost = flyRisingFor(6);
    EXPECT_EQ(ghost.tops[4], startPlayerRect.y - 5 * verticalStep);
    EXPECT_EQ(ghost.tops[5], startPlayerRect.y - 6 * verticalStep);
    EXPECT_EQ(ghost.replay.score, ghost.points);
    EXPECT_GT(ghost.crashStep, 6);
    EXPECT_EQ(ghost.replay.endStep, ghost.crashStep) << "the replay ends where the flight crashed";
    resetGameState();
    return ghost;
}

// The ghost's green at alpha 110 over the red background.
bool ghostColour(const Rgb& pixel)
{
    return pixel.r > 0 && pixel.g > 0 && pixel.g < 255 && pixel.b == 0;
}

// The top row of the ghost in the player's column, or -1 without one.
int ghostTop()
{
    for (int y = 0; y < windowHeight; ++y) {
        if (ghostColour(pixelAt(60, y))) {
            return y;
        }
    }
    return -1;
}

// A flight without input with `replay` as its ghost, six steps after
// take-off.
Flight flightBesideGhostAfterSixSteps(const Replay& replay)
{
    Flight flight = startFlight();
    flight.ghost = ghostOf(&replay);
    for (int step = 0; step < 6; ++step) {
        updateFlightFrame(flight);
    }
    return flight;
}

TEST_F(ReplayFlightTest, TheGhostIsDrawnTranslucentWhereTheRecordedFlightWasAtThatStep)
{
    const SeenFlight ghost = risingGhost();
    const SolidColourTextures solid;
    Flight flight = flightBesideGhostAfterSixSteps(ghost.replay);
    ASSERT_TRUE(flight.ghost);
    drawFlight(flight);
    // Green at alpha 110 over red; the player still stands at 240.
    const Rgb blended{static_cast<Uint8>(255 - 255 * ghostAlpha / 255),
                      static_cast<Uint8>(255 * ghostAlpha / 255), 0};
    const Rgb ghostPixel = pixelAt(60, ghost.tops[5] + 8);
    EXPECT_EQ(ghostTop(), ghost.tops[5]) << "where the flight was after its sixth step";
    EXPECT_NEAR(ghostPixel.r, blended.r, 2);
    EXPECT_NEAR(ghostPixel.g, blended.g, 2);
    EXPECT_EQ(ghostPixel.b, 0);
    EXPECT_EQ(pixelAt(60, startPlayerRect.y + 10), SolidColourTextures::green)
        << "the player, opaque";
}

// Between two steps the ghost is drawn between its two places, as the
// player is: halfway at a step progress of 0.5.
TEST_F(ReplayFlightTest, TheGhostGlidesBetweenItsPlacesAsThePlayerDoes)
{
    const SeenFlight ghost = risingGhost();
    const SolidColourTextures solid;
    Flight flight = flightBesideGhostAfterSixSteps(ghost.replay);
    ASSERT_TRUE(flight.ghost);
    drawFlight(flight, 0.5);
    const int halfway = ghostTop();
    drawFlight(flight, 0.0);
    const int before = ghostTop();
    EXPECT_EQ(before, ghost.tops[4]);
    EXPECT_EQ(halfway, (ghost.tops[4] + ghost.tops[5]) / 2);
}

TEST_F(ReplayFlightTest, TheGhostIsGoneAfterItsCrashStep)
{
    const Replay ghost = flightWithoutInput();
    const SolidColourTextures solid;
    resetGameState();
    Flight flight = startFlight();
    flight.ghost = ghostOf(&ghost);
    ASSERT_TRUE(flight.ghost);
    rising = true;  // the player climbs away from the ghost's crash
    for (int step = 0; step < ghost.endStep; ++step) {
        updateFlightFrame(flight);
    }
    // Left of the obstacle it crashed into, which scrolls on.
    const SDL_Rect crashPlace{50, 400, 20, 45};
    drawFlight(flight);
    const int atCrash = countPixels(crashPlace, SolidColourTextures::red);
    updateFlightFrame(flight);
    drawFlight(flight);
    EXPECT_EQ(atCrash, 0) << "the ghost covers its crash place in its crash step";
    EXPECT_EQ(countPixels(crashPlace, SolidColourTextures::red), 20 * 45) << "and is gone after it";
}

// A flight as the player flies it, hovering about y = 200 for its first
// half second and then falling.
void flyHovering()
{
    int frames = 0;
    setFrameObserver([&frames](Screen) { rising = ++frames < 30 && world.playerRect.y > 200; });
    flightOver = false;
    runFlight();
    setFrameObserver({});
}

// Whether some frame of a flight without input, as the player flies it,
// shows the ghost's green over red in the player's column above the ledge,
// where the hovering flight was.
bool ghostShownInAFlightWithoutInput()
{
    const SolidColourTextures solid;
    bool shown = false;
    setFrameObserver([&shown](Screen) {
        for (int y = 150; y < startPlayerRect.y && !shown; y += 5) {
            const Rgb pixel = pixelAt(60, y);
            shown = pixel.r > 0 && pixel.g > 0 && pixel.g < 255 && pixel.b == 0;
        }
    });
    flightOver = false;
    runFlight();
    setFrameObserver({});
    return shown;
}

// With no saved files, on midsummer's daily course, a hovering flight flown
// and kept as the day's best.
void flyTheDaysBestOnMidsummer()
{
    forgetSavedFiles();
    std::filesystem::remove_all(getenv("XDG_DATA_HOME"));
    setDateSource(midsummer);
    dailyCourse = true;
    flyHovering();
}

TEST_F(ReplayFlightTest, OnTheDailyCourseTheDaysBestFlightFliesBesideThePlayer)
{
    flyTheDaysBestOnMidsummer();
    ASSERT_NE(todaysBestFlight(midsummer()), nullptr) << "the hovering flight is the day's best";
    const bool shownOnTheDailyCourse = ghostShownInAFlightWithoutInput();
    dailyCourse = false;
    const bool shownOnTheEverydayCourse = ghostShownInAFlightWithoutInput();
    setDateSource(nullptr);
    EXPECT_TRUE(shownOnTheDailyCourse);
    EXPECT_FALSE(shownOnTheEverydayCourse);
}

TEST_F(ReplayFlightTest, ABestFlightThatNoLongerPlaysBackInStepIsNoGhost)
{
    flyTheDaysBestOnMidsummer();
    const bool shownInStep = ghostShownInAFlightWithoutInput();
    // The same flight on file with a point more than it scores: a game whose
    // rules changed since would play it back so.
    const std::string file =
        std::string(getenv("XDG_DATA_HOME")) + "/pivra-lusko/daily-2025-06-21.replay";
    Replay outOfStep = *parseReplay(readFile(file)).replay;
    ++outOfStep.score;
    writeFile(file, formatReplay(outOfStep));
    forgetSavedFiles();
    ASSERT_NE(todaysBestFlight(midsummer()), nullptr);
    ASSERT_EQ(todaysBestFlight(midsummer())->score, outOfStep.score) << "the day's best, from file";
    const bool shownOutOfStep = ghostShownInAFlightWithoutInput();
    setDateSource(nullptr);
    EXPECT_TRUE(shownInStep);
    EXPECT_FALSE(shownOutOfStep);
}

// Whether any frame of the watched replay shows the ghost's colour.
bool ghostShownOverAWatchedReplay(const Replay& watched)
{
    const SolidColourTextures solid;
    bool shown = false;
    setFrameObserver([&shown](Screen) { shown = shown || ghostTop() >= 0; });
    watchReplay(watched);
    setFrameObserver({});
    return shown;
}

// On the daily course the day's best flies beside the player's flight, and
// not beside a replay watched then.
TEST_F(ReplayFlightTest, NoGhostIsDrawnOverAWatchedReplay)
{
    const Replay watched = flightWithoutInput();
    flyTheDaysBestOnMidsummer();
    ASSERT_NE(todaysBestFlight(midsummer()), nullptr) << "the hovering flight is the day's best";
    FlightWorld own;
    const bool ghostOnTheReplay = startReplayFlight(watched, own).ghost.has_value();
    const bool overTheReplay = ghostShownOverAWatchedReplay(watched);
    const bool inALiveFlight = ghostShownInAFlightWithoutInput();
    setDateSource(nullptr);
    EXPECT_FALSE(ghostOnTheReplay);
    EXPECT_FALSE(overTheReplay);
    EXPECT_TRUE(inALiveFlight) << "the same ghost beside a live flight";
}

// A replay takes off where it says, not where the game's player stands.
TEST_F(ReplayFlightTest, AWatchedReplayTakesOffAtItsOwnX)
{
    Replay elsewhere = flightWithoutInput();
    elsewhere.playerX = 150;
    ASSERT_NE(elsewhere.playerX, startPlayerRect.x);
    const SolidColourTextures solid;
    std::vector<bool> atItsX;
    std::vector<bool> atTheStartX;
    setFrameObserver([&](Screen) {
        const int y = startPlayerRect.y + 20;
        atItsX.push_back(pixelAt(elsewhere.playerX + 10, y) == SolidColourTextures::green);
        atTheStartX.push_back(pixelAt(startPlayerRect.x + 10, y) == SolidColourTextures::green);
    });
    watchReplay(elsewhere);
    setFrameObserver({});
    ASSERT_FALSE(atItsX.empty());
    EXPECT_TRUE(atItsX.front()) << "the player at x " << elsewhere.playerX;
    EXPECT_FALSE(atTheStartX.front()) << "and not at the start x";
    EXPECT_EQ(world.playerRect.x, startPlayerRect.x) << "the game's own player stays where it was";
}

}  // namespace

namespace {

// A race: the shared flight flies beside the player, step by step, through
// the same gaps, whatever the player does, and the player takes off where
// it did, wherever the flight before left the player.
TEST_F(ReplayFlightTest, ARaceFliesThePlayerThroughTheSharedFlightsGapsBesideIt)
{
    sharedFlight =
        *parseReplay(readFile(PIVRA_SOURCE_DIR "/tests/data/replays/long.replay")).replay;
    world.generatorState = 12345;  // where an everyday flight before left it
    world.playerRect.x = sharedFlight->playerX + 30;
    Flight flight = startFlight();
    ASSERT_TRUE(flight.ghost);
    EXPECT_EQ(flight.world.playerRect.x, sharedFlight->playerX);
    // Every gap to come is drawn from the generator.
    EXPECT_EQ(flight.world.generatorState, flight.ghost->world.generatorState);
    rising = false;
    for (int step = 1; step <= 300 && !flight.world.over; ++step) {
        updateFlightFrame(flight);
        const FlightWorld& ghost = flight.ghost->world;
        ASSERT_EQ(flight.world.bottomObstacle1Rect, ghost.bottomObstacle1Rect) << "step " << step;
        ASSERT_EQ(flight.world.topObstacle2Rect, ghost.topObstacle2Rect) << "step " << step;
    }
    EXPECT_NE(flight.world.playerRect.y, flight.ghost->world.playerRect.y)
        << "the player's own flight, not the shared one's";
}

}  // namespace

namespace {

// The flight's background in one colour while it lives.
class SolidBackground {
public:
    explicit SolidBackground(Rgb colour) : original(backgroundTexture)
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
            0, backgroundImage.width, backgroundImage.height, 32, SDL_PIXELFORMAT_RGB888);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, colour.r, colour.g, colour.b));
        backgroundTexture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
    }
    ~SolidBackground()
    {
        SDL_DestroyTexture(backgroundTexture);
        backgroundTexture = original;
    }
    SolidBackground(const SolidBackground&) = delete;
    SolidBackground& operator=(const SolidBackground&) = delete;

private:
    SDL_Texture* original;
};

// The player's place at take-off, pixel by pixel, as a flight in the first
// character draws it on a background of one colour: racing `ghost` when
// there is one, alone when not.
std::vector<Rgb> takeOffPixels(const std::optional<Replay>& ghost, Rgb background)
{
    resetGameState();
    chooseCharacter(characters[0]);
    sharedFlight = ghost;
    const SolidBackground solid(background);
    Flight flight = startFlight();
    drawFlight(flight);
    std::vector<Rgb> pixels;
    for (int y = startPlayerRect.y; y < startPlayerRect.y + startPlayerRect.h; ++y) {
        for (int x = startPlayerRect.x; x < startPlayerRect.x + startPlayerRect.w; ++x) {
            pixels.push_back(pixelAt(x, y));
        }
    }
    return pixels;
}

// At take-off a race's ghost stands on the player's very spot: it is drawn
// under the player, so that wherever the player's own picture is opaque
// (the same on a red and a blue background) its colours are the player's
// alone, and the ghost shows only around them.
TEST_F(ReplayFlightTest, WhereTheGhostAndThePlayerOverlapThePlayersColoursWin)
{
    Replay ghost = flightWithoutInput();
    ghost.character = secondCharacter;  // another picture than the player's
    constexpr Rgb red{255, 0, 0};
    constexpr Rgb blue{0, 0, 255};
    const std::vector<Rgb> aloneOnRed = takeOffPixels(std::nullopt, red);
    const std::vector<Rgb> aloneOnBlue = takeOffPixels(std::nullopt, blue);
    const std::vector<Rgb> racingOnRed = takeOffPixels(ghost, red);
    int opaque = 0;
    int underPlayer = 0;
    int ghostShown = 0;
    for (std::size_t i = 0; i < aloneOnRed.size(); ++i) {
        if (aloneOnRed[i] == aloneOnBlue[i]) {
            ++opaque;
            underPlayer += racingOnRed[i] == aloneOnRed[i];
        } else {
            ghostShown += !(racingOnRed[i] == aloneOnRed[i]);
        }
    }
    EXPECT_GT(opaque, startPlayerRect.w * startPlayerRect.h / 4) << "the player's picture";
    EXPECT_EQ(underPlayer, opaque) << "the player's pixels that the ghost left alone";
    EXPECT_GT(ghostShown, 0) << "the ghost beside the player's picture";
}

}  // namespace
