#include "platform/frames.h"

#include "core/frame_pacing.h"
#include "core/step_clock.h"
#include "platform/sdl_state.h"
#include "platform/video.h"

#ifdef __EMSCRIPTEN__
#include "platform/web_platform.h"
#endif

#include <SDL.h>

#include <array>
#include <utility>

namespace {

constexpr int screenCount = static_cast<int>(Screen::ended) + 1;

std::array<std::int64_t, screenCount> frameCounts{};
FrameObserver frameObserver;

void sdlDelay(std::uint32_t millis)
{
    SDL_Delay(millis);
}

ClockFunction pacingClock = steadyClockMicros;
PacingSleep pacingSleep = sdlDelay;
std::uint64_t lastPresentMicros = 0;  // pacing clock at the previous present, 0 before the first

// What the whole picture looks like, as far as a sudden change goes.
enum class Picture { light, dark, dimmed };
Picture lastPicture = Picture::light;
std::uint64_t lastPictureChangeMicros = 0;  // pacing clock at the last change, 0 before any

Picture pictureOf(Screen screen, bool dimmed)
{
    if (screen != Screen::flight) {
        return Picture::light;
    }
    return dimmed ? Picture::dimmed : Picture::dark;
}

// Holds a change of the picture back until a third of a second after the
// one before, so that the picture never changes more than three times a
// second.
void holdBackSuddenChange(Picture picture)
{
    if (picture == lastPicture) {
        return;
    }
    if (lastPictureChangeMicros != 0) {
        const auto since = static_cast<std::int64_t>(pacingClock() - lastPictureChangeMicros);
        pacingSleep(pictureChangeDelayMillis(since));
    }
    lastPicture = picture;
    lastPictureChangeMicros = pacingClock();
}

// The refresh rate of the display the window is on, or 0 when unknown.
int windowRefreshRate()
{
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

// Scales the canvas into the window with its shape kept; the spare sides
// of the window are cleared to black bars. The canvas is the target again
// afterwards, still holding the frame, with the draw colour as it was.
void presentCanvas()
{
    SDL_Color drawColour;
    SDL_GetRenderDrawColor(renderer, &drawColour.r, &drawColour.g, &drawColour.b, &drawColour.a);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, canvasTexture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_SetRenderTarget(renderer, canvasTexture);
    SDL_SetRenderDrawColor(renderer, drawColour.r, drawColour.g, drawColour.b, drawColour.a);
}

void waitOutRefreshInterval()
{
    if (lastPresentMicros != 0) {
        const std::int64_t interval = refreshIntervalMicros(windowRefreshRate());
        const auto elapsed = static_cast<std::int64_t>(pacingClock() - lastPresentMicros);
        pacingSleep(pacingDelayMillis(elapsed, interval));
    }
    lastPresentMicros = pacingClock();
}

// In the browser the page's animation frame paces every frame; on the
// desktop, vertical sync or a sleep of the rest of the refresh interval.
void waitForNextFrame()
{
#ifdef __EMSCRIPTEN__
    web::waitForAnimationFrame();
#else
    waitOutRefreshInterval();
#endif
}

}  // namespace

bool framePacingEnabled = true;

void presentFrame(Screen screen, bool dimmed)
{
    if (framePacingEnabled) {
        holdBackSuddenChange(pictureOf(screen, dimmed));
    }
    if (canvasTexture && SDL_GetRenderTarget(renderer) == canvasTexture) {
        presentCanvas();
    } else {
        SDL_RenderPresent(renderer);  // drawn on the window itself
    }
    chooseWhereToDraw();
    if (framePacingEnabled) {
        waitForNextFrame();
    }
    ++frameCounts[static_cast<std::size_t>(screen)];
    if (frameObserver) {
        frameObserver(screen);
    }
}

std::int64_t framesPresented(Screen screen)
{
    return frameCounts[static_cast<std::size_t>(screen)];
}

void setFrameObserver(FrameObserver observer)
{
    frameObserver = std::move(observer);
}

void setPacingClock(ClockFunction clock, PacingSleep sleep)
{
    pacingClock = clock ? clock : steadyClockMicros;
    pacingSleep = sleep ? sleep : sdlDelay;
    lastPresentMicros = 0;
    lastPictureChangeMicros = 0;  // the clocks need not agree: the next present starts over
}

std::uint64_t sixtyHertzFlightClock()
{
    constexpr std::int64_t stepMicros = 1'000'000 / stepsPerSecond + 1;
    return static_cast<std::uint64_t>(framesPresented(Screen::flight) * stepMicros);
}
