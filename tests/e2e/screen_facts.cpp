/*
 * Reads the game's state out of a screenshot's pixels by counting known colours in known places.
 * Screens are told apart by marks such as the sky's top band, a portrait frame or the red title,
 * and the remaining readers measure details: who flies, where the marker stands, how far the
 * flight has come and which rows the player covers. Nothing is kept between calls, so each answer
 * rests on the one screenshot passed in. The positions come from the layout rectangles and the
 * colours from the drawn assets, so a change to either must be matched here.
 */
#include "e2e/screen_facts.h"

#include "platform/sdl_state.h"

#include <ostream>

namespace {

constexpr Rgb white = rgbOf(clearColour);
constexpr Rgb black{0, 0, 0};
constexpr Rgb titleRed{136, 0, 21};
// From tools/make_assets.cpp: the sky's top band, the frames of the two
// character portraits, the characters' outlines and the bronze band under
// the lower obstacle's crystal cap.
constexpr Rgb skyTop{52, 98, 174};
constexpr Rgb firstPortraitFrame{96, 40, 30};
constexpr Rgb secondPortraitFrame{24, 40, 90};
constexpr Rgb firstCharacterRim{34, 12, 10};
constexpr Rgb secondCharacterRim{10, 14, 40};
constexpr Rgb obstacleBand{214, 164, 72};
constexpr int skyTopRows = 12;
constexpr int bandRowInObstacle = 43;  // below the rivets, all band colour
// but the dark edge line on either side
constexpr int bandInsetFromSide = 1;

constexpr int worldScrollPerFrame = 8;  // obstacles move this far left each frame

// Thresholds well below what each item covers and well above the odd
// anti-aliased pixel that happens to share its colour.
constexpr int minItemPixels = 300;
constexpr int minPortraitFramePixels = 2000;
constexpr int minSkyPixels = 3000;
// Also the floor for character outline pixels, in the offer check and in characterFlying.
constexpr int minTextPixels = 40;

constexpr SDL_Rect wholeWindow{0, 0, windowWidth, windowHeight};
constexpr SDL_Rect titleBand{0, 0, windowWidth, 180};
constexpr SDL_Rect menuLogo{60, 210, 175, 175};
constexpr int markerSide = 20;

// Strictly more than half: in a 640 x 480 shot, at least 153601 of the 307200 pixels.
bool mostlyWhite(const Screenshot& shot)
{
    return shot.count(wholeWindow, white) * 2 > shot.width * shot.height;
}

}  // namespace

const char* screenName(ShownScreen screen)
{
    switch (screen) {
    case ShownScreen::blank:
        return "a blank white window";
    case ShownScreen::mainMenu:
        return "the main menu";
    case ShownScreen::options:
        return "the options screen";
    case ShownScreen::flight:
        return "a flight";
    case ShownScreen::gameOver:
        return "the game-over screen";
    case ShownScreen::flightOffer:
        return "a shared flight's offer";
    case ShownScreen::unknown:
        break;
    }
    return "nothing known";
}

// Used as the name of parameterised tests, where GoogleTest accepts only letters and digits, hence
// no spaces or hyphens.
std::string screenTag(ShownScreen screen)
{
    switch (screen) {
    case ShownScreen::blank:
        return "Blank";
    case ShownScreen::mainMenu:
        return "MainMenu";
    case ShownScreen::options:
        return "Options";
    case ShownScreen::flight:
        return "Flight";
    case ShownScreen::gameOver:
        return "GameOver";
    case ShownScreen::flightOffer:
        return "FlightOffer";
    case ShownScreen::unknown:
        break;
    }
    return "Unknown";
}

// Lets GoogleTest print a screen in words when a comparison fails.
std::ostream& operator<<(std::ostream& out, ShownScreen screen)
{
    return out << screenName(screen);
}

// The order of the checks matters: the sky settles a flight before whiteness is asked for, and the
// offer is considered only once the options screen and the menu, which show portraits, are ruled
// out.
ShownScreen screenShown(const Screenshot& shot)
{
    if (shot.empty()) {
        return ShownScreen::unknown;
    }
    if (shot.count(SDL_Rect{0, 0, windowWidth, skyTopRows}, skyTop) >= minSkyPixels) {
        return ShownScreen::flight;
    }
    if (!mostlyWhite(shot)) {
        return ShownScreen::unknown;
    }
    if (shot.count(char2IconRect, secondPortraitFrame) >= minPortraitFramePixels) {
        return ShownScreen::options;
    }
    if (shot.count(menuLogo, firstPortraitFrame) >= minPortraitFramePixels) {
        return ShownScreen::mainMenu;
    }
    // Only a shared flight's offer shows a character on white.
    if (shot.count(wholeWindow, firstCharacterRim) + shot.count(wholeWindow, secondCharacterRim) >=
        minTextPixels) {
        return ShownScreen::flightOffer;
    }
    if (shot.count(titleBand, titleRed) >= minItemPixels) {
        return ShownScreen::gameOver;
    }
    // A mostly white window with none of the marks above, which includes a screen caught before
    // its marks are drawn.
    return ShownScreen::blank;
}

// Searches the full height of the player's starting column, so climbing or sinking does not
// matter. Gives 0 when neither outline is found, or when both colours appear and the answer would
// be ambiguous.
int characterFlying(const Screenshot& shot)
{
    const SDL_Rect column{startPlayerRect.x, 0, startPlayerRect.w, windowHeight};
    const int first = shot.count(column, firstCharacterRim);
    const int second = shot.count(column, secondCharacterRim);
    if (first >= minTextPixels && second == 0) {
        return 1;
    }
    if (second >= minTextPixels && first == 0) {
        return 2;
    }
    return 0;
}

std::optional<int> markerX(const Screenshot& shot)
{
    for (const SDL_Rect& icon : {char1IconRect, char2IconRect}) {
        const SDL_Rect square{icon.x, selectionMarkerRect.y, markerSide, markerSide};
        // All 400 pixels must be black, so a partly drawn marker does not count.
        if (shot.count(square, black) == markerSide * markerSide) {
            return icon.x;
        }
    }
    return std::nullopt;
}

// Works back from how far the first lower obstacle has moved: 1016 px travelled at 8 px a frame is
// frame 127. The scan stops at the rightmost band pixel, so the number holds only while that pixel
// belongs to the first lower obstacle.
std::optional<int> flightFrame(const Screenshot& shot)
{
    const int row = startBottomObstacle1Rect.y + bandRowInObstacle;
    for (int x = shot.width - 1; x >= 0; --x) {
        if (shot.at(x, row) == obstacleBand) {
            if (x == shot.width - 1) {
                return std::nullopt;  // its right end is still beyond the window
            }
            // The band ends one pixel inside the obstacle, so x + 1 is its last column, and taking
            // off width - 1 gives its left edge.
            const int obstacleX = x + bandInsetFromSide - (startBottomObstacle1Rect.w - 1);
            const int travelled = startBottomObstacle1Rect.x - obstacleX;
            // A distance that is no whole number of steps cannot come from this obstacle's
            // scrolling, so no frame is given rather than a rounded one.
            if (travelled % worldScrollPerFrame != 0) {
                return std::nullopt;
            }
            return travelled / worldScrollPerFrame;
        }
    }
    return std::nullopt;
}

// The span runs from the first row with outline pixels to one past the last, bridging gaps:
// outlines in rows 400 to 431 give top 400 and bottom 432. Empty when no row has any.
std::optional<RowSpan> playerRows(const Screenshot& shot)
{
    std::optional<RowSpan> rows;
    for (int y = 0; y < shot.height; ++y) {
        const SDL_Rect line{startPlayerRect.x, y, startPlayerRect.w, 1};
        if (shot.count(line, firstCharacterRim) + shot.count(line, secondCharacterRim) > 0) {
            if (!rows) {
                rows = RowSpan{y, y + 1};
            }
            rows->bottom = y + 1;
        }
    }
    return rows;
}
