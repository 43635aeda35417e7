// The main menu: Play, Options and Exit, and keys 1 and 2 for the character.
#pragma once

// Shows the menu until `menuDone` is set; the flags it leaves decide the
// rest of the pass.
void runMainMenu();
