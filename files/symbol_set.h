#pragma once
// Symbol sets on disk: the symbol set file (".SET"), its nine strip bitmaps beside it
// (the set's name + "-T", "-U" or "-M" + the zoom digit 1, 2 or 3 + ".BMP"), the
// whole-board base bitmaps ("-Z1" to "-Z3") and the symbol index file (".SDX"). The
// files' bytes are decoded and encoded by files/symbol_set_file.h.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/symbol_data.h"
#include "files/picture_loader.h"
#include "files/read_ahead.h"
#include "files/symbol_set_file.h"
#include "platform/wfilepath.h"
#include "platform/wstring.h"

class prog_bar;

// The progress window while a set loads (null otherwise); each reader adds its steps.
extern prog_bar* symbol_progress;

// Loads the board's symbol set: symbol_set_path holds the set's name with ".SET". Looks
// beside the program, then beside the board (map_file_path) and the game (game_file_path,
// when that file exists), else asks with the symbol-set picker. On success the board and game
// data are freed, the unit symbols ordered by the .SDX and the base bitmaps loaded, each
// refused when far larger than the board of board_cells (columns by rows; {0, 0} when the
// board's size is not known) at its zoom level. On failure symbol_set_path and the loaded
// set are as they were.
//
// A read ahead of the set's file, when there is one, is taken instead of reading the file
// and its strips again (it is read again in its turn when it could not be read whole).
struct symbol_set_reading;
using symbol_set_read_ahead = read_ahead<symbol_set_reading>;
bool load_symbol_set(WSize board_cells = {0, 0}, symbol_set_read_ahead* ahead = nullptr);

// Reads the pictures of the loaded set again from the files beside loaded_symbol_set_path,
// as its load read them: the strips, then the base bitmaps with their status window, each
// bounded as the load bounds it (the base bitmaps by the board of board_cells), all within
// what the pictures in memory leave of the room, those refused for their size reported in
// one box. For the open game put back after another failed to open, its pictures having
// been let go.
void load_symbol_set_pictures_again(WSize board_cells);

// Where a load looks for a set first: file_name (the set's name and ".SET") beside the
// program, the board or the game, found in any case; beside the program when not found.
WFilePath find_named_symbol_set(const WString& file_name);

// A set's file and its nine strips read and decoded as a load reads them, held aside for
// a load to take: `whole` when the file was read and every strip tried, the strips within
// `budget`. Touches nothing but what it makes and shows nothing, for a read ahead.
struct symbol_set_reading {
  bool whole = false;
  std::uint64_t budget = 0;
  symbol_set_state set;
  picture_loader pictures{0};
  int progress = 0;  // what the load's progress bar advances by for them
};
symbol_set_reading read_symbol_set_ahead(const WFilePath& path, std::uint64_t budget);

// The steps of a load, on the loaded set (each replaces only what it read).
bool read_symbol_set_file();     // symbol_set_path into the arrays and symbol_set_info
bool load_unit_symbol_strips();  // true, loading nothing, for a set without unit symbols
bool load_terrain_symbol_strips();  // false, with its box, for a set without terrain symbols
bool load_mask_symbol_strips();
void load_base_bitmaps();        // "-Z1".."-Z3"; a missing one leaves its zoom level empty

// Renumbers the unit symbol references of a game older than version 202 (class display
// and hidden symbols, players' default stack symbols, stack definitions) by the .SDX
// beside the loaded set. A reference whose number stands on no line keeps its value.
void apply_symbol_index_file();

// Writes the loaded set (arrays, strip sizes of symbol_set_info, flags) as a .SET file
// through a safe save. False, writing nothing, when a count, name or mask number does
// not fit the chosen encoding or the save failed.
bool write_symbol_set_file(const WFilePath& path, int mask_encoding = mask_numbers_in_bytes, int grid_kind = 1);

// ---- the same on a set held aside ----------------------------------------------------

bool write_symbol_set_file(const WFilePath& path, const symbol_set_state& set, int mask_encoding, int grid_kind);

bool read_symbol_set_file(const WFilePath& path, symbol_set_state& set);
// The pictures are loaded through the given loader, which holds the budget of the whole
// set and notes the pictures refused for their size (without one, each load has a full
// budget of its own). A strip is refused when far larger than its symbols reach.
class picture_loader;
bool load_unit_symbol_strips(const WFilePath& set_path, symbol_set_state& set, picture_loader* loader = nullptr);
bool load_terrain_symbol_strips(const WFilePath& set_path, symbol_set_state& set, picture_loader* loader = nullptr);
bool load_mask_symbol_strips(const WFilePath& set_path, symbol_set_state& set, picture_loader* loader = nullptr);
// Base bitmaps are bounded by the board of board_cells, as load_symbol_set bounds them.
void load_base_bitmaps(const WFilePath& set_path, symbol_set_state& set, picture_loader* loader = nullptr,
                       WSize board_cells = {0, 0});

// A file beside the set named after it: the set's name + suffix + extension, found in
// any case ("-U1", ".BMP" gives the unit strip of zoom level 0).
WFilePath symbol_file_beside(const WFilePath& set_path, const WString& suffix, const WString& extension);

// Orders the unit symbols of a current set by the .SDX beside it, when there is one, as a
// load does.
void order_unit_symbols_by_sdx(const WFilePath& set_path, symbol_set_state& set);

// Reorders the set's unit symbols by the .SDX text, with the boxes of a bad number (the
// order is then left as it was).
void reorder_unit_symbols(std::string_view sdx_text, symbol_set_state& set);
