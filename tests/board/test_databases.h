// Empty databases for the board's tests, of either kind: an SQLite file in
// a temporary folder, or a new database in a throwaway PostgreSQL cluster
// that the first request starts (throwaway_cluster.h) and the program's end
// stops.
#pragma once

#include <string>

// A --database text for a new, empty database of that kind.
std::string freshDatabase(const std::string& kind);
