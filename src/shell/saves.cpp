#include "shell/saves.h"

#include "core/characters.h"
#include "core/game_state.h"
#include "core/saved_text.h"
#include "platform/saved_files.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Both files hold a few dozen bytes; a longer one is not ours.
constexpr std::size_t savedFileLimit = 4096;

// The best score known to be on file: what was loaded or saved last, 0
// without a file. A score that does not beat it is not saved.
int bestScoreOnFile = 0;

// A save that fails says so once a run, not after every flight.
bool bestScoreFailureTold = false;
bool settingsFailureTold = false;

const char* homeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        return home;
    }
    const passwd* user = getpwuid(getuid());
    return user ? user->pw_dir : nullptr;
}

std::string dataFolder()
{
    return savedFolder(std::getenv("XDG_DATA_HOME"), homeFolder(), ".local/share");
}

std::string configFolder()
{
    return savedFolder(std::getenv("XDG_CONFIG_HOME"), homeFolder(), ".config");
}

std::string inFolder(const std::string& folder, const char* name)
{
    return folder.empty() ? std::string() : folder + "/" + name;
}

void say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// What is wrong with a file that was there but gave no value; empty when
// nothing is (missing, or read).
std::string fileProblem(const FileRead& file)
{
    switch (file.state) {
    case FileState::directory:
        return "is a directory";
    case FileState::tooLarge:
        return "is too large";
    case FileState::special:
        return "is no regular file";
    case FileState::unreadable:
        return std::string("cannot be read (") + std::strerror(file.error) + ")";
    default:
        return "";
    }
}

void loadBestScore()
{
    const std::string path = inFolder(dataFolder(), bestScoreFileName);
    if (path.empty()) {
        return;
    }
    const FileRead file = readSmallFile(path, savedFileLimit);
    std::string problem = fileProblem(file);
    if (file.state == FileState::read) {
        const std::optional<int> saved = parseBestScore(file.text);
        if (saved) {
            highScore = *saved;
            bestScoreOnFile = *saved;
            return;
        }
        problem = "holds no score";
    }
    if (!problem.empty()) {
        say("Best score file " + path + " " + problem + "; starting from 0");
    }
}

void applySettings(const Settings& settings)
{
    // As a click on the character's icon chooses it: the frame for the
    // flight, and the marker on the icon.
    if (const Character* character =
            settings.character ? characterSavedAs(*settings.character) : nullptr) {
        chooseCharacter(*character);
    }
    if (settings.soundOn) {
        muted = !*settings.soundOn;
    }
    if (settings.fullscreen) {
        fullscreen = *settings.fullscreen;
        savedFullscreen = *settings.fullscreen;
    }
}

void loadSettings()
{
    const std::string path = inFolder(configFolder(), settingsFileName);
    if (path.empty()) {
        return;
    }
    const FileRead file = readSmallFile(path, savedFileLimit);
    std::string problem = fileProblem(file);
    if (file.state == FileState::read) {
        const Settings settings = parseSettings(file.text);
        applySettings(settings);
        if (!settings.damaged) {
            return;
        }
        problem = "is damaged";
    }
    if (!problem.empty()) {
        say("Settings file " + path + " " + problem + "; what it cannot give stays as it starts");
    }
}

void tellSaveFailure(bool& told, const std::string& what, const std::string& path, int error)
{
    if (told) {
        return;
    }
    told = true;
    const std::string where = path.empty() ? "anywhere: no home folder" : path;
    say(what + " cannot be saved in " + where + " (" + std::strerror(error) +
        "); the game goes on without saving it");
}

// The folder made and locked, the file read again: another copy of the game
// may have saved a better score since this one last looked. 0 or the errno.
int saveBestScoreLocked(const std::string& folder, const std::string& path)
{
    if (const int error = makeFolder(folder)) {
        return error;
    }
    const FolderLock lock(folder);
    if (!lock.held()) {
        return lock.error();
    }
    const FileRead file = readSmallFile(path, savedFileLimit);
    const std::optional<int> onFile =
        file.state == FileState::read ? parseBestScore(file.text) : std::nullopt;
    if (onFile && *onFile >= highScore) {
        bestScoreOnFile = *onFile;
        return 0;
    }
    if (const int error = replaceFile(path, formatBestScore(std::min(highScore, bestScoreCap)))) {
        return error;
    }
    bestScoreOnFile = highScore;
    return 0;
}

}  // namespace

void loadSavedFiles()
{
    loadBestScore();
    loadSettings();
}

void saveBestScore()
{
    if (highScore <= bestScoreOnFile) {
        return;
    }
    const std::string folder = dataFolder();
    const std::string path = inFolder(folder, bestScoreFileName);
    const int error = folder.empty() ? ENOENT : saveBestScoreLocked(folder, path);
    if (error != 0) {
        tellSaveFailure(bestScoreFailureTold, "The best score", path, error);
    }
}

void saveSettings()
{
    const std::string folder = configFolder();
    const std::string path = inFolder(folder, settingsFileName);
    int error = folder.empty() ? ENOENT : makeFolder(folder);
    if (error == 0) {
        error = replaceFile(path,
                            formatSettings(characterFlying().savedValue, !muted, savedFullscreen));
    }
    if (error != 0) {
        tellSaveFailure(settingsFailureTold, "The settings", path, error);
    }
}

void forgetSavedFiles()
{
    bestScoreOnFile = 0;
    bestScoreFailureTold = false;
    settingsFailureTold = false;
}
