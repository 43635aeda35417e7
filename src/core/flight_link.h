// A flight in a link: the page's address with a fragment that holds the
// whole replay, so that a flight can pass from player to player with no
// server. The fragment is "#flight=" and the replay's text compressed with
// raw deflate (RFC 1951), written in base64url without padding (RFC 4648,
// section 5): what the browser page makes and opens, and what the desktop
// game prints and opens, byte for byte the same.
//
// A link comes from anyone, so reading one trusts nothing: a fragment longer
// than a real flight's is refused by its length before any of it is
// decoded, and the decompressed text stops growing at the largest replay
// there is, so that a few bytes that would inflate to gigabytes cost no
// more than a replay.
#pragma once

#include "core/replay.h"

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::string_view flightFragmentStart = "#flight=";

// Past this length a link's fragment is not read. An hour's flight,
// flapping every half second, takes some 40 kB of it, and the longest
// address a browser follows is 2 MB.
inline constexpr std::size_t maxFlightFragmentBytes = 1024 * 1024;

// The two steps of a fragment: the text compressed with raw deflate, and
// bytes written in base64url without padding.
std::string rawDeflate(std::string_view text);
std::string base64url(std::string_view bytes);

// The fragment for a replay's text: "#flight=..." .
std::string flightFragment(std::string_view replayText);

// A link to `page` (an address without a fragment) that carries the replay.
std::string flightLink(std::string_view page, const Replay& replay);

// Whether the text is meant as a link rather than a file's name: it holds
// "#flight=" (a whole address or the fragment alone).
bool isFlightLink(std::string_view text);

// The replay a link or fragment carries, or what is wrong: garbled when
// it is no flight's link, tooLarge when the fragment or the text it
// inflates to is longer than any flight's; then whatever parseReplay finds.
ParsedReplay parseFlightLink(std::string_view link);
