/*
 * Keeps flights, players, used tickets and the board's secret in SQLite through a single
 * connection. Opening configures that connection and then migrates the schema, so later calls find
 * their tables. Each public call takes the mutex, prepares its statements as locals and finalizes
 * them as they go out of scope; calls that write several rows run between BEGIN IMMEDIATE and
 * COMMIT or ROLLBACK. SQLite errors travel as StoreUnavailable, which healthy turns into false.
 */
#include "board/sqlite_store.h"

#include "board/migrations.h"
#include "board/secrets.h"
#include "core/replay.h"

#include <sqlite3.h>

#include <mutex>

namespace {

constexpr int busyTimeoutMillis = 5000;
constexpr std::size_t secretBytes = 32;

// Owns one prepared statement on a connection it does not own. Parameters count from 1, columns
// from 0.
class Statement {
public:
    Statement(sqlite3* database, const char* sql) : db(database)
    {
        // Compiles just the first statement in the text, so scripts go through run instead. On
        // failure the handle stays null, and the throwing constructor leaves nothing to finalize.
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            throw StoreUnavailable(sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int at, std::string_view text)
    {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer need not outlive
        // this call.
        check(sqlite3_bind_text(statement, at, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    Statement& bind(int at, std::int64_t number)
    {
        check(sqlite3_bind_int64(statement, at, number));
        return *this;
    }
    // Whether a row came; throws on an error.
    bool step()
    {
        const int result = sqlite3_step(statement);
        if (result == SQLITE_ROW) {
            return true;
        }
        if (result != SQLITE_DONE) {
            throw StoreUnavailable(sqlite3_errmsg(db));
        }
        return false;
    }
    std::int64_t number(int column) { return sqlite3_column_int64(statement, column); }
    bool isNull(int column) { return sqlite3_column_type(statement, column) == SQLITE_NULL; }
    std::string text(int column)
    {
        // Text before size: fetching the text may convert the value, and the byte count must be
        // that of the converted form. NULL reads as an empty string; isNull tells the two apart.
        const auto* bytes = sqlite3_column_text(statement, column);
        const int size = sqlite3_column_bytes(statement, column);
        return bytes ? std::string(reinterpret_cast<const char*>(bytes),
                                   static_cast<std::size_t>(size))
                     : std::string();
    }

private:
    void check(int result)
    {
        if (result != SQLITE_OK) {
            throw StoreUnavailable(sqlite3_errmsg(db));
        }
    }
    sqlite3* db;
    sqlite3_stmt* statement = nullptr;
};

class SqliteStore final : public Store {
public:
    explicit SqliteStore(const std::string& path)
    {
        // NOMUTEX turns off SQLite's own locking of the connection, so the store's mutex has to
        // cover every use of it.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            // A failed open usually still yields a handle, which holds the message and must be
            // closed. The message is copied first because closing frees it.
            const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            throw StoreUnavailable("cannot open " + path + ": " + why);
        }
        sqlite3_busy_timeout(db, busyTimeoutMillis);
        run("PRAGMA journal_mode=WAL");
        // FULL: the WAL is synced at every commit, so a commit that returned
        // is on the disk.
        run("PRAGMA synchronous=FULL");
        run("PRAGMA foreign_keys=ON");
        migrate();
    }
    ~SqliteStore() override { sqlite3_close(db); }

    std::string secret() override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // On the first start this row is kept; later the conflict discards the fresh key. Reading
        // the row back gives the key that won, even when two processes start together.
        Statement insert(db, "INSERT INTO board_secret (id, secret) VALUES (1, ?1)"
                             " ON CONFLICT (id) DO NOTHING");
        insert.bind(1, hexOf(randomBytes(secretBytes))).step();
        Statement select(db, "SELECT secret FROM board_secret WHERE id = 1");
        select.step();
        return select.text(0);
    }

    StoreOutcome storeFlight(const NewFlight& flight) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // Takes the write lock at once, so waiting for another process happens here under the busy
        // timeout, not halfway through the transaction.
        run("BEGIN IMMEDIATE");
        try {
            StoreOutcome outcome = storeInTransaction(flight);
            // A refused name arrives after the ticket was marked used; the rollback unmarks it, so
            // the same ticket can be sent again with another name.
            run(outcome.kind == StoreOutcome::Kind::stored ? "COMMIT" : "ROLLBACK");
            return outcome;
        } catch (...) {
            // Called directly because run could throw and replace the error being reported. Its
            // own result is ignored: SQLite may already have rolled back.
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    DayPage pageOfDay(const LocalDate& day, int speed, int offset, int limit) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const std::string dayText = dateText(day);
        DayPage page;
        Statement count(db, "SELECT count(*) FROM flights WHERE day = ?1 AND speed = ?2");
        count.bind(1, dayText).bind(2, speed).step();
        page.total = static_cast<int>(count.number(0));
        // Ranks are computed before LIMIT and OFFSET, so a later page carries on the numbering.
        // Scores 90, 80, 80, 70 rank 1, 2, 2, 4, and seq puts the equal ones in a fixed order.
        Statement rows(db, "SELECT rank() OVER (ORDER BY f.score DESC), p.name, f.score, f.id"
                           " FROM flights f JOIN players p ON p.token_hash = f.token_hash"
                           " WHERE f.day = ?1 AND f.speed = ?2 ORDER BY f.score DESC, f.seq"
                           " LIMIT ?3 OFFSET ?4");
        rows.bind(1, dayText).bind(2, speed).bind(3, limit).bind(4, offset);
        while (rows.step()) {
            page.rows.push_back({static_cast<int>(rows.number(0)), rows.text(1),
                                 static_cast<int>(rows.number(2)), rows.text(3)});
        }
        return page;
    }

    std::optional<std::string> replayOf(std::string_view id) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        Statement select(db, "SELECT replay FROM flights WHERE id = ?1");
        select.bind(1, id);
        if (!select.step()) {
            return std::nullopt;
        }
        return select.text(0);
    }

    int forgetPlayer(std::string_view tokenHash) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        run("BEGIN IMMEDIATE");
        try {
            Statement flights(db, "DELETE FROM flights WHERE token_hash = ?1");
            flights.bind(1, tokenHash).step();
            // Read before the next DELETE, which would overwrite the count.
            const int forgotten = sqlite3_changes(db);
            Statement player(db, "DELETE FROM players WHERE token_hash = ?1");
            player.bind(1, tokenHash).step();
            run("COMMIT");
            return forgotten;
        } catch (...) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    void pruneBefore(const LocalDate& oldestKept) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const std::string dayText = dateText(oldestKept);
        run("BEGIN IMMEDIATE");
        try {
            // Days compare as text, which is date order because the year comes first. The day
            // oldestKept itself stays, and so do the players.
            Statement(db, "DELETE FROM flights WHERE day < ?1").bind(1, dayText).step();
            Statement(db, "DELETE FROM used_tickets WHERE day < ?1").bind(1, dayText).step();
            run("COMMIT");
        } catch (...) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    bool healthy() override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        try {
            Statement select(db, "SELECT count(*) FROM schema_migrations");
            return select.step();
        } catch (const StoreUnavailable&) {
            return false;
        }
    }

private:
    void run(const char* sql)
    {
        char* error = nullptr;
        // SQLite allocates the error text, so it is copied and freed before the throw.
        if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string why = error ? error : "unknown error";
            sqlite3_free(error);
            throw StoreUnavailable(why);
        }
    }

    void migrate()
    {
        run("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY)");
        // The version is read under the write lock: a second process starting at the same time
        // waits, then sees the new version and skips the work. With version 2 stored, migrations 1
        // and 2 are passed over and 3 runs; a failure undoes all of them.
        run("BEGIN IMMEDIATE");
        try {
            Statement newest(db, "SELECT coalesce(max(version), 0) FROM schema_migrations");
            newest.step();
            const std::int64_t have = newest.number(0);
            for (const Migration& migration : migrationsFor(SqlDialect::sqlite)) {
                if (migration.version <= have) {
                    continue;
                }
                for (const std::string& statement : statementsOf(migration.sql)) {
                    run(statement.c_str());
                }
                Statement(db, "INSERT INTO schema_migrations (version) VALUES (?1)")
                    .bind(1, migration.version)
                    .step();
            }
            run("COMMIT");
        } catch (...) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    StoreOutcome storeInTransaction(const NewFlight& flight)
    {
        const std::string dayText = dateText(flight.day);
        Statement ticket(db, "INSERT INTO used_tickets (nonce, day) VALUES (?1, ?2)"
                             " ON CONFLICT (nonce) DO NOTHING");
        ticket.bind(1, flight.ticketNonce).bind(2, dayText).step();
        // No changed row means the nonce was already there.
        if (sqlite3_changes(db) == 0) {
            return {StoreOutcome::Kind::usedTicket};
        }
        if (!keepName(flight)) {
            return {StoreOutcome::Kind::nameChangedToday};
        }
        Statement insert(db, "INSERT INTO flights (id, day, speed, token_hash, score, replay)"
                             " VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        insert.bind(1, flight.id)
            .bind(2, dayText)
            .bind(3, flight.speed)
            .bind(4, flight.tokenHash)
            .bind(5, flight.score)
            .bind(6, flight.replay)
            .step();
        // Counted after the insert, so the total includes this flight, while the strict comparison
        // keeps it out of its own rank. A new 80 beside 90, 80 and 80 gets rank 2 of 4.
        Statement rank(db, "SELECT (SELECT count(*) FROM flights WHERE day = ?1 AND speed = ?2"
                           " AND score > ?3), (SELECT count(*) FROM flights WHERE day = ?1"
                           " AND speed = ?2)");
        rank.bind(1, dayText).bind(2, flight.speed).bind(3, flight.score).step();
        return {StoreOutcome::Kind::stored, static_cast<int>(rank.number(0)) + 1,
                static_cast<int>(rank.number(1))};
    }

    // A new player's name, or a change of name, at most one a day.
    bool keepName(const NewFlight& flight)
    {
        const std::string today = dateText(flight.nameDay);
        Statement player(db, "SELECT name, name_changed FROM players WHERE token_hash = ?1");
        player.bind(1, flight.tokenHash);
        if (!player.step()) {
            // name_changed is not set here, so a first name does not count as the day's change.
            Statement(db, "INSERT INTO players (token_hash, name) VALUES (?1, ?2)")
                .bind(1, flight.tokenHash)
                .bind(2, flight.name)
                .step();
            return true;
        }
        if (player.text(0) == flight.name) {
            return true;
        }
        // After a change on 2026-12-18, another is refused while nameDay is that date and accepted
        // on the next. Sending the current name again never gets this far.
        if (!player.isNull(1) && player.text(1) == today) {
            return false;
        }
        Statement(db, "UPDATE players SET name = ?1, name_changed = ?2 WHERE token_hash = ?3")
            .bind(1, flight.name)
            .bind(2, today)
            .bind(3, flight.tokenHash)
            .step();
        return true;
    }

    // Guards db and is not recursive: the private helpers run with it already held and must not
    // lock it.
    std::mutex mutex;
    sqlite3* db = nullptr;
};

}  // namespace

std::unique_ptr<Store> openSqliteStore(const std::string& path)
{
    return std::make_unique<SqliteStore>(path);
}
