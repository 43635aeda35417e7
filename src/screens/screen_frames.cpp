/*
 * Presents a frame, then raises that screen's counter before the observer runs, so the observer
 * reads a count that includes it.
 */
#include "screens/screen_frames.h"

#include "app/shell.h"

#include <array>
#include <utility>

namespace {

// Sizes the counters: gameOver, 2, must stay the last enumerator.
constexpr int screenCount = static_cast<int>(Screen::gameOver) + 1;

std::array<int, screenCount> frameCounts{};
FrameObserver frameObserver;

}  // namespace

void presentScreenFrame(Screen screen)
{
    presentFrame();
    ++frameCounts[static_cast<int>(screen)];
    if (frameObserver) {
        frameObserver(screen);
    }
}

int framesPresented(Screen screen)
{
    return frameCounts[static_cast<int>(screen)];
}

void setFrameObserver(FrameObserver observer)
{
    frameObserver = std::move(observer);
}
