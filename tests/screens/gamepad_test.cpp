/*
 * Steers the game's screens by gamepad, keys and mouse, and checks what each input lights and
 * where it leads. The first three tests hold buttons on a virtual joystick that the game has to
 * find and open itself; the focus tables put ready-made events into SDL's queue instead.
 * ScreenScript ties both to frames by running one callback per frame, so what is given in one
 * frame is checked in a later one. The tables run through runSteered, which compares pixels while
 * the screen shows and the scene flags once it has ended.
 */
#include "platform/sdl_state.h"
#include "play/flight.h"
#include "screens/focus.h"
#include "screens/game_over_screen.h"
#include "screens/layout.h"
#include "screens/main_menu.h"
#include "screens/options_screen.h"
#include "screens/screen_testing.h"
#include "support/held_flap_timers.h"

#include <functional>
#include <vector>

namespace {

// The dummy video driver's window never has the input focus, and SDL drops
// the presses of a pad while the game's window is in the background.
class GamepadTest : public HeadlessTest {
protected:
    // Runs once before the suite's first test. The hint is set before the game starts, so that it
    // already holds when the first pad is opened.
    static void SetUpTestSuite()
    {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        startHeadlessGame();
    }
};

// A pad made of SDL's virtual joystick, which SDL maps as a gamepad. Its
// buttons are set here and reach the game when the game next polls.
class VirtualPad {
public:
    // The work is in attach() because gtest's ASSERT macros return from the function, which a
    // constructor does not allow. A pad whose attach failed is still built, with `joystick` null.
    VirtualPad() { attach(); }
    ~VirtualPad() { detach(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // Attaching gives a device index, opening by that index gives the joystick, and the joystick
    // gives its instance ID. The later calls each need a different one of these, so all three are
    // kept. Attaching again after detach() gives the pad a new instance ID.
    void attach()
    {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(deviceIndex, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(deviceIndex));
        joystick = SDL_JoystickOpen(deviceIndex);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        instance = SDL_JoystickInstanceID(joystick);
    }

    // `instance` keeps its value here, so that openInGame() can still ask about the pad that has
    // just gone.
    void detach()
    {
        // The destructor calls this too, perhaps after a test has already detached the pad.
        if (!joystick) {
            return;
        }
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        // The index dates from attach(), so no other joystick may come or go while this pad is
        // attached.
        EXPECT_EQ(SDL_JoystickDetachVirtual(deviceIndex), 0) << SDL_GetError();
    }

    // The controller button's number is used as the raw joystick button, which is why attach()
    // asks for SDL_CONTROLLER_BUTTON_MAX buttons. A button stays down until it is set up again.
    void set(SDL_GameControllerButton button, bool down)
    {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0), 0)
            << SDL_GetError();
    }

    // Whether the game holds this pad open as a gamepad.
    bool openInGame() const { return SDL_GameControllerFromInstanceID(instance) != nullptr; }

private:
    int deviceIndex = -1;
    SDL_Joystick* joystick = nullptr;
    SDL_JoystickID instance = -1;
};

// Named for the way into or out of a screen, so some sets hold equal values: the three quit sets
// are the same, and so are backFlags and toMenuFlags. optionsFlags is both the result of choosing
// Options and the state in which the options table enters its screen.
constexpr SceneFlags flightFlags{true, false, false, true, true};
constexpr SceneFlags optionsFlags{true, true, true, false, true};
constexpr SceneFlags menuQuitFlags{true, false, true, false, false};
constexpr SceneFlags backFlags{false, false, true, false, true};
constexpr SceneFlags optionsQuitFlags{true, false, true, false, false};
constexpr SceneFlags gameOverFlags{true, false, true, true, true};
constexpr SceneFlags toMenuFlags{false, false, true, false, true};
constexpr SceneFlags gameOverQuitFlags{true, false, true, false, false};

TEST_F(GamepadTest, StartOnTheMainMenuStartsAFlight)
{
    VirtualPad pad;
    ScreenScript script({
        {Screen::mainMenu, [] {}},  // the game opens the pad in this frame
        {Screen::mainMenu,
         [&] {
             EXPECT_TRUE(pad.openInGame());
             pad.set(SDL_CONTROLLER_BUTTON_START, true);
         }},
        {Screen::flight,
         [&] {
             pad.set(SDL_CONTROLLER_BUTTON_START, false);
             pushQuit();
         }},
    });
    // As the scene cycle runs them.
    runMainMenu();
    // Options was not chosen, so this must return without showing a frame; the trace below has no
    // letter for it.
    runOptionsScreen();
    runFlight();
    EXPECT_TRUE(script.done());
    // The trace has one letter for a run of frames on the same screen: two menu frames give a
    // single M.
    EXPECT_EQ(script.trace(), "M F");
}

TEST_F(GamepadTest, SouthButtonFlapsAndPadsComeAndGoDuringAFlight)
{
    // Each flap lasts until the test ends it, however slow the frames are;
    // before the next flap is checked, the one before is ended.
    HeldFlapTimers flaps;
    VirtualPad pad;
    int yBeforeFlap = 0;
    ScreenScript script({
        {Screen::flight, [] {}},
        {Screen::flight,
         [&] {
             // The press reaches the game at its next poll, so the height is noted now and
             // compared in the next frame.
             pad.set(SDL_CONTROLLER_BUTTON_A, true);
             yBeforeFlap = world.playerRect.y;
         }},
        {Screen::flight,
         [&] {
             EXPECT_TRUE(rising) << "the south button flaps";
             // y grows downwards, so a smaller y is higher up.
             EXPECT_LT(world.playerRect.y, yBeforeFlap);
             pad.set(SDL_CONTROLLER_BUTTON_A, false);
         }},
        {Screen::flight, [&] { pad.detach(); }},
        {Screen::flight,
         [&] {
             EXPECT_FALSE(pad.openInGame()) << "a pad that went is closed";
             EXPECT_FALSE(flightOver) << "the flight goes on without the pad";
             // Ends the first flap. If it were still running, `rising` would be true at the last
             // check whether or not the pad that came back had flapped.
             ASSERT_TRUE(flaps.waitForTimers(1));
             flaps.advance(flapMillis);
             // The script's next frame does nothing, which gives the game time to find and open
             // the pad before openInGame() is asked.
             pad.attach();
         }},
        {Screen::flight, [] {}},
        {Screen::flight,
         [&] {
             EXPECT_TRUE(pad.openInGame()) << "a pad that came back is opened again";
             pad.set(SDL_CONTROLLER_BUTTON_A, true);
         }},
        {Screen::flight,
         [&] {
             EXPECT_TRUE(rising) << "the pad that came back flaps";
             pushQuit();
         }},
    });
    runFlight();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.trace(), "F");
}

TEST_F(GamepadTest, SouthButtonTriesAgainAndEastGoesBackFromTheGameOverScreen)
{
    VirtualPad pad;
    // The screen shows nothing unless its active flag is set, so the flags of an ended flight are
    // put in place first.
    setSceneFlags(gameOverFlags);
    ScreenScript script({
        {Screen::gameOver, [] {}},
        {Screen::gameOver, [&] { pad.set(SDL_CONTROLLER_BUTTON_A, true); }},
        {Screen::flight,
         [&] {
             pad.set(SDL_CONTROLLER_BUTTON_A, false);
             world.playerRect.y = windowHeight;  // a crash ends the flight
         }},
        {Screen::gameOver, [&] { pad.set(SDL_CONTROLLER_BUTTON_B, true); }},
    });
    runGameOverScreen();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.trace(), "G F G");
    EXPECT_EQ(sceneFlags(), toMenuFlags) << "B leaves as Escape does";
    pad.set(SDL_CONTROLLER_BUTTON_B, false);
}

// Input for the focus tables, queued as SDL would queue it.
using Input = std::function<void()>;

// For keys whose meaning depends on a modifier, as Tab's does on Shift. The modifier travels in
// the event itself, so no Shift key has to be pressed.
void pushKeyWith(SDL_Keycode key, Uint16 mod)
{
    SDL_Event queued{};
    queued.type = SDL_KEYDOWN;
    queued.key.state = SDL_PRESSED;
    queued.key.keysym.sym = key;
    queued.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&queued), 1) << SDL_GetError();
}

// Goes straight into the queue, so the focus tables need no pad attached. SDL_PushEvent returns 1
// only when the event was queued; 0 means a filter dropped it.
void pushStick(SDL_GameControllerAxis axis, Sint16 value)
{
    SDL_Event queued{};
    queued.type = SDL_CONTROLLERAXISMOTION;
    queued.caxis.axis = static_cast<Uint8>(axis);
    queued.caxis.value = value;
    ASSERT_EQ(SDL_PushEvent(&queued), 1) << SDL_GetError();
}

// Each Input queues its events when it is called, not when a table that lists it is built.
const Input down = [] { pushKey(SDL_KEYDOWN, SDLK_DOWN); };
const Input up = [] { pushKey(SDL_KEYDOWN, SDLK_UP); };
const Input right = [] { pushKey(SDL_KEYDOWN, SDLK_RIGHT); };
const Input left = [] { pushKey(SDL_KEYDOWN, SDLK_LEFT); };
const Input tab = [] { pushKeyWith(SDLK_TAB, KMOD_NONE); };
const Input shiftTab = [] { pushKeyWith(SDLK_TAB, KMOD_LSHIFT); };
// Both halves are needed: the menus confirm on the release, and the press alone does nothing.
const Input returnKey = [] {
    pushKey(SDL_KEYDOWN, SDLK_RETURN);
    pushKey(SDL_KEYUP, SDLK_RETURN);
};
const Input escape = [] { pushKey(SDL_KEYDOWN, SDLK_ESCAPE); };
const Input padDown = [] { pushPad(SDL_CONTROLLER_BUTTON_DPAD_DOWN); };
const Input padUp = [] { pushPad(SDL_CONTROLLER_BUTTON_DPAD_UP); };
const Input padRight = [] { pushPad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); };
const Input padA = [] { pushPad(SDL_CONTROLLER_BUTTON_A); };
const Input padB = [] { pushPad(SDL_CONTROLLER_BUTTON_B); };
const Input padBack = [] { pushPad(SDL_CONTROLLER_BUTTON_BACK); };
const Input padStart = [] { pushPad(SDL_CONTROLLER_BUTTON_START); };
// A whole push of the left stick: out past the dead zone by degrees, and back.
const Input stickDown = [] {
    // 12000 is still inside the dead zone, 24000 makes the move, and 32767 belongs to the same
    // push. The closing 0 releases the stick, so that a second stickDown counts as a second step.
    pushStick(SDL_CONTROLLER_AXIS_LEFTY, 12000);
    pushStick(SDL_CONTROLLER_AXIS_LEFTY, 24000);
    pushStick(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    pushStick(SDL_CONTROLLER_AXIS_LEFTY, 0);
};
const Input stickLeft = [] {
    pushStick(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    pushStick(SDL_CONTROLLER_AXIS_LEFTX, 0);
};
Input mouseOn(SDL_Point point)
{
    // The point is copied into the lambda, which runs long after this function has returned.
    return [point] { moveTo(point); };
}

// What a place on a screen shows: a button in the hover colour or in the
// text colour, an icon with or without its frame.
enum class Looks { plain, lit };

// Empty `moves` show the screen with nothing focused. `then` has to end with something that leaves
// the screen, since the script has only two frames.
struct FocusCase {
    const char* name;
    std::vector<Input> moves;
    std::vector<Looks> looks;  // one per place, in the screen's focus order
    std::vector<Input> then;   // pushed once the moves are on show
    SceneFlags flags;          // after `then`
};

// Runs a screen: its first frame takes the moves, the frame after shows
// them and takes the rest, which ends the screen.
void runSteered(const std::function<void()>& runScreen, Screen screen, const FocusCase& c,
                const std::function<void(const FocusCase&)>& checkLooks)
{
    ScreenScript script({
        {screen,
         [&] {
             for (const Input& move : c.moves) {
                 move();
             }
         }},
        {screen,
         [&] {
             checkLooks(c);
             for (const Input& input : c.then) {
                 input();
             }
         }},
    });
    runScreen();
    // Not done means that the screen ended too early, for example because one of the moves already
    // left it.
    EXPECT_TRUE(script.done()) << c.name;
    EXPECT_EQ(sceneFlags(), c.flags) << c.name;
    // Input queued behind the event that ended the screen would otherwise reach the next case.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void expectButtonLooks(const SDL_Rect& rect, Looks looks, const FocusCase& c, int place)
{
    if (looks == Looks::lit) {
        EXPECT_TRUE(litInHover(rect)) << c.name << ", place " << place;
    } else {
        EXPECT_TRUE(shownInTextColour(rect)) << c.name << ", place " << place;
    }
}

// A row reads as a map of the screen: {o, X, o} means that the second of three places is lit.
constexpr Looks o = Looks::plain;
constexpr Looks X = Looks::lit;

TEST_F(GamepadTest, MainMenuFocusMovesThroughPlayOptionsExit)
{
    const SDL_Rect play = menuPlayRect();
    const SDL_Rect options = menuOptionsRect();
    const SDL_Rect exit = menuExitRect();
    // Five Tabs from nothing go 0, 1, 2, 0, 1 and end on Options. The mouse only lights: with the
    // pointer on Exit, Return still plays, because the focus was cleared and Return follows the
    // focus. In the same way Down after the mouse on Options starts from nothing and lights Play,
    // not Exit.
    const std::vector<FocusCase> cases = {
        {"nothing: Return plays", {}, {o, o, o}, {returnKey}, flightFlags},
        {"Down lights Play", {down}, {X, o, o}, {returnKey}, flightFlags},
        {"Down, Down: Options", {down, down}, {o, X, o}, {returnKey}, optionsFlags},
        {"Up from nothing: Exit", {up}, {o, o, X}, {returnKey}, menuQuitFlags},
        {"Right, Right, Left: Play", {right, right, left}, {X, o, o}, {returnKey}, flightFlags},
        {"Tab wraps round", {tab, tab, tab, tab, tab}, {o, X, o}, {padA}, optionsFlags},
        {"Shift+Tab: Exit", {shiftTab}, {o, o, X}, {padA}, menuQuitFlags},
        {"D-pad down twice", {padDown, padDown}, {o, X, o}, {padA}, optionsFlags},
        {"D-pad up", {padUp}, {o, o, X}, {returnKey}, menuQuitFlags},
        {"two stick pushes", {stickDown, stickDown}, {o, X, o}, {padA}, optionsFlags},
        {"the south button with nothing focused plays", {}, {o, o, o}, {padA}, flightFlags},
        {"Start plays whatever is focused", {up}, {o, o, X}, {padStart}, flightFlags},
        {"the mouse on no button clears the focus, and Return plays",
         {down, down, mouseOn({200, 450})},
         {o, o, o},
         {returnKey},
         flightFlags},
        {"the mouse takes over the lighting",
         {down, down, mouseOn(centreOf(exit))},
         {o, o, X},
         {returnKey},
         flightFlags},
        {"a key takes over from the mouse",
         {mouseOn(centreOf(options)), down},
         {X, o, o},
         {returnKey},
         flightFlags},
    };
    // In focus order, which is also the order of each case's `looks`.
    const SDL_Rect rects[] = {play, options, exit};
    for (const FocusCase& c : cases) {
        // Each case ends by changing the flags, so the next needs a fresh start. The reset state
        // is enough to enter the main menu; the other two tables also set flags.
        resetGameState();
        runSteered(runMainMenu, Screen::mainMenu, c, [&](const FocusCase& shown) {
            for (int i = 0; i < 3; ++i) {
                expectButtonLooks(rects[i], shown.looks[static_cast<size_t>(i)], shown, i);
            }
        });
    }
}

// The frame around a focused icon, measured on its left side, just outside
// the icon, where nothing else is ever drawn.
bool framed(const SDL_Rect& icon)
{
    // Three columns wide with a gap of two before the icon: for an icon at x 100, columns 95 to
    // 97. All of them must be hover grey, so a broken or partial bar does not count.
    const SDL_Rect leftBar{icon.x - 5, icon.y, 3, icon.h};
    return countPixels(leftBar, Rgb{127, 127, 127}) == leftBar.w * leftBar.h;
}

// No hover grey anywhere within 6 px outside the rect (the part of it in
// the window).
bool unframed(const SDL_Rect& rect)
{
    // For a rect at (100, 100) of 50 by 20 this is (94, 94) of 62 by 32. The four bars cover the
    // ring between the two. They overlap at the corners, where a pixel counts twice, which does no
    // harm because only a sum of zero passes.
    const SDL_Rect around{rect.x - 6, rect.y - 6, rect.w + 12, rect.h + 12};
    const SDL_Rect bars[] = {
        {around.x, around.y, around.w, 6},
        {around.x, rect.y + rect.h, around.w, 6},
        {around.x, around.y, 6, around.h},
        {rect.x + rect.w, around.y, 6, around.h},
    };
    const SDL_Rect window{0, 0, windowWidth, windowHeight};
    int grey = 0;
    for (const SDL_Rect& bar : bars) {
        SDL_Rect visible{};
        // A bar that lies partly outside the window is cut to it, and one wholly outside is
        // skipped.
        if (SDL_IntersectRect(&bar, &window, &visible)) {
            grey += countPixels(visible, Rgb{127, 127, 127});
        }
    }
    return grey == 0;
}

// The choice of character is not part of the scene flags, so it is checked beside them.
struct OptionsCase {
    FocusCase steering;
    bool character2;  // chosen when the screen ends
};

TEST_F(GamepadTest, OptionsFocusMovesThroughTheIconsBackSoundExitAndTheDailyCourse)
{
    const SDL_Rect back = optionsBackRect();
    // Measured from the label shown when the screen opens. The looks are checked before `then` is
    // pushed, so the labels have not changed by that time.
    const SDL_Rect sound = textRect(fontBar50, "Sound: on", optionsSoundAt.x, optionsSoundAt.y);
    const SDL_Rect exit = optionsExitRect();
    const SDL_Rect dailyText = textRect(fontBar30, "Daily course: off", 0, optionsDailyTopRight.y);
    // This label is aligned by its right edge, so its x depends on the width of its text: measure
    // at x 0 first, then subtract the width from the right edge.
    const SDL_Rect daily{optionsDailyTopRight.x - dailyText.w, dailyText.y, dailyText.w,
                         dailyText.h};
    const SDL_Rect settings =
        textRect(fontBar30, "Settings", optionsSettingsAt.x, optionsSettingsAt.y);
    // The options screen ends, and the settings page shows next.
    constexpr SceneFlags toSettingsFlags{true, false, true, false, true};
    // The seven places are icon 1, icon 2, Back, Sound, Exit, Settings and the daily course. Up
    // from nothing lands on 6, so five Shift+Tabs go 6, 5, 4, 3, 2 and reach Back, while eight
    // steps forward go 0 to 6 and round to 0. Choosing an icon or switching the daily course stays
    // on the screen, so those rows need padB to leave it.
    const std::vector<OptionsCase> cases = {
        {{"nothing: B goes back", {}, {o, o, o, o, o, o, o}, {padB}, backFlags}, false},
        {{"Back button of the pad goes back", {}, {o, o, o, o, o, o, o}, {padBack}, backFlags},
         false},
        {{"Return and A do nothing with nothing focused",
          {},
          {o, o, o, o, o, o, o},
          {returnKey, padA, padB},
          backFlags},
         false},
        {{"Down frames the first icon", {down}, {X, o, o, o, o, o, o}, {padB}, backFlags}, false},
        {{"Down, Down: the second icon, Return chooses it",
          {down, down},
          {o, X, o, o, o, o, o},
          {returnKey, padB},
          backFlags},
         true},
        {{"the south button chooses an icon",
          {right, right},
          {o, X, o, o, o, o, o},
          {padA, padB},
          backFlags},
         true},
        {{"three steps: Back", {tab, tab, tab}, {o, o, X, o, o, o, o}, {returnKey}, backFlags},
         false},
        {{"Up from nothing: the daily course, which A switches",
          {up},
          {o, o, o, o, o, o, X},
          {padA, padB},
          backFlags},
         false},
        {{"Up, Up: the settings page's button, which A opens",
          {up, up},
          {o, o, o, o, o, X, o},
          {padA},
          toSettingsFlags},
         false},
        {{"Up three times: Exit", {up, up, up}, {o, o, o, o, X, o, o}, {padA}, optionsQuitFlags},
         false},
        {{"Shift+Tab five times: Back",
          {shiftTab, shiftTab, shiftTab, shiftTab, shiftTab},
          {o, o, X, o, o, o, o},
          {padA},
          backFlags},
         false},
        {{"D-pad round to the first icon",
          {padRight, padRight, padRight, padRight, padRight, padRight, padRight, padRight},
          {X, o, o, o, o, o, o},
          {padB},
          backFlags},
         false},
        {{"stick: two pushes down",
          {stickDown, stickDown},
          {o, X, o, o, o, o, o},
          {padA, padB},
          backFlags},
         true},
        {{"Down four times: the sound button",
          {down, down, down, down},
          {o, o, o, X, o, o, o},
          {padB},
          backFlags},
         false},
        {{"B goes back whatever is focused", {up}, {o, o, o, o, o, o, X}, {padB}, backFlags},
         false},
        {{"the mouse clears the frame",
          {down, down, mouseOn({320, 300})},
          {o, o, o, o, o, o, o},
          {returnKey, padB},
          backFlags},
         false},
    };
    for (const OptionsCase& c : cases) {
        resetGameState();
        setSceneFlags(optionsFlags);
        runSteered(runOptionsScreen, Screen::options, c.steering, [&](const FocusCase& shown) {
            // Icons show the focus by a frame and the text buttons by their colour, so places 0
            // and 1 are tested differently from places 2 to 6.
            const SDL_Rect icons[] = {char1IconRect, char2IconRect};
            for (int i = 0; i < 2; ++i) {
                if (shown.looks[static_cast<size_t>(i)] == Looks::lit) {
                    EXPECT_TRUE(framed(icons[i])) << shown.name << ", icon " << i;
                } else {
                    EXPECT_TRUE(unframed(icons[i])) << shown.name << ", icon " << i;
                }
            }
            expectButtonLooks(back, shown.looks[2], shown, 2);
            expectButtonLooks(sound, shown.looks[3], shown, 3);
            expectButtonLooks(exit, shown.looks[4], shown, 4);
            expectButtonLooks(settings, shown.looks[5], shown, 5);
            expectButtonLooks(daily, shown.looks[6], shown, 6);
            EXPECT_TRUE(unframed(back) && unframed(sound) && unframed(exit) && unframed(daily) &&
                        unframed(settings))
                << shown.name << ": buttons only light";
        });
        // Read after the run, since the choice is made in `then`. Both the player's source rect
        // and the selection marker must have moved to the second character.
        const bool chose2 =
            playerSourceRect.x == char2SourceRect.x && selectionMarkerRect.x == char2IconRect.x;
        EXPECT_EQ(chose2, c.character2) << c.steering.name;
    }
}

TEST_F(GamepadTest, GameOverFocusMovesBetweenMenuAndExit)
{
    const SDL_Rect menu = gameOverMenuRect();
    const SDL_Rect exit = gameOverExitRect();
    // Places are Menu, then Exit, so three Tabs go 0, 1, 0 and end on Menu. With nothing focused
    // Return does nothing and Escape has to end the row. The south button is not tried that way
    // here, because it would start a new flight. B goes to the menu even with Exit focused, so it
    // must not give the quit flags.
    const std::vector<FocusCase> cases = {
        {"nothing: Return does nothing, Escape leaves",
         {},
         {o, o},
         {returnKey, escape},
         toMenuFlags},
        {"Right lights Menu", {right}, {X, o}, {returnKey}, toMenuFlags},
        {"Left from nothing: Exit", {left}, {o, X}, {returnKey}, gameOverQuitFlags},
        {"Tab three times: Menu", {tab, tab, tab}, {X, o}, {padA}, toMenuFlags},
        {"Shift+Tab: Exit", {shiftTab}, {o, X}, {padA}, gameOverQuitFlags},
        {"D-pad down twice: Exit", {padDown, padDown}, {o, X}, {returnKey}, gameOverQuitFlags},
        {"stick left: Exit", {stickLeft}, {o, X}, {padA}, gameOverQuitFlags},
        {"B leaves for the menu whatever is focused", {up}, {o, X}, {padB}, toMenuFlags},
        {"the mouse on Menu takes over",
         {left, mouseOn(centreOf(menu))},
         {X, o},
         {padB},
         toMenuFlags},
    };
    for (const FocusCase& c : cases) {
        resetGameState();
        setSceneFlags(gameOverFlags);
        runSteered(runGameOverScreen, Screen::gameOver, c, [&](const FocusCase& shown) {
            expectButtonLooks(menu, shown.looks[0], shown, 0);
            expectButtonLooks(exit, shown.looks[1], shown, 1);
        });
    }
}

}  // namespace
