// The window as a player meets it on a desktop: resized, made fullscreen
// and back, and a flight paused for a while.
#include "e2e/child_process.h"
#include "e2e/whole_program.h"

#include "platform/sdl_state.h"
#include "support/files.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <thread>

namespace {

constexpr int quitStatus = 0;
const Rgb black{0, 0, 0};
const Rgb white{255, 255, 255};

// Where the picture lies in a window of any size: scaled by the larger
// factor that fits both ways, centred, with black bars on the spare sides.
struct Placement {
    double scale;
    int barX;
    int barY;
};

Placement placementIn(int width, int height)
{
    const double scale = std::min(static_cast<double>(width) / windowWidth,
                                  static_cast<double>(height) / windowHeight);
    return {scale, static_cast<int>((width - windowWidth * scale) / 2),
            static_cast<int>((height - windowHeight * scale) / 2)};
}

// The window point where a logical point shows.
SDL_Point scaledPoint(const Screenshot& shot, SDL_Point logical)
{
    const Placement p = placementIn(shot.width, shot.height);
    return {p.barX + static_cast<int>((logical.x + 0.5) * p.scale),
            p.barY + static_cast<int>((logical.y + 0.5) * p.scale)};
}

// The picture read back at its logical size, a pixel from the middle of each
// scaled one, so that the screen facts apply to it as to a 640 x 480 window.
Screenshot atLogicalSize(const Screenshot& shot)
{
    Screenshot logical;
    if (shot.empty()) {
        return logical;
    }
    logical.width = windowWidth;
    logical.height = windowHeight;
    for (int y = 0; y < windowHeight; ++y) {
        for (int x = 0; x < windowWidth; ++x) {
            const SDL_Point at = scaledPoint(shot, {x, y});
            logical.pixels.push_back(shot.at(at.x, at.y));
        }
    }
    return logical;
}

// A window manager on the test's display, for fullscreen; ended by its pid.
class WindowManager {
public:
    explicit WindowManager(const std::string& display)
    {
        ChildSetup setup;
        setup.arguments = {"openbox"};
        for (char** entry = environ; *entry; ++entry) {
            if (std::string(*entry).rfind("DISPLAY=", 0) != 0) {
                setup.environment.push_back(*entry);
            }
        }
        setup.environment.push_back("DISPLAY=" + display);
        setup.orphanSignal = SIGTERM;
        pid = spawnChild(setup);
    }
    ~WindowManager()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool started() const { return pid > 0; }

private:
    pid_t pid = -1;
};

class WindowTest : public WholeProgramTest {
protected:
    WindowTest() = default;
    explicit WindowTest(const std::string& screen) : WholeProgramTest(screen) {}

    // Starts the game with options and finds its window, which need not
    // show a picture at its logical size.
    void startGameAtAnySize(const std::vector<std::string>& options = {})
    {
        launchGame(".", options);
        const std::optional<XWindowId> found = x.findWindow("Pivra Lusko", screenLimit);
        ASSERT_TRUE(found) << "no game window; the game printed: " << game->output()
                           << game->errors();
        window = *found;
    }

    Screenshot waitForSize(int width, int height)
    {
        return waitFor(
            [=](const Screenshot& shot) { return shot.width == width && shot.height == height; },
            "a " + std::to_string(width) + " x " + std::to_string(height) + " window");
    }

    Screenshot waitForScaledScreen(ShownScreen expected)
    {
        return waitFor(
            [=](const Screenshot& shot) { return screenShown(atLogicalSize(shot)) == expected; },
            std::string(screenName(expected)) + " at logical size");
    }

    void clickScaled(const Screenshot& shot, const SDL_Rect& logicalArea)
    {
        const SDL_Point at = scaledPoint(shot, centreOf(logicalArea));
        click(at.x, at.y);
    }

    void quitFromTheMenu()
    {
        closeWindow();
        EXPECT_EQ(exitStatus(), quitStatus);
        EXPECT_EQ(game->output(), "");
    }
};

TEST_F(WindowTest, AResizedWindowShowsTheScaledPictureBetweenBarsAndClicksLandOnItsButtons)
{
    startGame();
    // At the top left corner, so that the larger window stays on the screen.
    ASSERT_TRUE(x.xdotool("windowmove " + std::to_string(window) + " 0 0 windowsize " +
                          std::to_string(window) + " 800 540"));
    // 1.125 times: 720 x 540, with 40 px bars left and right. Until the
    // game has drawn a frame at the new size, the server shows what it had,
    // which may pass for the menu without the bars: the test waits for both.
    const Screenshot menu = waitFor(
        [](const Screenshot& shot) {
            return shot.width == 800 && shot.height == 540 &&
                   screenShown(atLogicalSize(shot)) == ShownScreen::mainMenu &&
                   shot.count({0, 0, 40, 540}, black) == 40 * 540 &&
                   shot.count({760, 0, 40, 540}, black) == 40 * 540;
        },
        "the menu at 1.125 times between black bars");
    ASSERT_FALSE(menu.empty());
    EXPECT_GT(menu.count({40, 0, 720, 540}, white), 200000) << "the menu's white";
    clickScaled(menu, menuOptionsRect());
    const Screenshot options = waitForScaledScreen(ShownScreen::options);
    clickScaled(options, optionsBackRect());
    waitForScaledScreen(ShownScreen::mainMenu);
    quitFromTheMenu();
}

TEST_F(WindowTest, F11AndAltReturnFillTheScreenAndGiveTheWindowBack)
{
    startGame();
    // Started after the window shows, so that the window is found as the
    // game made it; the manager then takes it in.
    WindowManager manager(x.displayName());
    ASSERT_TRUE(manager.started());
    ASSERT_TRUE(x.waitUntilManaged(window, screenLimit));
    ASSERT_TRUE(x.xdotool("windowfocus --sync " + std::to_string(window)));
    const Screenshot before = waitForScreen(ShownScreen::mainMenu);
    for (const char* key : {"F11", "alt+Return"}) {
        press(key);
        // Xvfb's screen is 800 x 600: 1.25 times the picture, without bars.
        // The window may grow a frame before the picture is drawn into it.
        waitFor(
            [](const Screenshot& shot) {
                return shot.width == 800 && shot.height == 600 &&
                       screenShown(atLogicalSize(shot)) == ShownScreen::mainMenu;
            },
            std::string("the main menu filling the screen after ") + key);
        press(key);
        waitForSize(before.width, before.height);
        // The Return of Alt+Return started no flight: one would have ended
        // on the game-over screen by now.
        std::this_thread::sleep_for(3s);
        waitForScreen(ShownScreen::mainMenu, 2s);
    }
    quitFromTheMenu();
}

std::string savedSettings()
{
    return readFile(std::string(getenv("XDG_CONFIG_HOME")) + "/pivra-lusko/settings");
}

// The settings file once it holds this text; what it holds at the limit.
std::string waitForSettings(const std::string& expected)
{
    const auto deadline = std::chrono::steady_clock::now() + screenLimit;
    std::string saved = savedSettings();
    while (saved != expected && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
        saved = savedSettings();
    }
    return saved;
}

// --fullscreen and --windowed choose for one run: whatever else the run
// saves, the setting on file stays as it was, and the next plain start
// opens as the file says. Under a window manager, which makes fullscreen
// real, started before the game so that it takes the window in at once.
class RunOnlyOptionTest : public WindowTest {
protected:
    void SetUp() override
    {
        std::filesystem::remove_all(std::string(getenv("XDG_CONFIG_HOME")) + "/pivra-lusko");
        ASSERT_TRUE(manager.started());
        // Running, and past its own start: a window shown while it still
        // starts may never be taken in.
        ASSERT_TRUE(x.syncWithWindowManager(screenLimit));
    }

    // Starts the game, and returns once the manager has acted on its
    // request to fill the screen, if it made one.
    void startManaged(const std::vector<std::string>& options)
    {
        startGameAtAnySize(options);
        ASSERT_TRUE(x.waitUntilManaged(window, screenLimit));
        waitForScaledScreen(ShownScreen::mainMenu);
        ASSERT_TRUE(x.syncWithWindowManager(screenLimit));
        ASSERT_TRUE(x.xdotool("windowfocus --sync " + std::to_string(window)));
    }

    void expectWindowSize(int width, int height, const char* when)
    {
        const Screenshot shot = screenshot();
        EXPECT_EQ(shot.width, width) << when;
        EXPECT_EQ(shot.height, height) << when;
    }

    WindowManager manager{x.displayName()};
};

TEST_F(RunOnlyOptionTest, FullscreenForOneRunIsNeverSaved)
{
    startManaged({"--fullscreen"});
    expectWindowSize(800, 600, "--fullscreen fills the screen");
    press("m");  // saves the settings
    EXPECT_EQ(waitForSettings("character=1\nsound=off\nfullscreen=off\ndaily-course=off\n"),
              "character=1\nsound=off\nfullscreen=off\ndaily-course=off\n");
    quitFromTheMenu();

    startManaged({});
    expectWindowSize(windowWidth, windowHeight, "the next plain start opens a window");
    quitFromTheMenu();
}

TEST_F(RunOnlyOptionTest, ASavedFullscreenOpensWindowedForOneRunAndStaysSaved)
{
    writeFile(std::string(getenv("XDG_CONFIG_HOME")) + "/pivra-lusko/settings",
              "character=1\nsound=on\nfullscreen=on\n");
    startManaged({"--windowed"});
    expectWindowSize(windowWidth, windowHeight, "--windowed opens a window");
    press("m");
    EXPECT_EQ(waitForSettings("character=1\nsound=off\nfullscreen=on\ndaily-course=off\n"),
              "character=1\nsound=off\nfullscreen=on\ndaily-course=off\n");
    quitFromTheMenu();

    startManaged({});
    expectWindowSize(800, 600, "the next plain start fills the screen");
    quitFromTheMenu();
}

// On a screen big enough for the picture at twice its size, with room for
// a title bar, the window opens at twice the size and shows it whole.
class BigScreenTest : public WindowTest {
protected:
    BigScreenTest() : WindowTest("1920x1080x24") {}
};

TEST_F(BigScreenTest, TheWindowOpensAtTwiceThePicturesSize)
{
    startGameAtAnySize();
    const Screenshot menu = waitForScaledScreen(ShownScreen::mainMenu);
    EXPECT_EQ(menu.width, 2 * windowWidth);
    EXPECT_EQ(menu.height, 2 * windowHeight);
    ASSERT_EQ(menu.width, 2 * windowWidth);
    ASSERT_EQ(menu.height, 2 * windowHeight);
    // Each picture pixel fills two by two window pixels, from the corner on:
    // no bars, no blur.
    int unevenPixels = 0;
    for (int py = 0; py < windowHeight; ++py) {
        for (int px = 0; px < windowWidth; ++px) {
            const Rgb corner = menu.at(2 * px, 2 * py);
            unevenPixels +=
                !(menu.at(2 * px + 1, 2 * py) == corner && menu.at(2 * px, 2 * py + 1) == corner &&
                  menu.at(2 * px + 1, 2 * py + 1) == corner);
        }
    }
    EXPECT_EQ(unevenPixels, 0);
    quitFromTheMenu();
}

// Without the pause the flight would have crashed two seconds in.
TEST_F(WindowTest, AFlightPausedByPForThreeSecondsStaysAndGoesOnToAGameOver)
{
    startGame();
    press("Return");
    waitForScreen(ShownScreen::flight);
    press("p");
    const SDL_Rect title{0, 150, windowWidth, 90};
    const Screenshot paused =
        waitFor([&](const Screenshot& shot) { return shot.count(title, white) > 200; },
                "\"Paused\" over the flight");
    std::this_thread::sleep_for(3s);
    const Screenshot later = screenshot();
    ASSERT_FALSE(later.empty());
    EXPECT_TRUE(later.pixels == paused.pixels) << "the paused frame stays as it was";
    press("p");
    waitForScreen(ShownScreen::gameOver);
    press("Escape");
    waitForScreen(ShownScreen::mainMenu);
    quitFromTheMenu();
}

}  // namespace
