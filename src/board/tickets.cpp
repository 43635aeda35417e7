/*
 * Makes tickets and checks them when they come back as text. ticketText appends a MAC to the
 * dotted fields; readTicket verifies that MAC over the received text before it parses any field.
 * Neither age nor earlier use is judged here: the caller gets issuedMillis, and storeFlight
 * refuses a used nonce.
 */
#include "board/tickets.h"

#include "board/board_time.h"
#include "board/secrets.h"
#include "core/assists.h"
#include "core/replay.h"

#include <vector>

Ticket newTicket(const LocalDate& day, int speed, std::int64_t nowMillis)
{
    return {day, speed, nowMillis, hexOf(randomBytes(ticketNonceBytes))};
}

namespace {

// The MAC covers these exact bytes, so changing the order or format invalidates tickets already
// given out.
std::string signedPart(const Ticket& ticket)
{
    return dateText(ticket.day) + "." + std::to_string(ticket.speed) + "." +
           std::to_string(ticket.issuedMillis) + "." + ticket.nonce;
}

// The views point into text, which must outlive them. Empty fields count: "a..b" gives three.
std::vector<std::string_view> fieldsOf(std::string_view text)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at == text.size() || text[at] == '.') {
            fields.push_back(text.substr(start, at - start));
            start = at + 1;
        }
    }
    return fields;
}

// The digit limit prevents overflow: 15 digits stay far below the 64-bit maximum. Signs and spaces
// are refused.
std::optional<std::int64_t> wholeNumber(std::string_view text, std::size_t maxDigits)
{
    if (text.empty() || text.size() > maxDigits) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::string ticketText(const Ticket& ticket, std::string_view secret)
{
    const std::string part = signedPart(ticket);
    return part + "." + hmacSha256Hex(secret, part);
}

std::optional<Ticket> readTicket(std::string_view text, std::string_view secret)
{
    if (text.size() > maxTicketLength) {
        return std::nullopt;
    }
    const std::vector<std::string_view> fields = fieldsOf(text);
    if (fields.size() != 5) {
        return std::nullopt;
    }
    const std::string_view mac = fields[4];
    // Five fields mean four dots, so this subtraction cannot wrap.
    const std::string_view part = text.substr(0, text.size() - mac.size() - 1);
    if (!sameSecret(hmacSha256Hex(secret, part), mac)) {
        return std::nullopt;
    }
    // Signed by this board, so well formed; read it as carefully anyway.
    const std::optional<LocalDate> day = readDate(fields[0]);
    const std::optional<std::int64_t> speed = wholeNumber(fields[1], 3);
    const std::optional<std::int64_t> issued = wholeNumber(fields[2], 15);
    if (!day || !speed || !isGameSpeed(static_cast<int>(*speed)) || !issued ||
        fields[3].size() != 2 * ticketNonceBytes) {
        return std::nullopt;
    }
    return Ticket{*day, static_cast<int>(*speed), *issued, std::string(fields[3])};
}
