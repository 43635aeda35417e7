#include "game/scene_cycle.h"

#include "core/game_state.h"
#include "play/flight.h"
#include "screens/game_over_screen.h"
#include "screens/main_menu.h"
#include "screens/options_screen.h"

#include <SDL.h>

void runSceneCycle()
{
    while (running) {
        runMainMenu();
        runOptionsScreen();
        runFlight();
        runGameOverScreen();
        SDL_RenderClear(renderer);
    }
}
