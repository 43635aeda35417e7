// Rules of a stepped flight that whole flights hardly show: which contact
// with an obstacle ends a flight, the random gaps of the first pairs that
// come back, a rise that carries over into the next flight, and the ledge
// and countdown images that stop once they have scrolled away.
#include "platform/sdl_state.h"
#include "play/autopilot.h"
#include "play/flight.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

constexpr int scrollPerFrame = 8;  // how far the obstacles move left in a frame

class FlightRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGameState();
        flight.emplace(startFlight());
    }

    std::optional<Flight> flight;
};

// One contact between the player and an obstacle, by where the obstacle
// stands once the frame has scrolled it. The player then stands at x 50,
// its right edge at 85, and at y 248 after its fall (bottom edge at 293) or
// y 232 after its rise.
struct ContactCase {
    const char* contact;
    bool rising;  // the player rises in the frame, else it falls
    SDL_Point at;
    bool crashes;
};

// A top obstacle hangs from above: the player meets it with its top corners.
const ContactCase topObstacleCases[] = {
    {"enters from the left", false, {80, -40}, true},
    {"touches from the left", false, {85, -40}, false},
    {"enters from the right", false, {-45, -40}, true},
    {"touches from the right", false, {-50, -40}, false},
    {"enters from below", true, {30, -65}, true},
    {"touches from below", true, {30, -68}, false},
};

// A bottom obstacle stands below: the player meets it with its bottom corners.
const ContactCase bottomObstacleCases[] = {
    {"enters from the left", false, {80, 280}, true},
    {"touches from the left", false, {85, 280}, false},
    {"enters from the right", false, {-45, 280}, true},
    {"touches from the right", false, {-50, 280}, false},
    {"enters from above", false, {30, 290}, true},
    {"touches from above", false, {30, 293}, false},
};

struct NamedObstacle {
    const char* name;
    WorldRect* rect;
    const ContactCase* cases;
};

TEST_F(FlightRulesTest, EachObstacleEndsTheFlightOnOverlapButNotOnATouch)
{
    const NamedObstacle obstacles[] = {
        {"pair 1's top", &world.topObstacle1Rect, topObstacleCases},
        {"pair 1's bottom", &world.bottomObstacle1Rect, bottomObstacleCases},
        {"pair 2's top", &world.topObstacle2Rect, topObstacleCases},
        {"pair 2's bottom", &world.bottomObstacle2Rect, bottomObstacleCases},
    };
    for (const NamedObstacle& obstacle : obstacles) {
        for (int i = 0; i < 6; ++i) {
            const ContactCase& c = obstacle.cases[i];
            resetGameState();
            flight.emplace(startFlight());
            // Everything else out of the player's way: the ledge far left,
            // the obstacles below the window.
            world.ledgeRect.x = -2 * windowWidth;
            world.topObstacle1Rect.y = world.bottomObstacle1Rect.y = 2 * windowHeight;
            world.topObstacle2Rect.y = world.bottomObstacle2Rect.y = 2 * windowHeight;
            obstacle.rect->x = c.at.x + scrollPerFrame;
            obstacle.rect->y = c.at.y;
            rising = c.rising;
            updateFlightFrame(*flight);
            ASSERT_EQ(obstacle.rect->x, c.at.x) << obstacle.name << " " << c.contact;
            EXPECT_EQ(world.crashed, c.crashes) << obstacle.name << " " << c.contact;
        }
    }
}

// Steps a flight with the autopilot until each pair has come back `count`
// times, and returns the top obstacles' y after each return, pair by pair.
std::vector<int> topsAfterReturns(Flight& flight, int count, std::vector<int>& pair2Tops)
{
    std::vector<int> pair1Tops;
    for (int frame = 1; frame <= 10000 && !world.over; ++frame) {
        const int pair1X = world.topObstacle1Rect.x;
        const int pair2X = world.topObstacle2Rect.x;
        steerTowardNextGap();
        updateFlightFrame(flight);
        if (world.topObstacle1Rect.x > pair1X && static_cast<int>(pair1Tops.size()) < count) {
            pair1Tops.push_back(world.topObstacle1Rect.y);
        }
        if (world.topObstacle2Rect.x > pair2X && static_cast<int>(pair2Tops.size()) < count) {
            pair2Tops.push_back(world.topObstacle2Rect.y);
        }
    }
    return pair1Tops;
}

// The generator is never seeded: a fresh program starts it from the same
// state. Every frame draws two numbers, pair 1's and then pair 2's, whether
// or not a pair comes back: pair 1's first return in frame 150 takes the
// 299th number, pair 2's in frame 213 the 426th. A game that drew only when
// a pair comes back would give other gaps. The expected gaps come from a
// separate implementation of the generator, checked against the published
// reference outputs.
TEST_F(FlightRulesTest, TheFirstReturnedPairsTakeTheirGapsFromTwoNumbersDrawnEveryFrame)
{
    std::vector<int> pair2Tops;
    const std::vector<int> pair1Tops = topsAfterReturns(*flight, 4, pair2Tops);
    EXPECT_FALSE(world.over);
    EXPECT_EQ(pair1Tops, (std::vector<int>{-106, -104, -173, -179}));
    EXPECT_EQ(pair2Tops, (std::vector<int>{-176, -61, -92, -67}));
}

TEST_F(FlightRulesTest, ARiseUnderWayCarriesOverIntoTheNextFlight)
{
    flightOver = true;
    rising = true;  // as a flap timer of the last flight, still running, leaves it
    flight.emplace(startFlight());
    EXPECT_TRUE(rising);
    updateFlightFrame(*flight);
    EXPECT_EQ(world.playerRect.y, 232) << "240 less one step up";
}

// In an endless flight they would otherwise scroll on for ever, and their x
// would pass the smallest int after about 52 days at 60 frames a second.
TEST_F(FlightRulesTest, LedgeAndCountdownImagesStopOnceWhollyOffTheWindow)
{
    for (int frame = 1; frame <= 100000; ++frame) {
        steerTowardNextGap();
        updateFlightFrame(*flight);
    }
    EXPECT_FALSE(world.over);
    const struct {
        const char* name;
        const WorldRect& rect;
    } gone[] = {{"ledge", world.ledgeRect},
                {"countdown 3", world.countdown3Rect},
                {"countdown 2", world.countdown2Rect},
                {"countdown 1", world.countdown1Rect},
                {"countdown go", world.countdownGoRect}};
    for (const auto& g : gone) {
        // Right edge at or left of the window's, but less than a frame's scroll beyond it.
        EXPECT_LE(g.rect.x + g.rect.w, 0) << g.name;
        EXPECT_GT(g.rect.x + g.rect.w, -scrollPerFrame) << g.name;
    }
}

}  // namespace
