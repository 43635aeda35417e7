// The board's page: today's board of each speed, a row a flight, each row a
// link that opens the browser game watching that flight. Plain HTML with a
// little CSS, no script, so that it works on any phone; in its reader's
// language, with the game's catalogues.
#pragma once

#include "board/page_languages.h"
#include "board/store.h"

#include <string>
#include <vector>

struct SpeedBoard {
    int speed;
    DayPage page;
};

std::string boardPageHtml(const LocalDate& day, const std::vector<SpeedBoard>& boards,
                          const PageLanguage& reader);

// A flight's link, an address on the board itself: it answers with a
// redirect to the play page, the flight in its "#flight=" fragment.
std::string flightPlayPath(std::string_view id);

// Text made safe inside HTML.
std::string escapedHtml(std::string_view text);
