// Flights carried in links: every golden flight survives the trip, a link
// deflated by another writer opens, and nothing that is no flight's link
// gets through, however it is made, without costing more than a replay.
#include "core/flight_link.h"

#include "core/flight_tape.h"
#include "core/flight_world.h"
#include "core/replay.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::string_view page = "https://example.org/play/";

std::string textOf(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> goldenTexts()
{
    std::vector<std::string> texts;
    const std::filesystem::path folder = PIVRA_SOURCE_DIR "/tests/data/replays";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".replay") {
            texts.push_back(textOf(entry.path()));
        }
    }
    return texts;
}

// base64url without padding, written out by the RFC's table, one group of
// three bytes at a time: a second writer to check the game's against.
std::string base64urlByTheTable(const std::string& bytes)
{
    const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        unsigned group = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            group = group << 8 | (j < count ? static_cast<unsigned char>(bytes[i + j]) : 0u);
        }
        for (std::size_t j = 0; j <= count; ++j) {
            text += digits[(group >> (18 - 6 * j)) & 0x3f];
        }
    }
    return text;
}

// Deflate as another writer might: the text in stored blocks, uncompressed,
// each at most 65,535 bytes, the last one marked final.
std::string storedBlocks(const std::string& text)
{
    std::string packed;
    std::size_t at = 0;
    do {
        const std::size_t length = std::min<std::size_t>(65535, text.size() - at);
        const bool last = at + length == text.size();
        packed += static_cast<char>(last ? 1 : 0);
        packed += static_cast<char>(length & 0xff);
        packed += static_cast<char>(length >> 8);
        packed += static_cast<char>(~length & 0xff);
        packed += static_cast<char>((~length >> 8) & 0xff);
        packed += text.substr(at, length);
        at += length;
    } while (at < text.size());
    return packed;
}

// A bomb: `copies` blocks that each inflate to a mebibyte of zeros, from
// about a kilobyte each, and a final empty block.
std::string deflateBomb(int copies)
{
    const std::string zeros(1024 * 1024, '\0');
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string block(deflateBound(&stream, zeros.size()) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    stream.avail_in = static_cast<uInt>(zeros.size());
    stream.next_out = reinterpret_cast<Bytef*>(block.data());
    stream.avail_out = static_cast<uInt>(block.size());
    deflate(&stream, Z_FULL_FLUSH);  // byte-aligned, nothing shared with the next copy
    block.resize(stream.total_out);
    deflateEnd(&stream);
    std::string bomb;
    for (int i = 0; i < copies; ++i) {
        bomb += block;
    }
    return bomb + std::string("\x03\x00", 2);  // a final fixed block with no symbol
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(FlightLink, EveryGoldenFlightArrivesAsItLeft)
{
    const std::vector<std::string> texts = goldenTexts();
    ASSERT_GE(texts.size(), 8u);
    for (const std::string& text : texts) {
        const Replay replay = *parseReplay(text).replay;
        const std::string link = flightLink(page, replay);
        ASSERT_EQ(link.rfind(std::string(page) + "#flight=", 0), 0u) << link;
        EXPECT_EQ(link.find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_",
                      page.size() + flightFragmentStart.size()),
                  std::string::npos)
            << "no padding, no +, no /: " << link;
        const ParsedReplay arrived = parseFlightLink(link);
        ASSERT_TRUE(arrived.replay) << link;
        EXPECT_EQ(*arrived.replay, replay);
    }
}

// The page compresses with the browser's own deflate, which need not pick
// the game's blocks: any raw deflate stream opens, and the fragment alone
// does as well as the whole address.
TEST(FlightLink, AFlightDeflatedByAnotherWriterOpens)
{
    for (const std::string& text : goldenTexts()) {
        const std::string fragment = "#flight=" + base64urlByTheTable(storedBlocks(text));
        for (const std::string& link : {fragment, std::string(page) + "?from=chat" + fragment}) {
            const ParsedReplay arrived = parseFlightLink(link);
            ASSERT_TRUE(arrived.replay) << link;
            EXPECT_EQ(formatReplay(*arrived.replay), text);
        }
    }
}

TEST(FlightLink, ALinkMeansTheFragmentAndAFileNameDoesNot)
{
    EXPECT_TRUE(isFlightLink("https://example.org/play/#flight=abc"));
    EXPECT_TRUE(isFlightLink("#flight=abc"));
    EXPECT_FALSE(isFlightLink("best-flight.replay"));
    EXPECT_FALSE(isFlightLink("https://example.org/play/#flights"));
}

TEST(FlightLink, WhatIsNoFlightsLinkIsRefusedWithWhatIsWrong)
{
    const std::string text = goldenTexts().front();
    const std::string good = base64urlByTheTable(storedBlocks(text));
    const std::string packed = storedBlocks(text);
    struct Case {
        const char* what;
        std::string link;
        ReplayProblem problem;
    };
    const Case cases[] = {
        {"no fragment", std::string(page), ReplayProblem::garbled},
        {"an empty fragment", "#flight=", ReplayProblem::garbled},
        {"padding", "#flight=" + good + "=", ReplayProblem::garbled},
        {"base64's own digits", "#flight=" + good.substr(1) + "+", ReplayProblem::garbled},
        {"a space", "#flight=" + good.substr(0, 8) + " " + good.substr(8), ReplayProblem::garbled},
        {"a lone last digit", "#flight=" + good + "A", ReplayProblem::garbled},
        {"stray bits in the last digit", "#flight=" + base64urlByTheTable("a").substr(0, 1) + "B",
         ReplayProblem::garbled},
        {"no deflate stream", "#flight=" + base64urlByTheTable(text), ReplayProblem::garbled},
        {"cut short", "#flight=" + base64urlByTheTable(packed.substr(0, packed.size() - 9)),
         ReplayProblem::garbled},
        {"bytes after its end", "#flight=" + base64urlByTheTable(packed + "x"),
         ReplayProblem::garbled},
        {"inflates to no replay", "#flight=" + base64urlByTheTable(storedBlocks("hello\n")),
         ReplayProblem::garbled},
        {"a replay cut short",
         "#flight=" + base64urlByTheTable(storedBlocks(text.substr(0, text.size() / 2))),
         ReplayProblem::truncated},
        {"a fragment longer than any flight's",
         "#flight=" + std::string(maxFlightFragmentBytes + 4, 'A'), ReplayProblem::tooLarge},
        {"a text longer than any replay",
         "#flight=" + base64urlByTheTable(storedBlocks(std::string(maxReplayBytes + 1, 'x'))),
         ReplayProblem::tooLarge},
    };
    for (const Case& c : cases) {
        const ParsedReplay parsed = parseFlightLink(c.link);
        EXPECT_FALSE(parsed.replay) << c.what;
        EXPECT_EQ(parsed.problem, c.problem) << c.what;
    }
}

// 700 MiB of zeros from 700 kB of deflate: refused as too large while the
// text stays within the largest replay. Inflated whole, it would take the
// 700 MiB.
TEST(FlightLink, ADeflateBombIsRefusedWithoutBeingInflatedInFull)
{
    const std::string link = "#flight=" + base64urlByTheTable(deflateBomb(700));
    ASSERT_LE(link.size(), maxFlightFragmentBytes);
    const long before = peakKilobytes();
    const ParsedReplay parsed = parseFlightLink(link);
    const long grownMegabytes = (peakKilobytes() - before) / 1024;
    EXPECT_EQ(parsed.problem, ReplayProblem::tooLarge);
    EXPECT_LT(grownMegabytes, 100);
}

// The lines of a golden flight before its turns: from the format's version
// to its course.
std::string headerOf(const std::string& text)
{
    return text.substr(0, text.find("rising"));
}

// A replay with `turns` turns of `rising` (steps 1, 2, 3...), sixteen to a
// line as the game writes them, ending at `endStep`.
std::string replayWithTurns(int turns, int endStep)
{
    std::string text = headerOf(goldenTexts().front());
    for (int step = 1; step <= turns; ++step) {
        text += (step % 16 == 1 ? "rising " : " ") + std::to_string(step);
        text += step % 16 == 0 || step == turns ? "\n" : "";
    }
    return text + "score 0\nend left " + std::to_string(endStep) + "\n";
}

// The longest flight, rising once at `step`.
std::string replayTurningAt(int step)
{
    return headerOf(goldenTexts().front()) + "rising " + std::to_string(step) +
           "\nscore 0\nend left " + std::to_string(maxReplaySteps) + "\n";
}

// A replay of exactly `bytes` bytes: one turn a line, each number padded
// with leading zeros to ten digits, as the reader allows, and the first
// lines' padding trimmed until the size is met.
std::string replayOfSize(std::size_t bytes)
{
    const std::string header = headerOf(goldenTexts().front());
    const std::string line = "rising 0000000001\n";
    const std::size_t lines = (bytes - header.size()) / line.size();
    const std::string end = "score 0\nend left " + std::to_string(lines) + "\n";
    std::vector<int> widths(lines, 10);
    std::size_t over = header.size() + lines * line.size() + end.size() - bytes;
    for (std::size_t i = 0; over > 0; ++i) {
        const int digits = static_cast<int>(std::to_string(i + 1).size());
        const int trim = std::min<int>(widths[i] - digits, static_cast<int>(over));
        widths[i] -= trim;
        over -= static_cast<std::size_t>(trim);
    }
    std::string text = header;
    text.reserve(bytes);
    for (std::size_t i = 0; i < lines; ++i) {
        const std::string number = std::to_string(i + 1);
        text += "rising " + std::string(static_cast<std::size_t>(widths[i]) - number.size(), '0') +
                number + "\n";
    }
    return text + end;
}

// A link's fragment of exactly `length` digits that carries `text`: the
// text in stored blocks after as many empty stored blocks (five bytes each)
// as make up the length. The text's own size must leave the right
// remainder; one more zero in front of its end step changes it by one.
std::string fragmentOfLength(std::string text, std::size_t length)
{
    const std::size_t bytes = length / 4 * 3;  // a multiple of four digits, no partial group
    const std::size_t endStep = text.rfind(' ') + 1;
    while ((bytes - storedBlocks(text).size()) % 5 != 0) {
        text.insert(endStep, "0");
    }
    std::string packed;
    const std::string emptyBlock("\x00\x00\x00\xff\xff", 5);
    while (packed.size() + storedBlocks(text).size() < bytes) {
        packed += emptyBlock;
    }
    return "#flight=" + base64urlByTheTable(packed + storedBlocks(text));
}

// Each bound a link or a replay is held to: at the bound it is read, one
// past it refused. The largest text a link inflates to cannot be a replay
// that fits in a fragment, so at that bound the reader gets it (and finds
// a text with no line's end) where one byte more is not inflated further.
TEST(FlightLink, EachBoundIsReadAtItAndRefusedOnePast)
{
    const std::string shortFlight = goldenTexts().front();
    const std::string atFragmentBound = fragmentOfLength(shortFlight, maxFlightFragmentBytes);
    ASSERT_EQ(atFragmentBound.size(), flightFragmentStart.size() + maxFlightFragmentBytes);
    struct Case {
        const char* what;
        std::string text;  // a link when it holds "#flight=", else a replay's text
        ReplayProblem problem;
    };
    const Case cases[] = {
        {"a fragment of the longest length", atFragmentBound, ReplayProblem::none},
        {"a fragment one digit longer", atFragmentBound + "A", ReplayProblem::tooLarge},
        {"a link that inflates to the largest text",
         "#flight=" + base64urlByTheTable(rawDeflate(std::string(maxReplayBytes, 'x'))),
         ReplayProblem::truncated},
        {"a link that inflates to a byte more",
         "#flight=" + base64urlByTheTable(rawDeflate(std::string(maxReplayBytes + 1, 'x'))),
         ReplayProblem::tooLarge},
        {"a replay of the largest size", replayOfSize(maxReplayBytes), ReplayProblem::none},
        {"a replay a byte larger", replayOfSize(maxReplayBytes + 1), ReplayProblem::tooLarge},
        {"the most turns", replayWithTurns(static_cast<int>(maxRisingTurns), maxReplaySteps),
         ReplayProblem::none},
        {"a turn more", replayWithTurns(static_cast<int>(maxRisingTurns) + 1, maxReplaySteps),
         ReplayProblem::outOfRange},
        {"the longest flight's link", flightFragment(replayWithTurns(2, maxReplaySteps)),
         ReplayProblem::none},
        {"a step longer's link", flightFragment(replayWithTurns(2, maxReplaySteps + 1)),
         ReplayProblem::outOfRange},
        {"a turn at the longest flight's last step",
         flightFragment(replayTurningAt(maxReplaySteps)), ReplayProblem::none},
        {"a turn a step past it", flightFragment(replayTurningAt(maxReplaySteps + 1)),
         ReplayProblem::outOfRange},
    };
    for (const Case& c : cases) {
        const ParsedReplay parsed =
            isFlightLink(c.text) ? parseFlightLink(c.text) : parseReplay(c.text);
        EXPECT_EQ(parsed.problem, c.problem) << c.what;
        EXPECT_EQ(parsed.replay.has_value(), c.problem == ReplayProblem::none) << c.what;
    }
}

// Flies the world on its own rules and flaps as a player does: a flap
// rises for 12 steps (200 ms), and the pilot flaps whenever the player has
// sunk well below the middle of the next gap, so that it rises and falls
// through each gap. Flies `steps` steps unless it crashes first.
std::optional<Replay> flownByAFlappingPilot(int steps)
{
    constexpr int flapSteps = 12;
    constexpr int sinkBeforeFlap = 40;  // px below the middle: a flap of 96 px stays in the gap
    FlightWorld world = takeOff(startPlayerRect.x, startGeneratorState);
    FlightTape tape = recordingTape(world, 1, std::nullopt, designedSpeed);
    int flapLeft = 0;
    while (world.steps < steps && !world.over) {
        const ObstaclePair ahead = pairAhead(world);
        const int middle = (ahead.top.y + ahead.top.h + ahead.bottom.y - world.playerRect.h) / 2;
        if (flapLeft == 0 && world.playerRect.y > middle + sinkBeforeFlap) {
            flapLeft = flapSteps;
        }
        stepOnTape(world, tape, flapLeft > 0);
        flapLeft = std::max(0, flapLeft - 1);
    }
    if (world.crashed) {
        return std::nullopt;
    }
    return finishTape(tape, world);
}

// Three hours of a player's flaps, flown by the rules' own step, fit in a
// link and open as they left.
TEST(FlightLink, ALongRealFlightsLinkOpens)
{
    constexpr int threeHours = 3 * 60 * 60 * 60;
    const std::optional<Replay> flown = flownByAFlappingPilot(threeHours);
    ASSERT_TRUE(flown) << "the pilot crashed";
    EXPECT_EQ(flown->endStep, threeHours);
    EXPECT_GT(flown->risingTurns.size(), 30'000u) << "hours of flaps";
    const std::string link = flightLink(page, *flown);
    const ParsedReplay arrived = parseFlightLink(link);
    ASSERT_TRUE(arrived.replay) << replayProblemText(arrived.problem) << ", " << link.size()
                                << " bytes";
    EXPECT_EQ(*arrived.replay, *flown);
    EXPECT_TRUE(checkReplay(*arrived.replay).inStep);
}

}  // namespace
