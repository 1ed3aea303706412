/*
 * Shows the program's message boxes. Error boxes have an OK button, a stop icon and no owner;
 * information boxes have an OK button, an information icon, and main_window_owner() as owner.
 * Warning and save questions add Cancel or Yes/No/Cancel and turn the answer into a result.
 * report_save_changes builds one information box from the permission changes a save reports,
 * naming owners and groups through the system's user and group databases.
 */
#include "ui/message_boxes.h"

#include <grp.h>
#include <pwd.h>

#include <string>

#include "ui/main_window_owner.h"
#include "platform/files.h"
#include "platform/wmessagebox.h"

namespace {

void error_box(const WString& caption, const WString& text) {
  WMessageBox::show(nullptr, text, caption, WMessageBox::OK | WMessageBox::Stop);
}

void info_box(const WString& caption, const WString& text) {
  WMessageBox::show(main_window_owner(), text, caption, WMessageBox::OK | WMessageBox::Information);
}

WString user_name(std::uint32_t uid) {
  const passwd* entry = ::getpwuid(static_cast<uid_t>(uid));
  // Without an entry or a name, the number itself is shown.
  return entry && entry->pw_name ? WString::from_utf8(entry->pw_name) : WString::format("%u", uid);
}

WString group_name(std::uint32_t gid) {
  const group* entry = ::getgrgid(static_cast<gid_t>(gid));
  return entry && entry->gr_name ? WString::from_utf8(entry->gr_name) : WString::format("%u", gid);
}

// Permission bits as a file listing shows them, a '-' for each bit not named.
WString rights_text(std::uint32_t mode) {
  std::string text;
  // Shifts 6, 3 and 0 read the owner, group and other digits, so mode 0754 gives "rwxr-xr--". Bits
  // above the low nine are not shown.
  for (int shift = 6; shift >= 0; shift -= 3) {
    text += (mode >> shift) & 4 ? 'r' : '-';
    text += (mode >> shift) & 2 ? 'w' : '-';
    text += (mode >> shift) & 1 ? 'x' : '-';
  }
  return WString(text);
}

}  // namespace

void report_save_changes(const WFilePath& file, const wfile::save_changes& changes) {
  // A save that kept everything shows no box.
  if (!changes.any()) return;
  WString text = "The file was saved, but not all of its permissions could be kept:\n\r   " + file.shown() + "\n\r";
  if (changes.owner_lost) text = text + "It belonged to " + user_name(changes.old_owner) + " and now belongs to you.\n\r";
  if (changes.group_lost)
    text = text + "Its group " + group_name(changes.old_group) + " could not be kept, as you are not in it.\n\r";
  // Only the dropped bits are listed, each as its letter in the owner, group and other layout.
  if (changes.rights_dropped != 0)
    text = text + "Rights no longer given: " + rights_text(changes.rights_dropped) + "\n\r";
  info_box("File Owner Changed", text);
}

WString with_file_and_reason(const WString& text, const WFilePath& file, int error) {
  WString full = text + "\n\r" + file.shown();
  // An error of 0 adds no reason line.
  if (error != 0) full = full + "\n\r" + wfile::failure_reason(error);
  return full;
}

void show_error_box(const WString& caption, const WString& text) { error_box(caption, text); }

void report_unit_creation_error(const WString& text) { error_box("Unit Creation Error", "Error Code: " + text); }

void report_symbol_file_error(const WString& text) { error_box("Symbol File Error", "Error Code: " + text); }

void report_map_file_error(const WString& text) { error_box("Map File Error", "Error Code: " + text); }

void report_game_file_error(const WString& text) { error_box("Game File Error", "Error Code: " + text); }

void report_memory_error(const WString& text) { error_box("Memory Allocation Error", "Error Code: " + text); }

void show_message(const WString& text) { info_box("Execution message:", text); }

void show_info_box(const WString& caption, const WString& text) { info_box(caption, text); }

bool confirm_warning(const WString& caption, const WString& text) {
  // True only when OK was chosen.
  return WMessageBox::show(nullptr, text, caption, WMessageBox::OKCancel | WMessageBox::Exclamation) == WMessageBox::IdOK;
}

void show_info_box_number(const WString& caption, std::int32_t number) {
  // A negative number keeps its sign: -5 shows as "-5".
  info_box(caption, WString::format("%i", number));
}

void show_conversion_message(const WString& text) { info_box("VXO Version 1 File Converion", text); }

int ask_to_save(const WString& caption) {
  const int answer =
      WMessageBox::show(nullptr, "If you proceed, your current game will not be saved.\n\rDo you want to save it now?",
                        caption, WMessageBox::YesNoCancel | WMessageBox::Exclamation);
  // Yes gives 1, No gives 2, and any other answer, Cancel included, gives 0.
  return answer == WMessageBox::IdYes ? 1 : answer == WMessageBox::IdNo ? 2 : 0;
}
