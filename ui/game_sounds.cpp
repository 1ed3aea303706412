/*
 * Turns a sound name into the path of a .WAV file in the program folder's "game-sounds" folder,
 * records it in game_sound_path, and plays it asynchronously when sounds are on and the file
 * exists.
 */
#include "ui/game_sounds.h"

#include "data/preferences.h"
#include "platform/files.h"
#include "platform/wmedia.h"

WFilePath game_sound_path;

bool find_game_sound(const WString& name) {
  WFilePath file(name);
  file.set_extension(".WAV");
  // Set before the existence check, so a failed lookup still leaves the path it tried.
  game_sound_path = wfile::program_folder().joined("game-sounds").joined(file.file_name());
  // The sounds were named on a system that ignores case.
  WFilePath found = wfile::resolve_existing(game_sound_path);
  if (!wfile::exists(found)) return false;
  game_sound_path = found;
  return true;
}

namespace {

void play_game_sound(const char* name) {
  // With sounds off, nothing is looked up and game_sound_path keeps its value.
  if (!sounds_on) return;
  if (!find_game_sound(name)) return;
  play_sound_async(game_sound_path);
}

}  // namespace

void play_card_sound() { play_game_sound("play-card.wav"); }
void play_shuffle_sound() { play_game_sound("shuffle.wav"); }
void play_move_done_sound() { play_game_sound("movedone.wav"); }
void play_move_sound() { play_game_sound("move.wav"); }
void play_dice_sound() { play_game_sound("dice.wav"); }
void play_delete_sound() { play_game_sound("delete.wav"); }
void play_flip_sound() { play_game_sound("flip.wav"); }
