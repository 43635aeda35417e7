#include "base/assets.h"
#include "base/game_state.h"
#include "screens/game_over_screen.h"
#include "screens/int_to_text.h"
#include "screens/layout.h"
#include "screens/screen_testing.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class GameOverScreenTest : public HeadlessTest {};

// As a flight leaves them, but with `flightOver` clear to see who sets it.
constexpr SceneFlags entryFlags{true, false, false, true, true};
constexpr SceneFlags backToMenuFlags{true, false, false, false, true};
constexpr SceneFlags exitFlags{true, false, true, false, false};

// Runs the game-over screen with some input queued before it starts; the
// screen draws, then handles it. Escape is queued after the second frame,
// so input that does not end the screen is followed by a second frame.
// Returns the frames shown.
int runGameOverWith(const std::function<void()>& queue)
{
    setSceneFlags(entryFlags);
    const int texturesBefore = liveTextureCount();
    queue();
    ScreenScript script(
        {{Screen::gameOver, [] {}}, {Screen::gameOver, [] { pushKey(SDL_KEYDOWN, SDLK_ESCAPE); }}});
    runGameOverScreen();
    EXPECT_EQ(liveTextureCount(), texturesBefore) << "the game-over screen left textures behind";
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return script.frames(Screen::gameOver);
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
        {"Exit click", [&] { clickAt(exit); }, 1, exitFlags},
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

struct HoverCase {
    const char* name;
    std::vector<SDL_Point> motions;
    bool exitLit;
    bool menuLit;
};

TEST_F(GameOverScreenTest, HoverLightsExitAndMenuByTheButtonRule)
{
    const SDL_Rect exitRect = gameOverExitRect();
    const SDL_Rect menuRect = gameOverMenuRect();
    const SDL_Point exit = centreOf(exitRect);
    const SDL_Point menu = centreOf(menuRect);
    const std::vector<HoverCase> cases = {
        {"on Menu", {menu}, false, true},
        {"from Exit straight onto Menu", {exit, menu}, true, true},
        {"then off both", {exit, menu, SDL_Point{320, 20}}, false, false},
        {"onto Exit's left edge, x 480", {menu, SDL_Point{480, exit.y}}, false, false},
        {"onto Exit's top edge, y 400", {exit, SDL_Point{exit.x, 400}}, false, false},
    };
    for (const HoverCase& c : cases) {
        runGameOverWith([&] {
            for (SDL_Point point : c.motions) {
                moveTo(point);
            }
        });
        EXPECT_EQ(litInHover(exitRect), c.exitLit) << c.name;
        EXPECT_EQ(shownInTextColour(exitRect), !c.exitLit) << c.name;
        EXPECT_EQ(litInHover(menuRect), c.menuLit) << c.name;
        EXPECT_EQ(shownInTextColour(menuRect), !c.menuLit) << c.name;
    }
}

TextSize sizeOf(TTF_Font* font, const std::string& text)
{
    const SDL_Rect rect = textRect(font, text.c_str(), 0, 0);
    return TextSize{rect.w, rect.h};
}

// The game-over frame as it should look: laid out from the sizes of the
// texts at entry, with the numbers showing the values now.
std::vector<Uint8> expectedGameOver(int scoreAtEntry, int highScoreAtEntry, int scoreNow,
                                    int highScoreNow)
{
    const GameOverLayout layout = layOutGameOver(GameOverSizes{
        sizeOf(fontBar90, "OOPS!"),
        sizeOf(fontBar72, "Score = "),
        sizeOf(fontBar72, intToText(scoreAtEntry)),
        sizeOf(fontBar50, "Press space to try again!"),
        sizeOf(fontBar72, "Highscore = "),
        sizeOf(fontBar72, intToText(highScoreAtEntry)),
        sizeOf(fontBar72, "Exit"),
        sizeOf(fontBar72, "Menu"),
    });
    ExpectedFrame frame;
    const auto draw = [&](TTF_Font* font, const std::string& text, SDL_Color colour,
                          const SDL_Rect& rect) {
        frame.text(font, text.c_str(), colour, rect.x, rect.y);
    };
    draw(fontBar90, "OOPS!", titleColour, layout.title);
    draw(fontBar72, "Score = ", textColour, layout.scoreLabel);
    draw(fontBar72, intToText(scoreNow), textColour, layout.scoreNumber);
    draw(fontBar50, "Press space to try again!", textColour, layout.retryHint);
    draw(fontBar72, "Highscore = ", textColour, layout.highScoreLabel);
    draw(fontBar72, intToText(highScoreNow), textColour, layout.highScoreNumber);
    draw(fontBar72, "Exit", textColour, layout.exitButton);
    draw(fontBar72, "Menu", textColour, layout.menuButton);
    return frame.pixels();
}

TEST_F(GameOverScreenTest, DrawsEveryItemWhereTheSizesAtEntryPutIt)
{
    score = 3;
    highScore = 12;
    runGameOverWith([] {});
    const std::vector<Uint8> shown = framePixels();
    EXPECT_TRUE(sameFrame(shown, expectedGameOver(3, 12, 3, 12)));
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
    EXPECT_NE(topObstacle1Rect.x, startTopObstacle1Rect.x) << "the replay's flight scrolled";
    EXPECT_GE(highScore, 12);
    EXPECT_TRUE(sameFrame(afterReplay, expectedGameOver(0, 0, score, highScore)));
}

TEST_F(GameOverScreenTest, NotActiveMakesItsTexturesButShowsNothingAndLeavesTheQueue)
{
    score = 1234;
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
