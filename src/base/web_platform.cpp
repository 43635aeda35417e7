#include "base/web_platform.h"

#include <emscripten.h>

// Each of these suspends the game's call stack (Asyncify) until the promise
// settles, so the browser keeps running meanwhile.

EM_ASYNC_JS(void, pivraWaitForAnimationFrame, (),
            { await new Promise(function(resolve) { requestAnimationFrame(resolve); }); });

// The page mounts IndexedDB-backed storage at /libsdl before the game starts
// (web/index.html); SDL_GetPrefPath hands out folders beneath it.
EM_ASYNC_JS(void, pivraSyncSavedFiles, (), {
    await new Promise(function(resolve) {
        FS.syncfs(
            false, function(error) {
                if (error) {
                    console.warn("Saving to the browser's storage failed:", error);
                }
                resolve();
            });
    });
});

EM_JS(void, pivraNotifyEnded, (), {
    if (typeof Module.onGameEnded == = "function") {
        Module.onGameEnded();
    }
});

namespace web {

void waitForAnimationFrame()
{
    pivraWaitForAnimationFrame();
}

void syncSavedFiles()
{
    pivraSyncSavedFiles();
}

void notifyEnded()
{
    pivraNotifyEnded();
}

}  // namespace web
