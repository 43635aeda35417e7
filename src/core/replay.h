// A flight's replay: all it takes to fly the same flight again. The world
// moves in whole pixels in fixed steps and its only random numbers come from
// course_random.h, so a flight is fixed by the generator's state at take-off
// and by the steps at which the player rose. Played back, a replay must end
// with the score and at the step it recorded; one that does not is out of
// step.
//
// As text, a replay is these lines in this order, each ending with a newline:
//     pivra-lusko replay 1          the format's version
//     game 1.1.0                    the game that recorded it
//     character 2                   1 or 2
//     player-x 50                   the player's x at take-off
//     generator 853c49e6748fea9b    the generator's state at take-off, 16 hex digits
//     course everyday               or the date of a daily course: course 2025-06-01
//     speed 70                      the game speed in percent, when not 100 (version 2)
//     rising 1 12 40 52             steps at which `rising` turned, any number of lines
//     score 3
//     end crash 412                 how the flight ended, at which step: crash or left
// A step counts from 1, the first of the flight. `rising` is clear before
// step 1 and turns at each step listed: set at the first, cleared at the
// second, and so on. A flight that a window close ended ends "left".
#pragma once

#include "core/assists.h"
#include "core/course_random.h"
#include "core/flight_world.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A replay at the designed speed is written as version 1, which every game
// reads; one at another speed holds a speed line, and is version 2, which
// an older game says is newer than it knows.
inline constexpr int replayFormatVersion = 2;
inline constexpr int designedSpeedFormatVersion = 1;

// The longest flight a replay holds, in steps: the longest flight there is.
// A replay that claims a longer one is refused, so that checking or racing
// any replay the reader takes costs at most a day's steps.
inline constexpr int maxReplaySteps = maxFlightSteps;
// The most turns of `rising` a replay holds: three flaps a second for a whole
// day. A flight with more is not recorded.
inline constexpr std::size_t maxRisingTurns = 500'000;
// Past this size a replay file is not read: one with maxRisingTurns turns of
// the longest steps fits in it.
inline constexpr std::size_t maxReplayBytes = 8 * 1024 * 1024;
inline constexpr std::size_t maxGameVersionLength = 32;

enum class FlightEnd { crash, left };

struct Replay {
    std::string gameVersion;
    int character = 1;  // firstCharacter or secondCharacter (saved_text.h)
    int playerX = 0;
    std::uint64_t generatorState = 0;
    std::optional<LocalDate> course;  // a daily course's date; empty for every day's
    int speed = designedSpeed;        // the game speed it was flown at (core/assists.h)
    std::vector<int> risingTurns;     // steps, rising, each at most endStep
    int score = 0;
    FlightEnd end = FlightEnd::crash;
    int endStep = 0;
};

bool operator==(const Replay& a, const Replay& b);

std::string formatReplay(const Replay& replay);

// What is wrong with a text that is no replay this game can play.
enum class ReplayProblem {
    none,
    garbled,     // not a replay, or lines out of their order
    truncated,   // the end is missing
    newer,       // a format version this game does not know yet
    outOfRange,  // a value no flight of this game can have
    tooLarge,    // longer than maxReplayBytes
};

struct ParsedReplay {
    std::optional<Replay> replay;
    ReplayProblem problem = ReplayProblem::none;
};

// Trusts nothing: any text gives a replay or a problem.
ParsedReplay parseReplay(std::string_view text);

// Words for a problem, to follow "<file> ": "is not a replay", ...
const char* replayProblemText(ReplayProblem problem);

// The date's text in a replay and in file names: 2025-06-01.
std::string dateText(const LocalDate& date);

// The recording of the flight that runs, one step at a time.
struct FlightRecording {
    Replay replay;
    int steps = 0;            // steps run so far
    bool rising = false;      // as the last step saw it
    bool overflowed = false;  // too long or too many turns to keep
};

// Starts a recording from the state at take-off; the game version is the
// running game's.
FlightRecording startRecording(int character, int playerX, std::uint64_t takeOffState,
                               std::optional<LocalDate> course);

// Counts one more step and records `rising` as that step sees it.
void recordStep(FlightRecording& recording, bool risingNow);

// Ends the recording at its last step with the flight's score. Nothing when
// the flight was too long to keep.
std::optional<Replay> finishRecording(FlightRecording recording, int finalScore, FlightEnd end);

// Playing a replay back, one step at a time: how far it has come. The
// replay itself is its owner's (core/flight_tape.h), given to each step.
struct Playback {
    int steps = 0;             // steps run so far
    std::size_t nextTurn = 0;  // index in risingTurns of the next turn to come
    bool rising = false;
};

// Counts one more step of `replay` and gives `rising` as the recording saw
// it there.
bool playStep(Playback& playback, const Replay& replay);
