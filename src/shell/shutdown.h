// How the game lets go of what it started, in the one order that is safe.
#pragma once

// Closes the audio, releases the loaded textures, the canvas, the renderer
// and the window, then shuts SDL down. Safe after any failed start-up.
void shutDown();
