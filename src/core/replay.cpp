/*
 * Turns a replay into lines of text and back, and records or plays a flight step by step.
 * parseReplay runs readHeader, readTurns and readEnd over one LineReader, in the order in which
 * formatReplay writes the lines, and each of them that returns false has left its problem in that
 * reader. A flight's input is kept as the numbers of the steps in which rising flips. recordStep
 * notes these numbers and playStep flips at them again, so both must count steps alike, the first
 * being 1.
 */
#include "core/replay.h"

#include "core/saved_text.h"

#include <cstdio>

namespace {

// Ends in a space, so that the rest of the line is the version number alone.
constexpr const char* magicWords = "pivra-lusko replay ";
constexpr std::size_t turnsPerLine = 16;  // keeps a long flight's lines readable
constexpr int generatorDigits = 16;
constexpr int maxDecimalDigits = 10;  // as many as an int's largest value has
// A player further right is past the window's right edge at take-off.
constexpr int maxPlayerX = windowWidth - 1 - playerBoundWidth;

// A text taken apart line by line: every line must end with a newline, and
// a problem found stays the first one found.
class LineReader {
public:
    // Keeps a view, not a copy: the text must outlive the reader and every line it hands out.
    explicit LineReader(std::string_view whole) : text(whole) {}

    // The next line without its newline, or nothing (and the problem set)
    // when the text ends first.
    std::optional<std::string_view> next()
    {
        const std::size_t end = text.find('\n');
        // A last line without its newline counts as cut short even when its words are complete,
        // since a number such as the end step could have lost digits.
        if (end == std::string_view::npos) {
            fail(ReplayProblem::truncated);
            return std::nullopt;
        }
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        return line;
    }

    // The value after "<key> " on the next line.
    std::optional<std::string_view> value(std::string_view key)
    {
        const std::optional<std::string_view> line = next();
        if (!line) {
            return std::nullopt;
        }
        // The size test comes first so that the index key.size() lies within the line. A key with
        // nothing after its space passes with an empty value, which is left to the caller to
        // refuse.
        if (line->size() <= key.size() || line->substr(0, key.size()) != key ||
            (*line)[key.size()] != ' ') {
            fail(ReplayProblem::garbled);
            return std::nullopt;
        }
        return line->substr(key.size() + 1);
    }

    // Looks ahead without taking the line and sets no problem, which is what the optional speed
    // line and the repeated "rising" lines need: a line that does not match stays for the next
    // reader.
    bool startsWith(std::string_view key) const
    {
        return text.size() > key.size() && text.substr(0, key.size()) == key &&
               text[key.size()] == ' ';
    }
    bool atEnd() const { return text.empty(); }

    // A caller may report a problem after one is set: readHeader calls this with garbled when
    // value() has failed too, and a text cut short there still counts as truncated.
    void fail(ReplayProblem found)
    {
        if (problem == ReplayProblem::none) {
            problem = found;
        }
    }
    ReplayProblem problem = ReplayProblem::none;

private:
    std::string_view text;
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A decimal number of at most maxDecimalDigits digits, with no sign.
std::optional<std::int64_t> decimal(std::string_view digits)
{
    if (digits.empty() || digits.size() > static_cast<std::size_t>(maxDecimalDigits)) {
        return std::nullopt;
    }
    // Ten digits reach 9,999,999,999, more than a 32-bit int holds, so the sum is kept in 64 bits
    // and the caller checks the range.
    std::int64_t number = 0;
    for (char c : digits) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
        number = number * 10 + (c - '0');
    }
    return number;
}

// A number from low to high; a number that is no number garbles the text,
// one out of the range is out of range.
std::optional<int> numberIn(LineReader& reader, std::optional<std::string_view> text, int low,
                            int high)
{
    // No text means that value() has already set the problem, so none is added here.
    if (!text) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> number = decimal(*text);
    if (!number) {
        reader.fail(ReplayProblem::garbled);
        return std::nullopt;
    }
    // Compared in 64 bits before the cast, which then loses nothing.
    if (*number < low || *number > high) {
        reader.fail(ReplayProblem::outOfRange);
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

// Takes exactly 16 lowercase digits, as formatReplay writes them. At four bits a digit they fill
// the 64 bits, so no digit is shifted out.
std::optional<std::uint64_t> hexState(std::string_view digits)
{
    if (digits.size() != static_cast<std::size_t>(generatorDigits)) {
        return std::nullopt;
    }
    std::uint64_t state = 0;
    for (char c : digits) {
        const int digit = isDigit(c) ? c - '0' : (c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1);
        if (digit < 0) {
            return std::nullopt;
        }
        state = state * 16 + static_cast<std::uint64_t>(digit);
    }
    return state;
}

// Splits "a b c" at single spaces; an empty part (two spaces, a space at
// either end) makes the whole list nothing.
std::optional<std::vector<std::string_view>> words(std::string_view text)
{
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t space = text.find(' ');
        // At the last word `space` is npos and substr takes the rest. A space at the end leaves an
        // empty rest, which the next round refuses.
        const std::string_view part = text.substr(0, space);
        if (part.empty()) {
            return std::nullopt;
        }
        parts.push_back(part);
        if (space == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(space + 1);
    }
}

bool isVersionText(std::string_view text)
{
    if (text.empty() || text.size() > maxGameVersionLength) {
        return false;
    }
    for (char c : text) {
        // Allows visible ASCII only, so a version holds no space or newline. Bytes from 128 up
        // fail one of the two tests whether char is signed or not.
        if (c <= ' ' || c > '~') {
            return false;
        }
    }
    return true;
}

std::optional<LocalDate> dateOf(std::string_view text)
{
    // YYYY-MM-DD, digits where digits belong.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    // decimal takes no sign, so every place must be a digit. Whether the day exists is left to
    // readCourse: "2023-02-30" passes here.
    const std::optional<std::int64_t> year = decimal(text.substr(0, 4));
    const std::optional<std::int64_t> month = decimal(text.substr(5, 2));
    const std::optional<std::int64_t> day = decimal(text.substr(8, 2));
    if (!year || !month || !day) {
        return std::nullopt;
    }
    return LocalDate{static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day)};
}

bool readVersion(LineReader& reader)
{
    const std::optional<std::string_view> line = reader.next();
    if (!line) {
        return false;
    }
    const std::string_view magic = magicWords;
    const std::optional<std::int64_t> version =
        line->substr(0, magic.size()) == magic ? decimal(line->substr(magic.size())) : std::nullopt;
    if (!version || *version < 1) {
        reader.fail(ReplayProblem::garbled);
        return false;
    }
    // Only a well-formed number counts as newer; one of more than ten digits has already counted
    // as garbled.
    if (*version > replayFormatVersion) {
        reader.fail(ReplayProblem::newer);
        return false;
    }
    return true;
}

// Checks the date against replay.generatorState, so readHeader must have stored the state first.
// The everyday course leaves replay.course unset.
bool readCourse(LineReader& reader, Replay& replay)
{
    const std::optional<std::string_view> course = reader.value("course");
    if (!course) {
        return false;
    }
    if (*course == "everyday") {
        return true;
    }
    const std::optional<LocalDate> date = dateOf(*course);
    if (!date) {
        reader.fail(ReplayProblem::garbled);
        return false;
    }
    // A daily course's take-off state follows from its date: any other
    // state is a course that day never had.
    if (!isRealDate(*date) || courseStateOf(*date) != replay.generatorState) {
        reader.fail(ReplayProblem::outOfRange);
        return false;
    }
    replay.course = date;
    return true;
}

// The speed line, when there is one: any of the game's speeds but the
// designed one, which goes without it.
bool readSpeed(LineReader& reader, Replay& replay)
{
    if (!reader.startsWith("speed")) {
        return true;
    }
    // The upper bound is one speedStep below the designed speed, so a line that names the designed
    // speed is out of range.
    const std::optional<int> speed =
        numberIn(reader, reader.value("speed"), slowestSpeed, designedSpeed - speedStep);
    if (!speed) {
        return false;
    }
    if (!isGameSpeed(*speed)) {
        reader.fail(ReplayProblem::outOfRange);
        return false;
    }
    replay.speed = *speed;
    return true;
}

bool readHeader(LineReader& reader, Replay& replay)
{
    if (!readVersion(reader)) {
        return false;
    }
    const std::optional<std::string_view> version = reader.value("game");
    if (!version || !isVersionText(*version)) {
        reader.fail(ReplayProblem::garbled);
        return false;
    }
    replay.gameVersion = std::string(*version);
    const std::optional<int> character =
        numberIn(reader, reader.value("character"), firstCharacter, secondCharacter);
    // Each read waits for the one before: after a failure the later ones take no line and come out
    // empty. A `state` that is set therefore proves that `character` and `playerX` are set too.
    // The largest x is 640 - 1 - 35 = 604.
    const std::optional<int> playerX =
        character ? numberIn(reader, reader.value("player-x"), 1, maxPlayerX) : std::nullopt;
    const std::optional<std::string_view> stateText =
        playerX ? reader.value("generator") : std::nullopt;
    const std::optional<std::uint64_t> state = stateText ? hexState(*stateText) : std::nullopt;
    if (stateText && !state) {
        reader.fail(ReplayProblem::garbled);
    }
    if (!state) {
        return false;
    }
    // Stored before the call of readCourse, which needs the generator's state.
    replay.character = *character;
    replay.playerX = *playerX;
    replay.generatorState = *state;
    return readCourse(reader, replay) && readSpeed(reader, replay);
}

// Every "rising" line; the turns come in rising order, each after the last.
bool readTurns(LineReader& reader, Replay& replay)
{
    // A line may hold any number of turns; turnsPerLine shapes only what formatReplay writes. A
    // flight that never rose has no such line.
    while (reader.startsWith("rising")) {
        const std::optional<std::string_view> line = reader.value("rising");
        if (!line) {
            return false;
        }
        const std::optional<std::vector<std::string_view>> steps = words(*line);
        if (!steps) {
            reader.fail(ReplayProblem::garbled);
            return false;
        }
        for (std::string_view step : *steps) {
            const int last = replay.risingTurns.empty() ? 0 : replay.risingTurns.back();
            const std::optional<int> turn = numberIn(reader, step, 1, maxReplaySteps);
            if (!turn) {
                return false;
            }
            // Turns must grow strictly because playStep waits for one turn at a time: after "5 5"
            // the second 5 would never match, and no later turn would be reached. The count is
            // checked before the push, so the list never exceeds maxRisingTurns.
            if (*turn <= last || replay.risingTurns.size() >= maxRisingTurns) {
                reader.fail(ReplayProblem::outOfRange);
                return false;
            }
            replay.risingTurns.push_back(*turn);
        }
    }
    return true;
}

bool readEnd(LineReader& reader, Replay& replay)
{
    const std::optional<int> score = numberIn(reader, reader.value("score"), 0, bestScoreCap);
    const std::optional<std::string_view> endText = score ? reader.value("end") : std::nullopt;
    if (!endText) {
        return false;
    }
    const std::optional<std::vector<std::string_view>> parts = words(*endText);
    if (!parts || parts->size() != 2 || ((*parts)[0] != "crash" && (*parts)[0] != "left")) {
        reader.fail(ReplayProblem::garbled);
        return false;
    }
    const std::optional<int> endStep = numberIn(reader, (*parts)[1], 1, maxReplaySteps);
    if (!endStep) {
        return false;
    }
    // A turn in the end step itself is allowed, since recordStep can note one in the flight's last
    // step.
    if (!replay.risingTurns.empty() && replay.risingTurns.back() > *endStep) {
        reader.fail(ReplayProblem::outOfRange);
        return false;
    }
    replay.score = *score;
    replay.end = (*parts)[0] == "crash" ? FlightEnd::crash : FlightEnd::left;
    replay.endStep = *endStep;
    return true;
}

}  // namespace

// The score and the end count as well, so the same input with another outcome is another replay.
bool operator==(const Replay& a, const Replay& b)
{
    return a.gameVersion == b.gameVersion && a.character == b.character && a.playerX == b.playerX &&
           a.generatorState == b.generatorState && a.course == b.course && a.speed == b.speed &&
           a.risingTurns == b.risingTurns && a.score == b.score && a.end == b.end &&
           a.endStep == b.endStep;
}

std::string formatReplay(const Replay& replay)
{
    char state[generatorDigits + 1];
    // The width 16 in the format must match generatorDigits: it sizes the buffer, and hexState
    // refuses a shorter number, so leading zeros have to be written.
    std::snprintf(state, sizeof state, "%016llx",
                  static_cast<unsigned long long>(replay.generatorState));
    const bool designedSpeedFlown = replay.speed == designedSpeed;
    // The version goes with the speed line below: a flight at the designed speed has neither that
    // line nor the newer version number.
    const int version = designedSpeedFlown ? designedSpeedFormatVersion : replayFormatVersion;
    std::string text = std::string(magicWords) + std::to_string(version) + "\n";
    text += "game " + replay.gameVersion + "\n";
    text += "character " + std::to_string(replay.character) + "\n";
    text += "player-x " + std::to_string(replay.playerX) + "\n";
    text += std::string("generator ") + state + "\n";
    text += "course " + (replay.course ? dateText(*replay.course) : std::string("everyday")) + "\n";
    if (!designedSpeedFlown) {
        text += "speed " + std::to_string(replay.speed) + "\n";
    }
    for (std::size_t i = 0; i < replay.risingTurns.size(); ++i) {
        // With 20 turns, i = 0 and 16 open a line and i = 15 and 19 close one. Each line starts
        // with its key, as readTurns expects.
        text += i % turnsPerLine == 0 ? "rising " : " ";
        text += std::to_string(replay.risingTurns[i]);
        if (i % turnsPerLine == turnsPerLine - 1 || i + 1 == replay.risingTurns.size()) {
            text += "\n";
        }
    }
    text += "score " + std::to_string(replay.score) + "\n";
    text += std::string("end ") + (replay.end == FlightEnd::crash ? "crash " : "left ") +
            std::to_string(replay.endStep) + "\n";
    return text;
}

ParsedReplay parseReplay(std::string_view text)
{
    ParsedReplay parsed;
    // Checked before any line is read, so the size of the text bounds the work that follows.
    if (text.size() > maxReplayBytes) {
        parsed.problem = ReplayProblem::tooLarge;
        return parsed;
    }
    LineReader reader(text);
    Replay replay;
    // The readers stop at the first failure, and the replay is moved out only once the whole text
    // has passed, so a half-filled one is never handed on.
    if (readHeader(reader, replay) && readTurns(reader, replay) && readEnd(reader, replay)) {
        if (reader.atEnd()) {
            parsed.replay = std::move(replay);
            return parsed;
        }
        reader.fail(ReplayProblem::garbled);  // more after the end
    }
    parsed.problem = reader.problem;
    return parsed;
}

const char* replayProblemText(ReplayProblem problem)
{
    // Each text is a predicate that still needs its subject. Without a default label, compilers
    // that warn about unhandled enumerators can point out a new problem; the return after the
    // switch covers values outside the enum.
    switch (problem) {
    case ReplayProblem::none:
        return "is a replay";
    case ReplayProblem::garbled:
        return "is not a replay";
    case ReplayProblem::truncated:
        return "is cut short";
    case ReplayProblem::newer:
        return "was recorded by a newer version of the game";
    case ReplayProblem::outOfRange:
        return "holds a flight this game cannot have flown";
    case ReplayProblem::tooLarge:
        return "is too large";
    }
    return "is not a replay";
}

std::string dateText(const LocalDate& date)
{
    // A date with a four-digit year takes 11 bytes with its terminator; snprintf cuts a longer one
    // instead of writing past the buffer.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

FlightRecording startRecording(int character, int playerX, std::uint64_t takeOffState,
                               std::optional<LocalDate> course)
{
    // No speed is set here: the recording keeps the one a new Replay starts with.
    FlightRecording recording;
    recording.replay.gameVersion = PIVRA_VERSION;
    recording.replay.character = character;
    recording.replay.playerX = playerX;
    recording.replay.generatorState = takeOffState;
    recording.replay.course = course;
    return recording;
}

void recordStep(FlightRecording& recording, bool risingNow)
{
    // From here on the count stands still, and the mark makes finishRecording give nothing instead
    // of a flight that lacks its last steps.
    if (recording.steps >= maxReplaySteps) {
        recording.overflowed = true;
        return;
    }
    ++recording.steps;
    // Only a change is stored. Starting from not rising, the steps down, up, up, down store 2 and
    // 4.
    if (risingNow == recording.rising) {
        return;
    }
    recording.rising = risingNow;
    if (recording.replay.risingTurns.size() >= maxRisingTurns) {
        recording.overflowed = true;
        return;
    }
    // The step has been counted already, so this is the number of the first step flown in the new
    // direction.
    recording.replay.risingTurns.push_back(recording.steps);
}

std::optional<Replay> finishRecording(FlightRecording recording, int finalScore, FlightEnd end)
{
    // A flight without a step is dropped too: readEnd wants an end step of at least 1, so its text
    // could not be read back.
    if (recording.overflowed || recording.steps == 0) {
        return std::nullopt;
    }
    recording.replay.score = finalScore;
    recording.replay.end = end;
    recording.replay.endStep = recording.steps;
    // A member is not moved on return by itself. The recording came by value, so emptying it here
    // leaves the caller's own copy alone.
    return std::move(recording.replay);
}

// Works out one step's input, and must be called once for each step with the same replay, as
// `playback` holds the place in its turns.
bool playStep(Playback& playback, const Replay& replay)
{
    // Counted before the comparison, as in recordStep. With the turns 2 and 4 and a start not
    // rising, steps 2 and 3 rise and step 4 falls again.
    ++playback.steps;
    const std::vector<int>& turns = replay.risingTurns;
    // Once the turns are used up, the last direction holds for every further step; endStep is not
    // looked at here, so ending the flight is up to the caller.
    if (playback.nextTurn < turns.size() && turns[playback.nextTurn] == playback.steps) {
        playback.rising = !playback.rising;
        ++playback.nextTurn;
    }
    return playback.rising;
}
