// Writes the characters a script's face draws in the game's texts, for the
// face to be cut down to them:
//     catalogue-characters arabic|cjk OUTPUT FILE...
// Each line of each file (of a catalogue, each quoted text) is cut into runs
// as the game cuts its texts (core/text_runs.h), and the runs of that script
// are written out, the spaces and marks that go with them included. Of a
// catalogue (.po), only the texts the game or its page draws count: those of
// the desktop entry and the software centres are shown by the desktop, in
// its own faces.
#include "core/text_runs.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

// The text between a catalogue line's quotes, cut into runs as the game cuts
// it: the keyword before the quotes would make a right-to-left text's line
// read left to right, and move its marks into other runs.
std::string quoted(const std::string& line)
{
    const std::size_t first = line.find('"');
    const std::size_t last = line.rfind('"');
    return first == std::string::npos || last == first ? std::string()
                                                       : line.substr(first + 1, last - first - 1);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::cerr << "usage: catalogue-characters arabic|cjk OUTPUT FILE...\n";
        return 2;
    }
    const std::string scriptName = argv[1];
    const Script script = scriptName == "arabic" ? Script::arabic : Script::cjk;
    std::ofstream out(argv[2], std::ios::binary);
    for (int i = 3; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::cerr << "catalogue-characters: cannot read " << argv[i] << "\n";
            return 1;
        }
        const bool catalogue =
            std::string(argv[i]).size() > 3 &&
            std::string(argv[i]).substr(std::string(argv[i]).size() - 3) == ".po";
        bool drawn = !catalogue;
        for (std::string line; std::getline(in, line);) {
            if (catalogue && line.empty()) {
                drawn = false;  // the next entry
            }
            if (catalogue && line.rfind("#:", 0) == 0 &&
                (line.find(" src/") != std::string::npos ||
                 line.find(" web/") != std::string::npos)) {
                drawn = true;
            }
            if (!drawn) {
                continue;
            }
            for (const TextRun& run : textRuns(catalogue ? quoted(line) : line)) {
                if (run.script == script) {
                    out << run.text << "\n";
                }
            }
        }
    }
    return out ? 0 : 1;
}
