// Saved files on disk: read with a size cap, replaced all or nothing, and
// shared by copies of the game that run at once.
#include "core/saved_text.h"
#include "platform/saved_files.h"
#include "platform/sdl_state.h"
#include "shell/saves.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

class SavedFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "pivra-files-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        setenv("XDG_DATA_HOME", root.c_str(), 1);
        resetGameState();
        forgetSavedFiles();
    }
    void TearDown() override
    {
        setBeforeRenameHook(nullptr);
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    std::string scorePath() const { return root + "/pivra-lusko/best-score"; }
    std::vector<std::string> namesIn(const std::string& folder) const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string root;
};

struct SizeCase {
    std::size_t size;
    FileState expected;
};

TEST_F(SavedFilesTest, AFileIsReadUpToTheLimitAndNoFurther)
{
    const std::size_t limit = 10;
    const SizeCase cases[] = {
        {0, FileState::read},
        {limit, FileState::read},
        {limit + 1, FileState::tooLarge},
        {1 << 20, FileState::tooLarge},
    };
    for (const SizeCase& c : cases) {
        const std::string text(c.size, 'x');
        writeFile(root + "/file", text);
        const FileRead file = readSmallFile(root + "/file", limit);
        EXPECT_EQ(file.state, c.expected) << c.size;
        EXPECT_EQ(file.text, c.expected == FileState::read ? text : "") << c.size;
    }
    EXPECT_EQ(readSmallFile(root + "/none", limit).state, FileState::missing);
}

TEST_F(SavedFilesTest, AReplacedFileHoldsTheNewTextAndNothingElseIsLeft)
{
    writeFile(root + "/file", "old text that is longer\n");
    EXPECT_EQ(replaceFile(root + "/file", "new\n"), 0);
    EXPECT_EQ(readFile(root + "/file"), "new\n");
    EXPECT_EQ(namesIn(root), std::vector<std::string>{"file"});
}

TEST_F(SavedFilesTest, AReplaceThatFailsSaysWhyAndLeavesNothing)
{
    EXPECT_EQ(replaceFile(root + "/no-folder/file", "text\n"), ENOENT);
    fs::create_directories(root + "/taken/inside");
    EXPECT_EQ(replaceFile(root + "/taken", "text\n"), EISDIR);
    EXPECT_EQ(namesIn(root), std::vector<std::string>{"taken"});
}

TEST_F(SavedFilesTest, FoldersAreMadeWithTheirParentsAndPrivate)
{
    const std::string folder = root + "/a/b/pivra-lusko";
    EXPECT_EQ(makeFolder(folder), 0);
    EXPECT_EQ(makeFolder(folder), 0);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(fs::status(root + "/a").permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    writeFile(root + "/file", "");
    EXPECT_EQ(makeFolder(root + "/file"), ENOTDIR);
    EXPECT_EQ(makeFolder(root + "/file/below"), ENOTDIR);
}

// The game dies (a crash, a power cut, a kill) after the new score is
// written, before it is renamed into place.
TEST_F(SavedFilesTest, ASaveInterruptedBeforeTheRenameLeavesTheOldFileWhole)
{
    writeFile(scorePath(), "5\n");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setBeforeRenameHook([] { raise(SIGKILL); });
        highScore = 9;
        saveBestScore();
        _exit(0);  // not reached when the hook ran
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the hook did not run";
    EXPECT_EQ(readFile(scorePath()), "5\n");

    // The next run loads the old score, and its save still works.
    loadSavedFiles();
    EXPECT_EQ(highScore, 5);
    highScore = 7;
    saveBestScore();
    EXPECT_EQ(readFile(scorePath()), "7\n");
}

// Whether a process waits for a lock on a file (its inode), as /proc/locks
// lists it: a line with "->" is a lock asked for and not yet granted.
bool waitsForLock(pid_t pid, ino_t inode)
{
    std::ifstream locks("/proc/locks");
    const std::string inodeEnd = ":" + std::to_string(inode);
    std::string line;
    while (std::getline(locks, line)) {
        const std::size_t arrow = line.find("->");
        if (arrow == std::string::npos) {
            continue;
        }
        std::istringstream fields(line.substr(arrow + 2));
        std::string kind, advisory, mode, device;
        pid_t owner = 0;
        fields >> kind >> advisory >> mode >> owner >> device;
        const bool onInode =
            device.size() > inodeEnd.size() &&
            device.compare(device.size() - inodeEnd.size(), inodeEnd.size(), inodeEnd) == 0;
        if (kind == "FLOCK" && owner == pid && onInode) {
            return true;
        }
    }
    return false;
}

// What the first saver's hook saw while it held the lock inside its write.
struct HeldSave {
    pid_t second = 0;      // the other saver
    int go = -1;           // closing it starts the other saver
    std::string lockPath;  // the folder's lock file
    bool secondWaited = false;
    std::string fileWhileHeld;
} heldSave;

// Runs inside the first saver's write, the lock held and the new score in
// its temporary file: starts the second saver and waits until the system
// shows it waiting for the lock. Only a saver that never comes meets the
// limit.
void holdTheLockUntilTheSecondWaits()
{
    close(heldSave.go);
    struct stat lock {};
    ASSERT_EQ(stat(heldSave.lockPath.c_str(), &lock), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!(heldSave.secondWaited = waitsForLock(heldSave.second, lock.st_ino)) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    heldSave.fileWhileHeld =
        readFile(heldSave.lockPath.substr(0, heldSave.lockPath.rfind('/')) + "/best-score");
}

// Two copies of the game save a better score at once. The second waits
// for the first's lock, and then reads the file again: its 20 beats the
// first's 10, which it would have overwritten blindly or lost to the
// first's rename without the lock.
TEST_F(SavedFilesTest, ASaverHeldInsideItsWriteMakesTheOtherWaitForTheLock)
{
    writeFile(scorePath(), "3\n");
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const pid_t second = fork();
    ASSERT_GE(second, 0);
    if (second == 0) {
        close(go[1]);
        char ignored = 0;
        const ssize_t got = read(go[0], &ignored, 1);  // until the first is inside its write
        highScore = 20;
        saveBestScore();
        _exit(got == 0 ? 0 : 1);
    }
    close(go[0]);
    heldSave = HeldSave{second, go[1], root + "/pivra-lusko/.lock", false, ""};
    setBeforeRenameHook(holdTheLockUntilTheSecondWaits);
    highScore = 10;
    saveBestScore();
    setBeforeRenameHook(nullptr);
    int status = 0;
    ASSERT_EQ(waitpid(second, &status, 0), second);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(heldSave.secondWaited) << "the second saver never waited for the lock";
    EXPECT_EQ(heldSave.fileWhileHeld, "3\n") << "the second saver wrote while the first held it";
    EXPECT_EQ(readFile(scorePath()), "20\n");
}

// Saves highScore = first, first + 2, ... as a game whose best keeps rising
// does, from a process of its own that waits until the parent closes the
// pipe `go` (its own copy of the write end closed first).
pid_t startSaver(int first, int saves, const int go[2])
{
    const pid_t child = fork();
    if (child != 0) {
        return child;
    }
    close(go[1]);
    char ignored = 0;
    const ssize_t got = read(go[0], &ignored, 1);
    for (int i = 0; i < saves; ++i) {
        highScore = first + 2 * i;
        saveBestScore();
    }
    _exit(got == 0 ? 0 : 1);
}

bool bothRunning(pid_t& first, pid_t& second)
{
    for (pid_t* child : {&first, &second}) {
        int status = 0;
        if (*child > 0 && waitpid(*child, &status, WNOHANG) == *child) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            *child = 0;
        }
    }
    return first > 0 || second > 0;
}

// Two copies of the game, each beating its own best again and again, race
// for the one file. Whatever moment a third reads it, it holds a whole score
// that never goes down; at the end it holds the better of the two.
TEST_F(SavedFilesTest, TwoGamesSavingAtOnceKeepTheBetterScore)
{
    constexpr int saves = 150;
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    pid_t odd = startSaver(1, saves, go);
    pid_t even = startSaver(2, saves, go);
    ASSERT_GT(odd, 0);
    ASSERT_GT(even, 0);
    close(go[0]);
    close(go[1]);

    int lastSeen = 0;
    int reads = 0;
    while (bothRunning(odd, even)) {
        const FileRead file = readSmallFile(scorePath(), 64);
        if (file.state == FileState::missing) {
            continue;
        }
        ++reads;
        const std::optional<int> score = parseBestScore(file.text);
        ASSERT_TRUE(score) << "a reader saw '" << file.text << "'";
        ASSERT_GE(*score, lastSeen);
        lastSeen = *score;
    }
    EXPECT_EQ(readFile(scorePath()), std::to_string(2 * saves) + "\n");
    EXPECT_GT(reads, 0);
}

}  // namespace
