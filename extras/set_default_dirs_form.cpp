/*
 * Edits the five default folders through a table, rows(), that pairs each text box and Change
 * button with the folder it stands for, so every handler loops over the rows instead of naming
 * controls. form_created fills each box from its folder. A Change click opens a file picker and
 * stores the picked file's directory straight into the folder and its box. OK checks each
 * non-empty box, asks about any folder that does not exist, then copies every box into its folder
 * and writes the default-folders file. picker_ carries the last picked folder from one Change
 * click to the next.
 */
#include "extras/set_default_dirs_form.h"

#include "data/preferences.h"
#include "files/settings_files.h"
#include "platform/files.h"
#include "platform/wmessagebox.h"

namespace {

// An empty text gives an empty path rather than a folder made from nothing, so a cleared box means
// no folder is set.
WFilePath as_folder(const WString& text) {
  WFilePath folder;
  if (!text.empty()) folder.set_folder(text);
  return folder;
}

// which is a row's missing text, so "the sound" gives "The path selected for the sound default
// does not exist!"; each \n\r breaks the message into lines.
WString missing_text(const char* which) {
  return WString("The path selected for ") + which +
         " default does not exist! \n\rWould you like to change the path now? \n\rSelect Yes to edit, No to leave "
         "path unchanged, or abort the entire operation";
}

}  // namespace

set_default_dirs_form::set_default_dirs_form() : picker_(WFileDialog::Save) {
  // Until a Change button sets another folder, the picker starts in the user's home.
  picker_.set_start_folder("C:\\");
  picker_.set_ok_text("OK");
}

// Built anew on each call from the pointers the base class binds, so it is usable only once
// bind_controls has run. Each folder pointer refers into default_paths, which is how the handlers
// change the stored defaults. The control numbers do not follow the order: sounds use textb_5 and
// cb_5.
std::array<set_default_dirs_form::folder_row, 5> set_default_dirs_form::rows() const {
  return {{{textb_1, cb_1, &default_paths.pictures_folder,
            "Pick Default Picture Folder (by selecting any file in new folder)", "Bitmap Pictures (*.BMP)", "*.bmp",
            "the picture"},
           {textb_5, cb_5, &default_paths.sounds_folder,
            "Pick Default Sound Folder (by selecting any file in new folder)", "Sound Files (*.WAV)", "*.wav",
            "the sound"},
           {textb_4, cb_4, &default_paths.saved_games_folder,
            "Pick Default Game Folder (by selecting any file in new folder)", "Saved Games (*.OPS)", "*.ops",
            "saved game"},
           {textb_2, cb_2, &default_paths.player_pictures_folder,
            "Pick Default Player Folder (by selecting any file in new folder)", "Bitmap Pictures (*.BMP)", "*.bmp",
            "the player pictures"},
           {textb_3, cb_3, &default_paths.video_clips_folder,
            "Pick Default Video Folder (by selecting any file in new folder)", "Video Clips (*.AVI)", "*.avi",
            "the video"}}};
}

void set_default_dirs_form::connect_control_events(bool connect) {
  // Every Change button shares one handler, which tells the rows apart by the clicked source; only
  // the pictures box gets the lost-focus handler.
  for (const folder_row& row : rows()) wire(connect, *row.button, ClickEvent, &set_default_dirs_form::change_click);
  wire(connect, *textb_1, LostFocusEvent, &set_default_dirs_form::pictures_lost_focus);
  wire(connect, *ok, ClickEvent, &set_default_dirs_form::ok_click);
  wire(connect, *cancel, ClickEvent, &set_default_dirs_form::cancel_click);
}

void set_default_dirs_form::form_created() {
  set_back_color(form_back_color);
  // Boxes show shown(), not text(), which is why folder_in_box compares against shown() later.
  for (const folder_row& row : rows()) row.box->set_text(row.folder->shown());
}

bool set_default_dirs_form::change_click(WWindow&, WObject& source, WEventData&) {
  for (const folder_row& row : rows()) {
    // Only the row whose button was clicked acts; the other rows are skipped.
    if (row.button != &source) continue;
    // A fresh dialog per click carries this row's title and filter; only the OK text and the start
    // folder come over from picker_.
    WFileDialog picker(WFileDialog::Save);
    picker.set_title(row.title);
    picker.add_filter(row.filter, row.pattern);
    picker.add_filter("All Files (*.*)", "*.*");
    picker.set_ok_text(picker_.ok_text());
    // An unset folder starts where the last pick by any row left picker_.
    picker.set_start_folder(row.folder->empty() ? picker_.start_folder() : row.folder->text());
    // A cancelled picker leaves the folder and its box unchanged.
    if (!picker.show(this)) return true;
    // The folder holding the file picked, at once.
    *row.folder = as_folder(WFilePath(picker.path()).directory());
    // Remembered so that the next Change click on an unset row starts here.
    picker_.set_start_folder(row.folder->text());
    row.box->set_text(row.folder->shown());
  }
  return true;
}

bool set_default_dirs_form::pictures_lost_focus(WWindow&, WObject&, WEventData&) {
  // On Linux the folders end in "/". An empty box stays empty: no folder set.
  const WString text = textb_1->text();
  if (!text.empty() && !text.ends_with("/")) textb_1->set_text(text + "/");
  return false;
}

// A box shows its folder in the program's text, where a letter 1252 lacks is a '?': a
// box left as it was shown keeps the folder itself; only a text the user changed is
// taken as the folder's name.
WFilePath set_default_dirs_form::folder_in_box(const folder_row& row) const {
  const WString typed = row.box->text();
  if (!row.folder->empty() && typed == row.folder->shown()) return *row.folder;
  return as_folder(typed);
}

bool set_default_dirs_form::ok_click(WWindow&, WObject&, WEventData&) {
  for (const folder_row& row : rows()) {
    const WString typed = row.box->text();
    // An empty box is skipped here and later stored as an empty folder; a box still showing its
    // folder is checked through the folder itself rather than its shown text.
    if (typed.empty() || wfile::folder_exists(folder_in_box(row))) continue;
    const int answer = WMessageBox::show(this, missing_text(row.missing), "Path Does not exist",
                                         WMessageBox::YesNoCancel | WMessageBox::Stop);
    if (answer == WMessageBox::IdYes) return true;  // the form stays open for editing
    // No puts the old folder's text back in the box, so the final copy keeps the old folder for
    // this row; checking then goes on with the next row.
    if (answer == WMessageBox::IdNo) {
      row.box->set_text(row.folder->shown());
      continue;
    }
    // Any other answer closes the form with none of the typed folders stored; folders already set
    // by Change clicks stay as they are.
    close_window();
    return true;
  }
  // Reached only when every box is empty or names an existing folder; a box restored by No gets
  // its old folder back through folder_in_box.
  for (const folder_row& row : rows()) *row.folder = folder_in_box(row);
  // The default-folders file is written only on this path.
  write_default_folders();
  close_window();
  return true;
}

bool set_default_dirs_form::cancel_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}
