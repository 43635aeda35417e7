#include "platform/flap_timers.h"
#include "platform/sdl_state.h"
#include "play/flight.h"
#include "play/motion.h"
#include "support/headless.h"
#include "support/held_flap_timers.h"
#include "support/simulated_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The threads of this process, as /proc lists them: id and name.
std::map<std::string, std::string> threadsNow()
{
    std::map<std::string, std::string> threads;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        threads[task.path().filename().string()] = name;
    }
    return threads;
}

// The threads that ran before the first flap: the main thread and any that
// SDL or a sanitizer started. In these tests every other thread is a flap
// timer. A new thread is listed as soon as it is created, but takes its name
// only once it runs, so timers are told by their id and not by their name.
const std::map<std::string, std::string>& threadsBeforeAnyFlap()
{
    static const std::map<std::string, std::string> threads = threadsNow();
    return threads;
}

// The names of the flap timers alive now.
std::vector<std::string> flapTimerNames()
{
    std::vector<std::string> names;
    for (const auto& [id, name] : threadsNow()) {
        if (threadsBeforeAnyFlap().count(id) == 0) {
            names.push_back(name);
        }
    }
    return names;
}

int flapTimersRunning()
{
    return static_cast<int>(flapTimerNames().size());
}

// Patience while waiting for a state that the timers reach; it only ends a
// test in which they never do.
constexpr auto patience = std::chrono::seconds(30);

void waitForFlapTimersToEnd()
{
    const Clock::time_point deadline = Clock::now() + patience;
    while (flapTimersRunning() > 0 && Clock::now() < deadline) {
        SDL_Delay(1);
    }
    ASSERT_EQ(flapTimersRunning(), 0);
}

// Gives some input and counts the flap timers it started. They are held,
// so none can have ended by the time they are counted.
int flapTimersStartedBy(const std::function<void()>& input)
{
    const HeldFlapTimers held;
    input();
    return flapTimersRunning();
}

// No timer of an earlier test may clear `rising` in a later one.
class FlapTimerTest : public HeadlessTest {
protected:
    static void SetUpTestSuite()
    {
        HeadlessTest::SetUpTestSuite();
        // ThreadSanitizer starts a helper thread of its own when the first
        // thread is made; one short thread first lists it before any flap.
        std::thread([] {}).join();
        threadsBeforeAnyFlap();
    }
    void SetUp() override
    {
        waitForFlapTimersToEnd();
        HeadlessTest::SetUp();
    }
    void TearDown() override { waitForFlapTimersToEnd(); }
};

TEST_F(FlapTimerTest, APressStartsOneTimerNamedThreadingThatEndsTheRiseAfterOneFlap)
{
    HeldFlapTimers held;
    startFlap();
    EXPECT_TRUE(rising);
    ASSERT_TRUE(held.waitForTimers(1));
    EXPECT_EQ(flapTimerNames(), std::vector<std::string>{"threading"});
    EXPECT_EQ(held.advance(flapMillis - 1), 0);
    EXPECT_TRUE(rising) << "a millisecond before the end of the flap";
    EXPECT_EQ(held.advance(1), 1);
    EXPECT_FALSE(rising) << "at the end of the flap";
}

// The timer of an earlier press ends the rise of a later one: presses at 0
// and 150 ms give one rise that ends at 200 ms, not at 350 ms, and a press
// at 275 ms rises only until the second timer fires at 350 ms.
TEST_F(FlapTimerTest, EarlierTimersEndTheRiseOfLaterPresses)
{
    HeldFlapTimers held;
    startFlap();
    ASSERT_TRUE(held.waitForTimers(1));
    held.advance(150);
    startFlap();
    ASSERT_TRUE(held.waitForTimers(2));
    held.advance(49);
    EXPECT_TRUE(rising) << "at 199 ms";
    EXPECT_EQ(held.advance(1), 1);
    EXPECT_FALSE(rising) << "the first press's timer, at 200 ms, ends the second press's rise";
    held.advance(75);
    startFlap();
    ASSERT_TRUE(held.waitForTimers(2));
    held.advance(74);
    EXPECT_TRUE(rising) << "at 349 ms";
    EXPECT_EQ(held.advance(1), 1);
    EXPECT_FALSE(rising) << "the second press's timer, at 350 ms, ends the third press's rise";
    EXPECT_EQ(held.advance(125), 1) << "the third press's own timer fires at 475 ms";
    EXPECT_FALSE(rising);
}

// The ways that do flap are counted in flight_input_test.cpp.
TEST_F(FlapTimerTest, KeyRepeatsReleasesOtherKeysMotionsAndRightPressesStartNoFlap)
{
    const int started = flapTimersStartedBy([] {
        Flight flight = startFlight();
        pushKey(SDL_KEYDOWN, SDLK_SPACE, 1);
        pushKey(SDL_KEYUP, SDLK_SPACE);
        pushKey(SDL_KEYDOWN, SDLK_RETURN);
        pushMotion(100, 100);
        pushButton(100, 100, SDL_BUTTON_RIGHT);
        handleFlightEvents(flight);
    });
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(rising);
    EXPECT_EQ(SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0)
        << "ignored events are taken all the same";
}

TEST_F(FlapTimerTest, TwoSpaceKeyDownsInOneFrameStartTwoTimers)
{
    const int started = flapTimersStartedBy([] {
        Flight flight = startFlight();
        pushKey(SDL_KEYDOWN, SDLK_SPACE);
        pushKey(SDL_KEYDOWN, SDLK_SPACE);
        handleFlightEvents(flight);
    });
    EXPECT_EQ(started, 2);
}

TEST_F(FlapTimerTest, SpaceBehindAWindowCloseStillFlapsAndTheFrameIsDrawn)
{
    const HeldFlapTimers held;  // the flap lasts beyond the frame, however slow it is
    pushQuit();
    pushKey(SDL_KEYDOWN, SDLK_SPACE);
    runFlight();
    EXPECT_TRUE(flightOver);
    EXPECT_FALSE(gameOverActive);
    EXPECT_EQ(world.playerRect.y, startPlayerRect.y - verticalStep) << "the one frame rose";
    const SDL_Rect wholeWindow{0, 0, windowWidth, windowHeight};
    EXPECT_LT(countPixels(wholeWindow, rgbOf(clearColour)), windowWidth * windowHeight);
}

// A flap of the real desktop timer, started by Space in a flight on a
// display of 1000 Hz whose clock and the timers' move on together, a
// millisecond a frame: the steps it rises for, from the ledge.
int stepsAFlapRisesAt(int speed)
{
    resetGameState();
    gameSpeed = speed;
    constexpr int pressAfterFrame = 100;
    constexpr int quitAfterFrame = 600;  // 21 steps or more: the flap is long over
    int highest = startPlayerRect.y;
    HeldFlapTimers held;
    SimulatedDisplay display(1000, [&](int frame) {
        highest = std::min(highest, world.playerRect.y);
        if (frame == pressAfterFrame) {
            pushKey(SDL_KEYDOWN, SDLK_SPACE);
        } else if (frame > pressAfterFrame) {
            if (frame == pressAfterFrame + 1) {
                EXPECT_TRUE(held.waitForTimers(1)) << speed << " %";
            }
            held.advance(1);
        }
        if (frame == quitAfterFrame) {
            pushQuit();
        }
    });
    runFlight();
    return (startPlayerRect.y - highest) / verticalStep;
}

// The steps a flap rises for are the designed game's at every speed: the
// thread that ends it waits the flap's time stretched by the speed.
TEST_F(FlapTimerTest, AtEverySpeedTheRealTimersFlapRisesForTheDesignedSteps)
{
    const int designed = stepsAFlapRisesAt(designedSpeed);
    EXPECT_EQ(designed, 12) << "200 ms at 60 steps a second";
    for (int speed = designedSpeed - speedStep; speed >= slowestSpeed; speed -= speedStep) {
        EXPECT_EQ(stepsAFlapRisesAt(speed), designed) << speed << " %";
    }
}

}  // namespace

namespace {

// A flap rises for the same steps at every game speed: its timer waits 200
// ms of the game's time, however long that is in real time.
TEST(FlapTimerSpeed, AFlapRisesForTwoHundredMillisecondsOfTheGamesTime)
{
    for (int speed = designedSpeed; speed >= slowestSpeed; speed -= speedStep) {
        gameSpeed = speed;
        const auto gameMillis =
            static_cast<double>(gameTimeOf(flapMillisAtGameSpeed() * 1000, speed)) / 1000.0;
        EXPECT_NEAR(gameMillis, flapMillis, 1.0) << speed << " %";
    }
    gameSpeed = designedSpeed;
}

}  // namespace
