#include "platform/assets.h"
#include "platform/sdl_state.h"
#include "platform/video.h"
#include "shell/shutdown.h"
#include "support/headless.h"
#include "support/program_run.h"

#include <stdlib.h>

namespace {

// Each test starts and stops SDL itself, as main does.
class ShutDownTest : public ::testing::Test {
protected:
    void SetUp() override { resetGameState(); }
    void TearDown() override { setenv("SDL_RENDER_DRIVER", "software", 1); }
};

void expectNothingLeft()
{
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(renderer, nullptr);
    EXPECT_EQ(backgroundTexture, nullptr);
    EXPECT_EQ(startTexture, nullptr);
    EXPECT_EQ(liveTextureCount(), 0);
}

TEST_F(ShutDownTest, AfterNothingWasStarted)
{
    shutDown();
    expectNothingLeft();
}

TEST_F(ShutDownTest, AfterTheRendererCouldNotBeMade)
{
    // The dummy video driver has no accelerated renderer unless the software
    // one is asked for, so this start-up fails at the renderer.
    unsetenv("SDL_RENDER_DRIVER");
    bool started = true;
    EXPECT_EQ(capturedOutput([&] { started = initVideo(); }), "Renderer could not be created!");
    EXPECT_FALSE(started);
    EXPECT_NE(window, nullptr) << "the window stays for shutDown to release";
    shutDown();
    expectNothingLeft();
}

TEST_F(ShutDownTest, AfterVideoStartedAndTheWindowIsTitled)
{
    ASSERT_TRUE(initVideo());
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Pivra Lusko");
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    shutDown();
    expectNothingLeft();
}

TEST_F(ShutDownTest, AfterAFailedAssetLoad)
{
    ScratchImages images;
    images.remove("enemy.bmp");
    ASSERT_TRUE(initVideo());
    bool loaded = true;
    EXPECT_EQ(capturedOutput([&] { loaded = loadAssets(); }),
              "Image could not be loadedEnemy could not be loaded");
    EXPECT_FALSE(loaded);
    EXPECT_EQ(bottomObstacleTexture, nullptr);
    EXPECT_NE(topObstacleTexture, nullptr);
    shutDown();
    expectNothingLeft();
}

TEST_F(ShutDownTest, AfterAFullStart)
{
    ASSERT_TRUE(initVideo());
    ASSERT_TRUE(loadAssets());
    EXPECT_EQ(liveTextureCount(), 10);
    shutDown();
    expectNothingLeft();
}

// Runs the real game in the current directory with extra environment and an
// option it takes (an unknown one would end it with 2 before it starts).
ProgramRun runGame(const std::string& environment)
{
    return runProgram(environment + " " PIVRA_GAME " --windowed");
}

TEST(Program, AMissingRequiredImageEndsStartUpWithItsMessagesAndStatusOne)
{
    ScratchImages images;
    images.remove("pivra.bmp");
    const ProgramRun run = runGame("SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software");
    EXPECT_EQ(run.output, "Image could not be loadedSprite could not be loaded");
    EXPECT_EQ(run.status, 1);
}

TEST(Program, NoVideoEndsStartUpWithSdlsReasonAndStatusOne)
{
    const ProgramRun run = runGame("SDL_VIDEODRIVER=no-such-driver");
    EXPECT_EQ(run.output.rfind("SDL could not initialize! SDL_ERROR: ", 0), 0u) << run.output;
    EXPECT_EQ(run.output.back(), '\n');
    EXPECT_EQ(run.status, 1);
}

}  // namespace
