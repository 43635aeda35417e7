// The pixels of the game window at one moment, and counting over them: taken
// from the X server in the whole-program tests, from the renderer in the
// screen tests.
#pragma once

#include "support/headless.h"

#include <SDL.h>

#include <string>
#include <vector>

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row after row, from the top-left corner

    bool empty() const { return pixels.empty(); }
    Rgb at(int x, int y) const;

    // How many pixels of the area, clipped to the window, have this colour.
    int count(const SDL_Rect& area, Rgb colour) const;

    // Writes the picture as a binary PPM, to look at when a test fails.
    void savePpm(const std::string& path) const;
};

// What the renderer holds now, the whole picture.
Screenshot rendererScreenshot();
