#include "core/flight_link.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <optional>

namespace {

constexpr std::string_view base64urlDigits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// zlib's raw deflate: negative window bits mean no zlib header and no
// checksum, as RFC 1951 writes it and as the browser's "deflate-raw" reads.
constexpr int rawDeflateWindowBits = -15;
constexpr int deflateMemoryLevel = 8;

}  // namespace

std::string base64url(std::string_view bytes)
{
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char byte : bytes) {
        bits = (bits << 8) | static_cast<unsigned char>(byte);
        bitCount += 8;
        while (bitCount >= 6) {
            bitCount -= 6;
            text += base64urlDigits[(bits >> bitCount) & 0x3f];
        }
    }
    if (bitCount > 0) {
        text += base64urlDigits[(bits << (6 - bitCount)) & 0x3f];
    }
    return text;
}

namespace {

// The value of a base64url digit, or -1.
int digitValue(char digit)
{
    const std::size_t at = base64urlDigits.find(digit);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Strict: only the alphabet, no padding, and no bits left over that a
// writer would have set to zero, so that one flight has one fragment.
std::optional<std::string> fromBase64url(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char digit : text) {
        const int value = digitValue(digit);
        if (value < 0) {
            return std::nullopt;
        }
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes += static_cast<char>((bits >> bitCount) & 0xff);
        }
    }
    const bool leftOverBits = (bits & ((1u << bitCount) - 1)) != 0;
    if (bitCount >= 6 || leftOverBits) {
        return std::nullopt;  // a lone digit, or a last one with stray bits
    }
    return bytes;
}

}  // namespace

std::string rawDeflate(std::string_view text)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, rawDeflateWindowBits, deflateMemoryLevel,
                 Z_DEFAULT_STRATEGY);
    std::string packed(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);  // the bound leaves room for all of it
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

namespace {

// The inflated text, never longer than `limit` + 1 bytes: reaching that
// says it is too long without inflating the rest.
struct Inflated {
    std::optional<std::string> text;  // nothing when it is no deflate stream
    bool tooLarge = false;
};

Inflated rawInflate(const std::string& packed, std::size_t limit)
{
    z_stream stream{};
    if (inflateInit2(&stream, rawDeflateWindowBits) != Z_OK) {
        return {};
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    std::string text;
    std::array<char, 16 * 1024> chunk{};
    int status = Z_OK;
    while (status == Z_OK && text.size() <= limit) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        text.append(chunk.data(), chunk.size() - stream.avail_out);
    }
    const bool wholeStream = status == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (text.size() > limit) {
        return {std::nullopt, true};
    }
    if (!wholeStream) {
        return {};  // damaged, cut short, or bytes after its end
    }
    return {std::move(text), false};
}

ParsedReplay refused(ReplayProblem problem)
{
    return {std::nullopt, problem};
}

}  // namespace

std::string flightFragment(std::string_view replayText)
{
    return std::string(flightFragmentStart) + base64url(rawDeflate(replayText));
}

std::string flightLink(std::string_view page, const Replay& replay)
{
    return std::string(page) + flightFragment(formatReplay(replay));
}

bool isFlightLink(std::string_view text)
{
    return text.find(flightFragmentStart) != std::string_view::npos;
}

ParsedReplay parseFlightLink(std::string_view link)
{
    const std::size_t start = link.find(flightFragmentStart);
    if (start == std::string_view::npos) {
        return refused(ReplayProblem::garbled);
    }
    const std::string_view fragment = link.substr(start + flightFragmentStart.size());
    if (fragment.size() > maxFlightFragmentBytes) {
        return refused(ReplayProblem::tooLarge);
    }
    const std::optional<std::string> packed = fromBase64url(fragment);
    if (!packed) {
        return refused(ReplayProblem::garbled);
    }
    const Inflated inflated = rawInflate(*packed, maxReplayBytes);
    if (inflated.tooLarge) {
        return refused(ReplayProblem::tooLarge);
    }
    if (!inflated.text) {
        return refused(ReplayProblem::garbled);
    }
    return parseReplay(*inflated.text);
}
