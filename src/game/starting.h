// How the game starts, up to its first frame.
#pragma once

// Opens video with its canvas, loads the images and fonts, starts the
// gamepads and opens the sound, in that order (in the browser the sound
// opens once the first frame is shown: soundOpensAfterFirstFrame); from then
// on the page hears of every frame (tellPageFrameShown). False, with everything shut
// down again, when the game cannot start: no display, no window or
// renderer, or a required image missing. Without an audio device the game
// plays on silently.
bool startGame();
