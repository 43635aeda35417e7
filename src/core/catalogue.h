// The texts the player sees, in the player's language: a compiled gettext
// catalogue (a .mo file) read as a stranger's bytes, and the one that is in
// use. English is the source text, so with no catalogue, or for any text a
// catalogue lacks or holds broken, the English text shows.
#pragma once

#include "core/languages.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

// The marks xgettext looks for (po/CMakeLists.txt): tr("Play") is a text the
// player sees, translated when shown; noTr("Play") marks one that is kept in
// a table and translated where it is shown.
const char* tr(const char* english);
constexpr const char* noTr(const char* english)
{
    return english;
}

// A catalogue larger than this is refused before it is read: the game's own
// are a few kilobytes.
inline constexpr std::size_t maxCatalogueBytes = 1024 * 1024;
// Each language's catalogue, in <folder>/<code>/LC_MESSAGES/.
inline constexpr const char* catalogueFileName = "pivra-lusko.mo";

// "{}" in a text stands for a number or a name filled in as it is shown
// (fillIn). A translation must have as many as its English text.
inline constexpr std::string_view placeHolder = "{}";

class Catalogue {
public:
    // The translations in a .mo file's bytes, either byte order. A file
    // that is no catalogue, or too large, gives an empty one; an entry that
    // points outside the file, is not UTF-8, is empty or does not keep the
    // English text's place holders is left out, and that text stays English.
    static Catalogue fromMo(std::string_view bytes);

    // The translation of an English text, or the text itself.
    const char* translate(const char* english) const;
    std::size_t translationCount() const { return translations.size(); }

private:
    std::unordered_map<std::string, std::string> translations;
};

// The catalogue tr() reads from now on, and the language it is of; an empty
// one for English.
void useCatalogue(Catalogue catalogue, const Language& language = englishLanguage);
// The language of the catalogue in use: the faces follow it (a Japanese
// or a Chinese face for the characters the two share).
const Language& languageInUse();

// The text with each place holder replaced by the next value, in order;
// place holders beyond the values stay as they are.
std::string fillIn(std::string_view text, std::initializer_list<std::string_view> values);
