// Input latency in a flight: from the moment an input event is stamped to
// the present of the first frame that shows the player rising, for a Space
// key, a left click, a finger and a pad button. The real flight loop runs on
// the real clock at a 60 Hz pace, headless (SDL's dummy video driver and its
// software renderer); another thread presses, at a random moment of a
// frame, as a player's hand does. Run from the build directory, beside
// images/.
//   pivra-bench-latency [presses per kind, 200 when not given]
//
// So that a flight lasts as long as the measurement, the world is held
// still between frames: the ledge stays under the player and the obstacles
// stay far to the right. After each rise the player is put back on the
// ledge, and the next press comes only while it stands there, its flap
// timer gone. The player is drawn in a colour of its own, so that the frame
// in which it first shows higher is read from the picture itself.
//
// The game sleeps out the rest of each refresh interval inside presentFrame,
// after the present; here the same pacing arithmetic runs in the frame
// observer instead, so that the moment of the present can be read first.
#include "core/frame_pacing.h"
#include "headless_start.h"
#include "platform/frames.h"
#include "platform/sdl_state.h"
#include "play/flight.h"
#include "shell/shutdown.h"

#include <SDL.h>

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

namespace {

enum class InputKind { key, click, finger, pad };
constexpr int kindCount = 4;
constexpr std::array<const char*, kindCount> kindNames = {"Space key", "left click", "finger",
                                                          "pad button (A)"};

constexpr int refreshRate = 60;  // Hz: the pace of the frames
constexpr int defaultPressesPerKind = 200;
constexpr int pressSpreadMicros = 33'333;  // a press comes within two frames of its arming
constexpr int missedAfterFrames = 30;      // a press that shows no rise by then is counted missed
constexpr int playerColumn = 60;           // inside the player, which stays at x 50 to 85
constexpr SDL_Color playerColour{255, 0, 255, 255};
constexpr double goalMedianMillis = 1000.0 / refreshRate;
constexpr double goalP99Millis = 2000.0 / refreshRate;

std::int64_t nowMicros()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The press and its release, as SDL queues them from the devices.
void pushPress(InputKind kind)
{
    SDL_Event down{};
    SDL_Event up{};
    switch (kind) {
    case InputKind::key:
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = SDLK_SPACE;
        up.type = SDL_KEYUP;
        up.key.keysym.sym = SDLK_SPACE;
        break;
    case InputKind::click:
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.button = SDL_BUTTON_LEFT;
        down.button.x = windowWidth / 2;
        down.button.y = windowHeight / 2;
        up = down;
        up.type = SDL_MOUSEBUTTONUP;
        break;
    case InputKind::finger:
        down.type = SDL_FINGERDOWN;
        down.tfinger.touchId = 1;
        down.tfinger.x = 0.5f;
        down.tfinger.y = 0.5f;
        up = down;
        up.type = SDL_FINGERUP;
        break;
    case InputKind::pad:
        down.type = SDL_CONTROLLERBUTTONDOWN;
        down.cbutton.button = SDL_CONTROLLER_BUTTON_A;
        up = down;
        up.type = SDL_CONTROLLERBUTTONUP;
        break;
    }
    SDL_PushEvent(&down);
    SDL_PushEvent(&up);
}

// What the two threads share. The flight's thread arms a press while the
// player stands still; the pressing thread then presses once, at a random
// moment, and says when.
std::atomic<bool> armed{false};
std::atomic<bool> finished{false};
std::atomic<std::int64_t> pressedAtMicros{0};  // 0 while no press waits to show
std::atomic<int> pressedKind{0};

// Presses each kind in turn, in a new order every round, so that every kind
// meets the same conditions.
void pressWhenArmed(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, pressSpreadMicros);
    std::array<int, kindCount> order = {0, 1, 2, 3};
    int next = kindCount;
    while (!finished) {
        if (!armed) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        if (next == kindCount) {
            std::shuffle(order.begin(), order.end(), random);
            next = 0;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        const int kind = order[static_cast<size_t>(next++)];
        armed = false;
        pressedKind = kind;
        // SDL stamps the event as it is pushed, right after this.
        pressedAtMicros = nowMicros();
        pushPress(static_cast<InputKind>(kind));
    }
}

// The top row of the player as the frame on show draws it, or -1.
int playerTopRow()
{
    std::array<Uint8, static_cast<size_t>(windowHeight) * 3> column{};
    const SDL_Rect area{playerColumn, 0, 1, windowHeight};
    SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGB24, column.data(), 3);
    for (int y = 0; y < windowHeight; ++y) {
        const Uint8* pixel = &column[static_cast<size_t>(y) * 3];
        if (pixel[0] == playerColour.r && pixel[1] == playerColour.g &&
            pixel[2] == playerColour.b) {
            return y;
        }
    }
    return -1;
}

SDL_Texture* makePlayerTexture()
{
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC,
                          spriteSheetImage.width, spriteSheetImage.height);
    const Uint32 colour = (Uint32{playerColour.r} << 24) | (Uint32{playerColour.g} << 16) |
                          (Uint32{playerColour.b} << 8) | playerColour.a;
    std::vector<Uint32> pixels(static_cast<size_t>(spriteSheetImage.width) *
                                   static_cast<size_t>(spriteSheetImage.height),
                               colour);
    SDL_UpdateTexture(texture, nullptr, pixels.data(),
                      spriteSheetImage.width * static_cast<int>(sizeof(Uint32)));
    return texture;
}

// The ledge under the player and the obstacles far away, as at the start.
void holdTheWorldStill()
{
    world.ledgeRect.x = startLedgeRect.x;
    world.topObstacle1Rect.x = startTopObstacle1Rect.x;
    world.bottomObstacle1Rect.x = startBottomObstacle1Rect.x;
    world.topObstacle2Rect.x = startTopObstacle2Rect.x;
    world.bottomObstacle2Rect.x = startBottomObstacle2Rect.x;
}

class LatencyRun {
public:
    explicit LatencyRun(int pressesPerKind) : wanted(pressesPerKind) {}

    // After each flight frame, right after its present.
    void onFrame()
    {
        const std::int64_t presented = nowMicros();
        const int top = playerTopRow();
        if (top < 0) {
            ++unreadFrames;
        }
        const std::int64_t pressed = pressedAtMicros;
        if (pressed != 0) {
            takeRise(top, presented - pressed);
        } else if (!armed) {
            settle(top);
        }
        holdTheWorldStill();
        if (done()) {
            finished = true;
            flightOver = true;
        }
        paceToTheRefreshRate();
    }

    void report() const;
    bool done() const
    {
        return std::all_of(millis.begin(), millis.end(), [this](const std::vector<double>& m) {
            return static_cast<int>(m.size()) >= wanted;
        });
    }

private:
    // A frame that shows the player above where it stood shows the rise.
    void takeRise(int top, std::int64_t sincePress)
    {
        ++framesSincePress;
        const bool rose = top >= 0 && top < standingTop;
        if (!rose && world.playerRect.y < startPlayerRect.y && !drawnWhereItStood) {
            // The frame ran the first step up but was drawn so near the start
            // of that step that the player shows where it stood.
            drawnWhereItStood = true;
            ++shownAFrameLater;
        }
        if (!rose && framesSincePress < missedAfterFrames) {
            return;
        }
        if (rose) {
            millis[static_cast<size_t>(pressedKind.load())].push_back(
                static_cast<double>(sincePress) / 1000.0);
        } else {
            ++missed;
        }
        pressedAtMicros = 0;
        framesSincePress = 0;
        drawnWhereItStood = false;
    }

    // Once the rise is over, back onto the ledge; armed again after two
    // frames standing there.
    void settle(int top)
    {
        if (rising) {
            standingFrames = 0;
            return;
        }
        if (world.playerRect.y != startPlayerRect.y) {
            world.playerRect.y = startPlayerRect.y;
            standingFrames = 0;
            return;
        }
        if (standingTop < 0 && top >= 0) {
            standingTop = top;
        }
        if (top == standingTop && ++standingFrames >= 2) {
            armed = true;
        }
    }

    void paceToTheRefreshRate()
    {
        if (lastPresentMicros != 0) {
            SDL_Delay(pacingDelayMillis(nowMicros() - lastPresentMicros,
                                        refreshIntervalMicros(refreshRate)));
        }
        lastPresentMicros = nowMicros();
    }

    int wanted;
    std::array<std::vector<double>, kindCount> millis;
    int standingTop = -1;  // the player's top row while it stands on the ledge
    int standingFrames = 0;
    int framesSincePress = 0;
    bool drawnWhereItStood = false;
    int shownAFrameLater = 0;
    int missed = 0;
    int unreadFrames = 0;
    std::int64_t lastPresentMicros = 0;
};

// The nearest-rank percentile of sorted values.
double percentile(const std::vector<double>& sorted, double fraction)
{
    const double rank = std::ceil(fraction * static_cast<double>(sorted.size()));
    return sorted[static_cast<size_t>(std::max(rank, 1.0)) - 1];
}

double median(const std::vector<double>& sorted)
{
    const size_t n = sorted.size();
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

void LatencyRun::report() const
{
    std::printf("\n| Input | Presses | Median | 99th percentile | Slowest | Goal |\n");
    std::printf("|---|---:|---:|---:|---:|---|\n");
    for (int kind = 0; kind < kindCount; ++kind) {
        std::vector<double> sorted = millis[static_cast<size_t>(kind)];
        std::sort(sorted.begin(), sorted.end());
        if (sorted.empty()) {
            continue;
        }
        const double mid = median(sorted);
        const double p99 = percentile(sorted, 0.99);
        const bool met = mid < goalMedianMillis && p99 < goalP99Millis;
        std::printf("| %s | %zu | %.1f ms | %.1f ms | %.1f ms | median < %.1f, 99th < %.1f%s |\n",
                    kindNames[static_cast<size_t>(kind)], sorted.size(), mid, p99, sorted.back(),
                    goalMedianMillis, goalP99Millis, met ? "" : " (missed)");
    }
    std::printf("\nPresses whose first step up was drawn where the player stood, between the "
                "steps, so that the rise showed a frame later: %d. Presses that showed no rise "
                "within %d frames: %d. Frames in which the player could not be read: %d.\n",
                shownAFrameLater, missedAfterFrames, missed, unreadFrames);
}

}  // namespace

int main(int argc, char* argv[])
{
    const int pressesPerKind = argc > 1 ? std::max(1, std::atoi(argv[1])) : defaultPressesPerKind;
    if (!startHeadless()) {
        return 1;
    }
    SDL_Texture* sprites = spriteSheetTexture;
    spriteSheetTexture = makePlayerTexture();
    framePacingEnabled = false;  // paced in the observer, after the present is timed

    LatencyRun run(pressesPerKind);
    setFrameObserver([&run](Screen shown) {
        if (shown == Screen::flight) {
            run.onFrame();
        }
    });
    std::thread presser(pressWhenArmed, std::random_device{}());
    flightOver = false;
    runFlight();
    finished = true;
    presser.join();
    setFrameObserver({});

    std::printf("Input latency in a flight, headless at %d Hz: from the press's event to the "
                "present of the first frame that shows the player rising.\n",
                refreshRate);
    run.report();
    SDL_DestroyTexture(spriteSheetTexture);
    spriteSheetTexture = sprites;
    shutDown();
    return run.done() ? 0 : 1;
}
