// What the screen tests share: the scene flags as one value, input fed to
// the screens at the moment a given screen shows a frame, where the player
// finds the buttons, and whole frames drawn the way they should look.
#pragma once

#include "platform/frames.h"
#include "support/buttons.h"
#include "support/headless.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

struct SceneFlags {
    bool menuDone;
    bool optionsRequested;
    bool flightOver;
    bool gameOverActive;
    bool running;
};
bool operator==(const SceneFlags& a, const SceneFlags& b);
std::ostream& operator<<(std::ostream& out, const SceneFlags& flags);
SceneFlags sceneFlags();
void setSceneFlags(const SceneFlags& flags);

// How the flags stand when the program is to end: every screen's loop ends
// and the scene cycle stops. The Exit buttons leave them so.
constexpr SceneFlags quitFlags{true, false, true, false, false};

// One step of a player's way through the screens: as soon as `screen` shows
// a frame, `queue` pushes the input that comes next. Events queued up front
// would all be drained by the first screen that polls, so a path through
// several screens is fed step by step instead.
struct Step {
    Screen screen;
    std::function<void()> queue;
};

// Runs the steps in order, at most one per frame: each fires on the first
// frame of its screen after the step before it fired. While it lives, it
// also keeps a trace of the screens that showed frames, one letter per
// visit: M main menu, O options, T settings, F flight, G game-over, S the
// shared flight's screen. Screens that go on showing frames long after the
// last step fired, or that never reach the screen the next step waits for,
// are stopped through their flags, and the trace ends in "stuck".
class ScreenScript {
public:
    explicit ScreenScript(std::vector<Step> steps);
    ~ScreenScript();
    ScreenScript(const ScreenScript&) = delete;
    ScreenScript& operator=(const ScreenScript&) = delete;

    bool done() const { return nextStep == steps.size(); }
    std::int64_t frames(Screen screen) const;  // frames the screen presented
    std::string trace() const { return recorded; }

private:
    void onFrame(Screen screen);

    std::vector<Step> steps;
    size_t nextStep = 0;
    int framesSinceStep = 0;
    bool anyFrame = false;
    Screen lastScreen = Screen::mainMenu;
    std::string recorded;
    std::array<std::int64_t, static_cast<std::size_t>(Screen::ended) + 1> framesAtStart;
};

// A visit to one screen's loop in a test: the flags it is entered with, and
// the steps that end it once the input under test has been taken.
struct ScreenVisit {
    Screen screen;
    void (*run)();
    SceneFlags entryFlags;
    std::vector<Step> endingSteps;
};

struct VisitResult {
    int frames;          // the frames the screen showed
    bool allStepsFired;  // whether every ending step fired
};

// Makes the visit with some input queued before the screen starts, expects
// it to leave no texture behind, and empties the queue after it.
VisitResult visitScreen(const ScreenVisit& visit, const std::function<void()>& queue);

// Runs the main menu with some input queued before it starts, entered with
// the flags it sets at entry the other way round, to see that it does. A
// released Return is queued after the first frame, so input that does not
// end the menu is followed by a second frame and then a flight. Returns the
// frames shown.
int runMenuWith(const std::function<void()>& queue);

// Pointer motions queued before a visit, and which of the screen's buttons
// then show lit in the hover colour; the others show in the text colour.
struct HoverCase {
    const char* name;
    std::vector<SDL_Point> motions;
    std::vector<bool> lit;  // one for each button, in the order they are given
};

// Visits the screen for each case, through a function that runs it with
// input queued, and checks every button's look.
void expectHoverLooks(const std::vector<SDL_Rect>& buttons, const std::vector<HoverCase>& cases,
                      int (*runWith)(const std::function<void()>& queue));

// The rect a text takes when drawn at (x, y) at its natural size.
SDL_Rect textRect(TTF_Font* font, const char* text, int x, int y);
void clickAt(SDL_Point point, Uint8 button = SDL_BUTTON_LEFT, Uint32 type = SDL_MOUSEBUTTONDOWN);
void moveTo(SDL_Point point);

// The four edge points of a rect that lie outside it by the strict rule:
// left, top, right (x + w) and bottom (y + h), each midway along its side.
std::array<SDL_Point, 4> edgePoints(const SDL_Rect& rect);

// Every pixel of the window as the renderer holds it now, three bytes each.
std::vector<Uint8> framePixels();
::testing::AssertionResult sameFrame(const std::vector<Uint8>& actual,
                                     const std::vector<Uint8>& expected);

// Draws a frame from its parts, as a screen should, to compare with what
// the screen drew. Each text is made, measured, drawn and released at once.
class ExpectedFrame {
public:
    ExpectedFrame();  // a white window
    SDL_Rect text(TTF_Font* font, const char* text, SDL_Color colour, int x, int y);
    void image(SDL_Texture* texture, const SDL_Rect& rect);
    void fill(const SDL_Rect& rect, SDL_Color colour);
    std::vector<Uint8> pixels() const { return framePixels(); }
};

// All the fonts gone, as if none had opened, until the object goes.
class NoFonts {
public:
    NoFonts();
    ~NoFonts();
    NoFonts(const NoFonts&) = delete;
    NoFonts& operator=(const NoFonts&) = delete;

private:
    std::array<TTF_Font*, 5> saved;
};
