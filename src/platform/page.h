// Where the game runs: a desktop window of its own, or a web page that
// outlives the game.
#pragma once

// True in the browser: a page cannot close its tab, and closing the window
// would blank the canvas, so the game leaves its window alone at the end.
bool windowOutlivesGame();

// Tells the page that the game has ended (the player chose Exit), so that
// it marks itself ended; nothing on the desktop.
void tellPageGameEnded();
