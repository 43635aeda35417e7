// The sound tool's output, as the build left it in sounds/: every file the
// game opens is a plain WAV the mixer reads, each tune is exactly its bars
// long so that it loops without a seam, and the tunes stay under the effects.
#include "core/sound_files.h"
#include "game_sounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Wav {
    std::string bytes;
    std::uint32_t field(std::size_t at, int count) const
    {
        std::uint32_t value = 0;
        for (int i = count - 1; i >= 0; --i) {
            value = (value << 8) |
                    static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
        }
        return value;
    }
    std::vector<std::int16_t> samples() const
    {
        std::vector<std::int16_t> all;
        for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
            all.push_back(static_cast<std::int16_t>(field(at, 2)));
        }
        return all;
    }
};

Wav readWav(const char* name)
{
    std::ifstream in(std::string(soundDirectory) + "/" + name, std::ios::binary);
    return Wav{std::string(std::istreambuf_iterator<char>(in), {})};
}

int peakOf(const std::vector<std::int16_t>& samples)
{
    int peak = 0;
    for (std::int16_t sample : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

// Mono 16-bit PCM at 44100 Hz, with every size in the header agreeing with
// the file's. Returns the number of samples.
std::size_t checkHeader(const char* name)
{
    const Wav wav = readWav(name);
    EXPECT_GE(wav.bytes.size(), 44u) << name;
    if (wav.bytes.size() < 44) {
        return 0;
    }
    EXPECT_EQ(wav.bytes.substr(0, 4), "RIFF") << name;
    EXPECT_EQ(wav.field(4, 4), wav.bytes.size() - 8) << name;
    EXPECT_EQ(wav.bytes.substr(8, 8), "WAVEfmt ") << name;
    EXPECT_EQ(wav.field(16, 4), 16u) << name;
    EXPECT_EQ(wav.field(20, 2), 1u) << name << ": PCM";
    EXPECT_EQ(wav.field(22, 2), 1u) << name << ": one channel";
    EXPECT_EQ(wav.field(24, 4), 44100u) << name;
    EXPECT_EQ(wav.field(28, 4), 44100u * 2) << name << ": bytes a second";
    EXPECT_EQ(wav.field(32, 2), 2u) << name << ": bytes a sample";
    EXPECT_EQ(wav.field(34, 2), 16u) << name;
    EXPECT_EQ(wav.bytes.substr(36, 4), "data") << name;
    EXPECT_EQ(wav.field(40, 4), wav.bytes.size() - 44) << name;
    return (wav.bytes.size() - 44) / 2;
}

TEST(SoundFilesTest, EveryEffectIsAShortPlainWav)
{
    for (const char* name : soundFileNames) {
        const std::size_t samples = checkHeader(name);
        EXPECT_GE(samples, 44100u / 50) << name << ": at least 20 ms";
        EXPECT_LE(samples, 44100u) << name << ": at most a second";
    }
}

// 4 beats a bar: 96 beats a minute make 10 s for four bars, 128 make 7.5 s.
TEST(SoundFilesTest, EveryTuneLastsExactlyItsBars)
{
    for (std::size_t i = 0; i < musicCount; ++i) {
        const Tune& tune = tuneOf(static_cast<Music>(i));
        const auto expected =
            static_cast<std::size_t>(tune.bars * 4 * 60 * 44100 / tune.beatsPerMinute);
        EXPECT_EQ(checkHeader(musicFileNames[i]), expected) << musicFileNames[i];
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
        const std::vector<std::int16_t> samples = readWav(name).samples();
        ASSERT_FALSE(samples.empty()) << name;
        EXPECT_LT(std::abs(samples.front() - samples.back()), 300) << name;
    }
}

TEST(SoundFilesTest, TunesStayQuietUnderTheEffects)
{
    int loudestTune = 0;
    for (const char* name : musicFileNames) {
        loudestTune = std::max(loudestTune, peakOf(readWav(name).samples()));
    }
    EXPECT_GT(loudestTune, 32767 / 20) << "the tunes are heard";
    for (const char* name : soundFileNames) {
        const int peak = peakOf(readWav(name).samples());
        EXPECT_GT(peak, loudestTune) << name;
        EXPECT_LT(peak, 32767) << name << " is not clipped";
    }
}

}  // namespace
