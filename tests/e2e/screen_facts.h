// What the game window shows, told from a screenshot by facts about pixels:
// the colours the game draws with and the places where it draws them, never
// a stored picture. The colours are those of the game's text colours and of
// the images that tools/make_assets.cpp draws.
#pragma once

#include "support/buttons.h"
#include "support/screenshot.h"

#include <SDL.h>

#include <optional>
#include <string>

enum class ShownScreen { unknown, blank, mainMenu, options, flight, gameOver, flightOffer };
const char* screenName(ShownScreen screen);
std::string screenTag(ShownScreen screen);  // one word, for a test's name
std::ostream& operator<<(std::ostream& out, ShownScreen screen);

ShownScreen screenShown(const Screenshot& shot);

// Which character flies in a flight frame: 1, 2, or 0 when neither shows.
int characterFlying(const Screenshot& shot);

// Where the option screen's black marker square sits: the x of the icon it
// marks (85 or 380), or nothing when it is on neither.
std::optional<int> markerX(const Screenshot& shot);

// The frame of the flight that a screenshot shows, counted from 1, told from
// where the first pair's lower obstacle has scrolled to (8 pixels a frame
// from x 1100). Nothing while its right end is out of sight. Holds until the
// pair is first recycled, in frame 150.
std::optional<int> flightFrame(const Screenshot& shot);

// The rows that the player's sprite covers in a flight frame.
struct RowSpan {
    int top;
    int bottom;  // one past the last row
};
std::optional<RowSpan> playerRows(const Screenshot& shot);
