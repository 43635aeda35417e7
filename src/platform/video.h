// Starting and stopping SDL video: the one window, its renderer, SDL2_ttf.
#pragma once

// Starts SDL video, opens the window (fullscreen when `fullscreen` is set)
// and its renderer, and starts SDL2_ttf; then makes the canvas and chooses
// where the first frame is drawn. True when the window, the renderer and
// the canvas exist. Where SDL found no real display and no driver was asked
// for through SDL_VIDEODRIVER, prints one line that says why and fails.
bool initVideo();

// Makes the window the renderer's target where it shows whole pictures, so
// that a frame is drawn once, and the canvas elsewhere, which presentFrame
// then scales into the window with bars. SDL's software renderer draws
// straight only at the picture's own size. Called after every present: the
// window's size may have changed.
void chooseWhereToDraw();

// Switches the window between desktop fullscreen and the window it was,
// and flips `fullscreen` to match. False when SDL refused.
bool toggleFullscreen();

// Releases the canvas, the renderer and the window, then shuts SDL down.
// Safe after any failed start-up.
void closeVideo();
