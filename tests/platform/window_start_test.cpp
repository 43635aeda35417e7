#include "platform/sdl_state.h"
#include "platform/video.h"
#include "shell/shutdown.h"
#include "support/headless.h"
#include "support/program_run.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace {

// Each test starts and stops SDL itself, as main does.
class WindowStartTest : public ::testing::Test {
protected:
    void SetUp() override { resetGameState(); }
    void TearDown() override { shutDown(); }
};

bool windowHas(Uint32 flags)
{
    return (SDL_GetWindowFlags(window) & flags) == flags;
}

TEST_F(WindowStartTest, TheWindowIsResizableAndOpensAsTheSettingSays)
{
    for (const bool saved : {false, true}) {
        fullscreen = saved;
        ASSERT_TRUE(initVideo());
        EXPECT_TRUE(windowHas(SDL_WINDOW_RESIZABLE));
        EXPECT_EQ(windowHas(SDL_WINDOW_FULLSCREEN_DESKTOP), saved);
        int width = 0;
        int height = 0;
        SDL_RenderGetLogicalSize(renderer, &width, &height);
        EXPECT_EQ(width, windowWidth);
        EXPECT_EQ(height, windowHeight);
        shutDown();
    }
}

TEST_F(WindowStartTest, TogglingFullscreenFlipsTheSettingAndTheWindow)
{
    ASSERT_TRUE(initVideo());
    EXPECT_TRUE(toggleFullscreen());
    EXPECT_TRUE(fullscreen);
    EXPECT_TRUE(windowHas(SDL_WINDOW_FULLSCREEN_DESKTOP));
    EXPECT_TRUE(toggleFullscreen());
    EXPECT_FALSE(fullscreen);
    EXPECT_FALSE(windowHas(SDL_WINDOW_FULLSCREEN_DESKTOP));
}

ProgramRun runGame(const std::string& environment)
{
    return runProgram(environment + " " PIVRA_GAME);
}

// Without a display SDL would fall back to drawing offscreen, unseen.
TEST(Program, WithoutADisplayItSaysSoAndEndsWithStatusOne)
{
    const ProgramRun run =
        runGame("timeout 10 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.output, "No display found: start Pivra Lusko in a desktop session "
                          "(DISPLAY or WAYLAND_DISPLAY is not set).\n");
    EXPECT_EQ(run.status, 1);
}

// A display that is named but cannot be opened is not blamed on an unset
// variable: the message names it and gives SDL's reason.
TEST(Program, ADisplayThatCannotBeOpenedIsNamedWithSdlsReason)
{
    const ProgramRun run =
        runGame("timeout 10 env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:987 2>/dev/null");
    const std::string start = "No display found: the display that DISPLAY names (:987) could not "
                              "be opened: ";
    EXPECT_EQ(run.output.rfind(start, 0), 0u) << run.output;
    EXPECT_GT(run.output.size(), start.size() + 1) << "SDL's reason follows";
    EXPECT_EQ(run.output.back(), '\n');
    EXPECT_EQ(run.status, 1);
}

// Whether a process catches SIGINT: SDL's handler, which makes an interrupt
// a request to quit, is in place once its events have started.
bool catchesInterrupts(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "SigCgt:") {
            std::string mask;
            status >> mask;
            return ((std::stoull(mask, nullptr, 16) >> (SIGINT - 1)) & 1u) != 0;
        }
        status.ignore(1 << 12, '\n');
    }
    return false;
}

TEST(Program, ADriverAskedForIsUsedWithoutADisplay)
{
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        close(output[0]);
        dup2(output[1], STDOUT_FILENO);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The offscreen driver's EGL keeps what it allocated until the
        // process ends; what the game itself frees every other test checks.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execl(PIVRA_GAME, PIVRA_GAME, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(output[1]);
    // The interrupt goes out once the game would take it as a quit, not
    // after a fixed time: sooner it would end the game by the signal.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!catchesInterrupts(game) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(catchesInterrupts(game)) << "the game never took interrupts";
    kill(game, SIGINT);
    const std::string printed = readToEnd(output[0]);
    int status = 0;
    ASSERT_EQ(waitpid(game, &status, 0), game);
    EXPECT_EQ(printed, "");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "ended by the interrupt as by a window close";
}

}  // namespace
