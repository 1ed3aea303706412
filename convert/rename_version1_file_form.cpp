/*
 * Runs the naming dialog of a version-1 conversion. form_created titles the window by
 * dialog_result, places it at the shared dialog position and fills the edit box from
 * v1_proposed_name. OK copies the typed text into v1_entered_name and marks the form accepted.
 */
#include "convert/rename_version1_file_form.h"

#include "convert/v1_files.h"
#include "data/preferences.h"
#include "files/file_name_checks.h"
#include "files/file_pickers.h"
#include "ui/dialog_values.h"

WString v1_proposed_name;
WString v1_entered_name;

void RenameVersion1FileForm::connect_control_events(bool connect) {
  wire(connect, *ok_button, ClickEvent, &RenameVersion1FileForm::ok_click);
}

void RenameVersion1FileForm::form_created() {
  set_back_color(form_back_color);
  if (dialog_left != 0 || dialog_top != 0) {
    // A coordinate left at 0 keeps the form's own position on that axis.
    move_to(dialog_left != 0 ? dialog_left : left(), dialog_top != 0 ? dialog_top : top());
  }
  switch (dialog_result) {
    case 1: set_text("Version 1 Game Conversion"); break;
    case 2: set_text("Version 1 Map/Board Conversion"); break;
    case 3: set_text("Version 1 Symbol Conversion"); break;
    default: set_text("Convert Version 1 File"); break;
  }
  // The proposal is cut to v1_proposed_name_limit, and each character a file name forbids becomes
  // '-'.
  std::string shown = v1_proposed_name.str().substr(0, v1_proposed_name_limit);
  for (char& c : shown)
    if (is_prohibited_file_name_char(c)) c = '-';
  name_to_edit->set_text(WString(std::move(shown)));
  name_to_edit->set_focus();
}

bool RenameVersion1FileForm::ok_click(WWindow&, WObject&, WEventData&) {
  const WString typed = name_to_edit->text();
  v1_entered_name = typed.substr(0, v1_entered_name_limit);
  accepted_ = true;
  close_window();
  return true;
}
