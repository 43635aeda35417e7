#include "platform/web_platform.h"

#include <emscripten.h>

#include <cstdlib>

// Each of these suspends the game's call stack (Asyncify) until the promise
// settles, so the browser keeps running meanwhile. Their bodies are
// JavaScript, which clang-format would take for C++ and break.
// clang-format off

EM_ASYNC_JS(void, pivraWaitForAnimationFrame, (), {
    await new Promise(function(resolve) { requestAnimationFrame(resolve); });
});

// The page mounts IndexedDB-backed storage at /libsdl before the game starts
// (web/saved-files.js), and the saved files' folders lie beneath it.
EM_ASYNC_JS(void, pivraSyncSavedFiles, (), {
    await new Promise(function(resolve) {
        FS.syncfs(false, function(error) {
            if (error) {
                console.warn("Saving to the browser's storage failed:", error);
            }
            resolve();
        });
    });
});

EM_JS(void, pivraNotifyEnded, (), {
    if (typeof Module.onGameEnded === "function") {
        Module.onGameEnded();
    }
});

EM_JS(void, pivraReportFrame, (const char* screen, int steps, int playerY, int score, int highScore), {
    if (typeof Module.onGameFrame === "function") {
        Module.onGameFrame({ screen: UTF8ToString(screen), steps: steps, playerY: playerY,
                             score: score, highScore: highScore });
    }
});

EM_JS(void, pivraOfferFlightToShare, (const char* fragment), {
    if (typeof Module.onFlightToShare === "function") {
        Module.onFlightToShare(UTF8ToString(fragment));
    }
});

EM_JS(char*, pivraLanguageTags, (), {
    var tags = navigator.languages && navigator.languages.length ? navigator.languages
                                                                 : [navigator.language || ""];
    return stringToNewUTF8(tags.join(","));
});

EM_JS(void, pivraTellLanguage, (const char* code), {
    if (typeof Module.onLanguage === "function") {
        Module.onLanguage(UTF8ToString(code));
    }
});

// clang-format on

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

void reportFrame(const char* screen, int steps, int playerY, int score, int highScore)
{
    pivraReportFrame(screen, steps, playerY, score, highScore);
}

void offerFlightToShare(const char* fragment)
{
    pivraOfferFlightToShare(fragment);
}

std::string languageTags()
{
    char* tags = pivraLanguageTags();
    std::string copy = tags;
    free(tags);
    return copy;
}

void tellLanguage(const char* code)
{
    pivraTellLanguage(code);
}

}  // namespace web
