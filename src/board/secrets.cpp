/*
 * Makes random bytes, hashes and signatures with OpenSSL, and turns bytes into text and back. Both
 * digest functions write into a buffer large enough for any OpenSSL digest and pass the used part
 * to hexOf, so their results are 64 lower-case hex digits. The functions share no state of their
 * own.
 */
#include "board/secrets.h"

#include "core/flight_link.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

std::string randomBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    // The count goes to OpenSSL as an int and must fit one. A failure throws, so that the zeros
    // the string began with are not taken for random bytes.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) {
        throw std::runtime_error("the system's random generator failed");
    }
    return bytes;
}

std::string hexOf(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // char may be signed, and a negative value would index outside digits. The byte 0xaf gives
        // "a" and then "f".
        const auto byte = static_cast<unsigned char>(c);
        text += digits[byte >> 4];
        text += digits[byte & 0xf];
    }
    return text;
}

std::string sha256Hex(std::string_view bytes)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
    return hexOf({reinterpret_cast<const char*>(digest.data()), length});
}

std::string hmacSha256Hex(std::string_view key, std::string_view message)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(),
         &length);
    return hexOf({reinterpret_cast<const char*>(digest.data()), length});
}

bool sameSecret(std::string_view a, std::string_view b)
{
    // CRYPTO_memcmp takes one length for both texts, so the sizes must be equal before it reads
    // them.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

namespace {

int base64urlValue(char c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '-') {
        return 62;
    }
    if (c == '_') {
        return 63;
    }
    // Covers "=", "+" and "/" too, so padded text and ordinary base64 are refused.
    return -1;
}

}  // namespace

std::optional<std::string> fromBase64url(std::string_view text)
{
    // One character over a group of four carries 6 bits, too few for a byte.
    if (text.size() % 4 == 1) {
        return std::nullopt;
    }
    std::string bytes;
    unsigned int bits = 0;
    int bitCount = 0;
    for (const char c : text) {
        const int value = base64urlValue(c);
        if (value < 0) {
            return std::nullopt;
        }
        bits = (bits << 6) | static_cast<unsigned int>(value);
        bitCount += 6;
        // "QQ" is 16 and 16: after 12 bits the top 8 give 65, the letter A, and 4 zero bits
        // remain. "QR" leaves 0001 and is refused below. Older bits shifted out of the unsigned
        // value have been used already.
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes += static_cast<char>((bits >> bitCount) & 0xffU);
        }
    }
    // The bits left over must be zero, so that each byte string has one text.
    if ((bits & ((1U << bitCount) - 1)) != 0) {
        return std::nullopt;
    }
    if (base64url(bytes) != text) {
        return std::nullopt;
    }
    return bytes;
}
