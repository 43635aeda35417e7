// The main menu: Play, Options and Exit, and keys 1 and 2 for the character.
// The keys and a gamepad move a focus through the buttons (screens/focus.h).
#pragma once

#include "base/assets.h"

// Shows the menu until `menuDone` is set; the flags it leaves decide the
// rest of the pass.
void runMainMenu();

// What the menu makes on entry, its texts and its logo: the game's first
// frame is the menu, so the game makes them while it starts.
FirstFrame mainMenuFirstFrame();
