/*
 * Gives the game one set of calls about the page it may run in, built in one of two ways. In the
 * browser the calls pass their data on to the web layer, and the two questions about behaviour
 * answer true; on the desktop they answer false or empty, or do nothing. Callers therefore need no
 * platform check of their own.
 */
#include "platform/page.h"

#ifdef __EMSCRIPTEN__
#include "core/flight_link.h"
#include "platform/web_platform.h"
#endif

#ifdef __EMSCRIPTEN__

namespace {

// The page's names of the screens.
const char* screenName(Screen screen)
{
    switch (screen) {
    case Screen::mainMenu:
        return "mainMenu";
    case Screen::options:
        return "options";
    case Screen::flight:
        return "flight";
    case Screen::gameOver:
        return "gameOver";
    case Screen::flightOffer:
        return "flightOffer";
    case Screen::settings:
        return "settings";
    case Screen::ended:
        return "ended";
    }
    // Reached only by a value that no case names; the result is then an empty text, never null.
    return "";
}

}  // namespace

bool windowOutlivesGame()
{
    return true;
}

void tellPageGameEnded()
{
    web::notifyEnded();
}

bool soundOpensAfterFirstFrame()
{
    return true;
}

void tellPageFrameShown(const ShownFrame& frame)
{
    web::reportFrame(screenName(frame.screen), frame.steps, frame.playerY, frame.score,
                     frame.highScore);
}

void tellPageFlightToShare(const Replay& flight)
{
    // The pointer lasts only until this statement ends, so a receiver that keeps the text must
    // copy it during the call.
    web::offerFlightToShare(flightFragment(formatReplay(flight)).c_str());
}

std::string pageLanguageTags()
{
    return web::languageTags();
}

void tellPageLanguage(const char* code)
{
    web::tellLanguage(code);
}

#else

bool windowOutlivesGame()
{
    return false;
}

void tellPageGameEnded() {}

bool soundOpensAfterFirstFrame()
{
    return false;
}

void tellPageFrameShown(const ShownFrame&) {}

void tellPageFlightToShare(const Replay&) {}

std::string pageLanguageTags()
{
    return "";
}

void tellPageLanguage(const char*) {}

#endif
