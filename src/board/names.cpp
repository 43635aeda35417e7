/*
 * Decides whether a text may be a player's name and returns it normalised, or the reason for
 * refusing it. The text passes from bytes to ICU's UTF-16 and into NFC, and only then are its
 * length, characters and script checked, so that different spellings of the same characters are
 * judged alike. The refused words come last, on a case-folded copy; the name returned keeps its
 * case.
 */
#include "board/names.h"

#include "board/refused_words.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <algorithm>

namespace {

bool isLetter(UChar32 c)
{
    switch (u_charType(c)) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
        return true;
    default:
        return false;
    }
}

// Vowel signs and other marks belong to the letter before them (Hindi,
// Arabic, the marks NFC does not compose).
bool isMark(UChar32 c)
{
    const auto type = u_charType(c);
    return type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK;
}

// holdsRefusedWord splits words at the same three characters in a list of its own; the two must
// stay in step.
bool isSeparator(UChar32 c)
{
    return c == ' ' || c == '-' || c == '_';
}

// Japanese writes its names in three scripts at once; they count as one.
UScriptCode scriptGroup(UScriptCode script)
{
    if (script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA) {
        return USCRIPT_HAN;
    }
    return script;
}

bool keepsOneScript(const icu::UnicodeString& name)
{
    // Common stands for "no script seen yet"; the first letter or digit with a script of its own
    // sets it, and a different one later refuses the name. Latin "a" beside Cyrillic "а" fails,
    // while "Ana7" passes.
    UScriptCode seen = USCRIPT_COMMON;
    bool hasLetterOrDigit = false;
    bool afterLetter = false;
    // Moves by whole code points, so a surrogate pair is read once, as one character.
    for (int32_t at = 0; at < name.length(); at = name.moveIndex32(at, 1)) {
        const UChar32 c = name.char32At(at);
        if (isSeparator(c)) {
            afterLetter = false;
            continue;
        }
        // afterLetter stays true, so several marks may follow one letter. A mark at the start, or
        // after a digit or separator, falls through to the refusal below.
        if (isMark(c) && afterLetter) {
            continue;
        }
        const bool digit = u_charType(c) == U_DECIMAL_DIGIT_NUMBER;
        if (!isLetter(c) && !digit) {
            return false;
        }
        hasLetterOrDigit = true;
        afterLetter = !digit;
        UErrorCode status = U_ZERO_ERROR;
        const UScriptCode script = scriptGroup(uscript_getScript(c, &status));
        if (U_FAILURE(status)) {
            return false;
        }
        if (script == USCRIPT_COMMON || script == USCRIPT_INHERITED) {
            continue;  // the digits 0 to 9 go with any script
        }
        if (seen != USCRIPT_COMMON && seen != script) {
            return false;
        }
        seen = script;
    }
    // A name of separators alone, such as "---", ends here as false.
    return hasLetterOrDigit;
}

bool holdsRefusedWord(const icu::UnicodeString& name)
{
    icu::UnicodeString folded = name;
    folded.foldCase();
    std::string word;
    std::string text;
    folded.toUTF8String(text);
    // The added space closes the last word, which the loop would otherwise never check.
    text += ' ';
    // Going byte by byte is sound because no byte of a multi-byte UTF-8 character equals an ASCII
    // separator.
    for (const char c : text) {
        if (c == ' ' || c == '-' || c == '_') {
            if (!word.empty() && isRefusedWord(word)) {
                return true;
            }
            word.clear();
        } else {
            word += c;
        }
    }
    return false;
}

}  // namespace

std::variant<std::string, Refusal> checkName(std::string_view text)
{
    if (text.size() > maxNameBytes) {
        return Refusal::badName;
    }
    const icu::UnicodeString raw = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::string back;
    raw.toUTF8String(back);
    if (back != text) {
        return Refusal::badName;  // not UTF-8, or a NUL that ICU stops at
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) {
        return Refusal::badName;
    }
    const icu::UnicodeString name = nfc->normalize(raw, status);
    if (U_FAILURE(status)) {
        return Refusal::badName;
    }
    // Counted in code points after NFC: "e" with a combining acute accent is one character, not
    // two.
    const int32_t length = name.countChar32();
    if (length < minNameLength || length > maxNameLength || name.startsWith(" ") ||
        name.endsWith(" ") || !keepsOneScript(name)) {
        return Refusal::badName;
    }
    if (holdsRefusedWord(name)) {
        return Refusal::refusedWord;
    }
    std::string normalised;
    name.toUTF8String(normalised);
    return normalised;
}
