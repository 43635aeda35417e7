// How the game starts, up to its first frame.
#pragma once

// Starts SDL video, the window and the renderer, and waits for what the
// first frame needs: the images read, the faces open and the main menu's
// texts made (call startReadingAssets first, as early as possible). What
// the first frame does not need is set to start right after it: the canvas
// where the window shows whole pictures, the fixed images' textures, the
// gamepads and the sound. False, with everything shut down again, when the
// game cannot start.
bool startGame();
