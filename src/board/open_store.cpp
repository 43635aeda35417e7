/*
 * Chooses the kind of store by the prefix of the database's address and opens it. The result is
 * null when no prefix fits, as for "sqlite:" without a path, or for PostgreSQL when
 * PIVRA_BOARD_POSTGRESQL is not defined.
 */
#include "board/sqlite_store.h"
#include "board/store.h"

#ifdef PIVRA_BOARD_POSTGRESQL
#include "board/postgres_store.h"
#endif

std::unique_ptr<Store> openStore(std::string_view database)
{
    constexpr std::string_view sqlite = "sqlite:";
    if (database.substr(0, sqlite.size()) == sqlite && database.size() > sqlite.size()) {
        return openSqliteStore(std::string(database.substr(sqlite.size())));
    }
#ifdef PIVRA_BOARD_POSTGRESQL
    if (database.substr(0, 13) == "postgresql://" || database.substr(0, 11) == "postgres://") {
        return openPostgresStore(std::string(database));
    }
#endif
    return nullptr;
}
