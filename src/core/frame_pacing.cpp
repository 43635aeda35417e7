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
    return static_cast<std::uint32_t>((intervalMicros - elapsedMicros) / 1000);
}
