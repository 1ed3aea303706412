// The symbol set file (.SET) and the symbol index file (.SDX) as bytes: decoded into a
// symbol_set_state held aside, and encoded from one. Nothing here touches the loaded set.
#include "files/symbol_set_file.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "files/binary_encoding.h"
#include "files/byte_cursor.h"

namespace {

// A record is at least its name's zero, its mask number and twelve words.
constexpr std::size_t rect_bytes = 4 * 4 * symbol_zoom_levels;
std::size_t min_record_bytes(int encoding) { return 1 + (encoding == mask_numbers_in_bytes ? 1 : 2) + rect_bytes; }
constexpr std::size_t head_bytes = 4 + 3 * (2 + 8 * symbol_zoom_levels);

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
// ---- the .SDX -------------------------------------------------------------------------

// The lines of a .SDX as a line buffer of `buffer` characters reads them (20 for a symbol
// set, 6 for a card set): pieces of at most buffer - 1 characters, each ending after a
// line end when one comes first. A line end written as CR LF counts as one character, as
// it does where the files are made.
class sdx_lines {
 public:
  explicit sdx_lines(std::string_view text, std::size_t buffer = 20) : piece_(buffer > 1 ? buffer - 1 : 1) {
    text_.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
      if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) text_ += text[i];
  }

  // The number on the next line: an optional sign and digits after leading white space,
  // 0 when there are no digits or no line is left.
  std::int32_t next_number() {
    if (pos_ >= text_.size()) return 0;
    std::size_t length = std::min<std::size_t>(piece_, text_.size() - pos_);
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

  std::size_t piece_;
  std::string text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::size_t largest_symbol_set_file() {
  // The head and three kinds of the most records, each with a full name.
  return head_bytes + 3 * std::size_t{max_symbol_count} * (symbol_name_bound + 2 + rect_bytes);
}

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

std::vector<std::int32_t> read_sdx_numbers(std::string_view text, int skipped, int count, std::size_t buffer) {
  sdx_lines lines(text, buffer);
  for (int i = 0; i < skipped; ++i) lines.next_number();
  std::vector<std::int32_t> numbers;
  numbers.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) numbers.push_back(lines.next_number());
  return numbers;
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
