// Which sounds a flight asks for, and when: a flap per Space press, a tick
// as each countdown number first shows and the go with its image, a point
// per pair passed, a crash only when the flight ends in one. Counted through
// soundRequests, so no audio device is needed.
#include "core/game_state.h"
#include "platform/audio.h"
#include "play/flight.h"
#include "play/replays.h"
#include "support/files.h"
#include "support/headless.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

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
        startFlight();
    }
};

TEST_F(FlightSoundTest, EverySpacePressAsksForAFlap)
{
    const RequestCounter requests;
    pushKey(SDL_KEYDOWN, SDLK_SPACE);
    pushKey(SDL_KEYDOWN, SDLK_SPACE, 1);  // held: no new flap
    pushKey(SDL_KEYDOWN, SDLK_SPACE);
    handleFlightEvents();
    EXPECT_EQ(requests(Sound::flap), 2);
}

// Each frame, as many ticks as countdown numbers have shown, and the go once
// its image has: every cue sounds in the frame its image first shows, once.
TEST_F(FlightSoundTest, TheCountdownSoundsAsItsImagesShow)
{
    const RequestCounter requests;
    int frame = 0;
    while (!flightOver) {
        updateFlightFrame();
        ++frame;
        const int numbersShown = countdownShows(countdown3Rect) + countdownShows(countdown2Rect) +
                                 countdownShows(countdown1Rect);
        ASSERT_EQ(requests(Sound::tick), numbersShown) << "frame " << frame;
        ASSERT_EQ(requests(Sound::go), countdownShows(countdownGoRect) ? 1 : 0)
            << "frame " << frame;
    }
    EXPECT_EQ(requests(Sound::tick), 3);
    EXPECT_EQ(requests(Sound::go), 1);
}

TEST_F(FlightSoundTest, TheNextFlightCountsDownAgain)
{
    while (!flightOver) {
        updateFlightFrame();
    }
    flightOver = false;
    startFlight();
    const RequestCounter requests;
    while (!flightOver) {
        updateFlightFrame();
    }
    EXPECT_EQ(requests(Sound::tick), 3);
    EXPECT_EQ(requests(Sound::go), 1);
}

TEST_F(FlightSoundTest, ACrashSoundsOnceAndAWindowCloseNever)
{
    {
        const RequestCounter requests;
        while (!flightOver) {
            ASSERT_EQ(requests(Sound::crash), 0);
            updateFlightFrame();
        }
        EXPECT_EQ(requests(Sound::crash), 1);
    }
    flightOver = false;
    startFlight();
    const RequestCounter requests;
    pushQuit();
    handleFlightEvents();
    ASSERT_TRUE(flightOver);
    EXPECT_EQ(requests(Sound::crash), 0);
}

// Pair 1 one step from leaving the window on the left, far from the player.
TEST_F(FlightSoundTest, APassedPairSoundsAPoint)
{
    const RequestCounter requests;
    topObstacle1Rect.x = -obstacleWidth + 8;
    bottomObstacle1Rect.x = topObstacle1Rect.x;
    updateFlightFrame();
    ASSERT_EQ(score, 1);
    EXPECT_EQ(requests(Sound::point), 1);
    updateFlightFrame();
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

// Checking a replay and choosing it as the ghost fly it without a sound;
// watching it sounds its countdown, its points and its crash as the flight
// did when it was flown.
TEST_F(FlightSoundTest, OnlyAWatchedReplayIsHeard)
{
    const Replay flown = bottomObstacleFlight();
    ASSERT_EQ(flown.score, 2);
    const RequestCounter silent;
    EXPECT_TRUE(checkReplay(flown).inStep);
    setGhost(&flown);
    setGhost(nullptr);
    for (std::size_t i = 0; i < soundCount; ++i) {
        EXPECT_EQ(silent(static_cast<Sound>(i)), 0) << "sound " << i;
    }
    const RequestCounter heard;
    EXPECT_TRUE(watchReplay(flown).playback.inStep);
    EXPECT_EQ(heard(Sound::tick), 3);
    EXPECT_EQ(heard(Sound::go), 1);
    EXPECT_EQ(heard(Sound::point), flown.score);
    EXPECT_EQ(heard(Sound::crash), 1);
}

}  // namespace
