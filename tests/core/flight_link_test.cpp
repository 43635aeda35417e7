// Flights carried in links: every golden flight survives the trip, a link
// deflated by another writer opens, and nothing that is no flight's link
// gets through, however it is made, without costing more than a replay.
#include "core/flight_link.h"

#include "core/replay.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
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

}  // namespace
