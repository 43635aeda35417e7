// The scene cycle: the one place that sequences the screens.
#pragma once

// Runs the main menu, the options screen, a flight and the game-over screen
// in turn, pass after pass, while `running` is set. A flight offered from
// outside is shown first, and when the player races it, its flight and
// game-over screen follow without the menus.
void runSceneCycle();
