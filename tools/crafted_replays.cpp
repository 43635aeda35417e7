/*
 * Holds replay texts as literals and derives the refused ones from them. The everyday text is
 * joined from a header, a body and an ending, kept apart so that a case can swap the header or
 * supply its own turns. Most hostile cases change one spot of that text through withLine; the rest
 * cut it, extend it or are written from scratch. Each is paired with the words expected from the
 * reader.
 */
#include "crafted_replays.h"

namespace {

// In the table below, a line of the wrong form is garbled, such as a word or a minus sign where
// digits belong; a well-formed line with an impossible value is outOfRange.
const char* const garbled = "is not a replay";
const char* const cutShort = "is cut short";
const char* const newer = "was recorded by a newer version of the game";
const char* const outOfRange = "holds a flight this game cannot have flown";
const char* const tooLarge = "is too large";

const char* const header = "pivra-lusko replay 1\n";
const char* const everydayBody = "game 1.1.0\n"
                                 "character 2\n"
                                 "player-x 50\n"
                                 "generator 853c49e6748fea9b\n"
                                 "course everyday\n";
// Eight turns in ascending order, the last at 270, before the end at 300. Cases that move a turn
// or the end rely on these numbers.
const char* const turnsAndEnd = "rising 120 128 150 164\n"
                                "rising 200 212 260 270\n"
                                "score 1\n"
                                "end crash 300\n";

// The good everyday text with one line put in place of another.
std::string withLine(const std::string& line, const std::string& replacement)
{
    std::string text = everydayReplayText();
    // The line must occur in the text: if it is not found, replace throws std::out_of_range. Only
    // the first match is changed.
    const std::size_t at = text.find(line);
    return text.replace(at, line.size(), replacement);
}

// More turns than any replay may hold, each line a plausible one.
std::string tooManyTurns()
{
    std::string text = std::string(header) + everydayBody;
    int step = 1;
    // 500001 / 16 + 1 = 31251 lines of 16 turns make 500016 turns, just over half a million.
    for (int line = 0; line < 500001 / 16 + 1; ++line) {
        text += "rising";
        for (int i = 0; i < 16; ++i) {
            text += " " + std::to_string(step);
            // Odd steps, always ascending, so the order of the turns gives no reason to refuse the
            // text.
            step += 2;
        }
        text += "\n";
    }
    // `step` is already 2 past the last turn: the flight ends at 1000033, after a turn at 1000031.
    return text + "score 0\nend crash " + std::to_string(step) + "\n";
}

}  // namespace

std::string everydayReplayText()
{
    return std::string(header) + everydayBody + turnsAndEnd;
}

std::string dailyReplayText()
{
    // The generator state belongs to the date and must change with it. The eight turns stand on
    // one line here, on two in the everyday text, so both ways of writing them occur.
    return std::string(header) + "game 1.1.0\n"
                                 "character 1\n"
                                 "player-x 50\n"
                                 "generator 2980ea1d9791d737\n"
                                 "course 2025-06-01\n"
                                 "rising 120 128 150 164 200 212 260 270\n"
                                 "score 1\n"
                                 "end crash 300\n";
}

std::vector<CraftedReplay> hostileReplays()
{
    // For the cases that cut the good text short or add to its end.
    const std::string good = everydayReplayText();
    // Texts with nuls inside are given their length, 10 and 9 bytes, or they would end at the
    // first nul. "\x7f" stands apart from "ELF" because E would be read as another hex digit. The
    // course of 2025-06-01 is refused although the date exists: the generator line is still the
    // everyday one. A new case should likewise break one rule only, or its expected words could
    // come from another.
    return {
        {"empty", "", cutShort},
        {"binary",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\n",
                     10),
         garbled},
        {"half", good.substr(0, good.size() / 2), cutShort},
        {"no last newline", good.substr(0, good.size() - 1), cutShort},
        {"carriage returns", withLine("game 1.1.0\n", "game 1.1.0\r\n"), garbled},
        {"a nul in the version", withLine("game 1.1.0", std::string("game 1.1\0", 9)), garbled},
        {"version 3", withLine(header, "pivra-lusko replay 3\n"), newer},
        {"version 0", withLine(header, "pivra-lusko replay 0\n"), garbled},
        {"another program's", withLine(header, "other-game replay 1\n"), garbled},
        {"character 3", withLine("character 2", "character 3"), outOfRange},
        {"character -1", withLine("character 2", "character -1"), garbled},
        {"player left of the window", withLine("player-x 50", "player-x 0"), outOfRange},
        {"player right of the window", withLine("player-x 50", "player-x 605"), outOfRange},
        {"short state", withLine("853c49e6748fea9b", "853c49e6748fea9"), garbled},
        {"state in capitals", withLine("853c49e6748fea9b", "851184127DC25547"), garbled},
        {"no such date", withLine("course everyday", "course 2025-02-30"), outOfRange},
        {"a date's course from another state", withLine("course everyday", "course 2025-06-01"),
         outOfRange},
        {"a date in words", withLine("course everyday", "course yesterday"), garbled},
        {"a speed faster than designed",
         withLine("course everyday\n", "course everyday\nspeed 110\n"), outOfRange},
        {"the designed speed written out",
         withLine("course everyday\n", "course everyday\nspeed 100\n"), outOfRange},
        {"a speed between the steps", withLine("course everyday\n", "course everyday\nspeed 75\n"),
         outOfRange},
        {"a speed too slow", withLine("course everyday\n", "course everyday\nspeed 50\n"),
         outOfRange},
        {"a speed in words", withLine("course everyday\n", "course everyday\nspeed slow\n"),
         garbled},
        {"turns out of order", withLine("rising 200 212", "rising 212 200"), outOfRange},
        {"a turn at step 0", withLine("rising 120", "rising 0"), outOfRange},
        {"a turn after the end", withLine("270\n", "301\n"), outOfRange},
        {"two spaces", withLine("rising 120 128", "rising 120  128"), garbled},
        {"a turn of eleven digits", withLine("rising 120", "rising 99999999999"), garbled},
        {"a turn past the longest flight", withLine("rising 120", "rising 1000000001"), outOfRange},
        {"too many turns", tooManyTurns(), outOfRange},
        {"negative score", withLine("score 1", "score -1"), garbled},
        {"score past the cap", withLine("score 1", "score 1000000000"), outOfRange},
        {"an unknown end", withLine("end crash", "end boom"), garbled},
        {"an end at step 0", withLine("end crash 300", "end crash 0"), outOfRange},
        {"a line after the end", good + "score 2\n", garbled},
        {"lines out of order", withLine("character 2\nplayer-x 50\n", "player-x 50\ncharacter 2\n"),
         garbled},
        {"huge", good + std::string(9 * 1024 * 1024, '#'), tooLarge},
    };
}
