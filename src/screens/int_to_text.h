// Numbers as the game-over screen shows them.
#pragma once

#include <cstdint>
#include <string>

// The value in decimal: a minus sign when negative, no leading zeros, no
// plus sign, no padding and no digit grouping.
std::string intToText(std::int32_t value);

// A number of tenths, not negative, as the language in use writes it: "1",
// "1.5", and "1,5" in German, whose readers write a decimal comma.
std::string tenthsToText(int tenths);

// A game speed where a score is shown: "(70 % speed)".
std::string speedText(int percent);
