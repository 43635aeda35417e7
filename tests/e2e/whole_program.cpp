/*
 * Drives the real game as a child process and judges it by what its window shows. Input methods
 * turn into xdotool commands, while waiting means polling screenshots: waitFor does the loop, and
 * waitForScreen and expectLooks only hand it a condition. The process and the window id are shared
 * state, so a launch must come first, and waits and input also need the window to have been found.
 */
#include "e2e/whole_program.h"

#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>

namespace {

constexpr auto windowLimit = 30s;
// Serves both as the time given to one window search in startGame and as the pause between
// screenshots in waitFor.
constexpr auto screenPoll = 5ms;

// What the sanitizers print when they find something; a sanitizer build of
// the game must never print any of them.
const char* const sanitizerReports[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                                        "runtime error:", "WARNING: ThreadSanitizer"};

// Parameterized tests have slashes in their names, which a file name can't hold:
// WholeProgram/HostileFileTest becomes WholeProgram_HostileFileTest. Call it only while a test
// runs, since there is no current test info otherwise.
std::string testName()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    return name;
}

}  // namespace

void WholeProgramTest::TearDown()
{
    // A test can fail in its set-up, before anything was launched.
    if (!game) {
        return;
    }
    if (game->running()) {
        game->waitForExit(0ms);  // the test failed before it quit; end the game
    }
    // Read after the game has ended, because leak reports are printed at exit.
    const std::string errors = game->errors();
    for (const char* report : sanitizerReports) {
        EXPECT_EQ(errors.find(report), std::string::npos) << errors;
    }
}

void WholeProgramTest::launchGame(const std::string& workingDirectory,
                                  const std::vector<std::string>& options)
{
    // A second launch in one test replaces the earlier process object, so read that run's output
    // and status first.
    game = std::make_unique<GameProcess>(PIVRA_GAME, workingDirectory, x.displayName(), options);
}

void WholeProgramTest::startGame(const std::string& workingDirectory,
                                 const std::vector<std::string>& options)
{
    launchGame(workingDirectory, options);
    // The window is ready for input once it shows the game's first frame.
    const auto deadline = std::chrono::steady_clock::now() + windowLimit;
    // A game that ends during start-up stops the wait at once instead of using up the limit.
    while (std::chrono::steady_clock::now() < deadline && game->running()) {
        const std::optional<XWindowId> found = x.findWindow("Pivra Lusko", screenPoll);
        if (found && screenShown(x.screenshot(*found)) != ShownScreen::unknown) {
            window = *found;
            // No window manager gives it the keyboard, so the test does.
            xdotool("windowfocus --sync " + std::to_string(window));
            return;
        }
    }
    // FAIL leaves only this function; the calling test goes on unless it checks for the failure.
    FAIL() << "no game window; the game printed: " << game->output() << game->errors();
}

Screenshot WholeProgramTest::waitForScreen(ShownScreen expected, std::chrono::milliseconds limit)
{
    std::ostringstream description;
    description << expected;
    return waitFor([expected](const Screenshot& shot) { return screenShown(shot) == expected; },
                   description.str(), limit);
}

Screenshot WholeProgramTest::waitFor(const std::function<bool(const Screenshot&)>& condition,
                                     const std::string& description,
                                     std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    Screenshot shot;
    // The condition is tried at least once, even with a limit of zero, and is never given an empty
    // screenshot, so it may read pixels unchecked.
    do {
        shot = screenshot();
        if (!shot.empty() && condition(shot)) {
            return shot;
        }
        std::this_thread::sleep_for(screenPoll);
    } while (std::chrono::steady_clock::now() < deadline && game->running());
    keepForInspection(shot);
    // Not fatal: the caller carries on with an empty screenshot and must check for that before
    // reading pixels.
    ADD_FAILURE() << "waited in vain for " << description << "; the window shows "
                  << screenShown(shot) << (game->running() ? "" : " and the game has ended");
    return Screenshot{};
}

void WholeProgramTest::keepForInspection(const Screenshot& shot)
{
    if (shot.empty()) {
        return;
    }
    std::filesystem::create_directories("e2e-screens");
    // Named by test alone, so a later failed wait in the same test uses the same path.
    const std::string path = "e2e-screens/" + testName() + ".ppm";
    shot.savePpm(path);
    std::cout << "last screenshot kept in " << std::filesystem::absolute(path) << '\n';
}

void WholeProgramTest::expectLooks(const std::vector<SDL_Rect>& buttons,
                                   const std::vector<ButtonLook>& wanted, const std::string& when)
{
    // Looks pair with buttons by index, so wanted needs at least as many entries. All must match
    // in one and the same screenshot.
    waitFor(
        [&](const Screenshot& shot) {
            for (size_t i = 0; i < buttons.size(); ++i) {
                if (buttonLook(shot, buttons[i]) != wanted[i]) {
                    return false;
                }
            }
            return true;
        },
        when);
}

void WholeProgramTest::xdotool(const std::string& arguments)
{
    EXPECT_TRUE(x.xdotool(arguments)) << "xdotool " << arguments;
}

void WholeProgramTest::keyDown(const std::string& key)
{
    xdotool("keydown " + key);
}

void WholeProgramTest::keyUp(const std::string& key)
{
    xdotool("keyup " + key);
}

void WholeProgramTest::press(const std::string& key)
{
    xdotool("keydown " + key + " keyup " + key);
}

void WholeProgramTest::moveTo(int px, int py)
{
    xdotool("mousemove --window " + std::to_string(window) + " " + std::to_string(px) + " " +
            std::to_string(py));
}

void WholeProgramTest::moveTo(const SDL_Rect& area)
{
    const SDL_Point middle = centreOf(area);
    moveTo(middle.x, middle.y);
}

void WholeProgramTest::click(int px, int py)
{
    // The click command names no position and acts where the pointer is, so the move comes first.
    moveTo(px, py);
    xdotool("click 1");
}

void WholeProgramTest::click(const SDL_Rect& area)
{
    const SDL_Point middle = centreOf(area);
    click(middle.x, middle.y);
}

void WholeProgramTest::closeWindow()
{
    EXPECT_TRUE(x.requestClose(window));
}

std::optional<int> WholeProgramTest::exitStatus(std::chrono::milliseconds limit)
{
    // On a timeout the result is empty, which equals no status, so a caller's comparison fails
    // too.
    const std::optional<int> status = game->waitForExit(limit);
    EXPECT_TRUE(status) << "the game was still running after " << limit.count() << " ms";
    return status;
}

void WholeProgramTest::quitFromTheMenu()
{
    // Closing the window during a flight only leaves the flight, so the menu must show first.
    waitForScreen(ShownScreen::mainMenu);
    closeWindow();
    EXPECT_EQ(exitStatus(), quitStatus);
    EXPECT_EQ(game->output(), "");
}
