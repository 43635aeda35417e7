// Numbers as each language writes them, with the catalogues the build made:
// the switch pace's decimal separator is the language's, and the percent
// sign of the game speed is drawn in every script, on the settings page as
// the player sees it.
#include "core/catalogue.h"
#include "core/game_state.h"
#include "platform/sdl_state.h"
#include "platform/text.h"
#include "screens/int_to_text.h"
#include "screens/layout.h"
#include "screens/screen_testing.h"
#include "screens/settings_screen.h"
#include "shell/speaking.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

class NumbersInLanguagesTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        setenv("PIVRA_LUSKO_LOCALE_DIR", PIVRA_LOCALE_DIR, 1);
    }
    void TearDown() override
    {
        languageForThisRun.clear();
        speakLanguage();
        unsetenv("PIVRA_LUSKO_LOCALE_DIR");
    }

    static void speak(const char* code)
    {
        resetGameState();
        languageForThisRun = code;
        speakLanguage();
    }
};

// The pixels of a part of a texture, drawn alone at the window's top left
// on white.
std::vector<Uint32> shownPixels(SDL_Texture* texture, const SDL_Rect& area)
{
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect at{0, 0, width, height};
    SDL_RenderCopy(renderer, texture, nullptr, &at);
    std::vector<Uint32> pixels(static_cast<std::size_t>(area.w * area.h));
    SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                         area.w * static_cast<int>(sizeof(Uint32)));
    SDL_SetRenderDrawColor(renderer, clearColour.r, clearColour.g, clearColour.b, 255);
    return pixels;
}

// The pixels of a part of a surface shown the same way; frees the surface.
std::vector<Uint32> shownPixels(SDL_Surface* surface, const SDL_Rect& area)
{
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    std::vector<Uint32> pixels = shownPixels(texture, area);
    SDL_DestroyTexture(texture);
    return pixels;
}

SDL_Rect wholeOf(SDL_Surface* surface)
{
    return {0, 0, surface ? surface->w : 0, surface ? surface->h : 0};
}

// The settings page's rows as drawn on its second frame: `look` sees them
// from the top (the title first) while their textures live.
void lookAtSettingsPage(const std::function<void(const std::vector<DrawnText>&)>& look)
{
    settingsRequested = true;
    std::vector<DrawnText> drawn;
    listenForDrawnTexts(&drawn);
    {
        ScreenScript script({{Screen::settings, [&] { drawn.clear(); }}, {Screen::settings, [&] {
                                                                              look(drawn);
                                                                              settingsRequested =
                                                                                  false;
                                                                          }}});
        runSettingsScreen();
    }
    listenForDrawnTexts(nullptr);
}

// Which of the page's drawn texts is each row: the title comes first.
constexpr std::size_t speedRow = 1;
constexpr std::size_t paceRow = 3;

// German, French and the others write "1,5"; English, Japanese, Chinese and
// the game's Arabic, with its Western digits, "1.5".
TEST_F(NumbersInLanguagesTest, ANumberOfTenthsHasTheLanguagesDecimalSeparator)
{
    struct Case {
        const char* code;
        const char* oneAndAHalf;
        const char* twoAndAHalf;
    };
    const Case cases[] = {
        {"en", "1.5", "2.5"}, {"de", "1,5", "2,5"},    {"fr", "1,5", "2,5"},
        {"es", "1,5", "2,5"}, {"pt_BR", "1,5", "2,5"}, {"it", "1,5", "2,5"},
        {"pl", "1,5", "2,5"}, {"ru", "1,5", "2,5"},    {"uk", "1,5", "2,5"},
        {"tr", "1,5", "2,5"}, {"ja", "1.5", "2.5"},    {"zh_CN", "1.5", "2.5"},
        {"ar", "1.5", "2.5"},
    };
    ASSERT_EQ(std::size(cases), std::size(translatedLanguages) + 1) << "a case for every language";
    for (const Case& c : cases) {
        speak(c.code);
        EXPECT_EQ(tenthsToText(15), c.oneAndAHalf) << c.code;
        EXPECT_EQ(tenthsToText(25), c.twoAndAHalf) << c.code;
        EXPECT_EQ(tenthsToText(10), "1") << c.code << ": a whole number has no separator";
    }
}

// The settings page's pace row carries the language's separator: in German
// it is drawn as its "1,5", not "1.5".
TEST_F(NumbersInLanguagesTest, TheSettingsPageShowsThePaceWithTheLanguagesSeparator)
{
    speak("de");
    switchPaceMillis = 1500;
    const TextFit rowFit{roomToRightEdge(settingsRowX)};
    SDL_Surface* comma = renderTextSurface(
        fontBar50, fillIn(tr("Switch pace: {} s"), {"1,5"}).c_str(), textColour, rowFit);
    ASSERT_TRUE(comma);
    const SDL_Rect whole = wholeOf(comma);
    const std::vector<Uint32> expected = shownPixels(comma, whole);
    lookAtSettingsPage([&](const std::vector<DrawnText>& drawn) {
        ASSERT_GT(drawn.size(), paceRow);
        EXPECT_EQ(drawn[paceRow].rect.w, whole.w);
        EXPECT_EQ(shownPixels(drawn[paceRow].texture, whole), expected);
    });
}

// "Spieltempo: 100 %" in German, and in Arabic the sign at the line's left
// end, beyond its number, drawn by the designed face: the Arabic face has no
// percent sign.
TEST_F(NumbersInLanguagesTest, TheGameSpeedsPercentSignIsDrawnInEveryScript)
{
    speak("de");
    SDL_Surface* german = TTF_RenderUTF8_Blended(fontBar50, "Spieltempo: 100\u00a0%", textColour);
    ASSERT_TRUE(german);
    const SDL_Rect germanWhole = wholeOf(german);
    const std::vector<Uint32> germanRow = shownPixels(german, germanWhole);
    lookAtSettingsPage([&](const std::vector<DrawnText>& drawn) {
        ASSERT_GT(drawn.size(), speedRow);
        EXPECT_EQ(drawn[speedRow].rect.w, germanWhole.w);
        EXPECT_EQ(shownPixels(drawn[speedRow].texture, germanWhole), germanRow);
    });

    speak("ar");
    SDL_Surface* sign = TTF_RenderUTF8_Blended(fontBar50, "%", textColour);
    ASSERT_TRUE(sign);
    const SDL_Rect signWhole = wholeOf(sign);
    const std::vector<Uint32> signAlone = shownPixels(sign, signWhole);
    lookAtSettingsPage([&](const std::vector<DrawnText>& drawn) {
        ASSERT_GT(drawn.size(), speedRow);
        EXPECT_EQ(shownPixels(drawn[speedRow].texture, signWhole), signAlone);
    });
}

}  // namespace
