// The best score and the settings, kept between runs in the player's own
// folders: $XDG_DATA_HOME/pivra-lusko/best-score and
// $XDG_CONFIG_HOME/pivra-lusko/settings (~/.local/share and ~/.config when
// those are unset); their text is described in saved_text.h. Reading never
// fails the game: a missing or bad file counts as no saved value, and a bad
// one says so once on standard output. A save that fails says so once a run
// and the game goes on. This module keeps, for the whole program, the best
// score known to be on file and which failures it has told; they are no
// game state: forgetSavedFiles, not resetGameState, forgets them.
//
// Replays (core/replay.h) are kept in the data folder too: the last flight
// after every flight, the best flight when one beats it, and in daily mode
// the best flight of the day's course; daily ones older than a week go.
// A replay file that cannot be played says so once a run and is ignored.
// This module also keeps the best daily flight of the day it last read, and
// which replay files it has told to be bad.
#pragma once

#include "core/replay.h"

#include <optional>
#include <string>

// Reads the saved best score into `highScore` and the saved settings (the
// chosen character, `muted`, `fullscreen` with `savedFullscreen`,
// `dailyCourse`, `gameSpeed`, `oneSwitch`, `switchPaceMillis` and
// `chosenLanguage`). Runs
// once, before the window opens, so that a saved fullscreen opens
// fullscreen.
void loadSavedFiles();

// Saves `highScore` when it beats the best score on file.
void saveBestScore();

// Saves the chosen character, `muted` and `savedFullscreen` (never this
// run's `fullscreen`, which an option may have chosen), `dailyCourse` and
// the settings page's (`gameSpeed`, `oneSwitch`, `switchPaceMillis`,
// `chosenLanguage`). Called whenever the player changes one of them.
void saveSettings();

// Plays at another game speed from now on: saves it with the settings, and
// `highScore` becomes the best score kept at that speed. Each speed keeps
// its own best score, best flight and days' bests.
void changeGameSpeed(int percent);

// Saves `lastFlight`, when there is one, as the last flight; as the best
// flight when it beats the one on file; and, flown on a daily course, as
// that day's best when it beats the day's best on file.
void saveFlightReplays();

// The best flight on the daily course of a date at the game speed
// `gameSpeed`: this run's or the one on file, read once; nullptr when there
// is none.
const Replay* todaysBestFlight(const LocalDate& date);

// A replay file given by its path: the replay, or what is wrong with it
// ("is not a replay", "is too large"...).
struct ReplayFile {
    std::optional<Replay> replay;
    std::string problem;
    bool missing = false;  // no file at the path
};
ReplayFile readReplayFile(const std::string& path);

// Forgets what this run learnt about the files (the best score on file,
// which failures were told), as at the program's start. For tests.
void forgetSavedFiles();
