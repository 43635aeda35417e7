/*
 * Renders tones sample by sample and adds them up into tunes. renderTune turns each note into a
 * Tone, has renderTone shape its wave with the envelope, and lets mixInto add it at the note's
 * start. Nothing is clamped on the way, so the peaks of parts sounding together have to leave room
 * for their sum.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double attackSeconds = 0.005;
constexpr double releaseSeconds = 0.012;

// A fixed sequence, so that every build writes the same noise.
double nextNoise(std::uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    // The top 24 bits, scaled to -1 up to just under 1; the low bits of such a generator repeat
    // too soon.
    return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
}

double waveAt(Wave wave, double phase, std::uint32_t& noiseState)
{
    switch (wave) {
    case Wave::sine:
        return std::sin(2 * pi * phase);
    case Wave::triangle:
        return 1.0 - 4.0 * std::fabs(phase - 0.5);
    case Wave::softSquare:
        // At a phase of 1/12 the three sines add up to 0.5 + 0.33 + 0.1 = 0.93, which the 0.8
        // brings to about 0.75.
        return (std::sin(2 * pi * phase) + std::sin(6 * pi * phase) / 3 +
                std::sin(10 * pi * phase) / 5) *
               0.8;
    case Wave::noise:
        return nextNoise(noiseState);
    }
    return 0.0;
}

double envelopeAt(double t, double seconds, double decayPerSecond)
{
    // Both ramps are linear: 2.5 ms in, the attack factor is 0.5, and 3 ms before the end the
    // release factor is 0.25.
    const double attack = std::min(1.0, t / attackSeconds);
    const double release = std::min(1.0, (seconds - t) / releaseSeconds);
    return attack * release * std::exp(-decayPerSecond * t);
}

std::size_t samplesFor(double seconds, int rate)
{
    return static_cast<std::size_t>(std::llround(seconds * rate));
}

}  // namespace

Samples renderTone(const Tone& tone, int rate)
{
    Samples samples(samplesFor(tone.seconds, rate));
    std::uint32_t noiseState = 12345u;
    double phase = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // An exponential glide: equal steps in pitch, as the ear hears them.
        const double hz = tone.startHz * std::pow(tone.endHz / tone.startHz, t / tone.seconds);
        samples[i] = tone.peak * envelopeAt(t, tone.seconds, tone.decayPerSecond) *
                     waveAt(tone.wave, phase, noiseState);
        // Adding up the phase keeps the wave unbroken while the pitch glides. The wrap keeps it in
        // 0..1, which the triangle needs.
        phase = std::fmod(phase + hz / rate, 1.0);
    }
    return samples;
}

void mixInto(Samples& into, const Samples& from, std::size_t at)
{
    if (into.size() < at + from.size()) {
        into.resize(at + from.size());
    }
    for (std::size_t i = 0; i < from.size(); ++i) {
        into[at + i] += from[i];
    }
}

double keyFrequency(int key)
{
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

Samples renderTune(const Tune& tune, int rate)
{
    const double secondsPerBeat = 60.0 / tune.beatsPerMinute;
    Samples loop(samplesFor(tune.bars * beatsPerBar * secondsPerBeat, rate));
    for (const Part& part : tune.parts) {
        double beat = 0.0;
        for (const Note& note : part.notes) {
            if (note.key != restKey) {
                const double hz = keyFrequency(note.key);
                const Tone tone{part.wave,          hz, hz, note.beats * secondsPerBeat, part.peak,
                                part.decayPerSecond};
                // The start comes from the beat count, not from summed sample counts, so rounding
                // does not build up over a part.
                mixInto(loop, renderTone(tone, rate), samplesFor(beat * secondsPerBeat, rate));
            }
            beat += note.beats;
        }
    }
    // mixInto may have lengthened the loop for a last note; this cuts it back.
    loop.resize(samplesFor(tune.bars * beatsPerBar * secondsPerBeat, rate));
    return loop;
}
