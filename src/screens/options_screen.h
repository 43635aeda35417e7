// The options screen, where the player chooses a character. The keys and a
// gamepad move a focus through the icons and the buttons (screens/focus.h).
#pragma once

// Shows the options while `optionsRequested` is set.
void runOptionsScreen();
