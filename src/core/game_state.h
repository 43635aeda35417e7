// The game state: every program-wide variable that the rules and the
// screens share, declared here and defined with its start value in
// game_state.cpp. Those of SDL's own types (the window, the renderer, the
// textures, the fonts, the colours, the screens' rectangles and the event
// buffer) are the rest of it, one layer up in platform/sdl_state.h, so that
// neither this header nor the rules know SDL; resetGameState there puts
// back each variable of both that has a start value. Screens talk to each
// other only through the flags at the bottom.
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

#include "core/assists.h"
#include "core/flight_world.h"
#include "core/replay.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

// The constants of the flight and its start places are in
// core/flight_world.h, beside the world they belong to.

// Start values of the scores and the flags, as the program starts with them;
// resetCoreState restores them too.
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

// Scores and counters
extern int highScore;          // best score since the program started
extern int lastTextureWidth;   // size of the image or text behind the
extern int lastTextureHeight;  // texture made last, in pixels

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

// Puts every variable of this header that the game changes back to its
// start value; resetGameState (platform/sdl_state.h) calls it for these and
// puts back the rest of the game state too.
void resetCoreState();
