// Feeds arbitrary links to the link reader, as the game reads one given on
// its command line or opened by the page. Bytes that start with '#' are
// the link itself; any others are written into a link's fragment first, so
// that the fuzzer reaches the inflater with streams of its own making.
// Whatever the reader takes must make a link that reads back as the same
// flight.
#include "core/flight_link.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const bool isLink = !bytes.empty() && bytes.front() == '#';
    const ParsedReplay parsed = parseFlightLink(
        isLink ? std::string(bytes) : std::string(flightFragmentStart) + base64url(bytes));
    if (parsed.replay.has_value() == (parsed.problem != ReplayProblem::none)) {
        std::abort();  // a replay and a problem, or neither
    }
    if (parsed.replay) {
        const ParsedReplay again = parseFlightLink(flightLink("", *parsed.replay));
        if (!again.replay || !(*again.replay == *parsed.replay)) {
            std::abort();
        }
    }
    return 0;
}
