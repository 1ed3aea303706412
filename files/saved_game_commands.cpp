// Reading and writing the game file named by game_file_path, with their progress
// windows and error boxes.
#include "files/saved_game_commands.h"

#include <new>
#include <optional>
#include <string>
#include <vector>

#include "data/current_files.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "files/binary_encoding.h"
#include "files/file_bytes.h"
#include "files/file_pickers.h"
#include "files/saved_game_bridge.h"
#include "platform/wmessagebox.h"
#include "ui/dialog_values.h"
#include "platform/wapp.h"
#include "ui/message_boxes.h"
#include "ui/prog_bar.h"

namespace {

// The progress window of a read or a write, closed when the object goes.
class progress_window {
 public:
  progress_window(WWindow* owner, const char* caption, const char* label) {
    bar_.create_form(owner);
    if (caption) bar_.set_text(caption);
    bar_.label_1->set_text(label);
    bar_.bar->set_range(0, 100);
    bar_.bar->set_position(0);
  }
  game_progress step() {
    return [this](int percent) { bar_.bar->set_position(percent); };
  }

 private:
  prog_bar bar_;
};

}  // namespace

int read_game_file() {
  reset_game_data();
  const std::optional<std::string> bytes = read_file_head(game_file_path, largest_game_file);
  if (!bytes) {
    report_game_file_error("Could not open selected file!");
    return 0;
  }
  if (bytes->empty() || static_cast<unsigned char>((*bytes)[0]) != file_mark) return 0;

  saved_game_contents game;
  std::vector<game_read_report> reports;
  game_read_outcome outcome;
  {
    progress_window progress(foreground_window(), nullptr, "Loading VXO saved game file, please wait...");
    outcome = decode_game_file(*bytes, terrain_symbol_count, game, reports, progress.step());
    for (const game_read_report& report : reports) {
      switch (report.kind) {
        case game_read_report::info: show_info_box(report.caption, report.text); break;
        case game_read_report::memory_error: report_memory_error(report.text); break;
        case game_read_report::game_file_error: report_game_file_error(report.text); break;
      }
    }
  }
  install_game(std::move(game));
  if (outcome != game_read_outcome::read) return 0;

  // Switches are on only as 1.
  if (reveal_during_combat != 1) reveal_during_combat = 0;
  if (reveal_when_moving_range != 1) reveal_when_moving_range = 0;
  if (reveal_when_moving_los != 1) reveal_when_moving_los = 0;
  if (use_elevations != 1) {
    use_elevations = 0;
    reveal_when_moving_los = 0;
  }
  return 1;
}

int write_game_file() {
  game_file_path.set_extension(".OPS");
  bool saved = false;
  {
    progress_window progress(nullptr, "Saving File to Disk", "Saving game file.  Please wait...");
    try {
      const std::string bytes = game_file_bytes(current_game(), progress.step());
      saved = save_file_safely(game_file_path, bytes);
    } catch (const std::bad_alloc&) {
      saved = false;
    }
    if (saved) progress.step()(100);
  }
  if (!saved) {
    report_game_file_error("Could not open selected file!");
    return 0;
  }
  game_changed = 0;
  return 1;
}

void save_game_as() {
  if (!can_save) return;
  OpsSaveFileName picker;
  picker.create_form(foreground_window());
  if (dialog_result == 0) return;  // cancelled: nothing is written
  write_game_file();
}

void query_save_game() {
  const int answer = WMessageBox::show(nullptr,
                                       "If you proceed, your current game will not be saved.\n\rDo you want to save it now?",
                                       "Current Game Not Saved!", WMessageBox::YesNoCancel | WMessageBox::Exclamation);
  if (answer == WMessageBox::IdCancel) {
    dialog_result = 0;
    return;
  }
  if (answer == WMessageBox::IdNo) {
    dialog_result = 2;
    return;
  }
  save_game_as();
  dialog_result = 1;
}
