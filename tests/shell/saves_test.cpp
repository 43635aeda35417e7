// The best score and the settings as the game meets them on disk: loaded
// into the game state at start, saved when they change, and every broken
// file or folder reported once and repaired by the next save.
#include "core/saved_text.h"
#include "platform/sdl_state.h"
#include "shell/saves.h"
#include "support/files.h"
#include "support/headless.h"
#include "support/program_run.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A fresh data and config folder for each test, and a game state as if the
// program had just started.
class SavesTest : public ::testing::Test {
protected:
    // ASSERT_NE ends SetUp() as a fatal failure, and the test body then does not run, so no test
    // works on the player's own files when the temporary folder cannot be made. Both variables are
    // set before startAnotherRun() so that the first load already looks under root.
    void SetUp() override
    {
        // mkdtemp() overwrites the six X characters in place, so it needs a writable string; the
        // finished name is copied to root afterwards.
        std::string pattern = (fs::temp_directory_path() / "pivra-saves-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        startAnotherRun();
    }
    void TearDown() override
    {
        // With an error_code, these calls report a failure instead of throwing, so a path the test
        // did not make, or a link that points to itself, does not stop the clean-up.
        std::error_code ignored;
        fs::permissions(scorePath(), fs::perms::owner_all, ignored);
        fs::permissions(settingsPath(), fs::perms::owner_all, ignored);
        fs::remove_all(root, ignored);
    }

    // Clears what this process remembers and leaves the disk alone. A load() after it can
    // therefore find a value only in the files, which is what lets one process stand for two runs.
    static void startAnotherRun()
    {
        resetGameState();
        forgetSavedFiles();
    }
    // Returns what loading printed, so an empty string means that nothing was reported.
    static std::string load() { return capturedOutput(loadSavedFiles); }

    // Built from root on each call, and valid only while the two variables still point where
    // SetUp() set them. The test with the blocked folders moves them and therefore builds its own
    // paths.
    std::string scorePath() const { return root + "/data/pivra-lusko/best-score"; }
    std::string settingsPath() const { return root + "/config/pivra-lusko/settings"; }

    std::string root;
};

// One broken file: how it is made at a path, and what loading it says after
// "<what> file <path> ".
struct BrokenFile {
    const char* name;
    // Gets the full path and has to make the parent folders itself, because the tests remove the
    // whole data or config folder before each row.
    std::function<void(const std::string& path)> make;
    // Stands between the path and the semicolon of the expected message, so it must match the
    // printed words exactly, including the system's error text in brackets.
    const char* problem;
    bool rootReadsIt;  // chmod does not keep root out
};

// The returned function holds its own copy of the text, so a table row can be built from a
// temporary string, such as the megabyte of sevens, and still write it later.
const auto withText = [](std::string text) {
    return [text](const std::string& path) { writeFile(path, text); };
};

// The file inside makes the directory non-empty, so neither rmdir() nor a rename over it can
// succeed, and a test can check afterwards that its content is still there.
void makeDirectory(const std::string& path)
{
    fs::create_directories(path);
    writeFile(path + "/keep", "a player's own file");
}

// The content is a valid score, so nothing but the permissions can make the load fail. They are
// taken away last, since the file could not be opened for writing after that.
void makeUnreadable(const std::string& path)
{
    writeFile(path, "12\n");
    fs::permissions(path, fs::perms::none);
}

// The link names itself, so following it never ends and opening it fails with ELOOP. The parent
// folder comes first because create_symlink() does not make it.
void makeLinkLoop(const std::string& path)
{
    fs::create_directories(fs::path(path).parent_path());
    fs::create_symlink(path, path);
}

// A plain open for reading would wait here until a writer came, and none does, so a loader that
// does not check the file type would hang the test. Mode 0600 rules out a permission error as the
// reason.
void makePipe(const std::string& path)
{
    fs::create_directories(fs::path(path).parent_path());
    mkfifo(path.c_str(), 0600);
}

// Small files with bad content and files over the read limit give different messages. "12" is
// refused while "42\n" loads in another test: the newline shows that the number was written to its
// end. The row just over the limit has 4096 digits and a newline, 4097 bytes in all.
const BrokenFile brokenScoreFiles[] = {
    {"Empty", withText(""), "holds no score", false},
    {"Garbled", withText("best ever\n"), "holds no score", false},
    {"Truncated", withText("12"), "holds no score", false},
    {"Negative", withText("-3\n"), "holds no score", false},
    {"AboveTheCap", withText("1000000000\n"), "holds no score", false},
    {"Huge", withText(std::string(1 << 20, '7') + "\n"), "is too large", false},
    {"JustOverTheReadLimit", withText(std::string(4096, '1') + "\n"), "is too large", false},
    {"Unreadable", makeUnreadable, "cannot be read (Permission denied)", true},
    {"LinkLoop", makeLinkLoop, "cannot be read (Too many levels of symbolic links)", false},
    {"Pipe", makePipe, "is no regular file", false},
};

// A line cut off inside a key and a known key with a value out of range both count as damage. A
// well-formed line with an unknown key does not, so it has no row here and a test of its own
// below.
const BrokenFile brokenSettingsFiles[] = {
    {"Empty", withText(""), "is damaged", false},
    {"Garbled", withText("\x01\x02\x03 not settings\n"), "is damaged", false},
    {"Truncated", withText("charac"), "is damaged", false},
    {"CharacterOutOfRange", withText("character=7\n"), "is damaged", false},
    {"Huge", withText(std::string(1 << 20, '#') + "\n"), "is too large", false},
    {"Unreadable", makeUnreadable, "cannot be read (Permission denied)", true},
    {"LinkLoop", makeLinkLoop, "cannot be read (Too many levels of symbolic links)", false},
    {"Pipe", makePipe, "is no regular file", false},
};

// For root the open would succeed in spite of the missing permissions and the expected message
// would not come, so such a row is left out when the effective user is root.
bool skipForRoot(const BrokenFile& broken)
{
    return broken.rootReadsIt && geteuid() == 0;
}

// A missing file is an ordinary first start and not a broken file, so it must give no message at
// all.
TEST_F(SavesTest, NoFilesYetLoadSilentlyAndLeaveTheStartValues)
{
    EXPECT_EQ(load(), "");
    EXPECT_EQ(highScore, 0);
    EXPECT_EQ(playerSourceRect.x, char1SourceRect.x);
    EXPECT_EQ(selectionMarkerRect.x, char1IconRect.x);
    EXPECT_FALSE(muted);
    EXPECT_FALSE(fullscreen);
    // Loading makes nothing on disk.
    EXPECT_FALSE(fs::exists(root + "/data"));
    EXPECT_FALSE(fs::exists(root + "/config"));
}

// The files are written by hand, so this checks reading without relying on what the save functions
// write. The settings lack the daily-course line that saveSettings() adds, and that absence must
// stay silent too.
TEST_F(SavesTest, SavedFilesComeBackIntoTheGameState)
{
    writeFile(scorePath(), "42\n");
    writeFile(settingsPath(), "character=2\nsound=off\nfullscreen=on\n");
    EXPECT_EQ(load(), "");
    EXPECT_EQ(highScore, 42);
    // The second character, marked on its own icon as a click there would.
    EXPECT_EQ(playerSourceRect.x, char2SourceRect.x);
    EXPECT_EQ(playerSourceRect.y, char2SourceRect.y);
    EXPECT_EQ(selectionMarkerRect.x, char2IconRect.x);
    EXPECT_EQ(selectionMarkerRect.y, startMarkerRect.y);
    EXPECT_TRUE(muted);
    EXPECT_TRUE(fullscreen);
}

TEST_F(SavesTest, TheBestScoreOutlivesARun)
{
    EXPECT_EQ(load(), "");
    highScore = 13;
    saveBestScore();
    startAnotherRun();
    EXPECT_EQ(load(), "");
    EXPECT_EQ(highScore, 13);
    // The exact bytes matter: without the final newline the next load would reject the file, as
    // the "Truncated" row shows.
    EXPECT_EQ(readFile(scorePath()), "13\n");
}

TEST_F(SavesTest, TheChosenCharacterAndFlagsOutliveARun)
{
    // The choice of character is kept as the source rectangle itself, and saveSettings() works out
    // the number for the file from it.
    playerSourceRect = char2SourceRect;
    muted = true;
    saveSettings();
    EXPECT_EQ(readFile(settingsPath()),
              "character=2\nsound=off\nfullscreen=off\ndaily-course=off\n");
    startAnotherRun();
    load();
    EXPECT_EQ(playerSourceRect.x, char2SourceRect.x);
    EXPECT_EQ(selectionMarkerRect.x, char2IconRect.x);
    EXPECT_TRUE(muted);

    // The second round turns every value checked in the first one round and saves over the first
    // file, so a value that was stuck or not overwritten would show.
    playerSourceRect = char1SourceRect;
    muted = false;
    // The save takes this flag and not `fullscreen`, while a load sets both.
    savedFullscreen = true;
    saveSettings();
    startAnotherRun();
    selectionMarkerRect.x = char2IconRect.x;  // a marker left elsewhere follows the file
    load();
    EXPECT_EQ(playerSourceRect.x, char1SourceRect.x);
    EXPECT_EQ(selectionMarkerRect.x, char1IconRect.x);
    EXPECT_FALSE(muted);
    EXPECT_TRUE(fullscreen);
    EXPECT_TRUE(savedFullscreen);
}

// A run may fill the screen or not by a command-line option (which sets
// `fullscreen` alone); whatever else it saves, the setting on file stays.
TEST_F(SavesTest, ARunsOwnFullscreenIsNeverSaved)
{
    // With onFile true, the run switches `fullscreen` to false and saves, and the file must still
    // say fullscreen=on; with false it is the other way round.
    for (const bool onFile : {false, true}) {
        const std::string file =
            std::string("character=1\nsound=on\nfullscreen=") + (onFile ? "on" : "off") + "\n";
        writeFile(settingsPath(), file);
        startAnotherRun();
        load();
        EXPECT_EQ(fullscreen, onFile);
        EXPECT_EQ(savedFullscreen, onFile);
        fullscreen = !onFile;  // as --fullscreen or --windowed leaves it
        // A real change gives the save something to write. The sound=off found in the file then
        // proves that it was written, so the unchanged fullscreen line means something.
        muted = true;
        saveSettings();
        EXPECT_EQ(readFile(settingsPath()), std::string("character=1\nsound=off\nfullscreen=") +
                                                (onFile ? "on" : "off") + "\ndaily-course=off\n");
    }
}

// Runs a save in a process of its own in which no file may grow past two
// bytes, as on a full disk; returns what the process printed.
std::string printedBySavingOnAFullDisk(const std::function<void()>& save)
{
    int output[2];
    if (pipe(output) != 0) {
        return "no pipe";
    }
    // The limit and the ignored signal would otherwise stay in force for the rest of the test
    // program. The child starts with a copy of the loaded state and also of unflushed standard
    // output, which would end up in the returned text; the load() before the call has flushed it.
    const pid_t child = fork();
    if (child == 0) {
        close(output[0]);
        dup2(output[1], STDOUT_FILENO);
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
        // Soft and hard limit are both two bytes: "1234\n" needs five and fails. The limit applies
        // to regular files, so the messages still pass through the pipe in full.
        const rlimit full{2, 2};
        setrlimit(RLIMIT_FSIZE, &full);
        save();
        // _exit() does not flush stdio, so the messages would be lost without this. It is used
        // because exit() would run the test program's own exit handlers in the child.
        std::fflush(stdout);
        _exit(0);
    }
    // While the parent held this end open, the pipe would not reach its end even after the child
    // had gone.
    close(output[1]);
    // Read before waiting: a child blocked on a full pipe would not exit, and waitpid() would not
    // return.
    const std::string printed = readToEnd(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return printed;
}

TEST_F(SavesTest, AWriteThatFailsLeavesTheOldFileWholeAndSaysSo)
{
    writeFile(scorePath(), "5\n");
    writeFile(settingsPath(), "character=2\nsound=on\nfullscreen=off\n");
    load();
    const std::string printed = printedBySavingOnAFullDisk([] {
        // Both rounds try to save a better score, yet the expected text holds each complaint once,
        // so a repeated failure has to stay quiet.
        for (const int best : {1234, 5678}) {
            highScore = best;
            saveBestScore();
            muted = best == 1234;
            saveSettings();
        }
    });
    EXPECT_EQ(printed, "The best score cannot be saved in " + scorePath() +
                           " (File too large); the game goes on without saving it\n"
                           "The settings cannot be saved in " +
                           settingsPath() +
                           " (File too large); the game goes on without saving it\n");
    // The parent reads the same disk the child tried to write to, so the old bytes here show that
    // the failed saves did not shorten the files.
    EXPECT_EQ(readFile(scorePath()), "5\n");
    EXPECT_EQ(readFile(settingsPath()), "character=2\nsound=on\nfullscreen=off\n");
    // No half-written temporary file stays beside them.
    std::vector<std::string> left;
    for (const std::string& folder : {root + "/data/pivra-lusko", root + "/config/pivra-lusko"}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            left.push_back(entry.path().filename().string());
        }
    }
    // A directory iterator gives its entries in no set order.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".lock", "best-score", "settings"}));
}

TEST_F(SavesTest, AScoreThatDoesNotBeatTheFileIsNotSaved)
{
    writeFile(scorePath(), "50\n");
    load();
    highScore = 50;
    saveBestScore();
    EXPECT_EQ(readFile(scorePath()), "50\n");
    // Another copy of the game saved a better score since this one loaded.
    writeFile(scorePath(), "99\n");
    // 60 beats the 50 this run loaded but not the 99 now on disk, so the save has to look at the
    // file again instead of trusting what it remembers.
    highScore = 60;
    saveBestScore();
    EXPECT_EQ(readFile(scorePath()), "99\n");
}

TEST_F(SavesTest, EachBrokenBestScoreFileCountsAsNoneSaysSoAndIsRepairedByTheNextSave)
{
    for (const BrokenFile& broken : brokenScoreFiles) {
        if (skipForRoot(broken)) {
            continue;
        }
        SCOPED_TRACE(broken.name);
        // Removes what the previous row left, including its repaired file, which would otherwise
        // get in the way of making a link or a pipe.
        fs::remove_all(root + "/data");
        startAnotherRun();
        broken.make(scorePath());
        EXPECT_EQ(load(),
                  "Best score file " + scorePath() + " " + broken.problem + "; starting from 0\n");
        EXPECT_EQ(highScore, 0);
        // Lower than the 12 in the truncated and the unreadable file, so the save succeeds only if
        // the number in a rejected file does not count as a score to beat.
        highScore = 3;
        EXPECT_EQ(capturedOutput(saveBestScore), "");
        EXPECT_EQ(readFile(scorePath()), "3\n");
        // The silent load in a new run is the proof of the repair; the same run could still be
        // working from memory.
        startAnotherRun();
        EXPECT_EQ(load(), "");
        EXPECT_EQ(highScore, 3);
    }
}

TEST_F(SavesTest, EachBrokenSettingsFileCountsAsNoneSaysSoAndIsRepairedByTheNextSave)
{
    for (const BrokenFile& broken : brokenSettingsFiles) {
        if (skipForRoot(broken)) {
            continue;
        }
        SCOPED_TRACE(broken.name);
        fs::remove_all(root + "/config");
        startAnotherRun();
        broken.make(settingsPath());
        EXPECT_EQ(load(), "Settings file " + settingsPath() + " " + broken.problem +
                              "; what it cannot give stays as it starts\n");
        EXPECT_EQ(playerSourceRect.x, char1SourceRect.x);
        EXPECT_EQ(selectionMarkerRect.x, char1IconRect.x);
        EXPECT_FALSE(muted);
        EXPECT_FALSE(fullscreen);
        // Differs from the start value, so the final check cannot pass on defaults alone.
        playerSourceRect = char2SourceRect;
        EXPECT_EQ(capturedOutput(saveSettings), "");
        startAnotherRun();
        EXPECT_EQ(load(), "");
        EXPECT_EQ(playerSourceRect.x, char2SourceRect.x);
    }
}

TEST_F(SavesTest, ABadSettingLosesOnlyItselfAndTheGoodOnesStillCount)
{
    // Here sound=loud is what counts as damage; volume=3 is merely unknown. The save below writes
    // sound=on, the value that stayed in force, and drops the volume line.
    writeFile(settingsPath(), "character=2\nsound=loud\nfullscreen=on\nvolume=3\n");
    EXPECT_EQ(load(), "Settings file " + settingsPath() +
                          " is damaged; what it cannot give stays as it starts\n");
    EXPECT_EQ(playerSourceRect.x, char2SourceRect.x);
    EXPECT_FALSE(muted);
    EXPECT_TRUE(fullscreen);
    saveSettings();
    EXPECT_EQ(readFile(settingsPath()), "character=2\nsound=on\nfullscreen=on\ndaily-course=off\n");
}

TEST_F(SavesTest, UnknownKeysAloneSayNothing)
{
    writeFile(settingsPath(), "character=2\nvolume=3\n");
    EXPECT_EQ(load(), "");
    EXPECT_EQ(playerSourceRect.x, char2SourceRect.x);
}

// The player's directory is reported, on load and on the first save, and
// left as it is.
TEST_F(SavesTest, ADirectoryInAFilesPlaceIsReportedAndKept)
{
    makeDirectory(scorePath());
    makeDirectory(settingsPath());
    // The settings first: the best score read is the one of their game speed.
    EXPECT_EQ(load(), "Settings file " + settingsPath() +
                          " is a directory; what it cannot give stays as it starts\n" +
                          "Best score file " + scorePath() + " is a directory; starting from 0\n");
    highScore = 4;
    EXPECT_EQ(capturedOutput(saveBestScore),
              "The best score cannot be saved in " + scorePath() +
                  " (Is a directory); the game goes on without saving it\n");
    EXPECT_EQ(capturedOutput(saveSettings),
              "The settings cannot be saved in " + settingsPath() +
                  " (Is a directory); the game goes on without saving it\n");
    EXPECT_EQ(readFile(scorePath() + "/keep"), "a player's own file");
    EXPECT_EQ(readFile(settingsPath() + "/keep"), "a player's own file");
    // Nothing stays behind from the failed saves.
    EXPECT_EQ(std::distance(fs::directory_iterator(root + "/data/pivra-lusko"), {}), 2);
    // The data folder's second entry is the .lock file beside the best-score directory; the config
    // folder holds just the settings directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(root + "/config/pivra-lusko"), {}), 1);
}

// A file where the folders should be: nothing can be saved, and the game
// says so once, not after every flight.
TEST_F(SavesTest, AFolderThatCannotBeMadeIsReportedOnceAndTheGameGoesOn)
{
    // Any path below a regular file fails with ENOTDIR. Unlike a file that does not exist yet,
    // this is reported on load as well.
    writeFile(root + "/blocker", "not a folder");
    setenv("XDG_DATA_HOME", (root + "/blocker/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/blocker/config").c_str(), 1);
    const std::string score = root + "/blocker/data/pivra-lusko/best-score";
    const std::string settings = root + "/blocker/config/pivra-lusko/settings";
    EXPECT_EQ(load(), "Settings file " + settings +
                          " cannot be read (Not a directory); what it cannot give stays as it "
                          "starts\n"
                          "Best score file " +
                          score + " cannot be read (Not a directory); starting from 0\n");
    const std::string saves = capturedOutput([] {
        // Each round brings a better score and so a new reason to save, but the expected text has
        // one message for the score and one for the settings.
        for (int best = 1; best <= 3; ++best) {
            highScore = best;
            saveBestScore();
            saveSettings();
        }
    });
    EXPECT_EQ(saves, "The best score cannot be saved in " + score +
                         " (Not a directory); the game goes on without saving it\n"
                         "The settings cannot be saved in " +
                         settings + " (Not a directory); the game goes on without saving it\n");
    EXPECT_EQ(highScore, 3);
}

}  // namespace
