// The class text files' parser: byte by byte, with no translation of line ends, as the
// programs that write such files leave them.
#include "convert/class_text_parser.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr int line_feed = 10, carriage_return = 13;
// Owner and facing numbers above this are no byte value the file could mean.
constexpr int largest_byte_number = 250;

bool line_end(int c) { return c == line_feed || c == carriage_return; }

// A value slot's kind from its type character: the digit's value, 0 for anything past 3.
std::uint8_t kind_of(char type) {
  const auto kind = static_cast<std::uint8_t>(static_cast<unsigned char>(type) - 48);
  return kind > value_kind_yes_no ? value_kind_none : kind;
}

std::uint8_t byte_number(std::string_view field) {
  const int n = text_field_number(field);
  return n > largest_byte_number ? 0 : static_cast<std::uint8_t>(n & 0xFF);
}

void set_value(class_struct& c, int slot, char type, std::string_view field) {
  const std::uint8_t kind = kind_of(type);
  c.value_kinds[slot] = kind;
  std::uint8_t* value = c.values[slot];
  std::memset(value, 0, 4);
  switch (kind) {
    case value_kind_number: {  // high byte first, as the class editor keeps numbers
      const auto number = static_cast<std::uint32_t>(text_field_number(field));
      for (int i = 0; i < 4; ++i) value[i] = static_cast<std::uint8_t>(number >> (24 - 8 * i));
      break;
    }
    case value_kind_text: std::memcpy(value, field.data(), std::min<std::size_t>(field.size(), 4)); break;
    case value_kind_yes_no: value[0] = text_field_number(field) != 0 ? 1 : 0; break;
    default: break;
  }
}

class text_reader {
 public:
  explicit text_reader(std::string_view bytes) : bytes_(bytes) {}
  bool at_end() const { return at_ >= bytes_.size(); }
  std::size_t position() const { return at_; }
  int peek() const { return at_end() ? -1 : static_cast<unsigned char>(bytes_[at_]); }
  char take() { return bytes_[at_++]; }
  void skip_line_ends() {
    while (!at_end() && line_end(peek())) ++at_;
  }
  // The characters up to the next one that `stops` (which is read and dropped), the
  // first `keep` of them kept. None when the file ends first.
  template <class Stops>
  std::optional<std::string> field(std::size_t keep, Stops stops) {
    std::string kept;
    while (!at_end()) {
      const char c = take();
      if (stops(static_cast<unsigned char>(c))) return kept;
      if (kept.size() < keep) kept.push_back(c);
    }
    return std::nullopt;
  }
  // Exactly n characters; none when the file ends first.
  std::optional<std::string_view> fixed(std::size_t n) {
    if (bytes_.size() - at_ < n) {
      at_ = bytes_.size();
      return std::nullopt;
    }
    std::string_view piece = bytes_.substr(at_, n);
    at_ += n;
    return piece;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

void set_name(class_struct& c, std::string_view name) {
  std::memset(c.name, 0, sizeof c.name);
  std::memcpy(c.name, name.data(), std::min<std::size_t>(name.size(), 25));
}

class_struct blank_class() {
  class_struct c{};
  c.hidden_symbol = no_hidden_symbol;
  return c;
}

// One delimited line, from its first character; a stop when it is not whole.
std::optional<class_text_stop> delimited_line(text_reader& in, char d, class_struct& c) {
  const auto is_d = [d](int ch) { return ch == static_cast<unsigned char>(d); };
  const auto name = in.field(25, is_d);
  if (!name) return class_text_stop::eof_characters;
  set_name(c, *name);
  const auto symbol = in.field(5, is_d);
  if (!symbol) return class_text_stop::cut_short;
  c.symbol = text_field_number(*symbol);
  for (int slot = 0; slot < 8; ++slot) {
    if (in.at_end()) return class_text_stop::cut_short;
    const char type = in.take();
    if (in.at_end()) return class_text_stop::cut_short;
    if (!is_d(static_cast<unsigned char>(in.take()))) return class_text_stop::missing_delimiter;
    const auto value = in.field(5, is_d);
    if (!value) return class_text_stop::cut_short;
    set_value(c, slot, type, *value);
  }
  const auto owner = in.field(3, is_d);
  if (!owner) return class_text_stop::cut_short;
  c.owner = byte_number(*owner);
  const auto hidden = in.field(5, is_d);
  if (!hidden) return class_text_stop::cut_short;
  c.hidden_symbol = text_field_number(*hidden);
  const auto facing = in.field(3, [&](int ch) { return is_d(ch) || line_end(ch); });
  if (!facing) return class_text_stop::cut_short;
  c.facing_set = byte_number(*facing);
  return std::nullopt;
}

std::optional<class_text_stop> fixed_width_line_read(text_reader& in, class_struct& c) {
  const auto line = in.fixed(fixed_width_line);
  if (!line) return class_text_stop::cut_short;
  set_name(c, line->substr(0, 25));
  c.symbol = text_field_number(line->substr(25, 5));
  for (int slot = 0; slot < 8; ++slot) {
    const std::size_t at = 30 + static_cast<std::size_t>(slot) * 6;
    set_value(c, slot, (*line)[at], line->substr(at + 1, 5));
  }
  c.owner = byte_number(line->substr(78, 5));
  c.hidden_symbol = text_field_number(line->substr(83, 5));
  c.facing_set = byte_number(line->substr(88, 3));
  return std::nullopt;
}

}  // namespace

int text_field_number(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || (field[i] >= '\t' && field[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  long long n = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
    if (n < 1'000'000'000) n = n * 10 + (field[i] - '0');  // a field of the files holds at most 5 digits
  return static_cast<int>(negative ? -n : n);
}

int hold_class_in_game(class_struct& c, const class_text_limits& limits) {
  int changed = 0;
  if (c.symbol < 0 || c.symbol >= limits.unit_symbols || is_end_record(c) || is_free_record(c)) {
    c.symbol = 0;
    ++changed;
  }
  const bool no_picture = c.hidden_symbol == no_hidden_symbol || c.hidden_symbol == class_free;
  if (!no_picture && (c.hidden_symbol < 0 || c.hidden_symbol >= limits.unit_symbols)) {
    c.hidden_symbol = no_hidden_symbol;
    ++changed;
  }
  if (c.owner != owner_all_players && c.owner >= limits.players) {
    c.owner = owner_all_players;
    ++changed;
  }
  if (c.facing_set > limits.facing_sets) {
    c.facing_set = 0;
    ++changed;
  }
  return changed;
}

WString held_in_game_text(int corrected) {
  if (corrected == 0) return {};
  return WString::format("%d value(s) the game cannot hold were set to none (symbols to 0, hidden symbols "
                         "to none,  \n\rowners to all players, facing sets to none).",
                         corrected);
}

class_text_read parse_class_text(std::string_view bytes, class_text_layout layout, char delimiter,
                                 const class_text_limits& limits) {
  class_text_read read;
  text_reader in(bytes);
  in.skip_line_ends();
  while (!in.at_end()) {
    // A file can hold far more lines than a game holds classes: the rest is left unread.
    if (read.classes.size() >= static_cast<std::size_t>(std::max(limits.room, 0))) {
      read.stop = class_text_stop::game_full;
      read.unread_from = in.position();
      return read;
    }
    class_struct c = blank_class();
    const auto stop = layout == class_text_layout::delimited ? delimited_line(in, delimiter, c) : fixed_width_line_read(in, c);
    if (stop) {
      read.stop = *stop;
      return read;
    }
    read.corrected += hold_class_in_game(c, limits);
    read.classes.push_back(c);
    in.skip_line_ends();
  }
  return read;
}
