// The game-over screen: score, best score, and Space to fly again. The keys
// and a gamepad move a focus through the buttons (screens/focus.h).
#pragma once

// Shows the result while `gameOverActive` is set. Space flies again from
// inside it; Menu, Escape, B and a window close lead to the main menu; Exit
// ends the game.
void runGameOverScreen();
