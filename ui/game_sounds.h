#pragma once
// The game's sound effects: .WAV files in the "game-sounds" folder beside the program,
// played while sounds_on is set. A missing file or a machine without sound output is
// silent; nothing is reported.

#include "platform/wfilepath.h"
#include "platform/wstring.h"

// The full path of the sound last looked for.
extern WFilePath game_sound_path;

// Sets game_sound_path to the program folder's "game-sounds" file of that name, with the
// extension ".WAV"; whether the file exists. Plays nothing.
bool find_game_sound(const WString& name);

void play_card_sound();
void play_shuffle_sound();
void play_move_done_sound();
void play_move_sound();
void play_dice_sound();
void play_delete_sound();
void play_flip_sound();
