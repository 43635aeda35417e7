// Lines cut into runs of one face and one direction, in the order they are
// drawn, and long texts broken into lines.
#include "core/text_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The runs as one string, "|" between them, a right-to-left run in <>.
std::string drawnOrder(const std::string& text, const FaceHas& faceHas = nullptr)
{
    std::string shown;
    for (const TextRun& run : textRuns(text, faceHas)) {
        const char* face = run.script == Script::arabic ? "a:"
                           : run.script == Script::cjk  ? "c:"
                                                        : "";
        shown += (shown.empty() ? "" : "|") + std::string(run.rightToLeft ? "<" : "") + face +
                 run.text + (run.rightToLeft ? ">" : "");
    }
    return shown;
}

TEST(TextRuns, EachRunHasOneFaceAndOneDirectionInTheOrderDrawn)
{
    struct Case {
        const char* text;
        const char* drawn;
    };
    const Case cases[] = {
        {"Score = ", "Score = "},
        {"Язык: Deutsch", "Язык: Deutsch"},
        {"言語: 日本語", "c:言語: 日本語"},
        {"Language: 日本語", "Language: |c:日本語"},
        // A right-to-left line: its number reads left to right at its left end.
        {"النتيجة: 12", "12|<a:النتيجة: >"},
        // Two numbers in one right-to-left line keep their reading order
        // from the right.
        {"رحلة 3 من 12", "12|<a: من >|3|<a:رحلة >"},
        // Arabic inside a left-to-right line.
        {"Language: العربية", "Language: |<a:العربية>"},
        // Latin inside a right-to-left line.
        {"اللغة: Deutsch", "Deutsch|<a:اللغة: >"},
        // Marks after a number read with the line: the bracket is the
        // Arabic face's, mirrored as it reads right to left.
        {"(بسرعة 60 %)", "<a: %)>|60|<a:(بسرعة >"},
        {"(%60 hızda)", "(%60 hızda)"},
        {"بسرعة 60%", "60%|<a:بسرعة >"},
        {"", ""},
        {"12", "12"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drawnOrder(c.text), c.drawn) << c.text;
    }
    EXPECT_TRUE(readsRightToLeft("  النتيجة"));
    EXPECT_FALSE(readsRightToLeft("12 Deutsch العربية"));
}

// A number with a decimal part is one run read left to right, whatever its
// separator and whatever the line's direction; a mark after a number that
// separates nothing stays the line's.
TEST(TextRuns, ANumberWithADecimalPartIsOneLeftToRightRun)
{
    struct Case {
        const char* text;
        const char* drawn;
    };
    const Case cases[] = {
        {"المدة: 1.5 ث", "<a: ث>|1.5|<a:المدة: >"},
        {"المدة: 1,5 ث", "<a: ث>|1,5|<a:المدة: >"},
        {"2.5 ث", "<a: ث>|2.5"},
        {"بسرعة 12.5%", "12.5%|<a:بسرعة >"},
        {"بسرعة 100 %", "<a: %>|100|<a:بسرعة >"},
        {"رحلة 3 من 12", "12|<a: من >|3|<a:رحلة >"},
        {"الجولة 3.", "<a:.>|3|<a:الجولة >"},
        {"Pace: 1.5 s", "Pace: 1.5 s"},
        {"Intervalle : 1,5 s", "Intervalle : 1,5 s"},
        {"スキャン間隔：1.5秒", "c:スキャン間隔：|1.5|c:秒"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drawnOrder(c.text), c.drawn) << c.text;
    }
}

// The characters of a text, sorted: what its runs must hold between them.
std::u32string sortedCharacters(const std::string& text)
{
    std::u32string codes = codePointsOf(text);
    std::sort(codes.begin(), codes.end());
    return codes;
}

// A mark that a script's face lacks is drawn by the designed face where it
// stands, in its run's direction; every character of the text is in a run.
TEST(TextRuns, AMarkAFaceLacksIsDrawnByTheDesignedFace)
{
    // As the Arabic face is: no percent sign and no brackets.
    const FaceHas faceHas = [](Script script, char32_t code) {
        return script != Script::arabic ||
               std::u32string_view(U"%()").find(code) == std::u32string_view::npos;
    };
    struct Case {
        const char* text;
        const char* drawn;
    };
    const Case cases[] = {
        {"سرعة اللعبة: 100 %", "<%>|<a: >|100|<a:سرعة اللعبة: >"},
        {"(بسرعة 60 %)", "<%)>|<a: >|60|<a:بسرعة >|<(>"},
        {"بسرعة 60%", "60%|<a:بسرعة >"},
        {"Spieltempo: 100 %", "Spieltempo: 100 %"},
        {"ゲーム速度：100%", "c:ゲーム速度：|100%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drawnOrder(c.text, faceHas), c.drawn) << c.text;
        std::string held;
        for (const TextRun& run : textRuns(c.text, faceHas)) {
            held += run.text;
        }
        EXPECT_EQ(sortedCharacters(held), sortedCharacters(c.text)) << c.text;
    }
}

TEST(TextRuns, LongTextsBreakAfterSpacesAndBetweenChineseOrJapaneseCharacters)
{
    // Every character one unit wide, so maxWidth counts characters.
    const auto widthOf = [](std::string_view text) {
        int count = 0;
        for (char c : text) {
            count += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
        }
        return count;
    };
    struct Case {
        const char* text;
        int maxWidth;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"This file is not a replay.", 40, {"This file is not a replay."}},
        {"This file is not a replay.", 12, {"This file is", "not a", "replay."}},
        {"This   file", 6, {"This", "file"}},
        {"Unbreakable words", 4, {"Unbreakable", "words"}},
        {"このファイルはリプレイではありません。",
         10,
         {"このファイルはリプレ", "イではありません。"}},
        // Never a closing mark at a line's start: 。 goes with the character before.
        {"这个文件不是回放。", 8, {"这个文件不是回", "放。"}},
        {"「回放」文件", 3, {"「回", "放」文", "件"}},
        {"", 10, {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(breakLines(c.text, c.maxWidth, widthOf), c.lines) << c.text;
    }
}

}  // namespace
