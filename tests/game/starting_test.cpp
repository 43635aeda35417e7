// The game's start as main makes it: the first frame waits for nothing it
// does not draw; the images' textures, the gamepads and the sound follow it.
#include "base/assets.h"
#include "base/frames.h"
#include "base/game_state.h"
#include "base/video.h"
#include "game/starting.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <stdlib.h>

namespace {

constexpr Uint32 startedAfterTheFirstFrame = SDL_INIT_GAMECONTROLLER | SDL_INIT_AUDIO;

TEST(StartGameTest, TexturesGamepadsAndSoundStartRightAfterTheFirstFrame)
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    resetGameState();
    startReadingImages();
    ASSERT_TRUE(startGame());
    EXPECT_EQ(liveTextureCount(), 0);
    EXPECT_EQ(SDL_WasInit(startedAfterTheFirstFrame), 0u);

    presentFrame(Screen::mainMenu);
    EXPECT_EQ(liveTextureCount(), 10);
    EXPECT_NE(backgroundTexture, nullptr);
    EXPECT_EQ(SDL_WasInit(startedAfterTheFirstFrame), startedAfterTheFirstFrame);
    shutDown();
}

}  // namespace
