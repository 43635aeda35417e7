// The inputs that flap in a flight, and those that pause it: every flap is
// counted by the flap sound it asks for, and a tap that SDL reports twice,
// as a finger and as a mouse press, flaps once.
#include "platform/audio.h"
#include "platform/sdl_state.h"
#include "play/flight.h"
#include "support/headless.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

class FlightInputTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        flight.emplace(startFlight());
    }

    std::optional<Flight> flight;
};

constexpr SDL_Point middle{320, 240};

// The mouse press and release that SDL makes from a finger.
void pressMadeFromFinger(SDL_Point at)
{
    pushButton(at.x, at.y, SDL_BUTTON_LEFT, SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID);
    pushButton(at.x, at.y, SDL_BUTTON_LEFT, SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID);
}

// The flaps that the queued input asks for, in one frame's events.
int flapsOf(Flight& flight, const std::function<void()>& queue)
{
    const int before = soundRequests(Sound::flap);
    queue();
    handleFlightEvents(flight);
    return soundRequests(Sound::flap) - before;
}

struct InputCase {
    const char* name;
    std::function<void()> queue;
    int flaps;
};

TEST_F(FlightInputTest, EveryWayToFlapFlapsOnceAndATapCountsOnce)
{
    // clang-format off
    const std::vector<InputCase> cases = {
        {"Space", [] { pushKey(SDL_KEYDOWN, SDLK_SPACE); }, 1},
        {"a left press", [] { pushButton(middle.x, middle.y); }, 1},
        {"a left press on the picture's last pixel", [] { pushButton(639, 479); }, 1},
        {"a left press on the bar to the right", [] { pushButton(640, 240); }, 0},
        {"a left press on the bar to the left", [] { pushButton(-1, 240); }, 0},
        {"a left press on the bar below", [] { pushButton(320, 480); }, 0},
        {"a right press", [] { pushButton(middle.x, middle.y, SDL_BUTTON_RIGHT); }, 0},
        {"a left release", [] { pushButton(middle.x, middle.y, SDL_BUTTON_LEFT, SDL_MOUSEBUTTONUP); },
         0},
        {"a finger alone", [] { pushTap(middle); }, 1},
        {"a finger that moves", [] {
             pushFinger(SDL_FINGERDOWN, middle);
             pushFinger(SDL_FINGERMOTION, {330, 200});
             pushFinger(SDL_FINGERUP, {330, 200});
         }, 1},
        {"a finger, then the press SDL made of it", [] {
             pushTap(middle);
             pressMadeFromFinger(middle);
         }, 1},
        {"the press SDL made of a finger, then the finger", [] {
             pressMadeFromFinger(middle);
             pushTap(middle);
         }, 1},
        {"a click, and the finger SDL made of it", [] {
             pushButton(middle.x, middle.y);
             pushFinger(SDL_FINGERDOWN, middle, 0, SDL_MOUSE_TOUCHID);
             pushFinger(SDL_FINGERUP, middle, 0, SDL_MOUSE_TOUCHID);
         }, 1},
        {"two taps, one after the other", [] {
             pushTap(middle, 1);
             pushTap(middle, 2);
         }, 2},
        {"the pad's A", [] { pushPad(SDL_CONTROLLER_BUTTON_A); }, 1},
        {"the pad's X", [] { pushPad(SDL_CONTROLLER_BUTTON_X); }, 1},
        {"the pad's Y", [] { pushPad(SDL_CONTROLLER_BUTTON_Y); }, 1},
        {"the pad's B", [] { pushPad(SDL_CONTROLLER_BUTTON_B); }, 0},
    };
    // clang-format on
    for (const InputCase& c : cases) {
        resetGameState();
        flight.emplace(startFlight());
        EXPECT_EQ(flapsOf(*flight, c.queue), c.flaps) << c.name;
    }
}

// With one switch on, whatever one button a switch sends flaps: Return and
// every face button of the pad besides; with it off, they do not.
TEST_F(FlightInputTest, WithOneSwitchOnReturnAndEveryFaceButtonFlap)
{
    struct Case {
        const char* name;
        std::function<void()> queue;
        int flapsOff;
        int flapsOn;
    };
    const Case cases[] = {
        {"Return", [] { pushKey(SDL_KEYDOWN, SDLK_RETURN); }, 0, 1},
        {"a held Return's repeat", [] { pushKey(SDL_KEYDOWN, SDLK_RETURN, 1); }, 0, 0},
        {"the pad's B", [] { pushPad(SDL_CONTROLLER_BUTTON_B); }, 0, 1},
        {"Space", [] { pushKey(SDL_KEYDOWN, SDLK_SPACE); }, 1, 1},
        {"P", [] { pushKey(SDL_KEYDOWN, SDLK_p); }, 0, 0},
    };
    for (const bool on : {false, true}) {
        for (const Case& c : cases) {
            resetGameState();
            oneSwitch = on;
            flight.emplace(startFlight());
            EXPECT_EQ(flapsOf(*flight, c.queue), on ? c.flapsOn : c.flapsOff)
                << c.name << (on ? ", one switch on" : ", one switch off");
            EXPECT_FALSE(on && c.flapsOn > 0 && paused)
                << c.name << ": the one button never pauses";
        }
    }
}

// While paused, whatever flaps goes on instead, without a flap.
TEST_F(FlightInputTest, WhilePausedATapAClickOrAFlapButtonGoesOnWithoutAFlap)
{
    const std::vector<InputCase> cases = {
        {"a tap", [] { pushTap(middle); }, 0},
        {"a left press", [] { pushButton(middle.x, middle.y); }, 0},
        {"the pad's X", [] { pushPad(SDL_CONTROLLER_BUTTON_X); }, 0},
        {"Space", [] { pushKey(SDL_KEYDOWN, SDLK_SPACE); }, 0},
    };
    for (const InputCase& c : cases) {
        resetGameState();
        flight.emplace(startFlight());
        pauseFlight();
        EXPECT_EQ(flapsOf(*flight, c.queue), c.flaps) << c.name;
        EXPECT_FALSE(paused) << c.name;
        EXPECT_FALSE(rising) << c.name;
    }
}

// A finger at a time of SDL's clock, in milliseconds, queued as SDL queues
// it, so that the test says when each finger landed.
void queueFingerAt(Uint32 millis, Uint32 type, SDL_FingerID finger)
{
    SDL_Event queued = fingerEvent(type, middle, finger);
    queued.tfinger.timestamp = millis;
    ASSERT_EQ(SDL_PeepEvents(&queued, 1, SDL_ADDEVENT, 0, 0), 1) << SDL_GetError();
}

struct FingersCase {
    const char* name;
    bool pausedBefore;
    std::function<void()> queue;
    int flaps;
    bool pausedAfter;
};

// Two fingers landing together pause, as P does, whichever lifts first;
// thumbs that tap in turn flap each time.
TEST_F(FlightInputTest, TwoFingersLandingTogetherPauseAndATwoFingerTapWhilePausedGoesOn)
{
    // clang-format off
    const std::vector<FingersCase> cases = {
        {"two fingers 50 ms apart", false, [] {
             queueFingerAt(1000, SDL_FINGERDOWN, 1);
             queueFingerAt(1050, SDL_FINGERDOWN, 2);
             queueFingerAt(1120, SDL_FINGERUP, 1);
             queueFingerAt(1130, SDL_FINGERUP, 2);
         }, 1, true},
        {"the second finger 150 ms after the first, both down", false, [] {
             queueFingerAt(1000, SDL_FINGERDOWN, 1);
             queueFingerAt(1150, SDL_FINGERDOWN, 2);
         }, 2, false},
        {"the first finger lifted before the second lands", false, [] {
             queueFingerAt(1000, SDL_FINGERDOWN, 1);
             queueFingerAt(1020, SDL_FINGERUP, 1);
             queueFingerAt(1050, SDL_FINGERDOWN, 2);
         }, 2, false},
        {"two fingers together, lifted the other way round", false, [] {
             queueFingerAt(1000, SDL_FINGERDOWN, 1);
             queueFingerAt(1050, SDL_FINGERDOWN, 2);
             queueFingerAt(1060, SDL_FINGERUP, 2);
             queueFingerAt(1070, SDL_FINGERUP, 1);
         }, 1, true},
        // Once both are lifted, a tap soon after is a tap of its own.
        {"two fingers together, lifted in turn, then a tap", false, [] {
             queueFingerAt(1000, SDL_FINGERDOWN, 1);
             queueFingerAt(1050, SDL_FINGERDOWN, 2);
             queueFingerAt(1060, SDL_FINGERUP, 1);
             queueFingerAt(1070, SDL_FINGERUP, 2);
             queueFingerAt(1090, SDL_FINGERDOWN, 3);
             queueFingerAt(1095, SDL_FINGERUP, 3);
         }, 1, false},
        {"two fingers together, lifted the other way round, then a tap", false, [] {
             queueFingerAt(1000, SDL_FINGERDOWN, 1);
             queueFingerAt(1050, SDL_FINGERDOWN, 2);
             queueFingerAt(1060, SDL_FINGERUP, 2);
             queueFingerAt(1070, SDL_FINGERUP, 1);
             queueFingerAt(1090, SDL_FINGERDOWN, 3);
             queueFingerAt(1095, SDL_FINGERUP, 3);
         }, 1, false},
        {"two fingers together while paused", true, [] {
             queueFingerAt(1000, SDL_FINGERDOWN, 1);
             queueFingerAt(1050, SDL_FINGERDOWN, 2);
         }, 0, false},
    };
    // clang-format on
    for (const FingersCase& c : cases) {
        resetGameState();
        flight.emplace(startFlight());
        paused = c.pausedBefore;
        EXPECT_EQ(flapsOf(*flight, c.queue), c.flaps) << c.name;
        EXPECT_EQ(paused, c.pausedAfter) << c.name;
    }
}

}  // namespace
