// The best score and the settings, kept between runs in the player's own
// folders. Reading never fails the game: a missing or bad file counts as no
// saved value.
#pragma once

// Reads the saved best score into `highScore` and the saved settings (the
// chosen character, `muted`, `fullscreen`). Runs once, before the window
// opens, so that a saved fullscreen opens fullscreen.
void loadSavedFiles();

// Saves `highScore` when it beats the best score on file.
void saveBestScore();

// Saves the chosen character, `muted` and `fullscreen`. Called whenever the
// player changes one of them.
void saveSettings();
