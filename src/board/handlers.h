// The board's answers: a request in, a response out. Each handler reads the
// request, checks it, stores what it must and answers; no socket is
// involved, so a test calls them directly with a clock it moves itself.
#pragma once

#include "board/board_time.h"
#include "board/page_languages.h"
#include "board/rate_limits.h"
#include "board/refusals.h"
#include "board/store.h"

#include <cstdint>
#include <mutex>
#include <string>

struct BoardRequest {
    std::string method;
    std::string target;  // the path and its query
    std::string authorization;
    std::string acceptLanguage;
    std::string body;
    std::string client;  // the peer's address: rate limits in memory only, never stored
};

struct BoardResponse {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::string location;  // where a redirect leads; empty for any other answer
};

BoardResponse refuse(Refusal refusal);

struct BoardLimits {
    double flightsPerTokenPerMinute = 10;
    double ticketsPerTokenPerHour = 120;
    double ticketsPerClientPerHour = 3000;
};

// A flight may arrive this much sooner than its steps take at its speed,
// plus a fiftieth of that: the clocks of the game and the board differ.
inline constexpr std::int64_t arrivalSlackMillis = 2000;
inline constexpr std::int64_t arrivalSlackShare = 50;
// Days kept, today's with them.
inline constexpr int keptDays = 30;
inline constexpr std::int64_t pruneEveryMillis = millisPerHour;
inline constexpr int defaultPageLimit = 50;
inline constexpr int maxPageLimit = 100;
inline constexpr int maxPageOffset = 1'000'000;
// The rows of each speed on the board page.
inline constexpr int pageRows = 20;

struct BoardSettings {
    std::string playPage;  // the browser game's address, where a flight's link leads in the end
    BoardLimits limits;
    PageCatalogues catalogues;  // the page's languages
};

class Board {
public:
    Board(Store& store, BoardClock clock, BoardSettings settings);
    BoardResponse handle(const BoardRequest& request);

private:
    BoardResponse route(const BoardRequest& request);
    BoardResponse takeTicket(const BoardRequest& request);
    BoardResponse submitFlight(const BoardRequest& request);
    BoardResponse showDay(std::string_view dayText, std::string_view query);
    BoardResponse fetchReplay(std::string_view id);
    BoardResponse playFlight(std::string_view id);
    BoardResponse forgetPlayer(const BoardRequest& request);
    BoardResponse health();
    BoardResponse boardPage(std::string_view acceptLanguage);
    void pruneNowAndThen(std::int64_t nowMillis);

    Store& store;
    BoardClock clock;
    BoardSettings settings;
    std::string secret;
    TokenBuckets flightsPerToken;
    TokenBuckets ticketsPerToken;
    TokenBuckets ticketsPerClient;
    std::mutex pruneMutex;
    std::int64_t lastPruneMillis = 0;
};
