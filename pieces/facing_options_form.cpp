/*
 * Edits the game's facing sets: the form lists the sets by name and shows the chosen one's
 * direction, display style, fill and outline colours and three mark sizes, one per zoom level.
 * form_created fills the lists and loads set 0, and each control's event redraws the colour or
 * size samples from the form's state. fill_ and outline_ hold palette indexes, not combo rows;
 * they are shared by the combos, the samples and write_set. The OK and apply buttons find a set by
 * its exact typed name or append a new one, ask before overwriting an existing set, and then store
 * the form into facing_set_array.
 */
#include "pieces/facing_options_form.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>

#include "board/board_render.h"
#include "data/game_data.h"
#include "data/palette.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "pieces/class_picker_lists.h"
#include "pieces/facing.h"
#include "platform/wcanvas.h"
#include "platform/wmessagebox.h"
#include "ui/message_boxes.h"

namespace {

// Palette indexes for the colours, and mark sizes for zoom levels 0, 1 and 2.
constexpr int default_fill = 17, default_outline = 16;  // Yellow, Red
constexpr int default_sizes[3] = {0, 4, 8};
const WColor sample_back(192, 192, 192);


// A whole number typed into a size box, or nothing for any other text.
bool typed_number(const WString& text, long& out) {
  const char* start = text.c_str();
  char* end = nullptr;
  // strtol sets errno only on failure, so a stale ERANGE left from earlier would make any text
  // count as a number.
  errno = 0;
  // strtol skips leading blanks, and the loop below allows trailing spaces only: "12 " gives 12,
  // while "12a" and "" give false.
  const long n = std::strtol(start, &end, 10);
  if (end == start || errno == ERANGE) {
    // A number too long to hold is still beyond the range on its side.
    if (errno == ERANGE) out = n;
    return errno == ERANGE;
  }
  while (*end == ' ') ++end;
  if (*end != 0) return false;
  out = n;
  return true;
}

// "Hex:  h\n\r" and the smallest and largest side of the piece symbols at a zoom level.
WString size_label(int zoom) {
  // The first line is the hex size at this zoom, and the second is the range of piece symbol
  // sides.
  WString text = WString::format("Hex:  %d\n\r", square_symbol_size(zoom));
  // Bounded by both the record count and the array's size, so a count larger than the array never
  // reads past it.
  const int symbols = std::min<int>(unit_symbol_count, static_cast<int>(unit_symbol_array.size()));
  if (symbols <= 0) return text + "Pieces:  (None)";
  std::int64_t smallest = INT64_MAX, largest = INT64_MIN;
  for (int i = 0; i < symbols; ++i) {
    const symbol_struct& s = unit_symbol_array[static_cast<std::size_t>(i)];
    // Sides count both edge pixels and are computed in 64 bits: left 3 and right 12 give a width
    // of 10.
    for (std::int64_t side : {std::int64_t{s.right[zoom]} - s.left[zoom] + 1, std::int64_t{s.bottom[zoom]} - s.top[zoom] + 1}) {
      smallest = std::min(smallest, side);
      largest = std::max(largest, side);
    }
  }
  // The spaces around the dash go once either number has three digits: "Piece: 8 - 40", but
  // "Piece: 8-120".
  const char* join = smallest > 99 || largest > 99 ? "-" : " - ";
  return text + WString::format("Piece: %lld%s%lld", static_cast<long long>(smallest), join,
                                static_cast<long long>(largest));
}

// The small pictures beside the choices: a cell with the mark the choice stands for.
WBitmap choice_picture(WSize size, int kind) {
  WBitmap picture;
  // A box smaller than 8 pixels, or a bitmap that fails to be created, gives an empty picture, and
  // draw_pictures leaves that box as it is.
  if (size.width < 8 || size.height < 8 || !picture.create(size.width, size.height)) return picture;
  picture.fill(sample_back);
  WCanvas canvas;
  canvas.bind(picture);
  // A 40 by 40 box gives a centre of (20, 20) and r = 18, so the counter is 21 pixels square
  // starting at (10, 10), and c = 6.
  const int cx = size.width / 2, cy = size.height / 2, r = std::min(size.width, size.height) / 2 - 2;
  const WRect counter{cx - r * 3 / 5, cy - r * 3 / 5, r * 6 / 5, r * 6 / 5};
  canvas.set_pen(WPen(WColor(0, 0, 0)));
  canvas.set_brush(WBrush(WColor(255, 255, 255)));
  const WPoint hexagon[] = {{cx - r / 2, cy - r}, {cx + r / 2, cy - r}, {cx + r, cy}, {cx + r / 2, cy + r},
                            {cx - r / 2, cy + r}, {cx - r, cy}};
  canvas.polygon(hexagon);
  const int c = std::max(2, r / 3);
  facing_mark_shape shape;
  // kind is the box's position in draw_pictures: 0 and 1 are the direction pictures, and 2 to 6
  // are the display styles. Code 10 is a flat-topped hex's north side, and code 21 is its east
  // vertex.
  switch (kind) {
    case 0: shape = edge_mark(compass::N, {cx, cy - r + c}, c / 2 + 1); break;              // flat sides
    case 1: shape = edge_triangle(21, compass::E, {cx + r, cy}, c + 1); break;               // vertices
    case 2: break;                                                                            // none
    case 3: shape = facing_mark(mark_piece_edge, 10, c / 2 + 1, counter, {}, 0); break;      // piece edge
    case 4: shape = facing_mark(mark_offset_arrow, 10, c, counter, {}, 0); break;            // offset arrow
    case 5: shape = facing_mark(mark_overlay_arrow, 10, c + 1, counter, {}, 0); break;       // overlay arrow
    default: shape = edge_triangle(10, compass::N, {cx, cy - r}, c + 1); break;              // hex edge
  }
  // Only the three styles that mark the piece symbol show the counter under the mark.
  if (kind >= 3 && kind <= 5) {
    canvas.set_brush(WBrush(WColor(160, 160, 224)));
    canvas.rectangle(counter);
  }
  draw_mark_shape(shape, default_fill, default_outline, canvas);
  return picture;
}

}  // namespace

// With connect false the same handlers are unwired. The style buttons and the five style pictures
// both only redraw the size samples.
void facing_options_form::connect_control_events(bool connect) {
  wire(connect, *ok, ClickEvent, &facing_options_form::ok_click);
  wire(connect, *cb_2, ClickEvent, &facing_options_form::cb_2_click);
  wire(connect, *cb_3, ClickEvent, &facing_options_form::cb_3_click);
  wire(connect, *cb_4, ClickEvent, &facing_options_form::cb_4_click);
  wire(connect, *set_name, SelectEvent, &facing_options_form::set_name_select);
  for (WOptionButton* b : display_buttons()) wire(connect, *b, ClickEvent, &facing_options_form::display_click);
  for (WPictureBox* p : {pictb_3, pictb_4, pictb_5, pictb_6, pictb_7})
    wire(connect, *p, LeftButtonDownEvent, &facing_options_form::display_click);
  for (WPictureBox* p : {pictb_1, pictb_2})
    wire(connect, *p, LeftButtonDownEvent, &facing_options_form::direction_picture_down);
  for (WComboBox* c : {combo_1, combo_2}) wire(connect, *c, SelectEvent, &facing_options_form::colour_select);
  for (WTextBox* t : {z1_text, z2_text, z3_text}) wire(connect, *t, ChangeEvent, &facing_options_form::size_change);
  for (WFrame* f : {frame_1, frame_2, frame_3, frame_4}) wire(connect, *f, PaintEvent, &facing_options_form::frame_paint);
}

// With no classes the form closes before anything is filled in.
void facing_options_form::form_created() {
  // A game without classes has nothing to give a set to.
  if (class_records() == 0) {
    close_window();
    return;
  }
  set_back_color(form_back_color);
  for (WComboBox* c : {combo_1, combo_2})
    for (const char* name : facing_colour_names) c->add(name);
  // At most 250 names are listed in set order, so a list row is always the set's index, which
  // load_set and set_name_select depend on.
  const int sets = std::min(facing_set_count(), max_facing_set_count);
  for (int i = 0; i < sets; ++i) set_name->add(facing_set_name(facing_set_array[static_cast<std::size_t>(i)]));
  draw_pictures();
  // The defaults go in first, so a game with no sets still shows a complete form.
  restore_defaults();
  write_size_labels();
  if (sets > 0) load_set(0);
}

// ---- what the form shows -----------------------------------------------------------

void facing_options_form::restore_defaults() {
  set_name->set_text("Default");
  hexside_b->set_checked(true);
  edge_b->set_checked(true);
  fill_ = default_fill;
  outline_ = default_outline;
  combo_1->select(palette_index_to_colour_number(fill_));
  combo_2->select(palette_index_to_colour_number(outline_));
  updown_1->set_position(default_sizes[0]);
  updown_2->set_position(default_sizes[1]);
  updown_3->set_position(default_sizes[2]);
  draw_colour_sample();
  draw_size_samples();
}

// Out-of-range indexes are ignored. A set past the listed rows has its name written into the box
// instead of being selected.
void facing_options_form::load_set(int index) {
  if (index < 0 || index >= facing_set_count()) return;
  const facing_set_struct& set = facing_set_array[static_cast<std::size_t>(index)];
  if (index < set_name->count()) set_name->select(index);
  else set_name->set_text(facing_set_name(set));
  // The end record (direction 0) shows only its name and leaves the other controls as they were.
  if (set.direction == 0) return;
  // A direction or style that no button stands for turns them all off, so that storing
  // the form keeps it.
  for (std::size_t i = 0; i < direction_buttons().size(); ++i)
    direction_buttons()[i]->set_checked(set.direction == i + 1);
  for (std::size_t i = 0; i < display_buttons().size(); ++i) display_buttons()[i]->set_checked(set.display_style == i);
  fill_ = set.fill_color;
  outline_ = set.outline_color;
  combo_1->select(palette_index_to_colour_number(fill_));
  combo_2->select(palette_index_to_colour_number(outline_));
  updown_1->set_position(set.mark_size[0]);
  updown_2->set_position(set.mark_size[1]);
  updown_3->set_position(set.mark_size[2]);
  draw_colour_sample();
  draw_size_samples();
}

// index must name a set in the array, since it is not checked here.
void facing_options_form::write_set(int index) {
  facing_set_struct& set = facing_set_array[static_cast<std::size_t>(index)];
  set_record_text(set.name, set_name->text(), sizeof set.name);
  // When no button is checked the stored value is left unchanged, and this loop is what keeps an
  // unknown value.
  for (std::size_t i = 0; i < direction_buttons().size(); ++i)
    if (direction_buttons()[i]->checked()) set.direction = static_cast<std::uint8_t>(i + 1);
  for (std::size_t i = 0; i < display_buttons().size(); ++i)
    if (display_buttons()[i]->checked()) set.display_style = static_cast<std::uint8_t>(i);
  set.fill_color = static_cast<std::uint8_t>(fill_);
  set.outline_color = static_cast<std::uint8_t>(outline_);
  // size_at is clamped to 0..40, so each size fits its byte.
  for (int z = 0; z < 3; ++z) set.mark_size[z] = static_cast<std::uint8_t>(size_at(z));
  // The sets are saved with the game: without this mark they would be lost at exit
  // without the save question.
  game_changed = 1;
}

// The buddy's typed text wins over the position, which can lag behind typing: "55" gives 40 and
// "-3" gives 0. Text that is not a number falls back to the clamped position.
int facing_options_form::size_at(int zoom) const {
  const WUpDown* u = zoom == 0 ? updown_1 : zoom == 1 ? updown_2 : updown_3;
  long typed = 0;
  if (u->buddy() && typed_number(u->buddy()->text(), typed)) return static_cast<int>(std::clamp<long>(typed, 0, max_mark_size));
  return std::clamp(u->position(), 0, max_mark_size);
}

void facing_options_form::write_size_labels() {
  z1_sizes->set_text(size_label(0));
  z2_sizes->set_text(size_label(1));
  z3_sizes->set_text(size_label(2));
}

// Each box's position in the array is the kind that choice_picture draws for it.
void facing_options_form::draw_pictures() {
  WPictureBox* boxes[] = {pictb_1, pictb_2, pictb_3, pictb_4, pictb_5, pictb_6, pictb_7};
  for (int k = 0; k < 7; ++k) {
    const WSize size = boxes[k]->client_size();
    const WBitmap picture = choice_picture(size, k);
    if (!picture.empty()) boxes[k]->set_picture(picture);
  }
}

void facing_options_form::draw_colour_sample() {
  WCanvas canvas;
  // A frame that cannot be bound is skipped without drawing.
  if (!frame_1 || !canvas.bind(*frame_1)) return;
  const WSize size = canvas.size();
  // The sample is drawn as a rectangle inset 4 pixels, outlined and filled in the form's two
  // colours.
  canvas.fill_rect({0, 0, size.width, size.height}, form_back_color.valid ? form_back_color : sample_back);
  canvas.set_pen(WPen(palette_color(outline_)));
  canvas.set_brush(WBrush(palette_color(fill_)));
  canvas.rectangle({4, 4, size.width - 8, size.height - 8});
}

void facing_options_form::draw_size_sample(int zoom) {
  WFrame* frame = zoom == 0 ? frame_2 : zoom == 1 ? frame_3 : frame_4;
  WCanvas canvas;
  if (!frame || !canvas.bind(*frame)) return;
  const WSize size = canvas.size();
  canvas.fill_rect({0, 0, size.width, size.height}, sample_back);
  const int c = size_at(zoom);
  // The "no" style or a size of 0 leaves only the grey background.
  if (no_b->checked() || c == 0) return;
  // The middle of the first sample serves all three: the frames are of one size.
  const WSize first = frame_2->client_size();
  const WPoint centre{first.width / 2, first.height / 2};
  // The bar sits c/2 below the centre. Otherwise the triangle for code 2 (a square's east side)
  // has its tip c/2 right of the centre, so either mark is roughly centred.
  const facing_mark_shape shape = edge_b->checked() ? edge_mark(compass::N, {centre.x, centre.y + c / 2}, c)
                                                    : edge_triangle(2, compass::E, {centre.x + c / 2, centre.y}, c);
  draw_mark_shape(shape, fill_, outline_, canvas);
}

void facing_options_form::draw_size_samples() {
  for (int z = 0; z < 3; ++z) draw_size_sample(z);
}

// ---- events ------------------------------------------------------------------------

bool facing_options_form::set_name_select(WWindow&, WObject&, WEventData&) {
  // The row is the set's index, because form_created and cb_2_click add names in set order.
  load_set(set_name->selected());
  return true;
}

bool facing_options_form::display_click(WWindow&, WObject&, WEventData&) {
  draw_size_samples();
  return true;
}

bool facing_options_form::direction_picture_down(WWindow&, WObject& source, WEventData&) {
  (&source == pictb_1 ? hexside_b : vertex_b)->set_checked(true);
  return true;
}

bool facing_options_form::colour_select(WWindow&, WObject& source, WEventData&) {
  WComboBox* box = &source == combo_1 ? combo_1 : combo_2;
  (box == combo_1 ? fill_ : outline_) = colour_number_to_palette_index(box->selected());
  draw_colour_sample();
  // The size samples are drawn in the same colours, so they are redrawn too.
  draw_size_samples();
  return true;
}

bool facing_options_form::size_change(WWindow&, WObject& source, WEventData&) {
  const int zoom = &source == z1_text ? 0 : &source == z2_text ? 1 : 2;
  WUpDown* u = zoom == 0 ? updown_1 : zoom == 1 ? updown_2 : updown_3;
  long typed = 0;
  // A number typed beyond the range is held to it, and the box shows what is held.
  if (!sizing_ && typed_number(static_cast<WTextBox&>(source).text(), typed) && (typed < 0 || typed > max_mark_size)) {
    sizing_ = true;
    u->set_position(static_cast<int>(std::clamp<long>(typed, 0, max_mark_size)));
    sizing_ = false;
  }
  draw_size_sample(zoom);
  return true;
}

bool facing_options_form::frame_paint(WWindow&, WObject& source, WEventData&) {
  if (&source == frame_1) draw_colour_sample();
  else draw_size_sample(&source == frame_2 ? 0 : &source == frame_3 ? 1 : 2);
  return true;
}

// ---- the buttons -------------------------------------------------------------------

int facing_options_form::set_for_name(bool* found) {
  // found is always written: true for an exact name match, in which case no set is added.
  const int existing = find_facing_set(set_name->text());
  *found = existing >= 0;
  if (existing >= 0) return existing;
  const int added = add_facing_set();
  // After a failed append the form closes and -1 goes back, so callers write nothing.
  if (added < 0) {
    show_error_box("Operation Error", "Can't add a new facing definition.\n\rOperation aborted.");
    close_window();
  }
  return added;
}

namespace {

bool confirm_change(WWindow* owner) {
  // Only OK counts as consent; Cancel or closing the box refuses.
  return WMessageBox::show(owner, "Confirm changing this existing facing style's values?", "Confirm Change",
                           WMessageBox::OKCancel | WMessageBox::Exclamation) == WMessageBox::IdOK;
}

}  // namespace

bool facing_options_form::ok_click(WWindow&, WObject&, WEventData&) {
  bool found = false;
  const int index = set_for_name(&found);
  if (index < 0) return true;
  // Refusing to overwrite still closes the form, with nothing stored.
  if (found && !confirm_change(this)) {
    close_window();
    return true;
  }
  write_set(index);
  if (checkbox_1->checked()) {
    const WString name = facing_set_name(facing_set_array[static_cast<std::size_t>(index)]);
    const int answer = WMessageBox::show(this, "Confirm changing all classes to use facing: " + name + "?  ",
                                         "Confirm Change", WMessageBox::OKCancel | WMessageBox::Question);
    if (answer == WMessageBox::IdOK) {
      // Free slots too, so that a class made in one later takes the set.
      const auto classes = static_cast<std::size_t>(class_records());
      for (std::size_t c = 0; c < classes; ++c)
        class_array[c].facing_set = static_cast<std::uint8_t>(index + 1);
      game_changed = 1;
    }
  }
  close_window();
  return true;
}

bool facing_options_form::cb_2_click(WWindow&, WObject&, WEventData&) {
  bool found = false;
  const int index = set_for_name(&found);
  if (index < 0) return true;
  // Unlike OK, refusing here keeps the form open.
  if (found && !confirm_change(this)) return true;
  write_set(index);
  // The list's rows stay the sets' indexes.
  if (!found) set_name->add(facing_set_name(facing_set_array[static_cast<std::size_t>(index)]));
  return true;
}

bool facing_options_form::cb_3_click(WWindow&, WObject&, WEventData&) {
  // Only the form is reset; the stored sets stay as they are.
  restore_defaults();
  return true;
}

bool facing_options_form::cb_4_click(WWindow&, WObject&, WEventData&) {
  // Closes without storing the form; anything already applied stays in the array.
  close_window();
  return true;
}
