#include "shell/saves.h"

#include "core/game_state.h"
#include "core/saved_text.h"
#include "platform/characters.h"
#include "platform/saved_files.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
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
bool replaysFailureTold = false;
// Replay files that were told to be bad this run, by path.
std::set<std::string> badReplaysTold;

// The best flight of one day's course at one game speed, as read from its
// file or saved since.
struct DailyBest {
    LocalDate date;
    int speed;
    std::optional<Replay> flight;
};
std::optional<DailyBest> dailyBest;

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

std::string inFolder(const std::string& folder, const std::string& name)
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

// The best score at the game speed `gameSpeed`.
void loadBestScore()
{
    const std::string path = inFolder(dataFolder(), nameAtSpeed(bestScoreFileName, gameSpeed));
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
    if (settings.dailyCourse) {
        dailyCourse = *settings.dailyCourse;
    }
    gameSpeed = settings.speed.value_or(gameSpeed);
    oneSwitch = settings.oneSwitch.value_or(oneSwitch);
    switchPaceMillis = settings.switchPaceMillis.value_or(switchPaceMillis);
    chosenLanguage = settings.language.value_or(chosenLanguage);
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
    // The settings first: the best score read is the one of the game speed.
    loadSettings();
    loadBestScore();
}

void changeGameSpeed(int percent)
{
    gameSpeed = percent;
    saveSettings();
    highScore = 0;
    bestScoreOnFile = 0;
    loadBestScore();
}

void saveBestScore()
{
    if (highScore <= bestScoreOnFile) {
        return;
    }
    const std::string folder = dataFolder();
    const std::string path = inFolder(folder, nameAtSpeed(bestScoreFileName, gameSpeed));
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
        error = replaceFile(
            path, formatSettings(characterFlying().savedValue, !muted, savedFullscreen, dailyCourse,
                                 {gameSpeed, oneSwitch, switchPaceMillis}, chosenLanguage));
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
    replaysFailureTold = false;
    badReplaysTold.clear();
    dailyBest.reset();
}

namespace {

std::string dailyFlightName(const LocalDate& date, int speed)
{
    return nameAtSpeed(dailyFlightPrefix + dateText(date) + replaySuffix, speed);
}

// The date in a daily replay's name, at any game speed, or nothing when the
// name is none.
std::optional<LocalDate> dateOfDailyName(const std::string& name)
{
    const std::string prefix = dailyFlightPrefix;
    const std::string suffix = replaySuffix;
    const std::size_t dateLength = std::string("2025-06-01").size();
    const std::size_t speedLength = std::string("-70").size();
    const std::size_t designedLength = prefix.size() + dateLength + suffix.size();
    const bool knownLength =
        name.size() == designedLength || name.size() == designedLength + speedLength;
    if (!knownLength || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return std::nullopt;
    }
    const std::string date = name.substr(prefix.size(), dateLength);
    if (name.size() != designedLength) {
        const int speed = std::atoi(name.substr(prefix.size() + dateLength + 1, 2).c_str());
        if (name[prefix.size() + dateLength] != '-' || !isGameSpeed(speed)) {
            return std::nullopt;
        }
    }
    const int year = std::atoi(date.substr(0, 4).c_str());
    const int month = std::atoi(date.substr(5, 2).c_str());
    const int day = std::atoi(date.substr(8, 2).c_str());
    const LocalDate found{year, month, day};
    if (!isRealDate(found) || dateText(found) != date) {
        return std::nullopt;
    }
    return found;
}

// A replay read without trusting it; a bad one says so once a run.
std::optional<Replay> readKeptReplay(const std::string& path)
{
    const ReplayFile file = readReplayFile(path);
    if (!file.replay && !file.missing && badReplaysTold.insert(path).second) {
        say("Replay file " + path + " " + file.problem + "; it is ignored");
    }
    return file.replay;
}

// Saves the flight at path unless the replay there scored as much; the
// folder is locked by the caller. 0 or the errno.
int saveIfBetter(const std::string& path, const Replay& flight, std::optional<Replay>& kept)
{
    kept = readKeptReplay(path);
    if (kept && kept->score >= flight.score) {
        return 0;
    }
    if (const int error = replaceFile(path, formatReplay(flight))) {
        return error;
    }
    kept = flight;
    return 0;
}

// Daily replays of days more than a week before the flight's go; those of
// later days (a clock set back) stay.
void removeOldDailyFlights(const std::string& folder, const LocalDate& today)
{
    for (const std::string& name : namesInFolder(folder)) {
        const std::optional<LocalDate> date = dateOfDailyName(name);
        if (date && daysSinceEpoch(today) - daysSinceEpoch(*date) > dailyReplayKeptDays) {
            removeFile(folder + "/" + name);
        }
    }
}

int saveDailyFlight(const std::string& folder, const Replay& flight)
{
    const LocalDate date = *flight.course;
    std::optional<Replay> kept;
    const int error =
        saveIfBetter(folder + "/" + dailyFlightName(date, flight.speed), flight, kept);
    dailyBest = DailyBest{date, flight.speed, kept};
    removeOldDailyFlights(folder, date);
    return error;
}

// 0 or the errno of the first save that failed.
int saveReplaysLocked(const std::string& folder, const Replay& flight)
{
    if (const int error = makeFolder(folder)) {
        return error;
    }
    const FolderLock lock(folder);
    if (!lock.held()) {
        return lock.error();
    }
    int error = replaceFile(inFolder(folder, lastFlightFileName), formatReplay(flight));
    std::optional<Replay> kept;
    const int bestError =
        saveIfBetter(inFolder(folder, nameAtSpeed(bestFlightFileName, flight.speed)), flight, kept);
    error = error ? error : bestError;
    if (flight.course) {
        const int dailyError = saveDailyFlight(folder, flight);
        error = error ? error : dailyError;
    }
    return error;
}

}  // namespace

void saveFlightReplays()
{
    if (!lastFlight) {
        return;
    }
    const std::string folder = dataFolder();
    const int error = folder.empty() ? ENOENT : saveReplaysLocked(folder, *lastFlight);
    if (error != 0) {
        tellSaveFailure(replaysFailureTold, "The replays", folder, error);
    }
    // Today's best is raced as a ghost even when it could not be saved.
    const std::optional<LocalDate>& course = lastFlight->course;
    const Replay* best = course ? todaysBestFlight(*course) : nullptr;
    if (course && (!best || best->score < lastFlight->score)) {
        dailyBest = DailyBest{*course, lastFlight->speed, lastFlight};
    }
}

const Replay* todaysBestFlight(const LocalDate& date)
{
    if (!dailyBest || dailyBest->date != date || dailyBest->speed != gameSpeed) {
        const std::string folder = dataFolder();
        dailyBest = DailyBest{date, gameSpeed, std::nullopt};
        if (!folder.empty()) {
            dailyBest->flight = readKeptReplay(folder + "/" + dailyFlightName(date, gameSpeed));
        }
    }
    return dailyBest->flight ? &*dailyBest->flight : nullptr;
}

ReplayFile readReplayFile(const std::string& path)
{
    ReplayFile result;
    const FileRead file = readSmallFile(path, maxReplayBytes);
    if (file.state == FileState::missing) {
        result.missing = true;
        result.problem = "does not exist";
        return result;
    }
    result.problem = fileProblem(file);
    if (file.state != FileState::read) {
        return result;
    }
    ParsedReplay parsed = parseReplay(file.text);
    result.replay = std::move(parsed.replay);
    result.problem = result.replay ? "" : replayProblemText(parsed.problem);
    return result;
}
