#include "platform/assets.h"
#include "platform/sdl_state.h"
#include "screens/game_over_screen.h"
#include "screens/screen_testing.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

class GameOverScreenTest : public HeadlessTest {};

// As a flight leaves them, but with `flightOver` clear, to see that every
// way out sets it.
constexpr SceneFlags entryFlags{true, false, false, true, true};
constexpr SceneFlags backToMenuFlags{false, false, true, false, true};

// Runs the game-over screen with some input queued before it starts; the
// screen draws, then handles it. Escape is queued after the second frame,
// so input that does not end the screen is followed by a second frame.
// Returns the frames shown.
int runGameOverWith(const std::function<void()>& queue)
{
    return visitScreen({Screen::gameOver,
                        runGameOverScreen,
                        entryFlags,
                        {{Screen::gameOver, [] {}},
                         {Screen::gameOver, [] { pushKey(SDL_KEYDOWN, SDLK_ESCAPE); }}}},
                       queue)
        .frames;
}

struct EventCase {
    const char* name;
    std::function<void()> queue;
    int frames;  // 1 when the input ends the screen, 2 when the Escape after it does
    SceneFlags flags;
};

TEST_F(GameOverScreenTest, EscapeMenuExitAndWindowCloseEndIt)
{
    const SDL_Rect exitRect = gameOverExitRect();
    const SDL_Point exit = centreOf(exitRect);
    const SDL_Point menu = centreOf(gameOverMenuRect());
    // clang-format off
    std::vector<EventCase> cases = {
        {"Escape pressed", [] { pushKey(SDL_KEYDOWN, SDLK_ESCAPE); }, 1, backToMenuFlags},
        {"Escape repeated", [] { pushKey(SDL_KEYDOWN, SDLK_ESCAPE, 1); }, 1, backToMenuFlags},
        {"Menu click", [&] { clickAt(menu); }, 1, backToMenuFlags},
        {"Exit click", [&] { clickAt(exit); }, 1, quitFlags},
        {"window close", [] { pushQuit(); }, 1, backToMenuFlags},
        {"Escape released", [] { pushKey(SDL_KEYUP, SDLK_ESCAPE); }, 2, backToMenuFlags},
        {"Return pressed", [] { pushKey(SDL_KEYDOWN, SDLK_RETURN); }, 2, backToMenuFlags},
        {"right click on Exit", [&] { clickAt(exit, SDL_BUTTON_RIGHT); }, 2, backToMenuFlags},
        {"middle click on Menu", [&] { clickAt(menu, SDL_BUTTON_MIDDLE); }, 2, backToMenuFlags},
        {"left release on Exit", [&] { clickAt(exit, SDL_BUTTON_LEFT, SDL_MOUSEBUTTONUP); }, 2,
         backToMenuFlags},
        {"click on the title", [] { clickAt(SDL_Point{320, 100}); }, 2, backToMenuFlags},
    };
    // clang-format on
    for (const SDL_Point& edge : edgePoints(exitRect)) {
        cases.push_back({"Exit's edge", [edge] { clickAt(edge); }, 2, backToMenuFlags});
    }
    for (const EventCase& c : cases) {
        resetGameState();
        EXPECT_EQ(runGameOverWith(c.queue), c.frames) << c.name;
        EXPECT_EQ(sceneFlags(), c.flags) << c.name;
    }
}

TEST_F(GameOverScreenTest, HoverLightsExitAndMenuByTheButtonRule)
{
    const SDL_Rect exitRect = gameOverExitRect();
    const SDL_Rect menuRect = gameOverMenuRect();
    const SDL_Point exit = centreOf(exitRect);
    const SDL_Point menu = centreOf(menuRect);
    // Exit, Menu
    expectHoverLooks(
        {exitRect, menuRect},
        {
            {"on Menu", {menu}, {false, true}},
            {"from Exit straight onto Menu", {exit, menu}, {true, true}},
            {"then off both", {exit, menu, SDL_Point{320, 20}}, {false, false}},
            {"onto Exit's left edge, x 480", {menu, SDL_Point{480, exit.y}}, {false, false}},
            {"onto Exit's top edge, y 400", {exit, SDL_Point{exit.x, 400}}, {false, false}},
        },
        runGameOverWith);
}

// Where the numbers and the score label stand, from the widths of the
// numbers at entry in the game's bar face at 72 points: a digit is 36 px
// wide. The other items stand where they stand after any flight (the places
// that layout_test.cpp works out for this face).
struct NumberPlaces {
    int scoreLabelX;
    int scoreNumberX;
    int highScoreNumberX;
};
constexpr NumberPlaces oneDigitEach{167, 412, 452};

// The first and last columns a text's letters cover, drawn alone.
std::pair<int, int> inkColumns(TTF_Font* font, const char* text)
{
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text, SDL_Color{0, 0, 0, 255});
    int first = surface->w;
    int last = -1;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & surface->format->Amask) != 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return {first, last};
}

// A two-digit best score at its designed place, 434, would run into the
// label's "=": it stands with its first letter just after the label's last.
NumberPlaces oneDigitAndTwo()
{
    const int labelX = 111;
    const int clear = labelX + inkColumns(fontBar72, "Highscore = ").second + 1 -
                      inkColumns(fontBar72, "12").first;
    return NumberPlaces{167, 412, std::max(434, clear)};
}

// The game-over frame as it should look, with the numbers shown now.
std::vector<Uint8> expectedGameOver(const NumberPlaces& places, const char* scoreNow,
                                    const char* highScoreNow)
{
    ExpectedFrame frame;
    frame.text(fontBar90, "OOPS!", titleColour, 190, 66);
    frame.text(fontBar72, "Score = ", textColour, places.scoreLabelX, 240);
    frame.text(fontBar72, scoreNow, textColour, places.scoreNumberX, 240);
    frame.text(fontBar50, "Press space to try again!", textColour, 80, 140);
    frame.text(fontBar72, "Highscore = ", textColour, 111, 315);
    frame.text(fontBar72, highScoreNow, textColour, places.highScoreNumberX, 315);
    frame.text(fontBar72, "Exit", textColour, 480, 400);
    frame.text(fontBar72, "Menu", textColour, 60, 400);
    return frame.pixels();
}

TEST_F(GameOverScreenTest, DrawsEveryItemWhereTheSizesAtEntryPutIt)
{
    world.score = 3;
    highScore = 12;
    runGameOverWith([] {});
    const std::vector<Uint8> shown = framePixels();
    EXPECT_TRUE(sameFrame(shown, expectedGameOver(oneDigitAndTwo(), "3", "12")));
}

TEST_F(GameOverScreenTest, SpaceFliesAgainAndComesBackWithTheNewScore)
{
    setSceneFlags(SceneFlags{true, false, true, true, true});  // as a flight that ended leaves them
    std::vector<Uint8> afterReplay;
    ScreenScript script({{Screen::gameOver,
                          [] {
                              // A best score from earlier flights, which the replay keeps.
                              highScore = 12;
                              pushKey(SDL_KEYDOWN, SDLK_SPACE);
                          }},
                         {Screen::gameOver, [&] {
                              afterReplay = framePixels();
                              pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
                          }}});
    runGameOverScreen();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.frames(Screen::gameOver), 2);
    EXPECT_TRUE(flightOver) << "the replay's flight ran to its end";
    EXPECT_NE(world.topObstacle1Rect.x, startTopObstacle1Rect.x) << "the replay's flight scrolled";
    EXPECT_EQ(world.score, 0) << "the replay's flight had no input";
    EXPECT_EQ(highScore, 12);
    // Laid out at entry for 0 and 0; the best score's new number keeps its place.
    EXPECT_TRUE(sameFrame(afterReplay, expectedGameOver(oneDigitEach, "0", "12")));
}

// Key-downs act on the key alone: the server's repeats of a held Space fly
// again, as its first key-down does.
TEST_F(GameOverScreenTest, ARepeatedSpaceKeyDownFliesAgainToo)
{
    setSceneFlags(SceneFlags{true, false, true, true, true});  // as a flight that ended leaves them
    ScreenScript script({{Screen::gameOver, [] { pushKey(SDL_KEYDOWN, SDLK_SPACE, 1); }},
                         {Screen::gameOver, [] { pushKey(SDL_KEYDOWN, SDLK_ESCAPE); }}});
    runGameOverScreen();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.trace(), "G F G");
    EXPECT_TRUE(flightOver) << "the replay's flight ran to its end";
}

TEST_F(GameOverScreenTest, NotActiveMakesItsTexturesButShowsNothingAndLeavesTheQueue)
{
    world.score = 1234;
    const SDL_Rect scoreNumber = textRect(fontBar72, "1234", 0, 0);
    lastTextureWidth = 0;
    gameOverActive = false;
    const int texturesBefore = liveTextureCount();
    pushKey(SDL_KEYDOWN, SDLK_SPACE);
    ScreenScript script({});
    runGameOverScreen();
    EXPECT_EQ(script.frames(Screen::gameOver), 0);
    EXPECT_EQ(SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1);
    EXPECT_EQ(lastTextureWidth, scoreNumber.w) << "the score number is the last texture made";
    EXPECT_EQ(liveTextureCount(), texturesBefore);
}

TEST_F(GameOverScreenTest, WithoutFontsShowsAWhiteWindowAndStillTakesEscape)
{
    const SDL_Point exit = centreOf(gameOverExitRect());
    const NoFonts noFonts;
    EXPECT_EQ(runGameOverWith([&] { clickAt(exit); }), 2) << "no Exit button to click";
    EXPECT_EQ(sceneFlags(), backToMenuFlags);
    const std::vector<Uint8> shown = framePixels();
    EXPECT_TRUE(sameFrame(shown, ExpectedFrame().pixels()));
}

}  // namespace
