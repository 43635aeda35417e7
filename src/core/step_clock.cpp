#include "core/step_clock.h"

#include <chrono>

namespace {

ClockFunction currentClock = steadyClockMicros;

// A whole number of steps, at least one, when the time is that close to it.
std::int64_t snappedTicks(std::int64_t elapsedTicks)
{
    const std::int64_t steps = (elapsedTicks + stepTicks / 2) / stepTicks;
    const std::int64_t off = elapsedTicks - steps * stepTicks;
    const std::int64_t tolerance = snapToleranceMicros * ticksPerMicro;
    if (steps >= 1 && off <= tolerance && off >= -tolerance) {
        return steps * stepTicks;
    }
    return elapsedTicks;
}

}  // namespace

std::uint64_t steadyClockMicros()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

void setClock(ClockFunction clock)
{
    currentClock = clock ? clock : steadyClockMicros;
}

std::uint64_t clockMicros()
{
    return currentClock();
}

int stepsOwed(std::int64_t elapsedMicros, std::int64_t& leadTicks)
{
    // A clock that went backwards owes nothing; a stall of more than an hour
    // owes no more than one of an hour, which keeps the ticks far from overflow.
    constexpr std::int64_t hourMicros = 3600LL * 1000000;
    const std::int64_t elapsed =
        elapsedMicros < 0 ? 0 : (elapsedMicros < hourMicros ? elapsedMicros : hourMicros);
    const std::int64_t owedTicks = snappedTicks(elapsed * ticksPerMicro) - leadTicks;
    if (owedTicks <= 0) {
        leadTicks = -owedTicks;
        return 0;
    }
    const std::int64_t steps = (owedTicks + stepTicks - 1) / stepTicks;
    if (steps > maxStepsPerFrame) {
        leadTicks = 0;  // the time beyond the cap is dropped
        return maxStepsPerFrame;
    }
    leadTicks = steps * stepTicks - owedTicks;
    return static_cast<int>(steps);
}

void StepClock::restart(std::uint64_t nowMicros, int speedPercent)
{
    speed = speedPercent;
    // One step is 16,666.67 microseconds of the game's time; the frame
    // before is put a whole microsecond count of real time back, and
    // snapping takes the fraction away.
    const std::int64_t step = realTimeOf(stepTicks / ticksPerMicro, speed);
    lastFrameMicros = nowMicros - static_cast<std::uint64_t>(step);
    leadTicks = 0;
}

int StepClock::stepsFor(std::uint64_t nowMicros)
{
    const std::int64_t elapsed = static_cast<std::int64_t>(nowMicros - lastFrameMicros);
    lastFrameMicros = nowMicros;
    return stepsOwed(gameTimeOf(elapsed, speed), leadTicks);
}

double StepClock::progress() const
{
    return 1.0 - static_cast<double>(leadTicks) / static_cast<double>(stepTicks);
}
