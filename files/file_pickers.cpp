#include "files/file_pickers.h"

#include <iterator>

#include "data/current_files.h"
#include "data/preferences.h"
#include "platform/files.h"
#include "platform/wmessagebox.h"
#include "ui/dialog_values.h"
#include "ui/message_boxes.h"

std::int32_t file_picked = 0;
WFilePath board_picker_start;
std::int32_t dialog_left = 0;
std::int32_t dialog_top = 0;

namespace {

// Where a member's dialog starts.
enum class picker_start {
  saved_games,     // the saved-games folder, or "Saved Games" beside the program
  proposes_result, // proposes the current result path (the save members)
  game_folder,     // the saved game's folder, proposing the board's file name
  board_folder,    // the drive and folder of board_picker_start
  home,            // the user's home folder
};

// Where the invisible window stands. The file dialog opens over it.
enum class picker_place {
  over_owner,    // centred over its owner, as every form starts
  dialog_place,  // at (dialog_left, dialog_top) when set, else at its own place
  own_place,
};

}  // namespace

// One member of the family: its form and how it picks.
struct file_picker_member {
  wres::Dialog resource;  // "ID_" + the form's name, its caption, no controls
  const char* name;       // the form's class name
  WFileDialog::Mode mode;
  const char* title;
  const char* file_type;  // the member's own entry of the type list
  const char* pattern;
  picker_start start;
  WFilePath* result;      // the current-file path the choice goes to
  void (*report)(const WString& text);  // the error box for this kind of file
  const char* extension;  // a save member gives every result this extension
  picker_place place;
  WRect own_place;
  bool asks_before_cancel;
  bool sharing_fails;     // a file in use also sets dialog_result 0
};

namespace {

wres::Dialog picker_resource(const char* id, const char* caption) {
  return {id, caption, "8.MS Sans Serif", 0, 0, 250, 150, wres::Caption | wres::SysMenu | wres::ModalFrame, {}};
}

enum member_index {
  open_ops, ops_save, map_link, open_v1_map, map_save, open_map, open_v1_sym, open_sym, member_count
};

const file_picker_member members[] = {
    {picker_resource("ID_OpenOpsForm", "Open Ops Form"), "OpenOpsForm", WFileDialog::Open,
     "Select an VXO Saved Game to Load", "VXO Saved Games (*.OPS)", "*.OPS", picker_start::saved_games,
     &game_file_path, report_game_file_error, "", picker_place::over_owner, {}, false, false},
    {picker_resource("ID_OpsSaveFileName", "Save Opns Name Form"), "OpsSaveFileName", WFileDialog::Save,
     "Save Game File As", "VXO Saved Games (*.OPS)", "*.OPS", picker_start::proposes_result, &game_file_path,
     report_game_file_error, ".OPS", picker_place::own_place, {0, 0, 150, 200}, false, false},
    {picker_resource("ID_GetMapFileToLink", "Get Map File To Link"), "GetMapFileToLink", WFileDialog::Open,
     "Select The Map/Game Board To Use With This Game", "VXO Maps/Game Boards (*.MAP)", "*.MAP",
     picker_start::game_folder, &map_file_path, report_map_file_error, "", picker_place::dialog_place,
     {100, 100, 500, 300}, true, false},
    {picker_resource("ID_OpenV1MapForm", "Open V1 Map Form"), "OpenV1MapForm", WFileDialog::Open,
     "Select an VXO v1 Map to Convert", "VXO v1 Saved Maps (xx.MAP)", "??.MAP", picker_start::board_folder,
     &map_file_path, report_map_file_error, "", picker_place::dialog_place, {300, 100, 500, 300}, false, true},
    {picker_resource("ID_MapSaveFileName", "Save Map Name Form"), "MapSaveFileName", WFileDialog::Save,
     "Save Map/Board File As", "VXO Map/Boards (*.MAP)", "*.MAP", picker_start::proposes_result, &map_file_path,
     report_map_file_error, ".MAP", picker_place::own_place, {150, 150, 500, 300}, false, false},
    {picker_resource("ID_OpenMapForm", "Open Map Form"), "OpenMapForm", WFileDialog::Open,
     "Select an VXO Map/Board to Load", "VXO Saved Maps (*.MAP)", "*.MAP", picker_start::board_folder,
     &map_file_path, report_map_file_error, "", picker_place::over_owner, {}, false, false},
    {picker_resource("ID_OpenV1SymForm", "Open V1 Sym Form"), "OpenV1SymForm", WFileDialog::Open,
     "Select an VXO v1 Symbol Set to Convert", "VXO v1 Symbol Sets (xx.SET)", "??.SET", picker_start::home,
     &symbol_set_path, report_symbol_file_error, "", picker_place::dialog_place, {300, 100, 500, 300}, false,
     true},
    {picker_resource("ID_OpenSymForm", "Open Sym Form"), "OpenSymForm", WFileDialog::Open,
     "Select an VXO Symbol Set to Load", "VXO Symbol Sets (*.SET)", "*.SET", picker_start::home, &symbol_set_path,
     report_symbol_file_error, "", picker_place::over_owner, {}, false, false},
};
static_assert(std::size(members) == member_count);

// The saved-games folder when it is set and still there; otherwise the "Saved Games"
// folder beside the program, made when it is missing.
WFilePath saved_games_start() {
  const WFilePath& chosen = default_paths.saved_games_folder;
  if (!chosen.empty() && wfile::folder_exists(chosen)) return chosen;
  WFilePath beside = wfile::program_folder().joined("Saved Games\\");
  wfile::make_folder(beside);
  return beside;
}

}  // namespace

file_picker_form::file_picker_form(const file_picker_member& member)
    : member_(member), file_dialog_(std::make_unique<WFileDialog>(member.mode)) {
  connect_form_events();
}

bool file_picker_form::create_form(WWindow* owner) { return run_from(member_.resource, owner); }

bool file_picker_form::create_controls(WWindow&, WObject&, WEventData&) {
  set_font(member_.resource.font);
  set_icon(100);
  set_name(member_.name);
  connect_control_events(true);
  pick();
  return false;
}

bool file_picker_form::destroy_controls(WWindow&, WObject&, WEventData&) {
  connect_control_events(false);
  delete_controls();
  return true;
}

void file_picker_form::connect_control_events(bool connect) {
  if (member_.mode == WFileDialog::Open)
    wire(connect, *file_dialog_, ShareViolationEvent, &file_picker_form::share_violation);
}

bool file_picker_form::share_violation(WWindow&, WObject&, WEventData&) {
  show_error_box("File Sharing Error!", "The selected file is already loaded into VXO");
  if (member_.sharing_fails) dialog_result = 0;
  return true;
}

void file_picker_form::place_window() {
  hide();
  WRect place = member_.own_place;
  switch (member_.place) {
    case picker_place::over_owner:
      return;
    case picker_place::dialog_place:
      if (dialog_left != 0 || dialog_top != 0) {
        place.left = dialog_left;
        place.top = dialog_top;
      }
      break;
    case picker_place::own_place:
      break;
  }
  move(place.left, place.top, place.width, place.height);
}

void file_picker_form::set_up_dialog() {
  WFileDialog& dialog = *file_dialog_;
  dialog.set_title(member_.title);
  // A form opened again keeps its dialog: the type list is made once.
  if (dialog.filters().empty()) {
    dialog.add_filter(member_.file_type, member_.pattern);
    dialog.add_filter("All Files (*.*)", "*.*");
  }
  if (member_.mode == WFileDialog::Open)
    dialog.set_options(WFileDialog::FileMustExist | WFileDialog::PathMustExist | WFileDialog::HideReadOnly |
                       WFileDialog::ShareAware);
  else
    dialog.set_options(WFileDialog::OverwritePrompt | WFileDialog::HideReadOnly);

  WFilePath start = wfile::start_folder("C:\\");
  WFilePath proposed;
  switch (member_.start) {
    case picker_start::saved_games:
      start = saved_games_start();
      break;
    case picker_start::proposes_result:
      proposed = *member_.result;
      break;
    case picker_start::game_folder:
      start = wfile::start_folder(game_file_path.directory());
      proposed.set_file_name(map_file_path.file_name());
      break;
    case picker_start::board_folder:
      start = wfile::start_folder(board_picker_start.directory());
      break;
    case picker_start::home:
      break;
  }
  dialog.set_start_folder(start.text());
  dialog.set_file_name(proposed.text());
}

void file_picker_form::pick() {
  place_window();
  file_picked = 0;
  set_up_dialog();
  const bool opens = member_.mode == WFileDialog::Open;
  for (;;) {
    if (!file_dialog_->show(this)) {
      if (member_.asks_before_cancel &&
          WMessageBox::show(nullptr, "Really want to cancel file converion?", "Confirmation",
                            WMessageBox::YesNo | WMessageBox::Question) == WMessageBox::IdNo)
        continue;
      dialog_result = 0;
      break;
    }
    WFilePath chosen(file_dialog_->path());
    // An open member keeps even a path it refuses; its opener puts the old one back.
    if (opens) *member_.result = chosen;
    if (!chosen.has_drive()) {
      if (opens) {
        member_.report("File or Path does not exist.");
        dialog_result = 0;
        file_picked = 0;
        break;
      }
      // A save member stores only a name it accepts, so that cancelling afterwards
      // leaves the game or board under its old name.
      member_.report("File or path can not be created.");
      continue;
    }
    if (!opens) {
      chosen.set_extension(member_.extension);
      *member_.result = chosen;
    }
    file_picked = 1;
    dialog_result = 1;
    break;
  }
  close_window();
}

__OpenOpsForm_Base::__OpenOpsForm_Base() : file_picker_form(members[open_ops]) {}
__OpsSaveFileName_Base::__OpsSaveFileName_Base() : file_picker_form(members[ops_save]) {}
__GetMapFileToLink_Base::__GetMapFileToLink_Base() : file_picker_form(members[map_link]) {}
__OpenV1MapForm_Base::__OpenV1MapForm_Base() : file_picker_form(members[open_v1_map]) {}
__MapSaveFileName_Base::__MapSaveFileName_Base() : file_picker_form(members[map_save]) {}
__OpenMapForm_Base::__OpenMapForm_Base() : file_picker_form(members[open_map]) {}
__OpenV1SymForm_Base::__OpenV1SymForm_Base() : file_picker_form(members[open_v1_sym]) {}
__OpenSymForm_Base::__OpenSymForm_Base() : file_picker_form(members[open_sym]) {}
