// The game's start as main makes it: video with its canvas, the assets, the
// gamepads and the sound, all before the first frame.
#include "game/scene_cycle.h"
#include "game/starting.h"
#include "platform/assets.h"
#include "platform/frames.h"
#include "platform/sdl_state.h"
#include "platform/video.h"
#include "shell/shutdown.h"
#include "support/headless.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstddef>
#include <vector>

namespace {

constexpr Uint32 startedByTheGame = SDL_INIT_GAMECONTROLLER | SDL_INIT_AUDIO;

class StartGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        resetGameState();
    }
};

// Every pixel of what the renderer draws on: the window or the canvas.
std::vector<Uint8> heldPixels()
{
    std::vector<Uint8> pixels(static_cast<std::size_t>(windowWidth * windowHeight * 3));
    const SDL_Rect picture{0, 0, windowWidth, windowHeight};
    SDL_RenderReadPixels(renderer, &picture, SDL_PIXELFORMAT_RGB24, pixels.data(), windowWidth * 3);
    return pixels;
}

TEST_F(StartGameTest, EverythingIsReadyBeforeTheFirstFrame)
{
    ASSERT_TRUE(startGame());
    EXPECT_NE(canvasTexture, nullptr);
    EXPECT_EQ(liveTextureCount(), 10);
    EXPECT_NE(backgroundTexture, nullptr);
    EXPECT_NE(fontBar50, nullptr);
    EXPECT_EQ(SDL_WasInit(startedByTheGame), startedByTheGame);
    shutDown();
}

// A window of whole pictures is drawn on straight through the logical size;
// any other window gets the canvas, scaled into it with bars. Both show the
// same menu, pixel for pixel.
TEST_F(StartGameTest, AWindowOfWholePicturesIsDrawnOnStraightAndLooksAsTheCanvasDoes)
{
    struct Case {
        bool fullscreen;  // the dummy display is 1024 x 768: no whole pictures
        bool drawnOnCanvas;
    };
    std::vector<std::vector<Uint8>> menus;
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        resetGameState();
        fullscreen = c.fullscreen;
        ASSERT_TRUE(startGame());
        std::vector<Uint8> menu;
        bool onCanvas = false;
        setFrameObserver([&](Screen) {
            // Read before the next frame's drawing starts over.
            onCanvas = SDL_GetRenderTarget(renderer) == canvasTexture;
            menu = heldPixels();
            pushQuit();
        });
        runSceneCycle();
        setFrameObserver(nullptr);
        EXPECT_EQ(onCanvas, c.drawnOnCanvas) << c.fullscreen;
        menus.push_back(menu);
        shutDown();
    }
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_FALSE(menus[0].empty());
    EXPECT_TRUE(menus[0] == menus[1]);
}

}  // namespace
