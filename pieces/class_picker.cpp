#include "pieces/class_picker.h"

#include <algorithm>
#include <cstring>

#include "board/symbol_previews.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "pieces/class_picker_lists.h"
#include "pieces/pieces_services.h"
#include "platform/wbitmap.h"
#include "platform/wmessagebox.h"
#include "ui/dialog_values.h"

namespace {

// Where the user left the picker in this run: left, top, width and height; -1 until it
// first closes.
WRect remembered_rect{-1, -1, -1, -1};

bool any_class(bool (*kind)(const class_struct&)) {
  const int classes = class_records();
  for (int k = 0; k < classes; ++k)
    if (kind(class_array[static_cast<std::size_t>(k)])) return true;
  return false;
}

int first_class_with_symbol() {
  const int classes = class_records();
  for (int k = 0; k < classes; ++k)
    if (class_symbol_valid(k)) return k;
  return -1;
}

WString class_name(int k) {
  if (!before_class_end(k)) return WString();
  return record_text(class_array[static_cast<std::size_t>(k)].name);
}

// A new class starts as a copy of the last piece class that shows a symbol of the set:
// values, kinds, name, symbol, owner and facing set. A free slot taken for it still holds
// the class deleted there (its symbol marks it free, so no list shows it, and the next
// new class would take it again), and a grown record copies the last piece class even
// when the set lacks its symbol; both are filled here. With no piece class to copy, the
// new class shows the first piece symbol, so the lists show it all the same.
void fill_new_class(int k) {
  class_struct& target = class_array[static_cast<std::size_t>(k)];
  target = class_struct{};
  target.hidden_symbol = no_hidden_symbol;
  target.symbol = 0;
  for (int i = class_records() - 1; i >= 0; --i) {
    const class_struct& source = class_array[static_cast<std::size_t>(i)];
    if (i == k || !in_use_piece_class(source) || !class_symbol_valid(i)) continue;
    std::memcpy(target.values, source.values, sizeof target.values);
    std::memcpy(target.value_kinds, source.value_kinds, sizeof target.value_kinds);
    std::memcpy(target.name, source.name, sizeof target.name);
    target.name[25] = 0;
    target.symbol = source.symbol;
    target.owner = source.owner;
    target.facing_set = source.facing_set;
    return;
  }
}

}  // namespace

bool get_unit_class::create_form(WWindow* owner) {
  define_new_class_ = false;
  const bool made = __get_unit_class_Base::create_form(owner);
  if (define_new_class_) {
    // Nothing to pick from: the class editor defines a new class instead.
    dialog_result = -1;
    new_class_form editor;
    editor.create_form(nullptr);
    dialog_result = -1;
  }
  return made;
}

void get_unit_class::connect_control_events(bool connect) {
  wire(connect, *textb_1, ChangeEvent, &get_unit_class::textb_1_change);
  wire(connect, *lb_1, SelectEvent, &get_unit_class::lb_1_select);
  wire(connect, *lb_1, DoubleClickEvent, &get_unit_class::lb_1_double_click);
  wire(connect, *select_button, ClickEvent, &get_unit_class::select_button_click);
  wire(connect, *cancel_button, ClickEvent, &get_unit_class::cancel_button_click);
  wire(connect, *show_pieces, ClickEvent, &get_unit_class::show_pieces_click);
  wire(connect, *show_cards, ClickEvent, &get_unit_class::show_cards_click);
  wire(connect, *sort_box, ClickEvent, &get_unit_class::sort_box_click);
}

void get_unit_class::form_created() {
  set_back_color(form_back_color);
  start_class_ = dialog_result;
  if (start_class_ != -1 && !before_class_end(start_class_)) start_class_ = 0;
  // Any way out but a choice answers "none".
  dialog_result = -1;
  sort_box->set_checked(sort_classes_alphabetically != 0);

  pieces_on_ = true;
  cards_on_ = false;
  if (!any_class(in_use_piece_class)) {
    show_pieces->disable();
    pieces_on_ = false;
  }
  if (!any_class(in_use_card_class)) {
    show_cards->disable();
    cards_on_ = false;
  }
  if (!show_pieces->enabled() && show_cards->enabled()) cards_on_ = true;
  show_pieces->set_checked(pieces_on_);
  show_cards->set_checked(cards_on_);

  if (last_picked_class == -1 || !class_symbol_valid(last_picked_class)) {
    last_picked_class = first_class_with_symbol();
    if (last_picked_class < 0) {
      define_new_class_ = true;
      close_window();
      return;
    }
  }

  if (dialog_arg == 1)
    set_text("Select Class to Edit");
  else if (dialog_arg == 2)
    set_text("Select New Class For Piece");
  fill_list();
  if (remembered_rect.left != -1) move(remembered_rect);

  textb_1->set_focus();
  // Like a typed name, it selects the first row that begins with it.
  textb_1->set_text(class_name(start_class_ >= 0 ? start_class_ : last_picked_class));
}

void get_unit_class::fill_list() {
  lb_1->clear();
  lb_1->add_rows(class_picker_rows({pieces_on_, cards_on_, sort_classes_alphabetically != 0}));
  int row = class_row_in_list(start_class_ >= 0 ? start_class_ : last_picked_class);
  row = std::min(row, lb_1->count() - 1);
  show_row(row);
}

void get_unit_class::show_row(int row) {
  if (row >= 0) lb_1->set_top_row(std::max(0, row - 3));
  lb_1->select(row);
  show_preview();
}

void get_unit_class::show_preview() {
  const std::int32_t shown = class_row_of(lb_1->selected());
  WBitmap preview;
  if (draw_class_preview(preview, shown, pic_frame->client_size()))
    pic_frame->set_picture(preview);
  else
    pic_frame->clear_picture();
}

bool get_unit_class::textb_1_change(WWindow&, WObject&, WEventData&) {
  if (text_from_list_) {
    text_from_list_ = false;
    return true;
  }
  show_row(lb_1->find_prefix(textb_1->text()));
  return true;
}

bool get_unit_class::lb_1_select(WWindow&, WObject&, WEventData&) {
  show_preview();
  text_from_list_ = true;
  textb_1->set_text(class_name(class_row_of(lb_1->selected())));
  return true;
}

bool get_unit_class::lb_1_double_click(WWindow& form, WObject& source, WEventData& event) {
  return select_button_click(form, source, event);
}

bool get_unit_class::select_button_click(WWindow&, WObject&, WEventData&) {
  if (lb_1->selected() >= 0) {
    choose(class_row_of(lb_1->selected()));
    return true;
  }
  const WString typed = textb_1->text();
  if (typed.empty()) {
    choose(-1);
    return true;
  }
  const int answer = WMessageBox::show(this, "Do you want to make this\n\r a new class?",
                                       "Class:  " + typed + "  Not Found.",
                                       WMessageBox::YesNo | WMessageBox::Question);
  if (answer != WMessageBox::IdYes) return true;
  choose(make_new_class(typed));
  return true;
}

int get_unit_class::make_new_class(const WString& name) {
  const int k = add_class();
  if (k < 0) return -1;  // add_class has said why
  if (!class_symbol_valid(k)) fill_new_class(k);
  set_record_text(class_array[static_cast<std::size_t>(k)].name, name, 25);
  game_changed = 1;
  return k;
}

void get_unit_class::choose(std::int32_t class_index) {
  dialog_result = class_index;
  last_picked_class = class_index;
  close_picker();
}

bool get_unit_class::cancel_button_click(WWindow&, WObject&, WEventData&) {
  dialog_result = -1;
  close_picker();
  return true;
}

bool get_unit_class::close_form(WWindow&, WObject&, WEventData&) {
  close_picker();
  return true;
}

void get_unit_class::close_picker() {
  remembered_rect = rect();
  free_class_row_map();
  close_window();
}

bool get_unit_class::show_pieces_click(WWindow&, WObject&, WEventData&) {
  pieces_on_ = !pieces_on_;
  show_pieces->set_checked(pieces_on_);
  fill_list();
  return true;
}

bool get_unit_class::show_cards_click(WWindow&, WObject&, WEventData&) {
  cards_on_ = !cards_on_;
  show_cards->set_checked(cards_on_);
  fill_list();
  return true;
}

bool get_unit_class::sort_box_click(WWindow&, WObject&, WEventData&) {
  sort_classes_alphabetically = sort_box->checked() ? 1 : 0;
  fill_list();
  return true;
}
