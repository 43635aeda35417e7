/*
 * Drives the program's own screen loops from a test and checks what they draw. A ScreenScript
 * hooks into the frame observer, so each frame a loop presents can push the next input into SDL's
 * queue, where the loop finds it as it would a player's. visitScreen wraps such a script in entry
 * flags, queued input and a texture count, and runMenuWith builds on it. The flags and the
 * renderer are shared by the whole program, so a screen's pixels must be read before an
 * ExpectedFrame draws over them.
 */
#include "screens/screen_testing.h"

#include "platform/assets.h"
#include "platform/sdl_state.h"
#include "screens/main_menu.h"

#include <utility>

bool operator==(const SceneFlags& a, const SceneFlags& b)
{
    return a.menuDone == b.menuDone && a.optionsRequested == b.optionsRequested &&
           a.flightOver == b.flightOver && a.gameOverActive == b.gameOverActive &&
           a.running == b.running;
}

std::ostream& operator<<(std::ostream& out, const SceneFlags& flags)
{
    return out << "{menuDone " << flags.menuDone << ", optionsRequested " << flags.optionsRequested
               << ", flightOver " << flags.flightOver << ", gameOverActive " << flags.gameOverActive
               << ", running " << flags.running << '}';
}

SceneFlags sceneFlags()
{
    return SceneFlags{menuDone, optionsRequested, flightOver, gameOverActive, running};
}

void setSceneFlags(const SceneFlags& flags)
{
    menuDone = flags.menuDone;
    optionsRequested = flags.optionsRequested;
    flightOver = flags.flightOver;
    gameOverActive = flags.gameOverActive;
    running = flags.running;
}

namespace {

// Far more frames than any scripted visit needs.
constexpr int stuckAfterFrames = 600;
// Has to name each Screen value: framesAtStart has no initial values, so frames() would subtract
// garbage for a screen left out here.
const Screen allScreens[] = {Screen::mainMenu,    Screen::options,  Screen::flight,  Screen::ended,
                             Screen::flightOffer, Screen::settings, Screen::gameOver};

const char* letterOf(Screen screen)
{
    switch (screen) {
    case Screen::mainMenu:
        return "M";
    case Screen::options:
        return "O";
    case Screen::flight:
        return "F";
    case Screen::gameOver:
        return "G";
    case Screen::flightOffer:
        return "S";
    case Screen::settings:
        return "T";
    case Screen::ended:
        return "E";
    }
    return "?";
}

void addToTrace(std::string& trace, const std::string& word)
{
    if (!trace.empty()) {
        trace += ' ';
    }
    trace += word;
}

}  // namespace

// The presented-frame counts run on across scripts, so their present values are kept, and frames()
// reports only what came after. The observer holds this object's address, which is why the class
// cannot be copied and the destructor must remove the observer.
ScreenScript::ScreenScript(std::vector<Step> script) : steps(std::move(script))
{
    for (Screen screen : allScreens) {
        framesAtStart[static_cast<size_t>(screen)] = framesPresented(screen);
    }
    setFrameObserver([this](Screen screen) { onFrame(screen); });
}

ScreenScript::~ScreenScript()
{
    setFrameObserver(nullptr);
}

std::int64_t ScreenScript::frames(Screen screen) const
{
    return framesPresented(screen) - framesAtStart[static_cast<size_t>(screen)];
}

void ScreenScript::onFrame(Screen screen)
{
    // lastScreen starts as the main menu, so without anyFrame a run that begins there would get no
    // letter for its first visit.
    if (!anyFrame || screen != lastScreen) {
        addToTrace(recorded, letterOf(screen));
    }
    anyFrame = true;
    lastScreen = screen;
    // One step at most fires per frame, even when the next one waits for the same screen, so the
    // screen can handle each input before more arrives.
    if (nextStep < steps.size() && steps[nextStep].screen == screen) {
        steps[nextStep++].queue();
        framesSinceStep = 0;
    } else if (++framesSinceStep == stuckAfterFrames) {
        addToTrace(recorded, "stuck");
        setSceneFlags(quitFlags);
        settingsRequested = false;  // beside the five that SceneFlags holds
    }
}

VisitResult visitScreen(const ScreenVisit& visit, const std::function<void()>& queue)
{
    setSceneFlags(visit.entryFlags);
    const int texturesBefore = liveTextureCount();
    // Queued before the script exists, so the input is already waiting when the loop starts, while
    // the ending steps wait for frames.
    queue();
    ScreenScript script(visit.endingSteps);
    visit.run();
    EXPECT_EQ(liveTextureCount(), texturesBefore) << "the screen left textures behind";
    // Events the screen left unread would otherwise be taken by the next visit.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return VisitResult{static_cast<int>(script.frames(visit.screen)), script.done()};
}

int runMenuWith(const std::function<void()>& queue)
{
    constexpr SceneFlags staleFlags{true, true, true, false, true};
    const VisitResult visit =
        visitScreen({Screen::mainMenu,
                     runMainMenu,
                     staleFlags,
                     {{Screen::mainMenu, [] { pushKey(SDL_KEYUP, SDLK_RETURN); }}}},
                    queue);
    EXPECT_TRUE(visit.allStepsFired);
    return visit.frames;
}

void expectHoverLooks(const std::vector<SDL_Rect>& buttons, const std::vector<HoverCase>& cases,
                      int (*runWith)(const std::function<void()>& queue))
{
    for (const HoverCase& c : cases) {
        runWith([&] {
            for (SDL_Point point : c.motions) {
                moveTo(point);
            }
        });
        // c.lit needs an entry for each button, as the index is not checked.
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(litInHover(buttons[i]), c.lit[i]) << c.name << ", button " << i;
            // Checked besides the hover colour, so that a button drawn in some third colour, or
            // not at all, fails even where it is expected to be unlit.
            EXPECT_EQ(shownInTextColour(buttons[i]), !c.lit[i]) << c.name << ", button " << i;
        }
    }
}

SDL_Rect textRect(TTF_Font* font, const char* text, int x, int y)
{
    // The texture is made only to be measured: renderTextTexture leaves its size in two globals,
    // which must be read before another text is made. Releasing it keeps the live texture count
    // unchanged.
    SDL_Texture* texture = renderTextTexture(font, text, textColour);
    const SDL_Rect rect{x, y, lastTextureWidth, lastTextureHeight};
    releaseTexture(texture);
    return rect;
}

void clickAt(SDL_Point point, Uint8 button, Uint32 type)
{
    pushButton(point.x, point.y, button, type);
}

void moveTo(SDL_Point point)
{
    pushMotion(point.x, point.y);
}

std::array<SDL_Point, 4> edgePoints(const SDL_Rect& rect)
{
    const SDL_Point centre = centreOf(rect);
    // For a rect at (10, 20), 100 wide and 40 high, with its centre at (60, 40), these are (10,
    // 40), (60, 20), (110, 40) and (60, 60).
    return {SDL_Point{rect.x, centre.y}, SDL_Point{centre.x, rect.y},
            SDL_Point{rect.x + rect.w, centre.y}, SDL_Point{centre.x, rect.y + rect.h}};
}

std::vector<Uint8> framePixels()
{
    // Rows follow each other without padding, so the pixel at (x, y) starts at byte (y *
    // windowWidth + x) * 3.
    std::vector<Uint8> pixels(static_cast<size_t>(windowWidth) * windowHeight * 3);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(), windowWidth * 3);
    return pixels;
}

::testing::AssertionResult sameFrame(const std::vector<Uint8>& actual,
                                     const std::vector<Uint8>& expected)
{
    int differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < actual.size() && i < expected.size(); i += 3) {
        const bool same = actual[i] == expected[i] && actual[i + 1] == expected[i + 1] &&
                          actual[i + 2] == expected[i + 2];
        // The count goes up for each differing pixel, but only the first one passes the comparison
        // with 0 and sets the position.
        if (!same && differing++ == 0) {
            first = i / 3;
        }
    }
    // The loop covers only the length both frames share, so the sizes are compared as well; an
    // empty frame against a full one fails with 0 differing pixels.
    if (differing == 0 && actual.size() == expected.size()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << differing << " pixels differ, the first at (" << first % windowWidth << ", "
           << first / windowWidth << ")";
}

ExpectedFrame::ExpectedFrame()
{
    SDL_SetRenderDrawColor(renderer, clearColour.r, clearColour.g, clearColour.b, clearColour.a);
    SDL_RenderClear(renderer);
}

SDL_Rect ExpectedFrame::text(TTF_Font* font, const char* text, SDL_Color colour, int x, int y)
{
    SDL_Texture* texture = renderTextTexture(font, text, colour);
    const SDL_Rect rect{x, y, lastTextureWidth, lastTextureHeight};
    SDL_RenderCopy(renderer, texture, nullptr, &rect);
    releaseTexture(texture);
    return rect;
}

void ExpectedFrame::image(SDL_Texture* texture, const SDL_Rect& rect)
{
    SDL_RenderCopy(renderer, texture, nullptr, &rect);
}

void ExpectedFrame::fill(const SDL_Rect& rect, SDL_Color colour)
{
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRect(renderer, &rect);
    // The draw colour stays with the renderer and is what SDL_RenderClear fills with, so the clear
    // colour is put back for whatever is drawn next.
    SDL_SetRenderDrawColor(renderer, clearColour.r, clearColour.g, clearColour.b, clearColour.a);
}

NoFonts::NoFonts() : saved{fontTitle72, fontBar72, fontBar50, fontBar90, fontBar30}
{
    // Only the pointers are hidden; the fonts stay open, and the destructor puts them back by
    // index, in the order they were saved.
    fontTitle72 = fontBar72 = fontBar50 = fontBar90 = fontBar30 = nullptr;
}

NoFonts::~NoFonts()
{
    fontTitle72 = saved[0];
    fontBar72 = saved[1];
    fontBar50 = saved[2];
    fontBar90 = saved[3];
    fontBar30 = saved[4];
}
