// Which sounds a flight asks for, and when: a flap per Space press, a tick
// as each countdown number first shows and the go with its image, a point
// per pair passed, a crash only when the flight ends in one. Counted through
// soundRequests, so no audio device is needed.
#include "core/game_state.h"
#include "platform/audio.h"
#include "play/flight.h"
#include "support/headless.h"

#include <gtest/gtest.h>

#include <array>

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
        const int numbersShown = countdownShows(world.countdown3Rect) + countdownShows(world.countdown2Rect) +
                                 countdownShows(world.countdown1Rect);
        ASSERT_EQ(requests(Sound::tick), numbersShown) << "frame " << frame;
        ASSERT_EQ(requests(Sound::go), countdownShows(world.countdownGoRect) ? 1 : 0)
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
    world.topObstacle1Rect.x = -obstacleWidth + 8;
    world.bottomObstacle1Rect.x = world.topObstacle1Rect.x;
    updateFlightFrame();
    ASSERT_EQ(world.score, 1);
    EXPECT_EQ(requests(Sound::point), 1);
    updateFlightFrame();
    EXPECT_EQ(requests(Sound::point), 1);
}

}  // namespace
