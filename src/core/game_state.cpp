/*
 * Gives the shared variables their start values and puts the same values back on request. The
 * definitions and resetCoreState list them separately, so a variable added to one needs its line
 * in the other, or it would keep its old value through a reset. The strings and the optionals have
 * no start constant: they start empty and are emptied again.
 */
#include "core/game_state.h"

FlightWorld world;

int highScore = startHighScore;
int lastTextureWidth = startLastTextureWidth;
int lastTextureHeight = startLastTextureHeight;

bool running = startRunning;
bool gameOverActive = startGameOverActive;
bool menuDone = startMenuDone;
bool optionsRequested = startOptionsRequested;
bool flightOver = startFlightOver;
bool settingsRequested = startSettingsRequested;
// Atomic, so that a flap timer may clear it from another thread than the one that reads it.
std::atomic<bool> rising{startRising};
bool paused = startPaused;

bool muted = startMuted;
bool fullscreen = startFullscreen;
bool savedFullscreen = startSavedFullscreen;
bool dailyCourse = startDailyCourse;
int gameSpeed = startGameSpeed;
bool oneSwitch = startOneSwitch;
int switchPaceMillis = startSwitchPaceMillis;
std::string chosenLanguage;
std::string languageForThisRun;

std::optional<Replay> lastFlight;
std::optional<OfferedFlight> offeredFlight;
std::optional<Replay> sharedFlight;

void resetCoreState()
{
    // This also takes the player's x and the generator's state back to their start, unlike a new
    // flight.
    world = FlightWorld{};

    highScore = startHighScore;
    lastTextureWidth = startLastTextureWidth;
    lastTextureHeight = startLastTextureHeight;

    running = startRunning;
    gameOverActive = startGameOverActive;
    menuDone = startMenuDone;
    optionsRequested = startOptionsRequested;
    flightOver = startFlightOver;
    settingsRequested = startSettingsRequested;
    rising = startRising;
    paused = startPaused;
    muted = startMuted;
    fullscreen = startFullscreen;
    savedFullscreen = startSavedFullscreen;
    dailyCourse = startDailyCourse;
    gameSpeed = startGameSpeed;
    oneSwitch = startOneSwitch;
    switchPaceMillis = startSwitchPaceMillis;
    chosenLanguage.clear();
    languageForThisRun.clear();
    lastFlight.reset();
    offeredFlight.reset();
    sharedFlight.reset();
}
