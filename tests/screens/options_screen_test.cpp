/*
 * Runs the options screen on queued input and checks the frames shown, the scene flags, the chosen
 * character and the pixels. Most tests go through runOptionsWith, which sets the flags the screen
 * starts from and sends a Back click after the first frame to end a visit that the input did not.
 * The last two call the screen directly with an empty script, because one must show no frame and
 * the other has no Back button to end it. The choice of character lives in two globals, the
 * player's source rectangle and the marker's position.
 */
#include "platform/assets.h"
#include "platform/sdl_state.h"
#include "screens/options_screen.h"
#include "screens/screen_testing.h"

#include <functional>
#include <vector>

namespace {

class OptionsScreenTest : public HeadlessTest {};

// As the main menu's Options click leaves them.
constexpr SceneFlags optionsFlags{true, true, false, true, true};
// The first four flags are the reverse of those in optionsFlags, so a visit that changed nothing
// cannot pass for a Back.
constexpr SceneFlags backFlags{false, false, true, false, true};

constexpr int char1MarkerX = 85;
// Both marker positions are the left edges of their icons, so a marker sits in its icon's left
// part.
constexpr int char2MarkerX = 380;
constexpr int markerY = 203;
constexpr int markerSide = 20;

// Sets both halves of the choice, as a click on the icon would; with only one set, the flight's
// picture and the marker would disagree. The marker's height is the same for both characters.
void chooseCharacter2()
{
    playerSourceRect = char2SourceRect;
    selectionMarkerRect.x = char2MarkerX;
}

// Runs the options screen, as the main menu leaves it, with some input
// queued before it starts. A Back click is queued after the first frame,
// so input that does not end the screen is followed by a second frame.
// Returns the frames shown.
int runOptionsWith(const std::function<void()>& queue)
{
    const SDL_Point back = centreOf(optionsBackRect());
    const VisitResult visit = visitScreen({Screen::options,
                                           runOptionsScreen,
                                           optionsFlags,
                                           {{Screen::options, [back] { clickAt(back); }}}},
                                          queue);
    // Holds for one-frame visits too: the Back step fires on the first frame, so a screen that
    // ended without showing any would fail here.
    EXPECT_TRUE(visit.allStepsFired);
    return visit.frames;
}

// Counts the pure black pixels in a marker-sized square whose top left is at x, y. The result is
// 400 (20 by 20) where the marker lies and less where the picture shows through.
int blackPixelsAt(int x, int y)
{
    return countPixels(SDL_Rect{x, y, markerSide, markerSide}, Rgb{0, 0, 0});
}

struct ClickCase {
    const char* name;
    // Lets a case begin on the character it should move away from, or stay on, so that the click's
    // effect shows.
    bool startOnCharacter2;
    std::function<void()> queue;
    int frames;  // 1 when the input ends the screen, 2 when the Back after it does
    SceneFlags flags;
    bool character2;  // chosen at the end, in the flight's frame and by the marker
};

TEST_F(OptionsScreenTest, ClicksEndTheScreenOrChooseACharacter)
{
    const SDL_Point back = centreOf(optionsBackRect());
    const SDL_Point exit = centreOf(optionsExitRect());
    const SDL_Point icon1 = centreOf(char1IconRect);
    const SDL_Point icon2 = centreOf(char2IconRect);
    // clang-format off
    std::vector<ClickCase> cases = {
        {"Back click", false, [&] { clickAt(back); }, 1, backFlags, false},
        {"Exit click", false, [&] { clickAt(exit); }, 1, quitFlags, false},
        {"window close, as Exit", false, [] { pushQuit(); }, 1, quitFlags, false},
        {"character 2's icon", false, [&] { clickAt(icon2); }, 2, backFlags, true},
        {"character 1's icon", true, [&] { clickAt(icon1); }, 2, backFlags, false},
        {"the chosen character's icon again", true, [&] { clickAt(icon2); }, 2, backFlags, true},
        {"icon click behind an Exit click",
         false,
         [&] {
             // Exit ends the screen on this frame, yet the icon click behind it is still handled
             // and changes the character.
             clickAt(exit);
             clickAt(icon2);
         },
         1, quitFlags, true},
        {"right click on character 2's icon", false, [&] { clickAt(icon2, SDL_BUTTON_RIGHT); }, 2,
         backFlags, false},
        {"left release on Exit", false,
         [&] { clickAt(exit, SDL_BUTTON_LEFT, SDL_MOUSEBUTTONUP); }, 2, backFlags, false},
        {"click on the title", false, [] { clickAt(SDL_Point{320, 90}); }, 2, backFlags, false},
        {"click on the prompt", false, [] { clickAt(SDL_Point{320, 175}); }, 2, backFlags, false},
        {"keys do nothing here",
         false,
         [] {
             // On the main menu the first and last of these choose character 2 and start the
             // flight; here the screen must wait for the Back.
             pushKey(SDL_KEYUP, SDLK_2);
             pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
             pushKey(SDL_KEYUP, SDLK_RETURN);
         },
         2, backFlags, false},
    };
    // clang-format on
    // Edge clicks, each on the icon of the character not chosen.
    const SDL_Point icon1Edges[] = {{85, 280}, {260, 280}, {170, 203}, {170, 372}};
    // The icon is 175 wide and high from 380, 200, so its right edge is 380 + 175 = 555 and its
    // bottom 200 + 175 = 375. Points on these lines must count as outside.
    const SDL_Point icon2Edges[] = {{380, 280}, {555, 280}, {460, 200}, {460, 375}};
    for (const SDL_Point& edge : icon1Edges) {
        cases.push_back(
            {"character 1's icon edge", true, [edge] { clickAt(edge); }, 2, backFlags, true});
    }
    for (const SDL_Point& edge : icon2Edges) {
        cases.push_back(
            {"character 2's icon edge", false, [edge] { clickAt(edge); }, 2, backFlags, false});
    }
    for (const ClickCase& c : cases) {
        resetGameState();
        if (c.startOnCharacter2) {
            // Has to follow the reset, which goes back to character 1.
            chooseCharacter2();
        }
        EXPECT_EQ(runOptionsWith(c.queue), c.frames) << c.name;
        EXPECT_EQ(sceneFlags(), c.flags) << c.name;
        const SDL_Rect expectedSource = c.character2 ? char2SourceRect : char1SourceRect;
        EXPECT_EQ(playerSourceRect.x, expectedSource.x) << c.name;
        const int markerX = c.character2 ? char2MarkerX : char1MarkerX;
        const int otherX = c.character2 ? char1MarkerX : char2MarkerX;
        EXPECT_EQ(selectionMarkerRect.x, markerX) << c.name;
        EXPECT_EQ(blackPixelsAt(markerX, markerY), markerSide * markerSide) << c.name;
        // Less than all is enough, since the icon beneath may have black pixels of its own.
        EXPECT_LT(blackPixelsAt(otherX, markerY), markerSide * markerSide) << c.name;
    }
}

// An icon behaves like empty space for the hover: moving onto it puts out both buttons, even when
// both were lit on the way.
TEST_F(OptionsScreenTest, HoverLightsTheButtonsButNeverTheIcons)
{
    const SDL_Rect backRect = optionsBackRect();
    const SDL_Rect exitRect = optionsExitRect();
    const SDL_Point back = centreOf(backRect);
    const SDL_Point exit = centreOf(exitRect);
    // Exit, Back
    expectHoverLooks(
        {exitRect, backRect},
        {
            {"on Exit", {exit}, {true, false}},
            {"from Back straight onto Exit", {back, exit}, {true, true}},
            {"from the buttons onto an icon",
             {back, exit, centreOf(char2IconRect)},
             {false, false}},
            {"onto Exit's top edge", {exit, SDL_Point{exit.x, exitRect.y}}, {false, false}},
        },
        runOptionsWith);
}

TEST_F(OptionsScreenTest, DrawsButtonsTextsIconsAndTheMarkerLast)
{
    chooseCharacter2();
    runOptionsWith([] {});
    const std::vector<Uint8> shown = framePixels();

    ExpectedFrame expected;
    expected.text(fontBar72, "Exit", textColour, 480, 400);
    expected.text(fontBar72, "Back", textColour, 50, 400);
    expected.text(fontBar50, "Sound: on", textColour, 219, 420);
    const SDL_Rect daily = textRect(fontBar30, "Daily course: off", 0, 0);
    // Aligned to the right: a text 200 wide starts at x 430 and ends at 630, as far from the
    // window's edge as Settings is on the left.
    expected.text(fontBar30, "Daily course: off", textColour, 630 - daily.w, 4);
    expected.text(fontBar30, "Settings", textColour, 10, 4);
    const SDL_Rect title = textRect(fontBar90, "Options", 0, 0);
    expected.text(fontBar90, "Options", titleColour, (640 - title.w) / 2, 40);
    const SDL_Rect prompt = textRect(fontBar50, "Select character", 0, 0);
    expected.text(fontBar50, "Select character", textColour, (640 - prompt.w) / 2, 150);
    expected.image(char2IconTexture, SDL_Rect{380, 200, 175, 175});
    SDL_Texture* logo = loadBmpTexture("images/logo.bmp");
    expected.image(logo, SDL_Rect{85, 203, 175, 169});
    releaseTexture(logo);
    // Filled after the icons because it lies inside character 2's, and an icon drawn later would
    // paint over it.
    expected.fill(SDL_Rect{380, 203, 20, 20}, SDL_Color{0, 0, 0, 255});
    EXPECT_TRUE(sameFrame(shown, expected.pixels()));
}

TEST_F(OptionsScreenTest, NotRequestedMakesItsTexturesButShowsNothingAndLeavesTheQueue)
{
    ScratchImages images;
    images.remove("logo.bmp");
    // Counted before the run, so that the check at the end shows that each texture the screen made
    // was released.
    const int texturesBefore = liveTextureCount();
    pushQuit();
    ScreenScript script({});
    // The logo file is read even so, as its message shows.
    EXPECT_EQ(capturedOutput(runOptionsScreen), "Image could not be loaded");
    EXPECT_EQ(script.frames(Screen::options), 0);
    // Peeking leaves the queue as it is, and with no buffer given SDL just counts the quit events,
    // so 1 means that the screen did not take it.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
    EXPECT_EQ(liveTextureCount(), texturesBefore);
    EXPECT_EQ(sceneFlags(), (SceneFlags{false, false, false, true, true}));
}

TEST_F(OptionsScreenTest, WithoutFontsTheIconsStillChooseAndWindowCloseStillEnds)
{
    const SDL_Point back = centreOf(optionsBackRect());
    const NoFonts noFonts;
    // Set by hand because runOptionsWith relies on a Back click to end the visit, which cannot
    // work without the button's text.
    setSceneFlags(optionsFlags);
    clickAt(back);
    clickAt(centreOf(char2IconRect));
    // Queued last, behind the two clicks, and the only one of the three that can end the screen
    // here. All three are handled on the single frame that the trace shows.
    pushQuit();
    ScreenScript script({});
    runOptionsScreen();
    EXPECT_EQ(script.trace(), "O");
    EXPECT_EQ(sceneFlags(), quitFlags) << "Back has no text to click";
    EXPECT_EQ(selectionMarkerRect.x, char2MarkerX);
}

}  // namespace
