// The board on SQLite: one file, in WAL mode with synchronous=FULL, so that
// a flight the board has acknowledged survives a crash of the program or of
// the machine. One connection, one request's transaction at a time: a
// single file has one writer anyway.
#pragma once

#include "board/store.h"

#include <memory>
#include <string>

// ":memory:" opens a database that lives as long as the store (the fuzzer's).
std::unique_ptr<Store> openSqliteStore(const std::string& path);
