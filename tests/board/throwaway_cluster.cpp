/*
 * Drives PostgreSQL's command-line tools through the shell: the constructor makes a folder, runs
 * initdb and starts the server, and freshDatabase then runs createdb over the folder's socket.
 * Stopping and starting leave the data folder alone, so databases outlive a restart. The server
 * must run when a database is asked for.
 */
#include "throwaway_cluster.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace {

const std::string binaries = "/usr/lib/postgresql/15/bin/";
constexpr int port = 5432;  // only the socket's name: the cluster listens on no TCP port

}  // namespace

ThrowawayCluster::ThrowawayCluster()
{
    char pattern[] = "/tmp/pivra-board-pg-XXXXXX";
    if (!mkdtemp(pattern)) {
        throw std::runtime_error("cannot make a folder for the cluster");
    }
    folder = pattern;
    // The folder mkdtemp makes is open to its owner alone, so postgres could not enter one that
    // stays root's.
    if (geteuid() == 0) {
        run("chown postgres:postgres " + folder);
    }
    if (run(asOwner(binaries + "initdb -A trust -U postgres -D " + folder + "/data >" + folder +
                    "/initdb.log 2>&1")) != 0) {
        // An object whose constructor throws gets no destructor call, so the folder stays and the
        // log named here can be read.
        throw std::runtime_error("initdb failed: see " + folder + "/initdb.log");
    }
    start();
}

ThrowawayCluster::~ThrowawayCluster()
{
    stop();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

int ThrowawayCluster::run(const std::string& command) const
{
    return std::system(command.c_str());
}

std::string ThrowawayCluster::asOwner(const std::string& command) const
{
    if (geteuid() != 0) {
        return command;
    }
    // The command goes between single quotes, so it must hold none itself; its redirections are
    // then done as postgres.
    return "runuser -u postgres -- sh -c '" + command + "'";
}

void ThrowawayCluster::start()
{
    const std::string options = "-c listen_addresses= -c unix_socket_directories=" + folder +
                                " -c port=" + std::to_string(port) + " -c fsync=on";
    if (run(asOwner(binaries + "pg_ctl -w -D " + folder + "/data -l " + folder +
                    "/server.log -o \"" + options + "\" start >/dev/null")) != 0) {
        throw std::runtime_error("pg_ctl start failed: see " + folder + "/server.log");
    }
}

void ThrowawayCluster::stop()
{
    // Fast mode disconnects clients instead of waiting for them to leave.
    run(asOwner(binaries + "pg_ctl -w -m fast -D " + folder + "/data stop >/dev/null 2>&1"));
}

std::string ThrowawayCluster::freshDatabase()
{
    const std::string name = "board" + std::to_string(++databases);
    if (run(asOwner(binaries + "createdb -h " + folder + " -p " + std::to_string(port) +
                    " -U postgres " + name)) != 0) {
        throw std::runtime_error("createdb failed");
    }
    // The host parameter begins with a slash, which libpq takes as the socket's folder.
    return "postgresql:///" + name + "?host=" + folder + "&port=" + std::to_string(port) +
           "&user=postgres";
}

ThrowawayCluster& throwawayCluster()
{
    static ThrowawayCluster cluster;
    return cluster;
}
