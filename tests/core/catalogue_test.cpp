// Compiled catalogues read as a stranger's bytes: what can stand for the
// English text is used, anything else leaves the English, and the
// catalogues the build compiles translate every text.
#include "core/catalogue.h"

#include "core/languages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

void put(std::string& bytes, std::size_t at, std::uint32_t value, bool bigEndian)
{
    for (int i = 0; i < 4; ++i) {
        const int shift = bigEndian ? 8 * (3 - i) : 8 * i;
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> shift) & 0xff);
    }
}

// A .mo file as msgfmt lays it out: the header, the two tables of
// (length, offset), then the strings, each ending in NUL.
std::string moFile(const Entries& entries, bool bigEndian = false)
{
    const auto count = static_cast<std::uint32_t>(entries.size());
    const std::uint32_t originals = 28;
    const std::uint32_t translations = originals + 8 * count;
    std::string bytes(translations + 8 * count, '\0');
    put(bytes, 0, 0x950412de, bigEndian);
    put(bytes, 8, count, bigEndian);
    put(bytes, 12, originals, bigEndian);
    put(bytes, 16, translations, bigEndian);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string* texts[] = {&entries[i].first, &entries[i].second};
        for (int table = 0; table < 2; ++table) {
            const std::uint32_t entry = (table == 0 ? originals : translations) + 8 * i;
            put(bytes, entry, static_cast<std::uint32_t>(texts[table]->size()), bigEndian);
            put(bytes, entry + 4, static_cast<std::uint32_t>(bytes.size()), bigEndian);
            bytes += *texts[table] + '\0';
        }
    }
    return bytes;
}

TEST(Catalogue, TranslationsAreReadInEitherByteOrder)
{
    const Entries entries = {{"", "Content-Type: text/plain; charset=UTF-8\n"},
                             {"Play", "Spielen"},
                             {"Score: {}", "Punkte: {}"}};
    for (bool bigEndian : {false, true}) {
        const Catalogue catalogue = Catalogue::fromMo(moFile(entries, bigEndian));
        EXPECT_STREQ(catalogue.translate("Play"), "Spielen");
        EXPECT_STREQ(catalogue.translate("Score: {}"), "Punkte: {}");
        EXPECT_STREQ(catalogue.translate("Exit"), "Exit");
        EXPECT_EQ(catalogue.translationCount(), 2u) << "the header is no translation";
    }
}

// Each entry that cannot stand for its English text is left out alone.
TEST(Catalogue, AnEntryThatCannotStandForItsEnglishLeavesTheEnglish)
{
    const Entries entries = {
        {"Play", "Spielen"},
        {"Exit", ""},             // untranslated
        {"Score: {}", "Punkte"},  // a place holder lost
        {"Back", "Zur\xfc"
                 "ck"},                         // Latin-1, not UTF-8
        {"Menu", "Men\xc3"},                    // UTF-8 cut short
        {"Race", std::string("Ren\0nen", 7)},   // two texts where one is asked for
        {std::string("menu\x04Menu"), "Menü"},  // a text with a context
    };
    const Catalogue catalogue = Catalogue::fromMo(moFile(entries));
    EXPECT_STREQ(catalogue.translate("Play"), "Spielen");
    for (const char* english : {"Exit", "Score: {}", "Back", "Menu", "Race"}) {
        EXPECT_STREQ(catalogue.translate(english), english);
    }
    EXPECT_EQ(catalogue.translationCount(), 1u);
}

TEST(Catalogue, BytesThatAreNoCatalogueGiveNoTranslation)
{
    const std::string good = moFile({{"Play", "Spielen"}, {"Exit", "Beenden"}});
    std::string badMagic = good;
    badMagic[0] = 'x';
    std::string newerMajor = good;
    newerMajor[6] = 2;
    std::string offsetOutside = good;
    put(offsetOutside, 28 + 4, 0x7fffffff, false);
    std::string noEndingNul = good;
    noEndingNul.back() = 'x';
    std::string hugeCount = good;
    put(hugeCount, 8, 0xffffffff, false);
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t size;
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"cut inside the header", good.substr(0, 19), 0},
        {"cut inside the strings", good.substr(0, good.size() - 3), 1},
        {"magic", badMagic, 0},
        {"a newer major revision", newerMajor, 0},
        {"a string outside the file", offsetOutside, 1},
        {"a string without its NUL", noEndingNul, 1},
        {"a count larger than the file", hugeCount, 2},
        {"larger than any catalogue", good + std::string(maxCatalogueBytes, '\0'), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Catalogue::fromMo(c.bytes).translationCount(), c.size) << c.name;
    }
}

// The last translation of a file as msgfmt writes it ends at the file's
// last byte, its NUL: read. Cut a byte short, or claiming a byte more, it
// would end past the file: left out, and its text stays English.
TEST(Catalogue, ATextThatEndsAtTheFilesLastByteIsReadAndOnePastIsNot)
{
    const std::string whole = moFile({{"Exit", "Beenden"}, {"Play", "Spielen"}});
    ASSERT_EQ(whole.substr(whole.size() - 8), std::string("Spielen\0", 8));
    std::string longer = whole;
    const std::size_t lastLength = 28 + 8 * 2 + 8;  // the second translation's length
    put(longer, lastLength, 8, false);
    struct Case {
        const char* what;
        std::string bytes;
        const char* play;
    };
    const Case cases[] = {
        {"ending at the last byte", whole, "Spielen"},
        {"a byte short", whole.substr(0, whole.size() - 1), "Play"},
        {"a byte past the end", longer, "Play"},
    };
    for (const Case& c : cases) {
        const Catalogue catalogue = Catalogue::fromMo(c.bytes);
        EXPECT_STREQ(catalogue.translate("Play"), c.play) << c.what;
        EXPECT_STREQ(catalogue.translate("Exit"), "Beenden") << c.what << ": the other entry";
    }
}

TEST(Catalogue, PlaceHoldersAreFilledInOrder)
{
    EXPECT_EQ(fillIn("Score: {}", {"12"}), "Score: 12");
    EXPECT_EQ(fillIn("%{}", {"70"}), "%70");
    EXPECT_EQ(fillIn("{} of {}", {"3", "12"}), "3 of 12");
    EXPECT_EQ(fillIn("{} of {}", {"3"}), "3 of {}");
    EXPECT_EQ(fillIn("Score", {"12"}), "Score");
}

TEST(Catalogue, TrReadsTheCatalogueInUse)
{
    useCatalogue(Catalogue::fromMo(moFile({{"Play", "Jouer"}})));
    EXPECT_STREQ(tr("Play"), "Jouer");
    useCatalogue({});
    EXPECT_STREQ(tr("Play"), "Play");
}

std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every text the template holds is translated, and usable, in every
// catalogue the build compiled: a translator's lost place holder shows here.
TEST(Catalogue, EveryCatalogueTranslatesEveryText)
{
    const std::string pot = fileText(PIVRA_SOURCE_DIR "/po/pivra-lusko.pot");
    std::size_t texts = 0;
    for (std::size_t at = pot.find("\nmsgid "); at != std::string::npos;
         at = pot.find("\nmsgid ", at + 1)) {
        ++texts;
    }
    ASSERT_GT(texts, 1u);
    for (const Language& language : translatedLanguages) {
        const std::string path =
            std::string(PIVRA_LOCALE_DIR "/") + language.code + "/LC_MESSAGES/pivra-lusko.mo";
        const Catalogue catalogue = Catalogue::fromMo(fileText(path));
        EXPECT_EQ(catalogue.translationCount(), texts - 1)
            << language.code << ": all but the header";
    }
}

// The English texts a template holds, each as the game asks for it: the
// quoted pieces after each "msgid" joined, their escapes undone.
std::vector<std::string> templateTexts(const std::string& pot)
{
    std::vector<std::string> texts;
    std::istringstream lines(pot);
    bool inText = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("msgid \"", 0) == 0) {
            texts.emplace_back();
            inText = true;
        } else if (line.empty() || line[0] != '"') {
            inText = false;
        }
        if (!inText) {
            continue;
        }
        const std::size_t first = line.find('"');
        for (std::size_t i = first + 1; i + 1 < line.size(); ++i) {
            const bool escape = line[i] == '\\' && i + 2 < line.size();
            const char c = escape ? line[++i] : line[i];
            texts.back() += escape && c == 'n' ? '\n' : c;
        }
    }
    return texts;
}

// Where a language puts a space between a number and its percent sign, the
// space is a no-break one, so that "Loading… 45 %" never ends a line with
// its number; no ordinary space stands beside a % that has a number, or the
// place of one, on its other side.
TEST(Catalogue, NoCatalogueLetsALineBreakBetweenANumberAndItsPercentSign)
{
    const auto isNumberEnd = [](char c) { return (c >= '0' && c <= '9') || c == '{' || c == '}'; };
    std::size_t signs = 0;
    for (const Language& language : translatedLanguages) {
        const std::string path =
            std::string(PIVRA_LOCALE_DIR "/") + language.code + "/LC_MESSAGES/pivra-lusko.mo";
        const Catalogue catalogue = Catalogue::fromMo(fileText(path));
        for (const std::string& english :
             templateTexts(fileText(PIVRA_SOURCE_DIR "/po/pivra-lusko.pot"))) {
            const std::string text = catalogue.translate(english.c_str());
            for (std::size_t at = text.find('%'); at != std::string::npos;
                 at = text.find('%', at + 1)) {
                ++signs;
                const bool spaceBefore =
                    at >= 2 && text[at - 1] == ' ' && isNumberEnd(text[at - 2]);
                const bool spaceAfter =
                    at + 2 < text.size() && text[at + 1] == ' ' && isNumberEnd(text[at + 2]);
                EXPECT_FALSE(spaceBefore || spaceAfter) << language.code << ": " << text;
            }
        }
    }
    EXPECT_GT(signs, std::size(translatedLanguages)) << "percent signs found";
}

}  // namespace
