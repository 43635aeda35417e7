// The board's schema, one numbered step at a time, in the SQL that SQLite
// and PostgreSQL both speak. A database records the steps it has taken in
// schema_migrations, and opening it takes the ones it lacks in order.
// Never change a step that has shipped: add the next one.
#pragma once

#include <string>
#include <vector>

enum class SqlDialect { sqlite, postgresql };

struct Migration {
    int version;
    std::string sql;  // one or more statements, separated by ";"
};

std::vector<Migration> migrationsFor(SqlDialect dialect);

// The statements of a step, one by one.
std::vector<std::string> statementsOf(const std::string& sql);
