// Feeds arbitrary bytes to the catalogue reader, as the game reads a
// language's compiled catalogue. Whatever it takes must stand for English
// texts: never more entries than the bytes can hold, and a lookup of a text
// it lacks gives the text itself.
#include "core/catalogue.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Catalogue catalogue = Catalogue::fromMo(bytes);
    if (catalogue.size() > size / 16) {
        std::abort();
    }
    const char* absent = "a text no catalogue holds \x01";
    if (catalogue.translate(absent) != absent) {
        std::abort();
    }
    for (const char* english : {"Play", "Score: {}", "Game speed: {} %"}) {
        const char* translated = catalogue.translate(english);
        if (translated == nullptr || std::strlen(translated) == 0) {
            std::abort();
        }
    }
    return 0;
}
