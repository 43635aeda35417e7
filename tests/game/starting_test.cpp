// The game's start as main makes it: the first frame waits for nothing it
// does not draw; the images' textures, the gamepads and the sound follow it.
#include "base/assets.h"
#include "base/frames.h"
#include "base/game_state.h"
#include "base/video.h"
#include "game/scene_cycle.h"
#include "game/starting.h"
#include "screens/main_menu.h"
#include "support/headless.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstddef>
#include <vector>

namespace {

constexpr Uint32 startedAfterTheFirstFrame = SDL_INIT_GAMECONTROLLER | SDL_INIT_AUDIO;

class StartGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        resetGameState();
    }
};

// Every pixel of what the renderer holds: the window until the canvas
// exists, the canvas after.
std::vector<Uint8> heldPixels()
{
    std::vector<Uint8> pixels(static_cast<std::size_t>(windowWidth * windowHeight * 3));
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(), windowWidth * 3);
    return pixels;
}

TEST_F(StartGameTest, TexturesGamepadsAndSoundStartRightAfterTheFirstFrame)
{
    startReadingAssets(mainMenuFirstFrame());
    ASSERT_TRUE(startGame());
    EXPECT_EQ(liveTextureCount(), 0);
    EXPECT_EQ(SDL_WasInit(startedAfterTheFirstFrame), 0u);

    presentFrame(Screen::mainMenu);
    EXPECT_EQ(liveTextureCount(), 10);
    EXPECT_NE(backgroundTexture, nullptr);
    EXPECT_EQ(SDL_WasInit(startedAfterTheFirstFrame), startedAfterTheFirstFrame);
    shutDown();
}

// A window of whole pictures shows the first menu frame drawn on it as the
// canvas, made right after it, shows the next; any other window has the
// canvas from the first frame on.
TEST_F(StartGameTest, TheCanvasFollowsTheFirstFrameWhereTheWindowShowsWholePictures)
{
    struct Case {
        bool fullscreen;  // the dummy display is 1024 x 768: no whole pictures
        bool canvasBeforeTheFirstFrame;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        resetGameState();
        fullscreen = c.fullscreen;
        startReadingAssets(mainMenuFirstFrame());
        ASSERT_TRUE(startGame());
        EXPECT_EQ(canvasTexture != nullptr, c.canvasBeforeTheFirstFrame) << c.fullscreen;
        std::vector<std::vector<Uint8>> frames;
        setFrameObserver([&frames](Screen) {
            frames.push_back(heldPixels());
            if (frames.size() == 2) {
                pushQuit();
            }
        });
        runSceneCycle();
        setFrameObserver(nullptr);
        EXPECT_NE(canvasTexture, nullptr) << c.fullscreen;
        ASSERT_GE(frames.size(), 2u) << c.fullscreen;
        EXPECT_TRUE(frames[0] == frames[1]) << c.fullscreen;
        shutDown();
    }
}

}  // namespace
