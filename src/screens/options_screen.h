// The options screen, where the player chooses a character.
#pragma once

// Shows the options while `optionsRequested` is set.
void runOptionsScreen();
