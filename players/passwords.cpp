// Player passwords: asking one and checking one (how the game file keeps them is in
// files/player_passwords.h).
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/wmessagebox.h"
#include "players/password_form.h"
#include "players/players_services.h"
#include "ui/dialog_values.h"

namespace {

// Runs the password dialog in the prompt mode; the answer is in dialog_text.
void ask_password(int mode) {
  // The form reads dialog_result as its prompt mode while it is created, so the mode has to be set
  // before the form is made.
  dialog_result = mode;
  password_form form;
  form.create_form(nullptr);
  // Set again after the modal run, so callers see the mode they asked for whatever the run left in
  // dialog_result.
  dialog_result = mode;
}

player_struct* player_record(int player) {
  if (player < 0 || player >= static_cast<int>(player_array.size())) return nullptr;
  return &player_array[static_cast<std::size_t>(player)];
}

}  // namespace

int enter_player_password(int index) {
  ask_password(0);
  // With a negative index the answer is only measured, not stored, and the caller picks it up from
  // dialog_text; 0 means the dialog was cancelled or left empty.
  if (index < 0) return static_cast<int>(dialog_text.length());
  player_struct* p = player_record(index);
  if (!p) return 0;
  std::memset(p->password, 0, password_bytes);
  // The field is zeroed first, so a shorter answer leaves nothing of the old password: an answer
  // of ABC stores three bytes with zeros after them, and 3 is returned.
  const std::size_t stored = std::min(dialog_text.length(), password_bytes);
  std::memcpy(p->password, dialog_text.c_str(), stored);
  return static_cast<int>(stored);
}

int verify_player_password(int index) {
  const player_struct* p = player_record(index);
  if (!p || stored_password(*p).empty()) return 1;
  // Mode 0 would show the answer as typed, so an unset mode becomes 1; callers set 1 or 2
  // beforehand to choose the prompt.
  const int mode = dialog_result == 0 ? 1 : dialog_result;
  static constexpr const char* tries[] = {"first", "second"};
  // Up to three tries: 1 on a match, -1 on a cancelled dialog or a declined retry, and 0 once the
  // third answer is wrong, after the last message box.
  for (int attempt = 0; attempt < 3; ++attempt) {
    ask_password(mode);
    if (dialog_text.empty()) return -1;
    const std::string_view answer(dialog_text.c_str(), std::min(dialog_text.length(), password_bytes));
    if (answer == stored_password(player_array[static_cast<std::size_t>(index)])) return 1;
    if (attempt < 2) {
      const WString text = WString("That was your ") + tries[attempt] +
                           " incorrect response!  \n\rDo you want to try again?  ";
      if (WMessageBox::show(nullptr, text, "Verification Failure", WMessageBox::OKCancel | WMessageBox::Stop) !=
          WMessageBox::IdOK)
        return -1;
    } else {
      WMessageBox::show(nullptr, "That was your third incorrect response!  \n\rAccess denied, operation aborted.",
                        "Verification Failure", WMessageBox::OK | WMessageBox::Stop);
    }
  }
  return 0;
}
