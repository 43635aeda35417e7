// Compiled into every test program: the game's saved files go to a fresh
// temporary folder of the test process, never to the home folder of whoever
// runs the tests. CTest runs each case as its own process, so each case
// starts with no saved files, and a game the test starts inherits the folder.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

class PrivateSavedFiles {
public:
    PrivateSavedFiles()
    {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "pivra-saves-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            // Nowhere private: no folder at all, rather than the player's.
            setenv("XDG_DATA_HOME", "/nonexistent/pivra-test/data", 1);
            setenv("XDG_CONFIG_HOME", "/nonexistent/pivra-test/config", 1);
            return;
        }
        folder = pattern;
        setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    }
    ~PrivateSavedFiles()
    {
        if (!folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
    PrivateSavedFiles(const PrivateSavedFiles&) = delete;
    PrivateSavedFiles& operator=(const PrivateSavedFiles&) = delete;

private:
    std::string folder;
};

const PrivateSavedFiles privateSavedFiles;

}  // namespace
