// The languages the game speaks besides English, and which one a player's
// system asks for. English is the source text: it needs no catalogue.
//
// The codes are gettext's (ll or ll_CC); po/LINGUAS lists the same ones,
// and a test holds the two lists together.
#pragma once

#include <string>
#include <string_view>

// Which faces a language's texts are drawn in beyond the designed ones.
enum class Script { latin, arabic, cjk };

struct Language {
    const char* code;     // the catalogue's name: po/<code>.po
    const char* ownName;  // as its speakers write it: shown on the settings page
    Script script;
};

inline constexpr Language englishLanguage{"en", "English", Script::latin};

inline constexpr Language translatedLanguages[] = {
    {"de", "Deutsch", Script::latin},   {"fr", "Français", Script::latin},
    {"es", "Español", Script::latin},   {"pt_BR", "Português (Brasil)", Script::latin},
    {"it", "Italiano", Script::latin},  {"pl", "Polski", Script::latin},
    {"ru", "Русский", Script::latin},   {"uk", "Українська", Script::latin},
    {"tr", "Türkçe", Script::latin},    {"ja", "日本語", Script::cjk},
    {"zh_CN", "简体中文", Script::cjk}, {"ar", "العربية", Script::arabic},
};

// The language of that code (English's is "en"), or null.
const Language* languageOfCode(std::string_view code);

// The locale variables as the process found them; null when unset.
struct LocaleVariables {
    const char* language = nullptr;    // LANGUAGE: a colon-separated list of preferences
    const char* lcAll = nullptr;       // LC_ALL
    const char* lcMessages = nullptr;  // LC_MESSAGES
    const char* lang = nullptr;        // LANG
};

// The language the variables ask for, read as gettext reads them: the
// locale is the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty; in the "C" or "POSIX" locale, or with none, the texts stay English;
// otherwise LANGUAGE's list, when set, comes before the locale. Each wish is
// taken as ll_CC, then as ll ("de_AT.UTF-8@euro" finds "de"); the first wish
// the game speaks wins, English included, and none means English.
const Language& systemLanguage(const LocaleVariables& variables);

// A browser's language tags ("pt-BR", "zh-Hans-CN", "de") as the
// colon-separated list of LANGUAGE: "pt_BR:zh_CN:de".
std::string languageListFromTags(const std::string& commaSeparatedTags);
