#include "shell/ways_out.h"

#include <utility>

namespace {

// The six flags as one value, so that every way out names each of them.
struct Scene {
    bool running;
    bool menuDone;
    bool optionsRequested;
    bool settingsRequested;
    bool flightOver;
    bool gameOverActive;
};

// clang-format off
//                                 running menuDone options settings flightOver gameOverActive
constexpr Scene quitting          {false,  true,    false,  false,   true,      false};
constexpr Scene atMainMenu        {true,   false,   false,  false,   true,      false};
constexpr Scene flying            {true,   true,    false,  false,   false,     true};
constexpr Scene atOptions         {true,   true,    true,   false,   true,      false};
constexpr Scene atSettings        {true,   true,    false,  true,    true,      false};
// Nothing of this pass shows: the scene cycle offers the flight next.
constexpr Scene offeringAFlight   {true,   true,    false,  false,   true,      false};
// clang-format on

void setScene(const Scene& scene)
{
    running = scene.running;
    menuDone = scene.menuDone;
    optionsRequested = scene.optionsRequested;
    settingsRequested = scene.settingsRequested;
    flightOver = scene.flightOver;
    gameOverActive = scene.gameOverActive;
}

}  // namespace

void quitGame()
{
    setScene(quitting);
}

void toMainMenu()
{
    setScene(atMainMenu);
}

void toFlight()
{
    setScene(flying);
}

void toOptions()
{
    setScene(atOptions);
}

void toSettings()
{
    setScene(atSettings);
}

void toSharedFlight(OfferedFlight flight)
{
    offeredFlight = std::move(flight);
    setScene(offeringAFlight);
}

void flyAgain()
{
    flightOver = false;
}

void endFlight()
{
    flightOver = true;
}
