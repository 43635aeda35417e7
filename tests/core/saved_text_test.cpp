/*
 * Pins down the text of the best-score and settings files, in both directions, and the choice of
 * the folder that goes with them. Tables of literal texts go through the parse functions, which
 * hand back an optional for a value that may be missing or refused; settings also carry a flag for
 * damage. The format functions are compared with exact text, and some of their output is parsed
 * again, so that writer and reader cannot drift apart. Texts and folder values are passed as
 * arguments, so a test has no file or environment variable to set up. The tests share no state and
 * can run in any order.
 */
#include "core/saved_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The text is a std::string, not a pointer, because one case holds a nul byte: a string built from
// a bare pointer would end there and the case would test a shorter text.
struct ScoreCase {
    const char* name;
    std::string text;
    std::optional<int> expected;
};

TEST(SavedText, BestScoreFilesAreOneLineWithANumberOrNothing)
{
    // A score counts only when the whole text is digits and one newline: "007\n" gives 7, but "42"
    // and "42\n7\n" give nothing. 999999999 is the highest value taken; 1000000000 is refused
    // although it fits a 32-bit int. The nul-byte literal is in two pieces because "\02" would be
    // read as a single octal escape, and its length of 4 counts 4, nul, 2 and newline.
    const ScoreCase cases[] = {
        {"a score", "42\n", 42},
        {"zero", "0\n", 0},
        {"the cap", "999999999\n", 999'999'999},
        {"leading zeros", "007\n", 7},
        {"empty", "", std::nullopt},
        {"a bare newline", "\n", std::nullopt},
        {"cut off before its newline", "42", std::nullopt},
        {"negative", "-5\n", std::nullopt},
        {"above the cap", "1000000000\n", std::nullopt},
        {"far above int", "99999999999999999999\n", std::nullopt},
        {"a plus sign", "+5\n", std::nullopt},
        {"words", "best\n", std::nullopt},
        {"trailing text", "42x\n", std::nullopt},
        {"a space before", " 42\n", std::nullopt},
        {"a second line", "42\n7\n", std::nullopt},
        {"carriage return", "42\r\n", std::nullopt},
        {"a nul byte",
         std::string("4\0"
                     "2\n",
                     4),
         std::nullopt},
    };
    for (const ScoreCase& c : cases) {
        // An EXPECT lets the loop go on after a failure, so the case's name is needed to tell
        // which row went wrong.
        EXPECT_EQ(parseBestScore(c.text), c.expected) << c.name;
    }
}

TEST(SavedText, AFormattedBestScoreReadsBack)
{
    // The newline belongs to the format: the reader takes a score without one as cut off.
    EXPECT_EQ(formatBestScore(0), "0\n");
    EXPECT_EQ(formatBestScore(1234), "1234\n");
    // The round trip is made at the cap, where a writer and a reader with different limits would
    // first disagree.
    EXPECT_EQ(parseBestScore(formatBestScore(bestScoreCap)), bestScoreCap);
}

// An empty optional means that the file gave no usable value, which is not the same as false. The
// damaged flag stands apart from the values: "character=2\ngarbage\n" still gives 2 and is
// damaged.
struct SettingsCase {
    const char* name;
    const char* text;
    std::optional<int> character;
    std::optional<bool> soundOn;
    std::optional<bool> fullscreen;
    bool damaged;
};

// Converts to an empty optional of int or of bool alike, so the tables below can use it in either
// kind of column.
const std::nullopt_t none = std::nullopt;

TEST(SavedText, SettingsFilesGiveTheValuesTheyHoldAndFlagWhatIsBad)
{
    // An unknown key is skipped without damage, and "character = 2" is one, since the space
    // becomes part of the key. The last line of a key decides even when it is bad: character=1
    // followed by character=3 gives no character, not 1. A last line without its newline is
    // dropped and flagged even if its value looks whole. The binary literal is split because the
    // hex escape would otherwise take the E as a further digit.
    const SettingsCase cases[] = {
        {"all three", "character=2\nsound=off\nfullscreen=on\n", 2, false, true, false},
        {"the other values", "character=1\nsound=on\nfullscreen=off\n", 1, true, false, false},
        {"any order, blank lines", "\nfullscreen=on\n\ncharacter=2\n", 2, none, true, false},
        {"unknown keys skipped", "volume=7\ncharacter=2\ncolour=red\n", 2, none, none, false},
        {"the last of a key counts", "character=1\ncharacter=2\n", 2, none, none, false},
        {"a bad value of the last", "character=1\ncharacter=3\n", none, none, none, true},
        {"empty", "", none, none, none, true},
        {"character out of range", "character=3\nsound=on\n", none, true, none, true},
        {"character zero", "character=0\n", none, none, none, true},
        {"character as a word", "character=two\n", none, none, none, true},
        {"sound in capitals", "sound=ON\nfullscreen=off\n", none, none, false, true},
        {"an empty value", "fullscreen=\ncharacter=1\n", 1, none, none, true},
        {"a space makes another key", "character = 2\n", none, none, none, false},
        {"cut off mid-line", "character=2\nsound=of", 2, none, none, true},
        {"cut off at a value's end", "sound=off\ncharacter=2", none, false, none, true},
        {"a line without =", "character=2\ngarbage\n", 2, none, none, true},
        {"a line without a key", "=on\nsound=off\n", none, false, none, true},
        {"binary",
         "\x7f"
         "ELF\x01\x02\n",
         none, none, none, true},
        {"carriage returns", "character=2\r\n", none, none, none, true},
    };
    for (const SettingsCase& c : cases) {
        const Settings settings = parseSettings(c.text);
        EXPECT_EQ(settings.character, c.character) << c.name;
        EXPECT_EQ(settings.soundOn, c.soundOn) << c.name;
        EXPECT_EQ(settings.fullscreen, c.fullscreen) << c.name;
        EXPECT_EQ(settings.damaged, c.damaged) << c.name;
    }
}

struct DailyCase {
    const char* name;
    const char* text;
    std::optional<bool> dailyCourse;
    bool damaged;
};

TEST(SavedText, TheDailyCourseIsOneMoreKeyThatOlderFilesDoNotHave)
{
    // A missing key leaves the value empty and the file undamaged, whereas a bad or cut-off value
    // leaves it empty and sets the flag. Only the flag tells the two apart.
    const DailyCase cases[] = {
        {"an older file", "character=2\nsound=off\nfullscreen=on\n", none, false},
        {"on", "character=2\ndaily-course=on\n", true, false},
        {"off", "daily-course=off\nsound=on\n", false, false},
        {"a bad value", "daily-course=yes\ncharacter=1\n", none, true},
        {"cut off", "character=1\ndaily-course=on", none, true},
    };
    for (const DailyCase& c : cases) {
        const Settings settings = parseSettings(c.text);
        EXPECT_EQ(settings.dailyCourse, c.dailyCourse) << c.name;
        EXPECT_EQ(settings.damaged, c.damaged) << c.name;
    }
    // The last argument is the daily course; it differs from fullscreen here, so a mix-up of those
    // two would show.
    const Settings all = parseSettings(formatSettings(2, true, false, true));
    EXPECT_EQ(all.character, 2);
    EXPECT_EQ(all.dailyCourse, true);
    EXPECT_FALSE(all.damaged);
}

TEST(SavedText, FormattedSettingsAreKeyValueLines)
{
    // The order of the lines is part of what is checked, though the reader takes keys in any
    // order.
    EXPECT_EQ(formatSettings(2, false, true, false),
              "character=2\nsound=off\nfullscreen=on\ndaily-course=off\n");
    EXPECT_EQ(formatSettings(1, true, false, true),
              "character=1\nsound=on\nfullscreen=off\ndaily-course=on\n");
}

struct AssistCase {
    const char* name;
    const char* text;
    std::optional<int> speed;
    std::optional<bool> oneSwitch;
    std::optional<int> pace;
    bool damaged;
};

TEST(SavedText, TheAssistsAreKeysThatOlderFilesDoNotHave)
{
    // Only the offered steps are taken: 60 and 100 pass, 75 and 110 do not. Unlike a best score, a
    // speed may not have leading zeros, so "000070" is refused although 70 is a valid speed.
    const AssistCase cases[] = {
        {"an older file", "character=2\nsound=off\n", none, none, none, false},
        {"each speed", "speed=60\n", 60, none, none, false},
        {"the designed speed", "speed=100\n", 100, none, none, false},
        {"a speed between the steps", "speed=75\n", none, none, none, true},
        {"faster than designed", "speed=110\n", none, none, none, true},
        {"a speed in words", "speed=slow\n", none, none, none, true},
        {"a long number", "speed=000070\n", none, none, none, true},
        {"one switch", "one-switch=on\none-switch-pace=2500\n", none, true, 2500, false},
        {"a pace not offered", "one-switch-pace=1200\n", none, none, none, true},
        {"one switch neither on nor off", "one-switch=1\n", none, none, none, true},
    };
    for (const AssistCase& c : cases) {
        const Settings settings = parseSettings(c.text);
        EXPECT_EQ(settings.speed, c.speed) << c.name;
        EXPECT_EQ(settings.oneSwitch, c.oneSwitch) << c.name;
        // The pace is held in milliseconds, so one-switch-pace=2500 means two and a half seconds.
        EXPECT_EQ(settings.switchPaceMillis, c.pace) << c.name;
        EXPECT_EQ(settings.damaged, c.damaged) << c.name;
    }
}

// Written only where a player changed them, so that a file stays as it was
// for a player who changes none.
TEST(SavedText, TheAssistsAreWrittenOnlyWhenChanged)
{
    EXPECT_EQ(formatSettings(1, true, false, false, AssistSettings{}),
              "character=1\nsound=on\nfullscreen=off\ndaily-course=off\n");
    // The three assists are speed, one switch and pace, in that order, and their lines follow the
    // four that are there in any case.
    EXPECT_EQ(formatSettings(1, true, false, false, AssistSettings{70, true, 1000}),
              "character=1\nsound=on\nfullscreen=off\ndaily-course=off\nspeed=70\n"
              "one-switch=on\none-switch-pace=1000\n");
    // Each assist is judged on its own: the switch is off and gets no line, yet the changed pace
    // of 2500 is still written and read back.
    const Settings back = parseSettings(formatSettings(2, false, true, true, {80, false, 2500}));
    EXPECT_EQ(back.speed, 80);
    EXPECT_EQ(back.oneSwitch, std::nullopt) << "off is the designed game's";
    EXPECT_EQ(back.switchPaceMillis, 2500);
    EXPECT_FALSE(back.damaged);
}

struct FolderCase {
    const char* name;
    const char* xdgValue;
    const char* home;
    const char* expected;
};

TEST(SavedText, FoldersFollowTheXdgRulesWithAHomeFallback)
{
    // An absolute XDG value is used as it is, without home or the third argument. Otherwise that
    // argument is put between home and the game's folder, and home must be absolute too.
    const FolderCase cases[] = {
        {"absolute XDG value", "/xdg/data", "/home/ana", "/xdg/data/pivra-lusko"},
        {"unset", nullptr, "/home/ana", "/home/ana/.local/share/pivra-lusko"},
        {"empty", "", "/home/ana", "/home/ana/.local/share/pivra-lusko"},
        {"relative: ignored", "data", "/home/ana", "/home/ana/.local/share/pivra-lusko"},
        {"no home needed", "/xdg/data", nullptr, "/xdg/data/pivra-lusko"},
        {"neither", nullptr, nullptr, ""},
        {"relative home", "", "home/ana", ""},
    };
    for (const FolderCase& c : cases) {
        EXPECT_EQ(savedFolder(c.xdgValue, c.home, ".local/share"), c.expected) << c.name;
    }
    // The same fallback with another folder below home shows that the third argument is really
    // used.
    EXPECT_EQ(savedFolder(nullptr, "/home/ana", ".config"), "/home/ana/.config/pivra-lusko");
}

}  // namespace

// The language is kept by its catalogue's code, English's included; a code
// the game has no catalogue for counts as not there, and the system's
// language is the one without a line.
TEST(SavedText, TheLanguageIsKeptByItsCodeAndOnlyWhenChosen)
{
    struct Case {
        const char* text;
        std::optional<std::string> language;
        bool damaged;
    };
    // A code must match a catalogue's exactly, capitals and region included: pt_BR is taken, but
    // pt and DE are refused and flagged as damage.
    const Case cases[] = {
        {"language=de\n", "de", false},
        {"language=pt_BR\n", "pt_BR", false},
        {"language=en\n", "en", false},
        {"language=pt\n", std::nullopt, true},
        {"language=DE\n", std::nullopt, true},
        {"language=\n", std::nullopt, true},
        {"language=../../etc/passwd\n", std::nullopt, true},
        {"character=1\n", std::nullopt, false},
    };
    for (const Case& c : cases) {
        const Settings settings = parseSettings(c.text);
        EXPECT_EQ(settings.language, c.language) << c.text;
        EXPECT_EQ(settings.damaged, c.damaged) << c.text;
    }
    EXPECT_EQ(formatSettings(1, true, false, false, {}, ""),
              "character=1\nsound=on\nfullscreen=off\ndaily-course=off\n");
    // The code goes through writer and reader, so a chosen language must come back unchanged.
    EXPECT_EQ(parseSettings(formatSettings(1, true, false, false, {}, "ar")).language, "ar");
}
