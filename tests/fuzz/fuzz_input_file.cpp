/*
 * Gives one process a single scratch path that every input reuses. startHeadlessRenderer has to
 * run first: it makes the file and stores its path, and writeInputFile then empties and refills
 * that same file on each call, so a returned path holds an input only until the next one.
 */
#include "fuzz_input_file.h"

#include "platform/sdl_state.h"
#include "platform/video.h"

#include <SDL.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

std::string inputPath;

void removeInputFile()
{
    unlink(inputPath.c_str());
}

}  // namespace

void startHeadlessRenderer()
{
    // Both variables are set before initVideo, since SDL looks them up when it starts video and
    // creates a renderer.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_RENDER_DRIVER", "software", 1);
    // Every refused input prints the game's message; millions of them would
    // bury what libFuzzer reports on standard error.
    if (!std::freopen("/dev/null", "w", stdout) || !initVideo()) {
        std::fprintf(stderr, "no headless renderer: %s\n", SDL_GetError());
        std::abort();
    }
    char pattern[] = "/tmp/pivra-fuzz-XXXXXX";
    const int file = mkstemp(pattern);
    if (file < 0) {
        std::abort();
    }
    close(file);
    inputPath = pattern;
    std::atexit(removeInputFile);
}

const char* writeInputFile(const std::uint8_t* data, std::size_t size)
{
    FILE* file = std::fopen(inputPath.c_str(), "wb");
    // fclose counts as part of the write, since buffered bytes can still fail to reach the file
    // there.
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::abort();
    }
    return inputPath.c_str();
}
