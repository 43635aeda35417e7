// Feeds arbitrary bytes to the font path as a face file: opened at each of
// the game's point sizes and made to render a text into a texture, as the
// screens do.
#include "fuzz_input_file.h"
#include "platform/assets.h"
#include "platform/sdl_state.h"

#include <SDL_ttf.h>

#include <cstdlib>

namespace {

constexpr int pointSizes[] = {50, 72, 90};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startHeadlessRenderer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* path = writeInputFile(data, size);
    for (const int pointSize : pointSizes) {
        TTF_Font* font = TTF_OpenFont(path, pointSize);
        SDL_Texture* texture = renderTextTexture(font, "Highscore = 0", textColour);
        releaseTexture(texture);
        if (font) {
            TTF_CloseFont(font);
        }
    }
    if (liveTextureCount() != 0) {
        std::abort();
    }
    return 0;
}
