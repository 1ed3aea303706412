#include "files/symbol_set.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "ui/main_window_owner.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/stack_defs.h"
#include "files/binary_encoding.h"
#include "files/byte_cursor.h"
#include "data/current_files.h"
#include "files/file_bytes.h"
#include "files/file_hooks.h"
#include "files/file_pickers.h"
#include "files/picture_loader.h"
#include "platform/files.h"
#include "ui/dialog_values.h"
#include "ui/message_boxes.h"
#include "ui/prog_bar.h"

prog_bar* symbol_progress = nullptr;

namespace {
void add_progress(int steps) {
  if (symbol_progress && symbol_progress->bar) symbol_progress->bar->advance(steps);
}

std::int32_t clamp_to_int32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}


// ---- the strips -----------------------------------------------------------------------

struct strip_kind {
  const char* letters;
  bool monochrome;
  int info_width, info_height;  // the strip sizes the .SET's head gives
  std::vector<symbol_struct> symbol_set_state::*symbols;
  std::array<WBitmap, symbol_zoom_levels> symbol_set_state::*bitmaps;
};
const strip_kind unit_strips{"-U", false, info_unit_width, info_unit_height, &symbol_set_state::units, &symbol_set_state::unit_bitmaps};
const strip_kind terrain_strips{"-T", false, info_terrain_width, info_terrain_height, &symbol_set_state::terrain, &symbol_set_state::terrain_bitmaps};
const strip_kind mask_strips{"-M", true, info_mask_width, info_mask_height, &symbol_set_state::masks, &symbol_set_state::mask_bitmaps};

// The area a strip serves at a zoom level: as far as its symbols reach, or as the head
// says the strip is, whichever is larger.
WSize strip_extent(const symbol_set_state& set, const strip_kind& kind, int z) {
  std::int64_t width = set.info[static_cast<std::size_t>(kind.info_width + z)];
  std::int64_t height = set.info[static_cast<std::size_t>(kind.info_height + z)];
  for (const symbol_struct& symbol : set.*kind.symbols) {
    width = std::max<std::int64_t>(width, symbol.right[z]);
    height = std::max<std::int64_t>(height, symbol.bottom[z]);
  }
  return {clamp_to_int32(width), clamp_to_int32(height)};
}

// What reading the set's file advances its load's progress bar by.
constexpr int set_file_progress = 10;

// The kind's three strips; each advances the progress bar, or with `progress_taken` adds
// its steps there instead (a load away from the screen).
bool load_strips(const WFilePath& set_path, symbol_set_state& set, const strip_kind& kind, picture_loader* loader,
                 int* progress_taken = nullptr) {
  auto& bitmaps = set.*kind.bitmaps;
  if ((set.*kind.symbols).empty()) {
    for (WBitmap& bitmap : bitmaps) bitmap.clear();
    return true;
  }
  picture_loader own(picture_room());
  if (!loader) loader = &own;
  for (int z = 0; z < symbol_zoom_levels; ++z) {
    // A missing, undecodable or refused strip leaves an empty bitmap; drawing skips it.
    const WFilePath file = symbol_file_beside(set_path, kind.letters + WString::format("%d", z + 1), ".BMP");
    if (!loader->load(file, bitmaps[z], strip_extent(set, kind, z), kind.monochrome)) bitmaps[z].clear();
    if (progress_taken) *progress_taken += 5 * (z + 1);
    else add_progress(5 * (z + 1));
  }
  return true;
}

std::optional<std::string> read_sdx_file(const WFilePath& sdx, int terrain_count, int unit_count) {
  return read_file_head(sdx, sdx_read_limit(terrain_count, unit_count));
}

// ---- loading --------------------------------------------------------------------------

// The symbol-set picker; true when a file was chosen (it is then in symbol_set_path).
bool pick_symbol_set() {
  OpenSymForm picker;
  picker.create_form(main_window_owner());
  return dialog_result != 0 && file_picked != 0;
}

}  // namespace

// The board names its set without a folder. It is looked for beside the program first, so
// that a set found there before still is; then beside the board and beside the game (when
// the game is a file already), where a set that travels with them lies: a set converted
// from version-1 files is written beside those files. Not found: the path beside the
// program, for the picker to replace.
WFilePath find_named_symbol_set(const WString& file_name) {
  const WFilePath beside_program = wfile::resolve_existing(wfile::program_folder().joined(file_name));
  if (wfile::exists(beside_program)) return beside_program;
  std::vector<WString> folders{map_file_path.directory()};
  if (wfile::exists(game_file_path)) folders.push_back(game_file_path.directory());
  for (const WString& folder : folders) {
    if (folder.empty()) continue;
    const WFilePath beside = wfile::resolve_existing(WFilePath(folder).joined(file_name));
    if (wfile::exists(beside)) return beside;
  }
  return beside_program;
}

// ---- the .SET ---------------------------------------------------------------------------

bool write_symbol_set_file(const WFilePath& path, const symbol_set_state& set, int mask_encoding, int grid_kind) {
  const std::optional<std::string> bytes = encode_symbol_set_file(set, mask_encoding, grid_kind);
  return bytes && save_file_safely(path, *bytes);
}

bool write_symbol_set_file(const WFilePath& path, int mask_encoding, int grid_kind) {
  return write_symbol_set_file(path, loaded_symbol_set, mask_encoding, grid_kind);
}

bool read_symbol_set_file(const WFilePath& path, symbol_set_state& set) {
  const std::optional<std::string> bytes = read_file_head(path, largest_symbol_set_file());
  if (!bytes) {
    show_error_box("Fatal File Error", "Can not open the symbol SET file.\n\rOperation Cancelled.");
    return false;
  }
  const symbol_read_result result = parse_symbol_set_file(*bytes, set);
  switch (result.status) {
    case symbol_read_status::version_1:
      show_error_box("File Error", "The symbol SET file is from VXO Version 1.\n\rOperation Cancelled.");
      return false;
    case symbol_read_status::damaged:
      report_symbol_file_error(result.damage);
      return false;
    case symbol_read_status::ok:
      break;
  }
  add_progress(set_file_progress);
  return true;
}

bool read_symbol_set_file() { return read_symbol_set_file(symbol_set_path, loaded_symbol_set); }

// ---- strips and base bitmaps ------------------------------------------------------------

WFilePath symbol_file_beside(const WFilePath& set_path, const WString& suffix, const WString& extension) {
  WFilePath file = set_path;
  file.set_name(set_path.name() + suffix);
  file.set_extension(extension);
  return wfile::resolve_existing(file);
}

bool load_unit_symbol_strips(const WFilePath& set_path, symbol_set_state& set, picture_loader* loader) {
  return load_strips(set_path, set, unit_strips, loader);
}

bool load_terrain_symbol_strips(const WFilePath& set_path, symbol_set_state& set, picture_loader* loader) {
  if (set.terrain.empty()) {
    show_error_box("Terrain/Board Symbols Not Found", "There are no terrain/board symbols defined.\n\rOperation cancelled.");
    return false;
  }
  return load_strips(set_path, set, terrain_strips, loader);
}

bool load_mask_symbol_strips(const WFilePath& set_path, symbol_set_state& set, picture_loader* loader) {
  return load_strips(set_path, set, mask_strips, loader);
}

bool load_unit_symbol_strips() { return load_unit_symbol_strips(symbol_set_path, loaded_symbol_set); }
bool load_terrain_symbol_strips() { return load_terrain_symbol_strips(symbol_set_path, loaded_symbol_set); }
bool load_mask_symbol_strips() { return load_mask_symbol_strips(symbol_set_path, loaded_symbol_set); }

void load_base_bitmaps(const WFilePath& set_path, symbol_set_state& set, picture_loader* loader, WSize board_cells) {
  picture_loader own(picture_room());
  if (!loader) loader = &own;
  for (int z = 0; z < symbol_zoom_levels; ++z) {
    const WFilePath file = symbol_file_beside(set_path, WString::format("-Z%d", z + 1), ".BMP");
    // A picture refused for its size stays empty, like one that cannot be decoded.
    if (!wfile::exists(file) || !loader->load(file, set.base_bitmaps[z], base_bitmap_area(board_cells, set, z)))
      set.base_bitmaps[z].clear();
  }
}

void load_base_bitmaps() { load_base_bitmaps(symbol_set_path, loaded_symbol_set); }

// ---- the .SDX ---------------------------------------------------------------------------


void reorder_unit_symbols(std::string_view sdx_text, symbol_set_state& set) {
  const int unit_count = static_cast<int>(set.units.size());
  const sdx_unit_order sdx = read_sdx_unit_order(sdx_text, static_cast<int>(set.terrain.size()), unit_count);
  if (!sdx.ok) {
    show_info_box_number("SDX Index=", clamp_to_int32(std::int64_t{sdx.bad_number} - 1));
    show_info_box_number("num_symbols=", unit_count);
    show_info_box_number("i=", sdx.bad_position);
    report_symbol_file_error(
        "Piece SDX index out or bounds.  The SDX file is probably corrupted.  Aborting operation!");
    return;
  }
  std::vector<symbol_struct> reordered;
  reordered.reserve(sdx.order.size());
  for (int old_index : sdx.order) reordered.push_back(set.units[static_cast<std::size_t>(old_index)]);
  set.units = std::move(reordered);
}


void apply_symbol_index_file() {
  if (game_version >= 202) return;
  const WFilePath sdx = symbol_file_beside(symbol_set_path, "", ".SDX");
  if (!wfile::exists(sdx)) return;
  const std::optional<std::string> text = read_sdx_file(sdx, terrain_symbol_count, unit_symbol_count);
  if (!text) {
    show_message("Warning: Could not open SDX file.");
    return;
  }
  const std::vector<int> new_number = read_sdx_renumbering(*text, terrain_symbol_count, unit_symbol_count);
  auto renumber = [&](std::int32_t& symbol) {
    if (symbol >= 0 && symbol < static_cast<std::int64_t>(new_number.size()) && new_number[symbol] >= 0)
      symbol = new_number[symbol];
  };
  // Only real references: the end records and the 30000/30001 marks stay as they are.
  for (class_struct& c : class_array) {
    if (is_end_record(c)) break;
    if (c.value_kinds[0] == card_value_kind) continue;
    if (c.symbol < class_end) renumber(c.symbol);
    if (c.hidden_symbol < no_hidden_symbol) renumber(c.hidden_symbol);
  }
  for (player_struct& player : player_array) {
    if (player.name[0] == 0) break;
    if (player.default_stack_symbol < 30000) renumber(player.default_stack_symbol);
  }
  for (stack_def_struct& def : stack_def_array) {
    if (def.stack_symbol == stack_def_end) break;
    renumber(def.stack_symbol);
  }
}

// ---- the load ---------------------------------------------------------------------------

namespace {

// The set's strips, in the order a load reads them, through one loader.
bool load_set_strips(const WFilePath& set_path, symbol_set_state& set, picture_loader& pictures) {
  return load_unit_symbol_strips(set_path, set, &pictures) && load_terrain_symbol_strips(set_path, set, &pictures) &&
         load_mask_symbol_strips(set_path, set, &pictures);
}

// The set's whole-board pictures, with their status window where there is one.
void load_set_base_bitmaps(const WFilePath& set_path, symbol_set_state& set, picture_loader& pictures,
                           WSize board_cells) {
  if (base_bitmaps_with_status) base_bitmaps_with_status(set_path, set, pictures, board_cells);
  else load_base_bitmaps(set_path, set, &pictures, board_cells);
}

}  // namespace

void order_unit_symbols_by_sdx(const WFilePath& set_path, symbol_set_state& set) {
  const WFilePath sdx = symbol_file_beside(set_path, "", ".SDX");
  if (!wfile::exists(sdx)) return;
  const std::optional<std::string> text =
      read_sdx_file(sdx, static_cast<int>(set.terrain.size()), static_cast<int>(set.units.size()));
  if (text) reorder_unit_symbols(*text, set);
  else show_message("Warning: Could not open SDX file.");
}

symbol_set_reading read_symbol_set_ahead(const WFilePath& path, std::uint64_t budget) {
  symbol_set_reading reading;
  reading.budget = budget;
  reading.pictures = picture_loader(budget);
  const std::optional<std::string> bytes = read_file_head(path, largest_symbol_set_file());
  // A set that cannot be read whole is read again in its turn, which says why.
  if (!bytes || parse_symbol_set_file(*bytes, reading.set).status != symbol_read_status::ok || reading.set.terrain.empty())
    return reading;
  reading.progress = set_file_progress;
  for (const strip_kind* kind : {&unit_strips, &terrain_strips, &mask_strips})
    load_strips(path, reading.set, *kind, &reading.pictures, &reading.progress);
  reading.whole = true;
  return reading;
}

bool load_symbol_set(WSize board_cells, symbol_set_read_ahead* ahead) {
  const WFilePath entry_path = symbol_set_path;
  auto fail = [&] {
    symbol_set_path = entry_path;
    return false;
  };

  symbol_set_path = find_named_symbol_set(entry_path.name() + ".SET");
  if (!wfile::exists(symbol_set_path) && !pick_symbol_set()) return fail();
  std::optional<std::string> first_byte;
  for (;;) {
    first_byte = read_file_head(symbol_set_path, 1);
    // An empty file is as useless as one that cannot be opened.
    if (first_byte && !first_byte->empty()) break;
    report_symbol_file_error("Could not open selected file!");
    show_error_box("LINKED SYM FILE ERROR",
                   "Could not open the .SET file specified\n\rfor this game.  Please select another.");
    if (!pick_symbol_set()) return fail();
  }
  file_picked = 1;

  std::int32_t kind = symbol_set_current;
  const int mark = static_cast<unsigned char>((*first_byte)[0]);
  if (mark != mask_numbers_in_bytes && mark != mask_numbers_in_numbers) {
    if (!v1_symbol_set_conversion || !v1_symbol_set_conversion()) {
      show_message("Ver 1 Symbol Conversion FAILED.");
      return fail();
    }
    kind = symbol_set_converted;
  }

  // The new set is built aside: until every part of it was read the loaded set stays.
  symbol_set_state staged;
  auto progress = std::make_unique<prog_bar>();
  progress->create_form(main_window_owner());
  progress->bar->set_range(0, 100);
  progress->bar->set_position(0);
  progress->label_1->set_text("Loading VXO symbol files, please wait...");
  symbol_progress = progress.get();
  // The set's twelve pictures share one budget; those refused are reported once, at the end.
  picture_loader pictures(picture_room());
  std::optional<symbol_set_reading> early;
  if (ahead && kind == symbol_set_current) early = ahead->take(symbol_set_path);
  bool loaded = false;
  if (early && early->whole && early->budget == picture_room()) {
    staged = std::move(early->set);
    pictures = std::move(early->pictures);
    add_progress(early->progress);
    loaded = true;
  } else {
    loaded = read_symbol_set_file(symbol_set_path, staged) && load_set_strips(symbol_set_path, staged, pictures);
  }
  symbol_progress = nullptr;
  progress.reset();
  if (!loaded) {
    pictures.report_refused();
    show_message("Symbol loading failed");
    return fail();
  }

  // The square symbol sizes were computed by the reader from the first terrain symbol.
  free_board_data();
  free_game_data();
  game_changed = 0;

  if (kind == symbol_set_current) order_unit_symbols_by_sdx(symbol_set_path, staged);
  load_set_base_bitmaps(symbol_set_path, staged, pictures, board_cells);
  pictures.report_refused();

  loaded_symbol_set = std::move(staged);
  symbol_set_kind = kind;
  return true;
}

void load_symbol_set_pictures_again(WSize board_cells) {
  const std::uint64_t room = picture_room(), taken = game_picture_bytes();
  picture_loader pictures(room - std::min(room, taken));
  load_set_strips(loaded_symbol_set_path, loaded_symbol_set, pictures);
  load_set_base_bitmaps(loaded_symbol_set_path, loaded_symbol_set, pictures, board_cells);
  pictures.report_refused();
}
