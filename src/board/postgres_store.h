// The board on PostgreSQL, for a board that outgrows one machine: several
// pivra-board processes share one database and keep nothing else. A few
// connections, each request's transaction on one of them; a connection
// that breaks is dropped and made again on the next request, so the board
// answers 503 while the database is away and resumes by itself.
#pragma once

#include "board/store.h"

#include <memory>
#include <string>

std::unique_ptr<Store> openPostgresStore(const std::string& address);
