// record-golden-replays: flies the golden flights as a player would and
// keeps the replay the game records of each.
//
//   record-golden-replays <folder>
//
// Runs from the build directory, where images/ lies, on any video driver
// (the dummy one will do). Each flight is a real one: the game's own flight
// loop on its own clock, paced to 60 frames a second, with Space presses
// queued as a player's, flap timers running in real time, one flight after
// another so that the generator goes on between them as in a player's run.
// A pilot steers through the gaps and then ends each flight as its scenario
// asks; a flight that ends otherwise is flown again (on the next course).
#include "core/corners.h"
#include "core/game_state.h"
#include "core/saved_text.h"
#include "game/starting.h"
#include "platform/calendar.h"
#include "platform/characters.h"
#include "platform/frames.h"
#include "play/autopilot.h"
#include "play/flight.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

namespace {

enum class Ending { topObstacle, bottomObstacle, floor };

const char* endingName(Ending ending)
{
    switch (ending) {
    case Ending::topObstacle:
        return "top obstacle";
    case Ending::bottomObstacle:
        return "bottom obstacle";
    case Ending::floor:
        return "floor";
    }
    return "";
}

struct Scenario {
    const char* name;
    int character;
    std::optional<LocalDate> dailyDate;
    int points;  // passed before the pilot ends the flight
    Ending ending;
    bool flaps = true;   // false: no input at all
    int pauseFrame = 0;  // P at this frame and again a second later
    int stallFrame = 0;  // the game stands still for 400 ms after this frame
};

// In flying order: the everyday ones go on with the generator from one to
// the next.
const Scenario scenarios[] = {
    {"top-obstacle", firstCharacter, std::nullopt, 3, Ending::topObstacle},
    {"bottom-obstacle", secondCharacter, std::nullopt, 2, Ending::bottomObstacle},
    {"no-input", firstCharacter, std::nullopt, 0, Ending::bottomObstacle, false},
    {"floor-after-a-pause", firstCharacter, std::nullopt, 2, Ending::floor, true, 200},
    {"stall", secondCharacter, std::nullopt, 4, Ending::topObstacle, true, 0, 300},
    {"daily-2025-06-21", firstCharacter, LocalDate{2025, 6, 21}, 5, Ending::bottomObstacle},
    {"daily-2026-01-01", secondCharacter, LocalDate{2026, 1, 1}, 3, Ending::floor},
    {"long", firstCharacter, std::nullopt, 12, Ending::topObstacle},
};

const Scenario* flying = nullptr;
LocalDate flightDate;
int frame = 0;
bool ending = false;  // the pilot has stopped steering through the gaps

LocalDate scenarioDate()
{
    return flightDate;
}

void pushKey(SDL_Keycode key)
{
    SDL_Event queued{};
    queued.type = SDL_KEYDOWN;
    queued.key.state = SDL_PRESSED;
    queued.key.keysym.sym = key;
    SDL_PushEvent(&queued);
}

// A flap climbs about 100 px in its 200 ms, and the gap leaves the player
// 65 px either side of its middle: flapping once 48 px below a target keeps
// the player within 56 px of it either way, a step's fall included.
void flapToward(int targetY)
{
    if (!rising && world.playerRect.y >= targetY + 48) {
        pushKey(SDLK_SPACE);
    }
}

// Whether the pilot may end the flight as the scenario asks, now: up into
// the next top obstacle from anywhere; down into the bottom one from just
// inside its gap, not rising and no higher than its middle, so that the
// player sinks onto it before the pair has passed; down to the floor from
// just past a pair, so that the next one is still far.
bool mayEnd(const WorldRect& top, const WorldRect& passed, int middle)
{
    const int entered = world.playerRect.x + world.playerRect.w - top.x;
    const int passedBy = world.playerRect.x - (passed.x + passed.w);
    switch (flying->ending) {
    case Ending::topObstacle:
        return true;
    case Ending::bottomObstacle:
        return entered > 0 && entered <= 40 && !rising && world.playerRect.y >= middle - 8;
    case Ending::floor:
        return passedBy > 0 && passedBy <= 24 && !rising;
    }
    return false;
}

void steer()
{
    const WorldRect* top = nullptr;
    const WorldRect* bottom = nullptr;
    nextGap(top, bottom);
    const WorldRect& passed =
        top == &world.topObstacle1Rect ? world.topObstacle2Rect : world.topObstacle1Rect;
    const int middle = (top->y + top->h + bottom->y - world.playerRect.h) / 2;
    if (world.score >= flying->points && !ending) {
        ending = mayEnd(*top, passed, middle);
    }
    if (!ending) {
        flapToward(middle);
    } else if (flying->ending == Ending::topObstacle) {
        flapToward(top->y + top->h - 100);
    }
}

void onFrame(Screen screen)
{
    if (screen != Screen::flight) {
        return;
    }
    ++frame;
    if (frame == flying->pauseFrame || (flying->pauseFrame && frame == flying->pauseFrame + 60)) {
        pushKey(SDLK_p);
    }
    if (frame == flying->stallFrame) {
        SDL_Delay(400);
    }
    if (flying->flaps && !paused) {
        steer();
    }
}

bool hitsAny(const WorldRect& a, const WorldRect& b)
{
    return rightCornersInside(world.playerRect, a) || leftCornersInside(world.playerRect, a) ||
           rightCornersInside(world.playerRect, b) || leftCornersInside(world.playerRect, b);
}

std::optional<Ending> howItEnded()
{
    if (world.playerRect.y + playerBoundHeight > windowHeight - 1) {
        return Ending::floor;
    }
    if (hitsAny(world.topObstacle1Rect, world.topObstacle2Rect)) {
        return Ending::topObstacle;
    }
    if (hitsAny(world.bottomObstacle1Rect, world.bottomObstacle2Rect)) {
        return Ending::bottomObstacle;
    }
    return std::nullopt;
}

bool fly(const Scenario& scenario, const std::string& folder)
{
    flying = &scenario;
    frame = 0;
    ending = false;
    dailyCourse = scenario.dailyDate.has_value();
    flightDate = scenario.dailyDate.value_or(LocalDate{});
    flyAs(*characterSavedAs(scenario.character));
    flightOver = false;
    runFlight();
    const std::optional<Ending> ended = howItEnded();
    std::printf("%s: score %d, %s at step %d\n", scenario.name, world.score,
                ended ? endingName(*ended) : "no crash", lastFlight ? lastFlight->endStep : 0);
    if (!lastFlight || ended != scenario.ending || world.score < scenario.points) {
        return false;
    }
    std::ofstream(folder + "/" + scenario.name + replaySuffix) << formatReplay(*lastFlight);
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    if (!startGame()) {
        return 1;
    }
    muted = true;
    setDateSource(scenarioDate);
    setFrameObserver(onFrame);
    for (const Scenario& scenario : scenarios) {
        int tries = 0;
        while (!fly(scenario, argv[1])) {
            if (++tries == 8) {
                std::fprintf(stderr, "%s never ended as asked\n", scenario.name);
                return 1;
            }
        }
    }
    return 0;
}
