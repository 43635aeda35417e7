#include "screens/main_menu.h"

#include "app/game_state.h"
#include "app/shell.h"

// Placeholder until the menu is built: a white window that ends the program
// when it is closed.
void runMainMenu()
{
    flightOver = false;
    menuDone = false;
    gameOverActive = true;
    optionsRequested = false;
    while (!menuDone) {
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                flightOver = true;
                menuDone = true;
                gameOverActive = false;
                running = false;
            }
        }
        SDL_RenderClear(renderer);
        presentFrame();
    }
}
