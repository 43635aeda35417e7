// The main menu: Play, Options and Exit, and keys 1 and 2 for the character.
// The keys and a gamepad move a focus through the buttons (screens/focus.h).
#pragma once

// Shows the menu, whatever the flags were, until one of its ways out
// (shell/ways_out.h) sets `menuDone`: Play flies, Options leads to the
// options screen, Exit and a window close end the game.
void runMainMenu();
