// Every screen in every language the game speaks: each text drawn lies
// wholly in the window and keeps clear of every other text and picture,
// and a button's clickable place is its translated text's.
#include "core/catalogue.h"
#include "core/replay.h"
#include "game/leaving.h"
#include "platform/sdl_state.h"
#include "play/flight.h"
#include "play/replays.h"
#include "screens/game_over_screen.h"
#include "screens/layout.h"
#include "screens/main_menu.h"
#include "screens/options_screen.h"
#include "screens/screen_testing.h"
#include "screens/settings_screen.h"
#include "screens/shared_flight_screen.h"
#include "shell/saves.h"
#include "shell/speaking.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A text as the player sees it: the rect its ink covers.
struct Ink {
    SDL_Rect rect;
    bool tooLarge;  // larger than the window itself
};

// The pixels a text's texture inks, found by drawing it alone on a
// background no text has, at the texture's own size.
Ink inkOf(const DrawnText& text)
{
    if (text.rect.w > windowWidth || text.rect.h > windowHeight) {
        return {text.rect, true};
    }
    constexpr Rgb background{255, 0, 255};
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect atOrigin{0, 0, text.rect.w, text.rect.h};
    SDL_RenderCopy(renderer, text.texture, nullptr, &atOrigin);
    int left = text.rect.w, top = text.rect.h, right = -1, bottom = -1;
    for (int y = 0; y < text.rect.h; ++y) {
        for (int x = 0; x < text.rect.w; ++x) {
            if (!(pixelAt(x, y) == background)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    SDL_SetRenderDrawColor(renderer, clearColour.r, clearColour.g, clearColour.b, 255);
    if (right < 0) {
        return {{text.rect.x, text.rect.y, 0, 0}, false};
    }
    return {{text.rect.x + left, text.rect.y + top, right - left + 1, bottom - top + 1}, false};
}

std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

Replay goldenReplay(const char* name)
{
    return *parseReplay(fileText(std::string(PIVRA_SOURCE_DIR "/tests/data/replays/") + name))
                .replay;
}

// A shared flight at a slower speed on a daily course: every fact shows.
Replay slowDailyFlight()
{
    Replay replay = goldenReplay("daily-2025-06-21.replay");
    replay.speed = 60;
    replay.score = 888;
    return replay;
}

// A screen as a test lays it out: how it is entered, run and left, the
// input that brings the frame to look at (none: its first frame), and the
// pictures that stand among its texts.
struct LaidOutScreen {
    std::string name;
    Screen screen;
    std::function<void()> enter;
    void (*run)();
    std::function<void()> leave;
    std::function<void()> lead = nullptr;  // queued on the first frame, before the second
    std::vector<SDL_Rect> pictures = {};
};

void leaveFlight()
{
    pushQuit();
}

std::vector<LaidOutScreen> everyScreen()
{
    const SDL_Rect logo{menuLogoAt.x, menuLogoAt.y, portraitSide, portraitSide};
    const SDL_Rect sharedCharacter{sharedCharacterAt.x, sharedCharacterAt.y,
                                   spriteFrameWidth * sharedCharacterScale,
                                   spriteFrameHeight * sharedCharacterScale};
    std::vector<LaidOutScreen> screens = {
        {"main menu",
         Screen::mainMenu,
         [] {
             setSceneFlags({true, true, true, false, true});
         },
         runMainMenu,
         [] { menuDone = true; },
         nullptr,
         {logo}},
        {"options, sound and daily course on",
         Screen::options,
         [] {
             setSceneFlags({true, true, false, true, true});
             dailyCourse = true;
         },
         runOptionsScreen,
         [] { optionsRequested = false; },
         nullptr,
         {char1IconRect, char2IconRect}},
        {"options, sound and daily course off",
         Screen::options,
         [] {
             setSceneFlags({true, true, false, true, true});
             muted = true;
         },
         runOptionsScreen,
         [] { optionsRequested = false; },
         nullptr,
         {char1IconRect, char2IconRect}},
        {"settings, the system's language", Screen::settings, [] { settingsRequested = true; },
         runSettingsScreen, [] { settingsRequested = false; }},
        {"settings, slowest, one switch, a language chosen", Screen::settings,
         [] {
             settingsRequested = true;
             gameSpeed = 60;
             oneSwitch = true;
             switchPaceMillis = 2500;
             chosenLanguage = "pt_BR";
         },
         runSettingsScreen, [] { settingsRequested = false; }},
        {"game over, a race at a slower speed", Screen::gameOver,
         [] {
             setSceneFlags({true, false, false, true, true});
             world.score = 888;
             highScore = 888;
             gameSpeed = 60;
             sharedFlight = slowDailyFlight();
         },
         runGameOverScreen, [] { gameOverActive = false; }},
        {"game over, no point at a slower speed", Screen::gameOver,
         [] {
             setSceneFlags({true, false, false, true, true});
             gameSpeed = 60;
         },
         runGameOverScreen, [] { gameOverActive = false; }},
        {"a shared flight's offer",
         Screen::flightOffer,
         [] {
             offeredFlight = OfferedFlight{slowDailyFlight(), ""};
         },
         runSharedFlightScreen,
         [] { offeredFlight = OfferedFlight{}; },
         nullptr,
         {sharedCharacter}},
        {"the pause", Screen::flight, [] { flightOver = false; }, runFlight, leaveFlight,
         [] { pushKey(SDL_KEYDOWN, SDLK_p); }},
        {"a replay watched", Screen::flight, [] { lastFlight = goldenReplay("long.replay"); },
         [] { watchReplay(*lastFlight); }, [] { pushKey(SDL_KEYDOWN, SDLK_SPACE); }},
        {"the page's last screen", Screen::ended, [] {}, showEndedScreen, [] {}},
    };
    for (const char* sentence : {
             "This file is not a replay.",
             "This file is cut short.",
             "This file was recorded by a newer version of the game.",
             "This file holds a flight this game cannot have flown.",
             "This file is too large.",
             "This file does not exist.",
             "This file is a directory.",
             "This file is no regular file.",
             "This link is not a replay.",
             "This link is cut short.",
             "This link was recorded by a newer version of the game.",
             "This link holds a flight this game cannot have flown.",
             "This link is too large.",
             "This flight does not end as it was recorded.",
         }) {
        screens.push_back({std::string("refused: ") + sentence, Screen::flightOffer,
                           [sentence] {
                               offeredFlight = OfferedFlight{std::nullopt, sentence};
                           },
                           runSharedFlightScreen, [] { offeredFlight = OfferedFlight{}; }});
    }
    return screens;
}

// The ink of every text of the screen's frame.
std::vector<Ink> textsOf(const LaidOutScreen& screen)
{
    std::vector<DrawnText> drawn;
    std::vector<Ink> inks;
    // The first frame may come after frames of another screen (an offer
    // watches its flight first): the texts looked at are the next frame's.
    // The page's last screen shows one frame only.
    std::vector<Step> steps;
    if (screen.screen != Screen::ended) {
        steps.push_back({screen.screen, [&] {
                             drawn.clear();
                             if (screen.lead) {
                                 screen.lead();
                             }
                         }});
    }
    steps.push_back({screen.screen, [&] {
                         for (const DrawnText& text : drawn) {
                             inks.push_back(inkOf(text));
                         }
                         screen.leave();
                     }});
    listenForDrawnTexts(&drawn);
    {
        ScreenScript script(steps);
        screen.enter();
        screen.run();
    }
    listenForDrawnTexts(nullptr);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return inks;
}

std::string rectText(const SDL_Rect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
           std::to_string(r.h);
}

class LanguagesTest : public HeadlessTest {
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

    static void speak(const Language& language)
    {
        resetGameState();
        languageForThisRun = language.code;
        speakLanguage();
    }
};

std::vector<const Language*> everyLanguage()
{
    std::vector<const Language*> languages{&englishLanguage};
    for (const Language& language : translatedLanguages) {
        languages.push_back(&language);
    }
    return languages;
}

TEST_F(LanguagesTest, EveryTextOfEveryScreenLiesInTheWindowClearOfTheOthers)
{
    const SDL_Rect window{0, 0, windowWidth, windowHeight};
    for (const Language* language : everyLanguage()) {
        for (const LaidOutScreen& screen : everyScreen()) {
            speak(*language);
            const std::string where = std::string(language->code) + ", " + screen.name;
            const std::vector<Ink> inks = textsOf(screen);
            ASSERT_FALSE(inks.empty()) << where << ": no text drawn";
            for (std::size_t i = 0; i < inks.size(); ++i) {
                const SDL_Rect& ink = inks[i].rect;
                SDL_Rect inside{};
                SDL_IntersectRect(&ink, &window, &inside);
                EXPECT_TRUE(!inks[i].tooLarge && SDL_RectEquals(&inside, &ink))
                    << where << ": text " << i << " at " << rectText(ink) << " leaves the window";
                for (std::size_t k = i + 1; k < inks.size(); ++k) {
                    EXPECT_FALSE(SDL_HasIntersection(&ink, &inks[k].rect))
                        << where << ": text " << i << " at " << rectText(ink) << " overlaps text "
                        << k << " at " << rectText(inks[k].rect);
                }
                for (const SDL_Rect& picture : screen.pictures) {
                    EXPECT_FALSE(SDL_HasIntersection(&ink, &picture))
                        << where << ": text " << i << " at " << rectText(ink)
                        << " overlaps the picture at " << rectText(picture);
                }
            }
        }
    }
}

}  // namespace

namespace {

// A button's clickable place is its translated text's: where the German
// "Optionen" reaches past the English "Options", a click there opens the
// options, and a click just past its end opens nothing.
TEST_F(LanguagesTest, AButtonsClickablePlaceIsItsTranslatedText)
{
    const Language& german = *languageOfCode("de");
    speak(german);
    const SDL_Rect english = textRect(fontBar50, "Options", menuOptionsAt.x, menuOptionsAt.y);
    const SDL_Rect translated =
        textRect(fontBar50, tr("Options"), menuOptionsAt.x, menuOptionsAt.y);
    ASSERT_GT(translated.w, english.w + 4) << tr("Options");
    const int middle = translated.y + translated.h / 2;
    struct Case {
        const char* name;
        SDL_Point at;
        bool opens;
    };
    const Case cases[] = {
        {"past the English text, on the translated one", {english.x + english.w + 2, middle}, true},
        {"just past the translated text", {translated.x + translated.w + 1, middle}, false},
    };
    for (const Case& c : cases) {
        speak(german);
        setSceneFlags({false, false, true, false, true});
        runMenuWith([&] { clickAt(c.at); });
        EXPECT_EQ(optionsRequested, c.opens) << c.name;
    }
}

}  // namespace

namespace {

// Choosing a language on the settings page speaks it at once: the page's
// own texts are made again in it, the title first among them.
TEST_F(LanguagesTest, ChoosingALanguageRemakesTheSettingsPageInIt)
{
    speak(englishLanguage);
    chosenLanguage = "en";  // the next choice is German
    settingsRequested = true;
    std::vector<DrawnText> drawn;
    int englishTitleWidth = 0;
    int chosenTitleWidth = 0;
    const SDL_Point languageRow{settingsRowX + 20,
                                settingsFirstRowY + 3 * settingsRowStep + settingsRowStep / 2};
    listenForDrawnTexts(&drawn);
    {
        ScreenScript script({{Screen::settings,
                              [&] {
                                  englishTitleWidth = drawn.front().rect.w;
                                  clickAt(languageRow);
                              }},
                             {Screen::settings, [&] { drawn.clear(); }},
                             {Screen::settings, [&] {
                                  chosenTitleWidth = drawn.front().rect.w;
                                  settingsRequested = false;
                              }}});
        runSettingsScreen();
    }
    listenForDrawnTexts(nullptr);
    EXPECT_EQ(chosenLanguage, "de");
    EXPECT_EQ(englishTitleWidth, textRect(fontBar90, "Settings", 0, 0).w);
    EXPECT_EQ(chosenTitleWidth, textRect(fontBar90, "Einstellungen", 0, 0).w);
}

}  // namespace

namespace {

// A screen that shows a number beside its label, with the number's last
// digit given: entered, run, and left.
struct NumberOnScreen {
    const char* name;
    Screen screen;
    std::function<void(int digit)> enter;
    void (*run)();
    std::function<void()> leave;
    int rowEnd = windowWidth;  // where the line's room ends: what stands right of it is no label
};

// The frame a screen shows, on its second frame: the first may come after
// another screen's (an offer watches its flight first).
std::vector<Uint8> frameOf(const NumberOnScreen& shown, int digit)
{
    std::vector<Uint8> frame;
    {
        ScreenScript script({{shown.screen, [] {}}, {shown.screen, [&] {
                                                         frame = framePixels();
                                                         shown.leave();
                                                     }}});
        shown.enter(digit);
        shown.run();
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return frame;
}

// Where the label's ink lies beside its number's. The screen is drawn with
// the number's digit 5 and with 8, digits of one width, so that nothing
// else moves: the pixels that differ are the number's, and the ink in their
// rows beyond them is the label's.
struct Beside {
    int numberWidth = 0;  // of the pixels that differ
    int inkLeft = 0;      // the label's pixels left of the number
    int inkRight = 0;     // and right of it
};

Beside labelBesideNumber(const NumberOnScreen& shown)
{
    const std::vector<Uint8> five = frameOf(shown, 5);
    const std::vector<Uint8> eight = frameOf(shown, 8);
    const auto at = [](int x, int y) {
        return static_cast<std::size_t>((y * windowWidth + x) * 3);
    };
    SDL_Rect number{windowWidth, windowHeight, 0, 0};
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < windowHeight; ++y) {
        for (int x = 0; x < windowWidth; ++x) {
            const std::size_t i = at(x, y);
            if (five[i] != eight[i] || five[i + 1] != eight[i + 1] || five[i + 2] != eight[i + 2]) {
                number.x = std::min(number.x, x);
                number.y = std::min(number.y, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    Beside beside;
    if (right < 0) {
        return beside;
    }
    beside.numberWidth = right - number.x + 1;
    // Columns a digit's ink may keep the same in both, at its edges.
    const int slack = beside.numberWidth / 3;
    const Rgb background = rgbOf(clearColour);
    for (int y = number.y; y <= bottom; ++y) {
        for (int x = 0; x < shown.rowEnd; ++x) {
            const std::size_t i = at(x, y);
            const bool ink = !(Rgb{five[i], five[i + 1], five[i + 2]} == background);
            beside.inkLeft += ink && x < number.x - slack;
            beside.inkRight += ink && x > right + slack;
        }
    }
    return beside;
}

Replay flightScoring(int score)
{
    Replay replay = goldenReplay("daily-2025-06-21.replay");
    replay.score = score;
    return replay;
}

void enterGameOver()
{
    setSceneFlags({true, false, false, true, true});
}

std::vector<NumberOnScreen> numbersWithLabels()
{
    const auto leaveGameOver = [] { gameOverActive = false; };
    return {
        {"the score", Screen::gameOver,
         [](int digit) {
             enterGameOver();
             world.score = digit;
             highScore = 9;
         },
         runGameOverScreen, leaveGameOver},
        {"the best score", Screen::gameOver,
         [](int digit) {
             enterGameOver();
             highScore = digit;
         },
         runGameOverScreen, leaveGameOver},
        {"today's best", Screen::gameOver,
         [](int digit) {
             enterGameOver();
             highScore = 9;
             forgetSavedFiles();
             std::filesystem::remove_all(std::string(std::getenv("XDG_DATA_HOME")) +
                                         "/pivra-lusko");
             dailyCourse = true;
             lastFlight = flightScoring(digit);
             saveFlightReplays();
         },
         runGameOverScreen, leaveGameOver},
        {"the shared flight's score in a race", Screen::gameOver,
         [](int digit) {
             enterGameOver();
             highScore = 9;
             sharedFlight = flightScoring(digit);
         },
         runGameOverScreen, leaveGameOver},
        {"the shared flight's score on its offer", Screen::flightOffer,
         [](int digit) {
             offeredFlight = OfferedFlight{flightScoring(digit), ""};
         },
         runSharedFlightScreen, [] { offeredFlight = OfferedFlight{}; },
         sharedFactsX + sharedFactsWidth},  // the character's picture stands beside
    };
}

// A number stands where its label's reading ends: right of it in English,
// left of it in Arabic, read from the right.
TEST_F(LanguagesTest, ANumberStandsOnTheReadingSideOfItsLabel)
{
    for (const char* code : {"en", "ar"}) {
        const bool fromTheRight = std::string(code) == "ar";
        for (const NumberOnScreen& shown : numbersWithLabels()) {
            speak(*languageOfCode(code));
            const Beside beside = labelBesideNumber(shown);
            const std::string where = std::string(code) + ", " + shown.name;
            ASSERT_GT(beside.numberWidth, 0) << where << ": no number";
            ASSERT_LT(beside.numberWidth, 60) << where << ": more than the number moved";
            const int readingSide = fromTheRight ? beside.inkRight : beside.inkLeft;
            const int otherSide = fromTheRight ? beside.inkLeft : beside.inkRight;
            EXPECT_GT(readingSide, 100) << where << ": the label before the number";
            EXPECT_EQ(otherSide, 0) << where << ": nothing of the label after the number";
        }
    }
    forgetSavedFiles();  // today's best, learnt here
}

}  // namespace
