// How a line of text in any of the game's languages is cut into runs that
// one face draws in one direction, and how a long text is broken into
// lines. Pure: the faces and the drawing are the platform's (assets.cpp).
//
// The direction follows the Unicode bidirectional algorithm as far as the
// game's texts need it: a line whose first letter is Arabic reads right to
// left; Arabic inside a left-to-right line reads right to left, and numbers
// read left to right wherever they stand, a decimal separator between two
// digits and a percent sign against one with them. Spaces and punctuation go
// with their neighbours when both read the same way, else with the line.
#pragma once

#include "core/languages.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TextRun {
    std::string text;  // in reading order; a right-to-left run is shaped from its right end
    Script script;     // which face draws it
    bool rightToLeft;
};

// The characters of a UTF-8 text; a byte that starts no character stands
// for itself.
std::u32string codePointsOf(std::string_view utf8);

// Whether the face of a script has a character. The faces of the other
// scripts lack some of the marks their lines use (the Arabic face has no
// "%" and no brackets): such a character is drawn by the designed face, in
// the direction of its place, so that every character of a text is drawn.
using FaceHas = std::function<bool(Script, char32_t)>;

// The runs in the order they are drawn, from the left: every character of
// the text in exactly one run, in a face that has it as faceHas tells (no
// faceHas: every face has every character).
std::vector<TextRun> textRuns(std::string_view utf8, const FaceHas& faceHas = nullptr);

// Whether a line reads from the right: its first letter is Arabic.
bool readsRightToLeft(std::string_view utf8);

// The text in lines no wider than maxWidth as `widthOf` measures them,
// broken after spaces and between Chinese or Japanese characters (never
// before a closing mark such as 。or ）, never after an opening one). A word
// wider than maxWidth stands alone on its line. Spaces at a break are left
// out.
std::vector<std::string> breakLines(std::string_view utf8, int maxWidth,
                                    const std::function<int(std::string_view)>& widthOf);
