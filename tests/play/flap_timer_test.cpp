#include "core/game_state.h"
#include "platform/flap_timers.h"
#include "play/flight.h"
#include "play/motion.h"
#include "support/headless.h"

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

// Generous enough for a loaded machine; a timer that never fires still fails.
constexpr auto patience = std::chrono::seconds(5);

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

// Whether a flap timer is seen named "threading" before all timers are gone.
bool aFlapTimerIsNamedThreading()
{
    const Clock::time_point deadline = Clock::now() + patience;
    while (Clock::now() < deadline) {
        const std::vector<std::string> names = flapTimerNames();
        if (std::find(names.begin(), names.end(), "threading") != names.end()) {
            return true;
        }
        if (names.empty()) {
            return false;
        }
        SDL_Delay(1);
    }
    return false;
}

constexpr auto flap = std::chrono::milliseconds(flapMillis);

// How often a check that a busy machine made unsound is tried again.
constexpr int attempts = 5;

bool waitWhileRising()
{
    const Clock::time_point deadline = Clock::now() + patience;
    while (rising && Clock::now() < deadline) {
        SDL_Delay(1);
    }
    return !rising;
}

void waitForFlapTimersToEnd()
{
    const Clock::time_point deadline = Clock::now() + patience;
    while (flapTimersRunning() > 0 && Clock::now() < deadline) {
        SDL_Delay(1);
    }
    ASSERT_EQ(flapTimersRunning(), 0);
}

// Gives some input and counts the flap timers alive right after. A timer
// never ends sooner than a flap after its press, so the count holds every
// timer the input started when it was taken within a flap; on a machine too
// busy for that, the input is given again once all timers have ended.
int flapTimersStartedBy(const std::function<void()>& input)
{
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const Clock::time_point before = Clock::now();
        input();
        const int count = flapTimersRunning();
        if (Clock::now() - before < flap) {
            return count;
        }
        waitForFlapTimersToEnd();
    }
    ADD_FAILURE() << "the machine was too busy to count flap timers";
    return -1;
}

// Presses at 0 and 150 ms, and once more at about 275 ms, between the two
// timers. True when the clock shows that the first press's timer ended the
// rise and the second's ended the third press's rise: a rise seen ended
// sooner than a flap after a press was not ended by that press's own timer.
// False when the machine was too busy to tell, and when each press's own
// timer ended its rise.
bool earlierTimersEndLaterRises()
{
    const Clock::time_point first = Clock::now();
    startFlap();
    SDL_Delay(150);
    const Clock::time_point second = Clock::now();
    startFlap();
    if (Clock::now() - first >= flap || !waitWhileRising()) {
        return false;
    }
    const Clock::time_point ended = Clock::now();
    EXPECT_GE(ended - first, flap - std::chrono::milliseconds(5)) << "the first rise was short";
    if (ended - second >= flap) {
        return false;
    }
    // Halfway between the two timers, which leaves the most slack both ways.
    std::this_thread::sleep_until(first + std::chrono::milliseconds(275));
    const Clock::time_point third = Clock::now();
    startFlap();
    if (Clock::now() - second >= flap || !waitWhileRising()) {
        return false;
    }
    return Clock::now() - third < flap;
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

TEST_F(FlapTimerTest, APressKeepsRisingSetForAboutTwoHundredMilliseconds)
{
    EXPECT_EQ(flapTimersStartedBy(startFlap), 1);
    waitForFlapTimersToEnd();
    const Clock::time_point pressed = Clock::now();
    startFlap();
    EXPECT_TRUE(rising);
    EXPECT_TRUE(aFlapTimerIsNamedThreading());
    ASSERT_TRUE(waitWhileRising());
    // Never shorter than a flap (a few ms for rounding); the wide upper bound
    // only catches a timer that sleeps far too long, even on a busy machine.
    const auto risen =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - pressed);
    EXPECT_GE(risen, flap - std::chrono::milliseconds(5));
    EXPECT_LT(risen, 10 * flap);
}

TEST_F(FlapTimerTest, PressesAt0And150MsGiveOneRiseThatTheFirstTimerEnds)
{
    // The timer of an earlier press ends the rise of a later one: the second
    // press does not make the rise last until 350 ms, and a press between
    // 200 and 350 ms rises only until the second timer fires.
    bool shown = false;
    for (int attempt = 0; attempt < attempts && !shown; ++attempt) {
        shown = earlierTimersEndLaterRises();
        waitForFlapTimersToEnd();
    }
    EXPECT_TRUE(shown);
}

// The ways that do flap are counted in flight_input_test.cpp.
TEST_F(FlapTimerTest, KeyRepeatsReleasesOtherKeysMotionsAndRightPressesStartNoFlap)
{
    const int started = flapTimersStartedBy([] {
        pushKey(SDL_KEYDOWN, SDLK_SPACE, 1);
        pushKey(SDL_KEYUP, SDLK_SPACE);
        pushKey(SDL_KEYDOWN, SDLK_RETURN);
        pushMotion(100, 100);
        pushButton(100, 100, SDL_BUTTON_RIGHT);
        handleFlightEvents();
    });
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(rising);
    EXPECT_EQ(SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0)
        << "ignored events are taken all the same";
}

TEST_F(FlapTimerTest, TwoSpaceKeyDownsInOneFrameStartTwoTimers)
{
    const int started = flapTimersStartedBy([] {
        pushKey(SDL_KEYDOWN, SDLK_SPACE);
        pushKey(SDL_KEYDOWN, SDLK_SPACE);
        handleFlightEvents();
    });
    EXPECT_EQ(started, 2);
}

TEST_F(FlapTimerTest, SpaceBehindAWindowCloseStillFlapsAndTheFrameIsDrawn)
{
    pushQuit();
    pushKey(SDL_KEYDOWN, SDLK_SPACE);
    runFlight();
    EXPECT_TRUE(flightOver);
    EXPECT_FALSE(gameOverActive);
    EXPECT_EQ(playerRect.y, startPlayerRect.y - verticalStep) << "the one frame rose";
    const SDL_Rect wholeWindow{0, 0, windowWidth, windowHeight};
    EXPECT_LT(countPixels(wholeWindow, rgbOf(clearColour)), windowWidth * windowHeight);
}

}  // namespace
