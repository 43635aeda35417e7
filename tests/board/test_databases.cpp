#include "test_databases.h"

#include "throwaway_cluster.h"

#include <atomic>
#include <filesystem>
#include <unistd.h>

std::string freshDatabase(const std::string& kind)
{
    static std::atomic<int> count{0};
    const int number = ++count;
    if (kind == "postgresql") {
        return throwawayCluster().freshDatabase();
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pivra-board-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return "sqlite:" + (folder / ("board-" + std::to_string(number) + ".db")).string();
}
