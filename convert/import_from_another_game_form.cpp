/*
 * Runs the game import form. form_created resets the buffers, disables Show Symbols, hides the
 * list box and opens the file picker at once; a cancel there closes the form. A picked file is
 * read into classes_ and pieces_. Import Now turns the option buttons into game_import_options and
 * hands both buffers to import_other_game. Closing clears the buffers.
 */
#include "convert/import_from_another_game_form.h"

#include <optional>
#include <string>

#include "board/board_render.h"
#include "board/board_state.h"
#include "convert/game_import.h"
#include "convert/other_game_reader.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "files/file_bytes.h"
#include "files/saved_game.h"
#include "platform/wfiledialog.h"
#include "ui/message_boxes.h"

void import_from_another_game_form::connect_control_events(bool c) {
  wire(c, *cb_2, ClickEvent, &import_from_another_game_form::change_source_click);
  wire(c, *optb_1, ClickEvent, &import_from_another_game_form::no_classes_click);
  wire(c, *ok, ClickEvent, &import_from_another_game_form::import_now_click);
  wire(c, *cancel, ClickEvent, &import_from_another_game_form::cancel_click);
  wire(c, *this, CloseEvent, &import_from_another_game_form::on_close);
}

void import_from_another_game_form::form_created() {
  set_back_color(form_face_color());
  // The symbol start defaults to the number of class records in the current game.
  updown_1->set_position(class_records());
  classes_.clear();
  pieces_.clear();
  label_1->set_text("No Source File Selected");
  // The symbol picker has nothing to show: the source game's symbols are not loaded.
  cb_1->disable();
  lb_1->hide();
  choose_source_game_file(true);
}

void import_from_another_game_form::choose_source_game_file(bool opening) {
  WFileDialog picker(WFileDialog::Open);
  picker.set_title("Select Source Game File");
  picker.add_filter("VXO Saved Game Files (*.OPS)", "*.OPS");
  picker.add_filter("All Files (*.*)", "*.*");
  picker.set_options(WFileDialog::FileMustExist | WFileDialog::PathMustExist);
  // The picker opens at the current game's folder and file name.
  picker.set_start_folder(game_file_path.directory());
  picker.set_file_name(game_file_path.file_name());
  if (!picker.show(this) || picker.path().empty()) {
    // Only the first pick closes the form; a cancelled change keeps the earlier source and
    // buffers.
    if (opening) close_window();
    return;
  }
  source_ = WFilePath(picker.path());
  label_1->set_text("   " + source_.shown());
  read_other_game_file();
}

int import_from_another_game_form::read_other_game_file() {
  const std::optional<std::string> bytes = read_file_head(source_, other_game_read_limit);
  if (!bytes) {
    report_game_file_error("Could not open selected file!");
    return 0;
  }
  other_game_read read = read_other_game(*bytes);
  // A version-1 file leaves the buffers as they were.
  if (read.version_1) {
    report_game_file_error("Can not import from VXO-1 files!");
    return 0;
  }
  // A new file replaces both buffers: pieces of one game never link to another's classes.
  classes_ = std::move(read.classes);
  pieces_ = std::move(read.pieces);
  // The buffers are already replaced here, so what was read before a damaged section can still be
  // imported after the error box.
  if (read.damaged_section.empty()) return 1;
  if (read.out_of_memory) report_memory_error(read.damaged_section);
  else report_game_file_error(read.damaged_section);
  return 0;
}

bool import_from_another_game_form::change_source_click(WWindow&, WObject&, WEventData&) {
  choose_source_game_file(false);
  return true;
}

// With no classes imported there is no received index to convert to, so links are forced to reset
// and convert is disabled.
bool import_from_another_game_form::no_classes_click(WWindow&, WObject&, WEventData&) {
  optb_8->set_checked(true);
  optb_7->disable();
  return false;
}

bool import_from_another_game_form::import_now_click(WWindow&, WObject&, WEventData&) {
  game_import_options options;
  // When neither button is checked, the defaults of game_import_options stay: symbols kept, links
  // converted.
  if (optb_1->checked()) options.symbols = class_symbols::not_imported;
  else if (optb_4->checked()) options.symbols = class_symbols::reset;
  else if (optb_3->checked()) options.symbols = class_symbols::start_at;
  // The position is always read, but it is used only with start_at.
  options.symbol_start = updown_1->position();
  if (optb_5->checked()) options.links = class_links::not_imported;
  else if (optb_8->checked()) options.links = class_links::reset;
  else if (optb_6->checked()) options.links = class_links::keep;
  const game_import_summary summary = import_other_game(classes_, pieces_, options);
  // The form closes before the redraw and the notes box.
  close_window();
  if (summary.classes > 0 || summary.pieces > 0) draw_board_view();
  if (const WString notes = game_import_notes(summary); !notes.empty()) show_info_box("Import Completed.", notes);
  return true;
}

bool import_from_another_game_form::cancel_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}

bool import_from_another_game_form::on_close(WWindow&, WObject&, WEventData&) {
  classes_.clear();
  pieces_.clear();
  return false;
}
