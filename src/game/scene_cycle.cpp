#include "game/scene_cycle.h"

#include "platform/sdl_state.h"
#include "play/flight.h"
#include "screens/game_over_screen.h"
#include "screens/main_menu.h"
#include "screens/options_screen.h"
#include "screens/settings_screen.h"
#include "screens/shared_flight_screen.h"

#include <SDL.h>

void runSceneCycle()
{
    while (running) {
        // A flight dropped on the window while another is offered is
        // offered next, before the menus.
        while (running && offeredFlight) {
            runSharedFlightScreen();
        }
        if (!running) {
            break;
        }
        // A race goes straight to its flight.
        if (!sharedFlight) {
            runMainMenu();
            runOptionsScreen();
            // The settings page leads back to the options screen.
            while (settingsRequested) {
                runSettingsScreen();
                runOptionsScreen();
            }
        }
        runFlight();
        runGameOverScreen();
        // Leaving the game-over screen leaves the race.
        sharedFlight.reset();
        SDL_RenderClear(renderer);
    }
}
