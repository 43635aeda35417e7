// The game's sound heard through SDL's disk audio driver, which writes what
// the mixer plays into a file: 16-bit stereo samples at 44100 Hz.
#include "core/sound_files.h"
#include "platform/audio.h"
#include "platform/sdl_state.h"
#include "shell/common_events.h"
#include "support/headless.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int bytesPerSecond = 44100 * 2 * 2;
constexpr int loudSample = 1000;  // of 32767: far above rounding, far below any of our sounds

// A copy of the build's sounds/ in a fresh directory, made the working
// directory, with the disk driver writing into a file beside it.
class DiskAudio {
public:
    DiskAudio() : originalDirectory(fs::current_path())
    {
        char pattern[] = "/tmp/pivra-sounds-XXXXXX";
        directory = mkdtemp(pattern);
        fs::copy(originalDirectory / soundDirectory, directory / soundDirectory);
        fs::current_path(directory);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output().c_str(), 1);
    }
    ~DiskAudio()
    {
        closeAudio();
        fs::current_path(originalDirectory);
        fs::remove_all(directory);
    }
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;

    fs::path sound(const char* name) const { return directory / soundDirectory / name; }
    fs::path output() const { return directory / "played.raw"; }

    // Waits until the device has played this much more, in real time, as
    // a sound card would; then returns every sample written so far.
    std::vector<std::int16_t> playFor(double seconds) const
    {
        const std::uintmax_t wanted =
            writtenBytes() + static_cast<std::uintmax_t>(seconds * bytesPerSecond);
        for (int waited = 0; writtenBytes() < wanted && waited < 10000; waited += 10) {
            SDL_Delay(10);
        }
        return samples();
    }

    std::vector<std::int16_t> samples() const
    {
        std::ifstream in(output(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        std::vector<std::int16_t> all(bytes.size() / 2);
        std::memcpy(all.data(), bytes.data(), all.size() * 2);
        return all;
    }

    std::uintmax_t writtenBytes() const
    {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(output(), error);
        return error ? 0 : size;
    }

private:
    fs::path originalDirectory;
    fs::path directory;
};

int peakFrom(const std::vector<std::int16_t>& samples, std::size_t first = 0)
{
    int peak = 0;
    for (std::size_t i = first; i < samples.size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    return peak;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGameState();
        stopMusic();  // no tune asked for by an earlier test
    }
    void TearDown() override { resetGameState(); }
};

TEST_F(AudioTest, AFlapIsHeardAndOpeningSaysNothing)
{
    DiskAudio audio;
    bool opened = false;
    EXPECT_EQ(capturedOutput([&] { opened = openAudio(); }), "");
    ASSERT_TRUE(opened);
    const std::size_t before = audio.playFor(0.1).size();
    EXPECT_LT(peakFrom(audio.samples()), loudSample) << "silence before the flap";
    playSound(Sound::flap);
    EXPECT_GT(peakFrom(audio.playFor(0.3), before), loudSample);
}

// The menu asks for its tune with its first frame, before the audio opens.
TEST_F(AudioTest, ATuneAskedForBeforeTheAudioOpensIsHeardOnceItOpens)
{
    DiskAudio audio;
    playMusic(Music::menus);
    ASSERT_TRUE(openAudio());
    EXPECT_GT(peakFrom(audio.playFor(0.5)), loudSample);
}

// Each way to mute, then a flap and the menus' tune: nothing is heard.
struct MuteCase {
    const char* name;
    bool mutedAtStart;
    bool pressM;
};

std::ostream& operator<<(std::ostream& out, const MuteCase& tested)
{
    return out << tested.name;
}

class MuteTest : public AudioTest, public ::testing::WithParamInterface<MuteCase> {};

void pressM()
{
    event = SDL_Event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_m;
    ASSERT_TRUE(handleCommonEvent());
}

TEST_P(MuteTest, NothingIsHeard)
{
    DiskAudio audio;
    muted = GetParam().mutedAtStart;
    ASSERT_TRUE(openAudio());
    playMusic(Music::menus);
    if (GetParam().pressM) {
        pressM();
    }
    const std::size_t mutedFrom = audio.playFor(0.1).size();
    ASSERT_TRUE(muted);
    playSound(Sound::flap);
    EXPECT_EQ(peakFrom(audio.playFor(0.5), mutedFrom), 0);
}

const MuteCase muteCases[] = {
    {"MutedBeforeTheAudioOpens", true, false},
    {"MPressedWhileTheTunePlays", false, true},
};

INSTANTIATE_TEST_SUITE_P(Audio, MuteTest, ::testing::ValuesIn(muteCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(AudioTest, MPressedTwiceBringsTheSoundBack)
{
    DiskAudio audio;
    ASSERT_TRUE(openAudio());
    pressM();
    pressM();
    EXPECT_FALSE(muted);
    const std::size_t before = audio.playFor(0.05).size();
    playSound(Sound::point);
    EXPECT_GT(peakFrom(audio.playFor(0.3), before), loudSample);
}

// Plays on until a sample after `from` is loud; returns how many samples
// were written by then, or 0 when none came.
std::size_t playUntilHeard(const DiskAudio& audio, std::size_t from)
{
    for (int waited = 0; waited < 10000; waited += 5) {
        const std::vector<std::int16_t> all = audio.samples();
        if (peakFrom(all, from) > loudSample) {
            return all.size();
        }
        SDL_Delay(5);
    }
    return 0;
}

// M pressed while the crash sounds, and, to show that it would still be
// heard, not pressed.
class MuteWhileSoundingTest : public AudioTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MuteWhileSoundingTest, AnEffectThatSoundsAlreadyFallsSilentAtOnce)
{
    const bool pressed = GetParam();
    // The device mixes a chunk of 1024 stereo frames at a time and writes it
    // at once: at most one chunk mixed before the press is written after
    // it. The crash sounds loud for about half a second.
    constexpr std::size_t chunkSamples = 1024 * 2;
    constexpr std::size_t heardAtMost = 44100 * 2 / 5;  // of the crash before the press
    constexpr std::size_t windowSamples = 44100 * 2 / 10;
    DiskAudio audio;
    ASSERT_TRUE(openAudio());
    // The press comes while the crash sounds with most of it still to come:
    // the mixer holds it still (paused) from the moment it is heard, and a
    // crash that a busy machine let play too far before that is tried again.
    bool caught = false;
    for (int attempt = 0; attempt < 20 && !caught; ++attempt) {
        const std::size_t before = audio.playFor(0.05).size();
        playSound(Sound::crash);
        ASSERT_GT(playUntilHeard(audio, before), 0u) << "the crash was never heard";
        Mix_Pause(-1);
        const std::size_t at = audio.samples().size();
        caught = Mix_Playing(-1) > 0 && at + chunkSamples - before <= heardAtMost;
        if (!caught) {
            Mix_HaltChannel(-1);
            Mix_Resume(-1);
        }
    }
    ASSERT_TRUE(caught) << "the crash was never caught while it sounded";
    if (pressed) {
        pressM();
    }
    // While paused the device wrote silence; the crash goes on from here.
    const std::size_t from = audio.samples().size() + 2 * chunkSamples;
    Mix_Resume(-1);
    std::vector<std::int16_t> played = audio.playFor(0.3);
    ASSERT_GE(played.size(), from + windowSamples);
    played.resize(from + windowSamples);
    if (pressed) {
        EXPECT_EQ(peakFrom(played, from), 0);
    } else {
        EXPECT_GT(peakFrom(played, from), loudSample);
    }
}

INSTANTIATE_TEST_SUITE_P(Audio, MuteWhileSoundingTest, ::testing::Bool(), [](const auto& tested) {
    return std::string(tested.param ? "MPressed" : "NotPressed");
});

TEST_F(AudioTest, AHeldMIsNoNewPress)
{
    event = SDL_Event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_m;
    event.key.repeat = 1;
    EXPECT_FALSE(handleCommonEvent());
    EXPECT_FALSE(muted);
}

// A bad flap file, however it is bad: the game says which file once, the
// flap stays silent, and every other sound plays.
struct BrokenSound {
    const char* name;
    void (*breakFile)(const fs::path& file);
};

std::ostream& operator<<(std::ostream& out, const BrokenSound& tested)
{
    return out << tested.name;
}

class BrokenSoundTest : public AudioTest, public ::testing::WithParamInterface<BrokenSound> {};

void writeBytes(const fs::path& file, const std::string& bytes)
{
    fs::remove_all(file);
    std::ofstream(file, std::ios::binary) << bytes;
}

void putLittleEndian(std::string& bytes, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
    }
}

// A well-formed mono 16-bit WAV at 44100 Hz of this many data bytes, a loud
// square wave all through: were it loaded, it would be heard.
std::string loudWav(std::uint32_t dataBytes)
{
    std::string bytes = "RIFF";
    putLittleEndian(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    putLittleEndian(bytes, 16, 4);  // fmt chunk size
    putLittleEndian(bytes, 1, 2);   // PCM
    putLittleEndian(bytes, 1, 2);   // one channel
    putLittleEndian(bytes, 44100, 4);
    putLittleEndian(bytes, 88200, 4);
    putLittleEndian(bytes, 2, 2);
    putLittleEndian(bytes, 16, 2);
    bytes += "data";
    putLittleEndian(bytes, dataBytes, 4);
    for (std::uint32_t i = 0; i < dataBytes / 2; ++i) {
        putLittleEndian(bytes, (i / 50) % 2 ? 20000u : 65536u - 20000u, 2);
    }
    return bytes;
}

const BrokenSound brokenSounds[] = {
    {"Missing", [](const fs::path& file) { fs::remove(file); }},
    {"NoSoundAtAll", [](const fs::path& file) { writeBytes(file, std::string(3000, 'Z')); }},
    {"HeaderOnly",
     [](const fs::path& file) {
         std::ifstream in(file, std::ios::binary);
         const std::string bytes(std::istreambuf_iterator<char>(in), {});
         writeBytes(file, bytes.substr(0, 30));
     }},
    {"ADirectory",
     [](const fs::path& file) {
         fs::remove(file);
         fs::create_directory(file);
     }},
    {"FarTooLarge", [](const fs::path& file) { writeBytes(file, loudWav(5 << 20)); }},
};

TEST_P(BrokenSoundTest, SilencesOnlyItself)
{
    DiskAudio audio;
    const char* flapFile = soundFileNames[indexOf(Sound::flap)];
    GetParam().breakFile(audio.sound(flapFile));
    bool opened = false;
    const std::string output = capturedOutput([&] { opened = openAudio(); });
    ASSERT_TRUE(opened);
    EXPECT_EQ(output.rfind(std::string("Sound could not be loaded: sounds/") + flapFile, 0), 0u)
        << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    const std::size_t flapFrom = audio.playFor(0.05).size();
    playSound(Sound::flap);
    const std::size_t pointFrom = audio.playFor(0.3).size();
    EXPECT_LT(peakFrom(audio.samples(), flapFrom), loudSample);
    playSound(Sound::point);
    EXPECT_GT(peakFrom(audio.playFor(0.3), pointFrom), loudSample);
}

INSTANTIATE_TEST_SUITE_P(Audio, BrokenSoundTest, ::testing::ValuesIn(brokenSounds),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(AudioTest, WithoutADeviceTheGamePlaysSilentlyAndSaysSoOnce)
{
    setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    bool opened = true;
    const std::string output = capturedOutput([&] {
        opened = openAudio();
        playMusic(Music::flight);
        playSound(Sound::crash);
        toggleMute();
        playMusic(Music::menus);
        stopMusic();
        closeAudio();
    });
    EXPECT_FALSE(opened);
    EXPECT_EQ(output.rfind("No sound: ", 0), 0u) << output;
    EXPECT_GT(output.size(), std::string("No sound: \n").size()) << "the reason is given";
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_EQ(output.back(), '\n');
    EXPECT_TRUE(muted) << "M still works";
}

}  // namespace
