/*
 * Forces SDL's drivers through the environment, overriding values already set there, then opens
 * video before assets, and calls shutDown when either fails.
 */
#include "headless_start.h"

#include "platform/assets.h"
#include "platform/video.h"
#include "shell/shutdown.h"

#include <stdlib.h>

#include <cstdio>

bool startHeadless()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    if (!initVideo() || !loadAssets()) {
        std::printf("\nThe benchmarks run from the build directory, beside images/.\n");
        shutDown();
        return false;
    }
    return true;
}
