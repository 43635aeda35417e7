// The game's sounds and tunes and the files they are kept in, under sounds/
// beside images/. The sound tool writes these files and the game reads them,
// both by this table. Plain data, so the tool needs no SDL for it.
#pragma once

#include <array>
#include <cstddef>

enum class Sound { flap, point, crash, tick, go, click };
enum class Music { menus, flight };

constexpr std::size_t soundCount = 6;
constexpr std::size_t musicCount = 2;

constexpr const char* soundDirectory = "sounds";

// In the order of the enums above. Every file is Ogg Vorbis, a tenth of
// its size as plain samples: in the browser each byte is downloaded.
constexpr std::array<const char*, soundCount> soundFileNames{"flap.ogg", "point.ogg", "crash.ogg",
                                                             "tick.ogg", "go.ogg",    "click.ogg"};
constexpr std::array<const char*, musicCount> musicFileNames{"menus.ogg", "flight.ogg"};

// The tool writes one channel at this rate.
constexpr int soundSampleRate = 44100;

constexpr std::size_t indexOf(Sound sound)
{
    return static_cast<std::size_t>(sound);
}

constexpr std::size_t indexOf(Music music)
{
    return static_cast<std::size_t>(music);
}
