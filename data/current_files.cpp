#include "data/current_files.h"

WFilePath game_file_path;
WFilePath map_file_path;
WFilePath symbol_set_path;
std::uint8_t can_save = 0;
std::int32_t game_to_open = -1;
std::uint8_t game_load_in_progress = 0;
