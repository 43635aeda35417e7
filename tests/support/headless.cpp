/*
 * Drives the game inside the test process: made-up events go into SDL's own queue, and the drawn
 * result is read back from the renderer. The window and renderer come from startHeadlessGame(),
 * which has to succeed before pixels are read or finger events built. The input helpers fill a
 * zeroed SDL_Event and pass it to push(), which fails the test if SDL does not take it; the game
 * sees it when it next reads the queue. ScratchImages and capturedOutput() change the working
 * directory and standard output of the whole process, so their effects reach all code running
 * meanwhile.
 */
#include "support/headless.h"

#include "core/step_clock.h"
#include "platform/assets.h"
#include "platform/frames.h"
#include "platform/gamepads.h"
#include "platform/sdl_state.h"
#include "platform/video.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <vector>

void startHeadlessGame()
{
    static bool started = false;
    if (started) {
        return;
    }
    // Set before the checks, so after a failed start later suites return at once instead of
    // starting SDL a second time.
    started = true;
    ASSERT_TRUE(initVideo()) << SDL_GetError();
    ASSERT_TRUE(loadAssets()) << "run the tests from the build directory";
    startGamepads();
}

void HeadlessTest::SetUp()
{
    resetGameState();
    framePacingEnabled = false;
    setClock(sixtyHertzFlightClock);
    // Events left unread by an earlier test would otherwise be taken for this test's input.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_SetRenderDrawColor(renderer, clearColour.r, clearColour.g, clearColour.b, clearColour.a);
    SDL_RenderClear(renderer);
}

namespace {

// SDL_PushEvent() returns 1 when queued, 0 when filtered out and a negative number on error, so
// comparing with 1 catches both failures. SDL copies the event, so the callers' local variables
// may go out of scope.
void push(SDL_Event& queued)
{
    ASSERT_EQ(SDL_PushEvent(&queued), 1) << SDL_GetError();
}

}  // namespace

void pushQuit()
{
    SDL_Event queued{};
    queued.type = SDL_QUIT;
    push(queued);
}

void pushKey(Uint32 type, SDL_Keycode key, Uint8 repeat)
{
    SDL_Event queued{};
    queued.type = type;
    // Any type other than SDL_KEYDOWN counts as released. Scan code and modifiers stay zero; just
    // the key code is filled in.
    queued.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    queued.key.repeat = repeat;
    queued.key.keysym.sym = key;
    push(queued);
}

void pushMotion(int x, int y, Uint32 which)
{
    SDL_Event queued{};
    queued.type = SDL_MOUSEMOTION;
    queued.motion.which = which;
    queued.motion.x = x;
    queued.motion.y = y;
    push(queued);
}

void pushButton(int x, int y, Uint8 button, Uint32 type, Uint32 which)
{
    SDL_Event queued{};
    queued.type = type;
    queued.button.which = which;
    queued.button.button = button;
    queued.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    queued.button.x = x;
    queued.button.y = y;
    push(queued);
}

// The middle of the picture's pixel, so that the game's way back to pixels
// finds that pixel.
SDL_Event fingerEvent(Uint32 type, SDL_Point at, SDL_FingerID finger, SDL_TouchID touch)
{
    SDL_Event queued{};
    queued.type = type;
    queued.tfinger.touchId = touch;
    queued.tfinger.fingerId = finger;
    // For x = 100 this is 100.5 / windowWidth, which multiplied back gives about 100.5 and cuts
    // down to 100. Without the half, float rounding could land just below 100 and give 99.
    queued.tfinger.x = (static_cast<float>(at.x) + 0.5f) / windowWidth;
    queued.tfinger.y = (static_cast<float>(at.y) + 0.5f) / windowHeight;
    queued.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    queued.tfinger.windowID = SDL_GetWindowID(window);
    return queued;
}

void pushFinger(Uint32 type, SDL_Point at, SDL_FingerID finger, SDL_TouchID touch)
{
    SDL_Event queued = fingerEvent(type, at, finger, touch);
    push(queued);
}

// Both events wait in the queue together and carry the same finger number, which pairs the lift
// with the landing.
void pushTap(SDL_Point at, SDL_FingerID finger)
{
    pushFinger(SDL_FINGERDOWN, at, finger);
    pushFinger(SDL_FINGERUP, at, finger);
}

void pushPad(SDL_GameControllerButton button)
{
    SDL_Event queued{};
    queued.type = SDL_CONTROLLERBUTTONDOWN;
    queued.cbutton.button = static_cast<Uint8>(button);
    queued.cbutton.state = SDL_PRESSED;
    push(queued);
}

std::ostream& operator<<(std::ostream& out, const Rgb& colour)
{
    // Uint8 is a character type, so without int() the stream would print characters instead of
    // numbers.
    return out << '(' << int(colour.r) << ", " << int(colour.g) << ", " << int(colour.b) << ')';
}

namespace {

// Three bytes per pixel and rows of exactly w * 3 bytes without padding: an area of 10 x 4 gives
// 120 bytes.
std::vector<Uint8> readArea(const SDL_Rect& area)
{
    std::vector<Uint8> pixels(static_cast<size_t>(area.w) * static_cast<size_t>(area.h) * 3);
    SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGB24, pixels.data(), area.w * 3);
    return pixels;
}

}  // namespace

Rgb pixelAt(int x, int y)
{
    const std::vector<Uint8> pixel = readArea(SDL_Rect{x, y, 1, 1});
    return Rgb{pixel[0], pixel[1], pixel[2]};
}

int countPixels(const SDL_Rect& area, Rgb colour)
{
    const std::vector<Uint8> pixels = readArea(area);
    int count = 0;
    for (size_t i = 0; i + 2 < pixels.size(); i += 3) {
        // The comparison adds 0 or 1. It is exact, so the blended edge pixels of smoothed text do
        // not count.
        count += Rgb{pixels[i], pixels[i + 1], pixels[i + 2]} == colour;
    }
    return count;
}

ScratchImages::ScratchImages() : originalDirectory(std::filesystem::current_path().string())
{
    char pattern[] = "/tmp/pivra-images-XXXXXX";
    directory = mkdtemp(pattern);
    // Without the recursive option this copies the files directly in the folder but not its
    // subfolders.
    std::filesystem::copy(std::filesystem::path(originalDirectory) / "images",
                          std::filesystem::path(directory) / "images");
    // The sounds come along, so that the game started here finds them.
    std::filesystem::copy(std::filesystem::path(originalDirectory) / "sounds",
                          std::filesystem::path(directory) / "sounds");
    std::filesystem::current_path(directory);
}

ScratchImages::~ScratchImages()
{
    // Goes back first, so that the process is not left standing in a deleted directory.
    std::filesystem::current_path(originalDirectory);
    std::filesystem::remove_all(directory);
}

std::string ScratchImages::path(const std::string& name) const
{
    return directory + "/images/" + name;
}

void ScratchImages::write(const std::string& name, const std::string& bytes) const
{
    // Clears whatever has the name, even a directory, which an ofstream could not open.
    std::filesystem::remove_all(path(name));
    std::ofstream(path(name), std::ios::binary) << bytes;
}

void ScratchImages::remove(const std::string& name) const
{
    std::filesystem::remove_all(path(name));
}

std::string capturedOutput(const std::function<void()>& fn)
{
    // Text still buffered from before would otherwise be counted as fn's output; the second flush
    // brings out what fn itself left in the buffer.
    std::fflush(stdout);
    ::testing::internal::CaptureStdout();
    fn();
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}
