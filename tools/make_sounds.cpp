// The sound tool: synthesises every sound and tune of the game into the Ogg
// Vorbis files the game opens, so that the build's sounds/ is complete
// without a single sound file in the repository.
//
//   make-sounds <directory>
#include "core/sound_files.h"
#include "game_sounds.h"
#include "ogg_vorbis.h"
#include "synth.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Vorbis quality (-0.1 .. 1.0): the synthesised tones keep their sound at
// this setting, at about a tenth of their size as 16-bit samples.
constexpr float vorbisQuality = 0.2f;

bool writeFile(const std::filesystem::path& path, const Samples& samples)
{
    const std::string bytes = oggVorbisFileBytes(samples, soundSampleRate, vorbisQuality);
    if (bytes.empty()) {
        std::fprintf(stderr, "make-sounds: cannot encode %s\n", path.c_str());
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make-sounds: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sounds <directory>\n");
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    std::filesystem::create_directories(directory);
    bool written = true;
    for (std::size_t i = 0; i < soundCount; ++i) {
        written =
            writeFile(directory / soundFileNames[i], renderSound(static_cast<Sound>(i))) && written;
    }
    for (std::size_t i = 0; i < musicCount; ++i) {
        const Tune& tune = tuneOf(static_cast<Music>(i));
        written =
            writeFile(directory / musicFileNames[i], renderTune(tune, soundSampleRate)) && written;
    }
    return written ? 0 : 1;
}
