/*
 * Shows the totals of a combat. form_created reads the two value masks, totals attacker_list and
 * defender_list through total_combat_side, writes one line per side and one list row per summary
 * row, then shrinks the window to fit those rows. Show Pieces opens a second window that lists
 * each piece of both sides, one row per piece, up to the -1 that ends a side's list. Both windows
 * restore their place from combat_summary_state when they open and write it back in
 * destroy_controls, so the place is kept between openings.
 */
#include "play/combat_summary_form.h"

#include <memory>

#include "board/board_render.h"
#include "data/preferences.h"
#include "play/combat.h"
#include "play/play_state.h"

// Shared by both windows; reset_combat_summary_state puts it back to the values that mean no place
// has been stored yet.
combat_summary_memory combat_summary_state;

namespace {

// Matches the default left and top of combat_summary_memory, so a stored coordinate equal to this
// counts as never placed.
constexpr int no_place = -1000;

void apply_back_color(WFormWindow& form) {
  form.set_back_color(form_face_color());
}

// A side's list up to its end marker or its room.
std::span<const std::int32_t> side(const std::array<std::int32_t, combat_list_room>& list) {
  return {list.data(), list.size()};
}

void list_pieces(WListView& view, std::span<const std::int32_t> list) {
  view.add_column("Piece", 140, WListView::Left);
  view.add_column("Class", 140, WListView::Center);
  view.add_column("Class Values", 100, WListView::Center);
  view.add_column("Unit Values", 100, WListView::Center);
  // Stops at the first -1 or after combat_list_room entries, whichever comes first; a side whose
  // first entry is -1 gives a list with columns and no rows.
  for (std::size_t i = 0; i < list.size() && i < static_cast<std::size_t>(combat_list_room); ++i) {
    if (list[i] == -1) break;
    // Each piece gives four texts, one per column, in the order the columns were added above.
    const std::array<WString, 4> cells = combat_piece_cells(list[i]);
    const int row = view.add_row(cells[0]);
    for (int c = 1; c < 4; ++c) view.set_cell(row, c, cells[static_cast<std::size_t>(c)]);
  }
}

}  // namespace

// ---- the summary ----------------------------------------------------------------------------

void combat_summary_form::connect_control_events(bool c) {
  wire(c, *cb_1, ClickEvent, &combat_summary_form::cb_1_click);
  wire(c, *cb_2, ClickEvent, &combat_summary_form::cb_2_click);
}

void combat_summary_form::form_created() {
  const combat_summary_memory& memory = combat_summary_state;
  // Both coordinates must have been stored; otherwise the window keeps the place its template
  // gives it.
  if (memory.left != no_place && memory.top != no_place) move_to(memory.left, memory.top);
  apply_back_color(*this);
  const std::uint8_t class_mask = static_cast<std::uint8_t>(combat_class_value_mask);
  const std::uint8_t piece_mask = static_cast<std::uint8_t>(combat_piece_value_mask);
  // With neither a class value nor a piece value chosen there is nothing to total, so the window
  // closes before any control is filled.
  if (class_mask == 0 && piece_mask == 0) {
    close_window();
    return;
  }
  const combat_side_totals attackers = total_combat_side(side(attacker_list), class_mask, piece_mask);
  const combat_side_totals defenders = total_combat_side(side(defender_list), class_mask, piece_mask);
  a_text->set_text(combat_side_line(attackers.pieces, attackers.cells, "Attacking"));
  d_text->set_text(combat_side_line(defenders.pieces, defenders.cells, "Defending"));
  list->add_column("Value", 132, WListView::Center);
  list->add_column("Attacker", 70, WListView::Center);
  list->add_column("Defender", 70, WListView::Center);
  // The rows come from both sides' totals and the same masks, so how many rows there are depends
  // on which values are chosen.
  const std::vector<combat_summary_row> rows = combat_summary_rows(attackers, defenders, class_mask, piece_mask);
  for (const combat_summary_row& r : rows) {
    const int row = list->add_row(r.value);
    list->set_cell(row, 1, r.attacker);
    list->set_cell(row, 2, r.defender);
  }
  // Sized only after every row is added, because fit_to_rows works from the row count alone.
  fit_to_rows(static_cast<int>(rows.size()));
  cb_1->set_focus();
}

// The list takes 15 pixels a row and 30 more; the frames close round it, the buttons
// stand 12 pixels below it and the window ends a little below them.
void combat_summary_form::fit_to_rows(int rows) {
  const WRect l = list->rect();
  // For 3 rows: 15 * 3 + 30 = 75; with the list's top at 100, list_bottom is 175, frame_3 ends at
  // 181, frame_2 at 185 and the buttons' top is 191.
  const int list_height = 15 * rows + 30;
  list->move(l.left, l.top, l.width, list_height);
  const int list_bottom = l.top + list_height;
  const WRect f3 = frame_3->rect();
  // Each height is measured from the frame's own top, so the frame keeps its top and only its
  // bottom follows the list.
  frame_3->move(f3.left, f3.top, f3.width, list_bottom + 6 - f3.top);
  const WRect f2 = frame_2->rect();
  frame_2->move(f2.left, f2.top, f2.width, list_bottom + 10 - f2.top);
  const int buttons_top = list_bottom + 12 + 4;  // below frame_2 as well
  for (WCommandButton* b : {cb_1, cb_2}) b->move_to(b->left(), buttons_top);
  const int bottom = buttons_top + cb_1->height();
  // The client area's height, whatever frame the window system puts round it.
  resize_client(client_size().width, bottom + 10);
}

bool combat_summary_form::destroy_controls(WWindow& form, WObject& source, WEventData& event) {
  // The corner is stored before the base's destroy_controls runs, on every way the window closes.
  const WRect r = rect();
  combat_summary_state.left = r.left;
  combat_summary_state.top = r.top;
  return __combat_summary_form_Base::destroy_controls(form, source, event);
}

bool combat_summary_form::cb_1_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}

bool combat_summary_form::cb_2_click(WWindow&, WObject&, WEventData&) {
  // The form lives only for this handler: the unique_ptr destroys it on return, and the base
  // destructor calls close_window.
  auto pieces = std::make_unique<show_combat_units_form>();
  pieces->create_form(nullptr);
  return true;
}

// ---- the pieces -----------------------------------------------------------------------------

void show_combat_units_form::connect_control_events(bool c) {
  wire(c, *cb_1, ClickEvent, &show_combat_units_form::cb_1_click);
}

void show_combat_units_form::form_created() {
  const combat_summary_memory& memory = combat_summary_state;
  apply_back_color(*this);
  list_pieces(*a_list, side(attacker_list));
  list_pieces(*d_list, side(defender_list));
  // A left of -1 means nothing was stored yet; otherwise the whole stored rectangle is applied,
  // size included, after the lists are filled.
  if (memory.units_rect.left != -1) move(memory.units_rect);
}

bool show_combat_units_form::destroy_controls(WWindow& form, WObject& source, WEventData& event) {
  // The full rectangle is kept, not just the corner, because this window's template has a sizing
  // frame.
  combat_summary_state.units_rect = rect();
  return __show_combat_units_form_Base::destroy_controls(form, source, event);
}

bool show_combat_units_form::cb_1_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}
