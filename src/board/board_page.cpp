#include "board/board_page.h"

#include "core/assists.h"
#include "core/catalogue.h"
#include "core/replay.h"

#include <algorithm>

namespace {

// The page's texts, marked for the catalogues where they are written.
// TRANSLATORS: the title of the daily board's page.
const char* const titleText = noTr("Pivra Lusko: the daily board");
// TRANSLATORS: the heading of the daily board's page, with the day as
// 2026-12-18.
const char* const headingText = noTr("The daily board, {} (UTC)");
// TRANSLATORS: what a rank on the daily board proves, and what it does not.
const char* const proofText =
    noTr("Every flight here was flown again by this board before it was ranked. A rank proves that "
         "the flight keeps every rule of the game on that day's course. It does not prove that a "
         "person flew it.");
// TRANSLATORS: the heading of the main board on the daily board's page, the
// board of the game's own speed: "100 % (the main board)".
const char* const mainSpeedText = noTr("{} % (the main board)");
// TRANSLATORS: the heading of a slower speed's board on the daily board's
// page: "70 %".
const char* const speedText = noTr("{} %");
// TRANSLATORS: in place of a speed's board on the daily board's page.
const char* const noFlightText = noTr("No flight yet.");
const char* const columnTexts[] = {
    // TRANSLATORS: a column of the daily board's page: a flight's place on
    // the board.
    noTr("Rank"),
    // TRANSLATORS: a column of the daily board's page: the player's name.
    noTr("Name"),
    // TRANSLATORS: a column of the daily board's page: the flight's score.
    noTr("Score"),
    // TRANSLATORS: a column of the daily board's page: a link to the flight.
    noTr("Flight"),
};
// TRANSLATORS: a link on the daily board's page that opens the game
// watching that flight and offering to race it.
const char* const watchText = noTr("watch and race");
// TRANSLATORS: under a speed's board on the daily board's page, when it
// shows only the day's first flights.
const char* const totalText = noTr("Flights in all: {}");

// The page's head up to its title, which is the page's language's.
const char* const pageStyle = R"(<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>
body { font-family: sans-serif; margin: 1em auto; max-width: 40em; padding: 0 1em; }
table { border-collapse: collapse; width: 100%; margin-bottom: 1.5em; }
th, td { text-align: start; padding: 0.3em 0.5em; border-bottom: 1px solid #ccc; }
td.number { text-align: end; }
</style>
)";

// A text of the page in the reader's language, made safe inside HTML. The
// texts are marked noTr() where they are written, so that they go into the
// game's catalogues with its own.
class PageWords {
public:
    explicit PageWords(const Catalogue& inUse) : catalogue(inUse) {}
    std::string operator()(const char* english) const
    {
        return escapedHtml(catalogue.translate(english));
    }
    std::string operator()(const char* english, const std::string& value) const
    {
        return escapedHtml(fillIn(catalogue.translate(english), {value}));
    }

private:
    const Catalogue& catalogue;
};

// HTML's language tag: gettext's pt_BR is pt-BR.
std::string htmlLanguageTag(const Language& language)
{
    std::string tag = language.code;
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

void appendBoard(std::string& html, const SpeedBoard& board, const PageWords& say)
{
    const std::string speed = std::to_string(board.speed);
    html += "<h2>" +
            (board.speed == designedSpeed ? say(mainSpeedText, speed) : say(speedText, speed)) +
            "</h2>\n";
    if (board.page.rows.empty()) {
        html += "<p>" + say(noFlightText) + "</p>\n";
        return;
    }
    html += "<table>\n<tr>";
    for (const char* column : columnTexts) {
        html += "<th>" + say(column) + "</th>";
    }
    html += "</tr>\n";
    for (const BoardRow& row : board.page.rows) {
        html += "<tr><td class=\"number\">" + std::to_string(row.rank) + "</td><td>" +
                escapedHtml(row.name) + "</td><td class=\"number\">" + std::to_string(row.score) +
                "</td><td><a href=\"" + escapedHtml(flightPlayPath(row.id)) + "\">" +
                say(watchText) + "</a></td></tr>\n";
    }
    html += "</table>\n";
    if (board.page.total > static_cast<int>(board.page.rows.size())) {
        html += "<p>" + say(totalText, std::to_string(board.page.total)) + "</p>\n";
    }
}

}  // namespace

std::string escapedHtml(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string flightPlayPath(std::string_view id)
{
    return "/v1/flights/" + std::string(id) + "/play";
}

std::string boardPageHtml(const LocalDate& day, const std::vector<SpeedBoard>& boards,
                          const PageLanguage& reader)
{
    const PageWords say(reader.catalogue);
    const Language& language = *reader.language;
    std::string html = "<!DOCTYPE html>\n<html lang=\"" + htmlLanguageTag(language) + "\"" +
                       (language.script == Script::arabic ? " dir=\"rtl\"" : "") + ">\n<head>\n" +
                       pageStyle + "<title>" + say(titleText) + "</title>\n</head>\n<body>\n";
    html += "<h1>" + say(headingText, dateText(day)) + "</h1>\n";
    html += "<p>" + say(proofText) + "</p>\n";
    for (const SpeedBoard& board : boards) {
        appendBoard(html, board, say);
    }
    html += "</body>\n</html>\n";
    return html;
}
