/*
 * Tests the command line in three stages: parsing the arguments into a CommandLine, answering
 * those that end the program at once, and applying the rest to the game's settings. Parsing is
 * checked by a table, answers are caught in string streams together with the exit status, and
 * applying is checked on the global settings themselves. Because those globals outlive a test, the
 * tests that change them reset the game state afterwards.
 */
#include "game/command_line.h"

#include "platform/sdl_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One row of the parser's table. replayFile comes last and has a default, so rows without a flight
// can leave it out, and shows is the text that names the row when it fails.
struct ParseCase {
    std::vector<std::string> arguments;
    CommandLineAction action;
    std::optional<bool> fullscreen;  // compared when the game is to start
    std::string refused;
    const char* shows;
    std::string replayFile = "";
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of ParseCase. Without it a failure would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ParseCase& c)
{
    return out << c.shows;
}

class ParseCommandLineTest : public ::testing::TestWithParam<ParseCase> {};

// The refused text and the file are compared in every row, whatever the action, so a value left
// over from an earlier argument shows up. For example, --replay a --version ends as showVersion
// but still carries the file a.
TEST_P(ParseCommandLineTest, ReadsTheArgumentsLeftToRight)
{
    const ParseCase& c = GetParam();
    const CommandLine commandLine = parseCommandLine(c.arguments);
    EXPECT_EQ(commandLine.action, c.action);
    EXPECT_EQ(commandLine.refused, c.refused);
    EXPECT_EQ(commandLine.replayFile, c.replayFile);
    if (c.action == CommandLineAction::play || c.action == CommandLineAction::watchReplay) {
        EXPECT_EQ(commandLine.fullscreen, c.fullscreen);
    }
}

using A = CommandLineAction;
// Two rules meet in these rows. Help, version and a refusal end the reading, so --help --bogus is
// help while --bogus --help is refused; the other options let a later one replace an earlier one,
// so a --check-replay b checks b. An option that needs a file takes the next argument as it
// stands, which makes --replay --help watch a file called --help.
INSTANTIATE_TEST_SUITE_P(
    Options, ParseCommandLineTest,
    ::testing::Values(
        ParseCase{{}, A::play, std::nullopt, "", "no option leaves the setting alone"},
        ParseCase{{"--fullscreen"}, A::play, true, "", "fullscreen"},
        ParseCase{{"--windowed"}, A::play, false, "", "windowed"},
        ParseCase{{"--fullscreen", "--windowed"}, A::play, false, "", "the last one wins"},
        ParseCase{{"--windowed", "--fullscreen"}, A::play, true, "", "the last one wins again"},
        ParseCase{{"--help"}, A::showHelp, std::nullopt, "", "help"},
        ParseCase{{"--version"}, A::showVersion, std::nullopt, "", "version"},
        ParseCase{{"--windowed", "--version"}, A::showVersion, std::nullopt, "", "after another"},
        ParseCase{{"--help", "--bogus"}, A::showHelp, std::nullopt, "", "help comes first"},
        ParseCase{{"--version", "--help"}, A::showVersion, std::nullopt, "", "the first decides"},
        ParseCase{{"--bogus", "--help"}, A::refuse, std::nullopt, "--bogus", "refused first"},
        ParseCase{{"--fullscreen", "-f"}, A::refuse, std::nullopt, "-f", "no short options"},
        ParseCase{{"--Help"}, A::refuse, std::nullopt, "--Help", "case matters"},
        ParseCase{{"--fullscreen=yes"}, A::refuse, std::nullopt, "--fullscreen=yes", "no values"},
        ParseCase{{"--full"}, A::refuse, std::nullopt, "--full", "no abbreviations"},
        ParseCase{{"level2"}, A::openFlight, std::nullopt, "", "a file to open", "level2"},
        ParseCase{
            {"a.replay", "--windowed"}, A::openFlight, false, "", "open, windowed", "a.replay"},
        ParseCase{{"#flight=AB"}, A::openFlight, std::nullopt, "", "a link", "#flight=AB"},
        ParseCase{{"a", "b"}, A::openFlight, std::nullopt, "", "the last flight counts", "b"},
        ParseCase{{"a", "--check-replay", "b"},
                  A::checkReplay,
                  std::nullopt,
                  "",
                  "a replay option after a flight",
                  "b"},
        ParseCase{{"--share-link", "c"}, A::shareLink, std::nullopt, "", "link", "c"},
        ParseCase{{"--share-link"}, A::refuse, std::nullopt, "--share-link", "no file"},
        ParseCase{{"-"}, A::refuse, std::nullopt, "-", "a lone dash"},
        ParseCase{{""}, A::refuse, std::nullopt, "", "an empty argument"},
        ParseCase{{"--replay", "a.replay"}, A::watchReplay, std::nullopt, "", "watch", "a.replay"},
        ParseCase{{"--replay", "a", "--fullscreen"}, A::watchReplay, true, "", "watch full", "a"},
        ParseCase{{"--check-replay", "b"}, A::checkReplay, std::nullopt, "", "check", "b"},
        ParseCase{{"--replay", "a", "--check-replay", "b"},
                  A::checkReplay,
                  std::nullopt,
                  "",
                  "the last replay option counts",
                  "b"},
        ParseCase{
            {"--replay", "--help"}, A::watchReplay, std::nullopt, "", "a file's name", "--help"},
        ParseCase{{"--replay"}, A::refuse, std::nullopt, "--replay", "no file"},
        ParseCase{{"--check-replay"}, A::refuse, std::nullopt, "--check-replay", "no file"},
        ParseCase{{"--replay", "a", "--version"}, A::showVersion, std::nullopt, "", "version", "a"},
        ParseCase{{"--language", "ja", "--windowed"}, A::play, false, "", "a language"},
        ParseCase{{"--language", "xx"}, A::refuse, std::nullopt, "--language", "not spoken"},
        ParseCase{{"--language", "pt"}, A::refuse, std::nullopt, "--language", "no catalogue"},
        ParseCase{{"--language"}, A::refuse, std::nullopt, "--language", "no code"}));

// --language's code is the one taken, and only for this run.
TEST(LanguageOptionTest, ChoosesTheLanguageOfThisRunAlone)
{
    resetGameState();
    chosenLanguage = "de";
    // Two codes on one line show that the later one wins: ar replaces zh_CN, while the de set
    // above must come through unchanged.
    applyCommandLine(parseCommandLine({"--language", "zh_CN", "--language", "ar"}));
    EXPECT_EQ(languageForThisRun, "ar");
    EXPECT_EQ(chosenLanguage, "de");
    resetGameState();
}

// What the program would do and print. A status is the exit code to end with; an empty one means
// that nothing was answered and the program goes on.
struct Answer {
    std::optional<int> status;
    std::string out;
    std::string err;
};

// Takes the arguments through the parser and the answer in one go, with string streams in place of
// standard output and standard error, so a test can tell which of the two a text went to.
Answer answerFor(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    const std::optional<int> status = answerCommandLine(parseCommandLine(arguments), out, err);
    return {status, out.str(), err.str()};
}

// The literals are joined at compile time, so the program name has to be a macro that expands to a
// string literal. As a std::string the result can also be added to a literal with + in the
// expectations below.
const std::string usageStart = "Usage: " PIVRA_PROGRAM_NAME " [OPTION]... [FILE|LINK]\n";

TEST(AnswerCommandLineTest, StartsTheGameQuietlyWithoutOptions)
{
    // The first element spells out its type because auto takes the list's element type from it;
    // the plain braces after it are then converted to that type.
    for (const auto& arguments : {std::vector<std::string>{},
                                  {"--fullscreen"},
                                  {"--windowed"},
                                  {"--replay", "a"},
                                  {"--check-replay", "b"},
                                  {"--share-link", "c"},
                                  {"d.replay"}}) {
        const Answer answer = answerFor(arguments);
        EXPECT_EQ(answer.status, std::nullopt);
        EXPECT_EQ(answer.out, "");
        EXPECT_EQ(answer.err, "");
    }
}

TEST(AnswerCommandLineTest, HelpPrintsTheUsageOnStandardOutput)
{
    const Answer answer = answerFor({"--help"});
    EXPECT_EQ(answer.status, 0);
    // rfind with position 0 can match only at the very start, so this asks whether the output
    // begins with the usage line, not merely whether it contains it.
    EXPECT_EQ(answer.out.rfind(usageStart, 0), 0u) << answer.out;
    EXPECT_EQ(answer.err, "");
}

TEST(AnswerCommandLineTest, VersionPrintsNameAndProjectVersion)
{
    const Answer answer = answerFor({"--version"});
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(answer.out, PIVRA_PROGRAM_NAME " " PIVRA_VERSION "\n");
    EXPECT_EQ(answer.err, "");
}

TEST(AnswerCommandLineTest, UnknownOptionPrintsItAndTheUsageOnStandardError)
{
    const Answer answer = answerFor({"--bogus"});
    EXPECT_EQ(answer.status, 2);
    EXPECT_EQ(answer.out, "");
    // The expected text is the message, the fixed first usage line and then whatever --help prints
    // after that line. The full usage is thus compared without a second copy of it here. substr
    // throws if the help is shorter than its first line.
    EXPECT_EQ(answer.err, PIVRA_PROGRAM_NAME ": unknown option '--bogus'\n" + usageStart +
                              answerFor({"--help"}).out.substr(usageStart.size()));
}

TEST(AnswerCommandLineTest, AReplayOptionWithoutItsFileSaysSo)
{
    const Answer answer = answerFor({"--check-replay"});
    EXPECT_EQ(answer.status, 2);
    EXPECT_EQ(answer.err.rfind(
                  PIVRA_PROGRAM_NAME ": option '--check-replay' needs a FILE\n" + usageStart, 0),
              0u)
        << answer.err;
}

// The usage names exactly the options the parser takes: each one it names
// is taken, with the FILE it names after it, and each option taken is named.
TEST(AnswerCommandLineTest, UsageNamesEveryOptionAndNoOther)
{
    const std::string usage = answerFor({"--help"}).out;
    std::vector<std::string> named;
    // An option is recognised by two spaces before its two dashes. Moving on by 2 puts at on the
    // dashes, and the next search starts there, past the spaces, so the same option is not found
    // twice. For "  --replay FILE", end stops at the space after the name, the next five
    // characters are " FILE", and the parser gets --replay and FILE. The usage must not stop right
    // after a name: end would be npos and compare would throw.
    for (size_t at = usage.find("  --"); at != std::string::npos; at = usage.find("  --", at)) {
        at += 2;
        const size_t end = usage.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", at + 2);
        const std::string option = usage.substr(at, end - at);
        named.push_back(option);
        std::vector<std::string> arguments{option};
        if (usage.compare(end, 5, " FILE") == 0) {
            arguments.push_back("FILE");
        }
        // A placeholder will not do here, since the parser refuses a code it has no language for,
        // as the table's xx row shows. A made-up file name is accepted.
        if (usage.compare(end, 5, " CODE") == 0) {
            arguments.push_back("de");
        }
        EXPECT_NE(parseCommandLine(arguments).action, CommandLineAction::refuse) << option;
    }
    // The other direction: this list is kept by hand, so an option added to the parser is only
    // required in the usage once it is added here too.
    for (const char* taken : {"--fullscreen", "--windowed", "--language", "--replay",
                              "--check-replay", "--share-link", "--help", "--version"}) {
        EXPECT_NE(std::find(named.begin(), named.end(), taken), named.end()) << taken;
    }
}

class ApplyCommandLineTest : public ::testing::Test {
protected:
    // Runs after a fatal failure as well, so the settings written by a case cannot leak into a
    // later test of the same process.
    void TearDown() override { resetGameState(); }
};

TEST_F(ApplyCommandLineTest, OptionOverridesTheSavedSettingAndNoOptionKeepsIt)
{
    struct Case {
        bool saved;
        std::vector<std::string> arguments;
        bool expected;
    };
    // Each pair of start value and option leads to one result. The last row starts with true and
    // gives --fullscreen, which tells setting the value from toggling it: a toggle would pass the
    // row before it and fail here.
    for (const Case& c :
         {Case{true, {}, true}, Case{false, {}, false}, Case{true, {"--windowed"}, false},
          Case{false, {"--fullscreen"}, true}, Case{true, {"--fullscreen"}, true}}) {
        // Both globals are set anew for every row, because applying the previous row's option may
        // have changed them and nothing resets them inside the loop.
        fullscreen = c.saved;
        savedFullscreen = c.saved;
        applyCommandLine(parseCommandLine(c.arguments));
        EXPECT_EQ(fullscreen, c.expected)
            << "saved " << c.saved << ", " << c.arguments.size() << " argument(s)";
        EXPECT_EQ(savedFullscreen, c.saved)
            << "an option is for one run; the saved setting stays: saved " << c.saved << ", "
            << c.arguments.size() << " argument(s)";
    }
}

}  // namespace
