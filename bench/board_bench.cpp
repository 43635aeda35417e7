// pivra-bench-board: what the daily board costs. Not a test: it passes or
// fails nothing, and prints two tables.
//  1. Flights verified and stored per second on one core: one thread calls
//     the board's handler with flights of 100, 1,000 and 10,000 points,
//     each with a ticket of its own, on SQLite (a file, synchronous=FULL)
//     and on PostgreSQL (a throwaway cluster); the rate per second of the
//     thread's CPU time, and per second of wall time (which waits for the
//     disk at every commit).
//  2. The answer times under load: the real program on loopback, clients at
//     once submitting real flights of 0 to 4 points; p50 and p99 of the
//     submissions' answers.
#include "board/board_time.h"
#include "board/handlers.h"
#include "board/secrets.h"
#include "board/store.h"
#include "board/tickets.h"
#include "board_process.h"
#include "core/flight_link.h"
#include "core/replay.h"
#include "piloted_flights.h"
#include "test_databases.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>

using nlohmann::json;

namespace {

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string tokenOf(int player)
{
    std::string bytes(32, '\0');
    bytes[0] = static_cast<char>(player & 0xff);
    bytes[1] = static_cast<char>((player >> 8) & 0xff);
    bytes[2] = static_cast<char>((player >> 16) & 0xff);
    bytes[31] = 'b';
    return base64url(bytes);
}

void measureThroughput(const std::string& kind)
{
    const std::int64_t now = systemClock()();
    const LocalDate day = utcDateAt(now);
    struct Size {
        int points;
        int flights;
    };
    for (const Size size : {Size{100, 600}, Size{1000, 300}, Size{10000, 30}}) {
        const Replay flight = pilotedFlight(day, designedSpeed, size.points);
        const std::string text = formatReplay(flight);
        const std::unique_ptr<Store> store = openStore(freshDatabase(kind));
        BoardLimits unlimited;
        unlimited.flightsPerTokenPerMinute = 1e12;
        Board board(*store, [now] { return now; },
                    {"https://example.org/", unlimited, PageCatalogues{}});
        const std::string secret = store->secret();
        std::vector<std::string> bodies;
        for (int i = 0; i < size.flights; ++i) {
            // Given four hours before: longer than any of these flights.
            const Ticket ticket = newTicket(day, designedSpeed, now - 4 * millisPerHour);
            bodies.push_back(json{
                {"ticket", ticketText(ticket, secret)},
                {"name", "Bench"},
                {"replay", text}}.dump());
        }
        const double cpu0 = threadCpuSeconds();
        const double wall0 = wallSeconds();
        int stored = 0;
        for (int i = 0; i < size.flights; ++i) {
            const BoardRequest request{"POST",
                                       "/v1/flights",
                                       "Bearer " + tokenOf(i + 1),
                                       "",
                                       bodies[static_cast<std::size_t>(i)],
                                       "127.0.0.1"};
            stored += board.handle(request).status == 201 ? 1 : 0;
        }
        const double cpu = threadCpuSeconds() - cpu0;
        const double wall = wallSeconds() - wall0;
        std::printf("| %s | %d | %zu B | %d/%d | %.0f | %.0f |\n", kind.c_str(), size.points,
                    text.size(), stored, size.flights, stored / cpu, stored / wall);
        std::fflush(stdout);
    }
}

// Clients at once on the real program: each takes its tickets, waits as
// long as its flights take, then submits them; the submissions' times.
void measureLoad(const std::string& kind, int clients, int flightsEach)
{
    BoardProcess process(freshDatabase(kind));
    const LocalDate day = utcDateAt(systemClock()());
    std::vector<Replay> flights;
    for (int points = 0; points <= 4; ++points) {
        flights.push_back(pilotedFlight(day, designedSpeed, points));
    }
    std::mutex mutex;
    std::vector<double> millis;
    int failures = 0;
    std::vector<std::thread> threads;
    for (int client = 0; client < clients; ++client) {
        threads.emplace_back([&, client] {
            std::vector<std::string> tickets;
            for (int i = 0; i < flightsEach; ++i) {
                const HttpAnswer ticket = httpRequest(
                    process.port(), "POST", "/v1/tickets",
                    json{{"day", dateText(day)}, {"speed", 100}}.dump(), tokenOf(client + 1));
                if (ticket.status == 201) {
                    tickets.push_back(json::parse(ticket.body)["ticket"]);
                }
            }
            std::this_thread::sleep_for(std::chrono::seconds(7));
            for (std::size_t i = 0; i < tickets.size(); ++i) {
                const Replay& flight = flights[(i + static_cast<std::size_t>(client)) % 5];
                const std::string body = json{
                    {"ticket", tickets[i]},
                    {"name", "Bench"},
                    {"replay",
                     formatReplay(flight)}}.dump();
                const double start = wallSeconds();
                const HttpAnswer answer =
                    httpRequest(process.port(), "POST", "/v1/flights", body,
                                tokenOf(client * 1000 + static_cast<int>(i) + 1));
                const double took = (wallSeconds() - start) * 1000;
                const std::lock_guard<std::mutex> lock(mutex);
                millis.push_back(took);
                failures += answer.status != 201;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::sort(millis.begin(), millis.end());
    const auto at = [&](double share) {
        return millis[std::min(millis.size() - 1, static_cast<std::size_t>(
                                                      share * static_cast<double>(millis.size())))];
    };
    std::printf("| %s | %d | %zu | %d | %.1f ms | %.1f ms |\n", kind.c_str(), clients,
                millis.size(), failures, at(0.5), at(0.99));
    std::fflush(stdout);
}

}  // namespace

int main()
{
    std::printf("Flights verified and stored, one thread:\n\n");
    std::printf("| Database | Points | Replay | Stored | Per CPU second | Per wall second |\n");
    std::printf("|---|---:|---:|---:|---:|---:|\n");
    for (const char* kind : {"sqlite", "postgresql"}) {
        measureThroughput(kind);
    }
    std::printf(
        "\nSubmissions under load, real program on loopback, flights of 0 to 4 points:\n\n");
    std::printf("| Database | Clients | Flights | Not 201 | p50 | p99 |\n");
    std::printf("|---|---:|---:|---:|---:|---:|\n");
    for (const char* kind : {"sqlite", "postgresql"}) {
        measureLoad(kind, 64, 8);
    }
    return 0;
}
