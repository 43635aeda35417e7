#include "core/game_state.h"
#include "platform/video.h"
#include "shell/shutdown.h"
#include "support/headless.h"

#include <sys/wait.h>

#include <cstdio>
#include <string>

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

struct GameRun {
    std::string output;
    int status;
};

GameRun runGame(const std::string& environment)
{
    FILE* pipe = popen((environment + " " PIVRA_GAME).c_str(), "r");
    GameRun run{"", -1};
    char buffer[256];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.output.append(buffer, got);
    }
    const int waited = pclose(pipe);
    run.status = WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
    return run;
}

// Without a display SDL would fall back to drawing offscreen, unseen.
TEST(Program, WithoutADisplayItSaysSoAndEndsWithStatusOne)
{
    const GameRun run = runGame("timeout 10 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.output, "No display found: start Pivra Lusko in a desktop session "
                          "(DISPLAY or WAYLAND_DISPLAY is not set).\n");
    EXPECT_EQ(run.status, 1);
}

// A display that is named but cannot be opened is not blamed on an unset
// variable: the message names it and gives SDL's reason.
TEST(Program, ADisplayThatCannotBeOpenedIsNamedWithSdlsReason)
{
    const GameRun run =
        runGame("timeout 10 env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:987 2>/dev/null");
    const std::string start = "No display found: the display that DISPLAY names (:987) could not "
                              "be opened: ";
    EXPECT_EQ(run.output.rfind(start, 0), 0u) << run.output;
    EXPECT_GT(run.output.size(), start.size() + 1) << "SDL's reason follows";
    EXPECT_EQ(run.output.back(), '\n');
    EXPECT_EQ(run.status, 1);
}

TEST(Program, ADriverAskedForIsUsedWithoutADisplay)
{
    // The offscreen driver's EGL keeps what it allocated until the process
    // ends; what the game itself frees is checked by every other test.
    const GameRun run = runGame("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "
                                "SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "
                                "ASAN_OPTIONS=detect_leaks=0 "
                                "timeout --preserve-status -s INT 2");
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.status, 0) << "ended by the interrupt as by a window close";
}

}  // namespace
