// The board's HTTP/1.1 server on Boost.Beast. One thread reads requests
// and writes answers, every connection bounded: the request line and
// headers, the body (refused by its Content-Length before it is read), the
// time a connection may sit idle and the time a request may take to
// arrive, and the connections open at once. Each request is handed to a
// pool of workers that call the Board, so that flying a flight again never
// holds up another connection. SIGTERM and SIGINT stop it: no new
// connection is taken, idle ones are closed, and the requests in flight
// are answered first.
#pragma once

#include "board/handlers.h"

#include <chrono>
#include <cstddef>
#include <string>

inline constexpr std::size_t maxHeaderBytes = 8 * 1024;
inline constexpr std::size_t maxBodyBytes = 1024 * 1024;

struct ServerSettings {
    std::string host = "127.0.0.1";
    unsigned short port = 8080;
    int maxConnections = 512;
    std::chrono::seconds idleTimeout{30};     // waiting for a request's first byte
    std::chrono::seconds requestTimeout{10};  // from its first byte to its last; and a write
    int workers = 0;                          // 0: one per core
};

// Serves until a stop signal has come and the last answer is written; the
// exit status for main.
int runServer(Board& board, const ServerSettings& settings);
