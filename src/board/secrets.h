// What the board takes from OpenSSL: random bytes from the system's
// generator, SHA-256 for the tokens it keeps only hashed, and HMAC-SHA256
// for the tickets it signs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

std::string randomBytes(std::size_t count);
std::string hexOf(std::string_view bytes);
std::string sha256Hex(std::string_view bytes);
std::string hmacSha256Hex(std::string_view key, std::string_view message);
// Compares in time that does not depend on where the texts differ.
bool sameSecret(std::string_view a, std::string_view b);

// base64url without padding (RFC 4648, section 5), read strictly: nothing
// when a character is outside the alphabet or the length leaves bits over.
std::optional<std::string> fromBase64url(std::string_view text);
