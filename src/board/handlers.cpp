/*
 * Answers the board's HTTP requests. handle wraps route, which splits the target and picks a
 * handler by path and method; a handler returns a whole BoardResponse, with refusals made by
 * refuse. Ranking a flight takes two calls: takeTicket gives out a ticket made with the board's
 * secret, and submitFlight checks that ticket and flies the replay again before the store ranks
 * it. Nothing is stored when a ticket is given out; the store first sees its nonce with the
 * flight. Requests share the rate limits, the secret and the time of the last pruning.
 */
#include "board/handlers.h"

#include "board/board_page.h"
#include "board/names.h"
#include "board/secrets.h"
#include "board/tickets.h"
#include "core/assists.h"
#include "core/flight_link.h"
#include "core/flight_tape.h"
#include "core/replay.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <optional>
#include <variant>

using nlohmann::json;

namespace {

constexpr std::string_view bearer = "Bearer ";
constexpr std::size_t tokenBytes = 32;
constexpr std::size_t flightIdBytes = 12;
constexpr std::size_t maxFlightIdLength = 32;
constexpr int stepsPerSecond = 60;
constexpr std::string_view playSuffix = "/play";

BoardResponse answer(int status, const json& body)
{
    // The fourth field is the redirect address, which only playFlight fills.
    return {status, "application/json", body.dump(), {}};
}

// The token a player's client made, as the Authorization header carries it.
std::optional<std::string> bearerToken(std::string_view authorization)
{
    // The comparison is exact, capitals and the space included. A header shorter than the prefix
    // just compares unequal.
    if (authorization.substr(0, bearer.size()) != bearer) {
        return std::nullopt;
    }
    const std::string_view token = authorization.substr(bearer.size());
    // Decoding only measures the token. What is returned, and later hashed, is the text as it was
    // sent.
    const std::optional<std::string> bytes = fromBase64url(token);
    if (!bytes || bytes->size() != tokenBytes) {
        return std::nullopt;
    }
    return std::string(token);
}

// A JSON object whose named members are all strings, or nothing.
std::optional<json> objectWithStrings(const std::string& body,
                                      std::initializer_list<const char*> names)
{
    // The last argument turns exceptions off: bad JSON comes back as a discarded value.
    json object = json::parse(body, nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        return std::nullopt;
    }
    for (const char* name : names) {
        const auto member = object.find(name);
        if (member == object.end() || !member->is_string()) {
            return std::nullopt;
        }
    }
    return object;
}

std::optional<int> wholeNumberIn(std::string_view text, int low, int high)
{
    // Nine digits at most, so value stays within 999,999,999 and cannot overflow an int before the
    // range is tested. Signs are refused; leading zeros are not, so "007" is 7.
    if (text.empty() || text.size() > 9) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// The value of `key` in a query "a=1&b=2", or nothing when it is absent.
std::optional<std::string_view> queryValue(std::string_view query, std::string_view key)
{
    // Takes one pair off the front per round. For "b" in "a=1&b=2" it compares "a", drops four
    // characters, then returns "2". The first match wins, a pair without "=" is passed over, and
    // values are returned without percent-decoding.
    while (!query.empty()) {
        const std::size_t end = std::min(query.find('&'), query.size());
        const std::string_view pair = query.substr(0, end);
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos && pair.substr(0, equals) == key) {
            return pair.substr(equals + 1);
        }
        // The last pair has no "&" after it, so end + 1 would pass the end of the view; removing
        // more than is there is undefined.
        query.remove_prefix(std::min(end + 1, query.size()));
    }
    return std::nullopt;
}

// A parameter of the query: its default when absent, nothing when bad.
std::optional<int> queryNumber(std::string_view query, std::string_view key, int byDefault, int low,
                               int high)
{
    const std::optional<std::string_view> text = queryValue(query, key);
    // A key that is present but empty, as in "speed=", counts as bad and does not fall back to the
    // default.
    return text ? wholeNumberIn(*text, low, high) : std::optional<int>(byDefault);
}

// How long a flight of these steps takes at its speed, in milliseconds.
std::int64_t flightMillis(int steps, int speed)
{
    // Multiplies in 64 bits before dividing, to keep fractions of a second: 90 steps give 1500 ms,
    // which realTimeOf then adjusts for the speed.
    return realTimeOf(std::int64_t{steps} * millisPerSecond / stepsPerSecond, speed);
}

// What a submission leaves once every check has passed. It owns its strings, so it does not depend
// on the JSON body. The parsed replay supplies the score, while the text is what gets stored.
struct Submission {
    Ticket ticket;
    std::string name;
    Replay replay;
    std::string replayText;
};

// The checks of a flight, cheapest first, so that flying it again comes
// last: the ticket, the name, the replay's text, its course and speed, its
// time, and then the flight itself.
std::variant<Submission, Refusal> checkSubmission(const json& body, std::string_view secret,
                                                  std::int64_t nowMillis)
{
    // The members are read without a test here: the body must have come through objectWithStrings
    // with these three names.
    const std::optional<Ticket> ticket =
        readTicket(body["ticket"].get_ref<const std::string&>(), secret);
    if (!ticket) {
        return Refusal::forgedTicket;
    }
    // Tested again although takeTicket did so, because the day may have ended everywhere since the
    // ticket was given out.
    if (!isTodaySomewhere(ticket->day, nowMillis)) {
        return Refusal::expiredTicket;
    }
    auto name = checkName(body["name"].get_ref<const std::string&>());
    if (const Refusal* refusal = std::get_if<Refusal>(&name)) {
        return *refusal;
    }
    const std::string& text = body["replay"].get_ref<const std::string&>();
    ParsedReplay parsed = parseReplay(text);
    if (!parsed.replay) {
        return Refusal::notAReplay;
    }
    const Replay& replay = *parsed.replay;
    // Both the date and the generator's starting state must fit the ticket's day, so a replay that
    // names the right day but starts from another state is refused.
    if (replay.course != ticket->day || replay.generatorState != courseStateOf(ticket->day)) {
        return Refusal::otherCourse;
    }
    if (replay.speed != ticket->speed) {
        return Refusal::otherSpeed;
    }
    const std::int64_t takes = flightMillis(replay.endStep, replay.speed);
    // The time since the ticket was issued must cover the flight's real length, less a share of
    // that length and a fixed allowance.
    if (nowMillis - ticket->issuedMillis < takes - takes / arrivalSlackShare - arrivalSlackMillis) {
        return Refusal::tooSoon;
    }
    const PlaybackResult flown = checkReplay(replay);
    if (!flown.inStep) {
        return Refusal::outOfStep;
    }
    if (flown.overObstacle) {
        return Refusal::overObstacle;
    }
    // `replay` refers into `parsed`, so it must not be read after this move.
    return Submission{*ticket, std::get<std::string>(std::move(name)), std::move(*parsed.replay),
                      text};
}

bool isFlightId(std::string_view id)
{
    // Ids made here are 12 random bytes, 16 characters in base64url; the limit leaves room for
    // longer ones. Callers test this before they ask the store.
    if (id.empty() || id.size() > maxFlightIdLength) {
        return false;
    }
    return fromBase64url(id).has_value();
}

}  // namespace

BoardResponse refuse(Refusal refusal)
{
    // Status and body both follow from the Refusal, so a handler only has to choose the reason.
    return {answerTo(refusal).status, "application/json", refusalBody(refusal), {}};
}

// The limits read this->settings because the parameter has already been moved from. Members are
// initialised in the order the class declares them, so settings must stay declared ahead of the
// three limits. The secret is fetched from the store once, here.
Board::Board(Store& boardStore, BoardClock boardClock, BoardSettings boardSettings)
    : store(boardStore), clock(std::move(boardClock)), settings(std::move(boardSettings)),
      secret(boardStore.secret()),
      flightsPerToken(this->settings.limits.flightsPerTokenPerMinute, millisPerMinute),
      ticketsPerToken(this->settings.limits.ticketsPerTokenPerHour, millisPerHour),
      ticketsPerClient(this->settings.limits.ticketsPerClientPerHour, millisPerHour)
{
}

BoardResponse Board::handle(const BoardRequest& request)
{
    // Handlers let a database failure pass through them to this point. The details go to stderr
    // and the client is told only that the database is away. Other exceptions are not caught here.
    try {
        return route(request);
    } catch (const StoreUnavailable& failure) {
        std::fprintf(stderr, "pivra-board: the database: %s\n", failure.what());
        return refuse(Refusal::databaseAway);
    }
}

BoardResponse Board::route(const BoardRequest& request)
{
    const std::string_view target = request.target;
    // Without a "?" both cuts are held to the target's length, so the query is empty and substr
    // does not throw. In "/v1/days/2026-12-18?speed=70" the path is the first 19 characters and
    // the query starts at 20.
    const std::size_t question = std::min(target.find('?'), target.size());
    const std::string_view path = target.substr(0, question);
    const std::string_view query = target.substr(std::min(question + 1, target.size()));
    const std::string_view method = request.method;

    // The handler runs only when the method fits; a known path with another method is answered
    // methodNotAllowed, not notFound.
    const auto only = [&](std::string_view wanted, auto&& handler) {
        return method == wanted ? handler() : refuse(Refusal::methodNotAllowed);
    };
    if (path == "/") {
        return only("GET", [&] { return boardPage(request.acceptLanguage); });
    }
    if (path == "/health") {
        return only("GET", [&] { return health(); });
    }
    if (path == "/v1/tickets") {
        return only("POST", [&] { return takeTicket(request); });
    }
    if (path == "/v1/flights") {
        return only("POST", [&] { return submitFlight(request); });
    }
    if (path == "/v1/players/me") {
        return only("DELETE", [&] { return forgetPlayer(request); });
    }
    constexpr std::string_view days = "/v1/days/";
    if (path.substr(0, days.size()) == days) {
        return only("GET", [&] { return showDay(path.substr(days.size()), query); });
    }
    constexpr std::string_view flights = "/v1/flights/";
    if (path.substr(0, flights.size()) == flights) {
        const std::string_view rest = path.substr(flights.size());
        // Strictly longer, so that something is left for the id: a rest of just "/play" is handled
        // as an id by fetchReplay.
        if (rest.size() > playSuffix.size() &&
            rest.substr(rest.size() - playSuffix.size()) == playSuffix) {
            const std::string_view id = rest.substr(0, rest.size() - playSuffix.size());
            return only("GET", [&] { return playFlight(id); });
        }
        return only("GET", [&] { return fetchReplay(rest); });
    }
    return refuse(Refusal::notFound);
}

BoardResponse Board::takeTicket(const BoardRequest& request)
{
    const std::int64_t now = clock();
    // A token is optional here, but one that is sent must be well formed. With it the request has
    // to pass two limits, by token and by client; without it, the client's alone.
    if (!request.authorization.empty()) {
        const std::optional<std::string> token = bearerToken(request.authorization);
        if (!token) {
            return refuse(Refusal::noToken);
        }
        // The limit is keyed by the token's hash, not by the token.
        if (!ticketsPerToken.take(sha256Hex(*token), now)) {
            return refuse(Refusal::tooManyTickets);
        }
    }
    if (!ticketsPerClient.take(request.client, now)) {
        return refuse(Refusal::tooManyTickets);
    }
    const json body = json::parse(request.body, nullptr, false);
    // Each member is looked up only after contains has found it, since indexing a const object by
    // a missing key is not allowed.
    if (body.is_discarded() || !body.is_object() || !body.contains("day") ||
        !body["day"].is_string() || !body.contains("speed") || !body["speed"].is_number_integer()) {
        return refuse(Refusal::malformedJson);
    }
    const std::optional<LocalDate> day = readDate(body["day"].get_ref<const std::string&>());
    if (!day) {
        return refuse(Refusal::badDay);
    }
    // Kept in 64 bits until the range is tested: 4,294,967,366 cut down to an int would read as
    // 70.
    const auto speed = body["speed"].get<std::int64_t>();
    if (speed < slowestSpeed || speed > designedSpeed || !isGameSpeed(static_cast<int>(speed))) {
        return refuse(Refusal::badSpeed);
    }
    if (!isTodaySomewhere(*day, now)) {
        return refuse(Refusal::dayNotToday);
    }
    // checkSubmission later measures the time passed from the ticket's issuedMillis.
    const Ticket ticket = newTicket(*day, static_cast<int>(speed), now);
    return answer(201, {{"ticket", ticketText(ticket, secret)}});
}

BoardResponse Board::submitFlight(const BoardRequest& request)
{
    // Read once, so that the limit, the checks, the pruning and the stored date all use the same
    // moment.
    const std::int64_t now = clock();
    const std::optional<std::string> token = bearerToken(request.authorization);
    if (!token) {
        return refuse(Refusal::noToken);
    }
    const std::string tokenHash = sha256Hex(*token);
    // Comes before the body is parsed, so a submission over the limit costs neither parsing nor a
    // second flight.
    if (!flightsPerToken.take(tokenHash, now)) {
        return refuse(Refusal::tooManyFlights);
    }
    const std::optional<json> body = objectWithStrings(request.body, {"ticket", "name", "replay"});
    if (!body) {
        return refuse(Refusal::malformedJson);
    }
    auto checked = checkSubmission(*body, secret, now);
    if (const Refusal* refusal = std::get_if<Refusal>(&checked)) {
        return refuse(*refusal);
    }
    Submission& flight = std::get<Submission>(checked);
    // Reached only by flights that passed the checks; a refused one does not set off pruning.
    pruneNowAndThen(now);
    // Filled by position, so the order must follow NewFlight's fields. The ticket's day and the
    // UTC date at the end can differ: a flight for the 19th may arrive while it is still the 18th
    // in UTC.
    NewFlight kept{base64url(randomBytes(flightIdBytes)),
                   flight.ticket.nonce,
                   flight.ticket.day,
                   flight.ticket.speed,
                   tokenHash,
                   std::move(flight.name),
                   flight.replay.score,
                   std::move(flight.replayText),
                   utcDateAt(now)};
    const StoreOutcome outcome = store.storeFlight(kept);
    // Whether a ticket was used or a name changed is known only to the store, so these two
    // refusals come after all the others.
    switch (outcome.kind) {
    case StoreOutcome::Kind::usedTicket:
        return refuse(Refusal::usedTicket);
    case StoreOutcome::Kind::nameChangedToday:
        return refuse(Refusal::nameChangedToday);
    case StoreOutcome::Kind::stored:
        break;
    }
    return answer(201, {{"id", kept.id}, {"rank", outcome.rank}, {"of", outcome.of}});
}

BoardResponse Board::showDay(std::string_view dayText, std::string_view query)
{
    const std::optional<LocalDate> day = readDate(dayText);
    if (!day) {
        return refuse(Refusal::badDay);
    }
    const std::optional<int> speed = queryNumber(query, "speed", designedSpeed, 0, designedSpeed);
    // A number that is malformed, out of range or simply not a speed of the game gets the same
    // refusal.
    if (!speed || !isGameSpeed(*speed)) {
        return refuse(Refusal::badSpeed);
    }
    const std::optional<int> offset = queryNumber(query, "offset", 0, 0, maxPageOffset);
    const std::optional<int> limit = queryNumber(query, "limit", defaultPageLimit, 1, maxPageLimit);
    // An offset or limit outside its range is refused, not trimmed to fit; limit=0 is one such
    // case.
    if (!offset || !limit) {
        return refuse(Refusal::badPage);
    }
    const DayPage page = store.pageOfDay(*day, *speed, *offset, *limit);
    // Made an array from the start, so a day without flights answers [] and not null.
    json flights = json::array();
    for (const BoardRow& row : page.rows) {
        flights.push_back({{"rank", row.rank},
                           {"name", row.name},
                           {"score", row.score},
                           {"id", row.id},
                           {"link", flightPlayPath(row.id)}});
    }
    return answer(
        200,
        {{"day", dateText(*day)}, {"speed", *speed}, {"total", page.total}, {"flights", flights}});
}

BoardResponse Board::fetchReplay(std::string_view id)
{
    // A malformed id and an unknown one get the same answer.
    if (!isFlightId(id)) {
        return refuse(Refusal::notFound);
    }
    const std::optional<std::string> replay = store.replayOf(id);
    if (!replay) {
        return refuse(Refusal::notFound);
    }
    return {200, "text/plain; charset=utf-8", *replay, {}};
}

// A row's link leads here rather than to the play page itself: the
// fragment, which deflates the whole replay, is made only when a player
// follows the link, not for every flight submitted.
BoardResponse Board::playFlight(std::string_view id)
{
    if (!isFlightId(id)) {
        return refuse(Refusal::notFound);
    }
    const std::optional<std::string> replay = store.replayOf(id);
    if (!replay) {
        return refuse(Refusal::notFound);
    }
    const std::string address = settings.playPage + flightFragment(*replay);
    // The address goes out twice, in the JSON body and in the field for redirects. 303 makes the
    // client fetch it with GET.
    return {303, "application/json", json{{"location", address}}.dump(), address};
}

BoardResponse Board::forgetPlayer(const BoardRequest& request)
{
    const std::optional<std::string> token = bearerToken(request.authorization);
    if (!token) {
        return refuse(Refusal::noToken);
    }
    // submitFlight stores flights under this same hash, so the token is all a player needs to
    // present.
    return answer(200, {{"forgotten", store.forgetPlayer(sha256Hex(*token))}});
}

BoardResponse Board::health()
{
    if (!store.healthy()) {
        return refuse(Refusal::databaseAway);
    }
    return answer(200, {{"status", "ok"}});
}

BoardResponse Board::boardPage(std::string_view acceptLanguage)
{
    const std::int64_t now = clock();
    const LocalDate today = utcDateAt(now);
    std::vector<SpeedBoard> boards;
    // The designed speed comes first and slower ones follow, with one store query for each. The
    // day shown is the UTC date, whatever the reader's own date is.
    for (int speed = designedSpeed; speed >= slowestSpeed; speed -= speedStep) {
        boards.push_back({speed, store.pageOfDay(today, speed, 0, pageRows)});
    }
    return {200,
            "text/html; charset=utf-8",
            boardPageHtml(today, boards, settings.catalogues.forAcceptLanguage(acceptLanguage)),
            {}};
}

void Board::pruneNowAndThen(std::int64_t nowMillis)
{
    {
        // The lock covers only the time check, not the database work. The time is set before
        // pruning starts, so a second request arriving meanwhile returns at once. Zero means not
        // pruned yet, so the first accepted flight prunes.
        const std::lock_guard<std::mutex> lock(pruneMutex);
        if (lastPruneMillis != 0 && nowMillis - lastPruneMillis < pruneEveryMillis) {
            return;
        }
        lastPruneMillis = nowMillis;
    }
    // Counts back from the earliest date that is still today somewhere, and that date is itself
    // one of the kept days. On 2026-12-18 at 11:00 UTC it is the 17th; if keptDays were 3, the cut
    // would fall at the 15th.
    const std::int64_t earliestToday = daysSinceEpoch(utcDateAt(nowMillis + westmostOffset));
    store.pruneBefore(dateOfDay(earliestToday - (keptDays - 1)));
}
