// Starting and stopping SDL video: the one window, its renderer, SDL2_ttf.
#pragma once

// Starts SDL video, opens the window and its renderer, and starts SDL2_ttf.
// True when the window and the renderer exist.
bool initVideo();

// Closes the audio, releases the loaded textures, the renderer and the
// window, then shuts SDL down. Safe after any failed start-up.
void shutDown();
