#include "test_databases.h"

#include "throwaway_cluster.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

std::string freshDatabase(const std::string& kind)
{
    static std::atomic<int> count{0};
    const int number = ++count;
    if (kind == "postgresql") {
        return throwawayCluster().freshDatabase();
    }
    // A folder of this process's own, never one named after its id: ids come
    // round again, and a database an earlier test left there would be read.
    static const std::filesystem::path folder = [] {
        std::string name =
            (std::filesystem::temp_directory_path() / "pivra-board-test-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) {
            throw std::runtime_error("cannot make a folder for the test's databases");
        }
        return std::filesystem::path(name);
    }();
    return "sqlite:" + (folder / ("board-" + std::to_string(number) + ".db")).string();
}
