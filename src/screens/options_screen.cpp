#include "screens/options_screen.h"

// Placeholder until the options screen is built.
void runOptionsScreen() {}
