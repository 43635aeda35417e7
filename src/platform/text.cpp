#include "platform/text.h"

#include "core/asset_files.h"
#include "core/catalogue.h"
#include "core/text_runs.h"
#include "platform/assets.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// The size each font is set to now: the designed fonts' own, save while a
// text is drawn smaller, and the script faces' as their last text needed.
std::map<TTF_Font*, int> pointSizes;

// One font per script face file, opened at its first text and set to the
// size each text needs (TTF_SetFontSize is cheap, opening a face is not),
// open until the process ends as the designed fonts are; with its ascent at
// referenceSize, to find the size at which it rises as high as another font.
// A plain array, never destroyed, like the designed fonts' pointers.
struct ScriptFace {
    const char* path;
    TTF_Font* font;
    int ascentAtReference;
    bool opened;  // tried already, whether or not the face could be opened
};
ScriptFace scriptFaces[] = {
    {arabicFacePath, nullptr, 0, false},
    {japaneseFacePath, nullptr, 0, false},
    {chineseFacePath, nullptr, 0, false},
};
constexpr int referenceSize = 100;

std::vector<DrawnText>* drawnTexts = nullptr;

// The smallest size a text is drawn at to fit: below it, no text is legible.
constexpr int smallestPointSize = 12;

void setPointSize(TTF_Font* font, int pointSize)
{
    int& current = pointSizes[font];
    if (current != pointSize && TTF_SetFontSize(font, pointSize) == 0) {
        current = pointSize;
    }
}

// The face of a script, opened at its first text: Arabic's, or for the
// characters Japanese and Chinese share, Chinese's in Chinese and
// Japanese's everywhere else.
const ScriptFace& scriptFace(Script script)
{
    const bool chinese = std::string(languageInUse().code) == "zh_CN";
    ScriptFace& face = scriptFaces[script == Script::arabic ? 0 : chinese ? 2 : 1];
    if (!face.opened) {
        face.opened = true;
        face.font = openFace(face.path, referenceSize);
        pointSizes[face.font] = referenceSize;
        face.ascentAtReference = face.font ? TTF_FontAscent(face.font) : 0;
    }
    return face;
}

// HarfBuzz's name of each script, as ISO 15924 gives it.
const char* scriptName(Script script)
{
    switch (script) {
    case Script::arabic:
        return "Arab";
    case Script::cjk:
        return "Hani";
    case Script::latin:
        break;
    }
    return "Latn";
}

int pointSizeOf(TTF_Font* font)
{
    const auto found = pointSizes.find(font);
    return found == pointSizes.end() ? 0 : found->second;
}

// Whether the face that draws a script's runs has a character. A script
// face that does not open is taken to have them all, so that its runs
// still find no face and the text is not drawn, as without the check.
bool scriptFaceHas(Script script, char32_t code)
{
    if (script == Script::latin) {
        return true;
    }
    const ScriptFace& face = scriptFace(script);
    return !face.font || TTF_GlyphIsProvided32(face.font, code) != 0;
}

// A line's runs, each in a face that has its characters.
std::vector<TextRun> runsOf(std::string_view line)
{
    return textRuns(line, scriptFaceHas);
}

struct ShapedRun {
    TTF_Font* face;
    const TextRun* run;
};

// Each run with the face that draws it; empty when a run has no face.
std::vector<ShapedRun> shape(TTF_Font* font, const std::vector<TextRun>& runs)
{
    std::vector<ShapedRun> shaped;
    for (const TextRun& run : runs) {
        TTF_Font* face = faceForScript(font, run.script);
        if (!face) {
            return {};
        }
        shaped.push_back({face, &run});
    }
    return shaped;
}

// Sets the run's face to the run's direction and a script face to its
// script, just before the run is measured or drawn: the designed font draws
// a mark that another face lacks in that mark's direction (a bracket in a
// right-to-left run is mirrored), and so can serve two directions in a line.
void aim(const ShapedRun& s)
{
    TTF_SetFontDirection(s.face, s.run->rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    if (s.run->script != Script::latin) {
        TTF_SetFontScriptName(s.face, scriptName(s.run->script));
    }
}

// The designed font set back to left to right after a line, as every other
// text drawn in it reads.
void straighten(TTF_Font* font)
{
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
}

// The width of a line as drawn, or -1 when it cannot be measured.
int lineWidth(TTF_Font* font, std::string_view line)
{
    const std::vector<TextRun> runs = runsOf(line);
    int width = 0;
    const std::vector<ShapedRun> shaped = shape(font, runs);
    if (shaped.size() != runs.size()) {
        return -1;
    }
    for (const ShapedRun& s : shaped) {
        int w = 0;
        int h = 0;
        aim(s);
        const bool measured = TTF_SizeUTF8(s.face, s.run->text.c_str(), &w, &h) == 0;
        straighten(font);
        if (!measured) {
            return -1;
        }
        width += w;
    }
    return width;
}

// A forged face can claim glyphs dozens of times too large, and SDL2_ttf
// allocates the whole surface from that claim. No text of the game is
// taller than the window, nor, before it is fitted, wider than the largest
// image.
bool sizeIsSane(int width, int height)
{
    return width >= 0 && width <= maxImageSide && height >= 0 && height <= windowHeight;
}

// One line: its runs drawn side by side on the font's own baseline.
SDL_Surface* renderLine(TTF_Font* font, std::string_view line, SDL_Color colour)
{
    const std::vector<TextRun> runs = runsOf(line);
    if (runs.size() == 1 && runs.front().script == Script::latin && !runs.front().rightToLeft) {
        return TTF_RenderUTF8_Blended(font, runs.front().text.c_str(), colour);
    }
    const std::vector<ShapedRun> shaped = shape(font, runs);
    if (shaped.size() != runs.size() || shaped.empty()) {
        return shaped.empty() && runs.empty() ? TTF_RenderUTF8_Blended(font, "", colour) : nullptr;
    }
    // Every face rises as high as the font asked for (faceForScript), so
    // its baseline is the line's.
    const int ascent = TTF_FontAscent(font);
    int descent = -TTF_FontDescent(font);
    std::vector<SDL_Surface*> pieces;
    int width = 0;
    for (const ShapedRun& s : shaped) {
        aim(s);
        SDL_Surface* piece = TTF_RenderUTF8_Blended(s.face, s.run->text.c_str(), colour);
        straighten(font);
        pieces.push_back(piece);
        width += piece ? piece->w : 0;
        descent = std::max(descent, -TTF_FontDescent(s.face));
    }
    SDL_Surface* whole = nullptr;
    if (sizeIsSane(width, ascent + descent)) {
        whole = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), ascent + descent, 32,
                                               SDL_PIXELFORMAT_ARGB8888);
    }
    int x = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i] && whole) {
            SDL_SetSurfaceBlendMode(pieces[i], SDL_BLENDMODE_NONE);
            SDL_Rect at{x, ascent - TTF_FontAscent(shaped[i].face), pieces[i]->w, pieces[i]->h};
            SDL_BlitSurface(pieces[i], nullptr, whole, &at);
            x += pieces[i]->w;
        }
        SDL_FreeSurface(pieces[i]);
    }
    return whole;
}

// How far below the line's top its lowest ink reaches, from the glyphs'
// own measures; -1 when it cannot be measured.
int lineDepth(TTF_Font* font, std::string_view line)
{
    const std::vector<TextRun> runs = runsOf(line);
    const std::vector<ShapedRun> shaped = shape(font, runs);
    if (shaped.size() != runs.size()) {
        return -1;
    }
    int lowest = 0;  // below the baseline, as a negative y
    for (const ShapedRun& s : shaped) {
        for (char32_t code : codePointsOf(s.run->text)) {
            int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
            if (TTF_GlyphMetrics32(s.face, code, &minX, &maxX, &minY, &maxY, &advance) == 0) {
                lowest = std::min(lowest, minY);
            }
        }
    }
    return TTF_FontAscent(font) - lowest;
}

// Lines stacked, each centred, one line skip apart.
SDL_Surface* stackLines(TTF_Font* font, const std::vector<std::string>& lines, SDL_Color colour)
{
    std::vector<SDL_Surface*> rendered;
    int width = 0;
    for (const std::string& line : lines) {
        rendered.push_back(renderLine(font, line, colour));
        width = std::max(width, rendered.back() ? rendered.back()->w : 0);
    }
    const int skip = TTF_FontLineSkip(font);
    const int height = skip * static_cast<int>(lines.size() - 1) +
                       (rendered.back() ? rendered.back()->h : TTF_FontHeight(font));
    SDL_Surface* whole = sizeIsSane(width, height)
                             ? SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), height, 32,
                                                              SDL_PIXELFORMAT_ARGB8888)
                             : nullptr;
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        if (rendered[i] && whole) {
            SDL_SetSurfaceBlendMode(rendered[i], SDL_BLENDMODE_NONE);
            SDL_Rect at{(width - rendered[i]->w) / 2, skip * static_cast<int>(i), rendered[i]->w,
                        rendered[i]->h};
            SDL_BlitSurface(rendered[i], nullptr, whole, &at);
        }
        SDL_FreeSurface(rendered[i]);
    }
    return whole;
}

bool fits(TTF_Font* font, const std::vector<std::string>& lines, TextFit fit)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (fit.maxWidth > 0 && lineWidth(font, lines[i]) > fit.maxWidth) {
            return false;
        }
        const int lineTop = TTF_FontLineSkip(font) * static_cast<int>(i);
        if (fit.maxDepth > 0 && lineTop + lineDepth(font, lines[i]) > fit.maxDepth) {
            return false;
        }
    }
    return true;
}

// Sets the font to the largest size at which the lines fit, no smaller
// than smallestPointSize; the caller sets it back.
void fitFont(TTF_Font* font, const std::vector<std::string>& lines, TextFit fit)
{
    const int designed = pointSizeOf(font);
    int widest = 0;
    for (const std::string& line : lines) {
        widest = std::max(widest, lineWidth(font, line));
    }
    // Straight to about the size that fits the width, then down one at a time.
    const int start =
        fit.maxWidth > 0 && widest > fit.maxWidth ? designed * fit.maxWidth / widest + 1 : designed;
    for (int size = std::min(start, designed); size > smallestPointSize; --size) {
        setPointSize(font, size);
        if (fits(font, lines, fit)) {
            return;
        }
    }
    setPointSize(font, std::min(designed, smallestPointSize));
}

}  // namespace

void listenForDrawnTexts(std::vector<DrawnText>* texts)
{
    drawnTexts = texts;
}

void noteTextDrawn(SDL_Texture* texture, const SDL_Rect& rect)
{
    if (drawnTexts && texture) {
        drawnTexts->push_back({texture, rect});
    }
}

SDL_Rect inkOf(SDL_Surface* text)
{
    if (!text || text->format->BytesPerPixel != 4) {
        return SDL_Rect{};
    }
    // No text of the game is larger than the window; one that is (a forged
    // face's) is taken as ink all over rather than read pixel by pixel.
    if (text->w > windowWidth || text->h > windowHeight || SDL_LockSurface(text) != 0) {
        return SDL_Rect{0, 0, text->w, text->h};
    }
    int left = text->w, top = text->h, right = -1, bottom = -1;
    const Uint32 alphaMask = text->format->Amask;
    for (int y = 0; y < text->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(text->pixels) +
                                                          y * text->pitch);
        for (int x = 0; x < text->w; ++x) {
            if ((row[x] & alphaMask) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    SDL_UnlockSurface(text);
    return right < 0 ? SDL_Rect{} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

void noteFontOpened(TTF_Font* font, int pointSize)
{
    if (font) {
        pointSizes[font] = pointSize;
    }
}

TTF_Font* faceForScript(TTF_Font* font, Script script)
{
    if (script == Script::latin || !font) {
        return font;
    }
    const ScriptFace& face = scriptFace(script);
    if (!face.font || face.ascentAtReference <= 0) {
        return face.font;
    }
    setPointSize(face.font,
                 std::max(referenceSize * TTF_FontAscent(font) / face.ascentAtReference, 1));
    return face.font;
}

SDL_Surface* renderTextSurface(TTF_Font* font, const char* text, SDL_Color colour, TextFit fit)
{
    if (!font) {
        return nullptr;
    }
    const int width = lineWidth(font, text);
    if (!sizeIsSane(width, TTF_FontHeight(font))) {
        return nullptr;
    }
    if (fits(font, {text}, fit)) {
        return renderLine(font, text, colour);
    }
    std::vector<std::string> lines{text};
    if (fit.wraps && fit.maxWidth > 0) {
        lines = breakLines(text, fit.maxWidth,
                           [font](std::string_view line) { return lineWidth(font, line); });
    }
    const int designed = pointSizeOf(font);
    if (!fits(font, lines, fit) && designed > 0) {
        fitFont(font, lines, fit);
    }
    SDL_Surface* drawn = lines.size() == 1 ? renderLine(font, lines.front(), colour)
                                           : stackLines(font, lines, colour);
    if (designed > 0) {
        setPointSize(font, designed);
    }
    return drawn;
}
