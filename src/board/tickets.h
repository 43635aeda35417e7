// A ticket: what the board gives at take-off, and what ranks one flight.
// It names the day, the speed, when it was given and a random nonce, and
// carries an HMAC-SHA256 of these with the board's secret, which the
// database keeps so that every process of one board shares it. A ticket
// is stored nowhere until a flight uses it.
//
// As text: 2026-12-18.100.1766050000000.<32 hex nonce>.<64 hex MAC>
#pragma once

#include "core/course_random.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::size_t ticketNonceBytes = 16;
// Longer than any ticket this board makes; a longer one is not read.
inline constexpr std::size_t maxTicketLength = 160;

struct Ticket {
    LocalDate day;
    int speed = 100;
    std::int64_t issuedMillis = 0;
    std::string nonce;  // hex
};

Ticket newTicket(const LocalDate& day, int speed, std::int64_t nowMillis);
std::string ticketText(const Ticket& ticket, std::string_view secret);

// The ticket, when the text is one this board made with its secret.
std::optional<Ticket> readTicket(std::string_view text, std::string_view secret);
