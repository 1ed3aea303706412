/*
 * A window for one of the ten info-page slots, showing either a text page or a picture page. It
 * has two layouts: layout_mode 2, the view, with three buttons across the top, and layout_mode 1,
 * the edit layout, edit_layout_extra pixels taller, with the name, the kind choices and the
 * buttons. set_up_page reads the slot's file and picks the layout, arrange_controls and
 * place_content_box place the controls, and ok_click writes the page file and the slot's index
 * record. The handlers share modified and resize_count: edits mark the page modified, and size
 * changes count toward it through count_size_change.
 */
#include "extras/info_page_form.h"

#include <algorithm>

#include "data/current_files.h"
#include "data/preferences.h"
#include "extras/extras_services.h"
#include "extras/info_page_set.h"
#include "extras/program_picture.h"
#include "files/binary_encoding.h"
#include "platform/files.h"
#include "platform/wcanvas.h"
#include "platform/wfiledialog.h"
#include "platform/wmessagebox.h"
#include "ui/dialog_values.h"
#include "ui/message_boxes.h"

namespace {

// The edit layout is this much taller than the view layout: the frame with the page's
// name, kind and buttons.
constexpr int edit_layout_extra = 75;
// A picture page larger than this is not shown (a tiny file may declare a huge picture).
constexpr std::uint64_t largest_picture_pixels = 16ull * 1024 * 1024;
// The window's background while a deletion runs.
constexpr WColor deleting_grey{128, 128, 128};
// Room kept between a content box and the window's edges.
constexpr int margin = 2;

// Out-of-range slots are clamped to the nearest end: -1 gives 0, 12 gives 9.
ip_array_struct& slot_of(int slot) { return info_page_array[static_cast<std::size_t>(std::clamp(slot, 0, 9))]; }

// The kind of page a file holds: a set's page file says it by its extension (".T3" text,
// ".B3" a picture); another file is of the slot's kind, text when the slot has none.
char kind_of(const WFilePath& file, std::uint8_t slot_kind) {
  const WString ext = file.extension();
  // The extension includes its dot: ".t7" gives 'T' and ".B3" gives 'B', while ".txt" or ".bmp"
  // falls back on the slot's kind.
  if (ext.length() == 3 && ext[2] >= '0' && ext[2] <= '9') {
    if (ext[1] == 'T' || ext[1] == 't') return 'T';
    if (ext[1] == 'B' || ext[1] == 'b') return 'B';
  }
  return slot_kind == 'B' ? 'B' : 'T';
}

// Returns the id of the button pressed; callers go on only on IdOK.
int ask(const char* caption, const char* text) {
  return WMessageBox::show(nullptr, text, caption, WMessageBox::OKCancel | WMessageBox::Exclamation);
}

}  // namespace

bool info_page::create_form(WWindow* owner) {
  // The slot is clamped to 0 to 9 before anything indexes with it.
  slot = std::clamp(word_bytes[0], 0, info_page_slots - 1);
  page_file = WFilePath(dialog_caption);
  if (!open_info_page(owner)) return false;
  // A picture page whose file has gone shows its message and stays hidden.
  if (page_in_use && shown_kind == shows_picture && !page_file_exists(slot_of(slot).page_file)) hide();
  return true;
}

void info_page::connect_control_events(bool connect) {
  wire(connect, *this, CloseEvent, &info_page::window_close);
  wire(connect, *this, ResizeEvent, &info_page::window_resize);
  wire(connect, *pagename, ChangeEvent, &info_page::pagename_change);
  wire(connect, *ok, ClickEvent, &info_page::ok_click);
  wire(connect, *cancel, ClickEvent, &info_page::cancel_click);
  wire(connect, *loadpic, ClickEvent, &info_page::loadpic_click);
  wire(connect, *del_page, ClickEvent, &info_page::del_page_click);
  wire(connect, *b1, ClickEvent, &info_page::b1_click);
  wire(connect, *b2, ClickEvent, &info_page::b2_click);
  wire(connect, *small_cancel, ClickEvent, &info_page::small_cancel_click);
  wire(connect, *text, ClickEvent, &info_page::text_click);
  wire(connect, *pic, ClickEvent, &info_page::pic_click);
  wire(connect, *textbox, ChangeEvent, &info_page::textbox_change);
  for (WEventId id : {GotFocusEvent, KeyUpEvent, LeftButtonUpEvent})
    wire(connect, *textbox, id, &info_page::show_text_status);
  wire(connect, *textbox, LostFocusEvent, &info_page::textbox_lost_focus);
}

void info_page::form_created() {
  set_back_color(form_back_color);
  status_bar.create(*this, true);
  lay_out_status_bar();
  const WBitmap placeholder = program_picture();
  picbox->set_picture(placeholder);
  real_size_picbox->set_picture(placeholder);
  text->set_checked(true);
  // New pages open side by side, each slot a step further down and right.
  move_to(40 + 24 * slot, 40 + 24 * slot);
  // Kept so that window_resize can tell a real change of size from a resize event at the same
  // size.
  known_size_ = client_size();
  set_up_page();
}

// ---- setting up ---------------------------------------------------------------------

WFilePath info_page::slot_file(char kind) const { return info_page_file(slot, kind); }

// The program-wide info_bitmaps_real_size setting decides which of the two picture boxes shows
// pictures.
WPictureBox* info_page::active_picbox() const { return info_bitmaps_real_size ? real_size_picbox : picbox; }

void info_page::set_up_page() {
  hide();
  picture_source = WFilePath();
  ip_array_struct& page = slot_of(slot);
  char kind = 'T';
  // An existing file opens in the view layout at its recorded rectangle; a missing one starts a
  // new page in the edit layout, and the slot's record takes the window's present rectangle and
  // the text kind.
  if (page_file_exists(page_file)) {
    page_in_use = true;
    const WString name = page.name.empty() ? WString("(Not Named)") : page.name;
    if (page.width > 0 && page.height > 0) move_window(page.left, page.top, page.width, page.height);
    else count_size_change();
    status_bar.set_text(1, page_file.shown_file_name());
    set_text(name);
    pagename->set_text(name);
    kind = kind_of(page_file, page.kind);
    if (kind == 'T') load_text_page();
    else load_picture_page();
    // Lets b2_click tell whether the window has moved or resized since the page was set up.
    open_rect = rect();
    layout_mode = 2;
  } else {
    page_in_use = false;
    page.kind = 'T';
    const WRect now = rect();
    page.left = now.left;
    page.top = now.top;
    page.width = now.width;
    page.height = now.height;
    status_bar.set_text(1, WString::format("Info-Page  %d  (New)", slot));
    set_text("(Not Named)");
    layout_mode = 1;
    shown_kind = shows_text;
  }
  place_content_box(page_in_use && kind != 'T' ? 'B' : 'T');
  arrange_controls();
  show();
  // A picture page whose file is missing stays hidden after its error message.
  if (page_in_use && kind != 'T' && !page_file_exists(page_file)) hide();
}

void info_page::arrange_controls() {
  // A modified page counts as in use even before it is saved, which enables the delete button.
  if (modified) page_in_use = true;
  status_bar.set_text(2, modified ? "Modified" : " ");
  const WSize client = client_size();
  if (layout_mode == 2) {
    for (WWindow* control : std::initializer_list<WWindow*>{text, pic, loadpic, ok, cancel, del_page, pagename, frame_1})
      control->hide();
    // The view layout lines the three buttons up along the top at b1's size, 90 pixels apart, and
    // moves the content boxes to start 30 pixels down.
    const WRect button = b1->rect();
    b1->move(10, 2, button.width, button.height);
    b2->move(100, 2, button.width, button.height);
    small_cancel->move(190, 2, button.width, button.height);
    for (WCommandButton* button_shown : {b1, b2, small_cancel}) button_shown->show();
    set_default_button(b2);
    set_cancel_button(small_cancel);
    // Cancel in the view layout is enabled only once there is a change to undo.
    small_cancel->enable(modified != 0);
    for (WWindow* box : std::initializer_list<WWindow*>{textbox, picbox, real_size_picbox}) {
      const WRect r = box->rect();
      box->move(r.left, 30, r.width, std::max(0, client.height - 30 - margin));
    }
  } else {
    for (WWindow* control : std::initializer_list<WWindow*>{text, pic, loadpic, ok, cancel, del_page, pagename, frame_1})
      control->show();
    del_page->enable(page_in_use);
    // A page in use checks the kind shown, and the one button either clears text or loads a
    // picture; a new page starts as empty text with that button disabled until text is typed.
    if (page_in_use) {
      const bool picture_shown = picbox->visible() || real_size_picbox->visible();
      (picture_shown ? pic : text)->set_checked(true);
      loadpic->set_text(picture_shown ? "Load A Picture" : "Clear All Text");
    } else {
      text->set_checked(true);
      picbox->hide();
      loadpic->set_text("Clear All Text");
      loadpic->disable();
    }
    for (WCommandButton* button : {b1, b2, small_cancel}) button->hide();
    set_default_button(ok);
    set_cancel_button(cancel);
  }
  show_picture();
}

void info_page::place_content_box(char kind) {
  const WRect frame = frame_1->rect();
  const WSize client = client_size();
  const int y = frame.top + frame.height + 10;
  // The box runs from 10 pixels below frame_1 to margin pixels short of the right and bottom
  // edges, never negative.
  const WRect box{0, y, std::max(0, client.width - margin), std::max(0, client.height - y - margin)};
  if (kind == 'T') {
    textbox->move(box.left, box.top, box.width, box.height);
    textbox->show();
    picbox->hide();
    real_size_picbox->hide();
  } else {
    WPictureBox* active = active_picbox();
    active->move(box.left, box.top, box.width, box.height);
    active->show();
    (active == picbox ? real_size_picbox : picbox)->hide();
    textbox->hide();
  }
  show_picture();
}

void info_page::load_text_page() {
  // An empty result means the file could not be read; the text box then keeps what it held.
  const std::optional<WString> page = read_text_page(page_file);
  if (!page) {
    show_message("File Error: Could not open page file.");
    return;
  }
  textbox->set_text(*page);
  text->set_checked(true);
  loadpic->set_text("Clear All Text");
  loadpic->disable();
  picbox->hide();
  real_size_picbox->hide();
  shown_kind = shows_text;
}

void info_page::load_picture_page() {
  // Cleared first so that a failed load leaves the placeholder rather than the previous picture.
  picture_ = WBitmap();
  if (!page_file_exists(page_file) ||
      picture_.load_bounded(wfile::resolve_existing(page_file), largest_picture_pixels) != WBitmap::Load::loaded) {
    picture_ = WBitmap();
    show_message("Could not open Info-Page picture file");
  }
  WPictureBox* active = active_picbox();
  active->show();
  (active == picbox ? real_size_picbox : picbox)->hide();
  shown_kind = shows_picture;
  text->set_checked(false);
  textbox->hide();
  show_picture();
}

// The picture in the active box: scaled to fit the box, its sides kept in proportion,
// unless bitmaps show at their own size. Without a picture the placeholder stays.
void info_page::show_picture() {
  if (picture_.empty()) return;
  WPictureBox* box = active_picbox();
  if (box == real_size_picbox) {
    box->set_picture(picture_);
    return;
  }
  const WRect area = box->rect();
  if (area.width <= 2 || area.height <= 2) return;
  // The smaller ratio makes both sides fit: a 400 by 100 picture in a 202 by 102 box scales by 0.5
  // to 200 by 50.
  const double scale = std::min(static_cast<double>(area.width - 2) / picture_.width(),
                                static_cast<double>(area.height - 2) / picture_.height());
  const int width = std::max(1, static_cast<int>(picture_.width() * scale));
  const int height = std::max(1, static_cast<int>(picture_.height() * scale));
  WBitmap fitted;
  // If the bitmap cannot be made, the box keeps what it showed.
  if (!fitted.create(width, height)) return;
  WCanvas canvas;
  canvas.bind(fitted);
  canvas.stretch({0, 0, width, height}, picture_, {0, 0, picture_.width(), picture_.height()});
  canvas.unbind();
  box->set_picture(fitted);
}

void info_page::set_modified() {
  modified = 1;
  status_bar.set_text(2, "Modified");
  if (layout_mode == 2) small_cancel->enable();
}

void info_page::lay_out_status_bar() {
  const int width = client_size().width;
  // A 500-pixel client, for example, passes 100, 300 and -1; part 0 shows the caret's line, part 1
  // the file and part 2 the modified state.
  status_bar.set_parts({width / 5, width * 3 / 5, -1});
}

void info_page::move_window(int left, int top, int width, int height) {
  // The flag is restored, not cleared, so a nested call keeps the outer guard; window_resize skips
  // its count while the flag is set, and this method counts the change itself once.
  const bool was_moving = moving_;
  moving_ = true;
  move(left, top, width, height);
  moving_ = was_moving;
  known_size_ = client_size();
  lay_out_status_bar();
  count_size_change();
}

// The first size change after a reset is only counted, since setting up a page makes one; any
// further change marks the page modified, and once it is modified nothing more is counted.
void info_page::count_size_change() {
  if (modified) return;
  if (resize_count > 0) modified = 1;
  else ++resize_count;
}

// ---- the window's events ------------------------------------------------------------

bool info_page::window_close(WWindow&, WObject&, WEventData&) {
  // Closing only hides the window; the object lives on in its slot of info_page_windows.
  hide();
  return true;
}

bool info_page::window_resize(WWindow&, WObject&, WEventData&) {
  // The status bar is laid out on every resize, including those move_window makes.
  lay_out_status_bar();
  if (moving_) return false;
  const WSize now = client_size();
  if (now == known_size_) return false;
  known_size_ = now;
  count_size_change();
  arrange_controls();
  return false;
}

bool info_page::pagename_change(WWindow&, WObject&, WEventData&) {
  // Only typing in the field marks the page modified, not the program setting the name; the
  // caption follows the name either way.
  if (pagename->has_focus()) modified = 1;
  arrange_controls();
  set_text(pagename->text());
  return true;
}

bool info_page::textbox_change(WWindow& form, WObject& source, WEventData& event) {
  // As with the name, only edits made while the box has focus mark the page modified.
  if (textbox->has_focus()) set_modified();
  return show_text_status(form, source, event);
}

bool info_page::show_text_status(WWindow&, WObject&, WEventData&) {
  if (textbox->has_focus()) status_bar.set_text(0, WString::format("Line %d", textbox->caret_line()));
  // In text mode the clear button is enabled only while there is text.
  if (text->checked()) loadpic->enable(!textbox->text().empty());
  return false;
}

bool info_page::textbox_lost_focus(WWindow&, WObject&, WEventData&) {
  status_bar.set_text(0, WString());
  return false;
}

// ---- the buttons --------------------------------------------------------------------

bool info_page::b1_click(WWindow&, WObject&, WEventData&) {
  // Switches to the edit layout, keeping the kind of box now shown.
  const char kind = textbox->visible() ? 'T' : 'B';
  hide();
  // move_window counts one size change; taking one off first keeps the layout switch from marking
  // the page modified.
  --resize_count;
  // The edit controls are not cut off by a narrow page: the window is at least as wide.
  const WRect now = rect();
  // The width that shows cancel in full: its right edge plus the margins plus the window frame,
  // which is the window width less the client width.
  const int edit_width = cancel->rect().right() + 2 * margin + (now.width - client_size().width);
  move_window(now.left, now.top, std::max(now.width, edit_width), now.height + edit_layout_extra);
  layout_mode = 1;
  place_content_box(kind);
  arrange_controls();
  show();
  return true;
}

bool info_page::b2_click(WWindow& form, WObject& source, WEventData& event) {
  // With changes pending, this button saves them as OK does.
  if (modified) return ok_click(form, source, event);
  const WRect now = rect();
  if (!(now == open_rect)) {
    // Only the window moved or changed its size: its record, not its page.
    ip_array_struct& page = slot_of(slot);
    page.left = now.left;
    page.top = now.top;
    page.width = now.width;
    page.height = now.height;
    if (!write_info_page_index(slot, pagename->text(), now)) {
      hide();
      return true;
    }
    open_rect = now;
  }
  hide();
  return true;
}

bool info_page::ok_click(WWindow&, WObject&, WEventData&) {
  if (page_in_use && !modified) {
    hide();
    return true;
  }
  ip_array_struct& page = slot_of(slot);
  const WRect now = rect();
  // The record and the slot keep the view layout's rectangle.
  const WRect view{now.left, now.top, now.width, now.height - (layout_mode == 1 ? edit_layout_extra : 0)};
  page.kind = text->checked() ? 'T' : 'B';
  page.left = view.left;
  page.top = view.top;
  page.width = view.width;
  page.height = view.height;
  const WFilePath text_file = slot_file('T'), picture_file = slot_file('B');
  if (text->checked()) {
    if (!write_text_page(text_file, textbox->text())) {
      show_message("Open File operation failed.");
      hide();
      return true;
    }
    page.page_file = text_file;
    // A text page deletes any picture file of the slot, and a picture page any text file, so a
    // slot holds only one kind of file.
    if (page_file_exists(picture_file)) wfile::remove(wfile::resolve_existing(picture_file));
  } else if (page_file_exists(picture_source) &&
             !(wfile::resolve_existing(picture_source) == wfile::resolve_existing(picture_file))) {
    if (!wfile::copy_safely(wfile::resolve_existing(picture_source), picture_file)) {
      show_message("Open File operation failed.");
      hide();
      return true;
    }
    if (page_file_exists(text_file)) wfile::remove(wfile::resolve_existing(text_file));
    page.page_file = picture_file;
  }
  const WString name = pagename->text();
  if (!write_info_page_index(slot, name, view)) {
    hide();
    return true;
  }
  page.name = name.empty() ? WString("Not Named") : name;
  modified = 0;
  // A page set up as a new one shows its saved file from now on, in the view layout.
  if (page_file.empty() || !page_file_exists(page_file)) {
    page_file = page.page_file;
    set_up_page();
  }
  modified = 0;
  resize_count = 0;
  status_bar.set_text(2, " ");
  hide();
  return true;
}

bool info_page::cancel_click(WWindow&, WObject&, WEventData&) {
  if (!modified) {
    hide();
    return true;
  }
  if (ask("Changes Will Be Lost!", "This page has been modified.  Do you really want to discard the changes?") !=
      WMessageBox::IdOK)
    return true;
  modified = 0;
  // Set to -1 so that the count set_up_page makes brings it back to 0, and the next size change is
  // only counted.
  resize_count = -1;
  // Reloads the page from its file, throwing away the edits.
  set_up_page();
  return true;
}

bool info_page::small_cancel_click(WWindow& form, WObject& source, WEventData& event) {
  return cancel_click(form, source, event);
}

bool info_page::loadpic_click(WWindow& form, WObject& source, WEventData& event) {
  set_modified();
  // In text mode the button reads "Clear All Text" and only empties the box.
  if (text->checked()) {
    textbox->set_text(WString());
    return true;
  }
  WFileDialog picker(WFileDialog::Open);
  picker.set_title("Select a Picture File (.BMP) for this Info-Page");
  picker.add_filter("Bitmap files (*.BMP)", "*.bmp");
  picker.add_filter("All Files (*.*)", "*.*");
  picker.set_start_folder(game_file_path.directory());
  picker.set_options(WFileDialog::FileMustExist | WFileDialog::HideReadOnly);
  // Only a file that loads within largest_picture_pixels is taken; picture_source is kept for
  // ok_click to copy into the slot.
  if (picker.show(this) && !picker.path().empty()) {
    WBitmap chosen;
    if (chosen.load_bounded(WFilePath(picker.path()), largest_picture_pixels) != WBitmap::Load::loaded) {
      show_message("Could not open Info-Page picture file");
      return true;
    }
    picture_source = WFilePath(picker.path());
    picture_ = std::move(chosen);
    shown_kind = shows_picture;
    textbox->hide();
    place_content_box('B');
  } else if (shown_kind == shows_text) {
    text->set_checked(true);
    text_click(form, source, event);
  }
  return true;
}

bool info_page::text_click(WWindow&, WObject&, WEventData&) {
  const WFilePath picture_file = slot_file('B');
  // Leaving picture mode deletes the slot's picture file at once after a confirmation; refusing
  // checks pic again.
  if (page_file_exists(picture_file) || shown_kind == shows_picture) {
    if (ask("Picture Will Be Lost!", "If you change to text now, the existing picture will be lost.  Continue?") !=
        WMessageBox::IdOK) {
      pic->set_checked(true);
      return true;
    }
    if (page_file_exists(picture_file)) wfile::remove(wfile::resolve_existing(picture_file));
  }
  // Both boxes get the placeholder back, so a later picture mode does not show the old picture.
  picture_ = WBitmap();
  const WBitmap placeholder = program_picture();
  picbox->set_picture(placeholder);
  real_size_picbox->set_picture(placeholder);
  place_content_box('T');
  loadpic->set_text("Clear All Text");
  shown_kind = shows_text;
  return true;
}

bool info_page::pic_click(WWindow& form, WObject& source, WEventData& event) {
  const WFilePath text_file = slot_file('T');
  // After a confirmation, leaving text mode deletes the slot's text file and empties the box;
  // refusing checks text again.
  if (page_file_exists(text_file) || !textbox->text().empty()) {
    if (ask("Text Will Be Lost!", "If you change to a picture now, the existing text will be lost.  Continue?") !=
        WMessageBox::IdOK) {
      text->set_checked(true);
      return true;
    }
    if (page_file_exists(text_file)) wfile::remove(wfile::resolve_existing(text_file));
  }
  textbox->hide();
  textbox->set_text(WString());
  WPictureBox* active = active_picbox();
  active->show();
  (active == picbox ? real_size_picbox : picbox)->hide();
  loadpic->set_text("Load A Picture");
  loadpic->enable();
  // Goes on to the picker, which opens only if text is no longer checked.
  return loadpic_click(form, source, event);
}

bool info_page::del_page_click(WWindow&, WObject&, WEventData&) {
  if (ask("Confirm Deletion!", "Do you really want to delete this Info-Page?") != WMessageBox::IdOK) return true;
  const WColor face = back_color();
  set_back_color(deleting_grey);
  ip_array_struct& page = slot_of(slot);
  // Without a recorded file, the slot's text file is tried, and if that is missing, a file of the
  // same name with the slot's .B extension.
  const WFilePath file = page.page_file.empty() ? slot_file('T') : page.page_file;
  if (page_file_exists(file)) {
    wfile::remove(wfile::resolve_existing(file));
  } else {
    WFilePath picture = file;
    picture.set_extension(WString::format(".B%d", slot));
    if (page_file_exists(picture)) wfile::remove(wfile::resolve_existing(picture));
  }
  page.page_file = WFilePath();
  page.name = WString();
  page.kind = 0;
  page_file = WFilePath();
  if (!remove_info_page_record(slot)) return true;
  page_in_use = false;
  modified = 0;
  pagename->set_text(WString());
  textbox->set_text(WString());
  picture_ = WBitmap();
  picbox->clear_picture();
  real_size_picbox->clear_picture();
  text->set_checked(true);
  set_back_color(face);
  status_bar.set_text(2, " ");
  hide();
  return true;
}
