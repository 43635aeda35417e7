// Which language the system asks for, read as gettext reads it, and the
// browser's tags made into the same list.
#include "core/languages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace {

TEST(Languages, TheSystemsLanguageIsReadAsGettextReadsIt)
{
    struct Case {
        LocaleVariables variables;
        const char* code;
    };
    const Case cases[] = {
        {{}, "en"},
        {{nullptr, nullptr, nullptr, "de_DE.UTF-8"}, "de"},
        {{nullptr, nullptr, nullptr, "de_AT.UTF-8@euro"}, "de"},
        {{nullptr, nullptr, nullptr, "pt_BR.UTF-8"}, "pt_BR"},
        {{nullptr, nullptr, nullptr, "pt_PT.UTF-8"}, "en"},  // no catalogue of its own
        {{nullptr, nullptr, nullptr, "zh_TW.UTF-8"}, "en"},
        {{nullptr, nullptr, nullptr, "zh_CN.GB18030"}, "zh_CN"},
        {{nullptr, nullptr, nullptr, "ar_EG.UTF-8"}, "ar"},
        {{nullptr, nullptr, nullptr, "nl_NL.UTF-8"}, "en"},
        // The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty.
        {{nullptr, "fr_FR.UTF-8", "ja_JP.UTF-8", "de_DE.UTF-8"}, "fr"},
        {{nullptr, "", "ja_JP.UTF-8", "de_DE.UTF-8"}, "ja"},
        {{nullptr, nullptr, "", "de_DE.UTF-8"}, "de"},
        // LANGUAGE comes first, its wishes in order, English one of them...
        {{"uk:ru", nullptr, nullptr, "de_DE.UTF-8"}, "uk"},
        {{"nl:ru", nullptr, nullptr, "de_DE.UTF-8"}, "ru"},
        {{"en:ru", nullptr, nullptr, "de_DE.UTF-8"}, "en"},
        {{"nl:sv", nullptr, nullptr, "de_DE.UTF-8"}, "de"},
        {{"", nullptr, nullptr, "tr_TR.UTF-8"}, "tr"},
        // ...but not in the C locale, where gettext never translates.
        {{"de", nullptr, nullptr, "C"}, "en"},
        {{"de", nullptr, nullptr, nullptr}, "en"},
        {{"de", "POSIX", nullptr, "fr_FR.UTF-8"}, "en"},
        {{"de", "C.UTF-8", nullptr, nullptr}, "de"},
    };
    for (const Case& c : cases) {
        const LocaleVariables& v = c.variables;
        EXPECT_STREQ(systemLanguage(v).code, c.code)
            << (v.language ? v.language : "-") << " " << (v.lcAll ? v.lcAll : "-") << " "
            << (v.lcMessages ? v.lcMessages : "-") << " " << (v.lang ? v.lang : "-");
    }
}

// Every two of the four variables set together, each asking for its own
// language: LANGUAGE over LC_ALL over LC_MESSAGES over LANG, and where the
// locale that wins is C, no translation at all, whatever LANGUAGE asks.
TEST(Languages, OfEveryTwoVariablesSetTogetherTheOneGettextReadsFirstWins)
{
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* code;
    };
    const Case cases[] = {
        // LANGUAGE with each locale variable: LANGUAGE, but not over C.
        {"de", "fr_FR.UTF-8", nullptr, nullptr, "de"},
        {"de", "C", nullptr, nullptr, "en"},
        {"de", nullptr, "ja_JP.UTF-8", nullptr, "de"},
        {"de", nullptr, "C", nullptr, "en"},
        {"de", nullptr, nullptr, "it_IT.UTF-8", "de"},
        {"de", nullptr, nullptr, "C", "en"},
        // LC_ALL with the two below it: LC_ALL, C or not.
        {nullptr, "fr_FR.UTF-8", "ja_JP.UTF-8", nullptr, "fr"},
        {nullptr, "C", "ja_JP.UTF-8", nullptr, "en"},
        {nullptr, "fr_FR.UTF-8", "C", nullptr, "fr"},
        {nullptr, "fr_FR.UTF-8", nullptr, "it_IT.UTF-8", "fr"},
        {nullptr, "C", nullptr, "it_IT.UTF-8", "en"},
        {nullptr, "fr_FR.UTF-8", nullptr, "C", "fr"},
        // LC_MESSAGES with LANG: LC_MESSAGES, C or not.
        {nullptr, nullptr, "ja_JP.UTF-8", "it_IT.UTF-8", "ja"},
        {nullptr, nullptr, "C", "it_IT.UTF-8", "en"},
        {nullptr, nullptr, "ja_JP.UTF-8", "C", "ja"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(systemLanguage({c.language, c.lcAll, c.lcMessages, c.lang}).code, c.code)
            << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
            << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

TEST(Languages, ABrowsersTagsBecomeALanguageList)
{
    struct Case {
        const char* tags;
        const char* list;
    };
    const Case cases[] = {
        {"de-DE,en-US,en", "de_DE:en_US:en"},
        {"pt-br", "pt_BR"},
        {"zh-Hans-CN", "zh_CN"},
        {"zh-Hans", "zh_CN"},
        {"zh-Hant-TW", "zh_TW"},
        {"ar", "ar"},
        {"", ""},
        {",,ja,", "ja"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(languageListFromTags(c.tags), c.list) << c.tags;
    }
    EXPECT_STREQ(systemLanguage({languageListFromTags("zh-Hans-CN,en").c_str(), nullptr, nullptr,
                                 "zh_CN.UTF-8"})
                     .code,
                 "zh_CN");
}

// The catalogues the build compiles are the languages the game offers.
TEST(Languages, EveryLanguageHasACatalogueAndEveryCatalogueALanguage)
{
    std::ifstream linguas(PIVRA_SOURCE_DIR "/po/LINGUAS");
    std::set<std::string> listed;
    for (std::string line; std::getline(linguas, line);) {
        if (!line.empty() && line[0] != '#') {
            listed.insert(line);
        }
    }
    std::set<std::string> offered;
    for (const Language& language : translatedLanguages) {
        offered.insert(language.code);
        EXPECT_EQ(languageOfCode(language.code), &language);
    }
    EXPECT_EQ(listed, offered);
    EXPECT_EQ(languageOfCode("en"), &englishLanguage);
    EXPECT_EQ(languageOfCode("xx"), nullptr);
    EXPECT_EQ(languageOfCode(""), nullptr);
}

}  // namespace
