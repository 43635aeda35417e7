// The game state: every program-wide variable that the rules and the
// screens share, declared here and defined with its start value in
// game_state.cpp; resetGameState puts back each one that has a start value
// below. Screens talk to each other only through the flags at the bottom.
// The few other program-wide variables belong each to the one module that
// keeps them, and its header says so: the clock (core/step_clock.h), the
// frame counts and pacing (platform/frames.h), the live textures
// (platform/assets.h), the sound device and tune (platform/audio.h), the
// flap timers' wait (platform/flap_timers.h), the rename hook
// (platform/saved_files.h), what the saves know of the files
// (shell/saves.h), a held Alt+Return (shell/common_events.h), the
// catalogue in use (core/catalogue.h) and the faces of the other scripts
// with the sizes the fonts are set to (platform/text.h). A flight
// keeps the rest of what it needs (its tape, its ghost, where everything
// stood before the last step) in a value of its own while it runs
// (play/flight.h).
#pragma once

#include "core/asset_files.h"
#include "core/assists.h"
#include "core/characters.h"
#include "core/flight_world.h"
#include "core/replay.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

// Window and renderer
extern SDL_Window* window;      // the one game window, any size, the picture scaled into it
extern SDL_Renderer* renderer;  // every texture is made for it
// The 640 x 480 picture that every screen draws on; presentFrame scales it
// into the window. The renderer's target from initVideo to shutDown.
extern SDL_Texture* canvasTexture;

// Textures loaded at start-up and released by shutDown
extern SDL_Texture* backgroundTexture;      // the scrolling sky
extern SDL_Texture* spriteSheetTexture;     // both characters side by side
extern SDL_Texture* bottomObstacleTexture;  // the obstacle standing below
extern SDL_Texture* topObstacleTexture;     // the obstacle hanging from above
extern SDL_Texture* char2IconTexture;       // second character's icon
extern SDL_Texture* countdown3Texture;
extern SDL_Texture* countdown2Texture;
extern SDL_Texture* countdown1Texture;
extern SDL_Texture* countdownGoTexture;
extern SDL_Texture* startTexture;  // loaded but never drawn

// Fonts, open until the process ends
extern TTF_Font* fontTitle72;  // title face, 72 pt
extern TTF_Font* fontBar72;    // bar face, 72 pt
extern TTF_Font* fontBar50;    // bar face, 50 pt
extern TTF_Font* fontBar90;    // bar face, 90 pt
extern TTF_Font* fontBar30;    // bar face, 30 pt: small labels and buttons

// The opaque white every screen clears to; the renderer's draw colour.
inline constexpr SDL_Color clearColour{255, 255, 255, 255};

// Text colours. Their alpha is 0, which the text renderer takes as opaque.
extern const SDL_Color textColour;   // black: text and idle buttons
extern const SDL_Color hoverColour;  // grey: the button under the mouse
extern const SDL_Color titleColour;  // dark red: screen titles

// The constants of the flight and its start places are in
// core/flight_world.h, beside the world they belong to.
inline constexpr SDL_Rect startSourceRect = startCharacter.frame;
inline constexpr SDL_Rect startMarkerRect{startCharacter.markerX(), 203, 20, 20};

// Start values of the scores and the flags, as the program starts with them;
// resetGameState restores them too.
inline constexpr int startHighScore = 0;
inline constexpr int startLastTextureWidth = 0;
inline constexpr int startLastTextureHeight = 0;
inline constexpr bool startRunning = true;
inline constexpr bool startGameOverActive = true;
inline constexpr bool startMenuDone = false;
inline constexpr bool startOptionsRequested = false;
inline constexpr bool startFlightOver = false;
inline constexpr bool startRising = false;
inline constexpr bool startPaused = false;
inline constexpr bool startMuted = false;
inline constexpr bool startFullscreen = false;
inline constexpr bool startSavedFullscreen = startFullscreen;
inline constexpr bool startDailyCourse = false;
inline constexpr int startGameSpeed = designedSpeed;
inline constexpr bool startOneSwitch = false;
inline constexpr int startSwitchPaceMillis = defaultSwitchPace;
inline constexpr bool startSettingsRequested = false;

// The player's flight: everything that moves or counts in it, as the last
// step left it (core/flight_world.h). A new flight starts it again but for
// the player's x and the generator's state, which go on from flight to
// flight; the game-over screen shows its score.
extern FlightWorld world;

// Rectangles, in window pixels
extern SDL_Rect playerSourceRect;  // the chosen character's sprite frame
// The characters' frames and icons, as the character table gives them
extern const SDL_Rect char1SourceRect;
extern const SDL_Rect char2SourceRect;
extern const SDL_Rect char1IconRect;  // also the icon's click area
extern const SDL_Rect char2IconRect;
extern SDL_Rect selectionMarkerRect;  // black square on the chosen icon

// Scores and counters
extern int highScore;          // best score since the program started
extern int lastTextureWidth;   // size of the image or text behind the
extern int lastTextureHeight;  // texture made last, in pixels
// The part of the text made last that is not transparent, in its own
// pixels: where its letters stand within its rect. 0 x 0 for an image.
extern SDL_Rect lastTextureInk;

// Flags that steer the scene cycle, each whether its screen is still to
// show in this pass. Only the ways out of shell/ways_out.h write them, each
// way all six at once.
extern bool running;            // the scene cycle goes on while set
extern bool gameOverActive;     // the game-over screen shows while set
extern bool menuDone;           // the main menu shows while clear
extern bool optionsRequested;   // the options screen shows while set
extern bool flightOver;         // a flight runs while clear
extern bool settingsRequested;  // the settings page shows while set
// The player's flaps: the player's flight rises in every step that starts
// while it is set; a flap sets it and its flap timer clears it.
extern std::atomic<bool> rising;
extern bool paused;  // a flight's world stands still while set

// Player settings beside the design's game, kept between runs
extern bool muted;       // no sound plays while set
extern bool fullscreen;  // the window fills the screen while set, in this run
// The fullscreen setting kept between runs: what was loaded, then what F11
// or Alt+Return chose. --fullscreen and --windowed change `fullscreen` for
// one run and leave this as it was, so that no save writes a run's option.
extern bool savedFullscreen;
// Every flight flies today's course, with today's best flight as a ghost,
// while set.
extern bool dailyCourse;
// The settings page's (core/assists.h): the game speed in percent, every
// screen worked with one switch, and the pace of its focus in milliseconds.
extern int gameSpeed;
extern bool oneSwitch;
extern int switchPaceMillis;
// The language the player chose on the settings page, by its catalogue's
// code (core/languages.h); empty: the system's.
extern std::string chosenLanguage;
// The language --language asked for, for this run alone, over the chosen
// one; empty when not asked.
extern std::string languageForThisRun;

// The flight that ended last, to watch again; empty before the first.
extern std::optional<Replay> lastFlight;

// A flight from outside the player's own (a replay file or a link, named on
// the command line or dropped on the window), read and flown again, that
// waits for its screen to offer it: its replay, or the sentence that says
// why it cannot be flown.
struct OfferedFlight {
    std::optional<Replay> replay;
    std::string refusal;
};
extern std::optional<OfferedFlight> offeredFlight;
// The shared flight the player races: while set, every flight takes off on
// its course with it as the ghost. It lives here only, never in the
// player's kept flights or bests.
extern std::optional<Replay> sharedFlight;

// The one event buffer every screen polls into
extern SDL_Event event;

// Puts every variable that the game changes back to its start value, as if
// the program had just started. Handles and fonts are left alone.
void resetGameState();
