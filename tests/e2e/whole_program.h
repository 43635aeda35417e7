// A fixture that runs the real game on a private X server and plays it as a
// player does: it waits for what the window shows, then presses keys, moves
// and clicks the mouse or asks to close the window.
#pragma once

#include "e2e/game_process.h"
#include "e2e/screen_facts.h"
#include "e2e/x_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;

// Generous: a sanitizer build under a full machine is many times slower
// than a player's game, and nothing here measures speed.
constexpr std::chrono::milliseconds screenLimit = 20s;
constexpr std::chrono::milliseconds exitLimit = 30s;

// What the game returns when the player quits.
constexpr int quitStatus = 0;

constexpr SDL_Point emptySpot{10, 10};  // on no button of any screen

class WholeProgramTest : public ::testing::Test {
protected:
    WholeProgramTest() = default;
    // On an X screen of another size, e.g. "1920x1080x24".
    explicit WholeProgramTest(const std::string& screen) : x(screen) {}

    // Checks the game's standard error for sanitizer reports.
    void TearDown() override;

    // Starts the game in a working directory (where it reads images/), with
    // command-line options.
    void launchGame(const std::string& workingDirectory = ".",
                    const std::vector<std::string>& options = {});
    // Starts it and waits for its window to show.
    void startGame(const std::string& workingDirectory = ".",
                   const std::vector<std::string>& options = {});

    // Waits until the window shows a screen, and returns that screenshot;
    // fails the test (and returns an empty one) when it does not come.
    Screenshot waitForScreen(ShownScreen expected, std::chrono::milliseconds limit = screenLimit);

    // Waits until a screenshot satisfies a condition, described for the
    // failure message.
    Screenshot waitFor(const std::function<bool(const Screenshot&)>& condition,
                       const std::string& description,
                       std::chrono::milliseconds limit = screenLimit);

    Screenshot screenshot() { return x.screenshot(window); }

    // Waits until each button shows as wanted.
    void expectLooks(const std::vector<SDL_Rect>& buttons, const std::vector<ButtonLook>& wanted,
                     const std::string& when);

    // Player input, with positions in window pixels.
    void keyDown(const std::string& key);
    void keyUp(const std::string& key);
    void press(const std::string& key);  // down, then up
    void moveTo(int px, int py);
    void moveTo(const SDL_Rect& area);  // to the middle of an area
    void click(int px, int py);         // the left button
    void click(const SDL_Rect& area);
    void closeWindow();

    // The game's exit status once it has ended; fails when it runs on.
    std::optional<int> exitStatus(std::chrono::milliseconds limit = exitLimit);

    // Waits for the main menu, closes the window there and expects the game
    // to end as a player's quit does, having printed nothing.
    void quitFromTheMenu();

    XSession x;
    std::unique_ptr<GameProcess> game;
    XWindowId window = 0;

private:
    void xdotool(const std::string& arguments);
    void keepForInspection(const Screenshot& shot);
};
