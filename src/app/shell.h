// Start-up, the scene cycle, frame presentation and shutdown.
#pragma once

// Starts SDL video, opens the window and its renderer, and starts SDL2_ttf.
// True when the window and the renderer exist.
bool initVideo();

// Runs the four screens in turn, pass after pass, while `running` is set.
void runSceneCycle();

// Presents the frame drawn on the renderer. When vertical sync did not hold
// the present back, sleeps out the rest of one refresh interval, so that no
// screen runs faster than the display refreshes.
void presentFrame();

// Releases the loaded textures, the renderer and the window, then shuts SDL
// down. Safe after any failed start-up.
void shutDown();
