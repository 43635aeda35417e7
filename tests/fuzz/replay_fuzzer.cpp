// Feeds arbitrary bytes to the replay reader, as the game reads a kept
// replay file or one given on its command line. Whatever it reads must
// write out and read back as the same flight.
#include "core/replay.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParsedReplay parsed = parseReplay(text);
    if (parsed.replay.has_value() == (parsed.problem != ReplayProblem::none)) {
        std::abort();  // a replay and a problem, or neither
    }
    if (parsed.replay) {
        const ParsedReplay again = parseReplay(formatReplay(*parsed.replay));
        if (!again.replay || !(*again.replay == *parsed.replay)) {
            std::abort();
        }
    }
    return 0;
}
