#include "ui/message_boxes.h"

#include "ui/main_window_owner.h"
#include "platform/wmessagebox.h"

namespace {

void error_box(const WString& caption, const WString& text) {
  WMessageBox::show(nullptr, text, caption, WMessageBox::OK | WMessageBox::Stop);
}

void info_box(const WString& caption, const WString& text) {
  WMessageBox::show(main_window_owner(), text, caption, WMessageBox::OK | WMessageBox::Information);
}

}  // namespace

void show_error_box(const WString& caption, const WString& text) { error_box(caption, text); }

void report_unit_creation_error(const WString& text) { error_box("Unit Creation Error", "Error Code: " + text); }

void report_symbol_file_error(const WString& text) { error_box("Symbol File Error", "Error Code: " + text); }

void report_map_file_error(const WString& text) { error_box("Map File Error", "Error Code: " + text); }

void report_game_file_error(const WString& text) { error_box("Game File Error", "Error Code: " + text); }

void report_memory_error(const WString& text) { error_box("Memory Allocation Error", "Error Code: " + text); }

void show_message(const WString& text) { info_box("Execution message:", text); }

void show_info_box(const WString& caption, const WString& text) { info_box(caption, text); }

void show_notice_box(const WString& caption, const WString& text) { info_box(caption, text); }

void show_info_box_string(const WString& caption, const WString& text) { info_box(caption, text); }

void show_info_box_number(const WString& caption, std::int32_t number) {
  info_box(caption, WString::format("%i", number));
}

void show_conversion_message(const WString& text) { info_box("VXO Version 1 File Converion", text); }

int ask_to_save(const WString& caption) {
  const int answer =
      WMessageBox::show(nullptr, "If you proceed, your current game will not be saved.\n\rDo you want to save it now?",
                        caption, WMessageBox::YesNoCancel | WMessageBox::Exclamation);
  return answer == WMessageBox::IdYes ? 1 : answer == WMessageBox::IdNo ? 2 : 0;
}
