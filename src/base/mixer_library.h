// SDL2_mixer's functions, reached through a table. On the desktop the mixer
// library is loaded when the audio opens, not when the program starts: it
// brings a dozen codec libraries with it, and loading those at start-up
// would make the first picture wait half as long again. In the browser the
// mixer is linked in and the table points at it directly.
#pragma once

#include <SDL_mixer.h>

struct MixerLibrary {
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_LoadWAV_RW) loadWav;
    decltype(&Mix_LoadMUS_RW) loadMusic;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_FreeMusic) freeMusic;
    decltype(&Mix_PlayChannelTimed) playChannelTimed;
    decltype(&Mix_PlayMusic) playMusic;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_HaltMusic) haltMusic;
    decltype(&Mix_Volume) volume;
    decltype(&Mix_VolumeMusic) volumeMusic;
};

// The mixer, loaded on the first call that finds it and kept until the
// program ends. Null, with SDL's error saying why, when the library or one
// of its functions cannot be found.
const MixerLibrary* mixerLibrary();
