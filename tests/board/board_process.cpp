/*
 * Runs the board program as a child process and speaks HTTP/1.1 to it over loopback sockets. The
 * constructor picks a port and a log file once and start() reuses both, so a program that was
 * stopped comes back under the same port, database and options. start() spawns the child and polls
 * /health through httpRequest, which chains connectToPort, sendAll and readAnswer on a connection
 * of its own. stop() reaps the child and sets pid to -1, which tells the destructor that there is
 * nothing left to kill.
 */
#include "board_process.h"

#include "e2e/child_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

// The port in the address is left at 0, so bind has the kernel choose an unused one and
// getsockname reads it back. The probe is closed before the return so that the board can bind the
// same number.
int freePort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

}  // namespace

// The caller owns the returned socket and closes it; after a failed connect it is already closed
// here.
int connectToPort(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// send may accept only part of the bytes, so the view shrinks by what was taken until it is empty.
// MSG_NOSIGNAL turns a write to a closed peer into a failed send; without it SIGPIPE would end the
// test program.
bool sendAll(int socket, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

namespace {

// The value of one header in an answer's head, as this server writes it.
std::string headerValue(const std::string& head, const std::string& name)
{
    // The line break in front ties the match to the start of a header line: "Location" is not
    // found inside "X-Location: ".
    const std::string start = "\r\n" + name + ": ";
    const std::size_t at = head.find(start);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t from = at + start.size();
    // The caller cuts the head before its blank line, so the last header has no line break after
    // it; find then gives npos and the minimum falls back to the head's end.
    return head.substr(from, std::min(head.find("\r\n", from), head.size()) - from);
}

}  // namespace

// answered turns true only once the whole body is here. An answer cut off in its body keeps the
// status and location already read from its head, with an empty body.
HttpAnswer readAnswer(int socket, int timeoutMillis)
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMillis);
    std::string bytes;
    std::size_t headerEnd = std::string::npos;
    std::size_t wanted = std::string::npos;
    HttpAnswer answer;
    while (wanted == std::string::npos || bytes.size() < wanted) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd waiting{socket, POLLIN, 0};
        // One deadline covers all reads, so a trickle of bytes cannot stretch the wait. The check
        // for left comes first because poll takes a negative timeout as no limit.
        if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) <= 0) {
            return answer;
        }
        char chunk[16384];
        const ssize_t got = recv(socket, chunk, sizeof chunk, 0);
        if (got <= 0) {
            return answer;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
        if (headerEnd == std::string::npos) {
            headerEnd = bytes.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                // "HTTP/1.1 " is 9 characters long, so the three digits of the status start at
                // index 9.
                answer.status = std::atoi(bytes.substr(9, 3).c_str());
                const std::size_t length = bytes.find("Content-Length: ");
                // A missing header gives npos, which is not below headerEnd, and the size becomes
                // 0. The 16 skips "Content-Length: " itself.
                const std::size_t size =
                    length < headerEnd ? std::strtoul(bytes.c_str() + length + 16, nullptr, 10) : 0;
                wanted = headerEnd + 4 + size;
                answer.location = headerValue(bytes.substr(0, headerEnd), "Location");
            }
        }
    }
    answer.answered = true;
    answer.body = bytes.substr(headerEnd + 4, wanted - headerEnd - 4);
    return answer;
}

HttpAnswer httpRequest(int port, const std::string& method, const std::string& target,
                       const std::string& body, const std::string& token)
{
    const int fd = connectToPort(port);
    if (fd < 0) {
        return {};
    }
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: localhost\r\n";
    if (!token.empty()) {
        request += "Authorization: Bearer " + token + "\r\n";
    }
    request += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    request += body;
    HttpAnswer answer;
    if (sendAll(fd, request)) {
        answer = readAnswer(fd, 60'000);
    }
    close(fd);
    return answer;
}

BoardProcess::BoardProcess(std::string boardDatabase, std::vector<std::string> boardOptions)
    : database(std::move(boardDatabase)), options(std::move(boardOptions)), boardPort(freePort())
{
    char pattern[] = "/tmp/pivra-board-log-XXXXXX";
    const int fd = mkstemp(pattern);
    close(fd);
    logFile = pattern;
    start();
}

// The guard matters after stop(): kill with a pid of -1 would signal every process the user may
// signal.
BoardProcess::~BoardProcess()
{
    if (pid > 0) {
        stop(SIGKILL);
    }
    std::remove(logFile.c_str());
}

void BoardProcess::start()
{
    ChildSetup setup;
    setup.arguments = {PIVRA_BOARD_PROGRAM, "--database", database, "--listen",
                       "127.0.0.1:" + std::to_string(boardPort)};
    setup.arguments.insert(setup.arguments.end(), options.begin(), options.end());
    setup.errorFile = logFile;
    for (char** variable = environ; *variable; ++variable) {
        setup.environment.emplace_back(*variable);
    }
    setup.orphanSignal = SIGKILL;
    pid = spawnChild(setup);
    if (pid < 0) {
        throw std::runtime_error("cannot start pivra-board");
    }
    // A refused connection gives status 0 and is tried again, with about ten seconds of sleep in
    // total before giving up.
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (httpRequest(boardPort, "GET", "/health").status == 200) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("pivra-board did not answer /health: " + log());
}

// Needs a running child. A death by signal is reported as a shell does it: SIGKILL, number 9,
// gives 137.
int BoardProcess::stop(int signal)
{
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string BoardProcess::log() const
{
    std::ifstream file(logFile);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
