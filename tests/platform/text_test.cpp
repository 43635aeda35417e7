// Texts drawn in every script: English exactly as SDL2_ttf draws it, Arabic
// joined and right to left as HarfBuzz shapes it in the Arabic face, its
// numbers left to right, and Japanese broken into lines that fit.
#include "core/text_runs.h"
#include "platform/sdl_state.h"
#include "platform/text.h"
#include "support/headless.h"

#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace {

class TextTest : public HeadlessTest {};

// A surface's pixels, or those of a part of it, as ARGB words.
std::vector<Uint32> pixelsOf(SDL_Surface* surface, SDL_Rect area)
{
    std::vector<Uint32> pixels;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_LockSurface(argb);
    for (int y = area.y; y < area.y + area.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        pixels.insert(pixels.end(), row + area.x, row + area.x + area.w);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return pixels;
}

std::vector<Uint32> pixelsOf(SDL_Surface* surface)
{
    return pixelsOf(surface, {0, 0, surface->w, surface->h});
}

constexpr SDL_Color black{0, 0, 0, 255};

// The text as one HarfBuzz run of the Arabic face, in a direction and a
// script.
SDL_Surface* arabicRun(const char* text, TTF_Direction direction, const char* script)
{
    TTF_Font* face = faceForScript(fontBar72, Script::arabic);
    TTF_SetFontDirection(face, direction);
    TTF_SetFontScriptName(face, script);
    return TTF_RenderUTF8_Blended(face, text, black);
}

TEST_F(TextTest, EnglishIsDrawnAsTheFaceDrawsItAlone)
{
    for (const char* text : {"Press space to try again!", "Highscore = ", "12"}) {
        SDL_Surface* game = renderTextSurface(fontBar50, text, black);
        SDL_Surface* face = TTF_RenderUTF8_Blended(fontBar50, text, black);
        ASSERT_TRUE(game && face) << text;
        EXPECT_EQ(pixelsOf(game), pixelsOf(face)) << text;
        SDL_FreeSurface(game);
        SDL_FreeSurface(face);
    }
}

// The game's Arabic is the Arabic face's run shaped right to left as Arabic,
// and neither the same run left to right nor its letters unjoined.
TEST_F(TextTest, ArabicIsDrawnJoinedAndRightToLeftInTheArabicFace)
{
    for (const char* text : {"العب", "القائمة", "العربية"}) {
        SDL_Surface* game = renderTextSurface(fontBar72, text, black);
        SDL_Surface* shaped = arabicRun(text, TTF_DIRECTION_RTL, "Arab");
        SDL_Surface* leftToRight = arabicRun(text, TTF_DIRECTION_LTR, "Arab");
        SDL_Surface* unjoined = arabicRun(text, TTF_DIRECTION_RTL, "Latn");
        ASSERT_TRUE(game && shaped && leftToRight && unjoined) << text;
        // The run stands on the line's baseline.
        const int below =
            TTF_FontAscent(fontBar72) - TTF_FontAscent(faceForScript(fontBar72, Script::arabic));
        const SDL_Rect run{0, 0, shaped->w, std::min(shaped->h, game->h - below)};
        ASSERT_EQ(game->w, shaped->w) << text;
        EXPECT_EQ(pixelsOf(game, {0, below, run.w, run.h}), pixelsOf(shaped, run)) << text;
        EXPECT_NE(pixelsOf(shaped), pixelsOf(leftToRight)) << text << ": the direction counts";
        EXPECT_NE(pixelsOf(shaped, run), pixelsOf(unjoined, {0, 0, unjoined->w, run.h}))
            << text << ": the letters join";
        for (SDL_Surface* surface : {game, shaped, leftToRight, unjoined}) {
            SDL_FreeSurface(surface);
        }
    }
}

// "النتيجة: 12" reads from the right: the label first, then the number,
// which itself reads left to right in the designed face at the line's left.
TEST_F(TextTest, ANumberInArabicReadsLeftToRightAtTheLinesLeft)
{
    SDL_Surface* game = renderTextSurface(fontBar72, "النتيجة: 12", black);
    SDL_Surface* number = TTF_RenderUTF8_Blended(fontBar72, "12", black);
    SDL_Surface* turned = TTF_RenderUTF8_Blended(fontBar72, "21", black);
    ASSERT_TRUE(game && number && turned);
    const SDL_Rect left{0, 0, number->w, number->h};
    EXPECT_EQ(pixelsOf(game, left), pixelsOf(number));
    EXPECT_NE(pixelsOf(game, left), pixelsOf(turned));
    for (SDL_Surface* surface : {game, number, turned}) {
        SDL_FreeSurface(surface);
    }
}

// The marks the Arabic face lacks, a percent sign and brackets, are drawn
// by the designed face where they stand: at the left end of a line that
// reads from the right, the opening bracket there mirrored to "(" as it
// reads right to left. The designed face reads left to right again after.
TEST_F(TextTest, AMarkTheArabicFaceLacksIsDrawnByTheDesignedFace)
{
    const char* english = "Speed (60 %)";
    SDL_Surface* englishBefore = TTF_RenderUTF8_Blended(fontBar72, english, black);
    TTF_Font* arabic = faceForScript(fontBar72, Script::arabic);
    ASSERT_NE(arabic, fontBar72);
    ASSERT_FALSE(TTF_GlyphIsProvided32(arabic, U'%')) << "the Arabic face has no percent sign";
    struct Case {
        const char* text;
        const char* leftEnd;  // what the designed face draws at the line's left
    };
    const Case cases[] = {
        {"سرعة اللعبة: 100\u00a0%", "%"},
        {"(بسرعة 60\u00a0%)", "(%"},
    };
    for (const Case& c : cases) {
        SDL_Surface* game = renderTextSurface(fontBar72, c.text, black);
        SDL_Surface* marks = TTF_RenderUTF8_Blended(fontBar72, c.leftEnd, black);
        ASSERT_TRUE(game && marks) << c.text;
        ASSERT_GE(game->w, marks->w) << c.text;
        EXPECT_EQ(pixelsOf(game, {0, 0, marks->w, marks->h}), pixelsOf(marks)) << c.text;
        SDL_FreeSurface(game);
        SDL_FreeSurface(marks);
    }
    SDL_Surface* englishAfter = TTF_RenderUTF8_Blended(fontBar72, english, black);
    ASSERT_TRUE(englishBefore && englishAfter);
    EXPECT_EQ(pixelsOf(englishAfter), pixelsOf(englishBefore));
    SDL_FreeSurface(englishBefore);
    SDL_FreeSurface(englishAfter);
}

// A Japanese sentence too wide for its place is broken between its
// characters into lines no wider than the place, in the Japanese face.
TEST_F(TextTest, AJapaneseSentenceBreaksIntoLinesThatFit)
{
    const char* sentence = "このファイルはリプレイではありません。";
    TTF_Font* face = faceForScript(fontBar30, Script::cjk);
    ASSERT_NE(face, fontBar30);
    for (char32_t code : codePointsOf(sentence)) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(face, code)) << static_cast<unsigned>(code);
    }
    int oneLineWidth = 0;
    int oneLineHeight = 0;
    ASSERT_EQ(TTF_SizeUTF8(face, sentence, &oneLineWidth, &oneLineHeight), 0);
    const int room = oneLineWidth * 2 / 3;
    SDL_Surface* game = renderTextSurface(fontBar30, sentence, black, {room, true});
    ASSERT_TRUE(game);
    EXPECT_LE(game->w, room);
    EXPECT_GT(game->w, room / 2) << "drawn at its size, not smaller";
    EXPECT_GE(game->h, TTF_FontLineSkip(fontBar30) + oneLineHeight / 2) << "two lines";
    SDL_FreeSurface(game);
    // Without breaking, the same room draws it smaller on one line.
    SDL_Surface* smaller = renderTextSurface(fontBar30, sentence, black, {room, false});
    ASSERT_TRUE(smaller);
    EXPECT_LE(smaller->w, room);
    EXPECT_LT(smaller->h, TTF_FontLineSkip(fontBar30));
    SDL_FreeSurface(smaller);
}

}  // namespace
