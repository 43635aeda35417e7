// The main menu: Play, Options and Exit, and keys 1 and 2 for the character.
// The keys and a gamepad move a focus through the buttons (screens/focus.h).
#pragma once

// Shows the menu until `menuDone` is set; the flags it leaves decide the
// rest of the pass.
void runMainMenu();
