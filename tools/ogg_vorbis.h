// Ogg Vorbis files for the sound tool. The tunes are ten seconds of music
// each; in Vorbis they are a tenth of their WAV size, which a phone loading
// the browser build notices. SDL2_mixer plays them on the desktop (through
// libvorbisfile) and in the browser (through its built-in stb_vorbis).
#pragma once

#include "synth.h"

#include <string>

// The bytes of a mono Ogg Vorbis file of the samples, variable bit rate at
// the given quality (-0.1 .. 1.0, as the encoder counts it). A decoder gives
// back exactly samples.size() samples: the last page's granule position
// marks where the sound ends, so a tune still joins its start without a gap.
// Empty when the encoder refuses the rate or quality.
std::string oggVorbisFileBytes(const Samples& samples, int rate, float quality);
