#pragma once
// The files of the loaded game, board and symbol set.

#include "platform/wfilepath.h"

extern WFilePath game_file_path;   // empty while no game is loaded
extern WFilePath map_file_path;
extern WFilePath symbol_set_path;
