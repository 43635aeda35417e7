#include "core/game_state.h"
#include "core/step_clock.h"
#include "platform/audio.h"
#include "platform/frames.h"
#include "platform/sdl_state.h"
#include "play/flight.h"
#include "support/headless.h"
#include "support/held_flap_timers.h"
#include "support/simulated_display.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

void pushWindowEvent(SDL_WindowEventID what)
{
    SDL_Event queued{};
    queued.type = SDL_WINDOWEVENT;
    queued.window.event = static_cast<Uint8>(what);
    queued.window.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&queued);
}

void pushPress(SDL_Keycode key)
{
    pushKey(SDL_KEYDOWN, key);
    pushKey(SDL_KEYUP, key);
}

struct PauseCase {
    const char* name;
    std::function<void()> pause;
    SDL_Keycode goOn;
};

using FlightPauseTest = HeadlessTest;

// Paused in frame 10's events (pushed after frame 9), on again in frame
// 70's: frames 10 to 69 run no step; the window coming back does not end
// the pause.
TEST_F(FlightPauseTest, PausedFlightsRunNoStepsUntilThePlayerGoesOn)
{
    const PauseCase cases[] = {
        {"P", [] { pushPress(SDLK_p); }, SDLK_p},
        {"Escape", [] { pushPress(SDLK_ESCAPE); }, SDLK_ESCAPE},
        {"focus lost",
         [] {
             pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
             pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
         },
         SDLK_SPACE},
        {"minimised",
         [] {
             pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
             pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
         },
         SDLK_p},
    };
    for (const PauseCase& c : cases) {
        resetGameState();
        ScriptedFlight flight(
            {{9, c.pause}, {69, [&c] { pushPress(c.goOn); }}, {79, [] { pushQuit(); }}});
        runFlight();
        EXPECT_EQ(flight.frames, 80) << c.name;
        EXPECT_EQ(flight.stepsBetween(1, 9), 8) << c.name << ": running before";
        EXPECT_EQ(flight.stepsBetween(9, 69), 0) << c.name << ": paused";
        EXPECT_EQ(flight.stepsBetween(69, 80), 11) << c.name << ": on again";
        EXPECT_FALSE(rising) << c.name << ": going on does not flap";
        EXPECT_FALSE(paused) << c.name;
    }
}

void pushPadPress(SDL_GameControllerButton button)
{
    SDL_Event queued{};
    queued.type = SDL_CONTROLLERBUTTONDOWN;
    queued.cbutton.button = static_cast<Uint8>(button);
    queued.cbutton.state = SDL_PRESSED;
    SDL_PushEvent(&queued);
    queued.type = SDL_CONTROLLERBUTTONUP;
    queued.cbutton.state = SDL_RELEASED;
    SDL_PushEvent(&queued);
}

// A pad pauses with Start, B or Back, as P does, and goes on with its south
// button, as Space does: without a flap.
TEST_F(FlightPauseTest, APadPausesWithStartBOrBackAndGoesOnWithAWithoutAFlap)
{
    const HeldFlapTimers flaps;  // a flap, were there one, would still be rising
    for (const SDL_GameControllerButton pause :
         {SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK}) {
        resetGameState();
        const int flapsBefore = soundRequests(Sound::flap);
        bool pausedBeforeGoingOn = false;
        ScriptedFlight flight({{9, [pause] { pushPadPress(pause); }},
                               {69,
                                [&pausedBeforeGoingOn] {
                                    pausedBeforeGoingOn = paused;
                                    pushPadPress(SDL_CONTROLLER_BUTTON_A);
                                }},
                               {79, [] { pushQuit(); }}});
        runFlight();
        const std::string name = SDL_GameControllerGetStringForButton(pause);
        EXPECT_EQ(flight.stepsBetween(1, 9), 8) << name << ": running before";
        EXPECT_TRUE(pausedBeforeGoingOn) << name;
        EXPECT_EQ(flight.stepsBetween(9, 69), 0) << name << ": paused";
        EXPECT_EQ(flight.stepsBetween(69, 80), 11) << name << ": on again after A";
        EXPECT_FALSE(rising) << name << ": going on does not flap";
        EXPECT_EQ(soundRequests(Sound::flap), flapsBefore) << name << ": no flap was heard";
    }
}

TEST_F(FlightPauseTest, AKeyRepeatOfPDoesNotGoOn)
{
    bool stillPaused = false;
    ScriptedFlight flight({{9, [] { pushPress(SDLK_p); }},
                           {20, [] { pushKey(SDL_KEYDOWN, SDLK_p, 1); }},
                           {40, [&stillPaused] {
                                stillPaused = paused;
                                pushQuit();
                            }}});
    runFlight();
    EXPECT_EQ(flight.stepsBetween(9, 41), 0);
    EXPECT_TRUE(stillPaused);
}

TEST_F(FlightPauseTest, AWindowCloseWhilePausedGoesBackToTheMenu)
{
    ScriptedFlight flight({{5, [] { pushPress(SDLK_p); }}, {30, [] { pushQuit(); }}});
    runFlight();
    EXPECT_EQ(flight.frames, 31);
    EXPECT_FALSE(paused) << "the next flight does not start paused";
    EXPECT_TRUE(flightOver);
    EXPECT_FALSE(gameOverActive);
    EXPECT_TRUE(running);
}

TEST_F(FlightPauseTest, PauseFlightPausesAsPDoes)
{
    ScriptedFlight flight({{5, [] { pauseFlight(); }},
                           {30, [] { pushPress(SDLK_SPACE); }},
                           {40, [] { pushQuit(); }}});
    runFlight();
    EXPECT_EQ(flight.stepsBetween(5, 30), 0);
    EXPECT_EQ(flight.stepsBetween(30, 41), 11);
}

// The last frame stays, dimmed, under the word and how to go on.
TEST_F(FlightPauseTest, APausedFrameIsTheLastFrameDimmedWithPausedOverIt)
{
    std::vector<Rgb> before;
    std::vector<Rgb> during;
    const SDL_Point corners[] = {{5, 5}, {630, 5}, {5, 470}, {630, 470}};
    const auto sample = [&corners](std::vector<Rgb>& into) {
        for (const SDL_Point& p : corners) {
            into.push_back(pixelAt(p.x, p.y));
        }
    };
    const SDL_Rect title{0, 150, windowWidth, 90};
    const SDL_Rect hint{0, 260, windowWidth, 70};
    int titleWhite = 0;
    int hintWhite = 0;
    const Rgb white{255, 255, 255};
    ScriptedFlight flight({{8,
                            [&] {
                                sample(before);
                                pushPress(SDLK_p);
                            }},
                           {12, [&] {
                                sample(during);
                                titleWhite = countPixels(title, white);
                                hintWhite = countPixels(hint, white);
                                pushQuit();
                            }}});
    runFlight();
    ASSERT_EQ(during.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        const Rgb& was = before[i];
        const Rgb& is = during[i];
        EXPECT_TRUE(is.r < was.r || is.g < was.g || is.b < was.b) << was << " -> " << is;
        EXPECT_NEAR(is.r, was.r * 111 / 255, 2) << was << " -> " << is;
        EXPECT_NEAR(is.g, was.g * 111 / 255, 2) << was << " -> " << is;
        EXPECT_NEAR(is.b, was.b * 111 / 255, 2) << was << " -> " << is;
    }
    EXPECT_GT(titleWhite, 200) << "\"Paused\"";
    EXPECT_GT(hintWhite, 200) << "how to go on";
}

}  // namespace

namespace {

// A clock and a sleep that the test owns, for the pacing and the flight
// alike: sleeping moves the clock on.
std::uint64_t ownedMicros = 0;

std::uint64_t ownedClock()
{
    return ownedMicros;
}

void ownedSleep(std::uint32_t millis)
{
    ownedMicros += std::uint64_t{millis} * 1000;
}

// How bright the frame's corners are, all together.
int cornerBrightness()
{
    int sum = 0;
    for (const SDL_Point p : {SDL_Point{5, 5}, {630, 5}, {5, 470}, {630, 470}}) {
        const Rgb pixel = pixelAt(p.x, p.y);
        sum += pixel.r + pixel.g + pixel.b;
    }
    return sum;
}

// P pressed after every frame of a flight, as fast as frames come: the veil
// goes on and off, and each time the whole picture changes, a third of a
// second after the change before at the soonest.
TEST_F(FlightPauseTest, PausePressedFastIsHeldToThreeChangesOfThePictureASecond)
{
    ownedMicros = 1000000;
    setPacingClock(ownedClock, ownedSleep);
    setClock(ownedClock);
    framePacingEnabled = true;
    std::vector<std::uint64_t> veilChanges;  // when a frame with the veil on or off came
    int unveiled = 0;
    bool veiled = false;
    int frames = 0;
    setFrameObserver([&](Screen) {
        ++frames;
        const int brightness = cornerBrightness();
        if (frames == 1) {
            unveiled = brightness;
        }
        const bool veiledNow = brightness < unveiled * 3 / 4;
        if (veiledNow != veiled) {
            veilChanges.push_back(ownedMicros);
            veiled = veiledNow;
        }
        ownedMicros += 2000;  // a quick frame
        pushPress(SDLK_p);
        if (frames == 30) {  // before 127 steps, 6 a frame, reach the crash
            pushQuit();
        }
    });
    runFlight();
    setFrameObserver({});
    framePacingEnabled = false;
    setClock(nullptr);
    setPacingClock(nullptr, nullptr);
    ASSERT_GE(veilChanges.size(), 10u) << "the veil went on and off";
    for (std::size_t i = 1; i < veilChanges.size(); ++i) {
        EXPECT_GE(veilChanges[i] - veilChanges[i - 1], 1000000u / 3 - 17000) << "change " << i;
    }
}

}  // namespace
