#include "game/scene_cycle.h"

#include "core/game_state.h"
#include "play/replays.h"
#include "screens/game_over_screen.h"
#include "screens/main_menu.h"
#include "screens/options_screen.h"

#include <SDL.h>

void runSceneCycle()
{
    while (running) {
        runMainMenu();
        runOptionsScreen();
        runPlayersFlight();
        runGameOverScreen();
        SDL_RenderClear(renderer);
    }
}
