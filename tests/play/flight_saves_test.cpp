// A flight that ends saves a new best score; one that does not beat the
// best on file leaves the file alone.
#include "core/game_state.h"
#include "play/flight.h"
#include "shell/saves.h"
#include "support/headless.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

std::string bestScorePath()
{
    return std::string(getenv("XDG_DATA_HOME")) + "/pivra-lusko/best-score";
}

std::string savedBestScore()
{
    std::ifstream in(bestScorePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class FlightSavesTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        forgetSavedFiles();
        fs::remove_all(getenv("XDG_DATA_HOME"));
    }
};

void flyUntilTheWindowCloses()
{
    flightOver = false;
    pushQuit();
    runFlight();
}

TEST_F(FlightSavesTest, TheEndOfAFlightSavesANewBest)
{
    highScore = 9;
    flyUntilTheWindowCloses();
    EXPECT_EQ(savedBestScore(), "9\n");
    highScore = 11;
    flyUntilTheWindowCloses();
    EXPECT_EQ(savedBestScore(), "11\n");
}

TEST_F(FlightSavesTest, NoBestYetSavesNothing)
{
    flyUntilTheWindowCloses();
    EXPECT_FALSE(fs::exists(bestScorePath()));
}

}  // namespace
