#include "shell/shutdown.h"

#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/video.h"

void shutDown()
{
    // The mixer's thread stops first, and the textures go before the
    // renderer that made them.
    closeAudio();
    releaseAssets();
    closeVideo();
}
