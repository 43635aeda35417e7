#include "platform/page.h"

#ifdef __EMSCRIPTEN__
#include "platform/web_platform.h"
#endif

#ifdef __EMSCRIPTEN__

bool windowOutlivesGame()
{
    return true;
}

void tellPageGameEnded()
{
    web::notifyEnded();
}

#else

bool windowOutlivesGame()
{
    return false;
}

void tellPageGameEnded() {}

#endif
