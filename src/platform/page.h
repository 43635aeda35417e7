// Where the game runs: a desktop window of its own, or a web page that
// outlives the game.
#pragma once

#include "core/replay.h"
#include "platform/frames.h"

#include <string>

// True in the browser: a page cannot close its tab, and closing the window
// would blank the canvas, so the game leaves its window alone at the end.
bool windowOutlivesGame();

// Tells the page that the game has ended (the player chose Exit), so that
// it marks itself ended; nothing on the desktop.
void tellPageGameEnded();

// True in the browser: a page may not sound before the player's first
// input anyway, and a browser can take most of a second to make its audio
// context, so the game opens the sound once its first frame is shown
// instead of before it.
bool soundOpensAfterFirstFrame();

// What a frame just presented showed, for the page's tests to wait on: the
// screen, the steps its flight has run since take-off, the player's y, the
// score and the best score. In the browser it goes to Module.onGameFrame
// when the page has one (the test pages do; the game's own page does not),
// while the frame is still in the canvas; nothing on the desktop.
struct ShownFrame {
    Screen screen;
    int steps;
    int playerY;
    int score;
    int highScore;
};
void tellPageFrameShown(const ShownFrame& frame);

// Tells the page which flight its Share button shares: the last flight, or
// a shared flight on offer. In the browser Module.onFlightToShare hears it
// as a link's fragment ("#flight=...", core/flight_link.h); the desktop has
// no page, and makes no fragment.
void tellPageFlightToShare(const Replay& flight);

// The languages the page's browser asks for, as its tags separated by
// commas ("pt-BR,en"); empty on the desktop, where the locale variables
// tell the system's language.
std::string pageLanguageTags();

// Tells the page the code of the language the game speaks, so that the
// page's own texts follow it (Module.onLanguage); nothing on the desktop.
void tellPageLanguage(const char* code);
