// A tiny PNG writer, since SDL2 alone cannot save PNG: 8-bit RGBA, no
// filtering, deflated with zlib.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <vector>

// Writes a size x size image from its pixels, four bytes (R, G, B, A) each,
// row by row. Fails the tool when the file cannot be written.
void writePng(const std::filesystem::path& path, int size, const std::vector<Uint8>& rgba);
