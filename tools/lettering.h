// Our own chunky lettering for the asset tool: 7 x 8 pixel glyphs for the
// few letters and digits the pictures spell, drawn big with a rim and a
// drop shadow.
#pragma once

#include "raster.h"

#include <string>

inline constexpr int glyphWidth = 7;
inline constexpr int glyphHeight = 8;

struct TextStyle {
    int cell;                        // side of one glyph pixel, in image pixels
    int gap;                         // between two glyphs
    int outline;                     // width of the rim
    int shadow;                      // offset of the drop shadow, down and right
    Colour top, bottom, rim, shade;  // the fill runs from top to bottom
};

int textWidth(const std::string& text, const TextStyle& style);

// Bold blocky text: drop shadow first, then dark rim, then the bright fill.
// Fails for a character that has no glyph.
void drawText(SDL_Surface* s, const std::string& text, int x, int y, const TextStyle& style);
