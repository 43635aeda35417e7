// Starting and stopping SDL video: the one window, its renderer, SDL2_ttf.
#pragma once

// Starts SDL video, opens the window (fullscreen when `fullscreen` is set)
// and its renderer, and starts SDL2_ttf; then makes the canvas and chooses
// where the first frame is drawn. True when the window, the renderer and
// the canvas exist. Where SDL found no real display and no driver was asked
// for through SDL_VIDEODRIVER, prints one line that says why and fails.
bool initVideo();

// initVideo without the canvas: the renderer draws on the window itself,
// scaled from the picture's logical size.
bool openWindow();

// Makes the canvas, the picture at its logical size that presentFrame
// scales into the window, and makes it the renderer's target. False, with
// the window still the target, when the renderer could not make it.
bool makeCanvas();

// How many times the window holds the picture, in pixels, without bars;
// 0 where it does not hold a whole number of them. Drawing on such a window
// through the logical size gives the pixels the canvas would.
int wholePictureScale();
bool windowShowsWholePictures();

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
