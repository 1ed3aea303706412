/*
 * Holds the storage for the hooks declared in the header, all starting as nullptr; open_game tests
 * each before calling, and reads a null loaded_card_symbols as -1, which leaves card classes'
 * symbol links unrepaired.
 */
#include "files/file_hooks.h"

bool (*v1_game_conversion)() = nullptr;
bool (*v1_board_conversion)() = nullptr;
bool (*v1_symbol_set_conversion)() = nullptr;
void (*card_sets_linking)(bool) = nullptr;
int (*card_set_loading)(int) = nullptr;
int (*loaded_card_symbols)(int) = nullptr;
bool (*card_files_copying)(const WFilePath&, const WFilePath&, copy_batch&) = nullptr;
void (*info_pages_loading)() = nullptr;
void (*base_bitmaps_with_status)(const WFilePath&, symbol_set_state&, picture_loader&, WSize) = nullptr;
std::optional<WSize> (*info_box_size)() = nullptr;
void (*drawn_pictures_forgetting)() = nullptr;
