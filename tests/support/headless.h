// What screen and flight tests share: a headless window with the real
// assets, a game state reset before each test, queued input and pixels read
// back from the software renderer.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

// Starts SDL, the window, the renderer and the real assets once per test
// program (the tests run from the build directory, beside images/).
void startHeadlessGame();

// A fixture that resets the game state, switches frame pacing off, empties
// the event queue and clears the renderer to white before each test.
class HeadlessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { startHeadlessGame(); }
    void SetUp() override;
};

void pushQuit();
void pushKey(Uint32 type, SDL_Keycode key, Uint8 repeat = 0);  // SDL_KEYDOWN or SDL_KEYUP
// `which` is the mouse; SDL_TOUCH_MOUSEID for a motion or a press that SDL
// made from a finger.
void pushMotion(int x, int y, Uint32 which = 0);
void pushButton(int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 type = SDL_MOUSEBUTTONDOWN,
                Uint32 which = 0);

// A finger of a touch screen, at a point of the picture (SDL_FINGERDOWN,
// SDL_FINGERMOTION or SDL_FINGERUP), as SDL gives it: 0 to 1 across the
// picture. `touch` is SDL_MOUSE_TOUCHID for a finger that SDL made from the
// mouse.
constexpr SDL_TouchID touchScreen = 1;
SDL_Event fingerEvent(Uint32 type, SDL_Point at, SDL_FingerID finger = 0,
                      SDL_TouchID touch = touchScreen);
void pushFinger(Uint32 type, SDL_Point at, SDL_FingerID finger = 0,
                SDL_TouchID touch = touchScreen);
// A tap: the finger lands and lifts.
void pushTap(SDL_Point at, SDL_FingerID finger = 0);

// A gamepad's button pressed, as SDL reports it from an opened pad.
void pushPad(SDL_GameControllerButton button);

struct Rgb {
    Uint8 r, g, b;
    bool operator==(const Rgb& other) const { return r == other.r && g == other.g && b == other.b; }
};
std::ostream& operator<<(std::ostream& out, const Rgb& colour);
constexpr Rgb rgbOf(SDL_Color colour)
{
    return Rgb{colour.r, colour.g, colour.b};
}

// The colour of one pixel of what the renderer holds now.
Rgb pixelAt(int x, int y);

// How many pixels in a rectangle have exactly this colour.
int countPixels(const SDL_Rect& area, Rgb colour);

// A copy of the game's images/ and sounds/ in a fresh temporary directory, made the
// working directory while the object lives, so that a test can break files
// without touching the build's own.
class ScratchImages {
public:
    ScratchImages();
    ~ScratchImages();
    ScratchImages(const ScratchImages&) = delete;
    ScratchImages& operator=(const ScratchImages&) = delete;

    std::string path(const std::string& name) const;  // images/<name> in the copy
    void write(const std::string& name, const std::string& bytes) const;
    void remove(const std::string& name) const;

private:
    std::string originalDirectory;
    std::string directory;
};

// Runs fn with standard output captured and returns what it printed.
std::string capturedOutput(const std::function<void()>& fn);
