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
void pushMotion(int x, int y);
void pushButton(int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 type = SDL_MOUSEBUTTONDOWN);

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
