// A shared flight opened the way a file manager or a link opens the game:
// the real program, given a replay file or a link as its argument, shows the
// flight being watched, then offers it, and races it on Space.
#include "core/flight_link.h"
#include "e2e/whole_program.h"
#include "support/files.h"

#include <string>

namespace {

const std::string sharedFile = PIVRA_SOURCE_DIR "/tests/data/replays/bottom-obstacle.replay";

class SharedFlightTest : public WholeProgramTest {};

TEST_F(SharedFlightTest, AReplayFileIsWatchedThenOfferedAndSpaceRacesIt)
{
    startGame(".", {sharedFile});
    waitForScreen(ShownScreen::flight);
    waitForScreen(ShownScreen::flightOffer);
    press("space");
    waitForScreen(ShownScreen::flight);
    waitForScreen(ShownScreen::gameOver);
    press("Escape");
    waitForScreen(ShownScreen::mainMenu);
    quitFromTheMenu();
}

TEST_F(SharedFlightTest, ALinkIsOpenedAsItsFileIs)
{
    const Replay replay = *parseReplay(readFile(sharedFile)).replay;
    startGame(".", {flightLink("https://example.org/play/", replay)});
    waitForScreen(ShownScreen::flight);
    waitForScreen(ShownScreen::flightOffer);
    press("Escape");
    waitForScreen(ShownScreen::mainMenu);
    quitFromTheMenu();
}

}  // namespace
