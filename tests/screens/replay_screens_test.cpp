// What replays and the daily course add to the screens: R or the pad's Y
// on the game-over screen watches the last flight and comes back to the
// screen as it was; "Today's best" on the game-over screen in daily mode;
// the daily course's button on the options screen.
#include "core/saved_text.h"
#include "platform/calendar.h"
#include "platform/sdl_state.h"
#include "play/flight.h"
#include "screens/game_over_screen.h"
#include "screens/layout.h"
#include "screens/options_screen.h"
#include "screens/screen_testing.h"
#include "shell/saves.h"
#include "support/files.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The fields are menuDone, optionsRequested, flightOver, gameOverActive and running, in that
// order, so only optionsRequested is false here.
constexpr SceneFlags gameOverFlags{true, false, true, true, true};  // as a flight leaves them
constexpr SceneFlags optionsFlags{true, true, false, true, true};

LocalDate midsummer()
{
    return {2025, 6, 21};
}

class ReplayScreensTest : public HeadlessTest {
protected:
    // The date source is global, so a date fixed by one test would otherwise carry over into the
    // tests after it.
    void TearDown() override { setDateSource(nullptr); }
};

// A flight without input: it crashes in its 127th step, with no point.
void flyWithoutInput()
{
    // gameOverFlags leaves flightOver set, so a second flight in the same test would begin as one
    // already over if this were not cleared first.
    flightOver = false;
    runFlight();
    setSceneFlags(gameOverFlags);
}

void pushPadButton(Uint8 button)
{
    // Zeroed first, so the fields not filled in below, such as the controller's id, are 0 and not
    // stray memory.
    SDL_Event queued{};
    queued.type = SDL_CONTROLLERBUTTONDOWN;
    queued.cbutton.button = button;
    queued.cbutton.state = SDL_PRESSED;
    SDL_PushEvent(&queued);
}

// What the game-over screen showed before and after the input, and how many
// flight frames came in between.
struct Watched {
    std::vector<Uint8> before;
    std::vector<Uint8> after;
    std::int64_t flightFrames;
};

// Runs the game-over screen under a three-step script: the first frame is stored and the input
// pushed, duringFlight runs on the first replay frame, and the next game-over frame is stored
// before Escape ends the visit. When the input starts no replay, the second step never fires;
// ScreenScript then stops the screen, leaving flightFrames at 0 and after empty.
Watched watchFromGameOver(
    const std::function<void()>& input, const std::function<void()>& duringFlight = [] {})
{
    Watched watched;
    // The steps hold references to watched and input, which is sound because they run only inside
    // runGameOverScreen below, while both are still alive.
    std::vector<Step> steps = {{Screen::gameOver, [&] {
                                    watched.before = framePixels();
                                    input();
                                }}};
    steps.push_back({Screen::flight, duringFlight});
    steps.push_back({Screen::gameOver, [&] {
                         watched.after = framePixels();
                         pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
                     }});
    ScreenScript script(steps);
    runGameOverScreen();
    watched.flightFrames = script.frames(Screen::flight);
    return watched;
}

struct WatchCase {
    const char* name;
    std::function<void()> input;
};

TEST_F(ReplayScreensTest, RAndThePadsYWatchTheLastFlightAtItsSpeedAndTheScreenComesBackAsItWas)
{
    const WatchCase cases[] = {
        {"R", [] { pushKey(SDL_KEYDOWN, SDLK_r); }},
        {"the pad's Y", [] { pushPadButton(SDL_CONTROLLER_BUTTON_Y); }},
    };
    for (const WatchCase& c : cases) {
        // Both cases share the program's globals, so each starts from a reset state and a flight
        // of its own.
        resetGameState();
        flyWithoutInput();
        // Differs from the flight's score of 0, so a replay that wrote its own score over the best
        // would be noticed.
        highScore = 12;
        rising = true;  // as the flap timer of a flap just before the crash leaves it
        // A copy, since lastFlight is itself global and the check after the replay needs the
        // flight as it was before.
        const Replay flown = *lastFlight;
        const std::uint64_t generatorAfterFlight = world.generatorState;
        const Watched watched = watchFromGameOver(c.input);
        EXPECT_TRUE(rising) << c.name << ": the next flight takes off as it would have";
        // The flight crashed in step 127, so 127 frames mean that the replay ran one step a frame
        // and stopped by itself at the crash. Two steps a frame would give about 64.
        EXPECT_EQ(watched.flightFrames, 127) << c.name << ": one step a frame on a 60 Hz display";
        EXPECT_TRUE(sameFrame(watched.after, watched.before)) << c.name;
        EXPECT_EQ(world.score, 0) << c.name;
        EXPECT_EQ(highScore, 12) << c.name;
        EXPECT_EQ(world.generatorState, generatorAfterFlight)
            << c.name << ": the next flight's course is untouched";
        EXPECT_TRUE(*lastFlight == flown) << c.name;
        EXPECT_FALSE(gameOverActive) << c.name << ": the Escape after it left as always";
    }
}

struct StopCase {
    const char* name;
    std::function<void()> input;
};

TEST_F(ReplayScreensTest, AnyKeyClickOrTapStopsItAndTheScreenComesBackAsItWas)
{
    // Space is in the list because the game-over screen acts on that key too: the press that stops
    // the replay must not be taken a second time there, which would bring further flight frames.
    const StopCase cases[] = {
        {"a key", [] { pushKey(SDL_KEYDOWN, SDLK_x); }},
        {"Space", [] { pushKey(SDL_KEYDOWN, SDLK_SPACE); }},
        {"a click",
         [] {
             clickAt(SDL_Point{320, 240});
         }},
        {"a tap",
         [] {
             SDL_Event tap{};
             tap.type = SDL_FINGERDOWN;
             SDL_PushEvent(&tap);
         }},
        {"a pad button", [] { pushPadButton(SDL_CONTROLLER_BUTTON_A); }},
    };
    for (const StopCase& c : cases) {
        resetGameState();
        flyWithoutInput();
        highScore = 5;
        // c.input is pushed once the first replay frame has been shown and is polled before the
        // second, hence the single frame expected below instead of 127.
        const Watched watched = watchFromGameOver([] { pushKey(SDL_KEYDOWN, SDLK_r); }, c.input);
        EXPECT_EQ(watched.flightFrames, 1) << c.name << ": no frame after it";
        EXPECT_TRUE(sameFrame(watched.after, watched.before)) << c.name;
        EXPECT_EQ(highScore, 5) << c.name;
        // Stopping a replay must not end the program. It also rules out a script that got stuck,
        // since quitFlags clears running.
        EXPECT_TRUE(running) << c.name;
    }
}

TEST_F(ReplayScreensTest, AHeldRAndAScreenWithoutALastFlightWatchNothing)
{
    flyWithoutInput();
    // The last argument marks the key press as a repeat, which is what a held key sends. With no
    // replay the flight step goes on waiting, and the visit ends through the script's frame limit.
    EXPECT_EQ(watchFromGameOver([] { pushKey(SDL_KEYDOWN, SDLK_r, 1); }).flightFrames, 0);
    lastFlight.reset();
    EXPECT_EQ(watchFromGameOver([] { pushKey(SDL_KEYDOWN, SDLK_r); }).flightFrames, 0);
}

// menuDone is false and running stays true, so the main menu is what comes next and the program
// does not end.
constexpr SceneFlags backToMenuFlags{false, false, true, false, true};

// A close while the replay plays stops it and is not lost: the game-over
// screen then does what a close does there, back to the main menu.
TEST_F(ReplayScreensTest, AWindowCloseWhileAReplayPlaysLeavesTheGameOverScreenAsAlways)
{
    flyWithoutInput();
    ScreenScript script({{Screen::gameOver, [] { pushKey(SDL_KEYDOWN, SDLK_r); }},
                         {Screen::flight, [] { pushQuit(); }}});
    runGameOverScreen();
    // The trace gains a letter only when the screen changes, so the second G shows that the
    // game-over screen drew again after the close, before it left for the menu.
    EXPECT_EQ(script.trace(), "G F G");
    EXPECT_EQ(script.frames(Screen::flight), 1);
    EXPECT_EQ(sceneFlags(), backToMenuFlags);
}

// R held down: its repeats neither stop the replay its first press started
// nor start another once it has ended.
TEST_F(ReplayScreensTest, AHeldRWatchesTheFlightOnceToItsEnd)
{
    flyWithoutInput();
    const auto heldR = [] { pushKey(SDL_KEYDOWN, SDLK_r, 1); };
    // The repeats arrive on the first three replay frames and on the first two game-over frames
    // after it, which covers both ways a held key could go wrong. Escape comes only after those,
    // so a second replay would have had time to start.
    ScreenScript script({{Screen::gameOver, [] { pushKey(SDL_KEYDOWN, SDLK_r); }},
                         {Screen::flight, heldR},
                         {Screen::flight, heldR},
                         {Screen::flight, heldR},
                         {Screen::gameOver, heldR},
                         {Screen::gameOver, heldR},
                         {Screen::gameOver, [] { pushKey(SDL_KEYDOWN, SDLK_ESCAPE); }}});
    runGameOverScreen();
    // Without this, a script stopped halfway could still have a plausible trace, with the later
    // repeats never pushed.
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.trace(), "G F G");
    EXPECT_EQ(script.frames(Screen::flight), 127) << "the whole flight, once";
}

// The strip above the game-over title, where "Today's best" stands.
const SDL_Rect todaysBestStrip{0, 0, windowWidth, 64};

// The game-over screen's first frame after a flight.
void showGameOver()
{
    ScreenScript script({{Screen::gameOver, [] { pushKey(SDL_KEYDOWN, SDLK_ESCAPE); }}});
    runGameOverScreen();
}

// The rows of the strip, three bytes a pixel.
std::vector<Uint8> stripOf(const std::vector<Uint8>& frame)
{
    // Taking the first bytes of the frame works only because the strip starts at (0, 0) and is as
    // wide as the window. A strip placed lower or made narrower would need copying row by row.
    const std::size_t bytes = static_cast<std::size_t>(todaysBestStrip.h) * windowWidth * 3;
    return std::vector<Uint8>(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(bytes));
}

// The columns of the strip's leftmost and rightmost dark pixels.
std::pair<int, int> darkColumns()
{
    // The start values lie beyond both edges, so a strip with no dark pixel returns left greater
    // than right, which the caller checks before using the columns.
    int left = windowWidth;
    int right = -1;
    for (int y = todaysBestStrip.y; y < todaysBestStrip.y + todaysBestStrip.h; ++y) {
        for (int x = 0; x < windowWidth; ++x) {
            const Rgb pixel = pixelAt(x, y);
            // Dark means an average channel below 128, a sum under 384. White sums to 765, and a
            // faint glyph edge of 200 in each channel sums to 600, so neither counts.
            if (pixel.r + pixel.g + pixel.b < 3 * 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

TEST_F(ReplayScreensTest, TheGameOverScreenTellsTodaysBestInDailyModeOnly)
{
    // The day's best on file scored 5; the flights here score 0.
    forgetSavedFiles();
    // The date in the file name has to match the one midsummer returns, or the stored flight would
    // not belong to the current day's course.
    writeFile(std::string(std::getenv("XDG_DATA_HOME")) + "/pivra-lusko/daily-2025-06-21.replay",
              readFile(PIVRA_SOURCE_DIR "/tests/data/replays/daily-2025-06-21.replay"));
    setDateSource(midsummer);
    flyWithoutInput();
    showGameOver();
    // Each pixel of the strip has to be pure white, so even a faint trace of text fails the count.
    EXPECT_EQ(countPixels(todaysBestStrip, Rgb{255, 255, 255}),
              todaysBestStrip.w * todaysBestStrip.h)
        << "every day's course: nothing above the title";

    dailyCourse = true;
    flyWithoutInput();
    // The stored best is 5, so only a score other than 5 here proves that the text comes from the
    // file and not from this flight.
    ASSERT_EQ(world.score, 0);
    showGameOver();
    // Both readings come from the renderer's current contents, so they must be taken before
    // ExpectedFrame clears it to draw the comparison.
    const std::vector<Uint8> shown = stripOf(framePixels());
    const auto [left, right] = darkColumns();
    ExpectedFrame expected;
    const SDL_Rect line = textRect(fontBar50, "Today's best: 5", 0, 0);
    expected.text(fontBar50, "Today's best: 5", textColour, (windowWidth - line.w) / 2,
                  todaysBestY);
    EXPECT_TRUE(sameFrame(shown, stripOf(expected.pixels())))
        << "the day's best, not this flight's";
    ASSERT_LE(left, right) << "no dark pixel above the title";
    // Compares the free columns on either side. In a window 640 wide, dark from 200 to 441 leaves
    // 200 on the left and 640 - 1 - 441 = 198 on the right, a difference of 2, which passes.
    EXPECT_LE(std::abs(left - (windowWidth - 1 - right)), 4)
        << "centred: dark from " << left << " to " << right;
    EXPECT_LT(todaysBestY + line.h, textRect(fontBar90, "OOPS!", 0, 0).h - 40)
        << "above the title, overlapping nothing";
}

// Runs the options screen with input queued; Back ends it.
void runOptionsWith(const std::function<void()>& queue)
{
    const SDL_Point back = centreOf(optionsBackRect());
    visitScreen({Screen::options,
                 runOptionsScreen,
                 optionsFlags,
                 {{Screen::options, [] {}}, {Screen::options, [back] { clickAt(back); }}}},
                queue);
}

// The button is anchored by its top right corner, so its left edge depends on the label. With the
// anchor at x = 600, a label 150 wide starts at 450 and one 140 wide at 460.
SDL_Rect dailyButtonRect(const char* label)
{
    const SDL_Rect text = textRect(fontBar30, label, 0, optionsDailyTopRight.y);
    return {optionsDailyTopRight.x - text.w, text.y, text.w, text.h};
}

TEST_F(ReplayScreensTest, TheDailyCourseButtonSwitchesItAndIsSavedWithTheSettings)
{
    const SDL_Rect off = dailyButtonRect("Daily course: off");
    runOptionsWith([&] { clickAt(centreOf(off)); });
    EXPECT_TRUE(dailyCourse);
    const std::string settings =
        readFile(std::string(std::getenv("XDG_CONFIG_HOME")) + "/pivra-lusko/settings");
    // The line end is part of the search, so that a longer value beginning with "on" would not
    // match.
    EXPECT_NE(settings.find("daily-course=on\n"), std::string::npos) << settings;
    // Measured anew, because the changed label has a different width and so a different centre to
    // click.
    const SDL_Rect on = dailyButtonRect("Daily course: on");
    EXPECT_TRUE(shownInTextColour(on)) << "the new label, where the pointer is not";
    runOptionsWith([&] { clickAt(centreOf(on)); });
    EXPECT_FALSE(dailyCourse);
}

TEST_F(ReplayScreensTest, TheDailyCourseButtonLightsByTheButtonRule)
{
    const SDL_Rect off = dailyButtonRect("Daily course: off");
    const SDL_Point back = centreOf(optionsBackRect());
    visitScreen({Screen::options,
                 runOptionsScreen,
                 optionsFlags,
                 {{Screen::options, [] {}}, {Screen::options, [back] { clickAt(back); }}}},
                [&] { moveTo(centreOf(off)); });
    EXPECT_TRUE(litInHover(off));
    EXPECT_FALSE(dailyCourse) << "hover alone switches nothing";
}

TEST_F(ReplayScreensTest, TheDailyCourseButtonOverlapsNothingOnTheOptionsScreen)
{
    const SDL_Rect title = textRect(fontBar90, "Options", 0, optionsTitleY);
    const SDL_Rect prompt = textRect(fontBar50, "Select character", 0, optionsPromptY);
    // The title and the prompt are measured at x = 0 for their size only, and centred here. The
    // sound label is taken with "off", its longer wording.
    const SDL_Rect others[] = {
        {centredX(title.w), title.y, title.w, title.h},
        {centredX(prompt.w), prompt.y, prompt.w, prompt.h},
        char1IconRect,
        char2IconRect,
        optionsBackRect(),
        optionsExitRect(),
        textRect(fontBar50, "Sound: off", optionsSoundAt.x, optionsSoundAt.y),
    };
    const SDL_Rect window{0, 0, windowWidth, windowHeight};
    for (const char* label : {"Daily course: off", "Daily course: on"}) {
        const SDL_Rect daily = dailyButtonRect(label);
        // The part inside the window equals the whole rect only when nothing sticks out. In a
        // window 640 wide, a rect 50 wide at x = 600 would be cut to 40 and fail.
        SDL_Rect inside{};
        ASSERT_TRUE(SDL_IntersectRect(&daily, &window, &inside));
        EXPECT_TRUE(SDL_RectEquals(&inside, &daily)) << label << ": wholly in the window";
        for (const SDL_Rect& other : others) {
            // SDL does not count rects that merely share an edge as intersecting, so a neighbour
            // may touch the button.
            EXPECT_FALSE(SDL_HasIntersection(&daily, &other))
                << label << " and the item at " << other.x << ", " << other.y;
        }
    }
}

}  // namespace
