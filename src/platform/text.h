// Texts in every language the game speaks, drawn onto surfaces. A line is
// cut into runs (core/text_runs.h); each run is drawn in the face of its
// script at the size of the font asked for (the designed face for Latin
// and Cyrillic, a face of Debian's for Arabic, Japanese or Chinese; a mark
// that face lacks in the designed face), shaped by HarfBuzz in its own
// direction, and the runs stand side by side on one baseline. A text wider
// than its place is drawn smaller, or broken into lines where it may break.
#pragma once

#include "core/flight_world.h"
#include "core/languages.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <vector>

// How a text fits its place: no wider than maxWidth (0: as wide as it
// comes), broken into centred lines when `wraps`, else drawn smaller; and,
// where the place is near the window's bottom, its ink no further than
// maxDepth below its top (0: no limit), else drawn smaller.
struct TextFit {
    int maxWidth = 0;
    bool wraps = false;
    int maxDepth = 0;
};

// Texts keep this far from the window's sides; a centred one has the rest.
constexpr int textEdgeMargin = 5;
constexpr int centredTextWidth = windowWidth - 2 * textEdgeMargin;

// Remembers the size a font was opened at, so that its texts can be drawn
// smaller and other scripts' faces set to rise as high.
void noteFontOpened(TTF_Font* font, int pointSize);

// The text drawn, or null with no font, when a face cannot draw it, or
// when it would be larger than maxImageSide.
SDL_Surface* renderTextSurface(TTF_Font* font, const char* text, SDL_Color colour,
                               TextFit fit = {});

// Every place that draws a text on a frame says so here, so that a test can
// see where each text of a screen stands: while a list is given, each text
// drawn is added to it, its texture with the rect it was drawn into.
struct DrawnText {
    SDL_Texture* texture;
    SDL_Rect rect;
};
void listenForDrawnTexts(std::vector<DrawnText>* texts);  // null stops listening
void noteTextDrawn(SDL_Texture* texture, const SDL_Rect& rect);

// The rect of a text's surface that its letters cover: its pixels that are
// not wholly transparent. 0 x 0 when none is; the whole surface when it is
// larger than the window.
SDL_Rect inkOf(SDL_Surface* text);

// The font that draws a script's runs in place of `font`: `font` itself for
// Latin, else the script's face at the size at which it rises as high above
// its baseline as `font` does, so that a line of any script stands on the
// same baseline in the same box; null when none opens.
TTF_Font* faceForScript(TTF_Font* font, Script script);
