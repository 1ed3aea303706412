#include "players/password_form.h"

#include "data/preferences.h"
#include "ui/dialog_values.h"

namespace {

// Passwords ignore the case of the letters a to z: answers are kept in upper case.
WString upper_case_letters(const WString& text) {
  std::string out = text.str();
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return WString(std::move(out));
}

}  // namespace

void password_form::connect_control_events(bool connect) {
  wire(connect, *ok_button, ClickEvent, &password_form::ok_button_click);
  wire(connect, *cancel_button, ClickEvent, &password_form::cancel_button_click);
}

void password_form::form_created() {
  // Closing the dialog any other way than OK leaves no answer.
  dialog_text = WString();
  if (dialog_result == 0) return;
  textbox->set_masked(true);
  set_text("Password Verification");
  if (dialog_result == 1) label_1->set_text("Enter your password for verification:");
  else if (dialog_result == 2) label_1->set_text("Enter your old password for verification:");
}

bool password_form::ok_button_click(WWindow&, WObject&, WEventData&) {
  dialog_text = upper_case_letters(textbox->text());
  close_window();
  return true;
}

bool password_form::cancel_button_click(WWindow&, WObject&, WEventData&) {
  dialog_text = WString();
  close_window();
  return true;
}
