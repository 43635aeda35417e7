// Floods of input through the real X server: the game must neither crash,
// nor leak, nor grow while it takes them. A sanitizer build of the same
// tests adds AddressSanitizer's and LeakSanitizer's judgement at exit.
#include "e2e/whole_program.h"
#include "platform/sdl_state.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

constexpr int motionCount = 100000;
constexpr int warmUpMotions = 10000;
constexpr int spacePresses = 1000;
constexpr auto heldKeyTime = 1500ms;  // long enough for the server's key repeat
constexpr int quickCloses = 20;
// A flap lifts the player a step a frame for 200 ms: about 96 pixels at 60
// frames a second. Repeats taken as flaps would carry it out of the window.
constexpr int oneFlapRise = 12 * verticalStep;

// Growth allowed over a flood once the game has warmed up: allocator slack,
// far below what a texture or a surface left behind per event would add.
constexpr long growthCeilingKilobytes = 8 * 1024;
// AddressSanitizer keeps freed memory in quarantine on purpose, so resident
// memory says nothing there; its leak check at exit judges instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool residentMemoryTells = false;
#else
constexpr bool residentMemoryTells = true;
#endif

// The test's whole time, as CTest gives it (tests/e2e/CMakeLists.txt), less
// the X server's start (at most 15 s) and what quitting from the menu may
// take: the game's start and every long wait of a flood come out of it, so
// that a slow machine fails the test with its reason, not by CTest's
// timeout.
constexpr std::chrono::seconds testLimit{PIVRA_TEST_TIMEOUT_SECONDS};
constexpr auto floodLimit = testLimit - 15s - screenLimit - exitLimit;
static_assert(floodLimit > 120s, "a flood's waits need about two minutes on a busy machine");

class EventFloodTest : public WholeProgramTest {
protected:
    void SetUp() override
    {
        startGame();
        waitForScreen(ShownScreen::mainMenu);
    }

    // What is left of the flood's time.
    std::chrono::milliseconds timeLeft() const
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            floodDeadline - std::chrono::steady_clock::now());
        return std::max(left, std::chrono::milliseconds(0));
    }

    // Holds a key down for a while; returns the key presses that reached
    // the game's window meanwhile, the first one and the server's repeats.
    int holdKey(const std::string& key, const std::function<void()>& whileHeld)
    {
        x.countKeyPresses(window);
        keyDown(key);
        whileHeld();
        keyUp(key);
        return x.keyPressesCounted(window);
    }

    // Counted once the X server has started: the base class starts it first.
    const std::chrono::steady_clock::time_point floodDeadline =
        std::chrono::steady_clock::now() + floodLimit;

    // Pointer moves, alternately onto the Play and the Options button.
    std::string motionsOverTheMenuButtons(int count) const
    {
        const std::string prefix = "mousemove --window " + std::to_string(window) + " ";
        const SDL_Point play = centreOf(menuPlayRect());
        const SDL_Point options = centreOf(menuOptionsRect());
        std::string script;
        for (int i = 0; i < count; ++i) {
            const SDL_Point& to = i % 2 == 0 ? play : options;
            script += prefix + std::to_string(to.x) + " " + std::to_string(to.y) + "\n";
        }
        return script;
    }

    // Every motion before it has been handled once a last move over no
    // button has turned every menu button idle again.
    void waitUntilTheMotionsAreHandled()
    {
        moveTo(emptySpot.x, emptySpot.y);
        waitFor(
            [](const Screenshot& shot) {
                return screenShown(shot) == ShownScreen::mainMenu &&
                       buttonLook(shot, menuPlayRect()) == ButtonLook::idle &&
                       buttonLook(shot, menuOptionsRect()) == ButtonLook::idle;
            },
            "the menu with every button idle after the motions", timeLeft());
    }

    // The highest the player's sprite reaches in the flight frames of a
    // while: the smallest top row seen.
    int highestPlayerTopFor(std::chrono::milliseconds time)
    {
        const auto end = std::chrono::steady_clock::now() + time;
        int highest = windowHeight;
        while (std::chrono::steady_clock::now() < end) {
            const Screenshot shot = screenshot();
            if (screenShown(shot) == ShownScreen::flight) {
                const std::optional<RowSpan> rows = playerRows(shot);
                highest = std::min(highest, rows ? rows->top : -startPlayerRect.h);
            }
        }
        return highest;
    }
};

TEST_F(EventFloodTest, AHundredThousandMotionsOverTheMenuButtons)
{
    ASSERT_TRUE(x.xdotoolScript(motionsOverTheMenuButtons(warmUpMotions)));
    waitUntilTheMotionsAreHandled();
    const long warmedUp = game->residentKilobytes();

    ASSERT_TRUE(x.xdotoolScript(motionsOverTheMenuButtons(motionCount - warmUpMotions)));
    waitUntilTheMotionsAreHandled();
    if (residentMemoryTells) {
        EXPECT_LT(game->residentKilobytes() - warmedUp, growthCeilingKilobytes);
    }
    quitFromTheMenu();
}

TEST_F(EventFloodTest, AThousandSpacePressesInOneFlight)
{
    press("Return");
    waitForScreen(ShownScreen::flight);
    // Each press keeps the player rising for a while, so the flight cannot
    // end before the last one has been taken.
    std::string script;
    for (int i = 0; i < spacePresses; ++i) {
        script += "keydown --delay 0 space\nkeyup --delay 0 space\n";
    }
    ASSERT_TRUE(x.xdotoolScript(script));
    waitForScreen(ShownScreen::gameOver, timeLeft());
    press("Escape");
    quitFromTheMenu();
}

// The server repeats a held key: Return on the menu, Space in a flight and
// Escape on the game-over screen. Only the first key-down of each counts for
// anything, and the repeats must not harm the game. That the repeats came is
// counted at the window.
TEST_F(EventFloodTest, HeldKeysRepeatOnEveryScreen)
{
    const auto wait = [] { std::this_thread::sleep_for(heldKeyTime); };
    EXPECT_GT(holdKey("Return", wait), 1) << "no repeat of Return reached the window";
    waitForScreen(ShownScreen::flight);
    int highestTop = windowHeight;
    EXPECT_GT(holdKey("space", [&] { highestTop = highestPlayerTopFor(heldKeyTime); }), 1)
        << "no repeat of Space reached the window";
    EXPECT_GT(highestTop, startPlayerRect.y - 2 * oneFlapRise)
        << "the repeats of a held Space flapped too";
    waitForScreen(ShownScreen::gameOver, timeLeft());
    EXPECT_GT(holdKey("Escape", wait), 1) << "no repeat of Escape reached the window";
    quitFromTheMenu();
}

TEST_F(EventFloodTest, ClosesInQuickSuccessionOnTheMenu)
{
    for (int i = 0; i < quickCloses; ++i) {
        closeWindow();
    }
    EXPECT_EQ(exitStatus(), quitStatus);
    EXPECT_EQ(game->output(), "");
}

TEST_F(EventFloodTest, ClosesInQuickSuccessionDuringAFlight)
{
    press("Return");
    waitForScreen(ShownScreen::flight);
    for (int i = 0; i < quickCloses; ++i) {
        closeWindow();
    }
    // The first close ends the flight and leads back to the menu; each close
    // that reaches the menu ends the game, but the flight may have taken
    // them all. So the test closes the window again whenever it sees the
    // menu, until the game has ended. A close sent as the window goes only
    // brings an X error, which the session ignores.
    const auto deadline = std::chrono::steady_clock::now() + exitLimit;
    while (game->running() && std::chrono::steady_clock::now() < deadline) {
        if (screenShown(screenshot()) == ShownScreen::mainMenu) {
            closeWindow();
        }
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(exitStatus(), quitStatus);
    EXPECT_EQ(game->output(), "");
}

}  // namespace
