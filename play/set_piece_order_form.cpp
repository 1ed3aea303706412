/*
 * Builds the piece-ordering dialog on __pick_order_form_Base and drives it through a pick_order.
 * form_created gathers the visible pieces on `cell` in array order and hands them to order_.start.
 * Each double click moves one piece between the two list boxes through order_.pick or
 * order_.put_back, then refills both lists. OK passes order_.finished() to
 * move_pieces_to_array_end and closes; Cancel closes without touching the piece array.
 */
#include "play/set_piece_order_form.h"

#include "board/board_render.h"
#include "board/hex_geometry.h"
#include "board/info_boxes.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "players/players_services.h"

namespace {

// The layout the constructor below passes to __pick_order_form_Base: the current list on the left,
// the new order on the right, the picture box between them.
const wres::Dialog ID_set_piece_order_form{
    "ID_set_piece_order_form",
    "",
    "8.MS Sans Serif",
    0,
    0,
    330,
    214,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {109, wres::Frame, "", 5, 4, 320, 176, wres::Etched},
        {110, wres::Label, "Current Piece Order", 10, 8, 130, 10, wres::Center},
        {103, wres::Label, "Double Click to move a piece to next open position new order.", 10, 18, 130, 18,
         wres::Center},
        {101, wres::ListBox, "", 10, 38, 130, 100, wres::TabStop | wres::Border},
        {108, wres::PictureBox, "#113", 148, 74, 34, 28, 0},
        {104, wres::Label, "New Piece Order", 190, 8, 130, 10, wres::Center},
        {111, wres::Label, "Double Click to return piece to the Current (unsorted) order list.", 190, 18, 130, 18,
         wres::Center},
        {102, wres::ListBox, "", 190, 38, 130, 100, wres::TabStop | wres::Border},
        {105, wres::Label,
         "NOTE:  Un-selected Pieces will be placed into the \"open\" positions in their current order.  <DOT> "
         "indicates a piece with the 'draw on top' flag set to Yes.",
         10, 144, 310, 32, 0},
        {106, wres::CommandButton, "Save New Order", 5, 186, 155, 22, wres::TabStop | wres::Default},
        {107, wres::CommandButton, "Cancel", 170, 186, 155, 22, wres::TabStop},
    }};

}  // namespace

// The index is not bounds-checked here; callers pass indices from the cell's order.
WString piece_order_line(int piece) {
  const piece_struct& p = piece_array[static_cast<std::size_t>(piece)];
  const piece_row_texts row = piece_row_for(piece, piece_visibility(piece));
  return WString(p.flags & flag_on_top ? "<DOT> " : "   ") + row.name + "  " + row.class_name;
}

__set_piece_order_form_Base::__set_piece_order_form_Base() : __pick_order_form_Base(ID_set_piece_order_form) {}

void __set_piece_order_form_Base::set_properties() {
  ok->set_font("10.MS Sans Serif.Bold");
  cancel->set_font("10.MS Sans Serif.Bold");
  label_4->set_font("8.MS Sans Serif.Bold");
  label_2->set_font("8.MS Sans Serif.Bold");
  // Makes Cancel the dialog's cancel button as well as a click target.
  set_cancel_button(cancel);
}

void set_piece_order_form::connect_control_events(bool c) {
  wire(c, *oldlist, DoubleClickEvent, &set_piece_order_form::oldlist_double_click);
  wire(c, *newlist, DoubleClickEvent, &set_piece_order_form::newlist_double_click);
  wire(c, *ok, ClickEvent, &set_piece_order_form::ok_click);
  wire(c, *cancel, ClickEvent, &set_piece_order_form::cancel_click);
}

// Reads `cell`, so the opener must set it before create_form.
void set_piece_order_form::form_created() {
  set_back_color(form_face_color());
  set_text("Sorting Pieces: Location " + location_label(cell));
  // A cell outside hex_piece_counts counts as holding no pieces.
  const std::int64_t on_cell = cell >= 0 && cell < static_cast<std::int32_t>(hex_piece_counts.size())
                                   ? hex_piece_counts[static_cast<std::size_t>(cell)]
                                   : 0;
  // Example: a cell counted with 3 pieces lists at most 12.
  const std::int64_t most = on_cell + 9;
  std::vector<int> pieces;
  for (int p = 0; p < counted_piece_records(); ++p) {
    // Checked before each record, so scanning stops once the limit is reached, and further pieces
    // on the cell are not offered for sorting.
    if (static_cast<std::int64_t>(pieces.size()) >= most) break;
    const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    if (!lies_on_cell(piece, cell)) continue;
    const int visibility = piece_visibility(p);
    // Pieces shown at any lower visibility stay out of both lists.
    if (visibility == visible_class || visibility == visible_all) pieces.push_back(p);
  }
  order_count_ = static_cast<int>(pieces.size());
  order_.start(std::move(pieces));
  fill_lists();
}

// The last argument is the line fill shows for a position not yet picked.
void set_piece_order_form::fill_lists() { order_.fill(*oldlist, *newlist, piece_order_line, "** PLACE PIECE HERE **"); }

bool set_piece_order_form::oldlist_double_click(WWindow&, WObject&, WEventData&) {
  // The scroll position is taken before the refill so that show_pick can bring the list back to it
  // and show the new pick.
  const int top = oldlist->top_row();
  const int position = order_.pick(oldlist->selected());
  // A negative position means the double click picked nothing; the lists stay as they were.
  if (position < 0) return true;
  fill_lists();
  pick_order::show_pick(*oldlist, top, *newlist, position);
  return true;
}

bool set_piece_order_form::newlist_double_click(WWindow&, WObject&, WEventData&) {
  // Nothing was put back, so there is nothing to redraw.
  if (!order_.put_back(newlist->selected())) return true;
  fill_lists();
  return true;
}

bool set_piece_order_form::ok_click(WWindow&, WObject&, WEventData&) {
  // The pieces left in the current order fill the open positions as they stand.
  move_pieces_to_array_end(order_.finished());
  close_window();
  return true;
}

bool set_piece_order_form::cancel_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}
