// Feeds arbitrary requests to the daily board's handlers, on an SQLite
// database in memory, as strangers send them. The first byte picks the
// address and the method; the rest is the body, or the path's end. "@T" in
// a body becomes a ticket this board signed, so that the fuzzer reaches the
// checks behind the ticket's. Every answer must be a success or one of the
// board's refusals, word for word.
#include "board/handlers.h"
#include "board/sqlite_store.h"
#include "board/tickets.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// A fixed time: 2026-12-18 12:00 UTC. The seeds' flights are of that day.
constexpr std::int64_t fuzzNow = 1'797'595'200'000;
const std::string token = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";

struct Fixture {
    std::unique_ptr<Store> store = openSqliteStore(":memory:");
    std::unique_ptr<Board> board;
    std::string ticket;
    Fixture()
    {
        BoardLimits unlimited;
        unlimited.flightsPerTokenPerMinute = 1e12;
        unlimited.ticketsPerClientPerHour = 1e12;
        board = std::make_unique<Board>(
            *store, [] { return fuzzNow; },
            BoardSettings{"https://example.org/", unlimited, PageCatalogues{}});
        ticket = ticketText(newTicket({2026, 12, 18}, 100, fuzzNow - 3'600'000), store->secret());
    }
};

std::string withTickets(std::string body, const std::string& ticket)
{
    for (std::size_t at = body.find("@T"); at != std::string::npos;
         at = body.find("@T", at + ticket.size())) {
        body.replace(at, 2, ticket);
    }
    return body;
}

bool isKnownAnswer(const BoardResponse& answer)
{
    if (answer.status == 200 || answer.status == 201) {
        return true;
    }
    for (int refusal = 0; refusal <= static_cast<int>(Refusal::databaseAway); ++refusal) {
        const auto known = static_cast<Refusal>(refusal);
        if (answer.status == answerTo(known).status && answer.body == refusalBody(known)) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Fixture fixture;
    if (size == 0) {
        return 0;
    }
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    BoardRequest request{"POST", "/v1/flights", "Bearer " + token, "", "", "192.0.2.1"};
    switch (data[0] % 6) {
    case 0:
        request.body = withTickets(rest, fixture.ticket);
        break;
    case 1:
        request.target = "/v1/tickets";
        request.body = rest;
        break;
    case 2:
        request.method = "GET";
        request.target = "/v1/days/" + rest;
        break;
    case 3:
        request.method = "GET";
        request.target = "/v1/flights/" + rest;
        break;
    case 4:
        request.method = "DELETE";
        request.target = "/v1/players/me";
        request.authorization = rest;
        break;
    default:
        request.method = rest.substr(0, 8);
        request.target = rest.size() > 8 ? rest.substr(8) : "/";
        break;
    }
    if (!isKnownAnswer(fixture.board->handle(request))) {
        std::abort();
    }
    return 0;
}
