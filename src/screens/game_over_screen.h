// The game-over screen: score, best score, and Space to fly again. The keys
// and a gamepad move a focus through the buttons (screens/focus.h).
#pragma once

// Shows the result while `gameOverActive` is set.
void runGameOverScreen();
