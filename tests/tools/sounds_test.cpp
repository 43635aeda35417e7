// The sound tool's output, as the build left it in sounds/: every file the
// game opens is an Ogg Vorbis file of one channel at 44100 Hz, each tune is
// exactly its bars long so that it loops without a seam, the compressed
// tunes still sound as synthesised and are small, and they stay under the
// effects.
#include "core/sound_files.h"
#include "game_sounds.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string pathOf(const char* name)
{
    return std::string(soundDirectory) + "/" + name;
}

// The samples of a file as a player's decoder gives them; a failure when it
// is not mono Ogg Vorbis at 44100 Hz.
std::vector<std::int16_t> samplesOf(const char* name)
{
    OggVorbis_File file;
    if (ov_fopen(pathOf(name).c_str(), &file) != 0) {
        ADD_FAILURE() << name << " is no Ogg Vorbis file";
        return {};
    }
    const vorbis_info* info = ov_info(&file, -1);
    EXPECT_EQ(info->channels, 1) << name << ": one channel";
    EXPECT_EQ(info->rate, 44100) << name;
    std::vector<std::int16_t> samples;
    std::int16_t buffer[4096];
    int section = 0;
    for (;;) {
        const long bytes =
            ov_read(&file, reinterpret_cast<char*>(buffer), sizeof buffer, 0, 2, 1, &section);
        if (bytes <= 0) {
            EXPECT_EQ(bytes, 0) << name << " breaks off";
            break;
        }
        samples.insert(samples.end(), buffer, buffer + bytes / 2);
    }
    ov_clear(&file);
    return samples;
}

int peakOf(const std::vector<std::int16_t>& samples)
{
    int peak = 0;
    for (std::int16_t sample : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

TEST(SoundFilesTest, EveryEffectIsShort)
{
    for (const char* name : soundFileNames) {
        const std::size_t samples = samplesOf(name).size();
        EXPECT_GE(samples, 44100u / 50) << name << ": at least 20 ms";
        EXPECT_LE(samples, 44100u) << name << ": at most a second";
    }
}

// 4 beats a bar: 96 beats a minute make 10 s for four bars, 128 make 7.5 s.
// The decoder gives back exactly that many samples: the file's last page
// says where the sound ends.
TEST(SoundFilesTest, EveryTuneLastsExactlyItsBars)
{
    for (std::size_t i = 0; i < musicCount; ++i) {
        const Tune& tune = tuneOf(static_cast<Music>(i));
        const auto expected =
            static_cast<std::size_t>(tune.bars * 4 * 60 * 44100 / tune.beatsPerMinute);
        EXPECT_EQ(samplesOf(musicFileNames[i]).size(), expected) << musicFileNames[i];
    }
}

// A part shorter or longer than the bars would stumble at every repeat.
TEST(SoundFilesTest, EveryPartOfATuneFillsItsBars)
{
    for (std::size_t i = 0; i < musicCount; ++i) {
        const Tune& tune = tuneOf(static_cast<Music>(i));
        for (const Part& part : tune.parts) {
            double beats = 0;
            for (const Note& note : part.notes) {
                beats += note.beats;
            }
            EXPECT_EQ(beats, tune.bars * 4) << musicFileNames[i];
        }
    }
}

// The loop's seam: a tune ends and starts near silence, so the repeat does
// not click.
TEST(SoundFilesTest, TunesJoinTheirStartWithoutAClick)
{
    for (const char* name : musicFileNames) {
        const std::vector<std::int16_t> samples = samplesOf(name);
        ASSERT_FALSE(samples.empty()) << name;
        EXPECT_LT(std::abs(samples.front() - samples.back()), 300) << name;
    }
}

TEST(SoundFilesTest, TunesStayQuietUnderTheEffects)
{
    int loudestTune = 0;
    for (const char* name : musicFileNames) {
        loudestTune = std::max(loudestTune, peakOf(samplesOf(name)));
    }
    EXPECT_GT(loudestTune, 32767 / 20) << "the tunes are heard";
    for (const char* name : soundFileNames) {
        const int peak = peakOf(samplesOf(name));
        EXPECT_GT(peak, loudestTune) << name;
        EXPECT_LT(peak, 32767) << name << " is not clipped";
    }
}

// The tunes are most of the sound a player downloads: each file is at most
// a fifth of its samples' size in 16 bits (the tool makes about a tenth).
TEST(SoundFilesTest, TunesAreCompressed)
{
    for (const char* name : musicFileNames) {
        std::ifstream in(pathOf(name), std::ios::binary | std::ios::ate);
        const auto fileBytes = static_cast<std::size_t>(in.tellg());
        const std::size_t sampleBytes = 2 * samplesOf(name).size();
        EXPECT_GT(fileBytes, 0u) << name;
        EXPECT_LE(fileBytes, sampleBytes / 5) << name;
    }
}

// The compressed tunes still sound as synthesised: the difference from the
// synthesiser's own samples stays 20 dB under the music (the tool's quality
// gives 26 to 29 dB), so a scaled, shifted or noisy encoding fails.
TEST(SoundFilesTest, CompressedTunesMatchTheirSynthesis)
{
    for (std::size_t i = 0; i < musicCount; ++i) {
        const Samples synthesised = renderTune(tuneOf(static_cast<Music>(i)), soundSampleRate);
        const std::vector<std::int16_t> decoded = samplesOf(musicFileNames[i]);
        ASSERT_EQ(decoded.size(), synthesised.size()) << musicFileNames[i];
        double signal = 0;
        double error = 0;
        for (std::size_t k = 0; k < decoded.size(); ++k) {
            const double expected = synthesised[k] * 32767.0;
            signal += expected * expected;
            error += (decoded[k] - expected) * (decoded[k] - expected);
        }
        EXPECT_GT(10 * std::log10(signal / error), 20.0) << musicFileNames[i];
    }
}

}  // namespace
