#include "board/board_page.h"

#include "core/assists.h"
#include "core/replay.h"

namespace {

const char* const pageStart = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Pivra Lusko: the daily board</title>
<style>
body { font-family: sans-serif; margin: 1em auto; max-width: 40em; padding: 0 1em; }
table { border-collapse: collapse; width: 100%; margin-bottom: 1.5em; }
th, td { text-align: left; padding: 0.3em 0.5em; border-bottom: 1px solid #ccc; }
td.number { text-align: right; }
</style>
</head>
<body>
)";

void appendBoard(std::string& html, const SpeedBoard& board)
{
    html += "<h2>" + std::to_string(board.speed) + " %" +
            (board.speed == designedSpeed ? " (the main board)" : "") + "</h2>\n";
    if (board.page.rows.empty()) {
        html += "<p>No flight yet.</p>\n";
        return;
    }
    html += "<table>\n<tr><th>Rank</th><th>Name</th><th>Score</th><th>Flight</th></tr>\n";
    for (const BoardRow& row : board.page.rows) {
        html += "<tr><td class=\"number\">" + std::to_string(row.rank) + "</td><td>" +
                escapedHtml(row.name) + "</td><td class=\"number\">" + std::to_string(row.score) +
                "</td><td><a href=\"" + escapedHtml(flightPlayPath(row.id)) +
                "\">watch and race</a></td></tr>\n";
    }
    html += "</table>\n";
    if (board.page.total > static_cast<int>(board.page.rows.size())) {
        html += "<p>" + std::to_string(board.page.total) + " flights in all.</p>\n";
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

std::string boardPageHtml(const LocalDate& day, const std::vector<SpeedBoard>& boards)
{
    std::string html = pageStart;
    html += "<h1>The daily board, " + dateText(day) + " (UTC)</h1>\n";
    html += "<p>Every flight here was flown again by this board before it was ranked. A rank "
            "proves that the flight keeps every rule of the game on that day's course. It does "
            "not prove that a person flew it.</p>\n";
    for (const SpeedBoard& board : boards) {
        appendBoard(html, board);
    }
    html += "</body>\n</html>\n";
    return html;
}
