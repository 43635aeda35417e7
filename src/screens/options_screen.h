// The options screen, where the player chooses a character. The keys and a
// gamepad move a focus through the icons and the buttons (screens/focus.h).
#pragma once

// Shows the options while `optionsRequested` is set. Back, B and the pad's
// Back lead to the main menu, Settings to the settings page; Exit and a
// window close end the game.
void runOptionsScreen();
