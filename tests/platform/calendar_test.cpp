// The real calendar: the date the daily course takes is the local date of
// the machine's own clock and time zone, as the C library gives it. Read
// through the game's own date source, never a stand-in.
#include "platform/calendar.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

namespace {

LocalDate libraryDate(std::time_t at)
{
    std::tm local{};
    localtime_r(&at, &local);
    return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// The game's date in a zone, and the C library's just before and after it:
// a midnight between the two reads may change the date once.
struct ZoneDates {
    LocalDate game;
    LocalDate before;
    LocalDate after;
};

ZoneDates datesIn(const char* zone)
{
    setenv("TZ", zone, 1);
    tzset();
    const std::time_t before = std::time(nullptr);
    const LocalDate game = todaysDate();
    const std::time_t after = std::time(nullptr);
    return {game, libraryDate(before), libraryDate(after)};
}

class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* zone = getenv("TZ");
        if (zone) {
            savedZone = zone;
        }
    }
    void TearDown() override
    {
        if (savedZone) {
            setenv("TZ", savedZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> savedZone;
};

// UTC, the first zone into a new day (+14) and the last (-12): 26 hours
// apart, so the last two never share a date.
TEST_F(CalendarTest, TodaysDateIsTheLocalDateOfTheMachinesZone)
{
    for (const char* zone : {"UTC", "Pacific/Kiritimati", "Etc/GMT+12"}) {
        const ZoneDates dates = datesIn(zone);
        EXPECT_TRUE(dates.game == dates.before || dates.game == dates.after)
            << zone << ": " << dates.game.year << "-" << dates.game.month << "-" << dates.game.day
            << ", the C library " << dates.before.year << "-" << dates.before.month << "-"
            << dates.before.day;
    }
    const ZoneDates east = datesIn("Pacific/Kiritimati");
    const ZoneDates west = datesIn("Etc/GMT+12");
    EXPECT_NE(east.game, west.game) << "a zone 26 hours east is on another date";
}

}  // namespace
