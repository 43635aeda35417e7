/*
 * Draws short texts onto an SDL surface from glyphs stored as rows of characters. drawText places
 * the glyphs and paints the whole text three times, and drawGlyph turns each inked cell into a
 * filled square, enlarged for shadow and rim. textWidth uses the same advance from glyph to glyph,
 * so a caller can centre a text before drawing it.
 */
#include "lettering.h"

#include <cstddef>

namespace {

// '#' is ink, '.' is empty.
using Glyph = const char* const[glyphHeight];

const char* const* glyphRows(char ch)
{
    // The glyphs are static because the caller gets a pointer to their rows, which must outlive
    // the call.
    static Glyph three = {".#####.", "##...##", ".....##", "..####.",
                          ".....##", ".....##", "##...##", ".#####."};
    static Glyph two = {".#####.", "##...##", ".....##", "....##.",
                        "...##..", "..##...", ".##....", "#######"};
    static Glyph one = {"...##..", "..###..", ".####..", "...##..",
                        "...##..", "...##..", "...##..", ".######"};
    static Glyph g = {".#####.", "##...##", "##.....", "##.....",
                      "##..###", "##...##", "##...##", ".#####."};
    static Glyph o = {".#####.", "##...##", "##...##", "##...##",
                      "##...##", "##...##", "##...##", ".#####."};
    static Glyph s = {".#####.", "##...##", "##.....", ".#####.",
                      ".....##", ".....##", "##...##", ".#####."};
    static Glyph t = {"#######", "#######", "..###..", "..###..",
                      "..###..", "..###..", "..###..", "..###.."};
    static Glyph a = {"..###..", ".##.##.", "##...##", "##...##",
                      "#######", "##...##", "##...##", "##...##"};
    static Glyph r = {"######.", "##...##", "##...##", "######.",
                      "##.##..", "##..##.", "##...##", "##...##"};
    switch (ch) {
    case '3':
        return three;
    case '2':
        return two;
    case '1':
        return one;
    case 'G':
        return g;
    case 'O':
        return o;
    case 'S':
        return s;
    case 'T':
        return t;
    case 'A':
        return a;
    case 'R':
        return r;
    default:
        // There is no glyph to return here, so fail must not come back.
        fail(std::string("no glyph for '") + ch + "'");
    }
}

// Draws the rows of a glyph, each '#' as a square cell grown by `grow`
// pixels on every side (growing is how the outline and shadow are made).
void drawGlyph(SDL_Surface* s, char ch, SDL_Point at, int cell, int grow, Colour top, Colour bottom)
{
    const char* const* rows = glyphRows(ch);
    for (int r = 0; r < glyphHeight; ++r) {
        // The weight runs from 0 in the first row to 1 in the last, 7 / 7, so each row has one
        // flat colour.
        const Colour c =
            mix(top, bottom, static_cast<float>(r) / static_cast<float>(glyphHeight - 1));
        for (int col = 0; rows[r][col] != '\0'; ++col) {
            if (rows[r][col] == '#') {
                // With cell 5 and grow 3 the square is 11 pixels wide and starts 3 to the left and
                // above, overlapping its neighbours.
                fillRect(s, at.x + col * cell - grow, at.y + r * cell - grow, cell + 2 * grow,
                         cell + 2 * grow, c);
            }
        }
    }
}

}  // namespace

int textWidth(const std::string& text, const TextStyle& style)
{
    // No gap follows the last glyph: two glyphs with cell 5 and gap 7 take 2 * 42 - 7 = 77. Rim
    // and shadow are not counted, and an empty text gives -gap.
    return static_cast<int>(text.size()) * (glyphWidth * style.cell + style.gap) - style.gap;
}

void drawText(SDL_Surface* s, const std::string& text, int x, int y, const TextStyle& style)
{
    const int advance = glyphWidth * style.cell + style.gap;
    const auto glyphAt = [&](std::size_t i, int offset) {
        return SDL_Point{x + static_cast<int>(i) * advance + offset, y + offset};
    };
    // Each layer covers the whole text before the next begins; glyph by glyph, the shadow or rim
    // of one letter could cover the fill of the letter before it.
    for (std::size_t i = 0; i < text.size(); ++i) {
        drawGlyph(s, text[i], glyphAt(i, style.shadow), style.cell, style.outline, style.shade,
                  style.shade);
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        drawGlyph(s, text[i], glyphAt(i, 0), style.cell, style.outline, style.rim, style.rim);
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        drawGlyph(s, text[i], glyphAt(i, 0), style.cell, 0, style.top, style.bottom);
    }
}
