/*
 * Runs the player editor. form_created loads a player record into the controls, or appends a new
 * record first. The handlers change the controls and keep a new password and picture in members
 * until Save, which writes everything back into player_array in one step. dialog_result carries
 * the player index in and the saved index (or -1) out, and before each password check it also sets
 * that check's prompt mode. The default hidden symbol is picked in a combo filled from one of two
 * hidden lists, sorted or in symbol order, so a combo row is mapped back to a symbol number by
 * position or by name.
 */
#include "players/player_info_form.h"

#include <algorithm>
#include <cstring>

#include "board/board_render.h"
#include "board/stack_def_form_rules.h"
#include "board/symbol_previews.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "platform/files.h"
#include "platform/wbitmap.h"
#include "platform/wcanvas.h"
#include "platform/wfiledialog.h"
#include "platform/wmessagebox.h"
#include "players/players_services.h"
#include "ui/dialog_values.h"
#include "ui/message_boxes.h"

namespace {

// No bounds check: callers pass player_index, which form_created has already checked or taken from
// add_player_record.
player_struct& record(int index) { return player_array[static_cast<std::size_t>(index)]; }

// The password field is zero-filled whenever it is cleared or rewritten, so a zero first byte
// means no password.
bool has_password(const player_struct& p) { return p.password[0] != 0; }

// The folder a path lies in, as a folder path, for comparing folders.
WString folder_of(const WFilePath& path) { return path.directory(); }

}  // namespace

bool player_info_form::create_form(WWindow* owner) {
  // Reset before the run so that a Save in an earlier run cannot carry into this run's result.
  saved = false;
  player_index = -1;
  const bool made = __player_info_form_Base::create_form(owner);
  // Read once the modal run ends: only cb_2_click sets saved, so Cancel, closing the window or a
  // failed password check all give -1.
  dialog_result = saved ? player_index : -1;
  return made;
}

void player_info_form::connect_control_events(bool connect) {
  wire(connect, *combo_1, SelectEvent, &player_info_form::combo_1_select);
  wire(connect, *frame_1, PaintEvent, &player_info_form::frame_1_paint);
  wire(connect, *sort_syms, ClickEvent, &player_info_form::sort_syms_click);
  wire(connect, *change_pass, ClickEvent, &player_info_form::change_pass_click);
  wire(connect, *use_pass, ClickEvent, &player_info_form::use_pass_click);
  wire(connect, *place_hidden, ClickEvent, &player_info_form::ignored_click);
  wire(connect, *pools_hidden, ClickEvent, &player_info_form::ignored_click);
  wire(connect, *default_sym, ClickEvent, &player_info_form::ignored_click);
  wire(connect, *browse, ClickEvent, &player_info_form::browse_click);
  wire(connect, *cb_1, ClickEvent, &player_info_form::cb_1_click);
  wire(connect, *cb_2, ClickEvent, &player_info_form::cb_2_click);
  wire(connect, *cb_3, ClickEvent, &player_info_form::cb_3_click);
}

void player_info_form::form_created() {
  set_back_color(form_back_color);
  had_password = false;
  picture_set = false;
  new_password = WString();
  picture_path = WFilePath();
  preview_symbol = no_preview;
  player_index = dialog_result;
  // Only an existing player or the place just past the last one can be opened.
  if (player_index < 0 || player_index > count_players()) {
    // Closing before anything is filled; create_form then reports -1 because saved is still false.
    close_window();
    return;
  }

  // An index equal to the player count asks for a new player: the record is appended before the
  // editor shows, and player_index becomes its real index.
  if (player_index == count_players()) {
    player_index = add_player_record();
    if (player_index < 0) {
      close_window();
      return;
    }
    // The GAMEMASTER is offered only when the very first player is being made.
    if (player_index == 0 &&
        WMessageBox::show(nullptr,
                          "The first player may be defined as a GAMEMASTER. \n\r\n\rThe GAMEMASTER is able to see and "
                          "move every piece  \n\ron the board, irrespective of which player the \n\rpiece actually "
                          "belongs to.  Only one GAMEMASTER\n\rcan be defined for a game\n\r\n\rDo you want to have "
                          "the first player be set up\n\r\tas a GAMEMASTER?",
                          "First Player GAMEMASTER Option", WMessageBox::YesNo | WMessageBox::Question) ==
            WMessageBox::IdYes) {
      set_record_text(record(0).name, "GAMEMASTER");
      // Mode 0 asks a new password shown as typed and stores it straight into record 0.
      enter_player_password(0);
      record(0).flags = player_uses_hidden | player_place_hidden | player_pieces_hidden | player_gamemaster;
      // The GAMEMASTER exists from here on: he must be saved.
      cb_3->disable();
    }
  }

  // Sorted is the starting view, so the combo is filled from syms_sorted.
  sort_syms->set_checked(true);
  fill_symbol_lists();
  fill_symbol_combo();

  player_struct& p = record(player_index);
  name->set_text(player_name(player_index));
  // had_password makes Save ask for the old password first; without one, Change Password is
  // disabled and checking use_pass is how a password is set.
  if (has_password(p)) {
    had_password = true;
    use_pass->set_checked(true);
  } else {
    change_pass->disable();
  }
  updown_1->set_position(p.reveal_range);

  pictb_1->hide();
  no_pic_label->show();
  // A stored picture name is looked up and loaded without offering to browse.
  if (p.picture_file[0] != 0) {
    picture_path = find_player_picture(record_text(p.picture_file));
    // A picture that has gone since leaves the picture empty; Browse finds another.
    load_picture(false);
  }

  // Flags of zero mean the hidden-piece options were never set, so none are shown and the combo
  // reads No Symbol.
  if (p.flags != 0) {
    use_hidden->set_checked(p.flags & player_uses_hidden);
    place_hidden->set_checked(p.flags & player_place_hidden);
    pools_hidden->set_checked(p.flags & player_pieces_hidden);
    if (p.default_stack_symbol == no_default_stack_symbol) {
      default_sym->set_checked(false);
      combo_1->select(-1);
      preview_symbol = no_preview;
    } else {
      default_sym->set_checked(true);
      // The reset is made in the record itself at once, whether or not the editor is later saved.
      if (p.default_stack_symbol < 0 || p.default_stack_symbol >= listed_unit_symbol_count()) {
        // A symbol the set no longer has.
        p.default_stack_symbol = no_default_stack_symbol;
        combo_1->select(-1);
      } else {
        select_symbol(p.default_stack_symbol);
      }
      // In sorted view the row is mapped back by name, so this is a symbol number, not a row.
      preview_symbol = selected_symbol();
    }
  } else {
    use_hidden->set_checked(false);
    combo_1->select(-1);
    combo_1->set_text("No Symbol");
    preview_symbol = no_preview;
  }
  paint_preview();
}

// ---- the default symbol ----------------------------------------------------------------

void player_info_form::fill_symbol_lists() {
  // Both lists get the same names in symbol order; syms_sorted is created with the Sort style, so
  // its rows come out alphabetical.
  syms_sorted->clear();
  syms_unsorted->clear();
  for (int s = 0; s < listed_unit_symbol_count(); ++s) {
    const WString symbol = stack_symbol_name(s);
    syms_unsorted->add(symbol);
    syms_sorted->add(symbol);
  }
}

void player_info_form::fill_symbol_combo() {
  combo_1->clear();
  // The combo's rows are copied from whichever list matches the sort check box, so its row numbers
  // follow that list.
  const WListBox* from = sort_syms->checked() ? syms_sorted : syms_unsorted;
  for (int row = 0; row < from->count(); ++row) combo_1->add(from->row_text(row));
}

// Unsorted, the row number is the symbol number; sorted, the row's text is compared with each
// symbol's name and the first equal name wins. With names Tank (0) and Air (1), sorted row 0 shows
// Air and maps to 1.
std::int32_t player_info_form::selected_symbol() const {
  const int row = combo_1->selected();
  if (row < 0) return no_default_stack_symbol;
  if (!sort_syms->checked()) return row < listed_unit_symbol_count() ? row : no_default_stack_symbol;
  const WString chosen = combo_1->row_text(row);
  for (int s = 0; s < listed_unit_symbol_count(); ++s)
    if (stack_symbol_name(s) == chosen) return s;
  return no_default_stack_symbol;
}

// The inverse of selected_symbol: a direct row when unsorted, a search by name when sorted, and no
// selection if the name is not in the combo.
void player_info_form::select_symbol(std::int32_t symbol) {
  if (!sort_syms->checked()) {
    combo_1->select(symbol);
    return;
  }
  const WString wanted = stack_symbol_name(symbol);
  for (int row = 0; row < combo_1->count(); ++row)
    if (combo_1->row_text(row) == wanted) {
      combo_1->select(row);
      return;
    }
  combo_1->select(-1);
}

// Repaints the frame from scratch each time: a face-colour background, then the symbol's preview
// only when preview_symbol is a listed symbol, so no_preview leaves the frame blank.
void player_info_form::paint_preview() {
  WCanvas canvas;
  // No frame, or no canvas bound to it, means there is nothing to paint.
  if (!frame_1 || !canvas.bind(*frame_1)) return;
  const WColor back = form_face_color();
  const WSize size = canvas.size();
  canvas.fill_rect({0, 0, size.width, size.height}, back);
  if (preview_symbol < 0 || preview_symbol >= listed_unit_symbol_count()) return;
  WBitmap preview;
  if (draw_symbol_preview(preview, preview_symbol, size, back))
    canvas.copy({0, 0, preview.width(), preview.height()}, preview, {0, 0});
}

bool player_info_form::combo_1_select(WWindow&, WObject&, WEventData&) {
  combo_1->close_drop_down();
  preview_symbol = selected_symbol();
  paint_preview();
  // Choosing a symbol means the player's pieces are to be hidden under it.
  default_sym->set_checked(true);
  use_hidden->set_checked(true);
  return true;
}

bool player_info_form::frame_1_paint(WWindow&, WObject&, WEventData&) {
  paint_preview();
  return true;
}

bool player_info_form::sort_syms_click(WWindow&, WObject&, WEventData&) {
  // The shown text is kept across the refill and found again by name, since its row number changes
  // with the order.
  const WString shown = combo_1->text();
  fill_symbol_combo();
  for (int row = 0; row < combo_1->count(); ++row)
    if (combo_1->row_text(row) == shown) {
      combo_1->select(row);
      return true;
    }
  combo_1->select(-1);
  combo_1->set_text("No Symbol");
  return true;
}

// ---- password and picture ----------------------------------------------------------------

bool player_info_form::change_pass_click(WWindow&, WObject&, WEventData&) {
  // A negative index only asks. The answer waits in new_password until Save writes it, and a
  // cancelled dialog leaves it empty, which Save ignores.
  enter_player_password(-1);
  new_password = dialog_text;
  return true;
}

bool player_info_form::use_pass_click(WWindow&, WObject&, WEventData&) {
  // Asks only when the box is being checked and the record has no password; an empty answer leaves
  // the box checked with no password waiting.
  if (use_pass->checked() && !has_password(record(player_index)) && enter_player_password(-1) > 0)
    new_password = dialog_text;
  return true;
}

bool player_info_form::ignored_click(WWindow&, WObject&, WEventData&) { return true; }

bool player_info_form::choose_picture_file() {
  WFileDialog dialog(WFileDialog::Open);
  // With no default pictures folder the browser starts in the game file's folder.
  const WFilePath start = default_paths.player_pictures_folder.empty() ? game_file_path : default_paths.player_pictures_folder;
  dialog.set_start_folder(start.directory());
  dialog.set_file_name("*.BMP");
  dialog.set_title("Select Player Picture File");
  dialog.set_ok_text("Select");
  dialog.add_filter("Bitmap Picture Files (*.BMP)", "*.BMP");
  dialog.add_filter("All Files (*.*)", "*.*");
  if (!dialog.show(this)) return false;
  // Only the path is taken here; loading is left to load_picture.
  picture_path = WFilePath(dialog.path());
  return true;
}

// Loops until a picture loads, the file is too large, or the user stops. Each failed load with ask
// set offers a browse, and a newly chosen path is tried on the next pass. An empty file name ends
// the loop at once.
void player_info_form::load_picture(bool ask) {
  pictb_1->hide();
  no_pic_label->show();
  // The picture is marked unset first, so every early return leaves no picture for Save to store.
  picture_set = false;
  while (!picture_path.file_name().empty()) {
    WBitmap picture;
    const WBitmap::Load loaded = load_player_picture(wfile::resolve_existing(picture_path), picture);
    if (loaded == WBitmap::Load::too_large) {
      // Found, but no picture to show: browsing for the same file would not help.
      const WSize size = WBitmap::declared_size(wfile::resolve_existing(picture_path));
      report_memory_error(WString("Bitmap not loaded: ") + picture_path.shown_file_name() +
                          WString::format(" (%d x %d pixels) is larger than a player picture may be.", size.width,
                                          size.height));
      return;
    }
    if (loaded == WBitmap::Load::loaded) {
      const WString folder = folder_of(picture_path);
      const WString game_folder = folder_of(game_file_path);
      // A picture in the default pictures folder, or already in the game's folder, is used where
      // it lies.
      const bool in_default = !default_paths.player_pictures_folder.empty() &&
                              folder == default_paths.player_pictures_folder.directory();
      if (!in_default && folder != game_folder && !game_folder.empty()) {
        // The game keeps only the picture's name: it must lie where the game looks.
        WFilePath copy;
        copy.set_folder(game_folder);
        copy.set_file_name(picture_path.file_name());
        // If the copy fails, picture_path keeps the original location.
        if (wfile::copy_safely(wfile::resolve_existing(picture_path), copy)) picture_path = copy;
      }
      picture_set = true;
      const WSize box = pictb_1->client_size();
      pictb_1->set_picture(picture_scaled_to_fit(picture, box.width, box.height));
      pictb_1->show();
      no_pic_label->hide();
      return;
    }
    // Without ask, a file that does not load just leaves the picture empty.
    if (!ask) return;
    if (WMessageBox::show(this,
                          "The picture file for this player was not found in the game folder/directory. \n\rDo you "
                          "want to browse all folders to try and find this file?",
                          "Picture File Not Found", WMessageBox::OKCancel | WMessageBox::Question) != WMessageBox::IdOK)
      return;
    if (!choose_picture_file()) return;
  }
}

bool player_info_form::browse_click(WWindow&, WObject&, WEventData&) {
  if (choose_picture_file()) load_picture(true);
  return true;
}

// Clearing only hides the picture and unsets picture_set; Save then blanks the stored picture
// name.
bool player_info_form::cb_1_click(WWindow&, WObject&, WEventData&) {
  pictb_1->hide();
  picture_set = false;
  no_pic_label->show();
  return true;
}

// ---- closing ---------------------------------------------------------------------------

bool player_info_form::cb_3_click(WWindow&, WObject&, WEventData&) {
  // saved stays false, so create_form reports -1.
  close_window();
  return true;
}

bool player_info_form::cb_2_click(WWindow&, WObject&, WEventData&) {
  const bool gamemaster = record(player_index).flags & player_gamemaster;
  // An empty name would end the player array at this player, losing him and every
  // player after him.
  if (!gamemaster && name->text().empty()) {
    WMessageBox::show(this, "Please enter a name for this player.  A player can not be saved without a name.",
                      "Player Name Missing", WMessageBox::OK | WMessageBox::Exclamation);
    name->set_focus();
    return true;
  }
  // A player who already had a password must give the old one (mode 2) before anything is written;
  // a failed or cancelled check closes the editor unsaved.
  if (had_password) {
    dialog_result = 2;
    if (verify_player_password(player_index) != 1) {
      close_window();
      return true;
    }
  }
  player_struct& p = record(player_index);
  // A new password replaces the old one, zero-filled past its length.
  if (!new_password.empty()) {
    std::memset(p.password, 0, sizeof p.password);
    std::memcpy(p.password, new_password.c_str(), std::min(new_password.length(), sizeof p.password));
  }
  if (!gamemaster) set_record_text(p.name, name->text(), 25);
  // Unchecking use_pass clears any password, whether new or old.
  if (!use_pass->checked()) std::memset(p.password, 0, sizeof p.password);
  p.reveal_range = static_cast<std::uint8_t>(updown_1->position());
  // Only the three hidden-piece bits are cleared and rebuilt; other flags such as
  // player_gamemaster are kept.
  p.flags &= static_cast<std::uint8_t>(~(player_uses_hidden | player_place_hidden | player_pieces_hidden));
  if (use_hidden->checked()) {
    p.flags |= player_uses_hidden;
    if (place_hidden->checked()) p.flags |= player_place_hidden;
    if (pools_hidden->checked()) p.flags |= player_pieces_hidden;
    // The default symbol is written only with hidden pieces on; otherwise the stored one stays as
    // it was.
    p.default_stack_symbol = default_sym->checked() ? selected_symbol() : no_default_stack_symbol;
  }
  // Only the file's name is kept, up to 50 characters, which is why load_picture copies pictures
  // from elsewhere into the game's folder.
  if (picture_set) set_record_text(p.picture_file, picture_path.name(), 50);
  else std::memset(p.picture_file, 0, sizeof p.picture_file);
  game_changed = 1;
  saved = true;
  close_window();
  return true;
}
