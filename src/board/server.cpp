/*
 * Serves HTTP/1.1 for a Board. The thread in runServer handles the sockets, and a pool of workers
 * runs Board::handle, so a slow request does not hold up the other connections. A Session goes
 * from waitForRequest through readRequest and requestRead to a worker, comes back to write, and
 * then waits again or drains and closes. Its pending handlers own it through shared_from_this, so
 * it ends when none is left. On SIGTERM or SIGINT the acceptor closes and idle sessions are shut.
 */
#include "board/server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// A connection that is refused or ends on an error may still be sending;
// its bytes are read and dropped this long, so that the answer reaches the
// client before the connection closes.
constexpr std::chrono::seconds drainTime{2};
constexpr std::size_t drainChunk = 16 * 1024;
constexpr std::size_t firstReadBytes = 4096;

class Session;

// What the acceptor, the sessions and the workers share. The board and the settings are only
// referred to and must outlive it; io must stand before acceptor, which is built from it.
struct Server {
    Board& board;
    const ServerSettings& settings;
    asio::io_context io;
    asio::thread_pool workers;
    tcp::acceptor acceptor{io};
    std::atomic<int> connections{0};
    std::atomic<bool> stopping{false};
    std::mutex sessionsMutex;
    // Not owners: a Session enters itself when made and leaves when destroyed. The mutex is needed
    // because the last owner may be a worker, which then runs the destructor on its own thread.
    std::set<Session*> sessions;

    Server(Board& served, const ServerSettings& serverSettings, std::size_t workerCount)
        : board(served), settings(serverSettings), workers(workerCount)
    {
    }
};

void logAnswer(const std::string& method, const std::string& target, int status,
               std::chrono::steady_clock::duration took)
{
    // Counted from the start of reading, so the time spent receiving the body and waiting for a
    // worker is included.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
    // The path only: a query is short, and no address is ever logged.
    const std::string path = target.substr(0, std::min(target.find('?'), target.size()));
    std::fprintf(stderr, "%s %s %d %lld ms\n", method.c_str(), path.c_str(), status,
                 static_cast<long long>(millis));
}

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(Server& owner, tcp::socket socket)
        : server(owner), stream(std::move(socket)), deadline(stream.get_executor())
    {
        ++server.connections;
        const std::lock_guard<std::mutex> lock(server.sessionsMutex);
        server.sessions.insert(this);
    }
    ~Session()
    {
        --server.connections;
        const std::lock_guard<std::mutex> lock(server.sessionsMutex);
        server.sessions.erase(this);
    }

    void start() { waitForRequest(); }

    // Refuses the connection at once, with the answer of `refusal`.
    void refuseAtOnce(Refusal refusal) { write(refuse(refusal), false); }

    // On a stop: a connection that waits for a request is closed; one that
    // is reading, working or writing finishes first.
    void stopIfIdle()
    {
        // Shutting the socket ends the pending read with an error, and its handler in
        // waitForRequest then closes the session.
        if (idle) {
            beast::error_code ignored;
            stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
            stream.cancel();
        }
    }

private:
    void waitForRequest()
    {
        // A session that was writing when the stop came gets here afterwards, too late for
        // stopIfIdle, so it has to look for itself.
        if (server.stopping) {
            return close();
        }
        idle = true;
        stream.expires_after(server.settings.idleTimeout);
        // Only the first bytes are awaited here, so that a quiet connection has idleTimeout and a
        // request once begun has requestTimeout. The bytes are committed to the buffer, where the
        // parser finds them.
        stream.async_read_some(buffer.prepare(firstReadBytes),
                               [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                   self->idle = false;
                                   if (ec) {
                                       return self->close();  // idle too long, or gone
                                   }
                                   self->buffer.commit(n);
                                   self->readRequest();
                               });
    }

    void readRequest()
    {
        // A parser reads one message, so each request on a kept connection needs a new one, with
        // its limits set again.
        parser.emplace();
        parser->header_limit(static_cast<std::uint32_t>(maxHeaderBytes));
        parser->body_limit(maxBodyBytes);
        started = std::chrono::steady_clock::now();
        // The stream's own timeout would close the socket; this one only
        // stops the read, so that a slow sender still hears why.
        stream.expires_never();
        timedOut = false;
        deadline.expires_after(server.settings.requestTimeout);
        // Held weakly, so that a waiting timer does not keep a finished session alive.
        deadline.async_wait([weak = weak_from_this()](beast::error_code ec) {
            const auto self = weak.lock();
            if (!ec && self) {
                self->timedOut = true;
                beast::error_code ignored;
                self->stream.socket().cancel(ignored);
            }
        });
        http::async_read(stream, buffer, *parser,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) {
                             self->deadline.cancel();
                             // A read cancelled by the timer reports operation_aborted, which
                             // requestRead would close without an answer; the flag turns it into a
                             // timeout, which is answered with tooSlow.
                             self->requestRead(self->timedOut ? beast::error::timeout : ec);
                         });
    }

    void requestRead(beast::error_code ec)
    {
        // The client has gone or the read was cancelled, so there is nobody to send a refusal to.
        if (ec == http::error::end_of_stream || ec == asio::error::connection_reset ||
            ec == asio::error::operation_aborted) {
            return close();
        }
        if (ec) {
            const Refusal refusal = ec == beast::error::timeout       ? Refusal::tooSlow
                                    : ec == http::error::header_limit ? Refusal::headersTooLarge
                                    : ec == http::error::body_limit   ? Refusal::bodyTooLarge
                                                                      : Refusal::badRequest;
            const BoardResponse answer = refuse(refusal);
            // No complete request was read, so there is no method or path to log.
            logAnswer("-", "-", answer.status, std::chrono::steady_clock::now() - started);
            return write(answer, false);
        }
        http::request<http::string_body> message = parser->release();
        // The strings are copied or moved out of the message, so the worker needs nothing from the
        // parser. A header that was not sent becomes an empty string.
        BoardRequest request{std::string(message.method_string()),
                             std::string(message.target()),
                             std::string(message[http::field::authorization]),
                             std::string(message[http::field::accept_language]),
                             std::move(message.body()),
                             clientAddress()};
        const bool keepAlive = message.keep_alive();
        asio::post(server.workers,
                   [self = shared_from_this(), request = std::move(request), keepAlive]() mutable {
                       // Several workers can be in handle at once, so the board must allow that.
                       // Neither the deadline nor the stream's timeout is running meanwhile.
                       BoardResponse answer = self->server.board.handle(request);
                       logAnswer(request.method, request.target, answer.status,
                                 std::chrono::steady_clock::now() - self->started);
                       // Back to the session's own executor before writing, because the stream and
                       // outgoing are not made for use from two threads.
                       asio::post(self->stream.get_executor(),
                                  [self, answer = std::move(answer), keepAlive]() mutable {
                                      self->write(answer, keepAlive);
                                  });
                   });
    }

    std::string clientAddress()
    {
        beast::error_code ec;
        const tcp::endpoint peer = stream.socket().remote_endpoint(ec);
        // A client that has already left has no endpoint; its request goes on with an empty
        // address.
        return ec ? std::string() : peer.address().to_string();
    }

    void write(const BoardResponse& answer, bool keepAlive)
    {
        keepAlive = keepAlive && !server.stopping;
        // A member and not a local, because async_write returns at once and reads the message
        // until its handler runs. 11 is Beast's way of writing HTTP/1.1.
        outgoing.emplace(static_cast<http::status>(answer.status), 11);
        outgoing->set(http::field::server, "pivra-board");
        outgoing->set(http::field::content_type, answer.contentType);
        if (!answer.location.empty()) {
            outgoing->set(http::field::location, answer.location);
        }
        outgoing->body() = answer.body;
        outgoing->keep_alive(keepAlive);
        // Sets Content-Length from the body, so it has to follow the line that fills the body.
        outgoing->prepare_payload();
        stream.expires_after(server.settings.requestTimeout);
        http::async_write(
            stream, *outgoing,
            [self = shared_from_this(), keepAlive](beast::error_code ec, std::size_t) {
                if (ec) {
                    return self->close();
                }
                if (keepAlive) {
                    return self->waitForRequest();
                }
                self->drainThenClose();
            });
    }

    // Stops sending, then reads and drops what the client still sends for
    // a little while, so that its last bytes do not reset the connection
    // before it has read the answer.
    void drainThenClose()
    {
        beast::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        // Set once and not renewed by drain, so a client that keeps sending is still cut off after
        // drainTime.
        stream.expires_after(drainTime);
        drain();
    }

    void drain()
    {
        // What is left of the request is dropped first. The reads below are not committed, so the
        // same space is used again and the buffer does not grow with what the client sends.
        buffer.consume(buffer.size());
        stream.async_read_some(buffer.prepare(drainChunk),
                               [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                   if (ec) {
                                       return self->close();
                                   }
                                   self->drain();
                               });
    }

    // Starts no new operation, so the session is destroyed once the handlers that still hold it
    // are done.
    void close()
    {
        beast::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream.close();
    }

    Server& server;
    beast::tcp_stream stream;
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::string_body>> parser;
    std::optional<http::response<http::string_body>> outgoing;
    asio::steady_timer deadline;
    bool timedOut = false;
    std::chrono::steady_clock::time_point started;
    // True only while waiting for the first bytes of a request, which is when a stop may cut the
    // connection.
    std::atomic<bool> idle{false};
};

// Each accept starts the next one from its handler. Closing the acceptor ends the pending accept
// with an error, and with stopping set the chain ends there.
void acceptNext(Server& server)
{
    server.acceptor.async_accept(
        asio::make_strand(server.io), [&server](beast::error_code ec, tcp::socket socket) {
            if (ec) {
                if (!server.stopping) {
                    acceptNext(server);
                }
                return;
            }
            // Read before the Session exists, because its constructor adds itself to the count.
            // With a limit of 100, the hundredth connection sees 99 and is served, and the next
            // sees 100 and is refused. A refused one counts too until it has drained.
            const bool full = server.connections >= server.settings.maxConnections;
            auto session = std::make_shared<Session>(server, std::move(socket));
            if (full) {
                session->refuseAtOnce(Refusal::tooManyConnections);
            } else {
                session->start();
            }
            acceptNext(server);
        });
}

void stopServing(Server& server)
{
    server.stopping = true;
    std::fprintf(stderr, "pivra-board: stopping after the requests in flight\n");
    beast::error_code ignored;
    server.acceptor.close(ignored);
    const std::lock_guard<std::mutex> lock(server.sessionsMutex);
    for (Session* session : server.sessions) {
        // Posted rather than called here: the locked pointer could be the last owner, and the
        // destructor takes the mutex this loop holds. The weak pointer lets a session that ends
        // first be passed over.
        asio::post(server.io, [weak = session->weak_from_this()] {
            if (const auto alive = weak.lock()) {
                alive->stopIfIdle();
            }
        });
    }
}

bool listen(Server& server)
{
    beast::error_code ec;
    // Takes a numeric address only; a host name is refused.
    const auto address = asio::ip::make_address(server.settings.host, ec);
    if (ec) {
        std::fprintf(stderr, "pivra-board: %s is no address to listen on\n",
                     server.settings.host.c_str());
        return false;
    }
    const tcp::endpoint endpoint(address, server.settings.port);
    server.acceptor.open(endpoint.protocol(), ec);
    if (!ec) {
        // Must come before bind. It lets a restarted board take its port again while old
        // connections are still winding down. Each step runs only if the last one succeeded, so ec
        // keeps the first error.
        server.acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    }
    if (!ec) {
        server.acceptor.bind(endpoint, ec);
    }
    if (!ec) {
        server.acceptor.listen(asio::socket_base::max_listen_connections, ec);
    }
    if (ec) {
        std::fprintf(stderr, "pivra-board: cannot listen on %s port %u: %s\n",
                     server.settings.host.c_str(), server.settings.port, ec.message().c_str());
        return false;
    }
    // The port is asked of the socket, because with port 0 in the settings the system picks one.
    std::fprintf(stderr, "pivra-board: listening on %s port %u\n", server.settings.host.c_str(),
                 server.acceptor.local_endpoint().port());
    return true;
}

}  // namespace

int runServer(Board& board, const ServerSettings& settings)
{
    // hardware_concurrency may answer 0 when it does not know, and the pool needs at least one
    // thread.
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    const auto workerCount = static_cast<std::size_t>(
        settings.workers > 0 ? static_cast<unsigned>(settings.workers) : cores);
    Server server(board, settings, workerCount);
    if (!listen(server)) {
        return 1;
    }
    asio::signal_set signals(server.io, SIGTERM, SIGINT);
    // Waits for one signal only; a second one during the stop starts nothing more.
    signals.async_wait([&server](beast::error_code ec, int) {
        if (!ec) {
            stopServing(server);
        }
    });
    acceptNext(server);
    server.io.run();
    server.workers.join();
    std::fprintf(stderr, "pivra-board: stopped\n");
    return 0;
}
