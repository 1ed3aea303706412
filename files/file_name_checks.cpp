/*
 * Checks a typed file name character by character and asks before reusing an existing file; both
 * speak through message boxes and return 1 when the user should enter another name.
 */
#include "files/file_name_checks.h"

#include "platform/files.h"
#include "platform/wmessagebox.h"
#include "ui/message_boxes.h"

bool is_prohibited_file_name_char(char c) {
  // Bytes above 127 become 128 to 255 here, outside every allowed range, so they count as
  // prohibited.
  const auto code = static_cast<unsigned char>(c);
  if (code == ' ' || code == '(' || code == ')' || code == '+' || code == '-' || code == '=') return false;
  if (code >= '0' && code <= '9') return false;
  // The backslash at 92 lies in the gap between these two ranges, so it stays prohibited, as do
  // '.', ':' and '/'.
  if (code >= '@' && code <= '[') return false;  // '@', 'A'..'Z', '['
  if (code >= ']' && code <= '}') return false;  // ']', '^', '_', '`', 'a'..'z', '{', '|', '}'
  return true;
}

int check_file_name_chars(const WString& text, int max) {
  // Comparing as long long means a negative max matches no index, so nothing is checked.
  for (std::size_t i = 0; static_cast<long long>(i) < max && i < text.length(); ++i) {
    const char c = text[i];
    if (c == '\0') return 0;
    if (is_prohibited_file_name_char(c)) {
      show_error_box("File Name Error",
                     "The file name you entered contains prohibited characters.\n\rPlease enter a new name.");
      return 1;
    }
  }
  return 0;
}

bool file_exists(const WFilePath& path) { return wfile::exists(path); }

int file_name_taken(const WFilePath& path) {
  if (!file_exists(path)) return 0;
  const unsigned style = static_cast<unsigned>(WMessageBox::YesNo) | WMessageBox::Exclamation;
  const int answer = WMessageBox::show(
      nullptr, "The file name you entered already exists!\n\rDo you want to re-enter a new name?", "File Name Warning",
      style);
  // Every answer but IdNo yields 1.
  return answer == WMessageBox::IdNo ? 0 : 1;
}
