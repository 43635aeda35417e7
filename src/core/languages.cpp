/*
 * Finds the table entry for a locale wish. systemLanguage lines the wishes up by preference and
 * returns the first that languageForWish can match; languageListFromTags brings browser tags into
 * the form of LANGUAGE, so that they can go the same way. The languages returned are entries of
 * constant tables, so references and pointers to them stay valid for the whole run.
 */
#include "core/languages.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace {

bool isSet(const char* value)
{
    return value && value[0] != '\0';
}

// The parts are views into `text`, which must outlive them. Empty parts drop out: "de::fr" gives
// "de" and "fr".
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further separator find gives npos, which min turns into the text's end; start
        // then passes size() and the loop ends.
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) {
            parts.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

// "de_AT.UTF-8@euro" without its codeset and modifier: "de_AT".
std::string_view withoutCodesetOrModifier(std::string_view wish)
{
    // A mark that is missing counts as npos, the largest position, so the earlier mark wins and a
    // wish with neither stays whole.
    return wish.substr(0, std::min(wish.find('.'), wish.find('@')));
}

const Language* languageForWish(std::string_view wish)
{
    const std::string_view name = withoutCodesetOrModifier(wish);
    if (const Language* exact = languageOfCode(name)) {
        return exact;
    }
    // "pt_PT" comes to "pt" here and finds nothing, since the table holds only "pt_BR".
    return languageOfCode(name.substr(0, name.find('_')));
}

}  // namespace

const Language* languageOfCode(std::string_view code)
{
    if (code == englishLanguage.code) {
        return &englishLanguage;
    }
    for (const Language& language : translatedLanguages) {
        if (code == language.code) {
            return &language;
        }
    }
    return nullptr;
}

const Language& systemLanguage(const LocaleVariables& variables)
{
    const char* locale = isSet(variables.lcAll)        ? variables.lcAll
                         : isSet(variables.lcMessages) ? variables.lcMessages
                         : isSet(variables.lang)       ? variables.lang
                                                       : "C";
    // Tested before LANGUAGE is looked at: in the "C" locale even LANGUAGE=de leaves the texts
    // English.
    if (std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0) {
        return englishLanguage;
    }
    std::vector<std::string_view> wishes;
    if (isSet(variables.language)) {
        wishes = split(variables.language, ':');
    }
    wishes.push_back(locale);
    for (std::string_view wish : wishes) {
        if (const Language* language = languageForWish(wish)) {
            return *language;
        }
    }
    return englishLanguage;
}

std::string languageListFromTags(const std::string& commaSeparatedTags)
{
    std::string list;
    for (std::string_view tag : split(commaSeparatedTags, ',')) {
        const std::vector<std::string_view> subtags = split(tag, '-');
        if (subtags.empty()) {
            continue;
        }
        std::string wish;
        for (char c : subtags.front()) {
            wish += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // A region is two letters ("BR"); a script is four ("Hans"), and
        // Simplified Chinese is what the game's Chinese catalogue holds.
        for (std::size_t i = 1; i < subtags.size(); ++i) {
            if (subtags[i].size() == 2) {
                wish += '_';
                for (char c : subtags[i]) {
                    wish += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                }
                break;
            }
            // "zh-Hans-CN" stops here at its script, while "zh-Hant-TW" passes on to its region
            // and becomes "zh_TW".
            if (wish == "zh" && subtags[i] == "Hans") {
                wish = "zh_CN";
                break;
            }
        }
        list += (list.empty() ? "" : ":") + wish;
    }
    return list;
}
