#include "screens/shared_flight_screen.h"

#include "core/catalogue.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/characters.h"
#include "platform/frames.h"
#include "platform/page.h"
#include "platform/sdl_state.h"
#include "play/replays.h"
#include "screens/buttons.h"
#include "screens/int_to_text.h"
#include "screens/layout.h"
#include "screens/screen_core.h"
#include "shell/ways_out.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// An everyday course is told by this many leading hex digits of its
// take-off state.
constexpr std::size_t courseDigitsShown = 8;

// The buttons, in the order of hover and of clicks: Race is the first
// place, so a press of the pad's A or of Return right away races.
enum OfferButton { raceButton, backButton, offerButtonCount };
// The refusal has only its way back.
enum RefusalButton { refusalBackButton };

struct SharedFlightScreen {
    TextItem title;
    TextItem score;
    TextItem course;
    TextItem speed;    // at a game speed other than the designed one
    TextItem hint;     // how to watch it again
    TextItem refusal;  // why it cannot be flown
    SDL_Rect character{};
    SDL_Rect characterFrame{};
};

// The flight on show for this visit, and whether the player has answered.
// The screen's actions are plain functions, so they live here.
OfferedFlight shown;
bool answered = false;

void watchAgain()
{
    if (shown.replay) {
        watchReplay(*shown.replay);
    }
}

void race()
{
    playSound(Sound::click);
    sharedFlight = shown.replay;
    toFlight();
    answered = true;
}

void leaveOffer()
{
    toMainMenu();
    answered = true;
}

void pressBack()
{
    playSound(Sound::click);
    leaveOffer();
}

void quitFromOffer()
{
    quitGame();
    answered = true;
}

const ScreenTable offerTable{
    {{raceButton, nullptr, race}, {backButton, nullptr, pressBack}},
    {raceButton, backButton},  // left to right
    focusedOr(race),           // Return
    always(race),              // Space
    always(leaveOffer),        // Escape
    focusedOr(race),           // A
    always(leaveOffer),        // B, Back
    focusedOr(race),           // Start
    always(watchAgain),        // R
    always(watchAgain),        // Y
    quitFromOffer,             // window close
    nullptr,                   // a tap on no button
    nullptr,                   // other keys released
};

// Whatever the player presses leads back.
const ScreenTable refusalTable{
    {{refusalBackButton, nullptr, pressBack}},
    {refusalBackButton},
    focusedOr(leaveOffer),  // Return
    always(leaveOffer),     // Space
    always(leaveOffer),     // Escape
    focusedOr(leaveOffer),  // A
    always(leaveOffer),     // B, Back
    always(leaveOffer),     // Start
    ignored,                // R
    ignored,                // Y
    quitFromOffer,          // window close
    leaveOffer,             // a tap on no button
    nullptr,                // other keys released
};

// A daily course by its date; an everyday course by the first digits of
// its take-off state, which tell two courses apart at a glance.
std::string courseText(const Replay& replay)
{
    if (replay.course) {
        return fillIn(tr("Daily course, {}"), {dateText(*replay.course)});
    }
    char state[17];
    std::snprintf(state, sizeof state, "%016llx",
                  static_cast<unsigned long long>(replay.generatorState));
    // TRANSLATORS: the course anyone flies any day, told apart by a few hex digits.
    return fillIn(tr("Everyday course {}"), {std::string(state, courseDigitsShown)});
}

TextItem centred(TTF_Font* font, std::string text, SDL_Color colour, int y, bool wraps = false)
{
    TextItem item = makeTextItem(font, std::move(text), colour, 0, y, {centredWidth, wraps});
    item.rect.x = centredX(item.rect.w);
    return item;
}

void makeOffer(SharedFlightScreen& screen, const Replay& replay, std::vector<TextItem>& buttons)
{
    screen.score = makeTextItem(fontBar50, fillIn(tr("Score: {}"), {intToText(replay.score)}),
                                textColour, sharedFactsX, sharedScoreY, {sharedFactsWidth});
    screen.course = makeTextItem(fontBar30, courseText(replay), textColour, sharedFactsX,
                                 sharedCourseY, {sharedFactsWidth});
    screen.hint = makeTextItem(fontBar30, tr("R: watch it again"), textColour, sharedFactsX,
                               sharedHintY, {sharedFactsWidth});
    if (replay.speed != designedSpeed) {
        screen.speed = makeTextItem(fontBar30, speedText(replay.speed), textColour, 0, sharedSpeedY,
                                    {sharedFactsWidth});
        screen.speed.rect.x = sharedFactsX;
    }
    // The reader takes only the characters' own numbers.
    screen.characterFrame = characterSavedAs(replay.character)->frame;
    screen.character = {sharedCharacterAt.x, sharedCharacterAt.y,
                        spriteFrameWidth * sharedCharacterScale,
                        spriteFrameHeight * sharedCharacterScale};
    buttons.push_back(
        // TRANSLATORS: a button that starts a race against the shared flight.
        makeTextItem(fontBar72, tr("Race"), textColour, gameOverMenuAt.x, gameOverMenuAt.y,
                     {gameOverMenuWidth, false, roomToBottomEdge(gameOverMenuAt.y)}));
    buttons.push_back(
        // TRANSLATORS: a button that goes back to the screen before.
        makeTextItem(
            fontBar72, tr("Back"), textColour, gameOverExitAt.x, gameOverExitAt.y,
            {roomToRightEdge(gameOverExitAt.x), false, roomToBottomEdge(gameOverExitAt.y)}));
}

void makeSharedFlightScreen(SharedFlightScreen& screen, std::vector<TextItem>& buttons)
{
    screen.title = centred(fontBar72, tr("A shared flight"), titleColour, sharedTitleY);
    if (shown.replay) {
        makeOffer(screen, *shown.replay, buttons);
    } else {
        // A sentence: broken into lines where it is too long for one.
        screen.refusal =
            centred(fontBar30, tr(shown.refusal.c_str()), textColour, sharedRefusalY, true);
        buttons.push_back(
            // TRANSLATORS: a button that goes back to the screen before.
            makeTextItem(
                fontBar72, tr("Back"), textColour, gameOverExitAt.x, gameOverExitAt.y,
                {roomToRightEdge(gameOverExitAt.x), false, roomToBottomEdge(gameOverExitAt.y)}));
    }
}

void drawSharedFlightScreen(const SharedFlightScreen& screen, const std::vector<TextItem>& buttons)
{
    SDL_RenderClear(renderer);
    drawTextItem(screen.title);
    drawTextItem(screen.score);
    drawTextItem(screen.course);
    drawTextItem(screen.speed);
    drawTextItem(screen.hint);
    drawTextItem(screen.refusal);
    if (shown.replay) {
        SDL_RenderCopy(renderer, spriteSheetTexture, &screen.characterFrame, &screen.character);
    }
    for (const TextItem& button : buttons) {
        drawTextItem(button);
    }
    presentFrame(Screen::flightOffer);
}

// A flight dropped meanwhile ends the visit: the scene cycle offers it next.
bool sharedFlightShowing()
{
    return !answered && !offeredFlight;
}

}  // namespace

void runSharedFlightScreen()
{
    if (!offeredFlight) {
        return;
    }
    shown = std::move(*offeredFlight);
    offeredFlight.reset();
    answered = false;
    playMusic(Music::menus);
    if (shown.replay) {
        tellPageFlightToShare(*shown.replay);
        watchReplay(*shown.replay);
    }
    SharedFlightScreen screen{};
    ScreenCore core{shown.replay ? offerTable : refusalTable, {}, {}};
    makeSharedFlightScreen(screen, core.buttons);
    runScreen(core, sharedFlightShowing, FrameOrder::drawThenEvents,
              [&] { drawSharedFlightScreen(screen, core.buttons); });
    shown = {};
}
