// The real pivra-board program for the tests that speak to it over
// loopback: started on a free port, stopped by a signal, and a small HTTP
// client on plain sockets that sends exactly the bytes a test chooses.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

struct HttpAnswer {
    bool answered = false;  // false: the connection failed or closed first
    int status = 0;
    std::string location;  // the Location header, when there is one
    std::string body;
};

int connectToPort(int port);  // a socket, or -1
bool sendAll(int socket, std::string_view bytes);
// Reads one answer (headers and a Content-Length body) within the time.
HttpAnswer readAnswer(int socket, int timeoutMillis);
// One request on its own connection.
HttpAnswer httpRequest(int port, const std::string& method, const std::string& target,
                       const std::string& body = "", const std::string& token = "");

class BoardProcess {
public:
    // Starts pivra-board on `database` with the extra options, and waits
    // until it answers /health.
    BoardProcess(std::string database, std::vector<std::string> options = {});
    ~BoardProcess();
    BoardProcess(const BoardProcess&) = delete;
    BoardProcess& operator=(const BoardProcess&) = delete;

    void start();
    // Sends the signal and waits for the program to end; its exit status.
    int stop(int signal);
    int port() const { return boardPort; }
    std::string log() const;

private:
    std::string database;
    std::vector<std::string> options;
    std::string logFile;
    int boardPort = 0;
    pid_t pid = -1;
};
