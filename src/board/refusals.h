// Every way the board says no, each with its HTTP status and the sentence
// the answer's {"error": "..."} carries. The handlers, the socket loop and
// the tests read this one table.
#pragma once

#include <string>

enum class Refusal {
    // The request itself
    badRequest,
    notFound,
    methodNotAllowed,
    malformedJson,
    badDay,
    badSpeed,
    badPage,
    dayNotToday,
    noToken,
    // The ticket
    forgedTicket,
    expiredTicket,
    usedTicket,
    // The name
    badName,
    refusedWord,
    nameChangedToday,
    // The flight
    notAReplay,
    otherCourse,
    otherSpeed,
    tooSoon,
    outOfStep,
    overObstacle,
    // Limits
    tooManyFlights,
    tooManyTickets,
    bodyTooLarge,
    headersTooLarge,
    tooSlow,
    tooManyConnections,
    // The database
    databaseAway,
};

struct RefusalAnswer {
    int status;
    const char* sentence;
};

RefusalAnswer answerTo(Refusal refusal);

// The body of a refusal: {"error": "<sentence>"}.
std::string refusalBody(Refusal refusal);
