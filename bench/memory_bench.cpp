// Peak and resident memory of the game after start-up, after ten flights and
// after 100,000 pointer motions over the main menu's buttons. Every motion
// over a button makes that button's text again, and every motion over no
// button makes all three, so a texture or a surface that is not released
// shows here as growth. Headless, like the frame benchmarks; run from the
// build directory.
#include "headless_start.h"
#include "platform/assets.h"
#include "platform/frames.h"
#include "platform/sdl_state.h"
#include "play/flight.h"
#include "screens/main_menu.h"
#include "shell/shutdown.h"

#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr int flightCount = 10;
constexpr int motionCount = 100000;
constexpr int motionsPerFrame = 1000;  // well below what SDL's event queue holds
constexpr long growthTargetKilobytes = 1024;

// Points 20 pixels inside the top-left corner of Play, Options and Exit,
// inside each button whatever the bar face, and one on no button.
constexpr SDL_Point motionPoints[] = {{420, 270}, {390, 340}, {420, 410}, {20, 460}};
constexpr int motionPointCount = sizeof(motionPoints) / sizeof(motionPoints[0]);

struct MemoryUse {
    long peakKilobytes;      // VmHWM
    long residentKilobytes;  // VmRSS
};

long statusKilobytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, field.size() + 1, field + ":") == 0) {
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
        }
    }
    return -1;
}

MemoryUse memoryNow()
{
    return MemoryUse{statusKilobytes("VmHWM"), statusKilobytes("VmRSS")};
}

// The main menu as the scene cycle enters it, left after its first frame.
void showMainMenuOnce()
{
    setFrameObserver([](Screen) { menuDone = true; });
    runMainMenu();
    setFrameObserver({});
}

// Flights without input: each one sinks off the ledge and crashes by itself.
void flyFlights()
{
    for (int i = 0; i < flightCount; ++i) {
        flightOver = false;
        runFlight();
    }
}

// True when SDL took the event into its queue.
bool pushMotion(SDL_Point at)
{
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = at.x;
    motion.motion.y = at.y;
    return SDL_PushEvent(&motion) == 1;
}

// Queues the motions a batch a frame; the menu takes each batch at the start
// of its next frame, and leaves once the last one has been taken. Returns
// how many motions SDL queued.
int hoverOverMainMenu()
{
    int pushed = 0;
    int queued = 0;
    setFrameObserver([&pushed, &queued](Screen) {
        if (pushed == motionCount) {
            menuDone = true;
            return;
        }
        for (int i = 0; i < motionsPerFrame && pushed < motionCount; ++i, ++pushed) {
            queued += pushMotion(motionPoints[pushed % motionPointCount]);
        }
    });
    runMainMenu();
    setFrameObserver({});
    return queued;
}

void printRow(const char* label, const MemoryUse& use)
{
    std::printf("| %s | %.1f MB | %.1f MB | %d |\n", label,
                static_cast<double>(use.peakKilobytes) / 1024.0,
                static_cast<double>(use.residentKilobytes) / 1024.0, liveTextureCount());
}

}  // namespace

int main()
{
    if (!startHeadless()) {
        return 1;
    }
    framePacingEnabled = false;
    showMainMenuOnce();
    const MemoryUse started = memoryNow();
    std::printf("| Memory | Peak (VmHWM) | Resident (VmRSS) | Live textures |\n");
    std::printf("|---|---:|---:|---:|\n");
    printRow("After start-up and the first menu frame", started);
    flyFlights();
    printRow("After 10 flights", memoryNow());
    const int queued = hoverOverMainMenu();
    const MemoryUse hovered = memoryNow();
    printRow("After 100,000 hover events", hovered);
    if (queued != motionCount) {
        std::printf("\nOnly %d of the %d motions could be queued.\n", queued, motionCount);
    }
    const long growth = hovered.peakKilobytes - started.peakKilobytes;
    std::printf("\nPeak growth since start-up: %ld kB (target <= %ld kB%s)\n", growth,
                growthTargetKilobytes, growth <= growthTargetKilobytes ? "" : ", missed");
    shutDown();
    return 0;
}
