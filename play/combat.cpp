// Picking a combat, taking groups back, finishing it, and the summary's totals.
#include "play/combat.h"

#include <algorithm>

#include "board/cell_pieces.h"
#include "board/info_boxes.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "data/word_bytes.h"
#include "history/history_services.h"
#include "history/recorders.h"
#include "play/combat_summary_form.h"
#include "play/dice_roller_form.h"
#include "play/play_state.h"

namespace {

// The entries of a list before its end marker, at most `room`.
template <std::size_t N>
int listed(const std::array<std::int32_t, N>& list, std::size_t from, int room) {
  // Counts from `from` until a -1, the room or the array's end, whichever comes first: {4, 9, -1,
  // 7} from 0 with room 10 gives 2, and the 7 after the marker is never seen.
  int n = 0;
  while (n < room && from + static_cast<std::size_t>(n) < N && list[from + static_cast<std::size_t>(n)] != -1) ++n;
  return n;
}

int attackers_listed() { return listed(attacker_list, 0, combat_list_room); }
int defenders_listed() { return listed(defender_list, 0, combat_list_room); }
// Pieces in moving_pieces start at entry 1, so the count starts there and entry 0 is never read.
int moving_listed() { return listed(moving_pieces, 1, most_moving_pieces); }

// A piece's cell, or -1 for an index past the pieces or a piece that stands on none.
std::int32_t cell_of(std::int32_t p) {
  if (!in_piece_array(p)) return -1;
  const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
  if (!on_a_cell(piece)) return -1;
  return piece.location;
}

// Adds the cell to the distinct cells in order of first appearance, up to the limit.
void note_cell(std::vector<std::int32_t>& cells, std::int32_t cell, int limit) {
  // A negative cell (a piece on no cell) is skipped, and cells 7, 3, 7 give {7, 3}. Once the limit
  // is reached, any further cell is dropped even if it is new.
  if (cell < 0 || static_cast<int>(cells.size()) >= limit) return;
  if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
}

// The cells of every picked piece, attackers first, at most the redrawn limit.
std::vector<std::int32_t> picked_cells() {
  std::vector<std::int32_t> cells;
  for (int i = 0, n = attackers_listed(); i < n; ++i)
    note_cell(cells, cell_of(attacker_list[static_cast<std::size_t>(i)]), combat_redrawn_cells);
  for (int i = 0, n = defenders_listed(); i < n; ++i)
    note_cell(cells, cell_of(defender_list[static_cast<std::size_t>(i)]), combat_redrawn_cells);
  return cells;
}

// Takes the first entry of the piece out of moving_pieces (from entry 1): the later
// entries move up, the last place of its room becomes -1.
void remove_from_moving(std::int32_t piece) {
  // Only the first match is taken out, and the scan stops at the first -1, so a piece past the
  // marker is left alone. With {x, 4, 8, 6, -1}, removing 8 gives {x, 4, 6, -1, ...}.
  for (std::size_t i = 1; i < moving_pieces.size(); ++i) {
    if (moving_pieces[i] == -1) return;
    if (moving_pieces[i] != piece) continue;
    std::move(moving_pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1, moving_pieces.end(),
              moving_pieces.begin() + static_cast<std::ptrdiff_t>(i));
    moving_pieces.back() = -1;
    return;
  }
}


// A total of -1 (none), or any other negative total, is reset to 0 before adding. For example, -1
// then 5 gives 5, then -8 gives -3, then 2 gives 2 rather than -1.
void add_to(std::int64_t& total, std::int32_t value) {
  if (total < 0) total = 0;
  total += value;
}

WString total_text(std::int64_t total) {
  return total < 0 ? WString("-") : WString::format("%lld", static_cast<long long>(total));
}

}  // namespace

int add_combat_group(char side, std::span<const std::int32_t> pieces, bool reveal) {
  std::array<std::int32_t, combat_list_room>& list = side == 'A' ? attacker_list : defender_list;
  int in_list = listed(list, 0, combat_list_room);
  int moving = moving_listed();
  int added = 0;
  for (std::int32_t p : pieces) {
    // A side may fill its list up to most_combat_side, and the shared moving_pieces up to
    // most_moving_pieces. Whichever limit is hit first ends the group and drops its remaining
    // pieces.
    if (in_list >= most_combat_side || moving >= most_moving_pieces) break;
    list[static_cast<std::size_t>(in_list++)] = p;
    moving_pieces[static_cast<std::size_t>(1 + moving++)] = p;
    // An index outside the piece array is still listed; it is only not revealed.
    if (reveal && in_piece_array(p)) piece_array[static_cast<std::size_t>(p)].hidden = not_hidden;
    ++added;
  }
  list[static_cast<std::size_t>(in_list)] = -1;
  moving_pieces[static_cast<std::size_t>(1 + moving)] = -1;
  // The group is recorded even when empty. A last_group_count of 0 then makes the next Undo clear
  // the whole selection instead of taking back an earlier group.
  last_group_count = added;
  last_selection_kind = static_cast<std::uint8_t>(side);
  return added;
}

void undo_combat_selection() {
  if (last_group_count > 0 && (last_selection_kind == 'A' || last_selection_kind == 'D')) {
    std::array<std::int32_t, combat_list_room>& list = last_selection_kind == 'A' ? attacker_list : defender_list;
    const int n = listed(list, 0, combat_list_room);
    std::int32_t last_cell = -1;
    // With 5 entries and a group of 3, entries 2 to 4 are cleared; max guards against a group
    // count larger than the list.
    for (int i = std::max(0, n - last_group_count); i < n; ++i) {
      const std::int32_t p = list[static_cast<std::size_t>(i)];
      last_cell = cell_of(p);
      list[static_cast<std::size_t>(i)] = -1;
      remove_from_moving(p);
    }
    last_group_count = 0;
    last_selection_kind = 0;
    // last_cell ends as the cell of the group's final piece, or -1 when that piece stands on none,
    // and only that cell is redrawn.
    if (last_cell >= 0) redraw_hex(last_cell);
    return;
  }
  // The cells are gathered before the lists are emptied, because afterwards nothing would name
  // them. fill then resets every entry, including moving_pieces' entry 0.
  const std::vector<std::int32_t> cells = picked_cells();
  moving_pieces.fill(-1);
  attacker_list.fill(-1);
  defender_list.fill(-1);
  last_selection_kind = 0;
  last_group_count = 0;
  for (std::int32_t cell : cells) redraw_hex(cell);
}

void finish_combat_selection() {
  // The summary and the record come first, while the lists still hold the combat's pieces; the
  // flags and the clearing follow.
  show_combat_summary();
  record_combat();
  if (dice_form_opens_after_combat()) open_dice_roller();
  for (int i = 0, n = attackers_listed(); i < n; ++i) {
    const std::int32_t p = attacker_list[static_cast<std::size_t>(i)];
    if (in_piece_array(p)) piece_array[static_cast<std::size_t>(p)].flags |= flag_attacked;
  }
  for (int i = 0, n = defenders_listed(); i < n; ++i) {
    const std::int32_t p = defender_list[static_cast<std::size_t>(i)];
    if (in_piece_array(p)) piece_array[static_cast<std::size_t>(p)].flags |= flag_defended;
  }
  const std::vector<std::int32_t> cells = picked_cells();
  // Only the first entries are reset, so the stale entries behind them stay. Every count stops at
  // the first -1, so the lists still read as empty.
  defender_list[0] = -1;
  attacker_list[0] = -1;
  moving_pieces[1] = -1;
  last_selection_kind = 0;
  last_group_count = 0;
  for (std::int32_t cell : cells) redraw_hex(cell);
}

void show_combat_summary() {
  if (combat_class_value_mask == 0 && combat_piece_value_mask == 0) return;
  combat_summary_form summary;
  summary.create_form(nullptr);
}

void open_dice_roller() {
  comment_in_view = WString();
  RollDiceForm roller;
  roller.create_form(nullptr);
}

// ---- the summary's totals ----------------------------------------------------------------

combat_side_totals total_combat_side(std::span<const std::int32_t> list, std::uint8_t class_mask,
                                     std::uint8_t piece_mask) {
  combat_side_totals totals;
  const int classes = class_records();
  std::vector<std::int32_t> cells;
  // Each entry before -1 counts as a piece, even an index past the end record. Only pieces before
  // that record add cells and values.
  for (std::size_t i = 0; i < list.size() && i < static_cast<std::size_t>(combat_list_room); ++i) {
    const std::int32_t p = list[i];
    if (p == -1) break;
    ++totals.pieces;
    // A piece index at or past the end record adds nothing else.
    if (!before_piece_end(p)) continue;
    const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    note_cell(cells, piece.location, combat_list_room);
    const std::int32_t c = piece.class_index;
    const bool class_known = c >= 0 && c < classes;
    // Bit j of each mask chooses slot j, so a class mask of 0b101 adds class slots 0 and 2. A slot
    // adds only when its kind is value_kind_number, and class slots also need a class index below
    // class_records().
    for (int j = 0; j < 8; ++j) {
      if ((class_mask >> j & 1) && class_known) {
        const class_struct& k = class_array[static_cast<std::size_t>(c)];
        if (k.value_kinds[j] == value_kind_number)
          add_to(totals.class_totals[static_cast<std::size_t>(j)], join_word(k.values[j]));
      }
      if ((piece_mask >> j & 1) && piece.value_kinds[j] == value_kind_number)
        add_to(totals.piece_totals[static_cast<std::size_t>(j)], join_word(piece.values[j]));
    }
  }
  totals.cells = static_cast<int>(cells.size());
  return totals;
}

WString combat_side_line(int pieces, int cells, const char* noun) {
  // Plurals are used only above 1, so 0 pieces in 0 cells gives "0 Attacking Piece in 0 Hex".
  return WString::format("%d %s Piece%s in %d Hex%s", pieces, noun, pieces > 1 ? "s" : "", cells, cells > 1 ? "es" : "");
}

std::vector<combat_summary_row> combat_summary_rows(const combat_side_totals& attackers,
                                                    const combat_side_totals& defenders, std::uint8_t class_mask,
                                                    std::uint8_t piece_mask) {
  std::vector<combat_summary_row> rows;
  for (int j = 0; j < 8; ++j)
    if (class_mask >> j & 1)
      rows.push_back({record_text(class_value_names[j]) + " (C)", total_text(attackers.class_totals[static_cast<std::size_t>(j)]),
                      total_text(defenders.class_totals[static_cast<std::size_t>(j)])});
  // The blank row appears only when a class row exists. A class mask of 0b11 and a piece mask of
  // 0b1 give two class rows, the blank one, then one piece row.
  if (!rows.empty()) rows.push_back({" ", "", ""});
  for (int j = 0; j < 8; ++j)
    if (piece_mask >> j & 1)
      rows.push_back({record_text(piece_value_names[j]) + " (U)", total_text(attackers.piece_totals[static_cast<std::size_t>(j)]),
                      total_text(defenders.piece_totals[static_cast<std::size_t>(j)])});
  return rows;
}

std::array<WString, 4> combat_piece_cells(std::int32_t p) {
  // The index is checked against the pieces' end record before the piece is read, and then its
  // class against the classes' end.
  if (!before_piece_end(p)) return {"Unknown Unit", "", "", ""};
  const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
  if (!before_class_end(piece.class_index)) return {"", "Unknown Class", "", ""};
  return {record_text(piece.name), record_text(class_array[static_cast<std::size_t>(piece.class_index)].name),
          class_values_text(piece.class_index), piece_values_text(p)};
}
