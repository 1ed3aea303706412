/*
 * Runs the class text import form. new_file_click picks a file and enables OK. ok_click checks the
 * file and, for a delimited layout, the delimiter, then reaches import_classes, passing first
 * through strip_quote_marks for a delimited file. import_classes copies class_array as a backup,
 * parses the file under the game's limits, appends the classes or replaces them all, and reports
 * how parsing stopped. It restores the backup when the user turns down an import with errors or
 * refuses to remove pieces whose classes are gone. current_class_limits is defined here for the
 * game import as well.
 */
#include "convert/import_form.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>

#include "board/board_render.h"
#include "board/board_state.h"
#include "data/facing_sets.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "files/file_bytes.h"
#include "platform/files.h"
#include "platform/wfiledialog.h"
#include "platform/wmessagebox.h"
#include "ui/message_boxes.h"

namespace {

constexpr char quote_mark = '"';

// Counts facing sets up to the first whose direction is 0, or to the end of facing_set_array.
int facing_set_count() {
  int n = 0;
  while (n < static_cast<int>(facing_set_array.size()) && facing_set_array[static_cast<std::size_t>(n)].direction != 0) ++n;
  return n;
}

// The classes an import can add: the free slots a new class may take, which are taken
// first, and what the end record leaves below the limit.
int class_room() { return reusable_class_slots() + std::max(0, max_classes - class_records()); }

// With nothing corrected the note is empty, so the messages read as they do without it.
WString corrections_note(int corrected) {
  if (corrected == 0) return {};
  return "  \n\r\n\r" + held_in_game_text(corrected);
}

// Only OK keeps the import; closing the box counts as cancel.
bool ask_conversion_error() {
  return WMessageBox::show(nullptr,
                           "The import/conversion operation encountered errors, which may or may not \n\rhave been "
                           "corrected satisfactorily.  At this time you can select OK to  \n\rkeep the imported data "
                           "(with attempted corrections), or cancel to abort.",
                           "Conversion Error Warning!", WMessageBox::OKCancel | WMessageBox::Exclamation) ==
         WMessageBox::IdOK;
}

// After a replacing import: the pieces whose class the new list does not hold.
int pieces_past_classes() {
  // After a replacement, class_records() gives the size of the new list, so any piece whose link
  // is negative or at least that size names no class.
  const int end = class_records();
  int count = 0;
  for (int p = 0; p < counted_piece_records(); ++p) {
    const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    if (!is_free_record(piece) && (piece.class_index < 0 || piece.class_index >= end)) ++count;
  }
  return count;
}

// Uses the same test as pieces_past_classes, so it frees exactly the pieces that were counted.
void free_pieces_past_classes() {
  const int end = class_records();
  for (int p = 0; p < counted_piece_records(); ++p) {
    const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    if (!is_free_record(piece) && (piece.class_index < 0 || piece.class_index >= end)) free_piece_record(p);
  }
}

}  // namespace

// Only the first three limits are filled here; import_classes sets room itself.
class_text_limits current_class_limits() { return {unit_symbol_count, count_players(), facing_set_count()}; }

void import_form::connect_control_events(bool c) {
  wire(c, *new_file, ClickEvent, &import_form::new_file_click);
  wire(c, *ok, ClickEvent, &import_form::ok_click);
  wire(c, *cancel, ClickEvent, &import_form::cancel_click);
}

void import_form::form_created() {
  set_back_color(form_face_color());
  chosen_ = WFilePath();
  // With no classes, replace is disabled, and import_classes then treats the import as an append.
  if (class_records() == 0) {
    append->disable();
    replace->disable();
    groupb_3->set_fore_color(WColor(128, 128, 128));
  }
  // OK stays disabled until a file has been picked.
  ok->disable();
}

bool import_form::new_file_click(WWindow&, WObject&, WEventData&) {
  WFileDialog picker(WFileDialog::Open);
  picker.set_title("Select ASCII (Text) File To Import");
  picker.add_filter("All Files (*.*)", "*.*");
  picker.add_filter("Text Files (*.TXT)", "*.TXT");
  picker.set_options(WFileDialog::FileMustExist | WFileDialog::PathMustExist);
  // The first pick starts in the program's folder; later picks start at the file chosen before.
  if (chosen_.empty()) {
    picker.set_start_folder(wfile::program_folder().directory());
  } else {
    picker.set_start_folder(chosen_.directory());
    picker.set_file_name(chosen_.file_name());
  }
  // A cancelled pick leaves the earlier choice and the OK button as they were.
  if (!picker.show(this) || picker.path().empty()) return true;
  chosen_ = WFilePath(picker.path());
  ok->enable();
  textb_1->set_text(chosen_.shown());
  return true;
}

bool import_form::cancel_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}

bool import_form::ok_click(WWindow&, WObject&, WEventData&) {
  // The file is checked again because it may have gone since it was picked.
  if (!wfile::exists(chosen_)) {
    show_error_box("File Not Found!",
                   "The file selected for import was not found.  \n\rPlease make sure the file exists as specified.  "
                   "\n\rOperation aborted.");
    return true;
  }
  if (delimited->checked()) {
    const WString text = textb_2->text();
    if (text.empty()) {
      show_error_box("Delimiter Error!", "A valid delimiting character is required for this conversion.   \n\rOperation aborted.");
      return true;
    }
    // Only the first character is used; the box holds one at most.
    const char d = text[0];
    const int code = static_cast<unsigned char>(d);
    // Codes 33 to 47 and 123 and up pass without a question; a space (32) or a letter such as A
    // (65) brings the warning.
    const bool punctuation = (code >= 33 && code <= 47) || code >= 123;
    if (!punctuation &&
        WMessageBox::show(this,
                          "The character you selected as a delimiter is not recommended,  \n\rand may cause errors "
                          "during conversion.  The most common delimiting characters  \n\rare the comma, colon, "
                          "semi-colon and other punctuation marks.  \n\r  Other characters are acceptable, although "
                          "the use of a space, number (0-9) or letter (A-Z, a-z) should be avoided.  \n\rSelect OK to "
                          "proceeed with the conversion, or cancel to edit the delimiting character.",
                          "Delimiter Warning!", WMessageBox::OKCancel | WMessageBox::Exclamation) != WMessageBox::IdOK)
      return true;
    // A refused or failed quote strip does not stop the import; the file is then parsed as it
    // stands.
    import_separated_classes(d);
  } else {
    import_fixed_width_classes();
  }
  close_window();
  return true;
}

void import_form::import_separated_classes(char delimiter) {
  strip_quote_marks();
  import_classes(class_text_layout::delimited, delimiter);
}

void import_form::import_fixed_width_classes() { import_classes(class_text_layout::fixed_width, 0); }

void import_form::strip_quote_marks() {
  // One byte more than the largest file read: a larger file is never rewritten from a part of it.
  const std::optional<std::string> bytes = read_file_head(chosen_, largest_class_text_file + 1);
  if (!bytes) {
    show_message("Could not open selected file for quote mark check!");
    return;
  }
  // A file without quote marks brings no question.
  if (bytes->find(quote_mark) == std::string::npos) return;
  // A file past the limit is neither asked about nor rewritten, though its head is still imported.
  if (bytes->size() > largest_class_text_file) {
    show_message("Could not create array for quote mark check!");
    return;
  }
  const int answer = WMessageBox::show(
      this,
      "The file you are importing contains quote marks.  Many database and \n\rspreadsheet programs put these in "
      "'exported' files to indicate text \n\rvalues.  However, if imported 'as-is' into VXO2, your class names and "
      "\n\rother values will contain these unintended quote marks.  \n\r\n\rUnless you specifically placed quote "
      "marks into your class names, and  \n\ryou are sure the program you used to create the file did not put any "
      "\n\rquote marks into the file, you should slect Yes to remove them. \n\r\n\rWould you like to remove the quote "
      "marks from the file now?",
      "Remove Quote Marks", WMessageBox::YesNo | WMessageBox::Question);
  if (answer != WMessageBox::IdYes) return;
  std::string stripped;
  stripped.reserve(bytes->size());
  // Every quote mark goes, those inside class names too.
  for (char c : *bytes)
    if (c != quote_mark) stripped.push_back(c);
  // The file is replaced only once the new one is whole: a failed write leaves it as it was.
  if (!save_file_safely(chosen_, stripped)) show_message("Could not open selected file for quote mark overwrite!");
}

void import_form::import_classes(class_text_layout layout, char delimiter) {
  // Only the first largest_class_text_file bytes are parsed.
  const std::optional<std::string> bytes = read_file_head(chosen_, largest_class_text_file);
  if (!bytes) {
    show_message("Could not open selected file for import!");
    return;
  }
  std::vector<class_struct> backup;
  try {
    backup = class_array;
  } catch (const std::bad_alloc&) {
    // Without the classes as they were an import with errors could not be taken back.
    show_info_box("Error Creating Buffer!", "Could not create temp buffer.  \n\rOperation aborted.");
    return;
  }
  // Replace counts only while enabled, which means the game had classes when the form opened.
  const bool replacing = replace->checked() && replace->enabled();
  class_text_limits limits = current_class_limits();
  // A replacement frees every slot, so it may fill the whole limit; an append gets only the free
  // slots and what lies below the limit.
  limits.room = replacing ? max_classes : class_room();
  const class_text_read read = parse_class_text(*bytes, layout, delimiter, limits);

  if (replacing) {
    // The list is cut to a single end record, so add_class fills it from the start.
    class_array.assign(1, class_end_record());
  }
  bool refused = false;
  for (const class_struct& c : read.classes) {
    const int index = add_class();
    if (index < 0) {
      refused = true;  // add_class has said why; what was taken stays
      break;
    }
    class_array[static_cast<std::size_t>(index)] = c;
  }

  bool keep = true;
  // After a refusal no result box comes and keep stays true, so the classes already added remain.
  if (!refused) {
    switch (read.stop) {
      case class_text_stop::completed:
        show_info_box("Import Completed.", "No apparent errors were encountered." + corrections_note(read.corrected));
        break;
      case class_text_stop::eof_characters:
        show_info_box("Import Completed.",
                      "The End Of File (EOF) characters were discarded." + corrections_note(read.corrected));
        break;
      case class_text_stop::missing_delimiter:
        show_info_box("Delimiter Error!", "Expected delimiter not found in values!");
        keep = ask_conversion_error();
        break;
      case class_text_stop::cut_short: keep = ask_conversion_error(); break;
      case class_text_stop::game_full: {
        const auto line = 1 + std::count(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(read.unread_from), '\n');
        show_info_box("Import Completed.",
                      WString::format("%d class(es) were imported: the game holds at most %d classes.  \n\rThe rest "
                                      "of the file, from line %d on, was left out.",
                                      static_cast<int>(read.classes.size()), max_classes, static_cast<int>(line)) +
                          corrections_note(read.corrected));
        break;
      }
    }
    // For the two error stops the corrections note comes in a box of its own, and only once the
    // user has kept the classes.
    if (keep && read.corrected > 0 &&
        (read.stop == class_text_stop::missing_delimiter || read.stop == class_text_stop::cut_short))
      show_info_box("Import Completed.", WString("Classes kept.") + corrections_note(read.corrected));
  }
  // Only a replacement can leave pieces naming missing classes; an append removes none.
  if (keep && replacing) {
    if (const int orphans = pieces_past_classes(); orphans > 0) {
      const int answer = WMessageBox::show(
          nullptr,
          WString::format("%d piece(s) of the game name classes that the imported list does not hold.  \n\rSelect OK "
                          "to remove these pieces from the game, or Cancel to put back  \n\rthe classes as they were "
                          "before the import.",
                          orphans),
          "Pieces Without Classes", WMessageBox::OKCancel | WMessageBox::Exclamation);
      if (answer == WMessageBox::IdOK) free_pieces_past_classes();
      else keep = false;
    }
  }
  if (!keep) {
    // This also takes back an append, dropping the classes it added.
    class_array = std::move(backup);
    return;
  }
  if (replacing) keep_named_class_slots(backup);
  // A kept replacement counts as a change even when the file gave no classes.
  if (replacing || !read.classes.empty()) {
    game_changed = 1;
    draw_board_view();
  }
}
