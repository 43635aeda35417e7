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
                          const std::string& playPage, const PageLanguage& reader);

// Text made safe inside HTML.
std::string escapedHtml(std::string_view text);
