// Feeds arbitrary bytes to the catalogue reader, as the game reads a
// language's compiled catalogue. Whatever it takes must stand for English
// texts: never more entries than the bytes can hold, and every text it
// gives is not empty and keeps the English text's place holders.
#include "core/catalogue.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Catalogue catalogue = Catalogue::fromMo(bytes);
    if (catalogue.translationCount() > size / 16) {
        std::abort();
    }
    const auto placeHolders = [](std::string_view text) {
        std::size_t count = 0;
        for (std::size_t at = text.find("{}"); at != std::string_view::npos;
             at = text.find("{}", at + 2)) {
            ++count;
        }
        return count;
    };
    for (const char* english : {"Play", "Score: {}", "Game speed: {} %", "{} of {}"}) {
        const char* translated = catalogue.translate(english);
        if (translated == nullptr || std::strlen(translated) == 0 ||
            placeHolders(translated) != placeHolders(english)) {
            std::abort();
        }
    }
    return 0;
}
