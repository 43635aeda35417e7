/*
 * Picks the language of the board's page from a browser's Accept-Language header. The catalogues
 * are read from a folder once, into a list that starts with English; for a request, the header's
 * tags are sorted by preference, joined into one list and matched to a language. English answers
 * whenever nothing is wished for or the chosen language has no catalogue loaded.
 */
#include "board/page_languages.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

struct WantedTag {
    std::string tag;
    double quality;
};

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    // Text of blanks alone must stop here, as substr throws when it starts at npos.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "de-AT;q=0.8" as its tag and its q-value; a q-value that is not a number
// from 0 to 1 leaves the tag out (quality 0).
WantedTag wantedTag(std::string_view item)
{
    const std::size_t semicolon = item.find(';');
    WantedTag wanted{std::string(trimmed(item.substr(0, semicolon))), 1.0};
    if (semicolon == std::string_view::npos) {
        return wanted;
    }
    const std::string_view parameter = trimmed(item.substr(semicolon + 1));
    // Only a parameter that starts with "q=" and has something after it sets the quality; with any
    // other the tag keeps 1.
    if (parameter.size() < 3 || (parameter[0] != 'q' && parameter[0] != 'Q') ||
        parameter[1] != '=') {
        return wanted;
    }
    const std::string number(parameter.substr(2));
    char* end = nullptr;
    const double quality = std::strtod(number.c_str(), &end);
    // strtod must have used the whole text, so "0.8x" counts as no number and gets 0. A NaN fails
    // both comparisons and gets 0 too.
    const bool isNumber = end == number.c_str() + number.size();
    wanted.quality = isNumber && quality >= 0 && quality <= 1 ? quality : 0;
    return wanted;
}

std::string readCatalogueFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string bytes;
    // One byte more than a catalogue may hold, so that fromMo refuses it.
    bytes.resize(maxCatalogueBytes + 1);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Cut to what was really read; a file that cannot be opened gives an empty text.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    return bytes;
}

}  // namespace

std::vector<std::string> tagsByPreference(std::string_view header)
{
    std::vector<WantedTag> wanted;
    std::size_t from = 0;
    // At from == size the rest is an empty item, which is dropped below; the step past the clipped
    // comma then ends the loop.
    while (from <= header.size()) {
        const std::size_t comma = std::min(header.find(',', from), header.size());
        WantedTag tag = wantedTag(header.substr(from, comma - from));
        if (!tag.tag.empty() && tag.tag != "*" && tag.quality > 0) {
            wanted.push_back(std::move(tag));
        }
        from = comma + 1;
    }
    // Stable, so tags of equal quality keep the header's order: "de;q=0.8, en, fr;q=0.8" gives en,
    // de, fr.
    std::stable_sort(wanted.begin(), wanted.end(),
                     [](const WantedTag& a, const WantedTag& b) { return a.quality > b.quality; });
    std::vector<std::string> tags;
    std::transform(wanted.begin(), wanted.end(), std::back_inserter(tags),
                   [](const WantedTag& w) { return w.tag; });
    return tags;
}

// English needs no translations, so its catalogue is empty. It stays first, and the list is never
// empty, which is what makes front() in forAcceptLanguage a valid fallback.
PageCatalogues::PageCatalogues() : languages{{&englishLanguage, Catalogue{}}} {}

PageCatalogues PageCatalogues::fromFolder(const std::string& folder)
{
    PageCatalogues catalogues;
    for (const Language& language : translatedLanguages) {
        Catalogue catalogue = Catalogue::fromMo(
            readCatalogueFile(folder + "/" + language.code + "/LC_MESSAGES/" + catalogueFileName));
        // A language without translations is left out, and wishes for it get English.
        if (catalogue.translationCount() > 0) {
            // Keeps the address of the entry in translatedLanguages itself, which is why the loop
            // takes it by reference: a copy would leave the pointer dangling.
            catalogues.languages.push_back({&language, std::move(catalogue)});
        }
    }
    return catalogues;
}

const PageLanguage& PageCatalogues::forAcceptLanguage(std::string_view header) const
{
    // Each tag as the game reads a browser's: "pt-BR" is pt_BR, "zh-Hans" is
    // zh_CN, and "de-AT" falls back to de.
    std::string tags;
    for (const std::string& tag : tagsByPreference(header)) {
        tags += (tags.empty() ? "" : ",") + tag;
    }
    const std::string wishes = languageListFromTags(tags);
    const Language& wanted = wishes.empty()
                                 ? englishLanguage
                                 : systemLanguage({wishes.c_str(), nullptr, nullptr, "C.UTF-8"});
    // Languages are compared by address, not by code, so both sides must point to the same
    // Language objects.
    const auto found = std::find_if(languages.begin(), languages.end(),
                                    [&](const PageLanguage& l) { return l.language == &wanted; });
    return found == languages.end() ? languages.front() : *found;
}
