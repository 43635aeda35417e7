// Both ways of timing a flap give the same rise: set at once, cleared one
// flap's time later, whichever way timed it.
#include "core/game_state.h"
#include "platform/flap_timers.h"
#include "play/motion.h"
#include "support/headless.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto flap = std::chrono::milliseconds(flapMillis);

struct FlapTiming {
    const char* name;
    void (*start)();
};

class FlapAlarmTest : public HeadlessTest, public ::testing::WithParamInterface<FlapTiming> {};

TEST_P(FlapAlarmTest, RisesForOneFlap)
{
    rising = true;
    const Clock::time_point started = Clock::now();
    GetParam().start();
    while (rising && Clock::now() - started < 50 * flap) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto risen =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
    EXPECT_FALSE(rising) << GetParam().name << " never ended the rise";
    // Never shorter than a flap (a few ms for rounding); the wide upper bound
    // only catches a timer far too slow, even on a busy machine.
    EXPECT_GE(risen, flap - std::chrono::milliseconds(5)) << GetParam().name;
    EXPECT_LT(risen, 10 * flap) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(BothWays, FlapAlarmTest,
                         ::testing::Values(FlapTiming{"thread", startFlapThread},
                                           FlapTiming{"sdlTimer", startFlapAlarm}),
                         [](const ::testing::TestParamInfo<FlapTiming>& tested) {
                             return std::string(tested.param.name);
                         });

}  // namespace
