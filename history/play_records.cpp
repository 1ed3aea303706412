// The history records of play actions: moves, combats, placing and removing pieces,
// class and value changes, reveals, order changes, deleted classes, saves, dice and
// comments.
#include <algorithm>
#include <cstring>

#include "data/game_data.h"
#include "data/play_lists.h"
#include "data/players.h"
#include "history/history_services.h"
#include "history/history_walk.h"
#include "history/record_payload.h"

namespace {

constexpr int most_moving_pieces = 1000;
constexpr int most_path_steps = 100;
constexpr int most_combat_pieces = 500;
constexpr int most_reveals_per_record = 255;  // the record counts its pieces in one byte
constexpr int most_dice = 100;
constexpr std::uint8_t comment_by_nobody = 250;

// A piece or class record by index, or null past the array.
const piece_struct* piece_at(int p) {
  return p >= 0 && static_cast<std::size_t>(p) < piece_array.size() ? &piece_array[static_cast<std::size_t>(p)] : nullptr;
}
const class_struct* class_at(int c) {
  return c >= 0 && static_cast<std::size_t>(c) < class_array.size() ? &class_array[static_cast<std::size_t>(c)] : nullptr;
}

int class_of(int p) {
  const piece_struct* piece = piece_at(p);
  return piece ? piece->class_index : 0;
}
int symbol_of(int c) {
  const class_struct* k = class_at(c);
  return k ? k->symbol : class_free;
}
int hidden_of(int p) {
  const piece_struct* piece = piece_at(p);
  return piece ? piece->hidden : 0;
}

record_payload& piece_name(record_payload& out, int p) {
  const piece_struct* piece = piece_at(p);
  return out.name(piece ? piece->name : nullptr, sizeof piece_struct::name);
}
record_payload& class_name(record_payload& out, int c) {
  const class_struct* k = class_at(c);
  return out.name(k ? k->name : nullptr, sizeof class_struct::name);
}

// The entries of a list of piece indexes from `first` up to its -1 end, at most `most`.
template <std::size_t N>
int list_length(const std::array<std::int32_t, N>& list, std::size_t first, int most) {
  int n = 0;
  for (std::size_t i = first; i < N && list[i] != -1 && n < most; ++i) ++n;
  return n;
}

// The hidden state of every piece record before the end record, after the player byte.
void record_all_hidden_states(int code) {
  int records = 0;
  while (static_cast<std::size_t>(records) < piece_array.size() && piece_array[records].location != location_end)
    ++records;
  piece_count = records;
  record_payload out;
  out.byte(history_player_byte()).number(records);
  for (int p = 0; p < records; ++p) out.byte(piece_array[p].hidden);
  out.append(code);
}

// The mark of the nth last record of the code in the history (the earliest one when it
// holds fewer), or -1 when it holds none or cannot be walked to its end.
int nth_last_record_of_code(int code, int nth) {
  std::vector<std::size_t> marks;
  history_walker walk{history_bytes(history_buffer.data(), history_buffer.size())};
  history_record record;
  while (walk.next(record))
    if (record.code == code) marks.push_back(record.mark);
  if (!walk.at_end() || marks.empty()) return -1;
  return static_cast<int>(marks[marks.size() - std::min(marks.size(), static_cast<std::size_t>(nth))]);
}

}  // namespace

void record_move(int reveal_count) {
  const int pieces = list_length(moving_pieces, 1, most_moving_pieces);
  int steps = 0;
  while (steps < most_path_steps && static_cast<std::size_t>(steps) + 1 < move_path.size() &&
         move_path[static_cast<std::size_t>(steps) + 1] != location_end)
    ++steps;
  if (pieces == 0 || steps == 0) return;

  int lowest_hidden = 2;
  for (int i = 1; i <= pieces; ++i) lowest_hidden = std::min(lowest_hidden, hidden_of(moving_pieces[i]));
  const piece_struct* first = piece_at(moving_pieces[1]);
  record_payload out;
  out.byte(lowest_hidden).number(pieces).number(steps).number(first ? first->location : 0);
  for (int i = 1; i <= pieces; ++i) {
    const int p = moving_pieces[i];
    out.number(p).number(class_of(p)).number(symbol_of(class_of(p)));
  }
  for (int i = 1; i <= steps; ++i) out.number(move_path[static_cast<std::size_t>(i)]);

  const int reveals_from = reveal_count > 0 ? nth_last_record_of_code(code_move_reveals, reveal_count) : -1;
  const int at = out.append(code_move);
  if (at < 0 || reveals_from < 0) return;
  // The move record went in behind the reveals, where the end mark stood: turn the bytes
  // from the first reveal to the move record's end round so that the move stands first.
  const std::size_t record_start = static_cast<std::size_t>(at) - 2;
  std::rotate(&history_buffer[static_cast<std::size_t>(reveals_from)], &history_buffer[record_start],
              &history_buffer[record_start] + 2 + out.size());
}

void record_combat() {
  const int attackers = list_length(attacker_list, 0, most_combat_pieces);
  const int defenders = list_length(defender_list, 0, most_combat_pieces);
  if (attackers == 0 && defenders == 0) return;
  record_payload out;
  out.number(attackers).number(defenders);
  auto entry = [&out](int p) {
    const piece_struct* piece = piece_at(p);
    out.number(p).number(class_of(p)).number(symbol_of(class_of(p))).number(piece ? piece->location : 0);
  };
  for (int i = 0; i < attackers; ++i) entry(attacker_list[static_cast<std::size_t>(i)]);
  for (int i = 0; i < defenders; ++i) entry(defender_list[static_cast<std::size_t>(i)]);
  out.append(code_combat);
}

int record_piece_added(int piece, int class_index, int pool_mode, int pool, int location) {
  if (piece < 0) return -1;
  record_payload out;
  out.byte(hidden_of(piece)).number(piece).number(class_index).number(symbol_of(class_index)).number(location);
  out.byte(pool_mode).byte(pool_mode == 0 ? 0 : pool);
  piece_name(out, piece);
  class_name(out, class_index);
  return out.append(code_piece_added);
}

void record_piece_removed(int piece, int former_cell, int how, int pool) {
  const int c = class_of(piece);
  record_payload out;
  out.byte(hidden_of(piece)).number(piece).number(c).number(symbol_of(c)).number(former_cell);
  out.byte(how).number(pool);
  piece_name(out, piece);
  class_name(out, c);
  out.append(code_piece_removed);
}

void record_class_change(int piece, int old_class, int new_class) {
  const piece_struct* p = piece_at(piece);
  record_payload out;
  out.byte(hidden_of(piece)).number(piece);
  out.number(old_class).number(symbol_of(old_class)).number(new_class).number(symbol_of(new_class));
  out.number(p ? p->location : 0);
  piece_name(out, piece);
  class_name(out, old_class);
  class_name(out, new_class);
  out.append(code_class_change);
}

void record_value_change(char scope, int slot, const std::uint8_t (&before)[4], std::uint8_t kind_before,
                         const std::uint8_t (&after)[4], std::uint8_t kind_after, int index) {
  const bool of_piece = scope == 'U' || scope == 'u';
  record_payload out;
  out.byte(of_piece ? hidden_of(index) : 0).byte(scope).byte(slot);
  out.bytes(before).byte(kind_before).bytes(after).byte(kind_after).number(index);
  out.append(code_value_change);
}

int record_move_reveals(int code, int player, int count, std::span<const int> owners, std::span<const int> pieces) {
  const int n = std::clamp(count, 0, static_cast<int>(std::min(owners.size(), pieces.size())));
  int records = 0;
  for (int from = 0; from < n; from += most_reveals_per_record) {
    const int in_this = std::min(most_reveals_per_record, n - from);
    record_payload out;
    out.byte(player_byte_of(player)).byte(in_this);
    for (int i = from; i < from + in_this; ++i)
      out.byte(owners[static_cast<std::size_t>(i)]).number(pieces[static_cast<std::size_t>(i)]);
    if (out.append(code) < 0) break;
    ++records;
  }
  return records;
}

void record_hidden_change(int player, int piece, int before, int after) {
  record_payload out;
  out.byte(player_byte_of(player)).number(piece).byte(before).byte(after);
  out.append(code_hidden_change);
}

void record_piece_order_change(int from, int to) {
  record_payload out;
  out.number(from).number(to);
  out.append(code_order_change);
}

void record_los_reveal() { record_all_hidden_states(code_los_reveal); }
void record_range_reveal() { record_all_hidden_states(code_range_reveal); }

void record_group_placement(int location, int first_piece) {
  const int entries = placement_entries();
  int total = 0;
  for (int e = 0; e < entries; ++e) total += std::max(placement_list[static_cast<std::size_t>(e)].count, 0);
  if (total < 2) return;  // a single piece is recorded by its own record alone
  record_payload out;
  out.number(total).number(location).byte(history_player_byte()).number(entries);
  for (int e = 0; e < entries; ++e)
    out.number(placement_list[static_cast<std::size_t>(e)].item).number(placement_list[static_cast<std::size_t>(e)].count);
  out.number(first_piece);
  out.append(code_group_placed);
}

void record_pool_pick(int, int, int, int) {}
void record_pool_return(int, int, int) {}

void record_class_deleted(int class_index, int former_symbol) {
  record_payload out;
  out.number(class_index).number(former_symbol);
  out.append(code_class_deleted);
}

void record_game_saved() { record_payload{}.append(code_game_saved); }

int record_die_roll(int sides, std::span<const int> results) {
  return record_die_roll(sides, static_cast<int>(std::min<std::size_t>(results.size(), most_dice + 1)),
                         [&results](int die, int) { return results[static_cast<std::size_t>(die)]; });
}

int record_die_roll(int sides, int count, const std::function<int(int die, int at)>& roll) {
  if (count < 1 || count > most_dice) return -1;
  record_payload out;
  out.number(count).number(sides);
  for (int die = 0; die < count; ++die) out.number(0);
  out.byte(0);  // no comment yet
  const int at = out.append(code_die_roll);
  for (int die = 0; die < count; ++die) {
    const int value_at = at < 0 ? -1 : at + 4 + 2 * die;
    const int value = roll(die, value_at);
    if (value_at < 0) continue;
    record_payload{}.number(value).write_over(value_at);
  }
  return at < 0 ? -1 : at + static_cast<int>(out.size()) - 1;
}

bool record_comment(int kind, const WString& text) {
  if (text.length() > static_cast<std::size_t>(max_history_number)) return false;
  record_payload out;
  out.byte(current_player < 0 ? comment_by_nobody : history_player_byte()).byte(kind);
  out.number(static_cast<int>(text.length())).bytes(std::string_view(text.c_str(), text.length()));
  return out.append(code_comment) >= 0;
}
