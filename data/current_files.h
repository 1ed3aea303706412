#pragma once
// The files of the loaded game, board and symbol set.

#include <cstdint>

#include "platform/wfilepath.h"

extern WFilePath game_file_path;   // empty while no game is loaded
extern WFilePath map_file_path;
extern WFilePath symbol_set_path;
extern std::uint8_t can_save;      // a game is open and may be saved
