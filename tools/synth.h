// A small synthesiser for the game's sounds and tunes. Plain arithmetic, no
// SDL: the sound tool and the tests both use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Samples in -1..1, one channel.
using Samples = std::vector<double>;

// soft square: the first three odd harmonics only, round enough to be
// pleasant and free of aliasing at any pitch of the game's tunes.
enum class Wave { sine, triangle, softSquare, noise };

// One tone: a wave gliding from one pitch to another (a constant pitch when
// both are the same), with a short attack, an exponential decay and a short
// release at its end so that it never ends in a click.
struct Tone {
    Wave wave;
    double startHz;
    double endHz;
    double seconds;
    double peak;            // 0..1 of full scale
    double decayPerSecond;  // 0: held at the peak until the release
};

Samples renderTone(const Tone& tone, int rate);

// Adds `from` into `into` from sample `at` on, lengthening `into` if needed.
void mixInto(Samples& into, const Samples& from, std::size_t at);

// A note of a tune: a MIDI key number (69 is A4, 440 Hz; restKey is
// silence) and its length in beats.
struct Note {
    int key;
    double beats;
};
constexpr int restKey = 0;

// One voice of a tune: its notes, one after the other, in one wave and
// level.
struct Part {
    Wave wave;
    double peak;
    double decayPerSecond;
    std::vector<Note> notes;
};

constexpr int beatsPerBar = 4;

// A loop of whole bars: its parts play together and each fills the bars.
struct Tune {
    int beatsPerMinute;
    int bars;
    std::vector<Part> parts;
};

double keyFrequency(int key);

// The tune as one loop: exactly bars * beatsPerBar beats long, so that it
// joins its own start without a gap. A note reaching past the end is cut.
Samples renderTune(const Tune& tune, int rate);
