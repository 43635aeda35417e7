/*
 * Turns the text of the saved files into values and back, and builds the names and folder they are
 * kept under. Settings text is cut into whole lines, each line split into key and value, and the
 * value turned into an optional by a small strict reader; an empty optional then sets the damaged
 * flag instead of stopping the parse. Best scores and numeric settings share one digit reader. The
 * functions keep no state between calls, so they may be called in any order.
 */
#include "core/saved_text.h"

#include "core/languages.h"

#include <vector>

namespace {

constexpr std::size_t maxScoreDigits = 9;  // bestScoreCap's

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Only the lines that end with a newline: the text after the last one was
// cut off.
std::vector<std::string_view> wholeLines(std::string_view text, bool& cutOff)
{
    // The lines are views into `text`, not copies, so the text must outlive them.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos;
         end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // `start` is just past the last newline: "a=1\nb" leaves it at 4 of 5 bytes, so "b" is
    // reported as cut off, while "a=1\n" leaves 4 of 4.
    cutOff = start < text.size();
    return lines;
}

std::optional<bool> onOrOff(std::string_view value)
{
    if (value == "on") {
        return true;
    }
    if (value == "off") {
        return false;
    }
    return std::nullopt;
}

std::optional<int> characterNumber(std::string_view value)
{
    if (value == "1") {
        return firstCharacter;
    }
    if (value == "2") {
        return secondCharacter;
    }
    return std::nullopt;
}

// The value of one to maxDigits decimal digits and nothing else; at most
// nine digits, which an int holds.
std::optional<int> decimalOf(std::string_view digits, std::size_t maxDigits)
{
    // Checking the length before the loop keeps the sum from overflowing: nine digits reach
    // 999,999,999 at most. Leading zeros count as digits, so "0070" passes a limit of four and
    // gives 70.
    if (digits.empty() || digits.size() > maxDigits) {
        return std::nullopt;
    }
    int number = 0;
    for (char c : digits) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
        number = number * 10 + (c - '0');
    }
    return number;
}

// A whole number that `allowed` takes, in at most four digits.
std::optional<int> numberFrom(std::string_view value, bool (*allowed)(int))
{
    const std::optional<int> number = decimalOf(value, 4);
    // `allowed` runs only once there is a number to give it.
    return number && allowed(*number) ? number : std::nullopt;
}

bool speedAllowed(int percent)
{
    return isGameSpeed(percent);
}

bool paceAllowed(int millis)
{
    return isSwitchPace(millis);
}

// Only ever sets the flag, so a good line later in the file does not clear the damage.
template <typename T> void markBad(Settings& settings, const std::optional<T>& value)
{
    if (!value) {
        settings.damaged = true;
    }
}

// Stores a known key's value; a bad value empties that setting and marks the
// file damaged. Unknown keys are left alone.
void takeSetting(Settings& settings, std::string_view key, std::string_view value)
{
    // Keys match byte for byte: "Sound" or "sound " is an unknown key and does no damage.
    if (key == "character") {
        // Assigned even when empty, so "character=1" followed by "character=3" leaves no
        // character, not the earlier 1.
        settings.character = characterNumber(value);
        markBad(settings, settings.character);
    } else if (key == "sound") {
        settings.soundOn = onOrOff(value);
        markBad(settings, settings.soundOn);
    } else if (key == "fullscreen") {
        settings.fullscreen = onOrOff(value);
        markBad(settings, settings.fullscreen);
    } else if (key == "daily-course") {
        settings.dailyCourse = onOrOff(value);
        markBad(settings, settings.dailyCourse);
    } else if (key == "speed") {
        settings.speed = numberFrom(value, speedAllowed);
        markBad(settings, settings.speed);
    } else if (key == "one-switch") {
        settings.oneSwitch = onOrOff(value);
        markBad(settings, settings.oneSwitch);
    } else if (key == "one-switch-pace") {
        settings.switchPaceMillis = numberFrom(value, paceAllowed);
        markBad(settings, settings.switchPaceMillis);
    } else if (key == "language") {
        if (languageOfCode(value)) {
            settings.language = std::string(value);
        }
        markBad(settings, settings.language);
    }
}

const char* onOffText(bool on)
{
    return on ? "on" : "off";
}

}  // namespace

std::optional<int> parseBestScore(std::string_view text)
{
    if (text.empty() || text.back() != '\n') {
        return std::nullopt;
    }
    // Only the final newline is taken off: "42\n\n" leaves "42\n", whose newline is no digit, and
    // "\n" leaves nothing; both are refused.
    return decimalOf(text.substr(0, text.size() - 1), maxScoreDigits);
}

// The score must be from 0 to bestScoreCap: parseBestScore refuses a minus sign or a tenth digit.
std::string formatBestScore(int score)
{
    return std::to_string(score) + "\n";
}

Settings parseSettings(std::string_view text)
{
    Settings settings;
    bool cutOff = false;
    const std::vector<std::string_view> lines = wholeLines(text, cutOff);
    settings.damaged = text.empty() || cutOff;
    for (std::string_view line : lines) {
        if (line.empty()) {
            continue;
        }
        // The first '=' splits the line, so a value may hold more of them. "=on" has no key and is
        // damage; "sound=" goes on with an empty value, which onOrOff refuses.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            settings.damaged = true;
            continue;
        }
        takeSetting(settings, line.substr(0, equals), line.substr(equals + 1));
    }
    return settings;
}

std::string formatSettings(int character, bool soundOn, bool fullscreen, bool dailyCourse,
                           const AssistSettings& assists, std::string_view language)
{
    std::string text = "character=" + std::to_string(character) + "\nsound=" + onOffText(soundOn) +
                       "\nfullscreen=" + onOffText(fullscreen) +
                       "\ndaily-course=" + onOffText(dailyCourse) + "\n";
    // Default values stand for the designed game, so these comparisons follow any change to the
    // defaults in AssistSettings.
    const AssistSettings designed;
    if (assists.speed != designed.speed) {
        text += "speed=" + std::to_string(assists.speed) + "\n";
    }
    if (assists.oneSwitch != designed.oneSwitch) {
        text += std::string("one-switch=") + onOffText(assists.oneSwitch) + "\n";
    }
    if (assists.switchPaceMillis != designed.switchPaceMillis) {
        text += "one-switch-pace=" + std::to_string(assists.switchPaceMillis) + "\n";
    }
    if (!language.empty()) {
        text += "language=" + std::string(language) + "\n";
    }
    return text;
}

std::string nameAtSpeed(std::string_view name, int speed)
{
    if (speed == designedSpeed) {
        return std::string(name);
    }
    const std::string_view suffix = replaySuffix;
    // The name must be longer than the suffix, so a bare ".replay" counts as a plain name and the
    // stem is never empty for a replay.
    const bool isReplay =
        name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
    const std::string_view stem = isReplay ? name.substr(0, name.size() - suffix.size()) : name;
    // At 70, "best-flight.replay" is cut to "best-flight" and becomes "best-flight-70.replay";
    // "best-score" has no suffix to put back and becomes "best-score-70".
    return std::string(stem) + "-" + std::to_string(speed) + (isReplay ? replaySuffix : "");
}

std::string savedFolder(const char* xdgValue, const char* home, std::string_view homeFallback)
{
    // The null test must come before the first character is read. An unset, empty or relative
    // value falls through to `home`.
    if (xdgValue && xdgValue[0] == '/') {
        return std::string(xdgValue) + "/" + savedFolderName;
    }
    if (home && home[0] == '/') {
        return std::string(home) + "/" + std::string(homeFallback) + "/" + savedFolderName;
    }
    return "";
}
