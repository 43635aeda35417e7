// The words of refused_words.txt, which the build writes into a table
// (refused_words.cmake), folded to lower case.
#pragma once

#include <string_view>

bool isRefusedWord(std::string_view foldedWord);
