// The page's language from a browser's Accept-Language header, with the
// game's compiled catalogues of the build tree.
#include "board/page_languages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const PageCatalogues& builtCatalogues()
{
    // Built at the first call and shared by the tests here, so the folder is read once.
    static const PageCatalogues catalogues = PageCatalogues::fromFolder(PIVRA_LOCALE_DIR);
    return catalogues;
}

TEST(BoardPageLanguages, EveryLanguageOfTheGameIsReadAndOneMissingIsEnglish)
{
    // The one more is English, which counts even where no catalogue is found, as the 1 below
    // shows.
    EXPECT_EQ(builtCatalogues().languageCount(), std::size(translatedLanguages) + 1);
    // Without its catalogue a language the game speaks is answered in English.
    const PageCatalogues none = PageCatalogues::fromFolder("/nonexistent");
    EXPECT_EQ(none.languageCount(), 1U);
    EXPECT_STREQ(none.forAcceptLanguage("de,ar;q=0.5").language->code, "en");
    EXPECT_EQ(none.forAcceptLanguage("de").catalogue.translationCount(), 0U);

    const std::filesystem::path germanOnly = testing::TempDir() + "board-german-only";
    const std::filesystem::path german = "de/LC_MESSAGES/" + std::string(catalogueFileName);
    std::filesystem::create_directories((germanOnly / german).parent_path());
    // The folder can still be there from an earlier run, and without overwrite_existing copy_file
    // would fail on the file it finds.
    std::filesystem::copy_file(std::filesystem::path(PIVRA_LOCALE_DIR) / german,
                               germanOnly / german,
                               std::filesystem::copy_options::overwrite_existing);
    const PageCatalogues some = PageCatalogues::fromFolder(germanOnly.string());
    EXPECT_EQ(some.languageCount(), 2U);
    // Arabic is one of the game's languages but has no catalogue here: the answer is English at
    // once, not German, the header's next choice.
    EXPECT_STREQ(some.forAcceptLanguage("ar,de;q=0.5").language->code, "en");
    EXPECT_STREQ(some.forAcceptLanguage("de-CH").language->code, "de");
}

TEST(BoardPageLanguages, TagsAreOrderedByTheirQValues)
{
    struct Case {
        const char* header;
        std::vector<std::string> tags;
    };
    // A tag without a q-value counts as 1, so in the fourth case ja (1) comes before es (0.7) and
    // fr (0.5), whatever their order in the header.
    const Case cases[] = {
        {"", {}},
        {"de", {"de"}},
        {"de-DE,de;q=0.9,en;q=0.8", {"de-DE", "de", "en"}},
        {"fr;q=0.5, ja, es;q=0.7", {"ja", "es", "fr"}},
        {"it;q=0.5,pl;q=0.5", {"it", "pl"}},  // equal ones keep the header's order
        {"ru;q=0,uk", {"uk"}},                // q=0: not wanted at all
        {"*, tr;q=0.1", {"tr"}},
        {"ar;q=x, de;q=2", {}},  // a q-value that is no number from 0 to 1
        {" , ,pt-BR ;Q=0.3", {"pt-BR"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tagsByPreference(c.header), c.tags) << c.header;
    }
}

TEST(BoardPageLanguages, TheHeaderPicksACatalogueOrEnglish)
{
    struct Case {
        const char* header;
        const char* code;
    };
    // A language the game lacks is passed over for the next tag: ko and nl lead to uk even at 0.1,
    // and to English when no tag is left. English itself ends the search, so en-GB wins over de at
    // 0.9. A region can fall back to the bare language, as de-AT does to de.
    const Case cases[] = {
        {"", "en"},
        {"de-DE,de;q=0.9,en;q=0.8", "de"},
        {"de-AT", "de"},
        {"pt-BR,pt;q=0.9", "pt_BR"},
        {"zh-CN", "zh_CN"},
        {"zh-Hans", "zh_CN"},
        {"zh-TW", "en"},  // Traditional Chinese is not the game's Chinese
        {"ar-EG", "ar"},
        {"en;q=0.9,ja", "ja"},
        {"ja;q=0.4,fr;q=0.6", "fr"},
        {"en-GB,de;q=0.9", "en"},
        {"ko,nl;q=0.8", "en"},
        {"ko,nl;q=0.8,uk;q=0.1", "uk"},
        {"ru;q=0", "en"},
        {"gibberish;;;,,", "en"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(builtCatalogues().forAcceptLanguage(c.header).language->code, c.code)
            << c.header;
    }
}

}  // namespace
