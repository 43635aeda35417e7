// Writes the translations of the browser page's own texts, for the page to
// load beside the game:
//     page-texts OUTPUT PAGE_SCRIPT LOCALE_DIR CODE...
// The English texts are those PAGE_SCRIPT (web/page-texts.js) marks with
// pageText("..."), as xgettext finds them for the catalogues. For each
// language code, its compiled catalogue LOCALE_DIR/<code>/LC_MESSAGES/
// pivra-lusko.mo is read as the game reads it (Catalogue::fromMo), so the
// page shows what the catalogue would give the game: a text the catalogue
// lacks, or holds broken, stays out and the page shows the English. OUTPUT
// is one JSON object, { "<code>": { "<English>": "<translation>", ... } }.
#include "core/catalogue.h"

#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string readFile(const std::string& path, bool& read)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    read = static_cast<bool>(in);
    return bytes.str();
}

// The string literals marked pageText("..."): the page's texts hold no
// escapes but \" and \\, which are undone.
std::vector<std::string> markedTexts(const std::string& script)
{
    static constexpr std::string_view mark = "pageText(\"";
    std::vector<std::string> texts;
    for (std::size_t at = script.find(mark); at != std::string::npos; at = script.find(mark, at)) {
        at += mark.size();
        std::string text;
        while (at < script.size() && script[at] != '"') {
            if (script[at] == '\\' && at + 1 < script.size()) {
                ++at;
            }
            text += script[at++];
        }
        texts.push_back(text);
    }
    return texts;
}

std::string jsonString(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char hex[] = "0123456789abcdef";
            quoted += "\\u00";
            quoted += hex[(c >> 4) & 0xf];
            quoted += hex[c & 0xf];
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::cerr << "usage: page-texts OUTPUT PAGE_SCRIPT LOCALE_DIR CODE...\n";
        return 2;
    }
    bool read = false;
    const std::vector<std::string> english = markedTexts(readFile(argv[2], read));
    if (!read || english.empty()) {
        std::cerr << "page-texts: no pageText(\"...\") in " << argv[2] << "\n";
        return 1;
    }
    std::string json = "{";
    for (int i = 4; i < argc; ++i) {
        const std::string code = argv[i];
        const std::string path = std::string(argv[3]) + "/" + code + "/LC_MESSAGES/pivra-lusko.mo";
        const Catalogue catalogue = Catalogue::fromMo(readFile(path, read));
        if (!read || catalogue.translationCount() == 0) {
            std::cerr << "page-texts: no catalogue in " << path << "\n";
            return 1;
        }
        json += (i > 4 ? ",\n" : "\n") + jsonString(code) + ": {";
        const char* separator = "\n";
        for (const std::string& text : english) {
            const char* translation = catalogue.translate(text.c_str());
            if (std::strcmp(translation, text.c_str()) != 0) {
                json += separator + jsonString(text) + ": " + jsonString(translation);
                separator = ",\n";
            }
        }
        json += "}";
    }
    json += "\n}\n";
    std::ofstream out(argv[1], std::ios::binary);
    out << json;
    return out ? 0 : 1;
}
