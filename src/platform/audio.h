// Sound effects and music through SDL2_mixer. The mixer plays on its own
// audio thread: every call here returns at once, and none waits for a sound.
// Without an audio device the game plays silently; every call is then a
// no-op. This module keeps, for the whole program, whether the device is
// open, the loaded sounds and tunes, the tune asked for last and how often
// each sound was asked for; they are no game state, and resetGameState
// leaves them alone.
#pragma once

#include "core/sound_files.h"

// Opens the audio device, after the video, and loads every sound and tune
// from sounds/. Without a device, prints "No sound: <reason>" once and
// returns false. A sound file that is missing or cannot be read prints
// "Sound could not be loaded: <file>" and only that sound stays silent.
bool openAudio();

// Stops every sound, frees them and closes the device. Safe when audio
// never opened.
void closeAudio();

// Plays an effect once over whatever plays already; nothing while `muted`.
void playSound(Sound sound);

// Loops a tune under the effects. Asking for the tune that plays already
// changes nothing, so that it does not start again on every screen. A tune
// asked for before the audio opens starts when it opens.
void playMusic(Music music);
void stopMusic();

// How often playSound was asked for a sound since the program started,
// heard or not: the tests see through it which sounds the game asks for.
int soundRequests(Sound sound);

// Flips `muted`, silences or restores everything that plays (the tune goes
// on, unheard, while muted). The caller saves the settings.
void toggleMute();
