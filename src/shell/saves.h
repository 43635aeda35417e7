// The best score and the settings, kept between runs in the player's own
// folders: $XDG_DATA_HOME/pivra-lusko/best-score and
// $XDG_CONFIG_HOME/pivra-lusko/settings (~/.local/share and ~/.config when
// those are unset); their text is described in saved_text.h. Reading never
// fails the game: a missing or bad file counts as no saved value, and a bad
// one says so once on standard output. A save that fails says so once a run
// and the game goes on. This module keeps, for the whole program, the best
// score known to be on file and which failures it has told; they are no
// game state: forgetSavedFiles, not resetGameState, forgets them.
#pragma once

// Reads the saved best score into `highScore` and the saved settings (the
// chosen character, `muted`, and `fullscreen` with `savedFullscreen`). Runs
// once, before the window opens, so that a saved fullscreen opens
// fullscreen.
void loadSavedFiles();

// Saves `highScore` when it beats the best score on file.
void saveBestScore();

// Saves the chosen character, `muted` and `savedFullscreen` (never this
// run's `fullscreen`, which an option may have chosen). Called whenever the
// player changes one of them.
void saveSettings();

// Forgets what this run learnt about the files (the best score on file,
// which failures were told), as at the program's start. For tests.
void forgetSavedFiles();
