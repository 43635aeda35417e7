// The board's storage: the few questions the handlers ask, answered by
// SQLite (sqlite_store.h) or PostgreSQL (postgres_store.h) with one schema
// (migrations.h). Each call is one transaction, and a write has committed
// when the call returns. A database that does not answer throws
// StoreUnavailable, which the handlers answer with 503.
#pragma once

#include "core/course_random.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct StoreUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A checked flight to keep.
struct NewFlight {
    std::string id;  // random, base64url
    std::string ticketNonce;
    LocalDate day;
    int speed = 100;
    std::string tokenHash;  // SHA-256 of the token, hex; the token itself is never kept
    std::string name;       // the player's name, NFC
    int score = 0;
    std::string replay;  // its text
    LocalDate nameDay;   // the UTC date a name change counts against
};

struct StoreOutcome {
    enum class Kind { stored, usedTicket, nameChangedToday } kind = Kind::stored;
    int rank = 0;  // 1 + the flights of its day and speed with a higher score
    int of = 0;    // the flights of its day and speed, this one with them
};

struct BoardRow {
    int rank = 0;
    std::string name;
    int score = 0;
    std::string id;
};

struct DayPage {
    int total = 0;
    std::vector<BoardRow> rows;  // by score, higher first; equal scores earlier first
};

class Store {
public:
    virtual ~Store() = default;
    // The key tickets are signed with: made once, on the first start.
    virtual std::string secret() = 0;
    // Marks the ticket used, records the player's name, keeps the flight.
    virtual StoreOutcome storeFlight(const NewFlight& flight) = 0;
    virtual DayPage pageOfDay(const LocalDate& day, int speed, int offset, int limit) = 0;
    virtual std::optional<std::string> replayOf(std::string_view id) = 0;
    // Forgets the player and every flight of the token; how many there were.
    virtual int forgetPlayer(std::string_view tokenHash) = 0;
    // Forgets the flights and used tickets of the days before `oldestKept`.
    virtual void pruneBefore(const LocalDate& oldestKept) = 0;
    // Whether the database answers now.
    virtual bool healthy() = 0;
};

// "sqlite:PATH" or "postgresql://..." (or "postgres://..."); nothing for
// another text. Opening migrates the schema to the newest version.
std::unique_ptr<Store> openStore(std::string_view database);
