#include "core/game_state.h"

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* canvasTexture = nullptr;

SDL_Texture* backgroundTexture = nullptr;
SDL_Texture* spriteSheetTexture = nullptr;
SDL_Texture* bottomObstacleTexture = nullptr;
SDL_Texture* topObstacleTexture = nullptr;
SDL_Texture* char2IconTexture = nullptr;
SDL_Texture* countdown3Texture = nullptr;
SDL_Texture* countdown2Texture = nullptr;
SDL_Texture* countdown1Texture = nullptr;
SDL_Texture* countdownGoTexture = nullptr;
SDL_Texture* startTexture = nullptr;

TTF_Font* fontTitle72 = nullptr;
TTF_Font* fontBar72 = nullptr;
TTF_Font* fontBar50 = nullptr;
TTF_Font* fontBar90 = nullptr;
TTF_Font* fontBar30 = nullptr;

const SDL_Color textColour{0, 0, 0, 0};
const SDL_Color hoverColour{127, 127, 127, 0};
const SDL_Color titleColour{136, 0, 21, 0};

FlightWorld world;

SDL_Rect playerSourceRect = startSourceRect;
const SDL_Rect char1SourceRect = characters[0].frame;
const SDL_Rect char2SourceRect = characters[1].frame;
const SDL_Rect char1IconRect = characters[0].iconRect;
const SDL_Rect char2IconRect = characters[1].iconRect;
SDL_Rect selectionMarkerRect = startMarkerRect;

int highScore = startHighScore;
int lastTextureWidth = startLastTextureWidth;
int lastTextureHeight = startLastTextureHeight;
SDL_Rect lastTextureInk{};

bool running = startRunning;
bool gameOverActive = startGameOverActive;
bool menuDone = startMenuDone;
bool optionsRequested = startOptionsRequested;
bool flightOver = startFlightOver;
bool settingsRequested = startSettingsRequested;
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

SDL_Event event;

void resetGameState()
{
    world = FlightWorld{};
    playerSourceRect = startSourceRect;
    selectionMarkerRect = startMarkerRect;

    highScore = startHighScore;
    lastTextureWidth = startLastTextureWidth;
    lastTextureHeight = startLastTextureHeight;
    lastTextureInk = SDL_Rect{};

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
    event = SDL_Event{};
}
