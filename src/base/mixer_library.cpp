/*
 * Fills one table of mixer functions and hands out its address. The desktop build looks each
 * function up by name in a library opened at run time; the browser build compiles the table in as
 * a constant. On the desktop, mixerLibrary gives the table out only after every lookup has
 * succeeded, so a caller with a non-null pointer can call through any field.
 */
#include "base/mixer_library.h"

#include <SDL.h>

namespace {

#ifdef __EMSCRIPTEN__

// Filled by position, so the order here must follow the order of MixerLibrary's fields.
const MixerLibrary linkedMixer = {
    &Mix_OpenAudio, &Mix_CloseAudio, &Mix_AllocateChannels, &Mix_LoadWAV_RW, &Mix_LoadMUS_RW,
    &Mix_FreeChunk, &Mix_FreeMusic,  &Mix_PlayChannelTimed, &Mix_PlayMusic,  &Mix_HaltChannel,
    &Mix_HaltMusic, &Mix_Volume,     &Mix_VolumeMusic,
};

#else

// The library's name as the dynamic loader finds it, from the build.
constexpr const char* mixerLibraryName = PIVRA_MIXER_LIBRARY;

template <typename Function> bool findFunction(void* library, const char* name, Function& function)
{
    // The cast takes its type from the field passed in; the compiler cannot check that the name
    // belongs to it.
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

bool findEveryFunction(void* library, MixerLibrary& mixer)
{
    // Stops at the first name not found, so SDL's error is about that one.
    return findFunction(library, "Mix_OpenAudio", mixer.openAudio) &&
           findFunction(library, "Mix_CloseAudio", mixer.closeAudio) &&
           findFunction(library, "Mix_AllocateChannels", mixer.allocateChannels) &&
           findFunction(library, "Mix_LoadWAV_RW", mixer.loadWav) &&
           findFunction(library, "Mix_LoadMUS_RW", mixer.loadMusic) &&
           findFunction(library, "Mix_FreeChunk", mixer.freeChunk) &&
           findFunction(library, "Mix_FreeMusic", mixer.freeMusic) &&
           findFunction(library, "Mix_PlayChannelTimed", mixer.playChannelTimed) &&
           findFunction(library, "Mix_PlayMusic", mixer.playMusic) &&
           findFunction(library, "Mix_HaltChannel", mixer.haltChannel) &&
           findFunction(library, "Mix_HaltMusic", mixer.haltMusic) &&
           findFunction(library, "Mix_Volume", mixer.volume) &&
           findFunction(library, "Mix_VolumeMusic", mixer.volumeMusic);
}

bool loadMixer(MixerLibrary& mixer)
{
    void* library = SDL_LoadObject(mixerLibraryName);
    if (!library) {
        return false;
    }
    if (!findEveryFunction(library, mixer)) {
        // Pointers already found die with the library; mixerLibrary then returns null, so they are
        // not handed out.
        SDL_UnloadObject(library);
        return false;
    }
    return true;
}

#endif

}  // namespace

const MixerLibrary* mixerLibrary()
{
#ifdef __EMSCRIPTEN__
    return &linkedMixer;
#else
    // Once loaded, kept; a library that failed is tried again on the next
    // call, so that each failure sets SDL's error anew.
    static MixerLibrary mixer{};
    static bool loaded = false;
    if (!loaded) {
        loaded = loadMixer(mixer);
    }
    return loaded ? &mixer : nullptr;
#endif
}
