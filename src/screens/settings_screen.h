// The settings page, reached from the options screen: the settings beside
// the designed game's (the game speed, one switch and its pace), each a
// button that steps through its values, and Back to the options screen.
#pragma once

// Shows while `settingsRequested` is set. Back, Escape and the pad's B lead
// back to the options screen; a window close ends the game, as on the
// options screen.
void runSettingsScreen();
