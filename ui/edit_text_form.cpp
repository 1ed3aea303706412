#include "ui/edit_text_form.h"

#include "data/current_files.h"
#include "data/preferences.h"
#include "ui/dialog_values.h"

void edit_text_form::connect_control_events(bool connect) {
  wire(connect, *ok_button, ClickEvent, &edit_text_form::ok_click);
  wire(connect, *cancel_button, ClickEvent, &edit_text_form::cancel_click);
}

void edit_text_form::form_created() {
  set_back_color(form_back_color);
  // Without a game file the text is the name of a new game, whoever opened the form.
  if (game_file_path.file_name().empty()) set_text("Enter New Game Name");
  textbox->set_text(dialog_text);
  textbox->set_focus();
  textbox->set_caret(-1);
}

bool edit_text_form::ok_click(WWindow&, WObject&, WEventData&) {
  // Code may have put a longer text in the box; a name never exceeds the limit.
  dialog_text = textbox->text().substr(0, max_text);
  close_window();
  return true;
}

bool edit_text_form::cancel_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}
