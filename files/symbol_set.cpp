#include "files/symbol_set.h"

#include "board/base_bitmaps.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "app/app_state.h"
#include "board/board_state.h"
#include "convert/convert_services.h"
#include "data/game_data.h"
#include "files/binary_encoding.h"
#include "files/byte_cursor.h"
#include "files/current_files.h"
#include "files/file_bytes.h"
#include "files/file_pickers.h"
#include "platform/files.h"
#include "players/players_services.h"
#include "ui/dialog_values.h"
#include "ui/message_boxes.h"
#include "ui/prog_bar.h"

prog_bar* symbol_progress = nullptr;

namespace {

// A record is at least its name's zero, its mask number and twelve words.
constexpr std::size_t rect_bytes = 4 * 4 * symbol_zoom_levels;
std::size_t min_record_bytes(int encoding) { return 1 + (encoding == mask_numbers_in_bytes ? 1 : 2) + rect_bytes; }

// The largest .SET there can be: the head and three kinds of the most records, each
// with a full name. Nothing past it is ever read.
constexpr std::size_t head_bytes = 4 + 3 * (2 + 8 * symbol_zoom_levels);
constexpr std::size_t max_set_file_bytes =
    head_bytes + 3 * std::size_t{max_symbol_count} * (symbol_name_bound + 2 + rect_bytes);

void add_progress(int steps) {
  if (symbol_progress && symbol_progress->bar) symbol_progress->bar->advance(steps);
}

std::int32_t clamp_to_int32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

// ---- the .SET -------------------------------------------------------------------------

struct symbol_kind_layout {
  const char* label;  // for the damage text
  int count_entry;
  int width_entry;
  int height_entry;
};
const symbol_kind_layout kind_layouts[3] = {
    {"terrain", info_terrain_count, info_terrain_width, info_terrain_height},
    {"unit", info_unit_count, info_unit_width, info_unit_height},
    {"mask", info_mask_count, info_mask_width, info_mask_height},
};

symbol_read_result damaged(const WString& what) {
  return {symbol_read_status::damaged, "The symbol SET file is damaged: " + what};
}

void read_symbol_record(byte_cursor& in, int encoding, symbol_struct& symbol) {
  std::memset(&symbol, 0, sizeof symbol);
  copy_text_field(symbol.name, in.text(symbol_name_bound));
  symbol.mask = encoding == mask_numbers_in_bytes ? in.byte() : in.num2();
  for (int z = 0; z < symbol_zoom_levels; ++z) {
    symbol.left[z] = in.word();
    symbol.top[z] = in.word();
    symbol.right[z] = in.word();
    symbol.bottom[z] = in.word();
  }
}

std::size_t name_length(const symbol_struct& symbol) {
  return static_cast<std::size_t>(std::find(symbol.name, symbol.name + symbol_name_bound, '\0') - symbol.name);
}

void put_symbol_record(std::string& out, const symbol_struct& symbol, int encoding) {
  put_text(out, std::string_view(symbol.name, name_length(symbol)), symbol_name_bound);
  if (encoding == mask_numbers_in_bytes) put_byte(out, symbol.mask);
  else put_number(out, symbol.mask);
  for (int z = 0; z < symbol_zoom_levels; ++z) {
    put_word(out, symbol.left[z]);
    put_word(out, symbol.top[z]);
    put_word(out, symbol.right[z]);
    put_word(out, symbol.bottom[z]);
  }
}

// ---- the strips -----------------------------------------------------------------------

struct strip_kind {
  const char* letters;
  bool monochrome;
  std::vector<symbol_struct> symbol_set_state::*symbols;
  std::array<WBitmap, symbol_zoom_levels> symbol_set_state::*bitmaps;
};
const strip_kind unit_strips{"-U", false, &symbol_set_state::units, &symbol_set_state::unit_bitmaps};
const strip_kind terrain_strips{"-T", false, &symbol_set_state::terrain, &symbol_set_state::terrain_bitmaps};
const strip_kind mask_strips{"-M", true, &symbol_set_state::masks, &symbol_set_state::mask_bitmaps};

bool load_strips(const WFilePath& set_path, symbol_set_state& set, const strip_kind& kind) {
  auto& bitmaps = set.*kind.bitmaps;
  if ((set.*kind.symbols).empty()) {
    for (WBitmap& bitmap : bitmaps) bitmap.clear();
    return true;
  }
  for (int z = 0; z < symbol_zoom_levels; ++z) {
    // A missing or undecodable strip leaves an empty bitmap; drawing skips it.
    const WFilePath file = symbol_file_beside(set_path, kind.letters + WString::format("%d", z + 1), ".BMP");
    if (!bitmaps[z].load(file, kind.monochrome)) bitmaps[z].clear();
    add_progress(5 * (z + 1));
  }
  return true;
}

// ---- the .SDX -------------------------------------------------------------------------

// The lines of a .SDX as a 20-character line buffer reads them: pieces of at most 19
// characters, each ending after a line end when one comes first. A line end written as
// CR LF counts as one character, as it does where the files are made.
class sdx_lines {
 public:
  explicit sdx_lines(std::string_view text) {
    text_.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
      if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) text_ += text[i];
  }

  // The number on the next line: an optional sign and digits after leading white space,
  // 0 when there are no digits or no line is left.
  std::int32_t next_number() {
    if (pos_ >= text_.size()) return 0;
    std::size_t length = std::min<std::size_t>(19, text_.size() - pos_);
    const std::size_t end = text_.find('\n', pos_);
    if (end != std::string::npos && end < pos_ + length) length = end - pos_ + 1;
    const std::string_view piece = std::string_view(text_).substr(pos_, length);
    pos_ += length;
    return parse_number(piece);
  }

 private:
  static bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

  static std::int32_t parse_number(std::string_view piece) {
    std::size_t i = 0;
    while (i < piece.size() && is_space(piece[i])) ++i;
    bool negative = false;
    if (i < piece.size() && (piece[i] == '+' || piece[i] == '-')) negative = piece[i++] == '-';
    std::int64_t value = 0;
    for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i)
      value = std::min<std::int64_t>(value * 10 + (piece[i] - '0'), std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(negative ? -value : value);
  }

  std::string text_;
  std::size_t pos_ = 0;
};

// The .SDX beside a set, read no further than its lines go; nothing when it cannot be read.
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

// ---- the .SET ---------------------------------------------------------------------------

symbol_read_result parse_symbol_set_file(std::string_view bytes, symbol_set_state& set) {
  byte_cursor in(bytes);
  if (bytes.empty()) return damaged("the file is empty.");
  const int encoding = in.byte();
  if (encoding != mask_numbers_in_bytes && encoding != mask_numbers_in_numbers)
    return {symbol_read_status::version_1, {}};

  std::array<std::int32_t, symbol_set_info_size> info{};
  in.byte();  // grid kind: the board says which grid it has
  const std::uint8_t compressed = static_cast<std::uint8_t>(in.byte());
  const std::uint8_t mask_mode = static_cast<std::uint8_t>(in.byte());
  for (const symbol_kind_layout& kind : kind_layouts) {
    info[kind.count_entry] = in.num2();
    for (int z = 0; z < symbol_zoom_levels; ++z) {
      info[kind.width_entry + z] = in.word();
      info[kind.height_entry + z] = in.word();
    }
  }
  if (!in.ok()) return damaged("its head is cut short.");

  // Every record takes bytes: counts the rest of the file cannot hold are refused before
  // anything is made for them.
  std::size_t needed = 0;
  for (const symbol_kind_layout& kind : kind_layouts) needed += std::size_t(info[kind.count_entry]) * min_record_bytes(encoding);
  if (needed > in.remaining())
    return damaged(WString::format("its head counts %d terrain, %d unit and %d mask symbols, more than the file holds.",
                                   info[info_terrain_count], info[info_unit_count], info[info_mask_count]));

  std::vector<symbol_struct> arrays[3];
  for (int k = 0; k < 3; ++k) {
    const int count = info[kind_layouts[k].count_entry];
    arrays[k].resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      read_symbol_record(in, encoding, arrays[k][i]);
      if (!in.ok())
        return damaged(WString::format("%s symbol %d of %d is cut short.", kind_layouts[k].label, i + 1, count));
    }
  }

  // The first terrain symbol is the square every cell and symbol is sized by.
  if (!arrays[0].empty()) {
    const symbol_struct& first = arrays[0][0];
    for (int z = 0; z < symbol_zoom_levels; ++z) {
      const std::int64_t size = std::int64_t{first.right[z]} - first.left[z] + 1;
      if (size < 1 || size > max_square_symbol_size)
        return damaged(WString::format("the first terrain symbol is %lld pixels wide at zoom %d.",
                                       static_cast<long long>(size), z + 1));
      info[info_symbol_size + z] = static_cast<std::int32_t>(size);
    }
  }

  std::array<std::int32_t, symbol_zoom_levels> max_width{}, max_height{};
  for (const symbol_struct& unit : arrays[1])
    for (int z = 0; z < symbol_zoom_levels; ++z) {
      max_width[z] = std::max(max_width[z], clamp_to_int32(std::int64_t{unit.right[z]} - unit.left[z]));
      max_height[z] = std::max(max_height[z], clamp_to_int32(std::int64_t{unit.bottom[z]} - unit.top[z]));
    }

  set.terrain = std::move(arrays[0]);
  set.units = std::move(arrays[1]);
  set.masks = std::move(arrays[2]);
  set.info = info;
  set.max_unit_width = max_width;
  set.max_unit_height = max_height;
  set.compressed_hexes = compressed;
  set.terrain_mask_mode = mask_mode;
  return {};
}

std::optional<std::string> encode_symbol_set_file(const symbol_set_state& set, int mask_encoding, int grid_kind) {
  if (mask_encoding != mask_numbers_in_bytes && mask_encoding != mask_numbers_in_numbers) return std::nullopt;
  const int max_mask = mask_encoding == mask_numbers_in_bytes ? 255 : max_base250_number;
  const std::vector<symbol_struct>* arrays[3] = {&set.terrain, &set.units, &set.masks};
  std::size_t records = 0;
  for (const auto* symbols : arrays) {
    if (symbols->size() > std::size_t{max_symbol_count}) return std::nullopt;
    for (const symbol_struct& symbol : *symbols)
      if (symbol.mask < 0 || symbol.mask > max_mask) return std::nullopt;
    records += symbols->size();
  }

  std::string out;
  out.reserve(head_bytes + records * (symbol_name_bound + 2 + rect_bytes));
  put_byte(out, mask_encoding);
  put_byte(out, grid_kind);
  put_byte(out, set.compressed_hexes);
  put_byte(out, set.terrain_mask_mode);
  for (int k = 0; k < 3; ++k) {
    put_number(out, static_cast<int>(arrays[k]->size()));
    for (int z = 0; z < symbol_zoom_levels; ++z) {
      put_word(out, set.info[kind_layouts[k].width_entry + z]);
      put_word(out, set.info[kind_layouts[k].height_entry + z]);
    }
  }
  for (const auto* symbols : arrays)
    for (const symbol_struct& symbol : *symbols) put_symbol_record(out, symbol, mask_encoding);
  return out;
}

bool write_symbol_set_file(const WFilePath& path, const symbol_set_state& set, int mask_encoding, int grid_kind) {
  const std::optional<std::string> bytes = encode_symbol_set_file(set, mask_encoding, grid_kind);
  return bytes && save_file_safely(path, *bytes);
}

bool write_symbol_set_file(const WFilePath& path, int mask_encoding, int grid_kind) {
  return write_symbol_set_file(path, loaded_symbol_set, mask_encoding, grid_kind);
}

bool read_symbol_set_file(const WFilePath& path, symbol_set_state& set) {
  const std::optional<std::string> bytes = read_file_head(path, max_set_file_bytes);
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
  add_progress(10);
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

bool load_unit_symbol_strips(const WFilePath& set_path, symbol_set_state& set) {
  return load_strips(set_path, set, unit_strips);
}

bool load_terrain_symbol_strips(const WFilePath& set_path, symbol_set_state& set) {
  if (set.terrain.empty()) {
    show_error_box("Terrain/Board Symbols Not Found", "There are no terrain/board symbols defined.\n\rOperation cancelled.");
    return false;
  }
  return load_strips(set_path, set, terrain_strips);
}

bool load_mask_symbol_strips(const WFilePath& set_path, symbol_set_state& set) {
  return load_strips(set_path, set, mask_strips);
}

bool load_unit_symbol_strips() { return load_unit_symbol_strips(symbol_set_path, loaded_symbol_set); }
bool load_terrain_symbol_strips() { return load_terrain_symbol_strips(symbol_set_path, loaded_symbol_set); }
bool load_mask_symbol_strips() { return load_mask_symbol_strips(symbol_set_path, loaded_symbol_set); }

void load_base_bitmaps(const WFilePath& set_path, symbol_set_state& set) {
  for (int z = 0; z < symbol_zoom_levels; ++z) {
    const WFilePath file = symbol_file_beside(set_path, WString::format("-Z%d", z + 1), ".BMP");
    // The bitmap's own loading refuses a picture past the size limit: it stays empty.
    if (!wfile::exists(file) || !set.base_bitmaps[z].load(file)) set.base_bitmaps[z].clear();
  }
}

void load_base_bitmaps() { load_base_bitmaps(symbol_set_path, loaded_symbol_set); }

// ---- the .SDX ---------------------------------------------------------------------------

std::size_t sdx_read_limit(int terrain_count, int unit_count) {
  // A piece of a line is at most 19 characters and a CR LF line end.
  return (std::size_t(std::max(terrain_count, 0)) + std::size_t(std::max(unit_count, 0))) * 20;
}

sdx_unit_order read_sdx_unit_order(std::string_view text, int terrain_count, int unit_count) {
  sdx_lines lines(text);
  for (int i = 0; i < terrain_count; ++i) lines.next_number();
  sdx_unit_order result;
  result.order.reserve(static_cast<std::size_t>(std::max(unit_count, 0)));
  for (int i = 0; i < unit_count; ++i) {
    const std::int32_t number = lines.next_number();
    if (number < 1 || number > unit_count) {
      result.order.clear();
      result.ok = false;
      result.bad_number = number;
      result.bad_position = i;
      return result;
    }
    result.order.push_back(number - 1);
  }
  return result;
}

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

std::vector<int> read_sdx_renumbering(std::string_view text, int terrain_count, int unit_count) {
  sdx_lines lines(text);
  for (int i = 0; i < terrain_count; ++i) lines.next_number();
  std::vector<int> new_number(static_cast<std::size_t>(std::max(unit_count, 0)), -1);
  for (int f = 0; f < unit_count; ++f) {
    const std::int32_t old_number = lines.next_number();
    // A line that names no unit symbol renumbers nothing.
    if (old_number >= 1 && old_number <= unit_count) new_number[static_cast<std::size_t>(old_number - 1)] = f;
  }
  return new_number;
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
    if (c.symbol == class_end) break;
    if (c.value_kinds[0] == card_value_kind) continue;
    if (c.symbol < class_end) renumber(c.symbol);
    if (c.hidden_symbol < no_hidden_symbol) renumber(c.hidden_symbol);
  }
  for (player_struct& player : player_array) {
    if (player.name[0] == 0) break;
    if (player.default_stack_symbol < 30000) renumber(player.default_stack_symbol);
  }
  for (stack_def_struct& def : stack_def_array) {
    if (def.stack_symbol == 30000) break;
    renumber(def.stack_symbol);
  }
}

// ---- the load ---------------------------------------------------------------------------

bool load_symbol_set() {
  const WFilePath entry_path = symbol_set_path;
  auto fail = [&] {
    symbol_set_path = entry_path;
    return false;
  };

  // The board names its set without a folder: look beside the program, else ask.
  symbol_set_path = wfile::resolve_existing(wfile::program_folder().joined(entry_path.name() + ".SET"));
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
    if (!convert_v1_symbol_set()) {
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
  const bool loaded = read_symbol_set_file(symbol_set_path, staged) &&
                      load_unit_symbol_strips(symbol_set_path, staged) &&
                      load_terrain_symbol_strips(symbol_set_path, staged) &&
                      load_mask_symbol_strips(symbol_set_path, staged);
  symbol_progress = nullptr;
  progress.reset();
  if (!loaded) {
    show_message("Symbol loading failed");
    return fail();
  }

  // The square symbol sizes were computed by the reader from the first terrain symbol.
  free_board_data();
  free_game_data();
  game_changed = 0;

  if (kind == symbol_set_current) {
    const WFilePath sdx = symbol_file_beside(symbol_set_path, "", ".SDX");
    if (wfile::exists(sdx)) {
      const std::optional<std::string> text =
          read_sdx_file(sdx, static_cast<int>(staged.terrain.size()), static_cast<int>(staged.units.size()));
      if (text) reorder_unit_symbols(*text, staged);
      else show_message("Warning: Could not open SDX file.");
    }
  }
  load_base_bitmaps_with_status(symbol_set_path, staged);

  loaded_symbol_set = std::move(staged);
  symbol_set_kind = kind;
  return true;
}
