// Which sounds a flight asks for, and when: a flap per Space press, a tick
// as each countdown number first shows and the go with its image, a point
// per pair passed, a crash only when the flight ends in one. Counted through
// soundRequests, so no audio device is needed.
#include "platform/audio.h"
#include "platform/sdl_state.h"
#include "play/flight.h"
#include "play/replays.h"
#include "support/files.h"
#include "support/headless.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace {

std::array<int, soundCount> requestsNow()
{
    std::array<int, soundCount> now{};
    for (std::size_t i = 0; i < soundCount; ++i) {
        now[i] = soundRequests(static_cast<Sound>(i));
    }
    return now;
}

// Sound requests since the object was made.
class RequestCounter {
public:
    int operator()(Sound sound) const { return soundRequests(sound) - start[indexOf(sound)]; }

private:
    std::array<int, soundCount> start = requestsNow();
};

class FlightSoundTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        flight.emplace(startFlight());
    }

    std::optional<Flight> flight;
};

TEST_F(FlightSoundTest, EverySpacePressAsksForAFlap)
{
    const RequestCounter requests;
    pushKey(SDL_KEYDOWN, SDLK_SPACE);
    pushKey(SDL_KEYDOWN, SDLK_SPACE, 1);  // held: no new flap
    pushKey(SDL_KEYDOWN, SDLK_SPACE);
    handleFlightEvents(*flight);
    EXPECT_EQ(requests(Sound::flap), 2);
}

// Each frame, as many ticks as countdown numbers have shown, and the go once
// its image has: every cue sounds in the frame its image first shows, once.
TEST_F(FlightSoundTest, TheCountdownSoundsAsItsImagesShow)
{
    const RequestCounter requests;
    int frame = 0;
    while (!world.over) {
        updateFlightFrame(*flight);
        ++frame;
        const int numbersShown = countdownShows(world, world.countdown3Rect) +
                                 countdownShows(world, world.countdown2Rect) +
                                 countdownShows(world, world.countdown1Rect);
        ASSERT_EQ(requests(Sound::tick), numbersShown) << "frame " << frame;
        ASSERT_EQ(requests(Sound::go), countdownShows(world, world.countdownGoRect) ? 1 : 0)
            << "frame " << frame;
    }
    EXPECT_EQ(requests(Sound::tick), 3);
    EXPECT_EQ(requests(Sound::go), 1);
}

TEST_F(FlightSoundTest, TheNextFlightCountsDownAgain)
{
    while (!world.over) {
        updateFlightFrame(*flight);
    }
    flight.emplace(startFlight());
    const RequestCounter requests;
    while (!world.over) {
        updateFlightFrame(*flight);
    }
    EXPECT_EQ(requests(Sound::tick), 3);
    EXPECT_EQ(requests(Sound::go), 1);
}

TEST_F(FlightSoundTest, ACrashSoundsOnceAndAWindowCloseNever)
{
    {
        const RequestCounter requests;
        while (!world.over) {
            ASSERT_EQ(requests(Sound::crash), 0);
            updateFlightFrame(*flight);
        }
        EXPECT_EQ(requests(Sound::crash), 1);
    }
    flight.emplace(startFlight());
    const RequestCounter requests;
    pushQuit();
    handleFlightEvents(*flight);
    ASSERT_TRUE(flightOver);
    EXPECT_EQ(requests(Sound::crash), 0);
}

// Pair 1 one step from leaving the window on the left, far from the player.
TEST_F(FlightSoundTest, APassedPairSoundsAPoint)
{
    const RequestCounter requests;
    world.topObstacle1Rect.x = -obstacleWidth + 8;
    world.bottomObstacle1Rect.x = world.topObstacle1Rect.x;
    updateFlightFrame(*flight);
    ASSERT_EQ(world.score, 1);
    EXPECT_EQ(requests(Sound::point), 1);
    updateFlightFrame(*flight);
    EXPECT_EQ(requests(Sound::point), 1);
}

// A golden flight: 2 points, then a crash in step 253.
Replay bottomObstacleFlight()
{
    const ParsedReplay parsed =
        parseReplay(readFile(PIVRA_SOURCE_DIR "/tests/data/replays/bottom-obstacle.replay"));
    EXPECT_TRUE(parsed.replay);
    return parsed.replay.value_or(Replay{});
}

// Checking a replay, choosing it as the ghost and flying the ghost beside a
// flight add no sound of their own; watching it sounds its countdown, its
// points and its crash as the flight did when it was flown.
TEST_F(FlightSoundTest, OnlyAWatchedReplayIsHeard)
{
    const Replay flown = bottomObstacleFlight();
    ASSERT_EQ(flown.score, 2);
    const RequestCounter silent;
    EXPECT_TRUE(checkReplay(flown).inStep);
    ASSERT_TRUE(ghostOf(&flown));
    for (std::size_t i = 0; i < soundCount; ++i) {
        EXPECT_EQ(silent(static_cast<Sound>(i)), 0) << "sound " << i;
    }

    // The flight beside its own ghost: every sound once, as the flight
    // alone makes it.
    FlightWorld own;
    Flight beside = startReplayFlight(flown, own);
    beside.ghost = ghostOf(&flown);
    const RequestCounter besideItsGhost;
    while (!own.over) {
        updateFlightFrame(beside);
    }
    EXPECT_EQ(besideItsGhost(Sound::tick), 3);
    EXPECT_EQ(besideItsGhost(Sound::go), 1);
    EXPECT_EQ(besideItsGhost(Sound::point), flown.score);
    EXPECT_EQ(besideItsGhost(Sound::crash), 1);

    const RequestCounter heard;
    EXPECT_TRUE(watchReplay(flown).playback.inStep);
    EXPECT_EQ(heard(Sound::tick), 3);
    EXPECT_EQ(heard(Sound::go), 1);
    EXPECT_EQ(heard(Sound::point), flown.score);
    EXPECT_EQ(heard(Sound::crash), 1);
}

}  // namespace
