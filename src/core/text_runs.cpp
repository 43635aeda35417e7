#include "core/text_runs.h"

#include <algorithm>
#include <cstdint>

namespace {

// What a character is to the direction of the text around it.
enum class Kind { latin, arabic, cjk, number, neutral };

struct Character {
    std::size_t at;    // its first byte
    std::size_t size;  // its bytes
    char32_t code;
    Kind kind;
};

bool within(char32_t code, char32_t first, char32_t last)
{
    return code >= first && code <= last;
}

bool isDigit(char32_t code)
{
    return within(code, '0', '9');
}

Kind kindOf(char32_t code)
{
    if (within(code, 0x0600, 0x06ff) || within(code, 0x0750, 0x077f) ||
        within(code, 0x08a0, 0x08ff) || within(code, 0xfb50, 0xfdff) ||
        within(code, 0xfe70, 0xfeff)) {
        return Kind::arabic;
    }
    if (within(code, 0x3000, 0x30ff) || within(code, 0x3400, 0x4dbf) ||
        within(code, 0x4e00, 0x9fff) || within(code, 0xf900, 0xfaff) ||
        within(code, 0xff00, 0xffef)) {
        return Kind::cjk;
    }
    if (isDigit(code)) {
        return Kind::number;
    }
    // ASCII's spaces and marks, Latin-1's (« » ·) and the general
    // punctuation block (… – ‘ ’ “ ”).
    if (code < 0x80 ? !((code | 0x20) >= 'a' && (code | 0x20) <= 'z')
                    : (within(code, 0xa0, 0xbf) || code == 0xd7 || code == 0xf7 ||
                       within(code, 0x2000, 0x206f))) {
        return Kind::neutral;
    }
    return Kind::latin;
}

// The characters of a UTF-8 text; a byte that starts no character stands
// for itself, so nothing is lost on the way to the face.
std::vector<Character> decode(std::string_view text)
{
    std::vector<Character> characters;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t size = lead < 0xc0 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        size = std::min(size, text.size() - i);
        char32_t code = size == 1 ? lead : static_cast<char32_t>(lead & (0x3fu >> (size - 1)));
        for (std::size_t k = 1; k < size; ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3fu);
        }
        characters.push_back({i, size, code, kindOf(code)});
        i += size;
    }
    // A decimal separator between two digits belongs to the number ("1.5",
    // "1,5"), which then reads left to right as one, in any line.
    for (std::size_t k = 1; k + 1 < characters.size(); ++k) {
        const bool separator = characters[k].code == '.' || characters[k].code == ',';
        if (separator && isDigit(characters[k - 1].code) && isDigit(characters[k + 1].code)) {
            characters[k].kind = Kind::number;
        }
    }
    // So does a percent sign against a number ("60%", "%60").
    for (std::size_t k = 0; k < characters.size(); ++k) {
        const bool nextToNumber =
            (k > 0 && characters[k - 1].kind == Kind::number) ||
            (k + 1 < characters.size() && characters[k + 1].kind == Kind::number);
        if (characters[k].code == '%' && nextToNumber) {
            characters[k].kind = Kind::number;
        }
    }
    return characters;
}

bool isStrong(Kind kind)
{
    return kind == Kind::latin || kind == Kind::arabic || kind == Kind::cjk;
}

bool paragraphIsRightToLeft(const std::vector<Character>& characters)
{
    for (const Character& c : characters) {
        if (isStrong(c.kind)) {
            return c.kind == Kind::arabic;
        }
    }
    return false;
}

// The embedding level of each character: 0 reads left to right in a
// left-to-right line, 1 right to left, 2 left to right inside right to
// left. A number takes the side of the letter before it (a number after
// Arabic counts as Arabic to its neighbours) but always reads left to right.
std::vector<int> levelsOf(const std::vector<Character>& characters, bool rightToLeft)
{
    const std::size_t count = characters.size();
    // Whether each character leans right to left, for its neutral neighbours.
    std::vector<int> leansRight(count, -1);  // -1: neutral
    bool lastStrongRight = rightToLeft;
    for (std::size_t i = 0; i < count; ++i) {
        const Kind kind = characters[i].kind;
        if (isStrong(kind)) {
            lastStrongRight = kind == Kind::arabic;
            leansRight[i] = lastStrongRight;
        } else if (kind == Kind::number) {
            leansRight[i] = lastStrongRight;
        }
    }
    std::vector<int> levels(count);
    for (std::size_t i = 0; i < count; ++i) {
        int lean = leansRight[i];
        if (lean < 0) {  // a neutral: its neighbours agree, or it goes with the line
            int before = rightToLeft;
            for (std::size_t k = i; k-- > 0;) {
                if (leansRight[k] >= 0) {
                    before = leansRight[k];
                    break;
                }
            }
            int after = rightToLeft;
            for (std::size_t k = i + 1; k < count; ++k) {
                if (leansRight[k] >= 0) {
                    after = leansRight[k];
                    break;
                }
            }
            lean = before == after ? before : rightToLeft;
        }
        const bool leftToRightInside = characters[i].kind == Kind::number ||
                                       characters[i].kind == Kind::latin ||
                                       characters[i].kind == Kind::cjk;
        if (rightToLeft) {
            levels[i] = leftToRightInside ? 2 : 1;
        } else {
            levels[i] = characters[i].kind == Kind::number && lean ? 2 : lean ? 1 : 0;
        }
    }
    return levels;
}

Script scriptOf(Kind kind)
{
    return kind == Kind::arabic ? Script::arabic : kind == Kind::cjk ? Script::cjk : Script::latin;
}

// Each character's face: its script's; for a number the designed face; for
// a neutral that reads right to left the Arabic face (mirrored as Arabic
// mirrors it), else the face of the letter before it at the same level, or
// after it, so that a space inside a Japanese phrase is drawn by its face.
// Last, a character that face lacks goes to the designed face.
std::vector<Script> scriptsOf(const std::vector<Character>& characters,
                              const std::vector<int>& levels, const FaceHas& faceHas)
{
    const std::size_t count = characters.size();
    std::vector<Script> scripts(count, Script::latin);
    std::vector<bool> known(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        if (isStrong(characters[i].kind)) {
            scripts[i] = scriptOf(characters[i].kind);
            known[i] = true;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (known[i] || characters[i].kind == Kind::number) {
            continue;
        }
        if (levels[i] % 2 == 1) {
            scripts[i] = Script::arabic;
            continue;
        }
        bool found = false;
        for (std::size_t k = i; k-- > 0 && levels[k] == levels[i] && !found;) {
            if (known[k]) {
                scripts[i] = scripts[k];
                found = true;
            }
        }
        for (std::size_t k = i + 1; k < count && levels[k] == levels[i] && !found; ++k) {
            if (known[k]) {
                scripts[i] = scripts[k];
                found = true;
            }
        }
    }
    for (std::size_t i = 0; i < count && faceHas; ++i) {
        if (scripts[i] != Script::latin && !faceHas(scripts[i], characters[i].code)) {
            scripts[i] = Script::latin;
        }
    }
    return scripts;
}

struct LevelRun {
    TextRun run;
    int level;
};

}  // namespace

std::u32string codePointsOf(std::string_view utf8)
{
    std::u32string codes;
    for (const Character& c : decode(utf8)) {
        codes.push_back(c.code);
    }
    return codes;
}

bool readsRightToLeft(std::string_view utf8)
{
    return paragraphIsRightToLeft(decode(utf8));
}

std::vector<TextRun> textRuns(std::string_view utf8, const FaceHas& faceHas)
{
    const std::vector<Character> characters = decode(utf8);
    const std::vector<int> levels = levelsOf(characters, paragraphIsRightToLeft(characters));
    const std::vector<Script> scripts = scriptsOf(characters, levels, faceHas);
    std::vector<LevelRun> runs;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const std::string_view bytes = utf8.substr(characters[i].at, characters[i].size);
        if (runs.empty() || runs.back().level != levels[i] ||
            runs.back().run.script != scripts[i]) {
            runs.push_back({{"", scripts[i], levels[i] % 2 == 1}, levels[i]});
        }
        runs.back().run.text.append(bytes);
    }
    // From the highest level down to 1, every stretch of runs at that level
    // or above turns around.
    const int highest =
        runs.empty() ? 0 : std::max_element(runs.begin(), runs.end(), [](auto& a, auto& b) {
                               return a.level < b.level;
                           })->level;
    for (int level = highest; level >= 1; --level) {
        for (auto start = runs.begin(); start != runs.end();) {
            if (start->level < level) {
                ++start;
                continue;
            }
            auto end = std::find_if(start, runs.end(), [&](auto& r) { return r.level < level; });
            std::reverse(start, end);
            start = end;
        }
    }
    std::vector<TextRun> drawn;
    for (LevelRun& run : runs) {
        drawn.push_back(std::move(run.run));
    }
    return drawn;
}

namespace {

bool isClosingMark(char32_t code)
{
    static constexpr std::u32string_view closing =
        U"、。，．！？）」』〕〉》】：；ー…・ぁぃぅぇぉっゃゅょァィゥェォッャュョ";
    return closing.find(code) != std::u32string_view::npos || code == ')' || code == '!' ||
           code == '?' || code == '.' || code == ',' || code == ':' || code == ';';
}

bool isOpeningMark(char32_t code)
{
    static constexpr std::u32string_view opening = U"（「『〔〈《【";
    return opening.find(code) != std::u32string_view::npos || code == '(';
}

// Whether a line may end after character i: after a space, or between two
// characters of which one is Chinese or Japanese, with the marks' rules.
bool mayBreakAfter(const std::vector<Character>& characters, std::size_t i)
{
    if (i + 1 >= characters.size()) {
        return false;
    }
    const Character& here = characters[i];
    const Character& next = characters[i + 1];
    if (next.code == ' ') {
        return false;  // the break comes after the last space
    }
    if (here.code == ' ') {
        return true;
    }
    return (here.kind == Kind::cjk || next.kind == Kind::cjk) && !isClosingMark(next.code) &&
           !isOpeningMark(here.code);
}

std::string_view trimSpaces(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::vector<std::string> breakLines(std::string_view utf8, int maxWidth,
                                    const std::function<int(std::string_view)>& widthOf)
{
    const std::vector<Character> characters = decode(utf8);
    // Where a line may end, as byte offsets, the text's end last.
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (mayBreakAfter(characters, i)) {
            ends.push_back(characters[i].at + characters[i].size);
        }
    }
    ends.push_back(utf8.size());

    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t fitted = start;  // the furthest end that fits on this line
    for (std::size_t k = 0; k < ends.size();) {
        const std::string_view piece = trimSpaces(utf8.substr(start, ends[k] - start));
        if (fitted == start || widthOf(piece) <= maxWidth) {
            // A first piece too wide stands alone: it cannot be broken.
            if (fitted == start && widthOf(piece) > maxWidth && k + 1 < ends.size()) {
                lines.emplace_back(piece);
                start = fitted = ends[k++];
                continue;
            }
            fitted = ends[k++];
            continue;
        }
        lines.emplace_back(trimSpaces(utf8.substr(start, fitted - start)));
        start = fitted;
    }
    lines.emplace_back(trimSpaces(utf8.substr(start)));
    return lines;
}
