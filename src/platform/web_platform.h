// What the browser build of the game needs from the page, and nothing else.
// Compiled into the game only when building with Emscripten; each caller is
// one small function with a desktop and a browser way of doing its step.
//
// Besides these calls the browser build differs from the desktop in three
// ways the game itself must handle under #ifdef __EMSCRIPTEN__:
//   - there are no threads: SDL_CreateThread fails, so a timer runs through
//     SDL_AddTimer (its callback runs on the game's own thread, between frames);
//   - SDL_DestroyWindow (and so SDL_Quit) shrinks the canvas to nothing, so
//     after its final screen the game leaves the window alone;
//   - SDL_Delay returns to the browser while it waits, like every present.
#pragma once

#include <string>

namespace web {

// Returns at the page's next animation frame, letting the browser run until
// then (the build links with -sASYNCIFY). The game's present function calls
// this after SDL_RenderPresent in place of its own sleep: frames then come at
// the display's rate, and not at all while the page is hidden.
void waitForAnimationFrame();

// Writes the files under the saved-files folder (the folder SDL_GetPrefPath
// names, which the page keeps in the browser's IndexedDB) through to the
// browser's storage, and returns when that is done. Call it after a save;
// files written without it are lost when the page closes.
void syncSavedFiles();

// Tells the page that the game has ended (the player chose Exit) and shows
// its final screen. The page marks itself ended and may show a line of its
// own; the canvas keeps whatever the game drew last.
void notifyEnded();

// Hands what a frame showed to Module.onGameFrame, when the page has set
// one, as { screen, steps, playerY, score, highScore }; otherwise does
// nothing but look.
void reportFrame(const char* screen, int steps, int playerY, int score, int highScore);

// Hands the fragment of the flight to share to Module.onFlightToShare, when
// the page has set one.
void offerFlightToShare(const char* fragment);

// The browser's languages, navigator.languages, as tags separated by commas.
std::string languageTags();

// Hands the code of the language the game speaks to Module.onLanguage, when
// the page has set one.
void tellLanguage(const char* code);

}  // namespace web
