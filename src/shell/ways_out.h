// The scene's ways out: every change of the six flags that steer the scene
// cycle (core/game_state.h), each named after where it leads. A way out
// sets all six, each to whether its screen is still to show in this pass,
// so that where the game goes next is the way's alone, never what an
// earlier input or the order of the scene cycle left; when several come in
// one drain of the queue, the last one holds. Screens, the flight, a file
// dropped on the window and the command line take these; nothing else
// writes a flag but resetGameState.
#pragma once

#include "core/game_state.h"

// Exit, and a window close on every screen but the flight and the
// game-over screen: every screen closes and the scene cycle stops.
void quitGame();

// The main menu next: the rest of this pass shows nothing, and the next
// pass starts with it (after the flight offered, if one waits). The main
// menu takes it on entry too, so that it shows whatever the flags were.
void toMainMenu();

// A flight, then the game-over screen: the main menu's Play, and Race on
// the shared flight's screen.
void toFlight();

// The options screen next: the main menu's Options, and Back on the
// settings page.
void toOptions();

// The settings page next, and the options screen after it.
void toSettings();

// A flight from outside, offered on its own screen before anything else:
// every screen closes (a flight in the air ends, its replay kept). A file
// dropped on the window, or named on the command line.
void toSharedFlight(OfferedFlight flight);

// The flight that the game-over screen flies from inside itself (Space):
// these two change `flightOver` alone, so that where the game-over screen
// leads after that flight stays as the screen left it; a Menu or Exit click
// in the same drain as the Space still holds.
// The flight takes off again from the game-over screen.
void flyAgain();
// The player's flight has crashed: what follows was decided before it took
// off (the game-over screen, after toFlight; the game-over screen's own way
// out, after flyAgain).
void endFlight();
