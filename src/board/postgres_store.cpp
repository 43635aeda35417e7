/*
 * Keeps flights, players, used tickets and the board's secret in PostgreSQL, one transaction per
 * call. A public method hands a lambda to withTransaction, which borrows a place from
 * takeConnection, connects if no idle connection came with it, runs the lambda and returns the
 * place through giveBack. A lambda that changes rows must commit, since a transaction that ends
 * without a commit is rolled back. The pool's mutex and condition variable let several threads
 * call at once. The constructor brings the schema up to date before anyone can use the store.
 */
#include "board/postgres_store.h"

#include "board/migrations.h"
#include "board/secrets.h"
#include "core/replay.h"

#include <pqxx/pqxx>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

// Also the number of transactions one store runs at once: a fifth caller blocks in takeConnection.
constexpr std::size_t connectionCount = 4;
constexpr std::size_t secretBytes = 32;
// Any number of our own: several boards starting at once migrate in turn.
constexpr long migrationLock = 0x7069'7672;

class PostgresStore final : public Store {
public:
    explicit PostgresStore(std::string databaseAddress)
        : address(std::move(databaseAddress)), connections(connectionCount)
    {
        // One transaction holds the whole migration, so a statement that fails undoes the tables
        // made before it, and the constructor throws StoreUnavailable.
        withTransaction([](pqxx::work& tx) {
            // Taken before the version is read and held until the transaction ends: a second board
            // waits here, then reads the version the first one committed instead of running the
            // same statements again.
            tx.exec_params("SELECT pg_advisory_xact_lock($1)", migrationLock);
            tx.exec("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY)");
            const int have =
                tx.exec("SELECT coalesce(max(version), 0) FROM schema_migrations")[0][0].as<int>();
            // With version 2 recorded, 1 and 2 are passed over and 3 runs. Only the highest
            // recorded version counts, so a migration added later under a lower number would not
            // run on that database.
            for (const Migration& migration : migrationsFor(SqlDialect::postgresql)) {
                if (migration.version <= have) {
                    continue;
                }
                for (const std::string& statement : statementsOf(migration.sql)) {
                    tx.exec(statement);
                }
                tx.exec_params("INSERT INTO schema_migrations (version) VALUES ($1)",
                               migration.version);
            }
            tx.commit();
            // withTransaction keeps the result in a variable, which cannot be void, so a lambda
            // with nothing to tell returns a number.
            return 0;
        });
    }

    std::string secret() override
    {
        // Each process offers fresh bytes, but the first row with id 1 stays. Reading that row
        // back, rather than returning the bytes just made, gives all processes the same secret.
        return withTransaction([](pqxx::work& tx) {
            tx.exec_params("INSERT INTO board_secret (id, secret) VALUES (1, $1)"
                           " ON CONFLICT (id) DO NOTHING",
                           hexOf(randomBytes(secretBytes)));
            const auto secret =
                tx.exec("SELECT secret FROM board_secret WHERE id = 1")[0][0].as<std::string>();
            tx.commit();
            return secret;
        });
    }

    StoreOutcome storeFlight(const NewFlight& flight) override
    {
        return withTransaction([&](pqxx::work& tx) -> StoreOutcome {
            const std::string day = dateText(flight.day);
            // The insert itself is the test. Two requests with one nonce meet on the same row, and
            // the second waits for the first to commit and then inserts nothing; a look followed
            // by an insert could let both through.
            const pqxx::result ticket =
                tx.exec_params("INSERT INTO used_tickets (nonce, day) VALUES ($1, $2)"
                               " ON CONFLICT (nonce) DO NOTHING",
                               flight.ticketNonce, day);
            if (ticket.affected_rows() == 0) {
                tx.abort();
                return {StoreOutcome::Kind::usedTicket};
            }
            // The abort takes back the used_tickets row too, so the same ticket can still rank a
            // flight under the name already kept.
            if (!keepName(tx, flight)) {
                tx.abort();
                return {StoreOutcome::Kind::nameChangedToday};
            }
            tx.exec_params("INSERT INTO flights (id, day, speed, token_hash, score, replay)"
                           " VALUES ($1, $2, $3, $4, $5, $6)",
                           flight.id, day, flight.speed, flight.tokenHash, flight.score,
                           flight.replay);
            // The new flight is in the table by now and counts in the total. Equal scores share a
            // rank: after 90 and 80, another 80 has one score above it and gets rank 2 of 3, as
            // rank() gives in pageOfDay.
            const pqxx::result rank = tx.exec_params(
                "SELECT (SELECT count(*) FROM flights WHERE day = $1 AND speed = $2"
                " AND score > $3), (SELECT count(*) FROM flights WHERE day = $1 AND speed = $2)",
                day, flight.speed, flight.score);
            tx.commit();
            return {StoreOutcome::Kind::stored, rank[0][0].as<int>() + 1, rank[0][1].as<int>()};
        });
    }

    DayPage pageOfDay(const LocalDate& day, int speed, int offset, int limit) override
    {
        return withTransaction([&](pqxx::work& tx) {
            const std::string dayText = dateText(day);
            DayPage page;
            page.total = tx.exec_params("SELECT count(*) FROM flights WHERE day = $1"
                                        " AND speed = $2",
                                        dayText, speed)[0][0]
                             .as<int>();
            // rank() covers the whole day before LIMIT cuts the page: of 90, 80, 80 and 70, offset
            // 2 and limit 2 give ranks 2 and 4. seq settles the order of ties between pages. The
            // join needs a player row for a flight to show, which keepName provides before
            // storeFlight inserts it.
            const pqxx::result rows =
                tx.exec_params("SELECT rank() OVER (ORDER BY f.score DESC), p.name, f.score, f.id"
                               " FROM flights f JOIN players p ON p.token_hash = f.token_hash"
                               " WHERE f.day = $1 AND f.speed = $2 ORDER BY f.score DESC, f.seq"
                               " LIMIT $3 OFFSET $4",
                               dayText, speed, limit, offset);
            for (const auto& row : rows) {
                page.rows.push_back({row[0].as<int>(), row[1].as<std::string>(), row[2].as<int>(),
                                     row[3].as<std::string>()});
            }
            return page;
        });
    }

    std::optional<std::string> replayOf(std::string_view id) override
    {
        return withTransaction([&](pqxx::work& tx) -> std::optional<std::string> {
            const pqxx::result found =
                tx.exec_params("SELECT replay FROM flights WHERE id = $1", std::string(id));
            if (found.empty()) {
                return std::nullopt;
            }
            return found[0][0].as<std::string>();
        });
    }

    // Counts the flights alone, 0 for a hash that has none. The used_tickets rows stay, so
    // forgetting a player does not make a spent ticket good again.
    int forgetPlayer(std::string_view tokenHash) override
    {
        return withTransaction([&](pqxx::work& tx) {
            const std::string hash(tokenHash);
            const pqxx::result flights =
                tx.exec_params("DELETE FROM flights WHERE token_hash = $1", hash);
            tx.exec_params("DELETE FROM players WHERE token_hash = $1", hash);
            tx.commit();
            return static_cast<int>(flights.affected_rows());
        });
    }

    void pruneBefore(const LocalDate& oldestKept) override
    {
        withTransaction([&](pqxx::work& tx) {
            const std::string day = dateText(oldestKept);
            // Strictly before, so the day of oldestKept itself stays. Once a ticket's row is gone,
            // storeFlight takes its nonce for a new one, so the caller may prune only days whose
            // tickets are no longer accepted.
            tx.exec_params("DELETE FROM flights WHERE day < $1", day);
            tx.exec_params("DELETE FROM used_tickets WHERE day < $1", day);
            tx.commit();
            return 0;
        });
    }

    bool healthy() override
    {
        // Waits for a free place like the other calls, so a busy pool delays the answer.
        try {
            return withTransaction(
                [](pqxx::work& tx) { return tx.exec("SELECT 1")[0][0].as<int>() == 1; });
        } catch (const StoreUnavailable&) {
            return false;
        }
    }

private:
    // A new player's name, or a change of name, at most one a day. The row
    // is locked, so that two flights of one token change it in turn.
    static bool keepName(pqxx::work& tx, const NewFlight& flight)
    {
        // One affected row means a token not seen before; its name is kept as it comes, and no
        // change is dated.
        const pqxx::result added =
            tx.exec_params("INSERT INTO players (token_hash, name) VALUES ($1, $2)"
                           " ON CONFLICT (token_hash) DO NOTHING",
                           flight.tokenHash, flight.name);
        if (added.affected_rows() == 1) {
            return true;
        }
        const pqxx::result player = tx.exec_params(
            "SELECT name, name_changed FROM players WHERE token_hash = $1 FOR UPDATE",
            flight.tokenHash);
        // Tested before the date, so a player who changed their name today can go on flying under
        // the new one.
        if (player[0][0].as<std::string>() == flight.name) {
            return true;
        }
        // If B replaced A today, B has passed above, while C, or a return to A, is refused until
        // nameDay is another date. A null date means no change is recorded yet.
        const std::string today = dateText(flight.nameDay);
        if (!player[0][1].is_null() && player[0][1].as<std::string>() == today) {
            return false;
        }
        tx.exec_params("UPDATE players SET name = $1, name_changed = $2 WHERE token_hash = $3",
                       flight.name, today, flight.tokenHash);
        return true;
    }

    // Runs `work` in a transaction on a free connection, made when there is
    // none; any failure of the database is StoreUnavailable, and the
    // connection it broke is dropped.
    template <typename Work>
    auto withTransaction(Work&& work) -> decltype(work(std::declval<pqxx::work&>()))
    {
        std::unique_ptr<pqxx::connection> connection = takeConnection();
        try {
            // Connecting happens without the pool's mutex, so a slow database does not hold up
            // threads that are giving connections back.
            if (!connection) {
                connection = std::make_unique<pqxx::connection>(address);
            }
            pqxx::work tx(*connection);
            auto result = work(tx);
            giveBack(std::move(connection));
            return result;
        } catch (const pqxx::broken_connection& failure) {
            // A null frees the place without filling a slot; the connection itself closes when
            // this function ends, and a later caller who finds none idle opens another.
            giveBack(nullptr);
            throw StoreUnavailable(failure.what());
        } catch (const pqxx::failure& failure) {
            // An error in a statement or in a commit: the connection may
            // be fine, but one that is not would fail every request after.
            giveBack(nullptr);
            throw StoreUnavailable(failure.what());
        } catch (const pqxx::usage_error& failure) {
            // usage_error is a std::logic_error and not a pqxx::failure, so it needs a catch of
            // its own.
            giveBack(nullptr);
            throw StoreUnavailable(failure.what());
        }
    }

    // Borrows a place, not necessarily a connection: null means the caller has to open one. Each
    // call needs one giveBack, or the place stays taken and later callers wait for it.
    std::unique_ptr<pqxx::connection> takeConnection()
    {
        std::unique_lock<std::mutex> lock(mutex);
        freed.wait(lock, [&] { return inUse < connections.size(); });
        ++inUse;
        for (auto& connection : connections) {
            if (connection) {
                return std::move(connection);
            }
        }
        return nullptr;
    }

    // An empty slot is there for a returned connection, because idle and borrowed ones together
    // are no more than the slots.
    void giveBack(std::unique_ptr<pqxx::connection> connection)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            --inUse;
            if (connection) {
                for (auto& slot : connections) {
                    if (!slot) {
                        slot = std::move(connection);
                        break;
                    }
                }
            }
        }
        // Notified after the mutex is released, so the woken thread need not wait for it again.
        freed.notify_one();
    }

    std::string address;
    std::mutex mutex;
    std::condition_variable freed;
    std::size_t inUse = 0;
    // The idle connections; a slot is null while its connection is lent out, dropped or not made
    // yet.
    std::vector<std::unique_ptr<pqxx::connection>> connections;
};

}  // namespace

// Throws StoreUnavailable when the database cannot be reached or a migration fails.
std::unique_ptr<Store> openPostgresStore(const std::string& address)
{
    return std::make_unique<PostgresStore>(address);
}
