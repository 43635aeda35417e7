// The game-over screen: score, best score, and Space to fly again.
#pragma once

// Shows the result while `gameOverActive` is set.
void runGameOverScreen();
