// Numbers as the game-over screen shows them.
#pragma once

#include <cstdint>
#include <string>

// The value in decimal: a minus sign when negative, no leading zeros, no
// plus sign, no padding and no digit grouping.
std::string intToText(std::int32_t value);

// A game speed where a score is shown: "(70 % speed)".
std::string speedText(int percent);
