/*
 * Holds the schema as SQL texts and hands them out as numbered migrations in the dialect asked
 * for. A text's place in the list is its version, so a new step goes at the end. A second function
 * cuts a step's SQL into single statements.
 */
#include "board/migrations.h"

namespace {

// {serial} is the one word the two dialects say differently: a 64-bit key
// the database counts up, which orders flights of equal score.
const char* const steps[] = {
    // 1: the secret, players, flights and the tickets flights have used.
    "CREATE TABLE board_secret (id INTEGER PRIMARY KEY, secret TEXT NOT NULL);"
    "CREATE TABLE players (token_hash TEXT PRIMARY KEY, name TEXT NOT NULL,"
    " name_changed TEXT);"
    "CREATE TABLE flights (seq {serial} PRIMARY KEY, id TEXT NOT NULL UNIQUE,"
    " day TEXT NOT NULL, speed INTEGER NOT NULL, token_hash TEXT NOT NULL,"
    " score INTEGER NOT NULL, replay TEXT NOT NULL);"
    "CREATE INDEX flights_by_rank ON flights (day, speed, score DESC, seq);"
    "CREATE INDEX flights_by_token ON flights (token_hash);"
    "CREATE TABLE used_tickets (nonce TEXT PRIMARY KEY, day TEXT NOT NULL);"
    "CREATE INDEX used_tickets_by_day ON used_tickets (day)",
};

// Searching from the start again after each replacement comes to an end because neither type name
// contains the word replaced. SQLite needs exactly INTEGER here for the key to count itself up.
std::string inDialect(std::string sql, SqlDialect dialect)
{
    const std::string word = "{serial}";
    const std::string serial = dialect == SqlDialect::sqlite ? "INTEGER" : "BIGSERIAL";
    for (std::size_t at = sql.find(word); at != std::string::npos; at = sql.find(word)) {
        sql.replace(at, word.size(), serial);
    }
    return sql;
}

}  // namespace

std::vector<Migration> migrationsFor(SqlDialect dialect)
{
    std::vector<Migration> migrations;
    int version = 0;
    for (const char* step : steps) {
        migrations.push_back({++version, inDialect(step, dialect)});
    }
    return migrations;
}

std::vector<std::string> statementsOf(const std::string& sql)
{
    std::vector<std::string> statements;
    std::size_t start = 0;
    while (start < sql.size()) {
        // Cuts at every semicolon, even one inside a quoted text, so a step must use them only
        // between statements. "a;b" and "a;b;" both give two statements.
        std::size_t end = sql.find(';', start);
        if (end == std::string::npos) {
            end = sql.size();
        }
        statements.push_back(sql.substr(start, end - start));
        start = end + 1;
    }
    return statements;
}
