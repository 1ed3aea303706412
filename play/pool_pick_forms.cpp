/*
 * Pieces leave force pools only as picks appended to placement_list, each {1, piece, random mark}
 * followed by the end entry, and the pick form rebuilds all its lists from that list and the pools
 * after every change. pool_count_known alone decides what any pool list may say a pool holds. The
 * pick form keeps its last pool and its piece list's top row in file-level values across openings;
 * reset_pool_pick_rows clears them. pool_row_map, shared with the pool editor, maps piece-list
 * rows to pieces and is remade whenever the piece list is filled.
 */
#include "play/pool_pick_forms.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "data/game_data.h"
#include "data/players.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "data/random.h"
#include "history/recorders.h"
#include "platform/wmessagebox.h"
#include "play/play_state.h"
#include "players/players_services.h"

std::uint8_t place_from_pool_answer = 0;

namespace {

// What the pick form remembers for the rest of the run: the pool chosen last (found again
// among the rows) and the piece list's top row at the last pick (-1: none yet).
std::int32_t remembered_pool_row = -1;
std::int32_t remembered_top_row = -1;

// A pick is written as {1, piece, random mark}; this entry, with -1 first, follows the last pick
// and closes the list.
constexpr placement_entry end_entry{-1, 0, 0};

// In the pool, not picked yet, and known to the logged-on player.
bool selectable(int piece, int pool) {
  const piece_struct& p = piece_array[static_cast<std::size_t>(piece)];
  // Pieces already in placement_list are left out through find_selected_piece, so after each pick
  // the rebuilt piece list no longer offers them.
  return held_in_pool(p, pool) && !find_selected_piece(piece) &&
         pooled_piece_visibility(piece) >= visible_class;
}

int selectable_count(int pool) {
  int n = 0;
  for_each_piece_in_game([&](int p) { n += selectable(p, pool) ? 1 : 0; });
  return n;
}

int entries_in_use() { return placement_entries(); }

// A list holding only its end entry: nothing to place.
void make_list_empty() { placement_list.assign(1, end_entry); }

// Appends one pick (in the hundredth entry's place once the list is full).
void add_pick(int piece, std::uint8_t random) {
  const int e = add_selection_entry();
  if (e < 0) return;  // no memory for a longer list: the pick is not taken
  placement_list[static_cast<std::size_t>(e)] = {1, piece, random};
  placement_list[static_cast<std::size_t>(e) + 1] = end_entry;
}

// An action button that cannot be used shows greyed, where the user can see it.
void offer(WControl& button, bool usable) { button.enable(usable); }

}  // namespace

std::optional<int> pool_count_known(int pool, bool picked_reads_empty) {
  if (!valid_pool(pool)) return std::nullopt;
  // Example: a pool of 5 pieces, 3 of them visible to the player and all 3 picked. The pickable
  // count is 0 and the pool is not empty, so the answer is 0 when picked_reads_empty and the
  // pool's first piece is visible, else nothing ("Unknown").
  const int n = selectable_count(pool);
  if (n > 0) return n;
  // A pool holding no piece at all reads 0, whoever may see its pieces.
  if (pool_piece_count(pool) == 0) return 0;
  if (picked_reads_empty) {
    // The first piece the pool holds tells whether the player has picked what he may see
    // of it, or may see none of it.
    int first = -1;
    for_each_piece_in_game([&](int p) {
      const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
      if (first == -1 && held_in_pool(piece, pool)) first = p;
    });
    if (first != -1 && pooled_piece_visibility(first) >= visible_class) return 0;
  }
  return std::nullopt;
}

WString pool_holdings_text(int pool, bool picked_reads_empty) {
  if (!valid_pool(pool)) return WString();
  const std::optional<int> n = pool_count_known(pool, picked_reads_empty);
  if (!n) return "Unknown";
  return *n > 0 ? WString::format("%d pieces", *n) : WString("Empty");
}

WString pool_row_text(int pool) {
  if (!valid_pool(pool)) return WString();
  return record_text(pool_array[static_cast<std::size_t>(pool)].name) + "  (" + pool_holdings_text(pool, false) + ")";
}

void pool_rows::refill() { pools_ = pools_in_use(); }

int pool_rows::pool_of(int row) const {
  return row >= 0 && row < count() ? pools_[static_cast<std::size_t>(row)] : -1;
}

int pool_rows::row_of(int pool) const {
  const auto found = std::find(pools_.begin(), pools_.end(), pool);
  return pool < 0 || found == pools_.end() ? -1 : static_cast<int>(found - pools_.begin());
}

void reset_pool_pick_rows() {
  remembered_pool_row = -1;
  remembered_top_row = -1;
}

// ---- new_units_from_pool_form --------------------------------------------------------

void new_units_from_pool_form::connect_control_events(bool connect) {
  wire(connect, *no_button, ClickEvent, &new_units_from_pool_form::no_button_click);
  wire(connect, *yes_button, ClickEvent, &new_units_from_pool_form::yes_button_click);
}

void new_units_from_pool_form::form_created() {
  // Reset at each opening, so closing by the close box leaves the answer at 0, No.
  place_from_pool_answer = 0;
  set_back_color(form_back_color);
  checkbox->set_checked(false);
}

void new_units_from_pool_form::answer(std::uint8_t yes) {
  ask_place_from_pools = checkbox->checked() ? 0 : 1;
  place_from_pool_answer = yes;
  close_window();
}

bool new_units_from_pool_form::no_button_click(WWindow&, WObject&, WEventData&) {
  answer(0);
  return true;
}

bool new_units_from_pool_form::yes_button_click(WWindow&, WObject&, WEventData&) {
  answer(1);
  return true;
}

// ---- get_units_from_pool_form --------------------------------------------------------

void get_units_from_pool_form::connect_control_events(bool connect) {
  using F = get_units_from_pool_form;
  wire(connect, *pool_list, SelectEvent, &F::pool_list_select);
  wire(connect, *piece_list, SelectEvent, &F::piece_list_select);
  wire(connect, *selected_list, SelectEvent, &F::selected_list_select);
  wire(connect, *random_button, ClickEvent, &F::random_button_click);
  wire(connect, *select_all_button, ClickEvent, &F::select_all_button_click);
  wire(connect, *remove_last_button, ClickEvent, &F::remove_last_button_click);
  wire(connect, *clear_all_button, ClickEvent, &F::clear_all_button_click);
  wire(connect, *remove_from_list_button, ClickEvent, &F::remove_from_list_button_click);
  wire(connect, *pool_name, ChangeEvent, &F::pool_name_change);
  wire(connect, *auto_edit_checkbox, ClickEvent, &F::auto_edit_checkbox_click);
  wire(connect, *place_now_button, ClickEvent, &F::place_now_button_click);
  wire(connect, *cancel_button, ClickEvent, &F::cancel_button_click);
}

void get_units_from_pool_form::form_created() {
  placed_ = 0;
  random_ = 0;
  rows_.refill();
  // With no pool in use the list is emptied and the form closes from form_created, before the user
  // can act.
  if (rows_.count() == 0) {
    make_list_empty();
    close_window();
    return;
  }
  set_back_color(form_back_color);
  fill_pool_list();
  // The remembered pool may have been deleted since, or be one of another game.
  const bool remembered = rows_.row_of(remembered_pool_row) >= 0;
  const int row = remembered ? rows_.row_of(remembered_pool_row) : 0;
  pool_list->select(row);
  fill_piece_list(rows_.pool_of(row));
  if (remembered && remembered_top_row != -1) piece_list->set_top_row(remembered_top_row);
  // Picks the list held already are shown, so that they can be placed or taken back.
  fill_selected_list();
  auto_edit_checkbox->set_checked(auto_edit_new_pieces != 0);
  update_buttons();
  piece_list->set_focus();
}

void get_units_from_pool_form::fill_pool_list() {
  pool_list->clear();
  // rows_ is refilled along with the list, so each row's pool matches the text shown.
  rows_.refill();
  for (int pool : rows_.pools()) pool_list->add(pool_row_text(pool));
}

void get_units_from_pool_form::fill_piece_list(int pool) {
  piece_list->clear();
  pool_row_map.clear();
  // For a card container or a row without a pool, both the list and pool_row_map stay empty, with
  // no -1 end marker.
  if (!pool_in_use(pool) || is_card_container(pool)) return;
  for_each_piece_in_game([&](int p) {
    if (selectable(p, pool)) pool_row_map.push_back(p);
  });
  if (pool_row_map.empty()) return;
  for (std::int32_t piece : pool_row_map) piece_list->add(piece_list_text(piece));
  // The -1 closes the map, so n listed pieces give n+1 entries, and the checks row + 1 < size
  // accept rows 0 to n-1 only: with 3 pieces, size 4 admits rows 0, 1 and 2.
  pool_row_map.push_back(-1);
}

void get_units_from_pool_form::fill_selected_list() {
  selected_list->clear();
  const int entries = entries_in_use();
  for (int e = 0; e < entries; ++e)
    selected_list->add(piece_pool_list_text(placement_list[static_cast<std::size_t>(e)].item));
}

void get_units_from_pool_form::rebuild() {
  fill_selected_list();
  // The selected row is read before fill_pool_list clears pool_list and is then selected again by
  // index; the piece list is refilled for that pool first.
  const int row = pool_list->selected();
  fill_piece_list(rows_.pool_of(row));
  fill_pool_list();
  pool_list->select(row);
  update_buttons();
}

void get_units_from_pool_form::update_buttons() {
  const int chosen = selected_list->count();
  const int offered = piece_list->count();
  // Remove Piece starts greyed after every rebuild and is offered only once a row of the selected
  // list is clicked.
  offer(*remove_from_list_button, false);
  offer(*place_now_button, chosen >= 1);
  offer(*remove_last_button, chosen >= 1);
  offer(*clear_all_button, chosen >= 2);
  offer(*select_all_button, offered >= 1);
  offer(*random_button, offered >= 2);
}

void get_units_from_pool_form::pick_selected_piece() {
  // The top row is kept before rebuild refills the piece list and is set again afterwards, so the
  // list does not scroll back to its start; it is also remembered for the next opening.
  const int top = piece_list->top_row();
  remembered_top_row = top;
  const int row = piece_list->selected();
  if (row < 0 || row + 1 >= static_cast<int>(pool_row_map.size())) return;
  const std::int32_t piece = pool_row_map[static_cast<std::size_t>(row)];
  if (piece == -1) return;
  // The pick carries random_ as its random mark, which is then cleared, so only the pick made by
  // Random Pick is marked.
  add_pick(piece, random_);
  // Nothing is written for the pick itself: placing the piece records it.
  record_pool_pick(current_player, piece, piece_array[static_cast<std::size_t>(piece)].hidden, random_);
  random_ = 0;
  rebuild();
  piece_list->set_top_row(top);
}

bool get_units_from_pool_form::pool_list_select(WWindow&, WObject&, WEventData&) {
  const int pool = rows_.pool_of(pool_list->selected());
  // A card hand or deck brings only a notice and empty lists; it is still remembered as the pool
  // chosen last.
  if (pool >= 0 && is_card_container(pool)) {
    WMessageBox::show(this,
                      "Cards can not be placed or modified from this form.  Instead,  \n\rselect 'Cards' from the "
                      "main menu and either 'Decks' or 'Hands'.",
                      "Special Pool Type", WMessageBox::OK | WMessageBox::Information);
    piece_list->clear();
    pool_row_map.clear();
  } else {
    fill_piece_list(pool);
  }
  update_buttons();
  remembered_pool_row = pool;
  return true;
}

bool get_units_from_pool_form::piece_list_select(WWindow&, WObject&, WEventData&) {
  pick_selected_piece();
  return true;
}

bool get_units_from_pool_form::selected_list_select(WWindow&, WObject&, WEventData&) {
  offer(*remove_from_list_button, selected_list->selected() >= 0);
  return true;
}

bool get_units_from_pool_form::random_button_click(WWindow&, WObject&, WEventData&) {
  random_ = 1;
  const int n = piece_list->count();
  if (n > 0) {
    piece_list->select(random_below(n));
    pick_selected_piece();
  }
  return true;
}

bool get_units_from_pool_form::select_all_button_click(WWindow&, WObject&, WEventData&) {
  const int rows = piece_list->count();
  // Each row is picked with no random mark, stopping at the map's end marker as well as at the
  // list's last row.
  for (int row = 0; row < rows && row + 1 < static_cast<int>(pool_row_map.size()); ++row)
    add_pick(pool_row_map[static_cast<std::size_t>(row)], 0);
  rebuild();
  return true;
}

bool get_units_from_pool_form::remove_last_button_click(WWindow&, WObject&, WEventData&) {
  const int entries = entries_in_use();
  if (entries > 0) {
    // Example: picks A and B, then the end entry, give 2 entries and size 3. resize(2) keeps A and
    // B, then B's place takes the end entry, leaving A closed by it.
    placement_list.resize(static_cast<std::size_t>(entries));
    placement_list[static_cast<std::size_t>(entries) - 1] = end_entry;
    selected_list->remove(selected_list->count() - 1);
  }
  rebuild();
  return true;
}

bool get_units_from_pool_form::clear_all_button_click(WWindow&, WObject&, WEventData&) {
  if (!placement_list.empty()) make_list_empty();
  rebuild();
  return true;
}

bool get_units_from_pool_form::remove_from_list_button_click(WWindow&, WObject&, WEventData&) {
  const int row = selected_list->selected();
  if (row < 0) return true;
  // The selection is cleared before its row goes, and the erase moves every later entry, the end
  // entry included, up by one.
  selected_list->select(-1);
  selected_list->remove(row);
  // The later entries move up whole, so every random mark stays with its own piece.
  if (row < entries_in_use()) placement_list.erase(placement_list.begin() + row);
  rebuild();
  return true;
}

bool get_units_from_pool_form::pool_name_change(WWindow&, WObject&, WEventData&) {
  const int row = pool_list->find_prefix(pool_name->text());
  if (row < 0) return true;
  pool_list->select(row);
  // When the match is the last row, the top row goes three rows above it (row 10: top 7), so the
  // rows before it stay in view.
  if (row == pool_list->count() - 1) pool_list->set_top_row(std::max(0, row - 3));
  // The pieces listed are always those of the pool shown selected. A typed name is no click
  // on a card hand or deck: its list stays empty without the notice.
  fill_piece_list(rows_.pool_of(row));
  update_buttons();
  remembered_pool_row = rows_.pool_of(row);
  return true;
}

bool get_units_from_pool_form::auto_edit_checkbox_click(WWindow&, WObject&, WEventData&) {
  // Stored in the shared auto_edit_new_pieces, so the choice also holds for later openings and the
  // other placing paths that read it.
  auto_edit_new_pieces = auto_edit_checkbox->checked() ? 1 : 0;
  return true;
}

bool get_units_from_pool_form::place_now_button_click(WWindow&, WObject&, WEventData&) {
  placed_ = 1;
  close_window();
  return true;
}

bool get_units_from_pool_form::cancel_button_click(WWindow&, WObject&, WEventData&) {
  make_list_empty();
  placed_ = 1;
  close_window();
  return true;
}

bool get_units_from_pool_form::close_form(WWindow&, WObject&, WEventData&) {
  // Unless Place Now or Cancel ended the form, or when the list lacks even its end entry, the list
  // is made to hold only its end entry.
  if (placed_ == 0 || placement_list.empty()) make_list_empty();
  close_window();
  return true;
}
