// The scene cycle: the one place that sequences the screens.
#pragma once

// Runs the screens in turn, pass after pass, while `running` is set: the
// flights offered from outside (each watched, then on its own screen), the
// main menu, the options screen with the settings page behind it, a flight
// and the game-over screen. Each screen shows while its flag says so and
// leaves by one of the ways out (shell/ways_out.h), which set every flag
// for the rest of the pass. When the player races a flight offered, its
// flight and game-over screen follow without the menus.
void runSceneCycle();
