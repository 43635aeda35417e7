// The start-up as main makes it: the fixed images are read on a thread of
// their own while SDL starts video, then made into textures. Alone in its
// program, so that a ThreadSanitizer build can run just it.
#include "base/assets.h"
#include "base/game_state.h"
#include "base/video.h"
#include "support/headless.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each test starts and stops SDL itself, as main does.
class ImageReaderThreadTest : public ::testing::Test {
protected:
    void SetUp() override { resetGameState(); }
    void TearDown() override { shutDown(); }
};

// Starts as main does, and returns what loadAssets printed.
std::string startUpWithImagesReadAhead(bool& loaded)
{
    startReadingAssets({});
    EXPECT_TRUE(initVideo());
    return capturedOutput([&] { loaded = loadAssets(); });
}

// The part of the window that a texture covers when drawn at the top left
// over dark blue, read back, three bytes a pixel.
std::vector<Uint8> drawnOverDarkBlue(SDL_Texture* texture)
{
    SDL_SetRenderDrawColor(renderer, 0, 0, 96, 255);
    SDL_RenderClear(renderer);
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const SDL_Rect drawn{0, 0, width, height};
    SDL_RenderCopy(renderer, texture, nullptr, &drawn);
    const SDL_Rect visible{0, 0, SDL_min(width, windowWidth), SDL_min(height, windowHeight)};
    std::vector<Uint8> pixels(static_cast<size_t>(visible.w) * static_cast<size_t>(visible.h) * 3);
    SDL_RenderReadPixels(renderer, &visible, SDL_PIXELFORMAT_RGB24, pixels.data(), visible.w * 3);
    return pixels;
}

// The image as SDL itself makes a texture of a BMP file with cyan as its
// colour key.
SDL_Texture* keyedBySdl(const char* path)
{
    SDL_Surface* surface = SDL_LoadBMP(path);
    if (!surface) {
        return nullptr;
    }
    SDL_SetColorKey(surface, SDL_TRUE, SDL_MapRGB(surface->format, 0, 255, 255));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

struct FixedTexture {
    const char* path;
    SDL_Texture* const& texture;
};

TEST_F(ImageReaderThreadTest, ImagesReadAheadDrawAsSdlDrawsTheFilesWithTheirColourKey)
{
    bool loaded = false;
    EXPECT_EQ(startUpWithImagesReadAhead(loaded), "");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(liveTextureCount(), 10);
    const FixedTexture textures[] = {
        {"images/background.bmp", backgroundTexture}, {"images/pivra.bmp", spriteSheetTexture},
        {"images/enemy.bmp", bottomObstacleTexture},  {"images/enemy1.bmp", topObstacleTexture},
        {"images/kestrinlogo.bmp", char2IconTexture}, {"images/3.bmp", countdown3Texture},
        {"images/2.bmp", countdown2Texture},          {"images/1.bmp", countdown1Texture},
        {"images/go.bmp", countdownGoTexture},        {"images/start.bmp", startTexture},
    };
    for (const FixedTexture& fixed : textures) {
        SDL_Texture* reference = keyedBySdl(fixed.path);
        ASSERT_NE(reference, nullptr) << fixed.path;
        ASSERT_NE(fixed.texture, nullptr) << fixed.path;
        EXPECT_TRUE(drawnOverDarkBlue(fixed.texture) == drawnOverDarkBlue(reference)) << fixed.path;
        SDL_DestroyTexture(reference);
    }
}

TEST_F(ImageReaderThreadTest, FailuresAreToldInLoadingOrderOnceVideoHasStarted)
{
    ScratchImages images;
    images.remove("enemy1.bmp");
    images.write("background.bmp", "");
    images.remove("go.bmp");
    bool loaded = true;
    EXPECT_EQ(startUpWithImagesReadAhead(loaded),
              "Image could not be loadedTexture could not be loaded!"
              "Image could not be loadedCould not load the other enemy"
              "Image could not be loaded");
    EXPECT_FALSE(loaded);
    EXPECT_EQ(liveTextureCount(), 7);
}

// As main starts: the first frame waits only for the files to be read and
// the fonts to open; the textures are made after it.
TEST_F(ImageReaderThreadTest, TheFirstFrameWaitsOnlyForReadingAndTheTexturesFollow)
{
    ScratchImages images;
    images.remove("go.bmp");
    startReadingAssets({});
    ASSERT_TRUE(initVideo());
    bool read = false;
    EXPECT_EQ(capturedOutput([&] { read = readAssets(); }), "Image could not be loaded");
    EXPECT_TRUE(read);
    EXPECT_EQ(liveTextureCount(), 0);
    for (TTF_Font* font : {fontTitle72, fontBar72, fontBar50, fontBar90}) {
        EXPECT_NE(font, nullptr);
    }
    makeImageTextures();
    EXPECT_EQ(liveTextureCount(), 9);
    EXPECT_NE(backgroundTexture, nullptr);
    EXPECT_EQ(countdownGoTexture, nullptr);
}

// The pixels of a texture drawn at the top left over dark blue, and the
// texture released.
std::vector<Uint8> drawnAndReleased(SDL_Texture* texture)
{
    EXPECT_NE(texture, nullptr);
    std::vector<Uint8> pixels = drawnOverDarkBlue(texture);
    releaseTexture(texture);
    return pixels;
}

// The first frame's texts and images are made while SDL starts; each is
// handed out once, for exactly what was made, and draws as one made then.
TEST_F(ImageReaderThreadTest, TheFirstFramesTextsAndImagesAreMadeAheadAndHandedOutOnce)
{
    startReadingAssets(FirstFrame{{{&fontBar50, "Play", textColour}}, {"images/logo.bmp"}});
    ASSERT_TRUE(initVideo());
    ASSERT_TRUE(readAssets());
    EXPECT_EQ(preparedCount(), 2);

    const std::vector<Uint8> hoveredPlay =
        drawnAndReleased(renderTextTexture(fontBar50, "Play", hoverColour));
    const std::vector<Uint8> exitText =
        drawnAndReleased(renderTextTexture(fontBar50, "Exit", textColour));
    SDL_Texture* otherImage = loadBmpTexture("images/kestrinlogo.bmp");
    releaseTexture(otherImage);
    EXPECT_EQ(preparedCount(), 2) << "another colour, text or file is made anew";

    const std::vector<Uint8> playAhead =
        drawnAndReleased(renderTextTexture(fontBar50, "Play", textColour));
    const std::vector<Uint8> logoAhead = drawnAndReleased(loadBmpTexture("images/logo.bmp"));
    EXPECT_EQ(preparedCount(), 0);
    EXPECT_TRUE(playAhead == drawnAndReleased(renderTextTexture(fontBar50, "Play", textColour)));
    EXPECT_TRUE(logoAhead == drawnAndReleased(loadBmpTexture("images/logo.bmp")));
    EXPECT_FALSE(playAhead == hoveredPlay);
    EXPECT_EQ(liveTextureCount(), 0);
}

// An image that could not be read ahead says so when its screen reads it,
// not among the fixed images' messages; what was never handed out is freed
// with the assets.
TEST_F(ImageReaderThreadTest, AFirstImageThatFailsIsToldWhenItsScreenReadsIt)
{
    ScratchImages images;
    images.remove("logo.bmp");
    startReadingAssets(
        FirstFrame{{{&fontTitle72, "Pivra Lusko", titleColour}}, {"images/logo.bmp"}});
    ASSERT_TRUE(initVideo());
    bool read = false;
    EXPECT_EQ(capturedOutput([&] { read = readAssets(); }), "");
    EXPECT_TRUE(read);
    EXPECT_EQ(preparedCount(), 1);
    EXPECT_EQ(capturedOutput([] { EXPECT_EQ(loadBmpTexture("images/logo.bmp"), nullptr); }),
              "Image could not be loaded");
    releaseAssets();
    EXPECT_EQ(preparedCount(), 0);
}

// A start-up that fails before loadAssets, as when video does not start:
// shutDown waits for the reader and frees what it read, so that the next
// start reads the files as they are then.
TEST_F(ImageReaderThreadTest, AStartUpThatEndsBeforeLoadingLeavesNothingBehind)
{
    ScratchImages images;
    startReadingAssets({});
    shutDown();
    EXPECT_EQ(liveTextureCount(), 0);
    images.remove("go.bmp");
    bool loaded = false;
    EXPECT_EQ(startUpWithImagesReadAhead(loaded), "Image could not be loaded");
    EXPECT_TRUE(loaded);
    EXPECT_EQ(countdownGoTexture, nullptr);
    EXPECT_EQ(liveTextureCount(), 9);
}

}  // namespace
