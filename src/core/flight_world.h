// A flight's world: everything that moves or counts in one flight, as one
// plain value, and the step that moves it on. The step depends on nothing
// but the world and whether the player rises in it; it plays no sound and
// draws nothing, and says what happened instead. Two worlds, the one before
// a step and the one after, are all that drawing between steps needs.
#pragma once

#include "core/asset_files.h"
#include "core/course_random.h"
#include "core/world_rect.h"

#include <array>
#include <cstdint>

// Constants, in pixels
constexpr int windowWidth = 640;
constexpr int windowHeight = 480;
constexpr int verticalStep = 8;        // rise or fall per step; one ledge lift
constexpr int playerBoundHeight = 45;  // player's height in the floor test
constexpr int playerBoundWidth = 35;   // player's width in the right-edge test
// Both obstacles are the size of their images.
constexpr int obstacleWidth = lowerObstacleImage.width;
constexpr int obstacleHeight = lowerObstacleImage.height;

// Start values of everything that moves; every flight starts from them
// again, but for the player's x, which carries over from flight to flight.
inline constexpr WorldRect startPlayerRect{50, 240, 35, 45};
inline constexpr WorldRect startLedgeRect{10, 285, 900, 200};
inline constexpr WorldRect startTopObstacle1Rect{1100, -150, obstacleWidth, obstacleHeight};
inline constexpr WorldRect startBottomObstacle1Rect{1100, 350, obstacleWidth, obstacleHeight};
inline constexpr WorldRect startTopObstacle2Rect{1600, -120, obstacleWidth, obstacleHeight};
inline constexpr WorldRect startBottomObstacle2Rect{1600, 380, obstacleWidth, obstacleHeight};
inline constexpr WorldRect startBackground1Rect{0, 0, backgroundImage.width,
                                                backgroundImage.height};
inline constexpr WorldRect startBackground2Rect{backgroundImage.width, 0, backgroundImage.width,
                                                backgroundImage.height};
inline constexpr WorldRect startCountdown3Rect{200, 120, 50, 50};
inline constexpr WorldRect startCountdown2Rect{400, 120, 50, 50};
inline constexpr WorldRect startCountdown1Rect{600, 120, 50, 50};
inline constexpr WorldRect startCountdownGoRect{800, 120, 100, 50};

// The longest flight, in steps: a whole day at 60 steps a second. No one
// flies that long in one sitting, and within it nothing in the world can
// leave the range of an int (the player, rising all day, reaches y
// -41,471,760). A flight that gets there ends as a window close ends one.
inline constexpr int maxFlightSteps = 24 * 60 * 60 * 60;

// The countdown images, in the order they come up: 3, 2, 1 and go.
inline constexpr int countdownCount = 4;

struct FlightWorld {
    WorldRect playerRect = startPlayerRect;              // where the player is drawn and collides
    WorldRect ledgeRect = startLedgeRect;                // invisible start ledge
    WorldRect topObstacle1Rect = startTopObstacle1Rect;  // pair 1
    WorldRect bottomObstacle1Rect = startBottomObstacle1Rect;
    WorldRect topObstacle2Rect = startTopObstacle2Rect;  // pair 2
    WorldRect bottomObstacle2Rect = startBottomObstacle2Rect;
    WorldRect background1Rect = startBackground1Rect;  // two copies, edge to edge
    WorldRect background2Rect = startBackground2Rect;
    WorldRect countdown3Rect = startCountdown3Rect;
    WorldRect countdown2Rect = startCountdown2Rect;
    WorldRect countdown1Rect = startCountdown1Rect;
    WorldRect countdownGoRect = startCountdownGoRect;
    int score = 0;       // pairs passed in this flight
    int scrollStep = 0;  // horizontal step of the ledge's side push
    // The gap generator's state: never seeded, it starts at
    // startGeneratorState and goes on from flight to flight.
    std::uint64_t generatorState = startGeneratorState;
    bool rising = false;  // whether the last step moved the player up
    int steps = 0;        // steps since take-off
    std::array<bool, countdownCount> countdownCameUp{};  // in this flight, image by image
    bool crashed = false;                                // the player hit an obstacle or an edge
    bool over = false;  // crashed, or flew the longest flight: no step moves it any more
    // The player was once beside a top obstacle and wholly above it: the
    // open top lets a flight pass pairs out of the picture. The rule does
    // not forbid it; a board that ranks flights refuses such a flight.
    bool flewOverObstacle = false;
};

// What one step did: what the flight's loop plays and the tape notes.
struct StepEvents {
    bool crashed = false;  // the flight ended in a crash in this step
    int points = 0;        // pairs that came back in this step, a point each
    std::array<bool, countdownCount> countdownCameUp{};  // images that showed first
};

// The world at take-off: everything at its start place and score 0, with
// the player's x and the generator's state that the flight before left.
FlightWorld takeOff(int playerX, std::uint64_t generatorState);

// One step, one frame of the 60 Hz design: scroll, move the player, end the
// flight on a crash, wrap the backgrounds, bring back passed pairs with a
// point each. A world that is over stays as it is.
StepEvents stepWorld(FlightWorld& world, bool rises);

// Moves the player one verticalStep up when the step rises, down otherwise.
// There is no speed or gravity: every step moves it by the same step.
void moveVertically(FlightWorld& world, bool rises);

// Holds the player up on the ledge and, when the player has sunk into the
// ledge from the side, pushes it back by `scrollStep` and the ledge the other
// way. Runs right after moveVertically, once the step has scrolled the
// ledge and set `scrollStep`.
void resolveLedge(FlightWorld& world);

// Whether the player is beside a top obstacle (their columns overlap) with
// its bottom edge at or above that obstacle's top edge.
bool playerOverObstacle(const FlightWorld& world);

// A pair of obstacles, the one hanging from above and the one standing below.
struct ObstaclePair {
    const WorldRect& top;
    const WorldRect& bottom;
};

// The pair the player has still to pass: of those whose right edge is still
// right of the player's left edge, the nearer one. The pilots of the tests,
// the tools and the benchmarks steer toward its gap.
ObstaclePair pairAhead(const FlightWorld& world);

// Whether a countdown image shows: once it has come within a fixed lead of
// the player's right edge, and from then on as it scrolls away.
bool countdownShows(const FlightWorld& world, const WorldRect& countdown);

// The countdown images' places, in the order they come up.
std::array<const WorldRect*, countdownCount> countdownRects(const FlightWorld& world);
