// The files the game reads at run time and the size of each picture: the
// game, the asset tool that draws the pictures, the benchmarks and the tests
// all read them here. Plain constants only, so that the asset tool and the
// flight's rules can include this header without SDL.
#pragma once

#include <cstdint>

struct ImageFile {
    const char* path;  // relative to the game's working directory
    int width;         // in pixels
    int height;
};

// The part of an asset's path after the folder: the name the asset tool
// gives the file it writes.
constexpr const char* fileNameOf(const char* path)
{
    const char* name = path;
    for (const char* at = path; *at != '\0'; ++at) {
        if (*at == '/') {
            name = at + 1;
        }
    }
    return name;
}

// The sprite sheet holds both characters side by side, one frame each.
inline constexpr int spriteFrameWidth = 40;
inline constexpr int spriteFrameHeight = 47;
// The characters' portraits: the menu's logo and the options screen's icons.
inline constexpr int portraitSide = 175;

inline constexpr ImageFile backgroundImage{"images/background.bmp", 1275, 480};
inline constexpr ImageFile spriteSheetImage{"images/pivra.bmp", 2 * spriteFrameWidth,
                                            spriteFrameHeight};
inline constexpr ImageFile lowerObstacleImage{"images/enemy.bmp", 100, 300};
// The upper obstacle is the lower one turned upside down.
inline constexpr ImageFile upperObstacleImage{"images/enemy1.bmp", lowerObstacleImage.width,
                                              lowerObstacleImage.height};
inline constexpr ImageFile char1PortraitImage{"images/logo.bmp", portraitSide, portraitSide};
inline constexpr ImageFile char2PortraitImage{"images/kestrinlogo.bmp", portraitSide, portraitSide};
inline constexpr ImageFile countdown3Image{"images/3.bmp", 50, 50};
inline constexpr ImageFile countdown2Image{"images/2.bmp", 50, 50};
inline constexpr ImageFile countdown1Image{"images/1.bmp", 50, 50};
inline constexpr ImageFile countdownGoImage{"images/go.bmp", 100, 50};
inline constexpr ImageFile startImage{"images/start.bmp", 200, 100};

// Every image the asset tool draws and the game reads.
inline constexpr ImageFile everyImage[] = {
    backgroundImage,    spriteSheetImage, lowerObstacleImage, upperObstacleImage,
    char2PortraitImage, countdown3Image,  countdown2Image,    countdown1Image,
    countdownGoImage,   startImage,       char1PortraitImage,
};

// Pure cyan marks the transparent pixels of every image: the game keys it
// out, so nothing visible may ever be exactly that colour.
struct KeyColour {
    std::uint8_t r, g, b;
};
inline constexpr KeyColour colourKey{0, 255, 255};

// The two faces, copied beside the images from Debian's font packages.
inline constexpr char titleFacePath[] = "images/fonttitle.ttf";
inline constexpr char barFacePath[] = "images/fontbar.ttf";
// The faces of the scripts the two lack, cut from Debian's font packages to
// the characters of the game's catalogues (tools/CMakeLists.txt): Arabic,
// and for the characters Japanese and Chinese share, a face of each.
inline constexpr char arabicFacePath[] = "images/font-arabic.ttf";
inline constexpr char japaneseFacePath[] = "images/font-japanese.otf";
inline constexpr char chineseFacePath[] = "images/font-chinese.otf";

// The desktop icons: one square PNG file of that name per hicolor size.
// The browser's web app takes 192 and 512 from them for its manifest.
inline constexpr char iconFileName[] = "pivra-lusko.png";
inline constexpr int iconSizes[] = {16, 32, 48, 64, 128, 192, 256, 512};
