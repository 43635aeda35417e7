// Feeds arbitrary bytes to the game's BMP loader as an image file, the way
// it reads images/ at start-up and the logo on every menu entry.
#include "core/game_state.h"
#include "fuzz_input_file.h"
#include "platform/assets.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startHeadlessRenderer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SDL_Texture* texture = loadBmpTexture(writeInputFile(data, size));
    // Whatever the file claims, no texture larger than any of the game's
    // images may come of it.
    if (texture && (lastTextureWidth > maxImageSide || lastTextureHeight > maxImageSide)) {
        std::abort();
    }
    releaseTexture(texture);
    if (liveTextureCount() != 0) {
        std::abort();
    }
    return 0;
}
