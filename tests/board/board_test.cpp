// The board's answers, called as functions with a clock the test moves:
// every refusal with its status and sentence and nothing stored, the ranks
// of a day, names, tickets, limits, forgetting and pruning. Each test runs
// on SQLite and on PostgreSQL, with the same store behind the same board.
#include "board/handlers.h"
#include "board/secrets.h"
#include "board/tickets.h"
#include "core/flight_link.h"
#include "core/flight_tape.h"
#include "core/replay.h"
#include "piloted_flights.h"
#include "test_databases.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>

using nlohmann::json;

namespace {

// Several tests write this date out in their targets and bodies as 2026-12-18, and others count
// days from it, so changing it means changing those too.
constexpr LocalDate today{2026, 12, 18};
constexpr LocalDate yesterday{2026, 12, 17};
const std::string playPage = "https://example.org/play/";

// The time in UTC as milliseconds since the epoch, built from whole days, hours and minutes. For
// the day after the epoch at 12:00 it is 86,400,000 + 43,200,000 = 129,600,000.
std::int64_t millisAt(const LocalDate& day, int hour, int minute = 0)
{
    return daysSinceEpoch(day) * millisPerDay + hour * millisPerHour + minute * millisPerMinute;
}

// The player's number is the first of the 32 bytes, so different small numbers give different
// tokens and the same number gives the same player again.
std::string tokenOf(int player)
{
    std::string bytes(32, '\0');
    bytes[0] = static_cast<char>(player);
    bytes[31] = 'x';
    return base64url(bytes);
}

// Flights of today's course at 100 %, by the score they ended with.
const std::map<int, Replay>& flightsByScore()
{
    // Built on the first call and shared by all later ones, since each entry has to be piloted.
    // The key is the score the flight really ended with; should two targets end on the same score,
    // emplace keeps the first.
    static const std::map<int, Replay> flights = [] {
        std::map<int, Replay> byScore;
        for (int points = 0; points <= 6; ++points) {
            const Replay flight = pilotedFlight(today, designedSpeed, points);
            byScore.emplace(flight.score, flight);
        }
        return byScore;
    }();
    return flights;
}

const Replay& someFlight()
{
    // The map is ordered by score, so its last entry is the highest. The reference stays valid
    // because the map is static.
    return flightsByScore().rbegin()->second;
}

// 60 steps make a second: 1800 steps are 30,000 ms before realTimeOf converts them for the speed.
std::int64_t millisOf(const Replay& flight)
{
    return realTimeOf(std::int64_t{flight.endStep} * 1000 / 60, flight.speed);
}

// The game's catalogues as the build compiled them, read once.
const PageCatalogues& builtCatalogues()
{
    static const PageCatalogues catalogues = PageCatalogues::fromFolder(PIVRA_LOCALE_DIR);
    return catalogues;
}

class BoardTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        // Runs before each test, so each has an empty database of the kind given by the parameter.
        store = openStore(freshDatabase(GetParam()));
        ASSERT_TRUE(store);
        makeBoard({});
    }

    // Puts a new board on the same store, so a test can change the limits and keep what is stored.
    // The clock reads now at each call: a test moves time for the board just by assigning to it.
    void makeBoard(BoardLimits limits)
    {
        board = std::make_unique<Board>(
            *store, [this] { return now; }, BoardSettings{playPage, limits, builtCatalogues()});
    }

    // An empty token sends no authorization at all, not a "Bearer " with nothing after it. The
    // client address is the same for each call, so a limit per client adds up over a test.
    BoardResponse call(const std::string& method, const std::string& target,
                       const std::string& body = "", const std::string& token = "")
    {
        BoardRequest request{method, target, token.empty() ? "" : "Bearer " + token,
                             "",     body,   "192.0.2.1"};
        return board->handle(request);
    }

    BoardResponse pageIn(const std::string& acceptLanguage)
    {
        return board->handle({"GET", "/", "", acceptLanguage, "", "192.0.2.1"});
    }

    // Defaults to a ticket for today at the designed speed. The status is checked here, so a
    // refused ticket shows up with the board's answer and not just as a failed parse.
    std::string takeTicket(const LocalDate& day = today, int speed = designedSpeed)
    {
        const BoardResponse answer =
            call("POST", "/v1/tickets", json{{"day", dateText(day)}, {"speed", speed}}.dump());
        EXPECT_EQ(answer.status, 201) << answer.body;
        return json::parse(answer.body)["ticket"].get<std::string>();
    }

    BoardResponse submit(const std::string& ticket, const std::string& name,
                         const std::string& replayText, int player = 1)
    {
        return call("POST", "/v1/flights",
                    json{{"ticket", ticket}, {"name", name}, {"replay", replayText}}.dump(),
                    tokenOf(player));
    }

    // Takes a ticket, lets the flight's time pass, submits it.
    BoardResponse fly(const Replay& flight, const std::string& name = "Ada", int player = 1)
    {
        // The ticket is taken for the flight's own course and speed, so the flight must name a
        // course: the optional is read without a check.
        const std::string ticket = takeTicket(*flight.course, flight.speed);
        // Leaves a second more than the flight lasts. Time therefore moves on with each call, and
        // flights flown one after another have different submission times.
        now += millisOf(flight) + 1000;
        return submit(ticket, name, formatReplay(flight), player);
    }

    // Asks the store directly, past the board and its limits, so that "nothing stored" is not
    // judged by the board's own answers. It uses the total of the day, not the length of the page.
    int flightsOn(const LocalDate& day, int speed = designedSpeed)
    {
        return store->pageOfDay(day, speed, 0, 100).total;
    }

    // Declared before the board, which is built on it, so that it is destroyed after the board.
    std::unique_ptr<Store> store;
    std::unique_ptr<Board> board;
    // Noon UTC is the moment from which yesterday is over everywhere on Earth, while today is
    // still open.
    std::int64_t now = millisAt(today, 12);
};

// Both halves of a refusal are compared, its status and its exact body; the label names the case
// when one of many fails.
void expectRefusal(const BoardResponse& answer, Refusal refusal, const std::string& label)
{
    EXPECT_EQ(answer.status, answerTo(refusal).status) << label << ": " << answer.body;
    EXPECT_EQ(answer.body, refusalBody(refusal)) << label;
}

// A copy of a flight with one thing changed.
Replay changed(Replay flight, const std::function<void(Replay&)>& change)
{
    // The flight came in by value, so the change touches the copy and leaves the shared flights of
    // flightsByScore as they were.
    change(flight);
    return flight;
}

// Records 600 steps, ten seconds, with the input held at true throughout. The tape is a genuine
// recording, so its text is in step with the game and the refusal can only be for where it flew.
std::string climbingFlightText()
{
    FlightWorld world = takeOff(startPlayerRect.x, courseStateOf(today));
    FlightTape tape = recordingTape(world, 1, today, designedSpeed);
    for (int step = 0; step < 600; ++step) {
        stepOnTape(world, tape, true);
    }
    return formatReplay(*finishTape(tape, world));
}

// The body is a function because the ticket does not exist yet when the list is made: the test
// takes a new one for each case and passes it in.
struct HostileFlight {
    const char* name;
    std::function<std::string(const std::string& ticket)> body;
    Refusal refusal;
    std::int64_t waitMillis = 60 * millisPerSecond;  // between the ticket and the submission
};

std::string flightBody(const std::string& ticket, const std::string& replayText,
                       const std::string& name = "Ada")
{
    return json{{"ticket", ticket}, {"name", name}, {"replay", replayText}}.dump();
}

std::vector<HostileFlight> hostileFlights()
{
    const Replay& good = someFlight();
    const std::string goodText = formatReplay(good);
    // The inner function captures the text by value; it is called after hostileFlights has
    // returned, when the locals are gone.
    const auto withReplay = [](std::string text) {
        return [text](const std::string& ticket) { return flightBody(ticket, text); };
    };
    // The name is a std::string and not a C string, so that "Ada\0x", built with its length of 5,
    // keeps the NUL and the x behind it.
    const auto withName = [goodText](std::string name) {
        return [goodText, name](const std::string& ticket) {
            return flightBody(ticket, goodText, name);
        };
    };
    // One rising turn is enough text to claim a flight of maxReplaySteps steps. Only a minute
    // passes after the ticket, and the refusal expected is the one for the time.
    const Replay longestClaim = changed(good, [](Replay& r) {
        r.risingTurns = {1};
        r.end = FlightEnd::left;
        r.endStep = maxReplaySteps;
    });
    // Each entry is wrong in one respect and names the refusal for it. The case "too soon" waits
    // one millisecond less than the flight's time minus a fiftieth and two seconds: for a flight
    // of 30,000 ms that is 30,000 - 600 - 2,000 - 1 = 27,399 ms. Entries without a time of their
    // own wait a minute.
    return {
        {"garbage", [](const std::string&) { return std::string("\x01\xff garbage {"); },
         Refusal::malformedJson},
        {"truncated body",
         [goodText](const std::string& ticket) {
             // Half of the text lacks at least the closing brace, so it cannot be a complete JSON
             // object.
             const std::string whole = flightBody(ticket, goodText);
             return whole.substr(0, whole.size() / 2);
         },
         Refusal::malformedJson},
        {"an array", [](const std::string&) { return std::string("[1, 2]"); },
         Refusal::malformedJson},
        {"arrays nested half a million deep",
         [](const std::string&) { return std::string(500'000, '[') + std::string(500'000, ']'); },
         Refusal::malformedJson},
        {"a replay that is a number",
         [](const std::string& ticket) {
             // Valid JSON with the right fields, one of them of the wrong type; it gets the same
             // refusal as text that is no JSON.
             return json{{"ticket", ticket}, {"name", "Ada"}, {"replay", 7}}.dump();
         },
         Refusal::malformedJson},
        {"no name",
         [goodText](const std::string& ticket) {
             return json{{"ticket", ticket}, {"replay", goodText}}.dump();
         },
         Refusal::malformedJson},
        {"not a replay", withReplay("pivra-lusko replay 1\ngarbage\n"), Refusal::notAReplay},
        {"an oversized replay", withReplay(std::string(2 * 1024 * 1024, 'x')), Refusal::notAReplay},
        {"a claim of the longest flight", withReplay(formatReplay(longestClaim)), Refusal::tooSoon},
        {"out of step", withReplay(formatReplay(changed(good, [](Replay& r) { ++r.score; }))),
         Refusal::outOfStep},
        {"another day's course",
         withReplay(formatReplay(pilotedFlight(yesterday, designedSpeed, 2))),
         Refusal::otherCourse},
        {"every day's course",
         withReplay(formatReplay(changed(good, [](Replay& r) { r.course.reset(); }))),
         Refusal::otherCourse},
        {"today's date with another generator, which the reader refuses",
         withReplay(formatReplay(changed(good, [](Replay& r) { r.generatorState ^= 1; }))),
         Refusal::notAReplay},
        {"a wrong speed", withReplay(formatReplay(pilotedFlight(today, 70, 2))),
         Refusal::otherSpeed},
        {"over an obstacle", withReplay(climbingFlightText()), Refusal::overObstacle},
        {"too soon after its ticket", withReplay(goodText), Refusal::tooSoon,
         millisOf(good) - millisOf(good) / 50 - 2000 - 1},
        {"a forged ticket",
         [goodText](std::string ticket) {
             // Swaps the last character for one that surely differs: a 0 becomes 1, anything else
             // becomes 0. The rest of the ticket stays as the board gave it.
             ticket.back() = ticket.back() == '0' ? '1' : '0';
             return flightBody(ticket, goodText);
         },
         Refusal::forgedTicket},
        {"a ticket of another board",
         [goodText](const std::string&) {
             // Well formed and for the right day and speed, but made with a different secret, so
             // only the check of the signature can tell it apart.
             return flightBody(ticketText(newTicket(today, 100, 0), "another secret"), goodText);
         },
         Refusal::forgedTicket},
        {"a name too short", withName("Al"), Refusal::badName},
        {"a name too long", withName("Abcdefghijklmnopq"), Refusal::badName},
        {"a name of two scripts", withName("Adaд"), Refusal::badName},
        {"a name with a symbol", withName("Ada€"), Refusal::badName},
        {"a name with a NUL", withName(std::string("Ada\0x", 5)), Refusal::badName},
        {"a name that is not UTF-8",
         [goodText](const std::string& ticket) {
             // dump() throws on text that is not UTF-8, so the body is made with a valid name
             // first and its four bytes are then replaced by four others. c3 opens a two-byte
             // character and 28 cannot continue it. The object's keys are written in sorted order,
             // so the name is the first place where "Adam" can occur.
             const std::string body = flightBody(ticket, goodText, "Adam");
             const std::size_t name = body.find("Adam");
             return body.substr(0, name) + "Ad\xc3\x28" + body.substr(name + 4);
         },
         Refusal::malformedJson},
        {"a name with a refused word", withName("the Idiot"), Refusal::refusedWord},
        {"a name with a refused word in Russian", withName("Иван-дурак"), Refusal::refusedWord},
    };
}

TEST_P(BoardTest, EveryHostileFlightIsRefusedWithItsReasonAndNothingStored)
{
    // All cases run against one board and one store, so each must leave the day empty for the
    // counts of the next.
    for (const HostileFlight& hostile : hostileFlights()) {
        const std::string ticket = takeTicket();
        now += hostile.waitMillis;
        const BoardResponse answer = call("POST", "/v1/flights", hostile.body(ticket), tokenOf(1));
        expectRefusal(answer, hostile.refusal, hostile.name);
        // Yesterday's course and the speed 70 appear among the cases, so those boards are counted
        // too: a flight filed under its own claim would show up there.
        EXPECT_EQ(flightsOn(today), 0) << hostile.name;
        EXPECT_EQ(flightsOn(yesterday), 0) << hostile.name;
        EXPECT_EQ(flightsOn(today, 70), 0) << hostile.name;
        // The refused flight left its ticket unused: a good one ranks with it.
        if (hostile.refusal != Refusal::forgedTicket && hostile.refusal != Refusal::malformedJson) {
            // In the case "too soon" the ticket is still too young for a good flight, so the whole
            // flight time is added first.
            now += millisOf(someFlight());
            EXPECT_EQ(submit(ticket, "Ada", formatReplay(someFlight()), 2).status, 201)
                << hostile.name;
            // Takes the good flight out again, or the next case would find one flight where it
            // expects none. The store knows a player by the SHA-256 of the token, not by the
            // token.
            store->forgetPlayer(sha256Hex(tokenOf(2)));
        }
        now += millisPerMinute;  // past the limit of flights a minute
    }
}

TEST_P(BoardTest, AUsedAnExpiredAndAnUnsignedTicketRankNothing)
{
    const Replay& flight = someFlight();
    const std::string ticket = takeTicket();
    now += millisOf(flight) + 1000;
    ASSERT_EQ(submit(ticket, "Ada", formatReplay(flight)).status, 201);
    // A different player tries the same ticket: it is used up for everyone, not only for the
    // player who flew with it.
    expectRefusal(submit(ticket, "Ada", formatReplay(flight), 2), Refusal::usedTicket, "used");
    EXPECT_EQ(flightsOn(today), 1);

    // Today's ticket once today is over everywhere: at 12:00 UTC tomorrow.
    const std::string late = takeTicket();
    now = millisAt({2026, 12, 19}, 12);
    expectRefusal(submit(late, "Ada", formatReplay(flight), 3), Refusal::expiredTicket, "expired");
    // An empty ticket is refused as forged, not as expired, although the day is over by now.
    expectRefusal(submit("", "Ada", formatReplay(flight), 4), Refusal::forgedTicket, "empty");
    EXPECT_EQ(flightsOn(today), 1);
}

TEST_P(BoardTest, ATicketIsGivenWhileItsDayIsTodaySomewhereOnEarth)
{
    struct Case {
        std::int64_t at;
        LocalDate day;
        int status;
    };
    // A day is open from its first midnight on Earth, at UTC+14, to its last, at UTC-12. Seen from
    // UTC, tomorrow opens at 10:00 today and yesterday closes at 12:00 today; the cases stand on
    // both sides of each edge. The last one has the right month and day in the wrong year.
    const Case cases[] = {
        {millisAt(today, 11, 59), yesterday, 201},      // 23:59 at UTC-12
        {millisAt(today, 12, 0), yesterday, 422},       // over at UTC-12 too
        {millisAt(today, 9, 59), {2026, 12, 19}, 422},  // 23:59 at UTC+14
        {millisAt(today, 10, 0), {2026, 12, 19}, 201},  // midnight at UTC+14
        {millisAt(today, 12, 0), today, 201},
        {millisAt(today, 12, 0), {2025, 12, 18}, 422},
    };
    for (const Case& c : cases) {
        now = c.at;
        const BoardResponse answer =
            call("POST", "/v1/tickets", json{{"day", dateText(c.day)}, {"speed", 100}}.dump());
        EXPECT_EQ(answer.status, c.status) << dateText(c.day) << " at " << c.at;
    }
    // A field that is there with a value the board does not take has a refusal of its own; a field
    // that is missing, as in the third of these, counts as malformed JSON.
    expectRefusal(call("POST", "/v1/tickets", R"({"day": "2026-12-18", "speed": 75})"),
                  Refusal::badSpeed, "75 %");
    expectRefusal(call("POST", "/v1/tickets", R"({"day": "2026-02-30", "speed": 100})"),
                  Refusal::badDay, "30 February");
    expectRefusal(call("POST", "/v1/tickets", R"({"day": "2026-12-18"})"), Refusal::malformedJson,
                  "no speed");
    expectRefusal(call("POST", "/v1/tickets", "{"), Refusal::malformedJson, "truncated");
}

TEST_P(BoardTest, EqualScoresShareARankAndTheEarlierFlightIsListedFirst)
{
    const auto& byScore = flightsByScore();
    // The three flights come from the first, second and last entry. With fewer than three scores
    // the middle one and the highest would be the same flight.
    ASSERT_GE(byScore.size(), 3U);
    auto it = byScore.begin();
    const Replay& low = (it++)->second;
    const Replay& middle = (it++)->second;
    const Replay& high = byScore.rbegin()->second;
    struct Submitted {
        const Replay* flight;
        int player;
        const char* name;
        int rank;
        int of;
    };
    // Rank and total are those at the moment of submission. "First" is 1 of 1 until "Second" beats
    // it; "Third" ties with "First" and is 2 of 3; "Fourth" has three better flights before it and
    // is 4 of 4, so rank 3 is skipped.
    const Submitted order[] = {
        {&middle, 1, "First", 1, 1},
        {&high, 2, "Second", 1, 2},
        {&middle, 3, "Third", 2, 3},
        {&low, 4, "Fourth", 4, 4},
    };
    std::vector<std::string> ids;
    for (const Submitted& s : order) {
        const BoardResponse answer = fly(*s.flight, s.name, s.player);
        ASSERT_EQ(answer.status, 201) << answer.body;
        const json body = json::parse(answer.body);
        EXPECT_EQ(body["rank"], s.rank) << s.name;
        EXPECT_EQ(body["of"], s.of) << s.name;
        ids.push_back(body["id"]);
    }
    const json day = json::parse(call("GET", "/v1/days/2026-12-18").body);
    EXPECT_EQ(day["total"], 4);
    // The final order differs from the ranks handed out on the way: "First" was told 1 and now
    // stands at 2, before "Third", which has the same score but came later.
    const char* names[] = {"Second", "First", "Third", "Fourth"};
    const int ranks[] = {1, 2, 2, 4};
    ASSERT_EQ(day["flights"].size(), 4U);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(day["flights"][i]["name"], names[i]) << i;
        EXPECT_EQ(day["flights"][i]["rank"], ranks[i]) << i;
    }
    EXPECT_EQ(day["flights"][0]["score"], high.score);
    // The ids are in order of submission, so ids[1] belongs to "Second", the leader.
    EXPECT_EQ(day["flights"][0]["link"], "/v1/flights/" + ids[1] + "/play");
    // Skipping the leader leaves "First" and "Third". Both keep rank 2, which shows that ranks are
    // counted over the whole day and not within the page.
    const json page = json::parse(call("GET", "/v1/days/2026-12-18?offset=1&limit=2").body);
    ASSERT_EQ(page["flights"].size(), 2U);
    EXPECT_EQ(page["flights"][0]["name"], "First");
    EXPECT_EQ(page["flights"][1]["rank"], 2);
    // Each speed has a board of its own, and the four flights were flown at the designed one.
    EXPECT_EQ(json::parse(call("GET", "/v1/days/2026-12-18?speed=70").body)["total"], 0);

    const BoardResponse replay = call("GET", "/v1/flights/" + ids[1]);
    EXPECT_EQ(replay.status, 200);
    // The replay comes back exactly as it was submitted, byte for byte.
    EXPECT_EQ(replay.body, formatReplay(high));
    expectRefusal(call("GET", "/v1/flights/AAAAAAAAAAAAAAAA"), Refusal::notFound, "no flight");
}

TEST_P(BoardTest, AFlightsLinkLeadsToThePlayPageOpeningTheStoredFlight)
{
    const Replay flight = pilotedFlight(today, designedSpeed, 3);
    ASSERT_EQ(fly(flight).status, 201);
    const json row = json::parse(call("GET", "/v1/days/2026-12-18").body)["flights"][0];
    const BoardResponse answer = call("GET", row["link"].get<std::string>());
    EXPECT_EQ(answer.status, 303) << answer.body;
    // The address must begin with the play page and go on directly with the start of the flight's
    // fragment.
    EXPECT_EQ(answer.location.substr(0, playPage.size() + flightFragmentStart.size()),
              playPage + std::string(flightFragmentStart));
    // Reads the flight back out of the link and compares its text with the one flown, so the link
    // has to carry the complete flight and not just an id.
    const ParsedReplay opened = parseFlightLink(answer.location);
    ASSERT_TRUE(opened.replay) << answer.location;
    EXPECT_EQ(formatReplay(*opened.replay), formatReplay(flight));

    // An unknown id, one with characters that do not belong and an empty one all get the same
    // refusal.
    expectRefusal(call("GET", "/v1/flights/AAAAAAAAAAAAAAAA/play"), Refusal::notFound, "no flight");
    expectRefusal(call("GET", "/v1/flights/not*an*id/play"), Refusal::notFound, "not an id");
    expectRefusal(call("GET", "/v1/flights//play"), Refusal::notFound, "no id");
    // The link exists, so a wrong method is refused as such and not as an address that was not
    // found.
    expectRefusal(call("POST", row["link"].get<std::string>()), Refusal::methodNotAllowed,
                  "a POST");
}

TEST_P(BoardTest, ABadDayOrPageIsRefused)
{
    expectRefusal(call("GET", "/v1/days/2026-13-01"), Refusal::badDay, "month 13");
    expectRefusal(call("GET", "/v1/days/2026-12-18?speed=75"), Refusal::badSpeed, "75 %");
    // The limit runs from 1 to 100; 0 and 101 are the nearest values outside it.
    expectRefusal(call("GET", "/v1/days/2026-12-18?limit=0"), Refusal::badPage, "limit 0");
    expectRefusal(call("GET", "/v1/days/2026-12-18?limit=101"), Refusal::badPage, "limit 101");
    expectRefusal(call("GET", "/v1/days/2026-12-18?offset=-1"), Refusal::badPage, "offset -1");
    expectRefusal(call("POST", "/v1/days/2026-12-18"), Refusal::methodNotAllowed, "POST");
    expectRefusal(call("GET", "/v2/anything"), Refusal::notFound, "nowhere");
}

TEST_P(BoardTest, ANameIsKeptInNfcAndChangesOnceADay)
{
    const auto& flight = someFlight();
    // "Zoë" with a combining diaeresis, as some keyboards write it.
    ASSERT_EQ(fly(flight, "Zoe\xcc\x88", 1).status, 201);
    // e followed by the combining mark cc 88 is stored as the single character c3 ab, so the five
    // bytes sent come back as four.
    EXPECT_EQ(json::parse(call("GET", "/v1/days/2026-12-18").body)["flights"][0]["name"],
              "Zo\xc3\xab");
    // The first name a player gives is not a change. This is the one change the day allows, and
    // the next is refused.
    ASSERT_EQ(fly(flight, "Zoe 2", 1).status, 201);
    const BoardResponse again = fly(flight, "Zoe 3", 1);
    expectRefusal(again, Refusal::nameChangedToday, "a second change today");
    // The flight that came with the refused name is not stored either.
    EXPECT_EQ(flightsOn(today), 2);
    // Name changes go by the UTC day, while a ticket for the 18th can be had until 12:00 UTC on
    // the 19th. At 9:00 the player may change the name again and still fly for the same day.
    now = millisAt({2026, 12, 19}, 9);  // tomorrow in UTC, today still at UTC-12
    EXPECT_EQ(fly(flight, "Zoe 3", 1).status, 201);
    // All three flights have the same score, so the first row is the earliest, flown as "Zoë".
    // That it now shows "Zoe 3" means a new name reaches the player's older flights as well.
    EXPECT_EQ(json::parse(call("GET", "/v1/days/2026-12-18").body)["flights"][0]["name"], "Zoe 3");
}

TEST_P(BoardTest, NamesOfEveryScriptTheGameSpeaksAreKept)
{
    // "Idiotic" is kept although "the Idiot" is refused, so a refused word counts as a word and
    // not as part of one. Length is counted in characters: the longest Japanese name here has 7 of
    // them in 19 bytes, more bytes than the 17-letter name that is too long.
    const char* names[] = {"Ada",  "José-Luis 2", "Иван_3",  "山田太郎", "やまだ たろう",
                           "محمد", "Łukasz",      "Idiotic", "ÇAĞLA",    "李小龙"};
    int player = 1;
    for (const char* name : names) {
        // Each name gets a player of its own; with one player the third name would be refused as a
        // second change on the same day.
        const BoardResponse answer = fly(someFlight(), name, player++);
        EXPECT_EQ(answer.status, 201) << name << ": " << answer.body;
        now += millisPerMinute;
    }
}

TEST_P(BoardTest, APlayerIsForgottenWithEveryFlightOfTheToken)
{
    ASSERT_EQ(fly(someFlight(), "Ada", 1).status, 201);
    ASSERT_EQ(fly(someFlight(), "Ada", 1).status, 201);
    ASSERT_EQ(fly(someFlight(), "Bea", 2).status, 201);
    // Refused for lack of a token before any flight is touched; the next call deletes both flights
    // of player 1.
    expectRefusal(call("DELETE", "/v1/players/me"), Refusal::noToken, "no token");
    const BoardResponse forgotten = call("DELETE", "/v1/players/me", "", tokenOf(1));
    EXPECT_EQ(forgotten.status, 200);
    // The answer gives the number of flights removed, both flown with this token.
    EXPECT_EQ(json::parse(forgotten.body)["forgotten"], 2);
    const json day = json::parse(call("GET", "/v1/days/2026-12-18").body);
    ASSERT_EQ(day["total"], 1);
    EXPECT_EQ(day["flights"][0]["name"], "Bea");
}

TEST_P(BoardTest, AFlightNeedsAToken)
{
    const std::string ticket = takeTicket();
    // An hour is more than the flight lasts, so the time cannot be the reason for a refusal.
    now += millisPerHour;
    const std::string body = flightBody(ticket, formatReplay(someFlight()));
    // A token is the base64url text of exactly 32 bytes, 43 characters without padding. The list
    // has 31 and 33 bytes, a good token with padding added, and one of the right length that ends
    // in a character outside the alphabet.
    const std::string tokens[] = {"",
                                  "Bearer",
                                  base64url(std::string(31, 'a')),
                                  base64url(std::string(33, 'a')),
                                  tokenOf(1) + "=",
                                  tokenOf(1).substr(0, 42) + "!"};
    for (const std::string& token : tokens) {
        // Built by hand because call() sends no authorization for an empty token, and here the
        // word "Bearer " has to be sent even then.
        BoardRequest request{"POST", "/v1/flights", "Bearer " + token, "", body, "192.0.2.1"};
        expectRefusal(board->handle(request), Refusal::noToken, token);
    }
    EXPECT_EQ(flightsOn(today), 0);
}

TEST_P(BoardTest, RateLimitsRefuseAndRefillWithTime)
{
    BoardLimits limits;
    limits.flightsPerTokenPerMinute = 3;
    limits.ticketsPerClientPerHour = 2;
    // Replaces the board from SetUp with one that has these small limits; the store stays.
    makeBoard(limits);
    for (int i = 0; i < 3; ++i) {
        // A body that is no JSON uses up the allowance as well: the fourth call below is refused
        // for the number of flights, before its body is judged.
        expectRefusal(call("POST", "/v1/flights", "{", tokenOf(1)), Refusal::malformedJson, "");
    }
    expectRefusal(call("POST", "/v1/flights", "{", tokenOf(1)), Refusal::tooManyFlights, "4th");
    // The limit is kept for each token, so another player is not held up by the first.
    expectRefusal(call("POST", "/v1/flights", "{", tokenOf(2)), Refusal::malformedJson,
                  "another token");
    // Three a minute come back one by one, each after 20 seconds, so a third of a minute is just
    // enough for one more.
    now += millisPerMinute / 3;
    expectRefusal(call("POST", "/v1/flights", "{", tokenOf(1)), Refusal::malformedJson,
                  "a third of a minute later");

    takeTicket();
    takeTicket();
    expectRefusal(call("POST", "/v1/tickets", R"({"day": "2026-12-18", "speed": 100})"),
                  Refusal::tooManyTickets, "3rd ticket");
    // With two tickets an hour, half an hour gives one back.
    now += millisPerHour / 2;
    takeTicket();
}

TEST_P(BoardTest, TheLastThirtyDaysAreKept)
{
    const LocalDate first{2026, 11, 18};
    const LocalDate second{2026, 11, 19};
    // The clock is set to each day in turn so that its flight is taken and accepted as on the day
    // itself.
    now = millisAt(first, 12);
    ASSERT_EQ(fly(pilotedFlight(first, designedSpeed, 1)).status, 201);
    now = millisAt(second, 12);
    ASSERT_EQ(fly(pilotedFlight(second, designedSpeed, 1)).status, 201);
    now = millisAt(today, 12);  // 30 and 29 days later
    ASSERT_EQ(fly(someFlight()).status, 201);
    // From 18 November to 18 December are 12 + 18 = 30 days, and that flight is gone; the one of
    // 19 November, 29 days back, is kept. The thirty days therefore include today.
    EXPECT_EQ(flightsOn(first), 0);
    EXPECT_EQ(flightsOn(second), 1);
}

TEST_P(BoardTest, HealthAndThePage)
{
    EXPECT_EQ(call("GET", "/health").status, 200);
    ASSERT_EQ(fly(someFlight(), "Ada").status, 201);
    const BoardResponse page = call("GET", "/");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    EXPECT_NE(page.body.find("It does not prove that a person flew it."), std::string::npos);
    EXPECT_NE(page.body.find("<td>Ada</td>"), std::string::npos);
    const std::string id = json::parse(call("GET", "/v1/days/2026-12-18").body)["flights"][0]["id"];
    EXPECT_NE(page.body.find("href=\"/v1/flights/" + id + "/play\""), std::string::npos);
    // No flight was flown at 60 %, yet its heading is there: the page shows this speed's board
    // even when it is empty.
    EXPECT_NE(page.body.find("<h2>60 %</h2>"), std::string::npos);
}

TEST_P(BoardTest, ThePageAnswersInTheLanguageTheBrowserAsksFor)
{
    const BoardResponse flown = fly(someFlight(), "Ada");
    ASSERT_EQ(flown.status, 201);
    const std::string link =
        "/v1/flights/" + json::parse(flown.body)["id"].get<std::string>() + "/play";
    const std::string score = std::to_string(someFlight().score);
    // One request header and three pieces of the page it must bring: the html tag with language
    // and direction, a column heading, and the heading of the main board.
    struct Case {
        const char* acceptLanguage;
        const char* htmlStart;  // its language and direction
        const char* rankColumn;
        const char* mainBoard;
    };
    // A no-break space keeps a number beside its percent sign where the
    // language spaces the two.
    const Case cases[] = {
        {"de-DE,de;q=0.9,en;q=0.8", "<html lang=\"de\">", "<th>Platz</th>",
         "<h2>100\u00a0% Tempo (die Hauptliste)</h2>"},
        {"fr;q=0.4,de;q=0.7", "<html lang=\"de\">", "<th>Platz</th>",
         "<h2>100\u00a0% Tempo (die Hauptliste)</h2>"},
        {"ar-EG,ar;q=0.9", "<html lang=\"ar\" dir=\"rtl\">", "<th>المرتبة</th>",
         "<h2>بسرعة 100\u00a0% (الترتيب الرئيسي)</h2>"},
        {"pt-BR", "<html lang=\"pt-BR\">", "<th>Posição</th>",
         "<h2>Velocidade 100% (o placar principal)</h2>"},
        {"xx-YY", "<html lang=\"en\">", "<th>Rank</th>", "<h2>100 % (the main board)</h2>"},
        {"", "<html lang=\"en\">", "<th>Rank</th>", "<h2>100 % (the main board)</h2>"},
    };
    // The second case lists French first but gives German the higher weight, 0.7 against 0.4, so
    // the weight decides and not the order. An unknown language and an empty header both get
    // English.
    for (const Case& c : cases) {
        // The same board and the same stored flight serve every case; only the header changes.
        const BoardResponse page = pageIn(c.acceptLanguage);
        EXPECT_EQ(page.status, 200) << c.acceptLanguage;
        EXPECT_NE(page.body.find(c.htmlStart), std::string::npos) << c.acceptLanguage;
        EXPECT_NE(page.body.find(c.rankColumn), std::string::npos) << c.acceptLanguage;
        EXPECT_NE(page.body.find(c.mainBoard), std::string::npos) << c.acceptLanguage;
        // The name, the numbers and the link stay as they are in every language.
        EXPECT_NE(page.body.find("<td>Ada</td><td class=\"number\">" + score + "</td>"),
                  std::string::npos)
            << c.acceptLanguage;
        EXPECT_NE(page.body.find("href=\"" + link + "\""), std::string::npos) << c.acceptLanguage;
    }
    // The direction is written for the Arabic page and must not appear on the English one.
    EXPECT_EQ(pageIn("").body.find("dir=\"rtl\""), std::string::npos);
}

// The build makes this program twice: once on SQLite, once on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Databases, BoardTest, testing::Values(PIVRA_BOARD_DATABASE),
                         [](const testing::TestParamInfo<std::string>& kind) {
                             // The parameter becomes the end of each test's name, where GoogleTest
                             // accepts only letters, digits and underscores.
                             return kind.param;
                         });

}  // namespace
