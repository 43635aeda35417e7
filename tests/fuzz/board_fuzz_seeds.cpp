// make-board-fuzz-seeds <dir>: the board request fuzzer's seeds: real
// flights of the fuzzer's day (good, out of step, of another speed) in
// submissions with "@T" for the ticket, a ticket request, and a day's page.
#include "core/replay.h"
#include "piloted_flights.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

void writeSeed(const std::string& dir, const std::string& name, char route, const std::string& rest)
{
    std::ofstream file(dir + "/" + name, std::ios::binary);
    file << route << rest;
}

std::string submission(const Replay& flight)
{
    return nlohmann::json{{"ticket", "@T"}, {"name", "Ada"}, {"replay", formatReplay(flight)}}
        .dump();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-board-fuzz-seeds <dir>\n");
        return 2;
    }
    const std::string dir = argv[1];
    const LocalDate day{2026, 12, 18};
    Replay good = pilotedFlight(day, 100, 3);
    writeSeed(dir, "flight", 0, submission(good));
    writeSeed(dir, "slower-flight", 0, submission(pilotedFlight(day, 70, 1)));
    ++good.score;
    writeSeed(dir, "out-of-step", 0, submission(good));
    writeSeed(dir, "ticket", 1, R"({"day": "2026-12-18", "speed": 100})");
    writeSeed(dir, "day", 2, "2026-12-18?speed=100&offset=0&limit=10");
    writeSeed(dir, "replay", 3, "AAAAAAAAAAAAAAAA");
    writeSeed(dir, "forget", 4, "Bearer AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    writeSeed(dir, "page", 5, "GET     /");
    return 0;
}
