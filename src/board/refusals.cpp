/*
 * Turns each reason for a refusal into an HTTP status and a sentence, and that sentence into a
 * JSON body. It holds no state, so any thread may call it.
 */
#include "board/refusals.h"

#include <nlohmann/json.hpp>

RefusalAnswer answerTo(Refusal refusal)
{
    // There is no default case, so a compiler that checks switches over enums can point out a
    // Refusal added without an answer. The sentences are string literals: they live as long as the
    // program and nobody frees them.
    switch (refusal) {
    case Refusal::badRequest:
        return {400, "the request is not HTTP/1.1 that this board reads"};
    case Refusal::notFound:
        return {404, "there is nothing at this address"};
    case Refusal::methodNotAllowed:
        return {405, "this address does not answer that method"};
    case Refusal::malformedJson:
        return {400, "the body is not the JSON object this address takes"};
    case Refusal::badDay:
        return {400, "a day is written YYYY-MM-DD and must exist"};
    case Refusal::badSpeed:
        return {400, "a speed is 60, 70, 80, 90 or 100"};
    case Refusal::badPage:
        return {400, "offset is 0 or more and limit 1 to 100"};
    case Refusal::dayNotToday:
        // 422 rather than badDay's 400: the day is well written and exists, but it cannot be used
        // now. The refusals of names and replays below draw the same line.
        return {422, "tickets are given only for a day that is today somewhere on Earth"};
    case Refusal::noToken:
        return {401, "a flight needs the player's token: Authorization: Bearer and 32 bytes in "
                     "base64url"};
    case Refusal::forgedTicket:
        return {403, "the ticket was not made by this board"};
    case Refusal::expiredTicket:
        return {403, "the ticket's day is over everywhere on Earth"};
    case Refusal::usedTicket:
        return {409, "the ticket has ranked a flight already"};
    case Refusal::badName:
        return {422, "a name is 3 to 16 letters and digits of one script, spaces, - and _"};
    case Refusal::refusedWord:
        return {422, "the name holds a word the board does not show"};
    case Refusal::nameChangedToday:
        return {429, "a player may change their name once a day"};
    case Refusal::notAReplay:
        return {422, "the replay is not one this game can play"};
    case Refusal::otherCourse:
        return {422, "the flight does not fly the course of its ticket's day"};
    case Refusal::otherSpeed:
        return {422, "the flight was not flown at its ticket's speed"};
    case Refusal::tooSoon:
        return {422, "the flight arrived sooner after its ticket than its steps take"};
    case Refusal::outOfStep:
        return {422, "the flight does not play back in step"};
    case Refusal::overObstacle:
        return {422, "not ranked: it flew over an obstacle"};
    case Refusal::tooManyFlights:
        return {429, "too many flights from this player in the last minute"};
    case Refusal::tooManyTickets:
        return {429, "too many tickets in the last hour"};
    case Refusal::bodyTooLarge:
        // The size is plain text here, as in the header sentence below; the limit itself is
        // applied by the session's parser, so a change there needs a change here.
        return {413, "the body is larger than 1 MiB"};
    case Refusal::headersTooLarge:
        return {431, "the request line and headers are larger than 8 KiB"};
    case Refusal::tooSlow:
        return {408, "the request did not arrive in time"};
    case Refusal::tooManyConnections:
        return {503, "the board has too many connections open; try again soon"};
    case Refusal::databaseAway:
        return {503, "the board's database does not answer; try again soon"};
    }
    // Reached only by a value outside the enum, such as a number cast to Refusal.
    return {500, "unknown refusal"};
}

std::string refusalBody(Refusal refusal)
{
    // The inner braces are a pair whose first part is a string, so the library builds an object
    // and not an array. dump() adds no spaces and escapes what JSON requires: notFound gives
    // {"error":"there is nothing at this address"}.
    return nlohmann::json{{"error", answerTo(refusal).sentence}}.dump();
}
