/*
 * Rebuilds a version-1 action history as a current history stream: a header record of piece slots,
 * then records for the version-1 actions, closed by a 254. history_converter reads the version-1
 * bytes up to their first 254. It keeps each piece's class and location in step as the actions
 * change them, and builds each record with record_builder into out_. Numbers are two bytes, each
 * offset by 20, and any byte below 20 is a mark. An unexpected byte or a record cut short ends the
 * walk, keeping the records converted so far. v1_neighbour gives the cell a move step reaches.
 */
#include "convert/v1_history.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "data/history_records.h"
#include "data/history_walk.h"
#include "files/binary_encoding.h"

namespace {

// Bytes of 20 and above carry data; the lower values below are marks that close lists and groups.
constexpr int first_data_byte = 20;
constexpr int attackers_end = 8;
constexpr int list_end = 16;
constexpr int combats_end = 18;
constexpr int history_end = 254;
// Names placed in records are cut to 15 characters.
constexpr std::size_t name_cut = 15;
// The most entries a list of a record may count, and the longest comment: a count past
// it would need a first digit of 253 or more, which reads as a mark.
constexpr int largest_count = history_largest_number;

// Stops at the field's size, at 15 characters or at a zero, whichever comes first.
std::string name_of(const char* field, std::size_t size) {
  std::size_t length = 0;
  while (length < size && length < name_cut && field[length] != 0) ++length;
  return std::string(field, length);
}

class history_converter {
 public:
  history_converter(std::span<const std::uint8_t> v1, const std::vector<class_struct>& classes,
                    const std::vector<piece_struct>& pieces, int columns, int rows)
      : v1_(v1), classes_(classes), pieces_(pieces), columns_(columns), rows_(rows) {
    const auto end = std::find(v1.begin(), v1.end(), history_end);
    end_ = static_cast<std::size_t>(end - v1.begin());  // v1.size() when there is no 254
    // Classes and pieces are counted up to their end records, or over the whole list when there is
    // none.
    class_count_ = static_cast<int>(std::find_if(classes.begin(), classes.end(),
                                                 [](const class_struct& c) { return is_end_record(c); }) -
                                    classes.begin());
    piece_count_ = static_cast<int>(std::find_if(pieces.begin(), pieces.end(),
                                                 [](const piece_struct& p) { return is_end_record(p); }) -
                                    pieces.begin());
    // Without a board size, cells_ stays 0 and every cell read, or location looked up, becomes 0.
    cells_ = columns > 0 && rows > 0 ? columns * rows : 0;
  }

  // Call this only once on each converter: out_ is appended to and never cleared.
  std::vector<std::uint8_t> run(int turn, bool keep_records) {
    // The header: 4 bytes a piece up to the first byte below 20 (or the end).
    std::size_t at = 0;
    while (at < end_ && v1_[at] >= first_data_byte) ++at;
    // For example, 10 data bytes before the first mark give 2 header pieces, and the 2 bytes left
    // over are not read as a piece.
    const std::size_t header_pieces = std::min<std::size_t>(at / 4, max_pieces);
    // The tables are sized to the pieces read, not to the header, so header slots past
    // piece_count_ go into the header only.
    class_.assign(static_cast<std::size_t>(piece_count_), 0);
    location_.assign(static_cast<std::size_t>(piece_count_), 0);
    // Its slots, visible and each with its class and location, then the end record's slot.
    namespace header = records::stream_header;
    record_builder slots(header::layout);
    // One more than the header pieces, for the end slot set below.
    slots.set(header::slot_count, static_cast<int>(header_pieces) + 1);
    for (std::size_t i = 0; i < header_pieces; ++i) {
      const int location = number_at(4 * i), class_index = number_at(4 * i + 2);
      slots.set(header::slot_class, i, class_index).set(header::slot_location, i, location);
      if (i < class_.size()) {
        class_[i] = class_index;
        location_[i] = location;
      }
    }
    slots.set(header::slot_location, header_pieces, location_end);
    slots.set(header::turn, turn);
    append(slots);
    // The walk starts at the first byte below 20. Without it, only the header and the closing 254
    // remain.
    if (keep_records) walk(at);
    put_byte(out_, history_end);
    return std::vector<std::uint8_t>(out_.begin(), out_.end());
  }

 private:
  // For example, the bytes 21 and 64 give (1 × 200) + 44 = 244. This does no bounds or mark
  // checks; number() does them.
  int number_at(std::size_t at) const { return (v1_[at] - first_data_byte) * 200 + (v1_[at + 1] - first_data_byte); }

  // A data number at `at`, which moves past it; nothing when it reaches the end of the
  // history or is no data number.
  std::optional<int> number(std::size_t& at) const {
    // Both bytes must lie before the history's 254 and both must be data bytes.
    if (at + 1 >= end_ || v1_[at] < first_data_byte || v1_[at + 1] < first_data_byte) return std::nullopt;
    const int value = number_at(at);
    at += 2;
    return value;
  }
  std::optional<int> piece(std::size_t& at) const {
    const std::optional<int> p = number(at);
    // A number at or past piece_count_ fails, so a piece returned always indexes class_, location_
    // and pieces_.
    if (!p || *p >= piece_count_) return std::nullopt;
    return p;
  }
  std::optional<int> cell(std::size_t& at) const {
    const std::optional<int> c = number(at);
    if (!c) return std::nullopt;
    // A cell outside the board becomes 0 rather than failing the record.
    return *c < cells_ ? *c : 0;
  }
  // The piece numbers before a byte `ends` (read); nothing when one is not a piece.
  std::optional<std::vector<int>> pieces_until(std::size_t& at, int ends) const {
    std::vector<int> list;
    // Reaching the history's end before the mark, or a list longer than largest_count, also gives
    // nothing. An empty list is allowed.
    while (at < end_ && v1_[at] != ends) {
      const std::optional<int> p = piece(at);
      if (!p || list.size() >= static_cast<std::size_t>(largest_count)) return std::nullopt;
      list.push_back(*p);
    }
    if (at >= end_) return std::nullopt;
    ++at;
    return list;
  }

  int class_of(int p) const {
    const int c = class_[static_cast<std::size_t>(p)];
    // added() and class_change() store the class number as read, so the bound is applied here on
    // every use and falls back to class 0.
    return c >= 0 && c < class_count_ ? c : 0;
  }
  int bounded_class(int c) const { return c >= 0 && c < class_count_ ? c : 0; }
  int symbol_of(int c) const { return c < static_cast<int>(classes_.size()) ? classes_[static_cast<std::size_t>(c)].symbol : 0; }
  int location_of(int p) const {
    const int cell = location_[static_cast<std::size_t>(p)];
    return cell >= 0 && cell < cells_ ? cell : 0;
  }
  std::string piece_name(int p) const { return name_of(pieces_[static_cast<std::size_t>(p)].name, sizeof pieces_[0].name); }
  std::string class_name(int c) const {
    return c < static_cast<int>(classes_.size()) ? name_of(classes_[static_cast<std::size_t>(c)].name, sizeof classes_[0].name)
                                                 : std::string();
  }

  void append(record_builder& built) {
    const std::vector<std::uint8_t>& bytes = built.bytes();
    out_.append(bytes.begin(), bytes.end());
  }
  // Each record is the history_record_mark byte, its code, then the payload bytes laid out by its
  // layout.
  void record(int code, record_builder& payload) {
    put_byte(out_, history_record_mark);
    put_byte(out_, code);
    append(payload);
  }

  void walk(std::size_t at) {
    while (at < end_) {
      const int code = v1_[at];
      if (code > 250) return;  // also the history's own 254
      bool converted = false;
      std::size_t next = at + 1;
      switch (code) {
        case 0: converted = move(next, false); break;
        case 9: converted = move(next, true); break;
        case 1: converted = combat(at, next); break;
        case 2: converted = removed(next); break;
        case 3: converted = added(next); break;
        case 4: converted = class_change(next); break;
        case 5: converted = value_change(next); break;
        case 6: converted = die_roll(next); break;
        case 7: converted = comment(next); break;
        default: return;  // 8 and 10 to 250 have no conversion
      }
      // A record that fails ends the walk; what was converted stays, and run still closes the
      // stream with 254.
      if (!converted) return;
      // The handlers moved next past everything they read. After die rolls, comments and piece
      // records, next sits on the mark that ended them, which is read as the next code.
      at = next;
    }
  }

  // Reads the pieces up to 16, the start cell and one unused byte. A jump then reads its
  // destination. A walk reads direction bytes up to 16 and then a final cell.
  bool move(std::size_t& at, bool jump) {
    const std::optional<std::vector<int>> listed = pieces_until(at, list_end);
    if (!listed) return false;
    const std::optional<int> start = cell(at);
    if (!start || at >= end_) return false;
    ++at;  // a byte not used
    std::vector<int> steps;
    if (jump) {
      const std::optional<int> destination = cell(at);
      if (!destination) return false;
      steps.push_back(*destination);
    } else {
      int here = *start;
      while (at < end_ && v1_[at] != list_end) {
        if (v1_[at] > 250 || steps.size() >= static_cast<std::size_t>(largest_count)) return false;
        // Each direction byte steps on from the cell the last step reached.
        here = v1_neighbour(here, v1_[at], columns_, rows_);
        steps.push_back(here);
        ++at;
      }
      if (at >= end_) return false;
      ++at;
    }
    // For a walk, the final cell read after the 16, not the last step, is the location the pieces
    // take.
    const std::optional<int> final_cell = jump ? std::optional<int>(steps.back()) : cell(at);
    if (!final_cell) return false;
    namespace move = records::move;
    record_builder payload(move::layout);
    payload.set(move::lowest_hidden, 0).set(move::piece_count, static_cast<int>(listed->size()));
    payload.set(move::step_count, static_cast<int>(steps.size())).set(move::origin, *start);
    for (std::size_t i = 0; i < listed->size(); ++i) {
      const int p = (*listed)[i], c = class_of(p);
      payload.set(move::piece, i, p).set(move::piece_class, i, c).set(move::piece_symbol, i, symbol_of(c));
    }
    for (std::size_t i = 0; i < steps.size(); ++i) payload.set(move::step, i, steps[i]);
    record(code_move, payload);
    // Later records read these locations through location_of.
    for (int p : *listed) location_[static_cast<std::size_t>(p)] = *final_cell;
    return true;
  }

  bool combat(std::size_t code_at, std::size_t& at) {
    // The group runs from the code byte up to the 18, and each byte equal to 1 inside it counts
    // one combat.
    std::size_t group_end = code_at;
    int combats = 0;
    while (group_end < end_ && v1_[group_end] != combats_end && v1_[group_end] <= 250) {
      if (v1_[group_end] == 1) ++combats;
      ++group_end;
    }
    if (group_end >= end_) return false;
    // A group of two or more combats gives only a code-8 record with their count and is passed
    // over whole. Its attackers and defenders are not converted.
    if (combats >= 2) {
      record_builder payload(records::combats_begin::layout);
      payload.set(records::combats_begin::combats, combats);
      record(8, payload);
      at = group_end + 1;
      return true;
    }
    // A single combat has attackers up to the 8, then defender numbers as long as data bytes
    // follow, within the group.
    const std::optional<std::vector<int>> attackers = pieces_until(at, attackers_end);
    if (!attackers) return false;
    std::vector<int> defenders;
    while (at < group_end && v1_[at] >= first_data_byte) {
      const std::optional<int> p = piece(at);
      if (!p) return false;
      defenders.push_back(*p);
    }
    // Attackers and defenders together may not exceed largest_count.
    if (at > group_end || attackers->size() + defenders.size() > static_cast<std::size_t>(largest_count)) return false;
    namespace combat = records::combat;
    record_builder payload(combat::layout);
    payload.set(combat::attacker_count, static_cast<int>(attackers->size()));
    payload.set(combat::defender_count, static_cast<int>(defenders.size()));
    for (std::size_t i = 0; i < attackers->size(); ++i) {
      const int p = (*attackers)[i], c = class_of(p);
      payload.set(combat::attacker, i, p).set(combat::attacker_class, i, c).set(combat::attacker_symbol, i, symbol_of(c));
      payload.set(combat::attacker_cell, i, location_of(p));
    }
    for (std::size_t i = 0; i < defenders.size(); ++i) {
      const int p = defenders[i], c = class_of(p);
      payload.set(combat::defender, i, p).set(combat::defender_class, i, c).set(combat::defender_symbol, i, symbol_of(c));
      payload.set(combat::defender_cell, i, location_of(p));
    }
    record(code_combat, payload);
    // Anything between the defenders and the 18 is passed over.
    at = group_end + 1;
    return true;
  }

  // Codes 2 and 3 share a layout: hidden state, mode and pool stay 0.
  void piece_record(int code, int p, int c, int location) {
    namespace added = records::piece_added;
    record_builder payload(added::layout);
    payload.set(added::piece, p).set(added::piece_class, c).set(added::class_symbol, symbol_of(c)).set(added::location, location);
    payload.set_name(added::piece_name, piece_name(p)).set_name(added::class_name, class_name(c));
    record(code, payload);
  }

  bool removed(std::size_t& at) {
    const std::optional<int> p = piece(at);
    if (!p) return false;
    // The removed piece's class and location stay in the tables.
    piece_record(2, *p, class_of(*p), location_of(*p));
    return true;
  }

  bool added(std::size_t& at) {
    const std::optional<int> p = piece(at);
    // Each read runs only when the one before it succeeded, so the single check of c covers all
    // three.
    const std::optional<int> location = p ? cell(at) : std::nullopt;
    const std::optional<int> c = location ? number(at) : std::nullopt;
    if (!c) return false;
    const int k = bounded_class(*c);
    // The record takes the bounded class, while the table takes the number as read.
    piece_record(3, *p, k, *location);
    class_[static_cast<std::size_t>(*p)] = *c;
    location_[static_cast<std::size_t>(*p)] = *location;
    return true;
  }

  bool class_change(std::size_t& at) {
    const std::optional<int> p = piece(at);
    const std::optional<int> c = p ? number(at) : std::nullopt;
    if (!c) return false;
    // The old class is taken from class_ before it is replaced below.
    const int old_class = class_of(*p), new_class = bounded_class(*c);
    namespace change = records::class_change;
    record_builder payload(change::layout);
    payload.set(change::piece, *p).set(change::old_class, old_class).set(change::old_symbol, symbol_of(old_class));
    payload.set(change::new_class, new_class).set(change::new_symbol, symbol_of(new_class));
    payload.set(change::location, location_of(*p));
    payload.set_name(change::piece_name, piece_name(*p)).set_name(change::old_class_name, class_name(old_class));
    payload.set_name(change::new_class_name, class_name(new_class));
    record(code_class_change, payload);
    class_[static_cast<std::size_t>(*p)] = *c;
    return true;
  }

  bool value_change(std::size_t& at) {
    const std::optional<int> p = piece(at);
    // The slot is one data byte, 20 to 27, which gives slot 0 to 7.
    if (!p || at >= end_ || v1_[at] < first_data_byte || v1_[at] - first_data_byte > 7) return false;
    const int slot = v1_[at++] - first_data_byte;
    const std::optional<int> old_value = number(at);
    const std::optional<int> new_value = old_value ? number(at) : std::nullopt;
    if (!new_value) return false;
    // A version-1 value is a number: its two digits lead the slot's word, the kind says number.
    namespace change = records::value_change;
    // For example, 600 gives the bytes 2, 100, 0, 0, since 600 = 2 × 250 + 100. Values are first
    // clamped to 0 through max_base250_number.
    const auto word_of = [](int value) {
      const int n = std::clamp(value, 0, max_base250_number);
      return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(n / 250), static_cast<std::uint8_t>(n % 250), 0, 0};
    };
    record_builder payload(change::layout);
    payload.set(change::hidden, 0).set(change::scope, 'U').set(change::slot, slot);
    payload.set_word(change::before, word_of(*old_value)).set(change::kind_before, 1);
    payload.set_word(change::after, word_of(*new_value)).set(change::kind_after, 1);
    payload.set(change::index, *p);
    record(code_value_change, payload);
    return true;
  }

  bool die_roll(std::size_t& at) {
    std::vector<int> results;
    // Each data byte is one result, less 20.
    while (at < end_ && v1_[at] >= first_data_byte) {
      if (results.size() >= static_cast<std::size_t>(largest_count)) return false;
      results.push_back(v1_[at++] - first_data_byte);
    }
    // The results must be followed by a mark before the history's end. That mark is not consumed.
    if (at >= end_) return false;
    namespace dice = records::die_roll;
    record_builder payload(dice::layout);
    payload.set(dice::dice, static_cast<int>(results.size()));
    // Any result above 6 makes the dice 100-sided; otherwise they are 6-sided.
    payload.set(dice::sides, std::any_of(results.begin(), results.end(), [](int r) { return r > 6; }) ? 100 : 6);
    for (std::size_t i = 0; i < results.size(); ++i) payload.set(dice::result, i, results[i]);
    payload.set(dice::comment_flag, 0);
    record(code_die_roll, payload);
    return true;
  }

  bool comment(std::size_t& at) {
    // The text is the data bytes up to the next mark.
    const std::size_t from = at;
    while (at < end_ && v1_[at] >= first_data_byte) ++at;
    if (at >= end_) return false;  // reaches the history's end: dropped, and the walk ends
    const std::size_t length = at - from;
    if (length == 0) return true;  // an empty comment is dropped
    if (length > static_cast<std::size_t>(largest_count)) return false;
    // A current comment is its author, kind, length and text, with nothing after it.
    namespace comment = records::comment;
    record_builder payload(comment::layout);
    payload.set(comment::author, 250).set(comment::kind, 1);
    payload.set_text(comment::text, std::string_view(reinterpret_cast<const char*>(v1_.data() + from), length));
    record(code_comment, payload);
    return true;
  }

  std::span<const std::uint8_t> v1_;
  const std::vector<class_struct>& classes_;
  const std::vector<piece_struct>& pieces_;
  int columns_, rows_, cells_ = 0;
  int class_count_ = 0, piece_count_ = 0;
  std::size_t end_ = 0;
  std::vector<int> class_, location_;
  std::string out_;
};

}  // namespace

// Steps one cell in version-1 direction 10 to 15 on a board of columns × rows, with cells numbered
// by row. A step off an edge mostly gives the same cell, but direction 10 from the top row gives
// cell 0. Any other direction gives the same cell. For example, with 10 columns and 5 rows,
// direction 12 from odd cell 23 gives 34 and from even cell 24 gives 25; direction 13 from 23
// gives 33.
int v1_neighbour(int cell, int direction, int columns, int rows) {
  if (columns <= 0 || rows <= 0) return cell;
  const int row = cell / columns, column = cell % columns;
  const bool top = row == 0, bottom = row >= rows - 1;
  const bool first = column == 0, last = column == columns - 1;
  const bool even = cell % 2 == 0;
  switch (direction) {
    case 10: return top ? 0 : cell - columns;
    case 11:
      if (last) return cell;
      if (even) return top ? cell : cell - columns + 1;
      return cell + 1;
    case 12:
      if (last || bottom) return cell;
      return even ? cell + 1 : cell + columns + 1;
    case 13: return bottom ? cell : cell + columns;
    case 14:
      if (first) return cell;
      if (!even) return bottom ? cell : cell + columns - 1;
      return cell - 1;
    case 15:
      if (first) return cell;
      if (even) return top ? cell : cell - columns - 1;
      return cell - 1;
    default: return cell;
  }
}

// turn goes into the header, and columns and rows bound every cell the records carry.
std::vector<std::uint8_t> convert_v1_history(std::span<const std::uint8_t> v1, const std::vector<class_struct>& classes,
                                             const std::vector<piece_struct>& pieces, int columns, int rows, int turn,
                                             bool keep_records) {
  return history_converter(v1, classes, pieces, columns, rows).run(turn, keep_records);
}
