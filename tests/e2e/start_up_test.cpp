// The whole program's start and end: a normal quit and hostile asset files,
// and what the game prints and returns for each. A missing required image
// is the assets tests' (its messages) and the video tests' (the program's
// status 1).
#include "crafted_files.h"
#include "e2e/whole_program.h"
#include "support/files.h"

#include <filesystem>

namespace {

constexpr int failedStartStatus = 1;
// No file may make the game hold more than this: the images it reads fill a
// few megabytes, a 20000 x 20000 one would need 1.2 GB.
constexpr long memoryCeilingKilobytes = 512 * 1024;

const std::string imageFailure = "Image could not be loaded";
const std::string fontFailure = "Font could not be loaded";

std::string repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

BmpLayout claiming(std::int32_t width, std::int32_t height)
{
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    return layout;
}

BmpLayout coreHeaderClaiming(std::int32_t width, std::int32_t height)
{
    BmpLayout layout = claiming(width, height);
    layout.infoHeaderSize = 12;
    return layout;
}

using namespace bmpField;

// How one hostile file is made inside a scratch copy of images/.
struct HostileFile {
    const char* name;                                               // shown in the test's name
    const char* file;                                               // under images/
    std::function<std::string(const std::string& original)> bytes;  // nullptr: a directory
    std::string expectedOutput;
    bool gameStarts;  // false: start-up fails with status 1
};

std::ostream& operator<<(std::ostream& out, const HostileFile& hostile)
{
    return out << hostile.name;
}

const std::string backgroundMessages = imageFailure + "Texture could not be loaded!";
const std::string spriteMessages = imageFailure + "Sprite could not be loaded";
const std::string lowerObstacleMessages = imageFailure + "Enemy could not be loaded";
const std::string upperObstacleMessages = imageFailure + "Could not load the other enemy";

const HostileFile hostileFiles[] = {
    {"EmptyBackground", "background.bmp", [](const std::string&) { return std::string(); },
     backgroundMessages, false},
    {"TruncatedFileHeader", "pivra.bmp",
     [](const std::string& original) { return original.substr(0, 10); }, spriteMessages, false},
    {"TruncatedInfoHeader", "enemy.bmp",
     [](const std::string& original) { return original.substr(0, 30); }, lowerObstacleMessages,
     false},
    {"HeadersWithoutPixels", "enemy1.bmp",
     [](const std::string&) { return bmpHeaders(claiming(100, 300)); }, upperObstacleMessages,
     false},
    {"HalfThePixels", "pivra.bmp",
     [](const std::string& original) { return original.substr(0, original.size() / 2); },
     spriteMessages, false},
    {"TwentyThousandPixelsASide", "background.bmp",
     [](const std::string&) { return bmpHeaders(claiming(20000, 20000)); }, backgroundMessages,
     false},
    {"AHundredThousandPixelsASide", "enemy.bmp",
     [](const std::string&) { return bmpHeaders(claiming(100000, -100000)); },
     lowerObstacleMessages, false},
    // Ends in the middle of the bit depth, just past the sizes it claims;
    // SDL reads on regardless, with the byte it got as the depth.
    {"CoreHeaderCutAfterAbsurdSizes", "pivra.bmp",
     [](const std::string&) { return bmpHeaders(coreHeaderClaiming(65535, 65535)).substr(0, 25); },
     spriteMessages, false},
    {"NoWidth", "enemy1.bmp", [](const std::string&) { return bmpHeaders(claiming(0, 300)); },
     upperObstacleMessages, false},
    {"SevenBitsPerPixel", "pivra.bmp",
     [](const std::string& original) { return withField(original, bitsPerPixel, 7, 2); },
     spriteMessages, false},
    {"SixtyFourBitsPerPixel", "enemy.bmp",
     [](const std::string& original) { return withField(original, bitsPerPixel, 64, 2); },
     lowerObstacleMessages, false},
    {"PixelsBeyondTheEnd", "background.bmp",
     [](const std::string& original) { return withField(original, pixelOffset, 0x7fffffff, 4); },
     backgroundMessages, false},
    {"NoBitsPerPixel", "pivra.bmp",
     [](const std::string& original) { return withField(original, bitsPerPixel, 0, 2); },
     spriteMessages, false},
    {"DirectoryForARequiredImage", "enemy.bmp", nullptr, lowerObstacleMessages, false},
    {"NoBmpAtAll", "enemy1.bmp", [](const std::string&) { return std::string(4000, 'Z'); },
     upperObstacleMessages, false},
    {"EmptyOptionalImage", "start.bmp", [](const std::string&) { return std::string(); },
     imageFailure, true},
    {"AbsurdOptionalImage", "kestrinlogo.bmp",
     [](const std::string&) { return bmpHeaders(claiming(100000, 100000)); }, imageFailure, true},
    {"DirectoryForAnOptionalImage", "go.bmp", nullptr, imageFailure, true},
    // The menu and the options screen read the logo on every pass, also when
    // the options screen does not show: two passes here, two messages each.
    {"AbsurdLogo", "logo.bmp",
     [](const std::string&) { return bmpHeaders(claiming(20000, 20000)); },
     repeated(imageFailure, 4), true},
    {"BarFaceThatIsNoFont", "fontbar.ttf",
     [](const std::string&) { return std::string("this is not a TrueType face"); },
     repeated(fontFailure, 4), true},
    {"TruncatedTitleFace", "fonttitle.ttf",
     [](const std::string& original) { return original.substr(0, 200); }, fontFailure, true},
    {"DirectoryForTheBarFace", "fontbar.ttf", nullptr, repeated(fontFailure, 4), true},
    // Opens, but every text in it would need gigabytes: the texts are left
    // out and the game plays without them.
    {"BarFaceWithGiantGlyphs", "fontbar.ttf",
     [](const std::string& original) { return withUnitsPerEm(original, 16); }, "", true},
};

class HostileFileTest : public WholeProgramTest, public ::testing::WithParamInterface<HostileFile> {
protected:
    void SetUp() override
    {
        const HostileFile& hostile = GetParam();
        const std::string original = readFile(images.path(hostile.file));
        if (hostile.bytes) {
            images.write(hostile.file, hostile.bytes(original));
        } else {
            images.remove(hostile.file);
            std::filesystem::create_directory(images.path(hostile.file));
        }
    }

    ScratchImages images;  // the working directory while the test runs
};

TEST_P(HostileFileTest, PrintsItsMessagesAndFailsOrPlays)
{
    const HostileFile& hostile = GetParam();
    if (!hostile.gameStarts) {
        launchGame();
    } else {
        // Where the file is optional the game plays: one flight, left by
        // closing the window, then closing it on the menu ends the game.
        startGame();
        waitFor([](const Screenshot& shot) { return screenShown(shot) != ShownScreen::unknown; },
                "a menu");
        press("Return");
        waitForScreen(ShownScreen::flight);
        closeWindow();
        waitFor([](const Screenshot& shot) { return screenShown(shot) != ShownScreen::flight; },
                "the end of the flight");
        closeWindow();
    }
    EXPECT_EQ(exitStatus(), hostile.gameStarts ? quitStatus : failedStartStatus);
    EXPECT_EQ(game->output(), hostile.expectedOutput);
    EXPECT_LT(game->peakKilobytes(), memoryCeilingKilobytes);
}

INSTANTIATE_TEST_SUITE_P(WholeProgram, HostileFileTest, ::testing::ValuesIn(hostileFiles),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
