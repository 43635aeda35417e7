#include "screens/game_over_screen.h"

#include "app/game_state.h"

// Placeholder until the game-over screen is built.
void runGameOverScreen()
{
    gameOverActive = false;
}
