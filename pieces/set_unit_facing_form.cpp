/*
 * Runs the facing form. On creation it reads the piece from dialog_result, along with the piece's
 * facing and the direction of its class's facing set, fills the two labels and sizes the picture
 * frame. Clicks on the picture pick a facing by hit-testing and keep it in facing_ only. The
 * picture is redrawn on each paint and after each accepted click. OK writes the facing into the
 * piece, marks the game changed and redraws the piece's cell. Cancel closes without writing
 * anything.
 */
#include "pieces/set_unit_facing_form.h"

#include <cstddef>

#include "board/board_render.h"
#include "board/cell_pieces.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/palette.h"
#include "data/preferences.h"
#include "pieces/facing.h"
#include "platform/wcanvas.h"
#include "ui/dialog_values.h"

namespace {

// The frame's side in pixels. All the polygon and label coordinates in draw_picture fall inside
// this square.
constexpr int picture_size = 200;
const WColor label_colour(128, 128, 0);   // olive
const WColor chosen_colour(255, 255, 0);  // yellow


}  // namespace

void set_unit_facing_form::connect_control_events(bool connect) {
  wire(connect, *ok, ClickEvent, &set_unit_facing_form::ok_click);
  wire(connect, *cb_1, ClickEvent, &set_unit_facing_form::cb_1_click);
  wire(connect, *frame_1, PaintEvent, &set_unit_facing_form::frame_1_paint);
  wire(connect, *frame_1, LeftButtonDownEvent, &set_unit_facing_form::frame_1_left_down);
}

void set_unit_facing_form::form_created() {
  set_back_color(form_back_color);
  const WRect at = frame_1->rect();
  frame_1->move(at.left, at.top, picture_size, picture_size);

  // An index past the last piece leaves piece_ at -1. That gives facing 0 and no facing set, so
  // the style shows as UNDEFINED.
  piece_ = before_piece_end(dialog_result) ? dialog_result : -1;
  facing_ = piece_ >= 0 ? piece_array[static_cast<std::size_t>(piece_)].facing : 0;
  const facing_set_struct* set =
      piece_ >= 0 ? facing_set_of_class(piece_array[static_cast<std::size_t>(piece_)].class_index) : nullptr;
  direction_ = set ? set->direction : 0;

  WString style = "Facing Style:\n\r";
  switch (direction_) {
    case facing_sides: style += "Side Only"; break;
    case facing_vertices: style += "Vertex Only"; break;
    case facing_both: style += "Side + Vertex"; break;
    default:
      style += "UNDEFINED";
      // An unknown direction is forced to 0, which makes frame_1_left_down ignore clicks. OK is
      // disabled and Cancel becomes the default button.
      direction_ = 0;
      ok->disable();
      set_default_button(cb_1);
      break;
  }
  label_2->set_text(style);
  label_3->set_text(WString("Current Facing:\n\r") + facing_label(facing_));
  draw_picture();
}

void set_unit_facing_form::draw_picture() {
  WCanvas canvas;
  // Draws straight onto the frame and keeps nothing between paints, so each paint must call this
  // again.
  if (!frame_1 || !canvas.bind(*frame_1)) return;
  canvas.set_pen(WPen(WColor(255, 255, 255)));
  canvas.set_brush(WBrush(palette_color(9)));
  canvas.rectangle({0, 0, picture_size, picture_size});

  canvas.set_brush(WBrush(palette_color(11)));
  static const WPoint flat[] = {{70, 50}, {50, 100}, {70, 150}, {130, 150}, {150, 100}, {130, 50}};
  static const WPoint pointed[] = {{100, 50}, {50, 70}, {50, 130}, {100, 150}, {150, 130}, {150, 70}};
  static const WPoint square[] = {{50, 50}, {50, 150}, {150, 150}, {150, 50}};
  // The cell's shape follows the board's grid: a flat-topped hex for grid_hex_columns, a
  // pointed-top hex for grid_hex_rows, and a square for anything else.
  if (grid_type == grid_hex_columns) canvas.polygon(flat);
  else if (grid_type == grid_hex_rows) canvas.polygon(pointed);
  else canvas.polygon(square);

  canvas.set_font("10.MS Sans Serif.Bold");
  canvas.set_transparent(true);
  canvas.set_text_color(label_colour);
  int count = 0;
  // Every allowed direction is labelled in olive first. The chosen one is then drawn again in
  // yellow over its own place.
  const facing_picture_label* const* labels = picture_labels(grid_type, direction_, count);
  for (int i = 0; i < count; ++i) canvas.text(labels[i]->at.x, labels[i]->at.y, labels[i]->text);
  // A value that is no facing shows as none.
  const facing_picture_label* chosen = picture_label_of(facing_);
  if (chosen == nullptr) chosen = picture_label_of(0);
  canvas.set_text_color(chosen_colour);
  canvas.text(chosen->at.x, chosen->at.y, chosen->text);
}

bool set_unit_facing_form::frame_1_paint(WWindow&, WObject&, WEventData&) {
  draw_picture();
  return true;
}

bool set_unit_facing_form::frame_1_left_down(WWindow&, WObject&, WEventData& event) {
  if (direction_ == 0) return true;
  const int choice = facing_choice_at(grid_type, direction_, event.point.x, event.point.y);
  // A click outside every direction, or on the current one, changes nothing and skips the redraw.
  if (choice < 0 || choice == facing_) return true;
  facing_ = choice;
  draw_picture();
  return true;
}

bool set_unit_facing_form::ok_click(WWindow&, WObject&, WEventData&) {
  if (piece_ >= 0) {
    piece_struct& p = piece_array[static_cast<std::size_t>(piece_)];
    // Only a real change writes the piece, so an OK with nothing changed leaves game_changed
    // alone.
    if (p.facing != facing_) {
      p.facing = static_cast<std::uint8_t>(facing_);
      // The facing is saved with the piece: without this mark the change would be lost
      // at exit without the save question.
      game_changed = 1;
      // Only a piece that lies on a cell has a hex to redraw.
      if (on_a_cell(p)) redraw_hex(p.location);
    }
  }
  close_window();
  return true;
}

bool set_unit_facing_form::cb_1_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}
