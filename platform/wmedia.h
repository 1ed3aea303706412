#pragma once
// Sounds.

#include "platform/wfilepath.h"

// Whether the machine has a sound output device.
bool sound_output_available();
// Starts playing a .WAV file and returns at once, fire and forget; a sound still
// playing is replaced. Silent where there is no output device or the file cannot play.
void play_sound_async(const WFilePath& wav_file);
// Plays a .WAV file to its end and then returns; false when the sound could not start
// (no output device, another sound of the program still playing, a file that cannot play).
bool play_sound_sync(const WFilePath& wav_file);
