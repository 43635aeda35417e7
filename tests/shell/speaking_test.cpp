// Which language the game speaks and where its catalogue comes from: the
// system's, unless the settings or --language choose one, each read from
// the compiled catalogues; a language whose catalogue is missing or broken
// leaves the texts in English.
#include "shell/speaking.h"

#include "core/catalogue.h"
#include "core/saved_text.h"
#include "platform/sdl_state.h"
#include "shell/saves.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class SpeakingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGameState();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            unsetenv(name);
        }
        setenv("PIVRA_LUSKO_LOCALE_DIR", PIVRA_LOCALE_DIR, 1);
    }
    void TearDown() override
    {
        resetGameState();
        useCatalogue({});
        unsetenv("PIVRA_LUSKO_LOCALE_DIR");
    }
};

void setOrUnset(const char* name, const char* value)
{
    if (value) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

TEST_F(SpeakingTest, TheRunsChoiceOverThePlayersOverTheSystems)
{
    struct Case {
        const char* name;
        const char* language;  // LANGUAGE
        const char* lang;      // LANG
        const char* chosen;    // the settings' language
        const char* thisRun;   // --language
        const char* play;      // "Play" as then shown
    };
    const Case cases[] = {
        {"no locale", nullptr, nullptr, "", "", "Play"},
        {"the system's", nullptr, "de_DE.UTF-8", "", "", "Spielen"},
        {"LANGUAGE first", "fr:de", "de_DE.UTF-8", "", "", "Jouer"},
        {"a language without a catalogue", nullptr, "nl_NL.UTF-8", "", "", "Play"},
        {"the player's choice", nullptr, "de_DE.UTF-8", "fr", "", "Jouer"},
        {"English chosen", nullptr, "de_DE.UTF-8", "en", "", "Play"},
        {"--language over the choice", nullptr, "de_DE.UTF-8", "fr", "ja", "プレイ"},
    };
    for (const Case& c : cases) {
        setOrUnset("LANGUAGE", c.language);
        setOrUnset("LANG", c.lang);
        chosenLanguage = c.chosen;
        languageForThisRun = c.thisRun;
        speakLanguage();
        EXPECT_STREQ(tr("Play"), c.play) << c.name;
    }
}

// The catalogue of a language that cannot be read, or holds no catalogue,
// leaves every text in English and the game going.
TEST_F(SpeakingTest, AMissingOrBrokenCatalogueLeavesTheEnglish)
{
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("speaking-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "de" / "LC_MESSAGES");
    std::ofstream(folder / "de" / "LC_MESSAGES" / "pivra-lusko.mo") << "not a catalogue";
    setenv("PIVRA_LUSKO_LOCALE_DIR", folder.c_str(), 1);
    for (const char* code : {"de", "fr"}) {  // broken, missing
        languageForThisRun = code;
        speakLanguage();
        EXPECT_STREQ(tr("Play"), "Play") << code;
        EXPECT_STREQ(languageInUse().code, code) << "the faces still follow the language";
    }
    std::filesystem::remove_all(folder);
}

// The language chosen on the settings page is kept with the settings and
// read back at the next start.
TEST_F(SpeakingTest, TheChosenLanguageIsKeptBetweenRuns)
{
    chosenLanguage = "uk";
    saveSettings();
    resetGameState();
    forgetSavedFiles();
    loadSavedFiles();
    EXPECT_EQ(chosenLanguage, "uk");
    speakLanguage();
    EXPECT_STREQ(languageInUse().code, "uk");
    EXPECT_STRNE(tr("Play"), "Play");
}

}  // namespace
