#include "platform/audio.h"

#include "core/game_state.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

constexpr int deviceRate = 44100;
constexpr int deviceChannels = 2;
// About 23 ms at 44100 Hz: short enough that a flap is heard with its frame.
constexpr int deviceChunkSamples = 1024;
constexpr int mixingChannels = 16;  // effects that may sound at once
// The longest tune fills under a megabyte; a file claiming more is refused
// before the mixer reserves memory for it.
constexpr Sint64 maxSoundFileBytes = 4 * 1024 * 1024;

bool audioOpen = false;
std::array<Mix_Chunk*, soundCount> effects{};
std::array<Mix_Music*, musicCount> tunes{};
// The tune asked for last, or musicCount for none. One asked for before
// the audio opened starts when it opens.
std::size_t currentTune = musicCount;
std::array<int, soundCount> requests{};

std::string soundPath(const char* fileName)
{
    return std::string(soundDirectory) + "/" + fileName;
}

// The stream of a sound file no larger than any of ours, or null.
SDL_RWops* openSoundFile(const std::string& path)
{
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (stream && SDL_RWsize(stream) > maxSoundFileBytes) {
        SDL_RWclose(stream);
        SDL_SetError("larger than any sound of the game");
        return nullptr;
    }
    return stream;
}

void reportUnloaded(const std::string& path)
{
    std::printf("Sound could not be loaded: %s (%s)\n", path.c_str(), SDL_GetError());
}

void loadEffects()
{
    for (std::size_t i = 0; i < soundCount; ++i) {
        const std::string path = soundPath(soundFileNames[i]);
        SDL_RWops* stream = openSoundFile(path);
        effects[i] = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
        if (!effects[i]) {
            reportUnloaded(path);
        }
    }
}

void loadTunes()
{
    for (std::size_t i = 0; i < musicCount; ++i) {
        const std::string path = soundPath(musicFileNames[i]);
        SDL_RWops* stream = openSoundFile(path);
        tunes[i] = stream ? Mix_LoadMUS_RW(stream, 1) : nullptr;
        if (!tunes[i]) {
            reportUnloaded(path);
        }
    }
}

// Volume 0 silences what plays already; effects asked for while muted are
// not even started.
void applyMute()
{
    const int volume = muted ? 0 : MIX_MAX_VOLUME;
    Mix_Volume(-1, volume);
    Mix_VolumeMusic(volume);
}

void startTune(std::size_t tune)
{
    if (tunes[tune]) {
        Mix_PlayMusic(tunes[tune], -1);
    } else {
        Mix_HaltMusic();
    }
}

}  // namespace

bool openAudio()
{
    if (Mix_OpenAudio(deviceRate, MIX_DEFAULT_FORMAT, deviceChannels, deviceChunkSamples) < 0) {
        std::printf("No sound: %s\n", SDL_GetError());
        return false;
    }
    audioOpen = true;
    Mix_AllocateChannels(mixingChannels);
    loadEffects();
    loadTunes();
    applyMute();
    if (currentTune != musicCount) {
        startTune(currentTune);
    }
    return true;
}

void closeAudio()
{
    if (!audioOpen) {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Mix_Chunk*& effect : effects) {
        Mix_FreeChunk(effect);
        effect = nullptr;
    }
    for (Mix_Music*& tune : tunes) {
        Mix_FreeMusic(tune);
        tune = nullptr;
    }
    currentTune = musicCount;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioOpen = false;
}

void playSound(Sound sound)
{
    ++requests[indexOf(sound)];
    Mix_Chunk* effect = effects[indexOf(sound)];
    if (audioOpen && !muted && effect) {
        Mix_PlayChannelTimed(-1, effect, 0, -1);
    }
}

void playMusic(Music music)
{
    const std::size_t tune = indexOf(music);
    if (currentTune == tune) {
        return;
    }
    currentTune = tune;
    if (audioOpen) {
        startTune(tune);
    }
}

void stopMusic()
{
    if (audioOpen) {
        Mix_HaltMusic();
    }
    currentTune = musicCount;
}

int soundRequests(Sound sound)
{
    return requests[indexOf(sound)];
}

void toggleMute()
{
    muted = !muted;
    if (audioOpen) {
        applyMute();
    }
}
