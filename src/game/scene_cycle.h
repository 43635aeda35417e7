// The scene cycle: the one place that sequences the screens.
#pragma once

// Runs the main menu, the options screen, a flight and the game-over screen
// in turn, pass after pass, while `running` is set.
void runSceneCycle();
