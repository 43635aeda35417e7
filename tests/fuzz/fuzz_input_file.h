// What both fuzz targets share: a headless renderer to make textures for,
// and a scratch file that holds each input, since the game reads its images
// and faces by path.
#pragma once

#include <cstddef>
#include <cstdint>

// Starts SDL on its dummy video driver with the software renderer and
// SDL2_ttf, and silences the game's messages on standard output.
void startHeadlessRenderer();

// Writes one input to this process's scratch file and returns its path.
const char* writeInputFile(const std::uint8_t* data, std::size_t size);
