# Writes refused_words.cpp from refused_words.txt: each word folded to
# lower case by the program's own ICU at run time, so here only copied.
#   cmake -DIN=refused_words.txt -DOUT=refused_words.cpp -P refused_words.cmake
file(STRINGS ${IN} lines ENCODING UTF-8)
set(entries "")
foreach(line IN LISTS lines)
  string(STRIP "${line}" word)
  if(word STREQUAL "" OR word MATCHES "^#")
    continue()
  endif()
  string(APPEND entries "    u8\"${word}\",\n")
endforeach()
file(WRITE ${OUT}.new "// Written by refused_words.cmake from refused_words.txt.
#include \"board/refused_words.h\"

#include <unicode/unistr.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char* const listedWords[] = {
${entries}};

std::vector<std::string> foldedWords()
{
    std::vector<std::string> words;
    for (const char* listed : listedWords) {
        icu::UnicodeString word = icu::UnicodeString::fromUTF8(listed);
        word.foldCase();
        std::string folded;
        word.toUTF8String(folded);
        words.push_back(folded);
    }
    return words;
}

}  // namespace

bool isRefusedWord(std::string_view foldedWord)
{
    static const std::vector<std::string> words = foldedWords();
    return std::find(words.begin(), words.end(), foldedWord) != words.end();
}
")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
