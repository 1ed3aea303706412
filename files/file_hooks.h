#pragma once
// What opening and saving a game needs of the rooms above the file formats: the version-1
// conversions (convert/), the card sets (cards/) and info pages (extras/) that travel with
// a game, the status window of the base bitmaps, the size of the cell information box and
// what the drawing keeps of a game's pictures (board/). Each hook is filled in app/room_hooks.cpp; while one is empty, its step is
// skipped (a version-1 file is then not converted, nothing is loaded or copied).

#include <optional>

#include "data/symbol_data.h"
#include "platform/wfilepath.h"

class copy_batch;
class picture_loader;

// The version-1 conversions of the game, board and symbol set in memory's paths
// (convert_v1_game, convert_v1_board, convert_v1_symbol_set): true when converted and saved.
extern bool (*v1_game_conversion)();
extern bool (*v1_board_conversion)();
extern bool (*v1_symbol_set_conversion)();

// A game was read: its card sets are found and loaded (link_card_symbol_sets); with
// false, no class or piece of it is a card.
extern void (*card_sets_linking)(bool may_hold_cards);
// Card-set slot n - 1 is found and loaded with its pictures, as a game's load loads each
// (load_deck_card_symbols): 1 when loaded.
extern int (*card_set_loading)(int n);
// The card records loaded for a card-set slot, up to its end record; -1 while the slot
// holds no set.
extern int (*loaded_card_symbols)(int slot);
// Copies the card-set files of a game to beside another game (copy_card_symbol_files).
extern bool (*card_files_copying)(const WFilePath& from, const WFilePath& to, copy_batch& copies);

// The game's info pages are loaded from info_page_set_path (load_info_page_set).
extern void (*info_pages_loading)();

// Loads a set's base bitmaps with their status window open (load_base_bitmaps_with_status);
// while empty, a load takes them as load_base_bitmaps does, without the window.
extern void (*base_bitmaps_with_status)(const WFilePath& set_path, symbol_set_state& set, picture_loader& loader,
                                        WSize board_cells);
// The cell information box's size as the split bars left it (hex_info_box_size); nothing
// without a main window.
extern std::optional<WSize> (*info_box_size)();
// The open game's pictures are let go while another game opens: the board's drawing lets
// go of what it kept of them (forget_drawn_pictures).
extern void (*drawn_pictures_forgetting)();
