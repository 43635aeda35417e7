#include "crafted_files.h"
#include "platform/assets.h"
#include "platform/sdl_state.h"
#include "support/files.h"
#include "support/headless.h"

#include <SDL_ttf.h>

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <optional>

namespace {

void closeFonts()
{
    for (TTF_Font** font : {&fontTitle72, &fontBar72, &fontBar50, &fontBar90, &fontBar30}) {
        if (*font) {
            TTF_CloseFont(*font);
            *font = nullptr;
        }
    }
}

// Loads the assets again from a scratch copy of images/ and puts the real
// ones back afterwards, so that later tests find them as the game does.
class LoadAssetsTest : public HeadlessTest {
protected:
    void TearDown() override
    {
        images.reset();
        reloadRealAssets();
    }

    bool loadFromScratch(std::string& output)
    {
        releaseAssets();
        closeFonts();
        bool loaded = false;
        output = capturedOutput([&] { loaded = loadAssets(); });
        return loaded;
    }

    static void reloadRealAssets()
    {
        releaseAssets();
        closeFonts();
        ASSERT_TRUE(loadAssets());
    }

    std::optional<ScratchImages> images{std::in_place};
};

TEST_F(LoadAssetsTest, EveryFilePresentLoadsSilently)
{
    std::string output;
    EXPECT_TRUE(loadFromScratch(output));
    EXPECT_EQ(output, "");
    for (SDL_Texture* texture :
         {backgroundTexture, spriteSheetTexture, bottomObstacleTexture, topObstacleTexture,
          char2IconTexture, countdown3Texture, countdown2Texture, countdown1Texture,
          countdownGoTexture, startTexture}) {
        EXPECT_NE(texture, nullptr);
    }
    for (TTF_Font* font : {fontTitle72, fontBar72, fontBar50, fontBar90, fontBar30}) {
        EXPECT_NE(font, nullptr);
    }
}

// The largest block SDL is asked for while one lives. SDL reserves an
// image's whole pixel buffer from the size its header claims, so a forged
// size shows here as a request for gigabytes, whether or not the machine
// grants it and however quickly. The counting functions hand every call on
// to SDL's own, so memory from before and after mixes freely.
class LargestSdlAllocation {
public:
    LargestSdlAllocation()
    {
        SDL_GetMemoryFunctions(&realMalloc, &realCalloc, &realRealloc, &realFree);
        largest = 0;
        SDL_SetMemoryFunctions(countingMalloc, countingCalloc, countingRealloc, realFree);
    }
    ~LargestSdlAllocation()
    {
        SDL_SetMemoryFunctions(realMalloc, realCalloc, realRealloc, realFree);
    }
    LargestSdlAllocation(const LargestSdlAllocation&) = delete;
    LargestSdlAllocation& operator=(const LargestSdlAllocation&) = delete;

    std::size_t bytes() const { return largest; }

private:
    static void note(std::size_t size)
    {
        std::size_t seen = largest;
        while (size > seen && !largest.compare_exchange_weak(seen, size)) {
        }
    }
    static void* SDLCALL countingMalloc(size_t size)
    {
        note(size);
        return realMalloc(size);
    }
    static void* SDLCALL countingCalloc(size_t count, size_t size)
    {
        note(count * size);
        return realCalloc(count, size);
    }
    static void* SDLCALL countingRealloc(void* block, size_t size)
    {
        note(size);
        return realRealloc(block, size);
    }

    static inline SDL_malloc_func realMalloc = nullptr;
    static inline SDL_calloc_func realCalloc = nullptr;
    static inline SDL_realloc_func realRealloc = nullptr;
    static inline SDL_free_func realFree = nullptr;
    static inline std::atomic<std::size_t> largest{0};
};

// The pixels of the largest image the game takes, four bytes each; SDL
// pads a buffer by a few bytes, a forged size asks for far more.
constexpr std::size_t largestImageBytes = std::size_t{maxImageSide} * maxImageSide * 4;

struct BrokenFile {
    const char* file;
    const char* how;  // missing, empty, garbage, truncated, directory, huge
    const char* expectedOutput;
    bool expectedResult;
};

void PrintTo(const BrokenFile& broken, std::ostream* out)
{
    *out << broken.how << ' ' << broken.file;
}

class BrokenImageTest : public LoadAssetsTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenImageTest, PrintsItsMessagesAndLoadsTheRest)
{
    const BrokenFile& broken = GetParam();
    const std::string how = broken.how;
    if (how == "missing") {
        images->remove(broken.file);
    } else if (how == "empty") {
        images->write(broken.file, "");
    } else if (how == "garbage") {
        images->write(broken.file, std::string(4000, '\x5a'));
    } else if (how == "truncated") {
        images->write(broken.file, readFile(images->path(broken.file)).substr(0, 40));
    } else if (how == "directory") {
        images->remove(broken.file);
        std::filesystem::create_directory(images->path(broken.file));
    } else if (how == "huge") {
        images->write(broken.file, bmpHeaders(BmpLayout{20000, -20000}));  // no pixels after them
    }

    std::string output;
    std::size_t largestAllocation = 0;
    {
        const LargestSdlAllocation allocations;
        EXPECT_EQ(loadFromScratch(output), broken.expectedResult);
        largestAllocation = allocations.bytes();
    }
    EXPECT_EQ(output, broken.expectedOutput);
    // A forged size is refused from the header, before SDL reserves
    // gigabytes for it.
    EXPECT_GT(largestAllocation, 0u) << "SDL's allocations were not counted";
    EXPECT_LT(largestAllocation, 2 * largestImageBytes);
    EXPECT_NE(fontBar50, nullptr) << "a bad image never stops the fonts from opening";
    if (std::string(broken.file) != "go.bmp") {
        EXPECT_NE(countdownGoTexture, nullptr) << "every other image is still loaded";
    }
}

INSTANTIATE_TEST_SUITE_P(
    LoadAssets, BrokenImageTest,
    ::testing::Values(BrokenFile{"background.bmp", "missing",
                                 "Image could not be loadedTexture could not be loaded!", false},
                      BrokenFile{"pivra.bmp", "empty",
                                 "Image could not be loadedSprite could not be loaded", false},
                      BrokenFile{"enemy.bmp", "garbage",
                                 "Image could not be loadedEnemy could not be loaded", false},
                      BrokenFile{"enemy1.bmp", "truncated",
                                 "Image could not be loadedCould not load the other enemy", false},
                      BrokenFile{"background.bmp", "directory",
                                 "Image could not be loadedTexture could not be loaded!", false},
                      BrokenFile{"pivra.bmp", "huge",
                                 "Image could not be loadedSprite could not be loaded", false},
                      BrokenFile{"start.bmp", "missing", "Image could not be loaded", true},
                      BrokenFile{"go.bmp", "garbage", "Image could not be loaded", true}),
    [](const ::testing::TestParamInfo<BrokenFile>& tested) {
        std::string name = std::string(tested.param.how) + "_" + tested.param.file;
        for (char& c : name) {
            if (!isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

TEST_F(LoadAssetsTest, TwoMissingRequiredImagesPrintBothPairsInLoadingOrder)
{
    images->remove("enemy1.bmp");
    images->remove("background.bmp");
    std::string output;
    EXPECT_FALSE(loadFromScratch(output));
    EXPECT_EQ(output, "Image could not be loadedTexture could not be loaded!"
                      "Image could not be loadedCould not load the other enemy");
}

// A face file is read whole into memory; one larger than any face is
// refused before it is read, even when a face lies at its start.
TEST_F(LoadAssetsTest, AFaceFileOfMoreThanSixteenMegabytesIsRefused)
{
    std::filesystem::resize_file(images->path("fontbar.ttf"), 16 * 1024 * 1024 + 1);
    std::string output;
    EXPECT_TRUE(loadFromScratch(output));
    // One message for each size of the bar face: 72, 50, 90 and 30 points.
    EXPECT_EQ(output, "Font could not be loadedFont could not be loadedFont could not be loaded"
                      "Font could not be loaded");
    EXPECT_NE(fontTitle72, nullptr);
    EXPECT_EQ(fontBar72, nullptr);
}

TEST_F(LoadAssetsTest, AFontThatIsNoFontIsReportedAndTextGivesNoTexture)
{
    images->write("fontbar.ttf", "this is not a TrueType face");
    std::string output;
    EXPECT_TRUE(loadFromScratch(output));
    // One message for each size of the bar face: 72, 50, 90 and 30 points.
    EXPECT_EQ(output, "Font could not be loadedFont could not be loadedFont could not be loaded"
                      "Font could not be loaded");
    EXPECT_NE(fontTitle72, nullptr);
    EXPECT_EQ(fontBar50, nullptr);

    const int before = liveTextureCount();
    lastTextureWidth = 17;
    lastTextureHeight = 23;
    EXPECT_EQ(renderTextTexture(fontBar50, "Play", textColour), nullptr);
    EXPECT_EQ(lastTextureWidth, 0);
    EXPECT_EQ(lastTextureHeight, 0);
    EXPECT_EQ(liveTextureCount(), before);
}

class LastSizeTest : public HeadlessTest {};

TEST_F(LastSizeTest, AFailedLoadLeavesTheSizeOfTheTextureMadeBefore)
{
    SDL_Texture* logo = loadBmpTexture("images/logo.bmp");
    ASSERT_NE(logo, nullptr);
    const int width = lastTextureWidth;
    const int height = lastTextureHeight;
    EXPECT_GT(width, 0);

    const std::string output =
        capturedOutput([] { EXPECT_EQ(loadBmpTexture("images/no-such-file.bmp"), nullptr); });
    EXPECT_EQ(output, "Image could not be loaded");
    EXPECT_EQ(lastTextureWidth, width);
    EXPECT_EQ(lastTextureHeight, height);
    releaseTexture(logo);
}

TEST_F(LastSizeTest, TheSameTextInTwoColoursHasOneSize)
{
    SDL_Texture* black = renderTextTexture(fontBar50, "Options", textColour);
    const int width = lastTextureWidth;
    const int height = lastTextureHeight;
    SDL_Texture* grey = renderTextTexture(fontBar50, "Options", hoverColour);
    EXPECT_GT(width, 0);
    EXPECT_EQ(lastTextureWidth, width);
    EXPECT_EQ(lastTextureHeight, height);
    releaseTexture(black);
    releaseTexture(grey);
}

TEST_F(LastSizeTest, TextInAColourWithAlphaZeroDrawsOpaque)
{
    // A solid block of glyph: the inside of a bold 90-point "I" has no
    // anti-aliased edge, so it shows the colour itself.
    TextureHandle text{renderTextTexture(fontBar90, "III", titleColour)};
    ASSERT_NE(text, nullptr);
    const SDL_Rect where{0, 0, lastTextureWidth, lastTextureHeight};
    SDL_RenderCopy(renderer, text.get(), nullptr, &where);
    EXPECT_GT(countPixels(where, Rgb{136, 0, 21}), 50);
}

TEST_F(LastSizeTest, ReleasedTexturesAreNoLongerCounted)
{
    const int before = liveTextureCount();
    TextureHandle one{renderTextTexture(fontBar50, "1", textColour)};
    TextureHandle two{renderTextTexture(fontBar50, "2", textColour)};
    EXPECT_EQ(liveTextureCount(), before + 2);
    one.reset();
    two = TextureHandle{renderTextTexture(fontBar50, "3", textColour)};
    EXPECT_EQ(liveTextureCount(), before + 1);
    two.reset();
    EXPECT_EQ(liveTextureCount(), before);
}

}  // namespace
