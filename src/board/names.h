// A player's name on the board: 3 to 16 characters, the letters and digits
// of one script with spaces, - and _, normalised to NFC; and no word of a
// short list (refused_words.txt), matched as a whole word whatever its case.
#pragma once

#include "board/refusals.h"

#include <string>
#include <string_view>
#include <variant>

inline constexpr int minNameLength = 3;
inline constexpr int maxNameLength = 16;
// Longer than any name in any normal form; a longer text is not looked at.
inline constexpr std::size_t maxNameBytes = 256;

// The name in NFC, or why it is refused (badName or refusedWord).
std::variant<std::string, Refusal> checkName(std::string_view text);
