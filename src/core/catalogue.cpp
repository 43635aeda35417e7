#include "core/catalogue.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace {

Catalogue catalogueInUse;
const Language* catalogueLanguage = &englishLanguage;

constexpr std::uint32_t moMagic = 0x950412de;
constexpr std::uint32_t moMagicSwapped = 0xde120495;
// The header: magic, revision, count, then the offsets of the two tables.
constexpr std::size_t moHeaderBytes = 20;

class MoReader {
public:
    explicit MoReader(std::string_view file) : bytes(file) {}

    bool readHeader()
    {
        if (bytes.size() < moHeaderBytes) {
            return false;
        }
        const std::uint32_t magic = word(0, false);
        swapped = magic == moMagicSwapped;
        // Major revisions above 1 may change the layout; minor ones add to it.
        return (magic == moMagic || swapped) && (word(4) >> 16) <= 1;
    }

    std::uint32_t count() const { return word(8); }
    std::uint32_t originalsAt() const { return word(12); }
    std::uint32_t translationsAt() const { return word(16); }

    // The string that the table entry at `at` points to, or false when the
    // entry or its string lies outside the file or lacks its ending NUL.
    bool string(std::uint64_t at, std::string_view& out) const
    {
        if (at + 8 > bytes.size()) {
            return false;
        }
        const std::uint64_t length = word(static_cast<std::size_t>(at));
        const std::uint64_t offset = word(static_cast<std::size_t>(at + 4));
        if (offset + length >= bytes.size() || bytes[offset + length] != '\0') {
            return false;
        }
        out = bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
        return true;
    }

private:
    std::uint32_t word(std::size_t at, bool honourOrder = true) const
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const int shift = (honourOrder && swapped) ? 8 * (3 - i) : 8 * i;
            value |= static_cast<std::uint32_t>(
                         static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]))
                     << shift;
        }
        return value;
    }

    std::string_view bytes;
    bool swapped = false;
};

// How many continuation bytes follow a UTF-8 lead byte, or -1 for a byte
// that cannot lead.
int continuationBytes(unsigned char lead)
{
    if (lead < 0x80) {
        return 0;
    }
    if (lead >= 0xc2 && lead <= 0xdf) {
        return 1;
    }
    if (lead >= 0xe0 && lead <= 0xef) {
        return 2;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        return 3;
    }
    return -1;
}

bool isUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const int extra = continuationBytes(static_cast<unsigned char>(text[i]));
        if (extra < 0 || static_cast<std::size_t>(extra) >= text.size() - i) {
            return false;
        }
        for (std::size_t k = 1; k <= static_cast<std::size_t>(extra); ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) {
                return false;
            }
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::size_t placeHoldersIn(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(placeHolder); at != std::string_view::npos;
         at = text.find(placeHolder, at + placeHolder.size())) {
        ++count;
    }
    return count;
}

// An entry is kept only when its translation can stand for the English:
// the header (empty English), plural forms and context entries, which the
// game never asks for, are left out too.
bool isUsable(std::string_view english, std::string_view translation)
{
    return !english.empty() && !translation.empty() &&
           english.find('\0') == std::string_view::npos &&
           translation.find('\0') == std::string_view::npos &&
           english.find('\x04') == std::string_view::npos && isUtf8(translation) &&
           placeHoldersIn(english) == placeHoldersIn(translation);
}

}  // namespace

Catalogue Catalogue::fromMo(std::string_view bytes)
{
    Catalogue catalogue;
    MoReader mo(bytes);
    if (bytes.size() > maxCatalogueBytes || !mo.readHeader()) {
        return catalogue;
    }
    // Each entry takes eight bytes in both tables, so no honest count is
    // larger than the file can hold.
    const std::uint64_t count = std::min<std::uint64_t>(mo.count(), bytes.size() / 16);
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string_view english;
        std::string_view translation;
        if (mo.string(mo.originalsAt() + 8 * i, english) &&
            mo.string(mo.translationsAt() + 8 * i, translation) && isUsable(english, translation)) {
            catalogue.translations.emplace(english, translation);
        }
    }
    return catalogue;
}

const char* Catalogue::translate(const char* english) const
{
    const auto found = translations.find(english);
    return found == translations.end() ? english : found->second.c_str();
}

void useCatalogue(Catalogue catalogue, const Language& language)
{
    catalogueInUse = std::move(catalogue);
    catalogueLanguage = &language;
}

const Language& languageInUse()
{
    return *catalogueLanguage;
}

const char* tr(const char* english)
{
    return catalogueInUse.translate(english);
}

std::string fillIn(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string filled;
    auto value = values.begin();
    std::size_t from = 0;
    for (std::size_t at = text.find(placeHolder);
         at != std::string_view::npos && value != values.end(); at = text.find(placeHolder, from)) {
        filled.append(text.substr(from, at - from)).append(*value++);
        from = at + placeHolder.size();
    }
    return filled.append(text.substr(from));
}
