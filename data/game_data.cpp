#include "data/game_data.h"

#include <cstdlib>
#include <numeric>

#include "data/board_data.h"
#include "data/facing_sets.h"
#include "data/flips.h"
#include "data/growth.h"
#include "data/history_pieces.h"
#include "data/line_of_sight.h"
#include "data/players.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "data/record_hooks.h"
#include "data/stack_defs.h"
#include "data/symbol_data.h"
#include "data/turns.h"
#include "data/word_bytes.h"
#include "data/visibility.h"

namespace {

// The rooms above the records, reached through their hooks (data/record_hooks.h).
void show_records_info_box(const WString& caption, const WString& text) {
  if (record_message_boxes.info) record_message_boxes.info(caption, text);
}
void show_records_error_box(const WString& caption, const WString& text) {
  if (record_message_boxes.error) record_message_boxes.error(caption, text);
}
void report_records_unit_creation_error(const WString& text) {
  if (record_message_boxes.unit_creation_error) record_message_boxes.unit_creation_error(text);
}
void report_records_memory_error(const WString& text) {
  if (record_message_boxes.memory_error) record_message_boxes.memory_error(text);
}
void redraw_board_view() {
  if (record_board_view.redraw) record_board_view.redraw();
}

pool_struct pool_end_record() {
  pool_struct end{};
  end.piece_count = pool_end;
  end.deck_state = new_deck_state;
  return end;
}

// Index of the record that ends the array (its size when the end record is missing).
template <class T, class IsEnd>
int end_index(const std::vector<T>& records, IsEnd is_end) {
  for (std::size_t i = 0; i < records.size(); ++i)
    if (is_end(records[i])) return static_cast<int>(i);
  return static_cast<int>(records.size());
}

int class_end_index() {
  return end_index(class_array, [](const class_struct& c) { return is_end_record(c); });
}

int piece_end_index() {
  return end_index(piece_array, [](const piece_struct& p) { return is_end_record(p); });
}

int pool_end_index() {
  return end_index(pool_array, [](const pool_struct& p) { return p.piece_count == pool_end; });
}

// Without any piece array the game cannot go on.
[[noreturn]] void piece_array_lost() {
  report_records_unit_creation_error("FATAL ERROR: Units array NOT ALLOCATED.  Exiting game!");
  std::exit(EXIT_FAILURE);
}

}  // namespace

class_struct class_end_record() {
  class_struct end{};
  end.symbol = class_end;
  end.hidden_symbol = no_hidden_symbol;
  return end;
}

piece_struct piece_end_record() {
  piece_struct end{};
  end.location = location_end;
  return end;
}

bool before_class_end(int c) { return c >= 0 && c < class_end_index(); }
int piece_records_before_end() { return piece_end_index(); }
int counted_piece_records() { return std::clamp<int>(piece_count, 0, static_cast<int>(piece_array.size())); }
void count_pieces_to_array_end() {
  piece_count = piece_array.empty() ? 0 : static_cast<std::int32_t>(piece_array.size()) - 1;
}
void count_pieces_to_end_record() { piece_count = piece_end_index(); }
bool on_a_cell(const piece_struct& piece) { return !in_a_pool(piece) && on_board(piece.location); }
int pool_records() { return pool_end_index(); }
int class_records() { return class_end_index(); }
bool valid_pool(int pool) { return pool >= 0 && pool < pool_end_index(); }

WString value_text(const std::uint8_t (&values)[8][4], const std::uint8_t (&kinds)[8], int slot) {
  if (slot < 0 || slot >= 8 || kinds[slot] < value_kind_number || kinds[slot] > value_kind_yes_no) return WString();
  return slot_value_text(values[slot], kinds[slot]);
}

WString slot_value_text(const std::uint8_t* v, int kind) {
  switch (kind) {
    case value_kind_number: return WString::format("%d", join_word(v[0], v[1], v[2], v[3]));
    case value_kind_yes_no: return v[0] != 0 ? "Yes" : "No";
    default: {
      std::size_t length = 0;
      while (length < 4 && v[length] != 0) ++length;
      return WString(reinterpret_cast<const char*>(v), length);
    }
  }
}

// ---- classes ---------------------------------------------------------------------

namespace {

constexpr const char* classes_kept_for_replay =
    "\n\r\n\rEvery class record holds a class in the game, or a deleted class\n\r"
    "that the replay still names, so that it shows that class's pieces\n\r"
    "as they were.  Undo can bring back a class deleted without pieces.\n\r"
    "Replay > Clear Replay frees those records.  Nothing has been changed.";

// The free class slots: a deleted class keeps its data until its slot is reused, and its
// slot while the history names it, for replay shows the history's pieces of that class
// with the slot's owner, hidden symbol and name, and undo may bring a class deleted
// without pieces back into it (one deleted with its pieces stays deleted).
struct free_class_slots {
  int first_reusable = -1;  // the first a new class may take
  int reusable = 0;
  bool kept_for_replay = false;  // a free slot the history names was passed over
};
// The slots before `end`; with first_only, up to the first a new class may take.
free_class_slots find_free_class_slots(int end, bool first_only) {
  free_class_slots found;
  const history_piece_names* names = nullptr;  // the history is asked at the first free slot
  for (int i = 0; i < end; ++i) {
    if (!is_free_record(class_array[static_cast<std::size_t>(i)])) continue;
    if (!names) names = &history_named_pieces();
    if (names_class(*names, i)) {
      found.kept_for_replay = true;
      continue;
    }
    if (found.first_reusable < 0) found.first_reusable = i;
    ++found.reusable;
    if (first_only) break;
  }
  return found;
}

}  // namespace

int reusable_class_slots() { return find_free_class_slots(class_end_index(), false).reusable; }

int add_class() {
  if (class_array.empty()) {
    if (!resize_records(class_array, 2)) {
      show_records_info_box("FATAL Memory allocation error", "Can not allocate array for new class.");
      return -1;
    }
    init_class(0);
    class_array[1] = class_end_record();
    return 0;
  }
  int end = class_end_index();
  const free_class_slots slots = find_free_class_slots(end, true);
  if (slots.first_reusable >= 0) return slots.first_reusable;
  if (end >= max_classes) {
    // Free slots passed over are kept for deleted classes the history names: say so, and
    // how they are given up, or the player sees a full game with classes missing.
    show_records_info_box("Limit Error", WString("The maximum 30000 classes have already been defined.") +
                                             (slots.kept_for_replay ? classes_kept_for_replay : ""));
    return -1;
  }
  if (!resize_records(class_array, static_cast<std::size_t>(end) + 2)) {
    show_records_info_box("Memory allocation error", "Can not allocate temp array for new class.");
    return -1;
  }
  class_array[end + 1] = class_end_record();
  init_class(end);
  game_changed = 1;
  return end;
}

void keep_named_class_slots(const std::vector<class_struct>& former) {
  const int end = class_end_index();
  const int former_end = end_index(former, [](const class_struct& c) { return is_end_record(c); });
  const history_piece_names& names = history_named_pieces();
  int last = -1;
  for (int c = end; c < former_end; ++c)
    if (names_class(names, c)) last = c;
  if (last < 0 || ensure_class_capacity(last) == 0) return;
  for (int c = end; c <= last; ++c) {
    if (!names_class(names, c)) continue;
    class_struct& kept = class_array[static_cast<std::size_t>(c)];
    kept = former[static_cast<std::size_t>(c)];
    kept.symbol = class_free;
  }
}

void init_class(int c) {
  if (!in_class_array(c)) return;
  class_struct& target = class_array[c];
  target = class_struct{};
  target.hidden_symbol = no_hidden_symbol;
  target.symbol = class_free;
  if (c == 0) return;
  // A new class starts as a copy of the last ordinary class in use.
  for (int i = static_cast<int>(class_array.size()) - 1; i >= 0; --i) {
    const class_struct& source = class_array[i];
    if (i == c || is_free_record(source) || is_end_record(source)) continue;
    if (source.value_kinds[0] == card_value_kind) continue;
    std::memcpy(target.values, source.values, sizeof target.values);
    std::memcpy(target.value_kinds, source.value_kinds, sizeof target.value_kinds);
    std::memcpy(target.name, source.name, 25);
    target.name[25] = 0;
    target.symbol = source.symbol;
    target.owner = source.owner;
    target.facing_set = source.facing_set;
    return;
  }
}

int ensure_class_capacity(int c) {
  if (c < 0 || c >= max_classes) return 0;
  int end = class_end_index();
  if (c < end) return 1;
  if (!resize_records(class_array, static_cast<std::size_t>(c) + 2)) {
    report_records_memory_error("CLASSES");
    return 0;
  }
  for (int i = end; i <= c; ++i) {
    class_array[i] = class_struct{};
    class_array[i].symbol = class_free;
    class_array[i].hidden_symbol = no_hidden_symbol;
  }
  class_array[c + 1] = class_end_record();
  return 2;
}

void free_piece_record(int p) {
  if (!before_piece_end(p)) return;
  piece_struct& piece = piece_array[p];
  if (is_free_record(piece)) return;
  if (in_a_pool(piece)) {
    lower_pool_count(piece.location);
  } else {
    lower_hex_piece_count(piece.location);
  }
  // Not mark_piece_free: a deleted class's pooled pieces have always kept the flag in their
  // freed records. The game file writes those flags as they are, and a history started
  // later records such a record as pooled; clearing it would change what those files hold.
  piece.location = location_free;
}

int free_pieces_of_class(int c) {
  int freed = 0;
  for (int p = 0; p < counted_piece_records(); ++p)
    if (!is_free_record(piece_array[p]) && piece_array[p].class_index == c) {
      free_piece_record(p);
      ++freed;
    }
  return freed;
}

int delete_class(int c) {
  if (!before_class_end(c)) return 0;
  class_struct& doomed = class_array[c];
  int symbol = doomed.symbol;
  int affected = 0;
  for (int p = 0; p < counted_piece_records(); ++p)
    if (!is_free_record(piece_array[p]) && piece_array[p].class_index == c) ++affected;

  // Undo brings back a class deleted without pieces; one deleted with pieces stays gone
  // with them, for the replay has to go on showing them leave with it.
  const WString undo_text =
      affected == 0 ? WString("\n\r\n\rAs long as no further classes are defined, and the game is NOT SAVED, ") +
                          "\n\rthe UNDO command may be used to restore the class.  However, pieces removed " +
                          "\n\rby this operation are gone for good - UNDO will not return them to the game. " +
                          "\n\rUNDO will also not restore any flip or stack definitions deleted because they  " +
                          "\n\rwere linked to this class."
                    : WString("\n\r\n\rPieces removed by this operation are gone for good, and so is the class: ") +
                          "\n\rUNDO can not restore a class whose pieces were removed with it, nor any " +
                          "\n\rflip or stack definitions deleted because they were linked to this class.";
  WString text = "Please confirm that the class:  " + record_text(doomed.name) + "  should be deleted." +
                 "\n\r\n\rIf this class is deleted, all pieces of this class will be immediately \n\rremoved from the game.  (" +
                 WString::format("%i", affected) + " pieces affected)" + undo_text +
                 "\n\r\n\rClick OK to remove the class, or Cancel to abort the operation ";
  if (!record_message_boxes.confirm || !record_message_boxes.confirm("Confirm Class Deletion", text)) return 0;

  const int removed = free_pieces_of_class(c);
  // The definitions tied to the class go; the end records stay.
  std::erase_if(stack_def_array,
                [c](const stack_def_struct& d) { return d.stack_symbol != stack_def_end && d.required_class == c; });
  remove_class_flip_definitions(c);

  doomed.symbol = class_free;  // the rest stays, so Undo can restore the class
  if (record_history_entries.class_deleted) record_history_entries.class_deleted(c, symbol, removed);
  redraw_board_view();
  game_changed = 1;
  return 1;
}

void open_class_form(int c) {
  if (record_editor_forms.edit_class) record_editor_forms.edit_class(c);
  game_changed = 1;
}

// ---- pieces ----------------------------------------------------------------------

namespace {

constexpr const char* full_game = "Max 32000 Units Already Defined";
constexpr const char* records_kept_for_undo =
    "\n\r\n\rEvery piece record holds a piece in the game, or a removed piece\n\r"
    "that the replay still names so that Undo can bring it back.\n\r"
    "Replay > Clear Replay frees those records.  Nothing has been changed.";

// A new record in the end record's place, the end record after it.
int add_piece_at_end(int end) {
  if (end >= max_pieces) {
    // Free records the walk passed over are kept for pieces the history names: say so,
    // and how they are given up, or the player sees a full game with pieces missing.
    const bool kept_for_undo = std::any_of(piece_array.begin(), piece_array.begin() + end,
                                           [](const piece_struct& p) { return is_free_record(p); });
    report_records_unit_creation_error(WString(full_game) + (kept_for_undo ? records_kept_for_undo : ""));
    return -1;
  }
  const bool had_end_record = in_piece_array(end);
  const piece_struct old_end = had_end_record ? piece_array[static_cast<std::size_t>(end)] : piece_end_record();
  piece_count = end;
  if (!resize_records(piece_array, static_cast<std::size_t>(end) + 2)) {
    report_records_unit_creation_error("Can't Add Unit");
    return -1;
  }
  init_piece(end);
  // The end record moves on as it was, byte for byte: a game whose new pieces are taken
  // back (an undone placing) saves as it did before they were made.
  piece_array[end + 1] = had_end_record ? old_end : piece_end_record();
  piece_array[end + 1].location = location_end;
  piece_count = end + 1;
  game_changed = 1;
  return end;
}

}  // namespace

int add_piece() { return add_piece_from(0); }

int add_piece_from(int first_unchecked) {
  if (piece_array.empty()) {
    if (!resize_records(piece_array, 2)) piece_array_lost();
    piece_count = 0;
    init_piece(0);
    piece_array[1] = piece_end_record();
    piece_count = 1;
    game_changed = 1;
    return 0;
  }
  // One walk to the first free record or the end record, whichever comes first.
  const int records = static_cast<int>(piece_array.size());
  int end = -1;
  // A freed record that the history still names stays its piece's: undo may make that
  // piece again in it, and replay and a saved game read the history by its index. The
  // history is asked once, at the first free record.
  const history_piece_names* names = nullptr;
  const auto named = [&names](int i) {
    if (!names) names = &history_named_pieces();
    return names_piece(*names, i);
  };
  for (int i = std::clamp(first_unchecked, 0, records); i < records && end < 0; ++i) {
    if (is_free_record(piece_array[i]) && !named(i)) {
      init_piece(i);
      game_changed = 1;
      return i;
    }
    if (is_end_record(piece_array[i])) end = i;
  }
  // No end record after the records taken as in use: the caller was wrong, walk them all.
  if (end < 0) return first_unchecked > 0 ? add_piece_from(0) : add_piece_at_end(records);
  return add_piece_at_end(end);
}

void init_piece(int p) {
  if (!in_piece_array(p)) return;
  piece_struct& target = piece_array[p];
  std::memset(target.name, 0, sizeof target.name);
  target.class_index = 0;
  std::memset(target.values, 0, sizeof target.values);
  std::memset(target.value_kinds, 0, sizeof target.value_kinds);
  // A new piece takes the values of the last piece in use that is not a card.
  const int last = counted_piece_records() - 1;
  for (int i = last; i >= 0; --i) {
    const piece_struct& source = piece_array[i];
    if (is_end_record(source)) continue;
    if (i == p || is_free_record(source) || is_card(source)) continue;
    std::memcpy(target.values, source.values, sizeof target.values);
    std::memcpy(target.value_kinds, source.value_kinds, sizeof target.value_kinds);
    break;
  }
  target.hidden = not_hidden;
  target.spare = 0;
  target.location = location_free;
  target.flags = 0;
  target.facing = 0;
}

void resize_piece_array(int p) {
  if (p < 0 || p >= max_pieces) return;
  int end = piece_end_index();
  if (!resize_records(piece_array, static_cast<std::size_t>(p) + 2)) {
    if (!in_piece_array(end)) piece_array_lost();
    report_records_memory_error("UNITS");
    return;
  }
  for (int i = end; i <= p; ++i) {
    piece_array[i] = piece_struct{};
    piece_array[i].location = location_free;
  }
  piece_array[p + 1] = piece_end_record();
  piece_count = p + 1;
}

int ensure_piece_capacity(int p) {
  if (p < 0 || p >= max_pieces) return 0;
  if (p < piece_end_index() && !piece_array.empty()) return 1;
  resize_piece_array(p);
  return piece_count == p + 1 ? 2 : 0;
}

void open_edit_piece_form(int p) {
  if (record_editor_forms.edit_piece) record_editor_forms.edit_piece(p);
  game_changed = 1;
}

void remove_piece_from_board(int p) {
  if (!before_piece_end(p)) return;
  const int cell = piece_array[p].location;
  const bool was_pooled = in_a_pool(piece_array[p]);

  // Where the piece goes is the play room's question (the removal form, by the preferences).
  const piece_removal removal = record_editor_forms.ask_removal ? record_editor_forms.ask_removal(p) : piece_removal{};
  const int remove_choice = removal.choice;
  const int remove_target_pool = removal.pool;
  if (remove_choice != removal_out_of_game && remove_choice != removal_to_pool) return;  // cancelled

  if (record_history_entries.piece_removed) record_history_entries.piece_removed(p, cell, remove_choice, remove_target_pool);
  piece_struct& piece = piece_array[p];
  if (was_pooled) {
    // A piece taken out of a pool leaves that pool's count, not a cell's.
    lower_pool_count(cell);
    piece.flags &= static_cast<std::uint8_t>(~flag_in_pool);
  } else {
    lower_hex_piece_count(cell);
  }
  if (remove_choice == removal_to_pool) {
    piece.location = remove_target_pool;
    piece.flags |= flag_in_pool;
    ++pool_array[remove_target_pool].piece_count;
  } else {
    mark_piece_free(piece);
  }
  if (record_board_view.piece_left) record_board_view.piece_left(p);
  game_changed = 1;
}

void move_piece_in_array(int from, int to, bool record) {
  if (!before_piece_end(to) || to == from || !before_piece_end(from)) return;
  piece_swap_slots[0] = piece_array[from];
  if (to < from) {
    for (int i = from - 1; i >= to; --i) {
      piece_swap_slots[1] = piece_array[i];
      piece_array[i + 1] = piece_swap_slots[1];
    }
  } else {
    for (int i = from + 1; i <= to; ++i) {
      piece_swap_slots[1] = piece_array[i];
      piece_array[i - 1] = piece_swap_slots[1];
    }
  }
  piece_array[to] = piece_swap_slots[0];
  piece_array[to].name[25] = 0;
  if (record && record_history_entries.piece_order_changed) record_history_entries.piece_order_changed(from, to);
  game_changed = 1;
}

int piece_records_saved() {
  const int end = std::min(piece_end_index(), static_cast<int>(piece_array.size()));
  int kept = end;
  // The history is asked only when a free record ends the array.
  if (kept == 0 || !is_free_record(piece_array[static_cast<std::size_t>(kept - 1)])) return kept;
  const int named_extent = history_named_pieces().extent;
  while (kept > named_extent && is_free_record(piece_array[static_cast<std::size_t>(kept - 1)])) --kept;
  return kept;
}

void move_pieces_to_array_end(std::vector<int> order) {
  const int last = piece_records_saved() - 1;
  const std::size_t n = order.size();
  for (std::size_t i = 0; i < n; ++i) {
    const int piece = order[i];
    if (piece < 0) continue;
    move_piece_in_array(piece, last, true);
    // The pieces behind the one moved came down a place.
    for (std::size_t j = i + 1; j < n; ++j)
      if (order[j] > piece) --order[j];
  }
}

void bring_class_to_top() {
  const int chosen = record_editor_forms.pick_class ? record_editor_forms.pick_class() : -1;
  if (chosen == -1) return;
  mark_class_on_top(chosen);
  redraw_board_view();
  game_changed = 1;
}

void mark_class_on_top(int chosen) {
  // One walk of the pieces in stacking order, cell by cell.
  std::vector<std::int32_t> last_marked(static_cast<std::size_t>(std::max(hex_count, 0)), -1);
  std::vector<bool> has_chosen(last_marked.size(), false);
  for (int p = 0; p < counted_piece_records(); ++p) {
    piece_struct& piece = piece_array[p];
    int cell = piece.location;
    if (!on_a_cell(piece)) continue;
    if (static_cast<std::size_t>(cell) >= hex_piece_counts.size() || hex_piece_counts[cell] == 0) continue;
    if (piece.class_index == chosen) {
      piece.flags |= flag_on_top;
      has_chosen[cell] = true;
    } else if (piece.flags & flag_on_top) {
      piece.flags &= static_cast<std::uint8_t>(~flag_on_top);
      last_marked[cell] = p;
    }
  }
  // A cell without the chosen class keeps its last marked piece of another class.
  for (std::size_t cell = 0; cell < last_marked.size(); ++cell)
    if (!has_chosen[cell] && last_marked[cell] >= 0) piece_array[last_marked[cell]].flags |= flag_on_top;
}

// ---- pools -----------------------------------------------------------------------

bool check_pool_room(int pool, int more) {
  if (!valid_pool(pool)) return false;
  const pool_struct& record = pool_array[pool];
  if (record.piece_count <= pool_piece_limit - more) return true;
  show_records_info_box("Pool Full", "The pool  " + record_text(record.name) + "  holds " +
                                 WString::format("%i", record.piece_count) + " pieces.  A pool can hold no more than " +
                                 WString::format("%i", pool_piece_limit) +
                                 ",  \n\rso no more pieces can be put into it.");
  return false;
}

int add_pool() {
  const int end = pool_array.empty() ? 0 : pool_end_index();
  for (int i = 0; i < end; ++i)
    if (pool_array[i].piece_count == pool_free) return i;
  return append_pool();
}

int append_pool() {
  const int end = pool_array.empty() ? 0 : pool_end_index();
  if (!resize_records(pool_array, static_cast<std::size_t>(end) + 2)) {
    show_records_error_box("Memory Allocation Error", "A new pool could not be allocated.  \n\rOperation aborted.");
    return -1;
  }
  pool_array[end] = pool_struct{};
  pool_array[end].piece_count = 0;
  pool_array[end].deck_state = new_deck_state;
  pool_array[end + 1] = pool_end_record();
  return end;
}

void swap_pool_records(int a, int b) {
  if (a == b || !valid_pool(a) || !valid_pool(b)) return;
  std::swap(pool_array[a], pool_array[b]);
  // A pooled piece names its pool by index: the pieces follow their record.
  for (int p = 0; p < counted_piece_records(); ++p) {
    piece_struct& piece = piece_array[p];
    if (!in_a_pool(piece)) continue;
    if (piece.location == a) piece.location = b;
    else if (piece.location == b) piece.location = a;
  }
}

// ---- the placement list ----------------------------------------------------------

int placement_entries() {
  int n = 0;
  while (n < static_cast<int>(placement_list.size()) && n < max_placement_entries &&
         placement_list[n].count != -1)
    ++n;
  return n;
}

int add_selection_entry() {
  if (placement_list.empty()) {
    if (!resize_records(placement_list, 2)) return -1;
    placement_list[0] = {0, 0, 0};
    placement_list[1] = {-1, -1, 0};
    return 0;
  }
  int used = placement_entries();
  // The list never holds more than its 100 entries and an end entry.
  std::size_t wanted = static_cast<std::size_t>(std::min(used + 2, max_placement_entries + 1));
  if (wanted > placement_list.size() && !resize_records(placement_list, wanted)) return -1;
  if (used >= max_placement_entries - 1) return max_placement_entries - 1;
  placement_list[used + 1] = {-1, -1, 0};
  return used;
}

int count_selected_in_pool(int pool) {
  int count = 0;
  for (int i = 0; i < static_cast<int>(placement_list.size()) && i < max_placement_entries; ++i) {
    const placement_entry& entry = placement_list[i];
    if (entry.count == -1) break;
    if (!before_piece_end(entry.item)) continue;
    const piece_struct& piece = piece_array[entry.item];
    if (held_in_pool(piece, pool)) ++count;
  }
  return count;
}

bool find_selected_piece(int p) {
  for (int i = 0; i < static_cast<int>(placement_list.size()) && i < max_placement_entries; ++i) {
    const placement_entry& entry = placement_list[i];
    if (entry.count == -1 || entry.item == -1) break;
    if (entry.item == p) return true;
  }
  return false;
}

// ---- list texts ------------------------------------------------------------------

namespace {

WString class_name_of(const piece_struct& piece) {
  return before_class_end(piece.class_index) ? record_text(class_array[piece.class_index].name) : WString();
}

int owner_of(const piece_struct& piece) {
  return before_class_end(piece.class_index) ? class_array[piece.class_index].owner : owner_all_players;
}

}  // namespace

WString piece_list_text(int p) {
  if (!before_piece_end(p)) return WString();
  const piece_struct& piece = piece_array[p];
  if (pooled_piece_visibility(p) < visible_class) return "Unknown (" + player_name(owner_of(piece)) + ")";
  WString text = record_text(piece.name) + "  " + class_name_of(piece) + "  " + value_text(piece.values, piece.value_kinds, 0);
  for (int slot = 1; slot < 8; ++slot) {
    WString value = value_text(piece.values, piece.value_kinds, slot);
    if (!value.empty()) text += "-" + value;
  }
  return text;
}

WString piece_pool_list_text(int p) {
  if (!before_piece_end(p)) return WString();
  const piece_struct& piece = piece_array[p];
  WString text = pooled_piece_visibility(p) < visible_class ? "Unknown " + player_name(owner_of(piece))
                                                 : record_text(piece.name) + "  " + class_name_of(piece);
  WString pool = valid_pool(piece.location) ? record_text(pool_array[piece.location].name) : WString();
  return text + "  [" + pool + "]";
}

// ---- releasing and resetting -----------------------------------------------------

void free_symbol_data() {
  loaded_symbol_set = symbol_set_state{};  // arrays, strips, base bitmaps; symbol_set_info all 0
  if (symbol_data_freed) symbol_data_freed();
}

void free_board_data() {
  // The base-map list stays: it belongs to the board file's companion list, which the
  // board loader replaces on its own.
  release_board_lists();
}

void free_game_data() {
  class_array.clear();
  piece_array.clear();
  piece_count = 0;
  facing_set_array.clear();
  player_array.clear();
  flip_def_array.clear();
  pool_array.clear();
  stack_def_array.clear();
  turn_name_array.clear();
  if (game_data_freed) game_data_freed();
}

void reset_game_data() {
  free_game_data();
  if (!resize_records(piece_array, 1)) piece_array_lost();
  piece_array[0] = piece_end_record();
  piece_count = 0;
  class_array = {class_end_record()};
  facing_set_array = {facing_set_struct{}};
  player_array = {player_struct{}};
  flip_def_array = {flip_def_struct{flip_def_end, 0}};
  pool_array = {pool_end_record()};
  stack_def_array = {stack_def_struct{stack_def_end, no_required_class, {2, 2, 2}, owner_all_players}};

  // A new game starts at turn 0, whatever turn the game before it had reached; the
  // history's header records it.
  game_turn = 0;

  turn_name_slot setup{};
  std::memcpy(setup.data(), "Set-up", 6);
  turn_name_array = {setup, turn_name_slot{}};

  std::memset(class_value_names, 0, sizeof class_value_names);
  std::memset(piece_value_names, 0, sizeof piece_value_names);

  use_terrain_elevations = reserved_game_byte = 0;
  // The dice, the drawing options and the switches of a game (data/preferences.h).
  apply_new_game_preferences();
  // The rooms above: the board view, the plays under way, the history (its header reads
  // the empty records and the turn), the card windows and sets, the info pages.
  if (game_data_reset) game_data_reset();
}
