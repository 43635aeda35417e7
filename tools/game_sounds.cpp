#include "game_sounds.h"

namespace {

// A tone placed at a moment of an effect, in seconds from its start.
struct Layer {
    double at;
    Tone tone;
};

Samples renderLayers(std::initializer_list<Layer> layers)
{
    Samples sound;
    for (const Layer& layer : layers) {
        const auto at = static_cast<std::size_t>(layer.at * soundSampleRate);
        mixInto(sound, renderTone(layer.tone, soundSampleRate), at);
    }
    return sound;
}

// Effects peak near half of full scale, well above the tunes, which stay
// near a quarter of it: the effects are what the player listens for.

// A short rising chirp over a breath of air.
Samples flapSound()
{
    return renderLayers({{0.0, {Wave::sine, 380, 760, 0.12, 0.45, 18}},
                         {0.0, {Wave::noise, 1, 1, 0.08, 0.08, 40}}});
}

// Two bright notes, a fourth apart, going up.
Samples pointSound()
{
    return renderLayers({{0.0, {Wave::softSquare, 987.8, 987.8, 0.08, 0.5, 6}},
                         {0.07, {Wave::softSquare, 1318.5, 1318.5, 0.26, 0.5, 9}}});
}

// A falling thump under a burst of noise.
Samples crashSound()
{
    return renderLayers(
        {{0.0, {Wave::sine, 170, 45, 0.55, 0.45, 5}}, {0.0, {Wave::noise, 1, 1, 0.45, 0.3, 8}}});
}

// A clean blip, one per countdown number.
Samples tickSound()
{
    return renderLayers({{0.0, {Wave::sine, 880, 880, 0.09, 0.45, 25}}});
}

// The tick's pitch an octave up with a fifth above it, held longer.
Samples goSound()
{
    return renderLayers({{0.0, {Wave::triangle, 1760, 1760, 0.4, 0.35, 5}},
                         {0.0, {Wave::triangle, 2637, 2637, 0.4, 0.2, 5}}});
}

// A tick of a pen, short enough to sound under any screen change.
Samples clickSound()
{
    return renderLayers({{0.0, {Wave::sine, 1500, 900, 0.035, 0.6, 60}}});
}

// The menus: a calm walk through C, A minor, F and G at 96 beats a minute.
const Tune menusTune{
    96,
    4,
    {
        // melody
        {Wave::triangle,
         0.1,
         1.2,
         {{76, 1},
          {79, 0.5},
          {76, 0.5},
          {72, 1},
          {74, 1},
          {76, 1.5},
          {72, 0.5},
          {69, 2},
          {69, 1},
          {72, 0.5},
          {77, 0.5},
          {76, 1},
          {74, 1},
          {74, 1.5},
          {71, 0.5},
          {67, 1},
          {restKey, 1}}},
        // broken chords in eighths
        {Wave::sine, 0.05, 3, {{60, 0.5}, {64, 0.5}, {67, 0.5}, {64, 0.5}, {60, 0.5}, {64, 0.5},
                               {67, 0.5}, {64, 0.5}, {57, 0.5}, {60, 0.5}, {64, 0.5}, {60, 0.5},
                               {57, 0.5}, {60, 0.5}, {64, 0.5}, {60, 0.5}, {53, 0.5}, {57, 0.5},
                               {60, 0.5}, {57, 0.5}, {53, 0.5}, {57, 0.5}, {60, 0.5}, {57, 0.5},
                               {55, 0.5}, {59, 0.5}, {62, 0.5}, {59, 0.5}, {55, 0.5}, {59, 0.5},
                               {62, 0.5}, {59, 0.5}}},
        // bass in halves
        {Wave::sine,
         0.1,
         0.8,
         {{48, 2}, {43, 2}, {45, 2}, {40, 2}, {41, 2}, {48, 2}, {43, 2}, {50, 2}}},
    }};

// The flight: A minor, F, C and G at 128 beats a minute, with a driving
// bass and a soft off-beat hiss.
const Tune flightTune{
    128,
    4,
    {
        // melody
        {Wave::triangle, 0.09, 1.5, {{69, 0.5}, {72, 0.5}, {76, 1},   {74, 0.5}, {72, 0.5},
                                     {69, 1},   {72, 0.5}, {69, 0.5}, {77, 1},   {76, 0.5},
                                     {72, 0.5}, {69, 1},   {67, 0.5}, {72, 0.5}, {76, 1},
                                     {79, 1},   {76, 1},   {74, 0.5}, {71, 0.5}, {67, 1},
                                     {71, 0.5}, {74, 0.5}, {76, 1}}},
        // bass: root and octave in eighths
        {Wave::softSquare,
         0.07,
         4,
         {{45, 0.5}, {57, 0.5}, {45, 0.5}, {57, 0.5}, {45, 0.5}, {57, 0.5}, {45, 0.5}, {57, 0.5},
          {41, 0.5}, {53, 0.5}, {41, 0.5}, {53, 0.5}, {41, 0.5}, {53, 0.5}, {41, 0.5}, {53, 0.5},
          {48, 0.5}, {60, 0.5}, {48, 0.5}, {60, 0.5}, {48, 0.5}, {60, 0.5}, {48, 0.5}, {60, 0.5},
          {43, 0.5}, {55, 0.5}, {43, 0.5}, {55, 0.5}, {43, 0.5}, {55, 0.5}, {43, 0.5}, {55, 0.5}}},
        // hiss on every off-beat; the key only names a hit, noise has no pitch
        {Wave::noise, 0.03, 30, {{restKey, 0.5}, {60, 0.5}, {restKey, 0.5}, {60, 0.5},
                                 {restKey, 0.5}, {60, 0.5}, {restKey, 0.5}, {60, 0.5},
                                 {restKey, 0.5}, {60, 0.5}, {restKey, 0.5}, {60, 0.5},
                                 {restKey, 0.5}, {60, 0.5}, {restKey, 0.5}, {60, 0.5},
                                 {restKey, 0.5}, {60, 0.5}, {restKey, 0.5}, {60, 0.5},
                                 {restKey, 0.5}, {60, 0.5}, {restKey, 0.5}, {60, 0.5},
                                 {restKey, 0.5}, {60, 0.5}, {restKey, 0.5}, {60, 0.5},
                                 {restKey, 0.5}, {60, 0.5}, {restKey, 0.5}, {60, 0.5}}},
    }};

}  // namespace

Samples renderSound(Sound sound)
{
    switch (sound) {
    case Sound::flap:
        return flapSound();
    case Sound::point:
        return pointSound();
    case Sound::crash:
        return crashSound();
    case Sound::tick:
        return tickSound();
    case Sound::go:
        return goSound();
    case Sound::click:
        return clickSound();
    }
    return {};
}

const Tune& tuneOf(Music music)
{
    return music == Music::menus ? menusTune : flightTune;
}
