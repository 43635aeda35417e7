// Starting and stopping SDL video: the one window, its renderer, SDL2_ttf.
#pragma once

// Starts SDL video, opens the window (fullscreen when `fullscreen` is set)
// and its renderer, and starts SDL2_ttf. True when the window and the
// renderer exist. Where SDL found no real display and no driver was asked
// for through SDL_VIDEODRIVER, prints one line that says so and fails.
bool initVideo();

// Switches the window between desktop fullscreen and the window it was,
// and flips `fullscreen` to match. False when SDL refused.
bool toggleFullscreen();

// Closes the audio, releases the loaded textures, the canvas, the renderer and the window,
// then shuts SDL down. Safe after any failed start-up.
void shutDown();
