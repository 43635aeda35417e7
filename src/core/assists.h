// The settings that let every player play: a slower game, and the whole
// game worked with one switch. A player who changes none of them plays the
// designed game.
#pragma once

#include <cstdint>
#include <iterator>

// Game speed, in percent of the designed speed: 100 down to 60 in steps of
// 10. A slower game runs the same steps with more real time between them,
// so its world, its flaps (in steps), its scores and its replays are those
// of the designed game; only time is slower.
inline constexpr int designedSpeed = 100;
inline constexpr int slowestSpeed = 60;
inline constexpr int speedStep = 10;

constexpr bool isGameSpeed(int percent)
{
    return percent >= slowestSpeed && percent <= designedSpeed &&
           (designedSpeed - percent) % speedStep == 0;
}

// The speed the settings page offers after this one: each slower, and from
// the slowest back to the designed speed.
constexpr int nextGameSpeed(int percent)
{
    return percent <= slowestSpeed ? designedSpeed : percent - speedStep;
}

// Real time stretched to the game's time at a speed: at 70 %, a second of
// real time is 0.7 s of the game's.
constexpr std::int64_t gameTimeOf(std::int64_t realMicros, int percent)
{
    return realMicros * percent / designedSpeed;
}

// And back: the real time that a stretch of the game's time takes.
constexpr std::int64_t realTimeOf(std::int64_t gameMicros, int percent)
{
    return gameMicros * designedSpeed / percent;
}

// One switch: the focus moves on to the next place by itself at a steady
// pace, and the one button presses the place it is on. The paces offered,
// in milliseconds.
inline constexpr int switchPaces[] = {1000, 1500, 2500};
inline constexpr int defaultSwitchPace = 1500;

constexpr bool isSwitchPace(int millis)
{
    for (const int pace : switchPaces) {
        if (pace == millis) {
            return true;
        }
    }
    return false;
}

// The three together, as the settings file keeps them.
struct AssistSettings {
    int speed = designedSpeed;
    bool oneSwitch = false;
    int switchPaceMillis = defaultSwitchPace;
};

constexpr int nextSwitchPace(int millis)
{
    for (std::size_t i = 0; i + 1 < std::size(switchPaces); ++i) {
        if (switchPaces[i] == millis) {
            return switchPaces[i + 1];
        }
    }
    return switchPaces[0];
}
