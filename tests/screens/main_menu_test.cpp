/*
 * Runs the main menu on queued input and checks how many frames it shows, which scene flags and
 * character it leaves behind, and what it draws. Each test goes through runMenuWith, which takes
 * the input as a function and returns the frame count. A count of 1 means the input itself ended
 * the menu, and 2 that it did not and the Return sent after it did. The results are read from
 * shared globals afterwards, so the run has to come before the checks.
 */
#include "platform/assets.h"
#include "platform/sdl_state.h"
#include "screens/main_menu.h"
#include "screens/screen_testing.h"
#include "support/rects.h"

#include <functional>
#include <vector>

namespace {

class MainMenuTest : public HeadlessTest {};

constexpr SceneFlags flightFlags{true, false, false, true, true};
// Differs from flightFlags in the second, third and fourth flags, so a case that leaves by the
// wrong way cannot pass.
constexpr SceneFlags optionsFlags{true, true, true, false, true};

struct TriggerCase {
    const char* name;
    std::function<void()> queue;
    int frames;  // 1 when the input ends the menu, 2 when the Return after it does
    SceneFlags flags;
    bool character2;
};

TEST_F(MainMenuTest, EachTriggerSetsTheFlagsForTheRestOfThePass)
{
    const SDL_Rect play = menuPlayRect();
    const SDL_Rect options = menuOptionsRect();
    const SDL_Rect exit = menuExitRect();
    const std::array<SDL_Point, 4> exitEdges = edgePoints(exit);
    // clang-format off
    std::vector<TriggerCase> cases = {
        {"Play click", [&] { clickAt(centreOf(play)); }, 1, flightFlags, false},
        {"Return released", [] { pushKey(SDL_KEYUP, SDLK_RETURN); }, 1, flightFlags, false},
        {"Options click", [&] { clickAt(centreOf(options)); }, 1, optionsFlags, false},
        {"Exit click", [&] { clickAt(centreOf(exit)); }, 1, quitFlags, false},
        {"window close", [] { pushQuit(); }, 1, quitFlags, false},
        {"Return pressed", [] { pushKey(SDL_KEYDOWN, SDLK_RETURN); }, 2, flightFlags, false},
        {"keypad Enter released", [] { pushKey(SDL_KEYUP, SDLK_KP_ENTER); }, 2, flightFlags, false},
        {"2 released", [] { pushKey(SDL_KEYUP, SDLK_2); }, 2, flightFlags, true},
        {"2 then 1 released",
         [] {
             // The order matters: each release sets the character anew, so the 1 behind the 2 ends
             // on character 1.
             pushKey(SDL_KEYUP, SDLK_2);
             pushKey(SDL_KEYUP, SDLK_1);
         },
         2, flightFlags, false},
        {"2 pressed", [] { pushKey(SDL_KEYDOWN, SDLK_2); }, 2, flightFlags, false},
        {"keypad 2 released", [] { pushKey(SDL_KEYUP, SDLK_KP_2); }, 2, flightFlags, false},
        {"2 released behind a Play click still counts",
         [&] {
             // The click already ends the menu on frame 1, but the rest of the queue is still
             // handled in that pass, so the 2 behind it chooses character 2.
             clickAt(centreOf(play));
             pushKey(SDL_KEYUP, SDLK_2);
         },
         1, flightFlags, true},
        {"Options click behind an Exit click: the last way out holds",
         [&] {
             clickAt(centreOf(exit));
             clickAt(centreOf(options));
         },
         1, optionsFlags, false},
        {"right click on Exit", [&] { clickAt(centreOf(exit), SDL_BUTTON_RIGHT); }, 2, flightFlags,
         false},
        {"middle click on Exit", [&] { clickAt(centreOf(exit), SDL_BUTTON_MIDDLE); }, 2,
         flightFlags, false},
        {"left release on Exit",
         [&] { clickAt(centreOf(exit), SDL_BUTTON_LEFT, SDL_MOUSEBUTTONUP); }, 2, flightFlags,
         false},
        {"click on the title", [] { clickAt(SDL_Point{320, 70}); }, 2, flightFlags, false},
        {"click on the logo", [] { clickAt(SDL_Point{120, 280}); }, 2, flightFlags, false},
    };
    // clang-format on
    const char* edgeNames[] = {"left", "top", "right", "bottom"};
    for (size_t i = 0; i < exitEdges.size(); ++i) {
        // A point on Exit's edge counts as outside, so the menu goes on to the Return. The index
        // is captured by value because the lambda runs after this loop has ended.
        cases.push_back({edgeNames[i], [&, i] { clickAt(exitEdges[i]); }, 2, flightFlags, false});
    }
    for (const TriggerCase& c : cases) {
        // The character and the flags outlive a run. Without the reset, a case that ends on
        // character 2 would spoil the next one that expects character 1.
        resetGameState();
        EXPECT_EQ(runMenuWith(c.queue), c.frames) << c.name;
        EXPECT_EQ(sceneFlags(), c.flags) << c.name;
        EXPECT_EQ(playerSourceRect, c.character2 ? char2SourceRect : char1SourceRect) << c.name;
        EXPECT_EQ(selectionMarkerRect.x, 85) << c.name << ": keys leave the options marker alone";
    }
}

// A move onto a button lights it and leaves the others as they were, so going straight from Play
// to Options leaves both lit. Only a move that lands on no button puts them all out, and a
// button's edge counts as no button.
TEST_F(MainMenuTest, HoverLightsButtonsByTheButtonRule)
{
    const std::vector<SDL_Rect> buttons = {menuPlayRect(), menuOptionsRect(), menuExitRect()};
    const SDL_Point play = centreOf(buttons[0]);
    const SDL_Point options = centreOf(buttons[1]);
    const SDL_Point exit = centreOf(buttons[2]);
    // Left of every button, since their texts start at x 370 or further right.
    const SDL_Point empty{200, 450};
    // Play, Options, Exit
    expectHoverLooks(buttons,
                     {
                         {"no motion", {}, {false, false, false}},
                         {"on Options", {options}, {false, true, false}},
                         {"straight from Play onto Options", {play, options}, {true, true, false}},
                         {"Play, Options, Exit", {play, options, exit}, {true, true, true}},
                         {"then off every button", {play, options, empty}, {false, false, false}},
                         {"onto the left edge of Exit",
                          {exit, SDL_Point{buttons[2].x, exit.y}},
                          {false, false, false}},
                         {"onto the bottom edge of Exit",
                          {exit, SDL_Point{exit.x, buttons[2].y + buttons[2].h}},
                          {false, false, false}},
                     },
                     runMenuWith);
}

TEST_F(MainMenuTest, DrawsTitleLogoLabelAndButtonsWhereTheirSizesPutThem)
{
    runMenuWith([] {});
    const std::vector<Uint8> shown = framePixels();

    ExpectedFrame expected;
    const SDL_Rect title = textRect(fontTitle72, "Pivra Lusko", 0, 30);
    // Centred by its measured width: a title 400 wide starts at x 120, and one 401 wide at 119, as
    // the division rounds down.
    expected.text(fontTitle72, "Pivra Lusko", titleColour, (640 - title.w) / 2, 30);
    SDL_Texture* logo = loadBmpTexture("images/logo.bmp");
    // The size is that of the last texture loaded, so no other load may come between.
    expected.image(logo, SDL_Rect{60, 210, lastTextureWidth, lastTextureHeight});
    releaseTexture(logo);
    expected.text(fontBar72, "Main Menu:", textColour, 300, 170);
    expected.text(fontBar50, "Play", textColour, 400, 250);
    expected.text(fontBar50, "Options", textColour, 370, 320);
    expected.text(fontBar50, "Exit", textColour, 400, 390);
    EXPECT_TRUE(sameFrame(shown, expected.pixels()));
}

TEST_F(MainMenuTest, WithoutFontsShowsOnlyTheLogoAndStillTakesReturnAndWindowClose)
{
    // Measured while the fonts are still there, so that the click below lands where Exit would
    // have been.
    const SDL_Rect exit = menuExitRect();
    const NoFonts noFonts;
    EXPECT_EQ(runMenuWith([&] { clickAt(centreOf(exit)); }), 2) << "no Exit button to click";
    EXPECT_EQ(sceneFlags(), flightFlags);

    runMenuWith([] {});
    const std::vector<Uint8> shown = framePixels();
    ExpectedFrame logoOnly;
    SDL_Texture* logo = loadBmpTexture("images/logo.bmp");
    logoOnly.image(logo, SDL_Rect{60, 210, lastTextureWidth, lastTextureHeight});
    releaseTexture(logo);
    EXPECT_TRUE(sameFrame(shown, logoOnly.pixels()));

    EXPECT_EQ(runMenuWith([] { pushQuit(); }), 1);
    EXPECT_EQ(sceneFlags(), quitFlags);
}

TEST_F(MainMenuTest, WithoutItsLogoFileSaysSoAndStillRuns)
{
    ScratchImages images;
    images.remove("logo.bmp");
    int frames = 0;
    // The whole output is compared, so the message has to come once and alone. The frame count
    // comes out through the captured variable, as capturedOutput returns the text.
    EXPECT_EQ(capturedOutput([&] { frames = runMenuWith([] {}); }), "Image could not be loaded");
    EXPECT_EQ(frames, 2);
}

}  // namespace
