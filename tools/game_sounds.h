// What each of the game's sounds is made of, and the notes of its two tunes.
#pragma once

#include "core/sound_files.h"
#include "synth.h"

// The effect, rendered at soundSampleRate.
Samples renderSound(Sound sound);

// The notes of a tune; renderTune makes the loop.
const Tune& tuneOf(Music music);
