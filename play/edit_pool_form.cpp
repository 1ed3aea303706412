/*
 * Implements the force pool editor over the global pool, piece and placement arrays. pool_list
 * shows one row per pool in use, mapped through rows_. piece_list shows the pickable pieces of the
 * selected pool, mapped through pool_row_map, which ends in -1. selected_list mirrors the picks
 * held in placement_list, which always ends in a {-1, -1, 0} entry. Every change rebuilds the
 * affected lists from the arrays instead of patching rows. A transfer takes two steps: its button
 * sets transfer_waiting_, and the next pool selection becomes the destination. Every way of
 * closing passes through close_editor, which recounts all pools and saves the window's place in
 * editor_geometry.
 */
#include "play/edit_pool_form.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <cstddef>
#include <vector>

#include "cards/cards_services.h"
#include "data/game_data.h"
#include "data/interaction_state.h"
#include "data/growth.h"
#include "data/players.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "data/random.h"
#include "history/history_services.h"
#include "history/recorders.h"
#include "platform/wmessagebox.h"
#include "play/placing.h"
#include "play/pool_pick_forms.h"
#include "play/play_state.h"
#include "play/reorder_pools_form.h"
#include "players/players_services.h"
#include "ui/dialog_values.h"
#include "ui/edit_text_form.h"
#include "ui/game_sounds.h"
#include "ui/message_boxes.h"

namespace {


// Where the user left the editor in this run: left, top, width and height; -1 until it
// first closes.
std::array<int, 4> editor_geometry{-1, -1, -1, -1};

// Label colour in normal use; greyed_text replaces it while a transfer waits for its destination.
constexpr WColor normal_text(0, 0, 0);
constexpr WColor greyed_text(128, 128, 128);

// The two captions label_2 swaps between: the rename hint in normal use, the destination hint
// while a transfer waits.
const WString rename_hint = "(Double-Click to edit name)";
const WString destination_hint = "(Pick destination pool)";

// The name entry, captioned for a new pool (a game without a file still asks for its
// own name first, as the entry does for every opener).
class new_pool_name_form : public edit_text_form {
 protected:
  // The caption is set before the base form_created runs, so whatever the base does afterwards
  // runs with this title.
  void form_created() override {
    set_text("Enter New Pool Name");
    edit_text_form::form_created();
  }
};

// Pool numbers index pool_array directly. Callers pass numbers from pools_in_use, rows_, a
// pool_in_use check or add_new_pool.
pool_struct& pool_at(int pool) { return pool_array[static_cast<std::size_t>(pool)]; }

bool in_pool(std::int32_t p, int pool) { return held_in_pool(piece_array[static_cast<std::size_t>(p)], pool); }

// The single test behind piece_list: held in the pool, not already among the picks, and visible at
// least at visible_class. Because picked pieces fail it, they drop out of the piece list once it
// is refilled.
bool selectable(std::int32_t p, int pool) {
  return in_pool(p, pool) && !find_selected_piece(p) && pooled_piece_visibility(p) >= visible_class;
}

// The pool's row: its name, then in brackets the pieces that can be picked from it, or
// "Empty" when it holds none or the player has picked them all, or "Unknown" when what it
// holds is hidden from him.
WString editor_row_text(int pool) {
  // For a pool named Reserves the row reads "Reserves  (" plus the holdings text plus ")", with
  // two spaces before the bracket.
  return record_text(pool_at(pool).name) + "  (" + pool_holdings_text(pool, true) + ")";
}

// Whether a pool in use has the name (letter case significant): a free slot's old name is
// no pool's.
bool pool_named(const WString& name) {
  for (int pool : pools_in_use())
    if (record_text(pool_at(pool).name) == name) return true;
  return false;
}

// The entries of placement_list before its end.
std::vector<placement_entry> picks() {
  std::vector<placement_entry> out;
  // Stops at the end entry, the vector's end or max_placement_entries, whichever comes first. For
  // {1,5,0}, {1,9,0}, {-1,-1,0} it returns two entries.
  for (std::size_t i = 0; i < placement_list.size() && i < static_cast<std::size_t>(max_placement_entries); ++i) {
    const placement_entry& entry = placement_list[i];
    // Either field at -1 marks the end, so a partly cleared entry also ends the list.
    if (entry.count == -1 || entry.item == -1) break;
    out.push_back(entry);
  }
  return out;
}


// placement_list holding just these entries and its end: an empty list is a list still.
void set_picks(const std::vector<placement_entry>& entries) {
  // The whole list is replaced and the end entry appended, so set_picks({}) leaves just the end
  // entry, which picks() reads as empty.
  placement_list = entries;
  placement_list.push_back({-1, -1, 0});
}

// A pooled piece about to leave its pool is no longer counted in it.
void count_out_of_its_pool(const piece_struct& piece) {
  // Lowers the count of the pool that piece.location names, so it must run before location is
  // changed or the piece is freed.
  lower_pool_count(piece.location);
}

void set_usable(WCommandButton& button, bool on) {
  // A button that cannot be used shows greyed, where the user can see it.
  button.enable(on);
}

}  // namespace

// One table serves both values of connect, so a handler listed here is wired and unwired in the
// same way. pool_list takes two events: double-click renames and select changes the pool.
void edit_pool_form::connect_control_events(bool connect) {
  wire(connect, *ok_button, ClickEvent, &edit_pool_form::ok_button_click);
  wire(connect, *newpool_button, ClickEvent, &edit_pool_form::newpool_button_click);
  wire(connect, *clear_all_button, ClickEvent, &edit_pool_form::clear_all_button_click);
  wire(connect, *delete_pool_button, ClickEvent, &edit_pool_form::delete_pool_button_click);
  wire(connect, *random_button, ClickEvent, &edit_pool_form::random_button_click);
  wire(connect, *select_all_button, ClickEvent, &edit_pool_form::select_all_button_click);
  wire(connect, *transfer_button, ClickEvent, &edit_pool_form::transfer_button_click);
  wire(connect, *add_new_pieces_button, ClickEvent, &edit_pool_form::add_new_pieces_button_click);
  wire(connect, *delete_selected_pieces_button, ClickEvent, &edit_pool_form::delete_selected_pieces_button_click);
  wire(connect, *edit_piece_info_button, ClickEvent, &edit_pool_form::edit_piece_info_button_click);
  wire(connect, *cancel, ClickEvent, &edit_pool_form::cancel_click);
  wire(connect, *cb_1, ClickEvent, &edit_pool_form::cb_1_click);
  wire(connect, *pool_list, DoubleClickEvent, &edit_pool_form::pool_list_double_click);
  wire(connect, *pool_list, SelectEvent, &edit_pool_form::pool_list_select);
  wire(connect, *piece_list, SelectEvent, &edit_pool_form::piece_list_select);
  wire(connect, *selected_list, SelectEvent, &edit_pool_form::selected_list_select);
  wire(connect, *pool_name, ChangeEvent, &edit_pool_form::pool_name_change);
}

void edit_pool_form::form_created() {
  set_back_color(form_back_color);
  transfer_waiting_ = false;
  // An empty pool array gets a single record marked as the pool end, so the array always holds its
  // end record before any list is filled.
  if (pool_array.empty()) {
    pool_struct end{};
    mark_pool_end(end);
    end.deck_state = new_deck_state;
    end.owner = owner_all_players;
    // If the record cannot be made, the editor closes before any list is filled.
    if (!resize_records(pool_array, 1)) {
      show_message("Memory error.  Could not create pool structure.");
      close_window();
      return;
    }
    pool_array[0] = end;
  }

  fill_pool_list();
  // Row 0 is selected first. The pool last placed from with "Place Now" wins if it still has a
  // row; otherwise the pool last selected in the editor (pool_editor_row) does.
  if (rows_.count() > 0) {
    pool_list->select(0);
    if (rows_.row_of(placing_pool_row) >= 0) select_pool(placing_pool_row);
    if (pool_list->selected() == 0 && rows_.row_of(pool_editor_row) >= 0) select_pool(pool_editor_row);
  }
  fill_piece_list(selected_pool());
  // Picks kept from the last time (the editor closed by its close box) are shown.
  rebuild_selected_list();
  update_buttons();
  // Cleared so that the placing pool is preferred only on the first opening after "Place Now".
  placing_pool_row = -1;
  // The window's saved place is used only after it has closed once in this run; until then the
  // template's place stands.
  if (editor_geometry[0] != -1) move(editor_geometry[0], editor_geometry[1], editor_geometry[2], editor_geometry[3]);
}

// ---- the lists ----------------------------------------------------------------------

void edit_pool_form::fill_pool_list() {
  // The selected row's index, not its pool, is what is kept. If three rows remain after row 4 was
  // selected, row 0 is selected; with no rows left, nothing is; if nothing was selected before,
  // nothing is selected after.
  const int noted = pool_list->selected();
  pool_list->clear();
  rows_.refill();
  for (int pool : rows_.pools()) pool_list->insert(-1, editor_row_text(pool));
  if (noted == -1) return;
  const int rows = rows_.count();
  pool_list->select(noted < rows ? noted : (rows > 0 ? 0 : -1));
}

int edit_pool_form::selected_pool() const { return rows_.pool_of(pool_list->selected()); }

void edit_pool_form::select_pool(int pool) { pool_list->select(rows_.row_of(pool)); }

// The pool rows are rebuilt before selecting, because a new or renamed pool only has a row after
// the refill.
void edit_pool_form::show_pool(int pool) {
  fill_pool_list();
  select_pool(pool);
  fill_piece_list(pool);
  update_buttons();
}

// The list, listed_count_ and the map are cleared before the pool is checked, so a pool not in use
// leaves them empty and zero.
void edit_pool_form::fill_piece_list(int pool) {
  piece_list->clear();
  listed_count_ = 0;
  pool_row_map.clear();
  if (!pool_in_use(pool)) return;
  // For a card hand or deck, card_piece_list is shown in place of piece_list and listed_count_
  // stays 0, which keeps Select All and Random Pick unusable.
  if (is_card_container(pool)) {
    piece_list->hide();
    card_piece_list->show();
    return;
  }
  card_piece_list->hide();
  piece_list->show();
  for_each_piece_in_game([&](std::int32_t p) {
    if (selectable(p, pool)) pool_row_map.push_back(p);
  });
  for (std::int32_t p : pool_row_map) piece_list->insert(-1, piece_list_text(p));
  listed_count_ = static_cast<int>(pool_row_map.size());
  // The -1 after the real rows lets piece_list_select stop at the end of the pieces.
  pool_row_map.push_back(-1);
  select_pool(pool);
}

void edit_pool_form::rebuild_selected_list() {
  selected_list->clear();
  for (const placement_entry& entry : picks()) selected_list->insert(-1, piece_pool_list_text(entry.item));
}

void edit_pool_form::show_picks_changed() {
  // The pool is noted first because fill_pool_list keeps only the row index, and the row texts
  // (counts) change with the picks.
  const int pool = selected_pool();
  rebuild_selected_list();
  fill_piece_list(pool);
  fill_pool_list();
  select_pool(pool);
  update_buttons();
}

void edit_pool_form::add_pick(std::int32_t piece, std::uint8_t random) {
  // add_selection_entry gives the slot for the new pick; a negative answer adds nothing.
  const int e = add_selection_entry();
  if (e < 0) return;
  placement_list[static_cast<std::size_t>(e)] = {1, piece, random};
  // The end entry is written after the new pick only when the vector has a slot for it.
  if (static_cast<std::size_t>(e) + 1 < placement_list.size()) placement_list[static_cast<std::size_t>(e) + 1] = {-1, -1, 0};
}

// ---- the buttons --------------------------------------------------------------------

void edit_pool_form::update_buttons() {
  // While a transfer waits, the buttons stay as show_transfer_waiting left them.
  if (transfer_waiting_) return;
  const int pool = selected_pool();
  const bool card = pool >= 0 && is_card_container(pool);
  // selected_list has one row per pick, so its row count tells whether any pick exists.
  const bool picked = selected_list->count() > 0;
  set_usable(*ok_button, picked);
  set_usable(*cancel, true);
  set_usable(*delete_pool_button, pool >= 0);
  update_newpool_button();
  set_usable(*add_new_pieces_button, pool >= 0 && !card);
  set_usable(*select_all_button, listed_count_ > 0 && !card);
  // Random Pick needs at least two listed pieces to have a choice.
  set_usable(*random_button, listed_count_ > 1 && !card);
  for (WCommandButton* b : {clear_all_button, delete_selected_pieces_button, transfer_button, edit_piece_info_button})
    set_usable(*b, picked);
}

void edit_pool_form::update_newpool_button() {
  const WString name = pool_name->text();
  // An empty name box still allows the button, because the click asks for the name itself.
  set_usable(*newpool_button, name.empty() || !pool_named(name));
}

// ---- the pool list and the name box ---------------------------------------------------

bool edit_pool_form::pool_list_select(WWindow&, WObject&, WEventData&) {
  const int pool = selected_pool();
  // While a transfer waits, the selected pool is its destination, and the piece list and
  // pool_editor_row are not touched.
  if (transfer_waiting_) {
    if (pool >= 0) transfer_to(pool);
    return true;
  }
  fill_piece_list(pool);
  update_buttons();
  // Kept for form_created, which reselects this pool the next time the editor opens.
  pool_editor_row = pool;
  return true;
}

bool edit_pool_form::pool_list_double_click(WWindow&, WObject&, WEventData&) {
  const int pool = selected_pool();
  if (!pool_in_use(pool)) return true;
  // dialog_text carries the name into the entry form and back out; the inner block destroys the
  // form before its answer is read.
  dialog_text = record_text(pool_at(pool).name);
  {
    edit_text_form entry;
    entry.create_form(this);
  }
  // A 25-character name fills the field without a closing zero.
  set_record_text(pool_at(pool).name, dialog_text, sizeof pool_at(pool).name);
  fill_pool_list();
  select_pool(pool);
  game_changed = 1;
  return true;
}

bool edit_pool_form::pool_name_change(WWindow&, WObject&, WEventData&) {
  // Typing selects the first pool row whose text starts with what is typed; nothing moves while a
  // transfer waits.
  const int row = pool_list->find_prefix(pool_name->text());
  if (row >= 0 && !transfer_waiting_) {
    pool_list->select(row);
    // A match on the last row is scrolled into view with up to three rows above it, so a match on
    // row 10 puts row 7 at the top.
    if (row == pool_list->count() - 1) pool_list->set_top_row(std::max(0, row - 3));
    // The pieces listed are always those of the pool shown selected.
    fill_piece_list(rows_.pool_of(row));
    update_buttons();
  }
  update_newpool_button();
  // Every keystroke in the name box marks the game changed, even when no pool matches.
  game_changed = 1;
  return true;
}

bool edit_pool_form::newpool_button_click(WWindow&, WObject&, WEventData&) {
  // The entry form opens with the name box's text and returns its answer in dialog_text.
  dialog_text = pool_name->text();
  WString name;
  for (;;) {
    {
      new_pool_name_form entry;
      entry.create_form(this);
    }
    if (dialog_text.empty()) return true;
    // The answer passes through the name box and is read back, so name holds the box's text rather
    // than the raw answer.
    pool_name->set_text(dialog_text);
    name = pool_name->text();
    if (name.empty()) return true;
    if (!pool_named(name)) break;
    // On a duplicate name, Retry opens the entry again with the duplicate still in dialog_text;
    // Cancel or closing leaves without a pool.
    const int answer = WMessageBox::show(nullptr,
                                         "The name you entered for the new pool is the\n\rsame as an existing one.\n\r"
                                         "Select Retry to edit the name again, or Cancel",
                                         "New Pool Name Error!", WMessageBox::RetryCancel | WMessageBox::Stop);
    if (answer != WMessageBox::IdRetry) return true;
  }
  const int p = add_new_pool();
  // A negative answer from add_new_pool leaves without a pool and without marking the game
  // changed.
  if (p < 0) return true;
  pool_struct& pool = pool_at(p);
  set_record_text(pool.name, name, sizeof pool.name);
  open_pool_slot(p);
  pool.kind = pool_kind_force;
  pool.deck_state = new_deck_state;
  // show_pool refills the rows, so the new pool has a row to select.
  show_pool(p);
  game_changed = 1;
  return true;
}

bool edit_pool_form::delete_pool_button_click(WWindow&, WObject&, WEventData&) {
  const int row = pool_list->selected();
  const int p = rows_.pool_of(row);
  if (!pool_in_use(p)) return true;
  // The pool is deleted without a question only when it holds no pieces.
  if (pool_piece_count(p) > 0 &&
      WMessageBox::show(nullptr,
                        "This force pool contains one or more pieces.\n\rIf the pool is deleted, these pieces will be\n\r"
                        "removed permanently from the game.\n\r\n\rDo you want to delete the pool anyway?",
                        "Pool is not Empty!", WMessageBox::YesNo | WMessageBox::Exclamation) != WMessageBox::IdYes)
    return true;
  bool hidden = false;
  // A pooled piece below visible_class counts as hidden, and its presence asks a second question.
  for_each_piece_in_game(
      [&](std::int32_t q) { hidden = hidden || (in_pool(q, p) && pooled_piece_visibility(q) < visible_class); });
  if (hidden &&
      WMessageBox::show(nullptr,
                        "This force pool contains one or more hidden.\n\renemy pieces.\n\rDo you want to delete the pool "
                        "anyway?",
                        "Pool Continas Hidden Pieces!", WMessageBox::YesNo | WMessageBox::Exclamation) !=
          WMessageBox::IdYes)
    return true;
  // Where the recorded actions cannot follow the deletion, the history starts again: the
  // player says first whether that may be.
  if (!history_follows_pool_deletion(p, pool_records()) && !replay_clearing_agreed(this, pool_change::deletion))
    return true;

  play_delete_sound();
  // The record count before the erase is what follow_pool_deletion receives along with the deleted
  // pool's number.
  const int pools_before = pool_records();
  // The erase moves every later pool down one index, which the loop below repeats for the pieces'
  // locations.
  pool_array.erase(pool_array.begin() + p);
  // The pool's pieces leave the game, with their picks; the pools after it move up one
  // place, and their pieces with them.
  std::vector<placement_entry> kept;
  // The picks are filtered while locations are unchanged, so in_pool still means the deleted pool.
  // Done after the shift below, pieces of the next pool, by then numbered p, would be dropped too.
  for (const placement_entry& entry : picks())
    if (!before_piece_end(entry.item) || !in_pool(entry.item, p)) kept.push_back(entry);
  // placement_list is unchanged at this point, so picks() still returns the full list to compare
  // against.
  const bool picks_dropped = kept.size() != picks().size();
  for_each_piece_in_game([&](std::int32_t q) {
    piece_struct& piece = piece_array[static_cast<std::size_t>(q)];
    if (!in_a_pool(piece)) return;
    // When pool 2 is deleted, its pieces are freed, a piece at location 5 moves to 4, and a piece
    // at 1 keeps its place.
    if (piece.location == p)
      mark_piece_free(piece);
    else if (piece.location > p && piece.location < location_end)
      --piece.location;
  });
  if (picks_dropped) set_picks(kept);
  // The recorded actions name pools by the same numbers: they follow, so that undo and
  // replay still mean the pools they meant.
  follow_pool_deletion(p, pools_before);

  pool_name->set_text(WString());
  fill_pool_list();
  // The same row stays selected unless it was the last: deleting row 2 of 3 selects row 1, and
  // deleting the only row selects -1.
  pool_list->select(row < pool_list->count() ? row : row - 1);
  fill_piece_list(selected_pool());
  rebuild_selected_list();
  update_buttons();
  // The deck and hand windows name their pools by index, which has just changed.
  close_card_windows();
  game_changed = 1;
  return true;
}

bool edit_pool_form::cb_1_click(WWindow&, WObject&, WEventData&) {
  const int row = pool_list->selected();
  // The row text includes the pool's holdings, so the row found again after reordering must match
  // both name and holdings.
  const WString noted = row >= 0 ? pool_list->row_text(row) : WString();
  {
    reorder_pools_form order;
    order.create_form(nullptr);
  }
  fill_pool_list();
  for (int r = 0; r < pool_list->count() && row >= 0; ++r)
    if (pool_list->row_text(r).equals_ignore_case(noted)) {
      pool_list->select(r);
      break;
    }
  fill_piece_list(selected_pool());
  update_buttons();
  return true;
}

// ---- picking ------------------------------------------------------------------------

bool edit_pool_form::piece_list_select(WWindow&, WObject&, WEventData&) {
  // The scroll position is saved and restored because show_picks_changed refills piece_list, which
  // would otherwise jump to the top.
  const int top = piece_list->top_row();
  // Every selected row becomes a pick and is recorded with random flag 0; out-of-range rows and
  // the -1 end stop the loop.
  for (int row : piece_list->selected_rows()) {
    if (row < 0 || static_cast<std::size_t>(row) >= pool_row_map.size()) break;
    const std::int32_t piece = pool_row_map[static_cast<std::size_t>(row)];
    if (piece == -1) break;
    add_pick(piece, 0);
    record_pool_pick(current_player, piece, piece_array[static_cast<std::size_t>(piece)].hidden, 0);
  }
  show_picks_changed();
  piece_list->set_top_row(top);
  return true;
}

bool edit_pool_form::random_button_click(WWindow&, WObject&, WEventData&) {
  if (listed_count_ <= 0) return true;
  // The chosen index falls among the listed rows only, never on the -1 end of pool_row_map; flag 1
  // marks the pick as random both in placement_list and in the recorded action.
  const std::int32_t piece = pool_row_map[static_cast<std::size_t>(random_below(listed_count_))];
  add_pick(piece, 1);
  show_picks_changed();
  record_pool_pick(current_player, piece, piece_array[static_cast<std::size_t>(piece)].hidden, 1);
  return true;
}

bool edit_pool_form::select_all_button_click(WWindow&, WObject&, WEventData&) {
  // Each listed piece becomes a pick with flag 0 before a single refresh.
  for (int row = 0; row < listed_count_; ++row) add_pick(pool_row_map[static_cast<std::size_t>(row)], 0);
  show_picks_changed();
  return true;
}

// A click in the picked list removes every selected row's pick and keeps the rest in their order.
// This relies on rebuild_selected_list making one row per pick in placement_list order.
bool edit_pool_form::selected_list_select(WWindow&, WObject&, WEventData&) {
  const std::vector<placement_entry> entries = picks();
  std::vector<placement_entry> kept;
  for (std::size_t row = 0; row < entries.size(); ++row) {
    if (!selected_list->row_selected(static_cast<int>(row))) {
      kept.push_back(entries[row]);
      continue;
    }
    const std::int32_t piece = entries[row].item;
    // A return is recorded only for an entry before the piece end.
    if (before_piece_end(piece))
      record_pool_return(current_player, piece, piece_array[static_cast<std::size_t>(piece)].hidden);
  }
  set_picks(kept);
  show_picks_changed();
  return true;
}

bool edit_pool_form::clear_all_button_click(WWindow&, WObject&, WEventData&) {
  // Only the list is emptied; no piece's location changes, so the pieces are back to being
  // pickable from their pools.
  set_picks({});
  show_picks_changed();
  return true;
}

// ---- what the picks are for -------------------------------------------------------------

bool edit_pool_form::delete_selected_pieces_button_click(WWindow&, WObject&, WEventData&) {
  play_delete_sound();
  for (const placement_entry& entry : picks()) {
    if (!before_piece_end(entry.item)) continue;
    piece_struct& piece = piece_array[static_cast<std::size_t>(entry.item)];
    // Only pooled pieces are freed, and each pool's count is lowered before the piece is marked
    // free, while its location still names the pool.
    if (!in_a_pool(piece)) continue;
    count_out_of_its_pool(piece);
    mark_piece_free(piece);
  }
  set_picks({});
  selected_list->clear();
  fill_pool_list();
  update_buttons();
  game_changed = 1;
  return true;
}

bool edit_pool_form::edit_piece_info_button_click(WWindow&, WObject&, WEventData&) {
  // One edit form opens per pick, in list order. The picked list is rebuilt afterwards because the
  // texts may have changed.
  for (const placement_entry& entry : picks())
    if (before_piece_end(entry.item)) open_edit_piece_form(entry.item);
  rebuild_selected_list();
  game_changed = 1;
  return true;
}

bool edit_pool_form::add_new_pieces_button_click(WWindow&, WObject&, WEventData&) {
  const int p = selected_pool();
  if (!pool_in_use(p) || is_card_container(p)) return true;
  // The new pieces go into the pool as a group of their own: the picks wait aside, and
  // neither pool preference may turn the placing into a pick from the pools.
  std::vector<placement_entry> aside;
  // Swapping with an empty vector hides the picks from place_pieces_at, which sees no entries; the
  // second swap puts them back.
  aside.swap(placement_list);
  const std::uint8_t auto_place = auto_place_from_pool;
  const std::uint8_t ask_place = ask_place_from_pools;
  // Both pool placing preferences are zeroed only for this call and restored before the picks
  // return.
  auto_place_from_pool = 0;
  ask_place_from_pools = 0;
  place_pieces_at(p, true);
  auto_place_from_pool = auto_place;
  ask_place_from_pools = ask_place;
  placement_list.swap(aside);

  show_pool(p);
  game_changed = 1;
  return true;
}

bool edit_pool_form::transfer_button_click(WWindow&, WObject&, WEventData&) {
  // The button only starts waiting; the pieces move when a pool is selected, in pool_list_select
  // and then transfer_to.
  show_transfer_waiting(true);
  game_changed = 1;
  return true;
}

void edit_pool_form::show_transfer_waiting(bool waiting) {
  // The flag is set first, so the update_buttons call at the end of leaving transfer mode does not
  // return early.
  transfer_waiting_ = waiting;
  const WColor text = waiting ? greyed_text : normal_text;
  for (WWindow* w : std::initializer_list<WWindow*>{label_1, label_2, label_3, label_4, label_5, label_6, groupb_1,
                                                    groupb_2, groupb_3})
    w->set_fore_color(text);
  label_2->set_text(waiting ? destination_hint : rename_hint);
  piece_list->enable(!waiting);
  selected_list->enable(!waiting);
  cancel->set_text(waiting ? "Cancel" : "Done/Cancel");
  // While waiting, only Cancel stays usable; "Place Now" is made the default button but cannot be
  // used.
  if (waiting) {
    set_usable(*ok_button, false);
    set_default_button(ok_button);
    for (WCommandButton* b : {delete_pool_button, newpool_button, add_new_pieces_button, select_all_button, random_button,
                              clear_all_button, delete_selected_pieces_button, transfer_button, edit_piece_info_button})
      set_usable(*b, false);
  } else {
    // Leaving transfer mode restores the "Place Now" caption, and update_buttons sets every button
    // again from the picks and the pool.
    ok_button->set_text("Place Now");
    update_buttons();
  }
}

void edit_pool_form::transfer_to(int d) {
  // A card hand or deck as destination is refused with a message, and the transfer keeps waiting
  // for another pool.
  if (is_card_container(d)) {
    WMessageBox::show(this,
                      "Cards/pieces can not be transferred from this form.  Instead, select 'Cards'  \n\rfrom the main "
                      "menu and either 'Decks' or 'Hands'.",
                      "Special Pool Type", WMessageBox::OK | WMessageBox::Information);
    fill_piece_list(d);
    return;
  }
  select_pool(d);
  // Only pooled pieces change pools; every pick is one, but a piece is never pulled off
  // the board by a transfer.
  const auto moves = [d](std::int32_t p) {
    const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    return in_a_pool(piece) && piece.location != d;
  };
  int arriving = 0;
  // Only picks that will really arrive count toward the room check: pooled, and not already in the
  // destination.
  for (const placement_entry& entry : picks()) arriving += before_piece_end(entry.item) && moves(entry.item) ? 1 : 0;
  // A transfer the pool has no room for is refused whole; the picks stay for another try.
  if (arriving > 0 && !check_pool_room(d, arriving)) {
    fill_piece_list(d);
    show_transfer_waiting(false);
    return;
  }
  // Each moving piece leaves its old pool's count before its location is set, then joins the
  // destination's count.
  for (const placement_entry& entry : picks()) {
    if (!before_piece_end(entry.item) || !moves(entry.item)) continue;
    piece_struct& piece = piece_array[static_cast<std::size_t>(entry.item)];
    count_out_of_its_pool(piece);
    piece.location = d;
    raise_pool_count(d);
  }
  set_picks({});
  rebuild_selected_list();
  fill_piece_list(d);
  fill_pool_list();
  game_changed = 1;
  select_pool(d);
  show_transfer_waiting(false);
}

bool edit_pool_form::cancel_click(WWindow&, WObject&, WEventData&) {
  // While a transfer waits, Cancel only ends the waiting and keeps the picks.
  if (transfer_waiting_) {
    show_transfer_waiting(false);
    return true;
  }
  // Otherwise the picks are dropped before the editor closes.
  set_picks({});
  show_picks_changed();
  close_editor();
  return true;
}

bool edit_pool_form::ok_button_click(WWindow&, WObject&, WEventData&) {
  // The interaction state is set only when a main window lends one; the picks stay in
  // placement_list for the placing.
  if (interaction_state_code* state = linked_interaction_state()) *state = pool_placing;
  // Noted so that form_created selects this pool when the editor opens next.
  placing_pool_row = selected_pool();
  game_changed = 1;
  close_editor();
  return true;
}

// The close box keeps the picks, unlike Done/Cancel.
bool edit_pool_form::close_form(WWindow&, WObject&, WEventData&) {
  close_editor();
  return true;
}

void edit_pool_form::close_editor() {
  // Every pool, card hands and decks included, holds as many pieces as name it.
  rebuild_pool_piece_counts();
  const WRect r = rect();
  // Saved here for form_created to restore on the next opening in this run.
  editor_geometry = {r.left, r.top, r.width, r.height};
  close_window();
}
