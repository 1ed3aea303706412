#include "pieces/flip_editor_form.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>

#include "board/info_boxes.h"
#include "board/symbol_previews.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "pieces/class_picker_lists.h"
#include "pieces/pieces_services.h"
#include "platform/wbitmap.h"

namespace {

constexpr WColor preview_background(76, 181, 232);
const WString flip_defined_mark = " (Flip Defined)";

// Where the user left the editor in this run: left, top, width and height; -1 until it
// first closes.
WRect flip_form_geometry{-1, -1, -1, -1};

WString class_name(std::int32_t k) { return record_text(class_array[static_cast<std::size_t>(k)].name); }

}  // namespace

std::int32_t flip_parent_preset = -1;
std::int32_t flip_default_preset = -1;

void reset_flip_editor_state() {
  flip_parent_preset = -1;
  flip_default_preset = -1;
  flip_form_geometry = WRect{-1, -1, -1, -1};
}

void edit_flip_definition(int class_index) {
  flip_parent_preset = class_index;
  flip_default_preset = 0;
  {
    edit_flip_def editor;
    editor.create_form(nullptr);
  }
  // Any other opening (the Edit menu's) starts on the class picked last.
  flip_parent_preset = -1;
  flip_default_preset = -1;
}

void edit_flip_def::connect_control_events(bool connect) {
  wire(connect, *cancel_button, ClickEvent, &edit_flip_def::cancel_button_click);
  wire(connect, *save_button, ClickEvent, &edit_flip_def::save_button_click);
  wire(connect, *save, ClickEvent, &edit_flip_def::save_click);
  wire(connect, *flip_box, SelectEvent, &edit_flip_def::flip_box_select);
  wire(connect, *parent_box, SelectEvent, &edit_flip_def::parent_box_select);
}

void edit_flip_def::form_created() {
  set_back_color(form_back_color);

  // Every class but the free slots, in class order or sorted as a sorted list box keeps
  // its rows (the whole row text, case ignored, equal texts in the order they came). The
  // rows are ordered once and then added to each list in one step, rather than each placed
  // among those before it, so that the most classes a game can have open at once.
  const int classes = class_records();
  const std::vector<bool> has_flip = classes_with_flips(static_cast<std::size_t>(classes));
  std::vector<WString> texts;
  row_classes_.clear();
  for (int k = 0; k < classes; ++k) {
    if (is_free_record(class_array[static_cast<std::size_t>(k)])) continue;
    row_classes_.push_back(k);
    texts.push_back(has_flip[static_cast<std::size_t>(k)] ? class_name(k) + flip_defined_mark : class_name(k));
  }
  std::vector<std::size_t> order(texts.size());
  if (sort_classes_alphabetically)
    order = order_ignoring_case(texts);
  else
    std::iota(order.begin(), order.end(), std::size_t{0});
  flip_row_map_.assign(static_cast<std::size_t>(classes), -1);
  std::vector<std::int32_t> listed(order.size());
  std::vector<WString> rows(order.size());
  for (std::size_t row = 0; row < order.size(); ++row) {
    listed[row] = row_classes_[order[row]];
    flip_row_map_[static_cast<std::size_t>(listed[row])] = static_cast<std::int32_t>(row);
    rows[row] = std::move(texts[order[row]]);
  }
  row_classes_.swap(listed);
  parent_box->add_rows(rows);
  flip_box->add_rows(rows);

  parent_box->select(preset_row(flip_parent_preset));
  const std::int32_t parent = class_of_row(parent_box->selected());
  const std::int32_t paired = parent >= 0 ? flip_class_of(parent) : -1;
  flip_box->select(paired >= 0 ? row_of_class(paired) : preset_row(flip_default_preset));
  draw_flip_preview('P');
  draw_flip_preview('F');
  enable_save();
  flip_box->open_drop_down();

  if (flip_form_geometry.left != -1) move(flip_form_geometry);
}

std::int32_t edit_flip_def::class_of_row(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= row_classes_.size()) return -1;
  return row_classes_[static_cast<std::size_t>(row)];
}

int edit_flip_def::row_of_class(std::int32_t class_index) const {
  if (class_index < 0 || static_cast<std::size_t>(class_index) >= flip_row_map_.size()) return -1;
  return flip_row_map_[static_cast<std::size_t>(class_index)];
}

int edit_flip_def::preset_row(std::int32_t preset) const {
  const int listed = static_cast<int>(row_classes_.size());
  int row;
  if (preset == -1 || preset >= listed)
    row = row_of_class(last_picked_class < 0 ? 0 : last_picked_class);
  else
    row = row_of_class(preset);
  // A class the lists do not show (a free slot, or beyond the classes) opens on the top
  // row rather than on none.
  if (row < 0 || row >= listed) row = listed > 0 ? 0 : -1;
  return row;
}

void edit_flip_def::draw_flip_preview(char side) {
  const bool parent_side = side == 'P';
  const std::int32_t k = class_of_row((parent_side ? parent_box : flip_box)->selected());
  (parent_side ? parent_vals : flip_vals)->set_text(k >= 0 ? class_values_text(k) : WString());
  WPictureBox* picture = parent_side ? parent_picture : flip_picture;
  WBitmap preview;
  if (draw_class_preview_colored(preview, k, picture->client_size(), preview_background))
    picture->set_picture(preview);
  else
    picture->clear_picture();
}

void edit_flip_def::enable_save() {
  const bool both = class_of_row(parent_box->selected()) >= 0 && class_of_row(flip_box->selected()) >= 0;
  save_button->enable(both);
  save->enable(both);
}

bool edit_flip_def::flip_box_select(WWindow&, WObject&, WEventData&) {
  flip_box->close_drop_down();
  draw_flip_preview('F');
  enable_save();
  return true;
}

bool edit_flip_def::parent_box_select(WWindow&, WObject&, WEventData&) {
  parent_box->close_drop_down();
  draw_flip_preview('P');
  const std::int32_t parent = class_of_row(parent_box->selected());
  const std::int32_t paired = parent >= 0 ? flip_class_of(parent) : -1;
  if (paired >= 0) {
    flip_box->select(row_of_class(paired));
    draw_flip_preview('F');
  }
  enable_save();
  return true;
}

void edit_flip_def::mark_flip_defined(WComboBox& box, int row, std::int32_t class_index, bool keep_selection) {
  if (row < 0 || class_index < 0) return;
  box.remove(row);
  box.insert(row, class_name(class_index) + flip_defined_mark);
  if (keep_selection) box.select(row);
}

void edit_flip_def::save_flip_definition() {
  const int parent_row = parent_box->selected();
  const int flip_row = flip_box->selected();
  const std::int32_t parent = class_of_row(parent_row);
  const std::int32_t flip = class_of_row(flip_row);
  // The buttons wait for both classes; a click that came all the same stores nothing.
  if (parent < 0 || flip < 0) return;
  add_flip_definition(parent, flip);
  mark_flip_defined(*parent_box, parent_row, parent, true);
  mark_flip_defined(*flip_box, flip_row, flip, true);
  cancel_button->set_text("Done");
  game_changed = 1;
  if (checkbox_1->checked()) {
    add_flip_definition(flip, parent);
    mark_flip_defined(*parent_box, row_of_class(flip), flip, false);
    mark_flip_defined(*flip_box, row_of_class(parent), parent, false);
    enable_save();
  }
}

bool edit_flip_def::save_button_click(WWindow&, WObject&, WEventData&) {
  save_flip_definition();
  close_editor();
  return true;
}

bool edit_flip_def::save_click(WWindow&, WObject&, WEventData&) {
  save_flip_definition();
  return true;
}

bool edit_flip_def::cancel_button_click(WWindow&, WObject&, WEventData&) {
  close_editor();
  return true;
}

bool edit_flip_def::close_form(WWindow&, WObject&, WEventData&) {
  close_editor();
  return true;
}

void edit_flip_def::close_editor() {
  flip_form_geometry = rect();
  flip_row_map_.clear();
  close_window();
}
