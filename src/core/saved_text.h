// What the saved files say, as text: reading and writing the best score and
// the settings, and where the files go. No file is touched here.
//
// The best score file holds one line: the score as a decimal number of at
// most nine digits, ending with a newline ("42\n").
//
// The settings file holds key=value lines, each ending with a newline:
//     character=1      the chosen character, 1 or 2
//     sound=on         on or off
//     fullscreen=off   on or off
//     daily-course=off on or off
//     speed=70         the game speed in percent: 100, 90, 80, 70 or 60
//     one-switch=on    on or off
//     one-switch-pace=1500   the one switch's pace in milliseconds: 1000, 1500 or 2500
//     language=de      the language the game speaks, by its catalogue's code
//                      (core/languages.h); without the line, the system's
// The last four are written only when they differ from the designed game's
// (100, off, 1500, the system's language), so that a player who changes
// none keeps the file as it was.
// Blank lines and keys the game does not know are skipped, so an older game
// can read a newer file. A known key with a value other than these counts as
// not there (that key alone); when a key comes twice, the last one counts.
//
// A last line without its newline was cut off while it was written, and
// counts as not there in both files.
#pragma once

#include "core/assists.h"

#include <optional>
#include <string>
#include <string_view>

// The folder's name inside the data and the config folder.
inline constexpr const char* savedFolderName = "pivra-lusko";
inline constexpr const char* bestScoreFileName = "best-score";
inline constexpr const char* settingsFileName = "settings";
// Replays (core/replay.h), in the data folder beside the best score: the
// best flight, the last flight, and the best flight of each day's course,
// "daily-2025-06-01.replay", kept for dailyReplayKeptDays days.
inline constexpr const char* bestFlightFileName = "best-flight.replay";
inline constexpr const char* lastFlightFileName = "last-flight.replay";
inline constexpr const char* dailyFlightPrefix = "daily-";
inline constexpr const char* replaySuffix = ".replay";
inline constexpr int dailyReplayKeptDays = 7;

// A kept file's name at a game speed: the designed speed's is the name
// itself, another's carries the speed before any ".replay" ("best-score-70",
// "best-flight-70.replay", "daily-2025-06-01-70.replay"), so that a flight
// at 70 % never stands as a best at 100 %.
std::string nameAtSpeed(std::string_view name, int speed);

// The highest best score a file may hold: nine digits.
inline constexpr int bestScoreCap = 999'999'999;

// The score in a best score file's text; nothing when the text is not one
// line with a number from 0 to bestScoreCap.
std::optional<int> parseBestScore(std::string_view text);
std::string formatBestScore(int score);

inline constexpr int firstCharacter = 1;
inline constexpr int secondCharacter = 2;

// The settings a file holds; a value the file does not give is left empty.
struct Settings {
    std::optional<int> character;  // firstCharacter or secondCharacter
    std::optional<bool> soundOn;
    std::optional<bool> fullscreen;
    std::optional<bool> dailyCourse;
    std::optional<int> speed;
    std::optional<bool> oneSwitch;
    std::optional<int> switchPaceMillis;
    std::optional<std::string> language;  // a code languageOfCode knows
    bool damaged = false;  // empty, or a line that is neither blank nor key=value, or a bad value
};

Settings parseSettings(std::string_view text);
std::string formatSettings(int character, bool soundOn, bool fullscreen, bool dailyCourse,
                           const AssistSettings& assists = {}, std::string_view language = "");

// The folder the game keeps a file in, after the XDG base directory rules:
// <xdgValue>/pivra-lusko when that is an absolute path, else
// <home>/<homeFallback>/pivra-lusko (".local/share" for data, ".config" for
// settings). Empty when neither gives an absolute path.
std::string savedFolder(const char* xdgValue, const char* home, std::string_view homeFallback);
