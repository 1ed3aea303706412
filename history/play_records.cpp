// The history records of play actions: moves, combats, placing and removing pieces,
// class and value changes, reveals, order changes, deleted classes, saves, dice and
// comments.
#include <algorithm>
#include <array>
#include <cstring>

#include "data/game_data.h"
#include "data/history_walk.h"
#include "data/play_lists.h"
#include "data/players.h"
#include "history/history_services.h"
#include "history/record_payload.h"

namespace {

constexpr int most_reveals_per_record = 255;  // the record counts its pieces in one byte

int class_of(int p) {
  const piece_struct* piece = piece_record(p);
  return piece ? piece->class_index : 0;
}
int symbol_of(int c) {
  const class_struct* k = class_record(c);
  return k ? k->symbol : class_free;
}
int hidden_of(int p) {
  const piece_struct* piece = piece_record(p);
  return piece ? piece->hidden : 0;
}

void set_piece_name(record_builder& out, record_field field, int p) {
  const piece_struct* piece = piece_record(p);
  out.set_name(field, piece ? piece->name : nullptr, sizeof piece_struct::name);
}
void set_class_name(record_builder& out, record_field field, int c) {
  const class_struct* k = class_record(c);
  out.set_name(field, k ? k->name : nullptr, sizeof class_struct::name);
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
  namespace reveal = records::auto_reveal;
  // One byte for each record a save keeps, so the list is the same in a game opened since.
  const int records = piece_records_saved();
  record_builder out(reveal::layout);
  out.set(reveal::by, history_player_byte()).set(reveal::piece_count, records);
  for (int p = 0; p < records; ++p) out.set(reveal::hidden, static_cast<std::size_t>(p), piece_array[p].hidden);
  append_record(code, out);
}

// The mark of the nth last record of the code in the history (the earliest one when it
// holds fewer), or -1 when it holds none or cannot be walked to its end.
int nth_last_record_of_code(int code, int nth) {
  std::vector<std::size_t> marks;
  history_walker walk{history_stream()};
  history_record record;
  while (walk.next(record))
    if (record.code == code) marks.push_back(record.mark);
  if (!walk.at_end() || marks.empty()) return -1;
  return static_cast<int>(marks[marks.size() - std::min(marks.size(), static_cast<std::size_t>(nth))]);
}

}  // namespace

// A move's way from the click to this record and back through undo is told at the top of
// play/move_path.cpp.
void record_move(int reveal_count) {
  namespace move = records::move;
  const int pieces = list_length(moving_pieces, 1, most_moving_pieces);
  int steps = 0;
  while (steps < most_move_steps && static_cast<std::size_t>(steps) + 1 < move_path.size() &&
         move_path[static_cast<std::size_t>(steps) + 1] != move_path_end)
    ++steps;
  if (pieces == 0 || steps == 0) return;

  int lowest_hidden = fully_hidden;
  for (int i = 1; i <= pieces; ++i) lowest_hidden = std::min(lowest_hidden, hidden_of(moving_pieces[i]));
  const piece_struct* first = piece_record(moving_pieces[1]);
  record_builder out(move::layout);
  out.set(move::lowest_hidden, lowest_hidden).set(move::piece_count, pieces).set(move::step_count, steps);
  out.set(move::origin, first ? first->location : 0);
  for (int i = 0; i < pieces; ++i) {
    const int p = moving_pieces[static_cast<std::size_t>(i) + 1];
    const auto entry = static_cast<std::size_t>(i);
    out.set(move::piece, entry, p).set(move::piece_class, entry, class_of(p)).set(move::piece_symbol, entry, symbol_of(class_of(p)));
  }
  for (int i = 0; i < steps; ++i) out.set(move::step, static_cast<std::size_t>(i), move_path[static_cast<std::size_t>(i) + 1]);

  const int reveals_from = reveal_count > 0 ? nth_last_record_of_code(code_move_reveals, reveal_count) : -1;
  const int at = append_record(code_move, out);
  if (at < 0 || reveals_from < 0) return;
  // The move record went in behind the reveals, where the end mark stood: turn the bytes
  // from the first reveal to the move record's end round so that the move stands first.
  const std::size_t record_start = static_cast<std::size_t>(at) - history_payload_offset;
  std::rotate(&history_buffer[static_cast<std::size_t>(reveals_from)], &history_buffer[record_start],
              &history_buffer[static_cast<std::size_t>(at)] + out.bytes().size());
}

void record_combat() {
  namespace combat = records::combat;
  const int attackers = list_length(attacker_list, 0, most_combat_side);
  const int defenders = list_length(defender_list, 0, most_combat_side);
  if (attackers == 0 && defenders == 0) return;
  record_builder out(combat::layout);
  out.set(combat::attacker_count, attackers).set(combat::defender_count, defenders);
  // Each side's entries: the piece, its class, the class's symbol and the piece's cell.
  const auto side = [&out](const auto& list, int n, std::array<record_field, 4> fields) {
    for (int i = 0; i < n; ++i) {
      const int p = list[static_cast<std::size_t>(i)];
      const piece_struct* piece = piece_record(p);
      const auto entry = static_cast<std::size_t>(i);
      out.set(fields[0], entry, p).set(fields[1], entry, class_of(p)).set(fields[2], entry, symbol_of(class_of(p)));
      out.set(fields[3], entry, piece ? piece->location : 0);
    }
  };
  side(attacker_list, attackers, {combat::attacker, combat::attacker_class, combat::attacker_symbol, combat::attacker_cell});
  side(defender_list, defenders, {combat::defender, combat::defender_class, combat::defender_symbol, combat::defender_cell});
  append_record(code_combat, out);
}

int record_piece_added(int piece, int class_index, int pool_mode, int pool, int location, int hidden_in_pool) {
  namespace added = records::piece_added;
  if (piece < 0) return -1;
  record_builder out(added::layout);
  out.set(added::hidden, hidden_of(piece)).set(added::piece, piece).set(added::piece_class, class_index);
  out.set(added::class_symbol, symbol_of(class_index)).set(added::location, location);
  // A pool the byte cannot name is written as the deleted pool: undo and replay of a game
  // opened since take it for one, never for the pool of the same low byte.
  const int pool_byte = pool_mode == 0 ? 0 : history_byte_of_pool(pool);
  out.set(added::mode, pool_mode).set(added::pool, pool_byte);
  set_piece_name(out, added::piece_name, piece);
  set_class_name(out, added::class_name, class_index);
  const int payload = append_record(code_piece_added, out);
  // While the game stays open the pool itself is noted beside the record.
  const int unnamed_pool = pool_mode != 0 && history_pool_of_byte(pool_byte) != pool ? pool : no_noted_pool;
  if (pool_mode != 0 && (hidden_in_pool >= 0 || unnamed_pool != no_noted_pool))
    keep_undo_note(payload, piece, hidden_in_pool, unnamed_pool);
  return payload;
}

void record_piece_removed(int piece, int former_cell, int how, int pool) {
  namespace removed = records::piece_removed;
  const int c = class_of(piece);
  record_builder out(removed::layout);
  out.set(removed::hidden, hidden_of(piece)).set(removed::piece, piece).set(removed::piece_class, c);
  out.set(removed::class_symbol, symbol_of(c)).set(removed::location, former_cell);
  out.set(removed::how, how).set(removed::pool, pool);
  set_piece_name(out, removed::piece_name, piece);
  set_class_name(out, removed::class_name, c);
  append_record(code_piece_removed, out);
}

void record_class_change(int piece, int old_class, int new_class) {
  namespace change = records::class_change;
  const piece_struct* p = piece_record(piece);
  record_builder out(change::layout);
  out.set(change::hidden, hidden_of(piece)).set(change::piece, piece);
  out.set(change::old_class, old_class).set(change::old_symbol, symbol_of(old_class));
  out.set(change::new_class, new_class).set(change::new_symbol, symbol_of(new_class));
  out.set(change::location, p ? p->location : 0);
  set_piece_name(out, change::piece_name, piece);
  set_class_name(out, change::old_class_name, old_class);
  set_class_name(out, change::new_class_name, new_class);
  append_record(code_class_change, out);
}

void record_value_change(char scope, int slot, const std::uint8_t (&before)[4], std::uint8_t kind_before,
                         const std::uint8_t (&after)[4], std::uint8_t kind_after, int index) {
  namespace change = records::value_change;
  const bool of_piece = scope == 'U' || scope == 'u';
  record_builder out(change::layout);
  out.set(change::hidden, of_piece ? hidden_of(index) : 0).set(change::scope, scope).set(change::slot, slot);
  out.set_word(change::before, before).set(change::kind_before, kind_before);
  out.set_word(change::after, after).set(change::kind_after, kind_after);
  out.set(change::index, index);
  append_record(code_value_change, out);
}

int record_move_reveals(int code, int player, int count, std::span<const int> owners, std::span<const int> pieces) {
  namespace reveals = records::move_reveals;
  const int n = std::clamp(count, 0, static_cast<int>(std::min(owners.size(), pieces.size())));
  int records = 0;
  for (int from = 0; from < n; from += most_reveals_per_record) {
    const int in_this = std::min(most_reveals_per_record, n - from);
    record_builder out(reveals::layout);
    out.set(reveals::revealer, player_byte_of(player)).set(reveals::piece_count, in_this);
    for (int i = 0; i < in_this; ++i) {
      const auto listed = static_cast<std::size_t>(from + i), entry = static_cast<std::size_t>(i);
      out.set(reveals::owner, entry, owners[listed]).set(reveals::piece, entry, pieces[listed]);
    }
    if (append_record(code, out) < 0) break;
    ++records;
  }
  return records;
}

void record_hidden_change(int player, int piece, int before, int after) {
  namespace change = records::hidden_change;
  record_builder out(change::layout);
  out.set(change::by, player_byte_of(player)).set(change::piece, piece).set(change::before, before).set(change::after, after);
  append_record(code_hidden_change, out);
}

void record_piece_order_change(int from, int to) {
  namespace order = records::order_change;
  record_builder out(order::layout);
  out.set(order::from, from).set(order::to, to);
  append_record(code_order_change, out);
}

void record_los_reveal() { record_all_hidden_states(code_los_reveal); }
void record_range_reveal() { record_all_hidden_states(code_range_reveal); }

void record_group_placement(int location, int first_piece) {
  namespace group = records::group_placed;
  const int entries = placement_entries();
  int total = 0;
  for (int e = 0; e < entries; ++e) total += std::max(placement_list[static_cast<std::size_t>(e)].count, 0);
  if (total < 2) return;  // a single piece is recorded by its own record alone
  record_builder out(group::layout);
  out.set(group::total, total).set(group::location, location).set(group::by, history_player_byte());
  out.set(group::entry_count, entries);
  for (int e = 0; e < entries; ++e) {
    const auto entry = static_cast<std::size_t>(e);
    out.set(group::entry_class, entry, placement_list[entry].item).set(group::entry_quantity, entry, placement_list[entry].count);
  }
  out.set(group::first_piece, first_piece);
  append_record(code_group_placed, out);
}

void record_pool_pick(int, int, int, int) {}
void record_pool_return(int, int, int) {}

void record_class_deleted(int class_index, int former_symbol, int pieces_removed) {
  namespace deleted = records::class_deleted;
  record_builder out(deleted::layout);
  out.set(deleted::deleted_class, class_index).set(deleted::former_symbol, former_symbol);
  const int payload = append_record(code_class_deleted, out);
  if (pieces_removed >= 0) keep_undo_note(payload, class_index, pieces_removed);
}

void record_game_saved() {
  record_builder out(records::game_saved::layout);
  append_record(code_game_saved, out);
}

int record_die_roll(int sides, std::span<const int> results) {
  return record_die_roll(sides, static_cast<int>(std::min<std::size_t>(results.size(), most_dice + 1)),
                         [&results](int die, int) { return results[static_cast<std::size_t>(die)]; });
}

int record_die_roll(int sides, int count, const std::function<int(int die, int at)>& roll) {
  namespace dice = records::die_roll;
  if (count < 1 || count > most_dice) return -1;
  // The results go in once the record stands: each die is rolled knowing where its result lies.
  record_builder out(dice::layout);
  out.set(dice::dice, count).set(dice::sides, sides).set(dice::comment_flag, 0);  // no comment yet
  const int at = append_record(code_die_roll, out);
  for (int die = 0; die < count; ++die) {
    const int value_at = at < 0 ? -1 : at + static_cast<int>(out.offset(dice::result, static_cast<std::size_t>(die)));
    const int value = roll(die, value_at);
    if (value_at < 0) continue;
    encode_record_field(dice::result, value, &history_buffer[static_cast<std::size_t>(value_at)]);
  }
  return at < 0 ? -1 : at + static_cast<int>(out.offset(dice::comment_flag));
}

bool record_comment(int kind, const WString& text) {
  namespace comment = records::comment;
  if (text.length() > static_cast<std::size_t>(history_largest_number)) return false;
  record_builder out(comment::layout);
  out.set(comment::author, !logged_on_as_player() ? comment::by_nobody : history_player_byte()).set(comment::kind, kind);
  out.set_text(comment::text, std::string_view(text.c_str(), text.length()));
  return append_record(code_comment, out) >= 0;
}
