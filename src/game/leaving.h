// How the game ends once the player has quit.
#pragma once

// On the desktop: releases everything and shuts SDL down. In the browser,
// where a page cannot close its tab and closing the window would blank the
// canvas, shows a last screen that says the game has ended and how to play
// again, and tells the page.
void leaveGame();

// The browser's last screen, drawn and presented once.
void showEndedScreen();
