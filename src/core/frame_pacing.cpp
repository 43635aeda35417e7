/*
 * Integer arithmetic on microseconds that turns a refresh rate into an interval and an elapsed
 * time into a wait, rounded down for pacing and up for picture changes.
 */
#include "core/frame_pacing.h"

std::int64_t refreshIntervalMicros(int refreshRate)
{
    const int rate = refreshRate > 0 ? refreshRate : fallbackRefreshRate;
    return 1000000 / rate;
}

std::uint32_t pacingDelayMillis(std::int64_t elapsedMicros, std::int64_t intervalMicros)
{
    if (elapsedMicros < 0 || elapsedMicros >= intervalMicros) {
        return 0;
    }
    // At 60 Hz the interval is 16666: after 5000 the rest is 11666, so 11 ms.
    return static_cast<std::uint32_t>((intervalMicros - elapsedMicros) / 1000);
}

std::uint32_t pictureChangeDelayMillis(std::int64_t sinceChangeMicros)
{
    if (sinceChangeMicros < 0 || sinceChangeMicros >= pictureChangeMicros) {
        return 0;
    }
    // Right after a change, (333334 + 999) / 1000 gives 334 ms.
    return static_cast<std::uint32_t>((pictureChangeMicros - sinceChangeMicros + 999) / 1000);
}
