/*
 * Counts pieces by class for the totals form and formats the counts as list rows.
 * piece_totals_rows walks every piece in the game, drops those outside the filter, and adds to
 * per-class board and pool counters. It then emits one padded row for each class with a count. The
 * form rebuilds the whole list from its current choices whenever the player choice or either
 * checkbox changes.
 */
#include "pieces/piece_totals_form.h"

#include <cstddef>

#include "data/game_data.h"
#include "data/preferences.h"
#include "pieces/class_picker_lists.h"
#include "players/players_services.h"

namespace {

constexpr std::size_t count_column = 16;  // the class name starts here unless the counts run past it
constexpr std::size_t name_length = 25;

// Numbers, texts and yes/no are values; any other kind byte (a marker's slots, a card's
// set) is not.
bool has_value(const class_struct& c) {
  for (std::uint8_t kind : c.value_kinds)
    if (kind >= value_kind_number && kind <= value_kind_yes_no) return true;
  return false;
}

// Per-class counts, indexed by class index.
struct class_totals {
  int on_board = 0;
  int in_pools = 0;
};

}  // namespace

WString piece_totals_row(int on_board, int in_pools, bool board_only, const WString& name) {
  // For example, 3 on the board and 2 in pools gives " 3 / 2" (6 characters), which is padded with
  // 10 blanks to column 16 before the name; with board_only, 12 gives "   12".
  WString row = board_only ? WString::format("   %d", on_board) : WString::format(" %d / %d", on_board, in_pools);
  while (row.length() < count_column) row += ' ';
  return row + name.substr(0, name_length);
}

std::vector<WString> piece_totals_rows(const piece_totals_filter& filter) {
  std::vector<WString> rows;
  rows.emplace_back(filter.board_only ? "On Board        Class Name" : "Board/Pools     Class Name");
  rows.emplace_back("  ");

  const int classes = class_records();
  // Pieces whose class index lies outside 0 to classes - 1 are skipped below rather than indexing
  // past the end.
  std::vector<class_totals> totals(static_cast<std::size_t>(classes));
  // Row 0 gives -1, which skips the owner test; row i + 1 gives player i.
  const int chosen_player = filter.player_row - 1;  // -1: every player
  for_each_piece_in_game([&](int p) {
    const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    if (piece.class_index < 0 || piece.class_index >= classes) return;
    // A piece the player sees only in part is not counted: its class would give it away.
    if (piece_visibility(p) != visible_all) return;
    const class_struct& c = class_array[static_cast<std::size_t>(piece.class_index)];
    // A class open to all players belongs to no single one of them.
    if (chosen_player >= 0 && c.owner != chosen_player) return;
    if (filter.only_valued && !has_value(c)) return;
    class_totals& t = totals[static_cast<std::size_t>(piece.class_index)];
    // A pooled piece is counted only when the pools are included.
    if (!in_a_pool(piece)) ++t.on_board;
    else if (!filter.board_only) ++t.in_pools;
  });

  // Two heading rows; if no class row follows them, the no-match message is added.
  const std::size_t headings = rows.size();
  for (int k = 0; k < classes; ++k) {
    const class_totals& t = totals[static_cast<std::size_t>(k)];
    // Classes with no counted piece get no row.
    if (t.on_board == 0 && t.in_pools == 0) continue;
    rows.push_back(piece_totals_row(t.on_board, t.in_pools, filter.board_only,
                                    record_text(class_array[static_cast<std::size_t>(k)].name)));
  }
  if (rows.size() == headings) rows.emplace_back("No pieces found matching criteria");
  return rows;
}

void TotalOfUnitsOnMap::connect_control_events(bool connect) {
  wire(connect, *PlayerList, SelectEvent, &TotalOfUnitsOnMap::PlayerList_select);
  wire(connect, *checkbox_1, ClickEvent, &TotalOfUnitsOnMap::checkbox_1_click);
  wire(connect, *checkbox_2, ClickEvent, &TotalOfUnitsOnMap::checkbox_2_click);
  wire(connect, *OK, ClickEvent, &TotalOfUnitsOnMap::OK_click);
}

void TotalOfUnitsOnMap::form_created() {
  set_back_color(form_back_color);
  // Row 0 is "All Players" and row i + 1 is player i, matching piece_totals_filter::player_row.
  PlayerList->add("All Players");
  const int players = count_players();
  for (int i = 0; i < players; ++i) PlayerList->add(player_name(i));
  player_row_ = 0;
  PlayerList->select(0);
  // The same defaults as piece_totals_filter: only valued classes, pools included.
  checkbox_1->set_checked(true);
  checkbox_2->set_checked(false);
  fill_list();
}

void TotalOfUnitsOnMap::fill_list() {
  piece_totals_filter filter;
  filter.player_row = player_row_;
  filter.only_valued = checkbox_1->checked();
  filter.board_only = checkbox_2->checked();
  lb_1->clear();
  for (const WString& row : piece_totals_rows(filter)) lb_1->add(row);
}

bool TotalOfUnitsOnMap::PlayerList_select(WWindow&, WObject&, WEventData&) {
  const int row = PlayerList->selected();
  // A negative selection, meaning no row is selected, falls back to all players.
  player_row_ = row < 0 ? 0 : row;
  fill_list();
  return true;
}

bool TotalOfUnitsOnMap::checkbox_1_click(WWindow&, WObject&, WEventData&) {
  fill_list();
  return true;
}

bool TotalOfUnitsOnMap::checkbox_2_click(WWindow&, WObject&, WEventData&) {
  fill_list();
  return true;
}

bool TotalOfUnitsOnMap::OK_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}
