/*
 * Checks that resetGameState brings the game's global variables back to their start values and
 * that no declared variable escapes the check. The heart of it is a table of StateVariable rows,
 * each holding closures over one global: one to disturb it, one to ask whether it stands at its
 * start. One test moves every row away, resets, and asks every row again. Two more read the source
 * headers as text and compare the names declared there with the names in the table, so a variable
 * added without a row fails the build's tests. All of them work on the same process-wide globals,
 * so a test that needs start values resets first.
 */
#include "core/game_state.h"
#include "support/rects.h"
#include "support/start_values.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// The start of the game as the player meets it: where everything stands
// before the first flight.
TEST(GameState, RectanglesStartWhereTheGameExpectsThem)
{
    // Another test in the same program may have moved the globals, so the start values can be
    // expected only after a reset.
    resetGameState();
    expectStartRectangles();
}

TEST(GameState, ScoresAndFlagsStartForAFreshProgram)
{
    resetGameState();
    expectStartScoresAndFlags();
}

// A few changes written out by hand. The positions are compared with literal numbers, not with the
// start constants that the table below uses, so a changed constant shows up here too.
TEST(GameState, ResetUndoesWhatAGameChanged)
{
    world.playerRect.y = 400;
    playerSourceRect = char2SourceRect;
    selectionMarkerRect.x = 380;
    highScore = 12;
    running = false;
    rising = true;
    resetGameState();
    EXPECT_EQ(world.playerRect.y, 240);
    EXPECT_EQ(playerSourceRect, char1SourceRect);
    EXPECT_EQ(selectionMarkerRect.x, 85);
    EXPECT_EQ(highScore, 0);
    EXPECT_TRUE(running);
    EXPECT_FALSE(rising);
}

// One variable of the game state: how a game moves it away from its start
// value, and whether it holds its start value.
struct StateVariable {
    // For a field of the world the prefix "world." matters: one test cuts the name at the dot,
    // another drops the prefix by its length.
    std::string name;
    // Must leave a value that atStart refuses, or the reset test stops at this row.
    std::function<void()> moveAway;
    std::function<bool()> atStart;
};

// Captures the rectangle by reference, so the row follows the live variable and must not outlive
// it, and the start by value. As a template it takes any rectangle type with x, y, w, h and a
// comparison.
template <typename Rect> StateVariable rectVariable(const char* name, Rect& rect, const Rect& start)
{
    return {name,
            [&rect] {
                // All four members move, so a reset that forgot just one of them would still fail
                // the comparison.
                rect.x += 13;
                rect.y -= 7;
                rect.w += 1;
                rect.h += 2;
            },
            [&rect, start] { return rect == start; }};
}

StateVariable intVariable(const char* name, int& value, int start)
{
    return {name, [&value] { value += 17; }, [&value, start] { return value == start; }};
}

// Flipping leaves the start value whichever of the two it is, so one helper serves flags that
// start true and flags that start false.
StateVariable boolVariable(const char* name, bool& value, bool start)
{
    return {name, [&value] { value = !value; }, [&value, start] { return value == start; }};
}

// The player's world, field by field: each row is named "world.<field>".
std::vector<StateVariable> everyWorldField()
{
    // Names must match the fields of FlightWorld letter for letter, since they are compared with
    // the header. Fields that are neither rectangle, int nor bool get a row of their own; for
    // countdownCameUp one changed element is enough, because the whole array is compared.
    return {
        rectVariable("world.playerRect", world.playerRect, startPlayerRect),
        rectVariable("world.ledgeRect", world.ledgeRect, startLedgeRect),
        rectVariable("world.topObstacle1Rect", world.topObstacle1Rect, startTopObstacle1Rect),
        rectVariable("world.bottomObstacle1Rect", world.bottomObstacle1Rect,
                     startBottomObstacle1Rect),
        rectVariable("world.topObstacle2Rect", world.topObstacle2Rect, startTopObstacle2Rect),
        rectVariable("world.bottomObstacle2Rect", world.bottomObstacle2Rect,
                     startBottomObstacle2Rect),
        rectVariable("world.background1Rect", world.background1Rect, startBackground1Rect),
        rectVariable("world.background2Rect", world.background2Rect, startBackground2Rect),
        rectVariable("world.countdown3Rect", world.countdown3Rect, startCountdown3Rect),
        rectVariable("world.countdown2Rect", world.countdown2Rect, startCountdown2Rect),
        rectVariable("world.countdown1Rect", world.countdown1Rect, startCountdown1Rect),
        rectVariable("world.countdownGoRect", world.countdownGoRect, startCountdownGoRect),
        intVariable("world.score", world.score, 0),
        intVariable("world.scrollStep", world.scrollStep, 0),
        {"world.generatorState", [] { world.generatorState += 17; },
         [] { return world.generatorState == startGeneratorState; }},
        boolVariable("world.rising", world.rising, false),
        intVariable("world.steps", world.steps, 0),
        {"world.countdownCameUp", [] { world.countdownCameUp[2] = true; },
         [] { return world.countdownCameUp == std::array<bool, countdownCount>{}; }},
        boolVariable("world.crashed", world.crashed, false),
        boolVariable("world.over", world.over, false),
        boolVariable("world.flewOverObstacle", world.flewOverObstacle, false),
    };
}

// The world's rows followed by the other globals. Types that the helpers do not fit have their
// closures written out: an optional is moved by giving it a value, a string by filling it.
std::vector<StateVariable> everyStateVariable()
{
    std::vector<StateVariable> variables = everyWorldField();
    const std::vector<StateVariable> others = {
        rectVariable("playerSourceRect", playerSourceRect, startSourceRect),
        rectVariable("selectionMarkerRect", selectionMarkerRect, startMarkerRect),
        intVariable("highScore", highScore, startHighScore),
        intVariable("lastTextureWidth", lastTextureWidth, startLastTextureWidth),
        intVariable("lastTextureHeight", lastTextureHeight, startLastTextureHeight),
        {"lastTextureInk",
         [] {
             // SDL_RectEmpty looks only at width and height, so 3 and 4 make the rectangle count
             // as moved; x is asked for separately.
             lastTextureInk = SDL_Rect{1, 2, 3, 4};
         },
         [] { return SDL_RectEmpty(&lastTextureInk) && lastTextureInk.x == 0; }},
        boolVariable("running", running, startRunning),
        boolVariable("gameOverActive", gameOverActive, startGameOverActive),
        boolVariable("menuDone", menuDone, startMenuDone),
        boolVariable("optionsRequested", optionsRequested, startOptionsRequested),
        boolVariable("flightOver", flightOver, startFlightOver),
        {"rising", [] { rising = !startRising; }, [] { return rising == startRising; }},
        boolVariable("paused", paused, startPaused),
        boolVariable("muted", muted, startMuted),
        boolVariable("fullscreen", fullscreen, startFullscreen),
        boolVariable("savedFullscreen", savedFullscreen, startSavedFullscreen),
        boolVariable("dailyCourse", dailyCourse, startDailyCourse),
        {"gameSpeed", [] { gameSpeed = slowestSpeed; }, [] { return gameSpeed == startGameSpeed; }},
        boolVariable("oneSwitch", oneSwitch, startOneSwitch),
        {"switchPaceMillis", [] { switchPaceMillis = switchPaces[0]; },
         [] { return switchPaceMillis == startSwitchPaceMillis; }},
        {"chosenLanguage", [] { chosenLanguage = "de"; }, [] { return chosenLanguage.empty(); }},
        {"languageForThisRun", [] { languageForThisRun = "ar"; },
         [] { return languageForThisRun.empty(); }},
        boolVariable("settingsRequested", settingsRequested, startSettingsRequested),
        {"lastFlight", [] { lastFlight = Replay{}; }, [] { return !lastFlight.has_value(); }},
        {"offeredFlight", [] { offeredFlight = OfferedFlight{}; },
         [] { return !offeredFlight.has_value(); }},
        {"sharedFlight", [] { sharedFlight = Replay{}; }, [] { return !sharedFlight.has_value(); }},
        {"event",
         [] {
             event.type = SDL_KEYDOWN;
             event.key.keysym.sym = SDLK_q;
         },
         [] {
             // The event is a union whose meaningful members depend on its type, so all its bytes
             // are compared: restoring the type alone would leave the key code behind.
             const SDL_Event empty{};
             return std::memcmp(&event, &empty, sizeof event) == 0;
         }},
    };
    variables.insert(variables.end(), others.begin(), others.end());
    return variables;
}

TEST(GameState, ResetPutsBackEveryVariableMovedAwayFromItsStart)
{
    resetGameState();
    const std::vector<StateVariable> variables = everyStateVariable();
    for (const StateVariable& variable : variables) {
        // Asked just before the row's own move, when the rows above it have already moved, so this
        // also shows that no earlier move disturbed this variable.
        ASSERT_TRUE(variable.atStart()) << variable.name << " does not start at its start value";
        variable.moveAway();
        ASSERT_FALSE(variable.atStart()) << variable.name << " did not move";
    }
    // Comes after the whole loop, so a single reset has to restore everything at once.
    resetGameState();
    for (const StateVariable& variable : variables) {
        EXPECT_TRUE(variable.atStart()) << variable.name;
    }
}

// The variables that game_state.h declares, by name: each `extern` but the
// constants and the handles and fonts, which shutDown releases.
std::set<std::string> declaredStateVariables()
{
    std::ifstream header(PIVRA_SOURCE_DIR "/src/core/game_state.h");
    std::set<std::string> names;
    std::string line;
    while (std::getline(header, line)) {
        // rfind with position 0 matches only at the start of the line, so this is a "starts with"
        // test.
        const bool constant = line.rfind("extern const ", 0) == 0;
        const std::size_t end = line.find(';');
        // Only a declaration that starts in the first column and ends on the same line is counted.
        if (line.rfind("extern ", 0) != 0 || constant || end == std::string::npos) {
            continue;
        }
        const std::string declaration = line.substr(0, end);
        // The name follows the last space or star: "extern bool paused" has its last space at 11,
        // so the name starts at 12 and is "paused".
        const std::size_t nameStart = declaration.find_last_of(" *") + 1;
        const bool handle = declaration.find('*') != std::string::npos;
        if (!handle) {
            names.insert(declaration.substr(nameStart));
        }
    }
    return names;
}

TEST(GameState, EveryVariableTheHeaderDeclaresIsInTheResetTable)
{
    const std::set<std::string> declared = declaredStateVariables();
    ASSERT_FALSE(declared.empty()) << "game_state.h was not read";
    // The world's rows, "world.<field>", stand for the one variable `world`.
    std::set<std::string> tabled;
    for (const StateVariable& variable : everyStateVariable()) {
        // "world.score" gives "world", and the set folds all such rows into one. A name without a
        // dot is kept whole, since find then returns npos.
        tabled.insert(variable.name.substr(0, variable.name.find('.')));
    }
    for (const std::string& name : declared) {
        EXPECT_EQ(tabled.count(name), 1u) << name << " has no row in the reset table";
    }
    for (const std::string& name : tabled) {
        EXPECT_EQ(declared.count(name), 1u) << name << " is not declared in game_state.h";
    }
}

// The fields of FlightWorld, by name, as flight_world.h declares them.
std::set<std::string> declaredWorldFields()
{
    std::ifstream header(PIVRA_SOURCE_DIR "/src/core/flight_world.h");
    std::set<std::string> names;
    std::string line;
    bool inside = false;
    while (std::getline(header, line)) {
        if (line.rfind("struct FlightWorld {", 0) == 0) {
            inside = true;
            continue;
        }
        if (inside && line.rfind("};", 0) == 0) {
            break;
        }
        // The comment is cut off first, so that a semicolon or equals sign inside it is not taken
        // for code.
        const std::string code = line.substr(0, line.find("//"));
        const std::size_t end = code.find_first_of("={;");
        if (!inside || code.find(';') == std::string::npos || end == std::string::npos) {
            continue;
        }
        // Cuts the initialiser and the spaces before it, then takes the last word: "    int score
        // = 0;" becomes "    int score" and gives "score". Spaces inside a template argument list
        // do no harm, as only the last one counts.
        const std::string declaration = code.substr(0, code.find_last_not_of(' ', end - 1) + 1);
        names.insert(declaration.substr(declaration.find_last_of(' ') + 1));
    }
    return names;
}

TEST(GameState, EveryFieldOfTheWorldIsInTheResetTable)
{
    const std::set<std::string> declared = declaredWorldFields();
    ASSERT_FALSE(declared.empty()) << "flight_world.h was not read";
    std::set<std::string> tabled;
    for (const StateVariable& field : everyWorldField()) {
        tabled.insert(field.name.substr(std::string("world.").size()));
    }
    // Comparing whole sets catches both a field without a row and a row without a field; the order
    // of rows plays no part.
    EXPECT_EQ(tabled, declared);
}

TEST(GameState, TextColoursAreOpaqueBlackGreyAndDarkRedWithAlphaZero)
{
    const SDL_Color colours[] = {textColour, hoverColour, titleColour};
    const SDL_Color expected[] = {{0, 0, 0, 0}, {127, 127, 127, 0}, {136, 0, 21, 0}};
    for (int i = 0; i < 3; ++i) {
        // SDL_Color is a plain C struct without a comparison of its own, so its members are
        // compared one by one.
        EXPECT_EQ(colours[i].r, expected[i].r);
        EXPECT_EQ(colours[i].g, expected[i].g);
        EXPECT_EQ(colours[i].b, expected[i].b);
        EXPECT_EQ(colours[i].a, 0);
    }
}

}  // namespace
