// Every screen worked with one button alone: with one switch on, the focus
// starts on a screen's first place and moves on by itself each pace, and
// Space, Return, a click or a tap anywhere, or a face button of the pad
// presses the place it is on. With one switch off nothing of it happens.
#include "core/step_clock.h"
#include "platform/characters.h"
#include "platform/sdl_state.h"
#include "play/flight.h"
#include "screens/game_over_screen.h"
#include "screens/layout.h"
#include "screens/main_menu.h"
#include "screens/options_screen.h"
#include "screens/screen_testing.h"
#include "screens/settings_screen.h"
#include "screens/shared_flight_screen.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Time as the screens see it: a flight's frames move it on as on a steady
// display, and the test moves it on by whole paces, or less, between frames.
std::uint64_t waitedMicros = 0;

std::uint64_t testClock()
{
    return sixtyHertzFlightClock() + waitedMicros;
}

void wait(std::uint64_t millis)
{
    waitedMicros += millis * 1000;
}

void waitPace()
{
    wait(static_cast<std::uint64_t>(switchPaceMillis));
}

class OneSwitchTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        waitedMicros = 0;
        setClock(testClock);
    }
};

// Set by a visit that the pressed place ended by itself, before the test
// ended it through its flags.
bool visitEndedByPress = false;

// What shows that one place of a screen was pressed.
struct PlaceMark {
    const char* name;
    bool (*pressed)();
};

// A screen as the one-switch player meets it: how it is entered, run and
// left, and its places in the focus order.
struct SwitchScreen {
    const char* name;
    Screen screen;
    void (*enter)();
    void (*run)();
    void (*leave)();  // ends a visit that the press did not end
    std::vector<PlaceMark> places;
};

std::vector<bool> marksOf(const SwitchScreen& screen)
{
    std::vector<bool> marks;
    for (const PlaceMark& place : screen.places) {
        marks.push_back(place.pressed());
    }
    return marks;
}

// Visits the screen with one switch on: waits `paces` paces, one a frame,
// queues the input on the frame after, and tells which places show pressed
// a frame later, or when the visit ended.
std::vector<bool> pressAfter(const SwitchScreen& screen, int paces,
                             const std::function<void()>& input)
{
    resetGameState();
    oneSwitch = true;
    screen.enter();
    std::vector<bool> marks;
    std::vector<Step> steps(static_cast<size_t>(paces), Step{screen.screen, waitPace});
    steps.push_back({screen.screen, input});
    steps.push_back({screen.screen, [&] {
                         marks = marksOf(screen);
                         screen.leave();
                     }});
    ScreenScript script(steps);
    visitEndedByPress = false;
    screen.run();
    if (marks.empty()) {
        visitEndedByPress = true;
        marks = marksOf(screen);
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    offeredFlight.reset();
    return marks;
}

std::vector<bool> onlyPlace(size_t place, size_t count)
{
    std::vector<bool> marks(count, false);
    marks[place] = true;
    return marks;
}

std::string placesText(const SwitchScreen& screen, const std::vector<bool>& marks)
{
    std::string text;
    for (size_t i = 0; i < marks.size(); ++i) {
        if (marks[i]) {
            text += std::string(text.empty() ? "" : ", ") + screen.places[i].name;
        }
    }
    return text.empty() ? "nothing" : text;
}

void pushSpace()
{
    pushKey(SDL_KEYDOWN, SDLK_SPACE);
}

// A flight without input, kept as the last flight: something to offer.
void flyWithoutInput()
{
    flightOver = false;
    runFlight();
}

const SwitchScreen mainMenu{
    "main menu",
    Screen::mainMenu,
    [] {
        setSceneFlags(SceneFlags{true, true, true, false, true});
    },
    runMainMenu,
    [] { menuDone = true; },
    {{"Play", [] { return menuDone && !optionsRequested && running; }},
     {"Options", [] { return optionsRequested; }},
     {"Exit", [] { return !running; }}},
};

const SwitchScreen optionsScreen{
    "options",
    Screen::options,
    [] {
        setSceneFlags(SceneFlags{true, true, false, true, true});
        selectionMarkerRect.x = -100;  // on neither icon, so that either choice shows
    },
    runOptionsScreen,
    [] { optionsRequested = false; },
    {{"first character", [] { return selectionMarkerRect.x == characters[0].markerX(); }},
     {"second character", [] { return selectionMarkerRect.x == characters[1].markerX(); }},
     {"Back", [] { return running && flightOver && !optionsRequested && !settingsRequested; }},
     {"Sound", [] { return muted; }},
     {"Exit", [] { return !running; }},
     {"Settings", [] { return settingsRequested; }},
     {"Daily course", [] { return dailyCourse; }}},
};

const SwitchScreen settingsPage{
    "settings page",
    Screen::settings,
    [] { settingsRequested = true; },
    runSettingsScreen,
    [] { settingsRequested = false; },
    {{"Game speed", [] { return gameSpeed != designedSpeed; }},
     {"One switch", [] { return !oneSwitch; }},
     {"Switch pace", [] { return switchPaceMillis != defaultSwitchPace; }},
     {"Language", [] { return !chosenLanguage.empty(); }},
     {"Back", [] { return !settingsRequested && optionsRequested; }}},
};

const SwitchScreen gameOver{
    "game over",
    Screen::gameOver,
    [] {
        setSceneFlags(SceneFlags{true, false, false, true, true});
    },
    runGameOverScreen,
    [] { gameOverActive = false; },
    {{"fly again", [] { return flightOver && gameOverActive && running; }},
     {"Menu", [] { return !gameOverActive && running; }},
     {"Exit", [] { return !running; }}},
};

const SwitchScreen flightOffer{
    "a shared flight's offer",
    Screen::flightOffer,
    [] {
        flyWithoutInput();
        offeredFlight = OfferedFlight{lastFlight, ""};
    },
    runSharedFlightScreen,
    [] { offeredFlight = OfferedFlight{}; },
    {{"Race", [] { return sharedFlight.has_value(); }},
     {"Back", [] { return visitEndedByPress && !sharedFlight; }}},
};

const SwitchScreen flightRefusal{
    "a shared flight's refusal",
    Screen::flightOffer,
    [] {
        offeredFlight = OfferedFlight{std::nullopt, "Not a flight of this game"};
    },
    runSharedFlightScreen,
    [] { offeredFlight = OfferedFlight{}; },
    {{"Back", [] { return visitEndedByPress; }}},
};

const SwitchScreen* const everyScreen[] = {&mainMenu, &optionsScreen, &settingsPage,
                                           &gameOver, &flightOffer,   &flightRefusal};

// Waiting k paces reaches the k-th place of the focus order, and from the
// last the focus comes round to the first.
TEST_F(OneSwitchTest, WaitingReachesEachPlaceInTurnAndSpacePressesIt)
{
    for (const SwitchScreen* screen : everyScreen) {
        const size_t count = screen->places.size();
        for (size_t paces = 0; paces <= count; ++paces) {
            const std::vector<bool> marks = pressAfter(*screen, static_cast<int>(paces), pushSpace);
            EXPECT_EQ(placesText(*screen, marks),
                      placesText(*screen, onlyPlace(paces % count, count)))
                << screen->name << " after " << paces << " paces";
        }
    }
}

// One button presses the focused place wherever the pointer is: here the
// focus is on Options, the pointer on Exit.
TEST_F(OneSwitchTest, EveryKindOfOneButtonPressesTheFocusedPlace)
{
    const SDL_Point exit = centreOf(menuExitRect());
    auto pad = [](SDL_GameControllerButton button) { return [button] { pushPad(button); }; };
    const std::vector<std::pair<const char*, std::function<void()>>> buttons = {
        {"Space", pushSpace},
        {"Return pressed", [] { pushKey(SDL_KEYDOWN, SDLK_RETURN); }},
        {"a click on Exit", [&] { clickAt(exit); }},
        {"a tap on Exit", [&] { pushTap(exit); }},
        {"pad A", pad(SDL_CONTROLLER_BUTTON_A)},
        {"pad B", pad(SDL_CONTROLLER_BUTTON_B)},
        {"pad X", pad(SDL_CONTROLLER_BUTTON_X)},
        {"pad Y", pad(SDL_CONTROLLER_BUTTON_Y)},
    };
    for (const auto& [name, input] : buttons) {
        EXPECT_EQ(placesText(mainMenu, pressAfter(mainMenu, 1, input)), "Options") << name;
    }
}

// What a switch does not mean: a key's repeats, Return's release, the
// pointer moving, the other mouse buttons and a finger lifted press nothing.
TEST_F(OneSwitchTest, RepeatsReleasesAndThePointerPressNothing)
{
    const SDL_Point exit = centreOf(menuExitRect());
    const std::vector<std::pair<const char*, std::function<void()>>> inputs = {
        {"Space repeated", [] { pushKey(SDL_KEYDOWN, SDLK_SPACE, 1); }},
        {"Return repeated", [] { pushKey(SDL_KEYDOWN, SDLK_RETURN, 1); }},
        {"Return released", [] { pushKey(SDL_KEYUP, SDLK_RETURN); }},
        {"a move onto Exit", [&] { moveTo(exit); }},
        {"a right click", [&] { clickAt(exit, SDL_BUTTON_RIGHT); }},
        {"a finger lifted", [&] { pushFinger(SDL_FINGERUP, exit); }},
    };
    for (const auto& [name, input] : inputs) {
        EXPECT_EQ(placesText(mainMenu, pressAfter(mainMenu, 1, input)), "nothing") << name;
    }
}

struct LitCase {
    const char* name;
    std::function<void()> input;  // on the frame before the one looked at
    std::vector<bool> lit;        // Play, Options, Exit
};

// The focus shows as the lit button: on Play from the first frame, then on
// the next only once a whole pace has gone by, whatever the pace; the
// pointer moving does not take it away.
TEST_F(OneSwitchTest, TheFocusShowsLitAndMovesOnOnlyAfterAWholePace)
{
    const SDL_Rect rects[] = {menuPlayRect(), menuOptionsRect(), menuExitRect()};
    std::vector<LitCase> cases;
    for (const int pace : switchPaces) {
        cases.push_back({"a millisecond short of the pace",
                         [pace] {
                             switchPaceMillis = pace;
                             wait(static_cast<std::uint64_t>(pace) - 1);
                         },
                         {true, false, false}});
        cases.push_back({"the whole pace",
                         [pace] {
                             switchPaceMillis = pace;
                             wait(static_cast<std::uint64_t>(pace));
                         },
                         {false, true, false}});
    }
    cases.push_back({"the pointer moving onto Exit",
                     [&] { moveTo(centreOf(rects[2])); },
                     {true, false, false}});
    cases.push_back({"the pointer moving off every button",
                     [] {
                         moveTo(SDL_Point{600, 20});
                     },
                     {true, false, false}});
    for (const LitCase& c : cases) {
        resetGameState();
        oneSwitch = true;
        std::vector<bool> lit;
        ScreenScript script({{Screen::mainMenu, c.input}, {Screen::mainMenu, [&] {
                                                               for (const SDL_Rect& rect : rects) {
                                                                   lit.push_back(litInHover(rect));
                                                               }
                                                               menuDone = true;
                                                           }}});
        runMainMenu();
        EXPECT_EQ(lit, c.lit) << c.name << " at a pace of " << switchPaceMillis << " ms";
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

// With one switch off the focus stays where it was however long the screen
// shows, and Space on the main menu stays unused.
TEST_F(OneSwitchTest, OffNothingMovesByItself)
{
    const SDL_Rect rects[] = {menuPlayRect(), menuOptionsRect(), menuExitRect()};
    std::vector<Step> steps(5, Step{Screen::mainMenu, waitPace});
    std::vector<bool> lit;
    steps.push_back({Screen::mainMenu, pushSpace});
    steps.push_back({Screen::mainMenu, [&] {
                         for (const SDL_Rect& rect : rects) {
                             lit.push_back(litInHover(rect));
                         }
                         menuDone = true;
                     }});
    ScreenScript script(steps);
    runMainMenu();
    EXPECT_TRUE(script.done()) << "Space pressed nothing";
    EXPECT_EQ(lit, (std::vector<bool>{false, false, false}));
}

// The line that says how to fly again shows lit while it has the focus, and
// after flying again it still has it, a whole pace ahead, however long the
// flight took.
TEST_F(OneSwitchTest, GameOverLightsFlyAgainAndKeepsItAfterAFlight)
{
    const SDL_Rect hint = textRect(fontBar50, "Press space to try again!", 80, 140);
    const SDL_Rect menu = gameOverMenuRect();
    oneSwitch = true;
    setSceneFlags(SceneFlags{true, false, true, true, true});
    std::vector<std::pair<bool, bool>> looks;  // the hint lit, Menu lit
    auto look = [&] { looks.emplace_back(litInHover(hint), litInHover(menu)); };
    ScreenScript script({{Screen::gameOver,
                          [&] {
                              look();
                              pushSpace();
                          }},
                         {Screen::gameOver,
                          [&] {
                              look();
                              wait(static_cast<std::uint64_t>(switchPaceMillis) - 1);
                          }},
                         {Screen::gameOver,
                          [&] {
                              look();
                              waitPace();
                          }},
                         {Screen::gameOver, [&] {
                              look();
                              gameOverActive = false;
                          }}});
    runGameOverScreen();
    EXPECT_EQ(script.trace(), "G F G");
    const std::vector<std::pair<bool, bool>> expected = {
        {true, false}, {true, false}, {true, false}, {false, true}};
    EXPECT_EQ(looks, expected);
}

}  // namespace
