// A PostgreSQL cluster of Debian's packages for the tests, started in a
// temporary folder with its socket there and no TCP port, and stopped and
// removed at the program's end. initdb refuses to run as root, which the
// test command often is; then the cluster runs as Debian's `postgres` user
// (runuser), in a folder that user owns.
#pragma once

#include <string>

class ThrowawayCluster {
public:
    ThrowawayCluster();
    ~ThrowawayCluster();
    ThrowawayCluster(const ThrowawayCluster&) = delete;
    ThrowawayCluster& operator=(const ThrowawayCluster&) = delete;

    // A new, empty database: its --database text.
    std::string freshDatabase();
    // Stops and starts the server as a database restart would.
    void stop();
    void start();

private:
    int run(const std::string& command) const;
    std::string asOwner(const std::string& command) const;

    std::string folder;
    int databases = 0;
};

// The program's one cluster, started on first use.
ThrowawayCluster& throwawayCluster();
