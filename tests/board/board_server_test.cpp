// The real program over loopback: its limits as a client meets them (a
// slow sender, a body over 1 MiB, headers too large, too many connections),
// many clients submitting real flights at once, SIGKILL in the middle of
// that and a start again, SIGTERM, and its command line. The same tests run
// on SQLite and on PostgreSQL; on PostgreSQL the database also goes away
// and comes back.
#include "board/board_time.h"
#include "board/refusals.h"
#include "board/secrets.h"
#include "board_process.h"
#include "core/flight_link.h"
#include "core/flight_tape.h"
#include "core/replay.h"
#include "piloted_flights.h"
#include "test_databases.h"
#include "throwaway_cluster.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <map>
#include <mutex>
#include <set>
#include <thread>

using nlohmann::json;

namespace {

using namespace std::chrono_literals;

// The real clock's day in UTC, today somewhere while the test runs.
LocalDate boardDay()
{
    // The first call returns the clock, the second reads it.
    return utcDateAt(systemClock()());
}

// The player's number fills the first two bytes, low byte first, so that tokens differ between
// players: 300 is 0x012c and gives 2c 01. The token is the base64url text of all 32 bytes.
std::string tokenOf(int player)
{
    std::string bytes(32, '\0');
    bytes[0] = static_cast<char>(player & 0xff);
    bytes[1] = static_cast<char>(player >> 8);
    bytes[31] = 'y';
    return base64url(bytes);
}

// Steps run at 60 a second: an endStep of 600 is 600 * 1000 / 60 = 10000 ms, which realTimeOf then
// converts for the flight's speed. The 64-bit start keeps the product from overflowing an int.
std::int64_t millisOf(const Replay& flight)
{
    return realTimeOf(std::int64_t{flight.endStep} * 1000 / 60, flight.speed);
}

// The body is compared as well as the status, so another refusal that shares the status does not
// pass. An answer that was cut off fails too, because answered is then false.
bool isRefusalOf(const HttpAnswer& answer, Refusal refusal)
{
    return answer.answered && answer.status == answerTo(refusal).status &&
           answer.body == refusalBody(refusal);
}

// What a client was promised by a 201: the id the board gave and the exact replay text that was
// sent, kept so that a test can ask for the flight again and compare byte for byte.
struct Acknowledged {
    std::string id;
    int score;
    std::string replay;
};

// Short real flights of the board's day, 0 to 4 points: a few seconds each.
std::vector<Replay> shortFlights()
{
    std::vector<Replay> flights;
    for (int points = 0; points <= 4; ++points) {
        flights.push_back(pilotedFlight(boardDay(), designedSpeed, points));
    }
    return flights;
}

// Clients at once, each a player of its own: each takes its tickets, waits
// as long as its flights take, and submits them one after another.
class Load {
public:
    // The flights are piloted once, before any thread exists, and each thread gets its own copy.
    // The threads start here in the constructor's body, when the members they use through this are
    // already constructed.
    Load(int boardPort, int clients, int flightsEach) : port(boardPort)
    {
        const std::vector<Replay> flights = shortFlights();
        for (int client = 0; client < clients; ++client) {
            threads.emplace_back(
                [this, client, flightsEach, flights] { fly(client, flightsEach, flights); });
        }
    }
    // Clearing the list makes a second call harmless: a test calls wait() itself and the
    // destructor calls it again, and joining a thread twice would throw.
    void wait()
    {
        for (std::thread& thread : threads) {
            thread.join();
        }
        threads.clear();
    }
    // The threads hold this, so they must end before the members go; destroying a thread that is
    // still joinable would also terminate the program.
    ~Load() { wait(); }

    // Guards acknowledged and otherAnswers, which the clients append to while a test may be
    // reading; the two counters are atomic instead. After wait() no client is left and the tests
    // read without the lock.
    std::mutex mutex;
    std::vector<Acknowledged> acknowledged;
    std::atomic<int> serverErrors{0};
    std::atomic<int> unanswered{0};
    std::vector<std::string> otherAnswers;

private:
    // All tickets are taken first, so that one sleep lets the flight time pass for every one of
    // them. Sleeping per ticket would stretch the test by the number of flights.
    void fly(int client, int flightsEach, const std::vector<Replay>& flights)
    {
        std::vector<std::string> tickets;
        for (int i = 0; i < flightsEach; ++i) {
            const HttpAnswer ticket =
                httpRequest(port, "POST", "/v1/tickets",
                            json{{"day", dateText(boardDay())}, {"speed", 100}}.dump());
            // A ticket that was not granted is left out, so this client then submits fewer flights
            // than flightsEach.
            if (note(ticket, 201)) {
                tickets.push_back(json::parse(ticket.body)["ticket"]);
            }
        }
        std::int64_t longest = 0;
        for (const Replay& flight : flights) {
            longest = std::max(longest, millisOf(flight));
        }
        // Any ticket may end up with any of the flights, so the wait covers the longest, with half
        // a second to spare.
        std::this_thread::sleep_for(std::chrono::milliseconds(longest + 500));
        // Each client starts at a different place in the list, which mixes the scores that arrive
        // together. With five flights, client 3 submits numbers 3, 4, 0, 1 and so on.
        int i = client;
        for (const std::string& ticket : tickets) {
            const Replay& flight = flights[static_cast<std::size_t>(i++) % flights.size()];
            const std::string text = formatReplay(flight);
            const HttpAnswer answer = httpRequest(port, "POST", "/v1/flights",
                                                  json{{"ticket", ticket},
                                                       {"name", "Pilot " + std::to_string(client)},
                                                       {"replay", text}}
                                                      .dump(),
                                                  tokenOf(client + 1));
            if (note(answer, 201)) {
                const std::lock_guard<std::mutex> lock(mutex);
                acknowledged.push_back({json::parse(answer.body)["id"], flight.score, text});
            }
        }
    }

    // Sorts an answer for the tests to judge later, since it runs on the client threads. An answer
    // of 500 or above raises serverErrors and, when it is not the wanted one, is listed in
    // otherAnswers as well; a connection without a complete answer counts only as unanswered.
    bool note(const HttpAnswer& answer, int wanted)
    {
        if (!answer.answered) {
            ++unanswered;
            return false;
        }
        if (answer.status >= 500) {
            ++serverErrors;
        }
        if (answer.status != wanted) {
            const std::lock_guard<std::mutex> lock(mutex);
            otherAnswers.push_back(std::to_string(answer.status) + " " + answer.body);
            return false;
        }
        return true;
    }

    int port;
    std::vector<std::thread> threads;
};

// The whole board of the day: every row, page by page.
std::vector<json> wholeBoard(int port)
{
    std::vector<json> rows;
    // The loop has no end condition of its own: a page with fewer than 100 rows is the last. A
    // board of 96 rows takes one request, a board of exactly 200 takes a third that comes back
    // empty.
    for (int offset = 0;; offset += 100) {
        const HttpAnswer page = httpRequest(port, "GET",
                                            "/v1/days/" + dateText(boardDay()) +
                                                "?limit=100&offset=" + std::to_string(offset));
        EXPECT_EQ(page.status, 200) << page.body;
        const json body = json::parse(page.body);
        for (const json& row : body["flights"]) {
            rows.push_back(row);
        }
        if (body["flights"].size() < 100) {
            return rows;
        }
    }
}

// Ranks as the board must give them: by score, equal scores one rank.
void expectConsistentRanks(const std::vector<json>& rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        int higher = 0;
        for (const json& other : rows) {
            // The comparison adds 1 for each strictly higher score, so a row does not count itself
            // or its equals. Scores 4, 4, 2 must carry the ranks 1, 1, 3.
            higher += other["score"].get<int>() > rows[i]["score"].get<int>();
        }
        EXPECT_EQ(rows[i]["rank"], higher + 1) << i;
        // Ranks alone say nothing of the order of the rows, so neighbours are compared too; equal
        // scores may stand side by side.
        if (i > 0) {
            EXPECT_LE(rows[i]["score"].get<int>(), rows[i - 1]["score"].get<int>()) << i;
        }
    }
}

// GoogleTest builds a new fixture object for each test, so each test begins with its own
// freshDatabase.
class BoardServerTest : public testing::Test {
protected:
    std::string database = freshDatabase(PIVRA_BOARD_DATABASE);
};

TEST_F(BoardServerTest, ASlowSenderIsAnswered408AndHoldsUpNoOtherConnection)
{
    BoardProcess board(database, {"--request-timeout", "2"});
    const int slow = connectToPort(board.port());
    // The request stops inside a header's name and never gets its blank line, so the board is left
    // waiting until its two seconds are over.
    ASSERT_TRUE(sendAll(slow, "POST /v1/tickets HTTP/1.1\r\nHost: localhost\r\nContent-Le"));
    // Asked while the slow request is still unfinished: the health check must not have to wait for
    // it.
    EXPECT_EQ(httpRequest(board.port(), "GET", "/health").status, 200);
    const HttpAnswer answer = readAnswer(slow, 10'000);
    EXPECT_TRUE(isRefusalOf(answer, Refusal::tooSlow)) << answer.status << " " << answer.body;
    close(slow);
}

TEST_F(BoardServerTest, ABodyOverOneMebibyteIsRefusedBeforeItIsSent)
{
    BoardProcess board(database);
    const int fd = connectToPort(board.port());
    // 1048577 is 1024 * 1024 + 1, one byte over the limit. With no more than 1000 bytes of body
    // sent, the refusal has to come from the declared length.
    ASSERT_TRUE(sendAll(fd, "POST /v1/flights HTTP/1.1\r\nHost: localhost\r\n"
                            "Content-Length: 1048577\r\n\r\n"));
    ASSERT_TRUE(sendAll(fd, std::string(1000, '{')));
    const HttpAnswer answer = readAnswer(fd, 10'000);
    EXPECT_TRUE(isRefusalOf(answer, Refusal::bodyTooLarge)) << answer.status << " " << answer.body;
    close(fd);

    // The other side of the limit: exactly 1 MiB is let through to the JSON parser, and a body of
    // spaces is refused there for being no document.
    const HttpAnswer exactly =
        httpRequest(board.port(), "POST", "/v1/flights", std::string(1024 * 1024, ' '), tokenOf(1));
    EXPECT_TRUE(isRefusalOf(exactly, Refusal::malformedJson)) << exactly.status;
}

TEST_F(BoardServerTest, HeadersOverEightKibibytesAreRefused)
{
    BoardProcess board(database);
    const int fd = connectToPort(board.port());
    ASSERT_TRUE(sendAll(fd, "GET /health HTTP/1.1\r\nHost: localhost\r\nX-Long: " +
                                std::string(9000, 'a') + "\r\n\r\n"));
    const HttpAnswer answer = readAnswer(fd, 10'000);
    EXPECT_TRUE(isRefusalOf(answer, Refusal::headersTooLarge)) << answer.status;
    close(fd);
    // The limit holds for the request line as well, here with a path of more than 9000 characters
    // and no long header.
    const HttpAnswer longLine =
        httpRequest(board.port(), "GET", "/v1/days/" + std::string(9000, '1'));
    EXPECT_TRUE(isRefusalOf(longLine, Refusal::headersTooLarge)) << longLine.status;
}

TEST_F(BoardServerTest, ConnectionsPastTheLimitAreRefusedAndServedAgainOnceOthersClose)
{
    BoardProcess board(database, {"--max-connections", "3"});
    std::vector<int> open;
    // The three connections send nothing; being open is enough to use up the limit of 3.
    for (int i = 0; i < 3; ++i) {
        open.push_back(connectToPort(board.port()));
    }
    std::this_thread::sleep_for(300ms);  // until the board has taken all three
    const HttpAnswer refused = httpRequest(board.port(), "GET", "/health");
    EXPECT_TRUE(isRefusalOf(refused, Refusal::tooManyConnections)) << refused.status;
    close(open.back());
    open.pop_back();
    // Gives the board time to notice the close and free the place before the next request.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(httpRequest(board.port(), "GET", "/health").status, 200);
    for (const int fd : open) {
        close(fd);
    }
}

TEST_F(BoardServerTest, ManyClientsAtOnceAreEveryOneRankedAndNothingFails)
{
    const std::string playPage = "https://example.org/play/";
    BoardProcess board(database, {"--play-page", playPage});
    Load load(board.port(), 24, 4);
    load.wait();
    EXPECT_EQ(load.serverErrors, 0);
    EXPECT_EQ(load.unanswered, 0);
    // The text after << is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(load.otherAnswers.empty()) << load.otherAnswers.front();
    ASSERT_EQ(load.acknowledged.size(), 24U * 4U);
    const std::vector<json> rows = wholeBoard(board.port());
    std::set<std::string> onBoard;
    for (const json& row : rows) {
        onBoard.insert(row["id"].get<std::string>());
    }
    // The same number of rows as acknowledged flights, and below each acknowledged id among them:
    // none is lost and none is there that no client was told of.
    EXPECT_EQ(rows.size(), load.acknowledged.size());
    for (const Acknowledged& flight : load.acknowledged) {
        EXPECT_EQ(onBoard.count(flight.id), 1U) << flight.id;
    }
    expectConsistentRanks(rows);
    // A row's link leads to the play page, which opens the very flight.
    const HttpAnswer link = httpRequest(board.port(), "GET", rows.front()["link"]);
    // httpRequest does not follow redirects, so the 303 and its location can be looked at
    // directly.
    EXPECT_EQ(link.status, 303) << link.body;
    EXPECT_EQ(link.location.substr(0, playPage.size()), playPage);
    const ParsedReplay opened = parseFlightLink(link.location);
    ASSERT_TRUE(opened.replay) << link.location;
    EXPECT_EQ(
        formatReplay(*opened.replay),
        httpRequest(board.port(), "GET", "/v1/flights/" + rows.front()["id"].get<std::string>())
            .body);
}

TEST_F(BoardServerTest, EveryAcknowledgedFlightSurvivesSigkillInTheMiddleOfLoad)
{
    // The object outlives the kill and is started again, which keeps the port and the database for
    // the second run.
    auto board = std::make_unique<BoardProcess>(database);
    const int port = board->port();
    Load load(port, 24, 8);
    // Once some flights are acknowledged, while the others are on their way.
    for (int wait = 0; wait < 600; ++wait) {
        {
            // The lock lives in a block of its own and is released before the sleep; held through
            // it, the clients could not record their answers. The loop gives up after about 600 *
            // 20 ms, or 12 seconds.
            const std::lock_guard<std::mutex> lock(load.mutex);
            if (load.acknowledged.size() >= 40) {
                break;
            }
        }
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(board->stop(SIGKILL), 128 + SIGKILL);
    // Clients still at work now fail to connect and count as unanswered, which this test allows; a
    // status of 500 or above it does not.
    load.wait();
    EXPECT_EQ(load.serverErrors, 0);
    EXPECT_GE(load.acknowledged.size(), 40U);
    // The load is 24 * 8 = 192 flights. Fewer acknowledged ones show that the kill landed while
    // flights were still to come.
    EXPECT_LT(load.acknowledged.size(), 24U * 8U) << "the kill came after the load";

    board->start();
    for (const Acknowledged& flight : load.acknowledged) {
        const HttpAnswer replay = httpRequest(board->port(), "GET", "/v1/flights/" + flight.id);
        EXPECT_EQ(replay.status, 200) << flight.id;
        EXPECT_EQ(replay.body, flight.replay) << flight.id;
    }
    // Nothing half-written: every flight the board holds plays back whole.
    const std::vector<json> rows = wholeBoard(board->port());
    // There may be more rows than acknowledged flights: the kill can fall after a flight was
    // stored and before its 201 reached the client.
    EXPECT_GE(rows.size(), load.acknowledged.size());
    for (const json& row : rows) {
        const HttpAnswer replay =
            httpRequest(board->port(), "GET", "/v1/flights/" + row["id"].get<std::string>());
        const ParsedReplay parsed = parseReplay(replay.body);
        ASSERT_TRUE(parsed.replay) << row.dump();
        EXPECT_TRUE(checkReplay(*parsed.replay).inStep);
        EXPECT_EQ(parsed.replay->score, row["score"]);
    }
    expectConsistentRanks(rows);
}

TEST_F(BoardServerTest, SigtermEndsTheProgramWithIdleConnectionsOpen)
{
    BoardProcess board(database);
    const int idle = connectToPort(board.port());
    ASSERT_GE(idle, 0);
    // 0 means that the program ended by itself with success; had the signal's default action
    // killed it, stop() would give 128 + 15 = 143.
    EXPECT_EQ(board.stop(SIGTERM), 0);
    close(idle);
}

#ifdef PIVRA_BOARD_RESTARTS_DATABASE
TEST_F(BoardServerTest, WhileTheDatabaseIsAwayTheBoardSays503AndThenResumesByItself)
{
    BoardProcess board(database);
    const Replay flight = pilotedFlight(boardDay(), designedSpeed, 0);
    std::vector<std::string> tickets;
    for (int i = 0; i < 2; ++i) {
        const HttpAnswer ticket =
            httpRequest(board.port(), "POST", "/v1/tickets",
                        json{{"day", dateText(boardDay())}, {"speed", 100}}.dump());
        ASSERT_EQ(ticket.status, 201);
        tickets.push_back(json::parse(ticket.body)["ticket"]);
    }
    // The flight time has to pass before the database goes away, so that the submissions below
    // cannot fail for being too soon.
    std::this_thread::sleep_for(std::chrono::milliseconds(millisOf(flight) + 500));
    const auto submit = [&](const std::string& ticket) {
        return httpRequest(
            board.port(), "POST", "/v1/flights",
            json{{"ticket", ticket}, {"name", "Ada"}, {"replay", formatReplay(flight)}}.dump(),
            tokenOf(1));
    };

    throwawayCluster().stop();
    EXPECT_TRUE(isRefusalOf(httpRequest(board.port(), "GET", "/health"), Refusal::databaseAway));
    EXPECT_TRUE(isRefusalOf(submit(tickets[0]), Refusal::databaseAway));
    EXPECT_TRUE(isRefusalOf(httpRequest(board.port(), "GET", "/v1/days/" + dateText(boardDay())),
                            Refusal::databaseAway));
    throwawayCluster().start();

    // The board itself is not restarted; it gets 100 attempts, 100 ms apart, to find the database
    // again.
    int status = 0;
    for (int attempt = 0; attempt < 100 && status != 200; ++attempt) {
        status = httpRequest(board.port(), "GET", "/health").status;
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(status, 200);
    // The same ticket that met the 503 must still be good: the refused submission has not used it
    // up.
    const HttpAnswer stored = submit(tickets[0]);
    EXPECT_EQ(stored.status, 201) << stored.body << "\n" << board.log();
    // One row, not two: the attempt made without the database left nothing behind.
    EXPECT_EQ(wholeBoard(board.port()).size(), 1U);
}
#endif

// Once, in the SQLite program: the command line has nothing of a database.
#ifndef PIVRA_BOARD_RESTARTS_DATABASE
TEST(BoardCommandLine, HelpVersionAndAnUnknownOption)
{
    const std::string program = PIVRA_BOARD_PROGRAM;
    EXPECT_EQ(std::system((program + " --help >/dev/null").c_str()), 0);
    // The shell gives the exit status of the last command in a pipe, so this 0 is grep's and means
    // that the line was found.
    EXPECT_EQ(std::system((program + " --version | grep -q '^pivra-board '").c_str()), 0);
    // std::system returns a wait status, from which WEXITSTATUS takes the exit code; only for
    // success can it be compared with 0 directly.
    EXPECT_EQ(WEXITSTATUS(std::system((program + " --frobnicate 2>/dev/null").c_str())), 2);
    EXPECT_EQ(WEXITSTATUS(std::system((program + " 2>/dev/null").c_str())), 2);
    EXPECT_EQ(WEXITSTATUS(std::system((program + " --database mysql:x 2>/dev/null").c_str())), 2);
}

#endif

}  // namespace
