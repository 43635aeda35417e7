// The flap timers in real time: both ways of timing a flap give the same
// rise, set at once and cleared no sooner than one flap later, and the
// browser's SDL timer fires once only. Every other flap timer test holds
// the timers (support/held_flap_timers.h) instead of waiting for them.
#include "core/game_state.h"
#include "platform/flap_timers.h"
#include "play/motion.h"
#include "support/headless.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ostream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto flap = std::chrono::milliseconds(flapMillis);
// Only a timer that never fires meets it.
constexpr auto patience = std::chrono::seconds(30);

struct FlapTiming {
    const char* name;
    void (*start)();
};

std::ostream& operator<<(std::ostream& out, const FlapTiming& timing)
{
    return out << timing.name;
}

class FlapAlarmTest : public HeadlessTest, public ::testing::WithParamInterface<FlapTiming> {};

bool waitWhileRising()
{
    const Clock::time_point deadline = Clock::now() + patience;
    while (rising && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !rising;
}

TEST_P(FlapAlarmTest, RisesForAtLeastOneFlap)
{
    rising = true;
    const Clock::time_point started = Clock::now();
    GetParam().start();
    EXPECT_TRUE(waitWhileRising()) << GetParam().name << " never ended the rise";
    // A timer sleeps at least its time; a few ms for the rounding of its
    // clock. How much longer it takes depends on the machine alone.
    const auto risen =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
    EXPECT_GE(risen, flap - std::chrono::milliseconds(5)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(BothWays, FlapAlarmTest,
                         ::testing::Values(FlapTiming{"thread", startFlapThread},
                                           FlapTiming{"sdlTimer", [] { startFlapAlarm(); }}),
                         [](const ::testing::TestParamInfo<FlapTiming>& tested) {
                             return std::string(tested.param.name);
                         });

Uint32 SDLCALL markFired(Uint32 /*interval*/, void* fired)
{
    static_cast<std::atomic<bool>*>(fired)->store(true);
    return 0;
}

// An SDL timer whose callback returns its interval comes again and again;
// the flap alarm's must end after one. SDL runs its timers one after the
// other on one thread, so once a timer started after the alarm has fired,
// the alarm has fired and SDL has done with it: it is no longer pending,
// and removing it finds nothing to cancel.
TEST(FlapAlarm, EndsAfterOnePeriod)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
    rising = true;
    const SDL_TimerID alarm = startFlapAlarm();
    ASSERT_NE(alarm, 0) << SDL_GetError();
    ASSERT_TRUE(waitWhileRising()) << "the alarm never fired";
    std::atomic<bool> fired{false};
    ASSERT_NE(SDL_AddTimer(1, markFired, &fired), 0) << SDL_GetError();
    const Clock::time_point deadline = Clock::now() + patience;
    while (!fired && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(fired);
    EXPECT_FALSE(SDL_RemoveTimer(alarm)) << "the alarm was still pending after it fired";
    SDL_QuitSubSystem(SDL_INIT_TIMER);
}

}  // namespace
