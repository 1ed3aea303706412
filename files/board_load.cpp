/*
 * Loads a board into memory and copies it with its symbol set elsewhere. The load reads only the
 * head of the board file, takes the set's name and the board's size from it, and loads that set.
 * It then reads the board, or converts a version-1 board through a hook, and runs the board's
 * repairs. Last it loads the overlays of the base-map list, whose bitmaps are each loaded once and
 * shared by every entry naming them. The globals map_file_path, symbol_set_path, file_picked and
 * dialog_result carry the state between these functions and the forms they open.
 */
#include "files/board_load.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/board_data.h"
#include "data/board_view_state.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "files/base_map_list.h"
#include "files/binary_encoding.h"
#include "files/board_file.h"
#include "files/byte_cursor.h"
#include "files/file_bytes.h"
#include "files/file_hooks.h"
#include "files/file_pickers.h"
#include "files/picture_loader.h"
#include "files/symbol_set.h"
#include "platform/files.h"
#include "platform/wfiledialog.h"
#include "platform/wmessagebox.h"
#include "ui/dialog_values.h"
#include "ui/main_window_owner.h"
#include "ui/message_boxes.h"
#include "ui/prog_bar.h"

namespace {

// The most bytes of a board's head up to its size: the mark and version bytes, the set's
// name and its end, a byte, the columns and the rows.
constexpr std::size_t board_head = 3 + max_board_set_name + 1 + 1 + 2 + 2;

// Asks for a board file; true when one was chosen.
bool pick_board() {
  OpenMapForm picker;
  picker.create_form(nullptr);
  // The form reports through these globals, not a return value: true only when it was not
  // cancelled and marked a file as picked.
  return dialog_result != 0 && file_picked == 1;
}

}  // namespace

WString board_set_name(const std::string& head) {
  std::size_t at = 0;
  char end_mark = 0;
  // A current head holds its name after the mark and two version bytes and ends it at a zero; a
  // version-1 head holds it after its first section_end byte and ends it at ':'.
  if (has_file_mark(head)) {
    at = 3;
  } else {
    const std::size_t name_end = head.find(static_cast<char>(section_end));
    if (name_end == std::string::npos) return WString();
    at = name_end + 1;
    end_mark = ':';
  }
  std::string name;
  for (; at < head.size(); ++at) {
    const char c = head[at];
    // A '.' ends either kind, so "EUROPE.SET" gives "EUROPE"; a head with no end byte gives all
    // the bytes that remain.
    if (c == '.' || c == end_mark || (end_mark == 0 && c == 0)) break;
    name += c;
  }
  return WString(name.data(), name.size());
}

WSize board_cells_named(const std::string& head) {
  byte_cursor in(head);
  // The fields are read in the head's order, and any short read fails the cursor, so one ok()
  // check covers them all.
  if (in.byte() != file_mark) return {0, 0};
  in.skip(2);
  in.text(max_board_set_name + 1);
  in.byte();
  const int columns = in.num2(), rows = in.num2();
  // The product is taken in 64 bits so that a large columns times rows cannot overflow int before
  // it is compared.
  if (!in.ok() || columns <= 0 || rows <= 0 || std::int64_t{columns} * rows > max_hex_count) return {0, 0};
  return {columns, rows};
}

WFilePath symbol_set_of_board(const WFilePath& board) {
  const std::optional<std::string> head = read_file_head(board, board_head);
  // Only board_head bytes are read, enough for the name and size of any board.
  if (!head || !has_file_mark(*head)) return WFilePath();
  // As load_board_file names the set, and load_symbol_set looks for it.
  return find_named_symbol_set(WFilePath(board_set_name(*head) + ".SET").name() + ".SET");
}

bool load_board_file(symbol_set_read_ahead* set_ahead) {
  const WFilePath entry_path = map_file_path;
  // The path on entry is kept so that every failing exit puts map_file_path back.
  auto fail = [&] {
    map_file_path = entry_path;
    return false;
  };
  if (file_picked == 0) {
    // With file_picked 0, only the board's bare name is kept and looked for as NAME.MAP in the
    // program's folder; the user is asked only when that file is missing.
    map_file_path = wfile::resolve_existing(wfile::program_folder().joined(entry_path.name() + ".MAP"));
    if (wfile::exists(map_file_path)) file_picked = 1;
    else if (!pick_board()) return fail();
  }

  std::optional<std::string> head;
  // The loop runs until a readable, non-empty head is found. A path that came in with file_picked
  // neither 0 nor 1 is not asked for again, and the load is cancelled.
  for (;;) {
    head = read_file_head(map_file_path, board_head);
    if (head && !head->empty()) break;
    report_map_file_error("Could not open selected file!");
    if (file_picked != 1) {
      show_error_box("LINKED MAP FILE ERROR", "Could not open the .MAP file specified\n\rfor this game.  Cancelling operation.");
      return fail();
    }
    show_error_box("LINKED MAP FILE ERROR", "Could not open the .MAP file specified\n\rfor this game.  Please select another.");
    if (!pick_board()) return fail();
  }
  const bool current = has_file_mark(*head);
  const WString set_name = board_set_name(*head);
  // The set is named before load_symbol_set runs. A version-1 head passes the size {0, 0}.
  symbol_set_path = WFilePath(set_name + ".SET");

  file_picked = 1;
  if (!load_symbol_set(board_cells_named(*head), set_ahead)) return fail();
  loaded_symbol_set_path = symbol_set_path;
  cell_outline[0].built = 0;
  game_changed = 0;

  if (!current) {
    // An unset conversion hook fails the load just as a failed conversion does.
    if (!v1_board_conversion || !v1_board_conversion()) return fail();
    map_version = 1;
  } else if (!read_board_sections()) {
    return fail();
  }
  // These steps run for both kinds of board, once the board's data are in.
  set_board_cell_sizes();
  check_board_list_order();
  adjust_hexline_angles();
  // The overlays do not decide the result: a missing or unreadable list still leaves true.
  load_base_map_list();
  return true;
}

void load_base_map_list() {
  if (!wfile::exists(wfile::resolve_existing(base_map_list_path(map_file_path)))) return;
  // Pictures are loaded only when the list was actually read, not for any other outcome.
  if (read_base_map_list() != base_map_list_read::read) return;
  load_base_map_pictures();
}

WFilePath overlays_looked_up_from;

void load_base_map_pictures() {
  // This is noted before any return, so it holds even when no overlay is named.
  overlays_looked_up_from = wfile::current_folder();
  const int count = static_cast<int>(std::count_if(base_map_array.begin(), base_map_array.end(),
                                                   [](const base_maps_struct& b) { return b.name[0] != 0; }));
  if (count == 0) return;
  auto progress = std::make_unique<prog_bar>();
  progress->create_form(main_window_owner());
  progress->bar->set_range(0, 100);
  progress->bar->set_position(0);
  progress->label_1->set_text("Loading base map bitmap files, please wait...");

  // The overlays share what the pictures in memory (the set's, as a board loads) left of
  // the room. A file named by many entries is loaded once and shared by them all: the list
  // may hold 51,199 entries.
  const std::uint64_t room = picture_room();
  // std::min keeps the subtraction from wrapping below zero when the game's pictures already take
  // more than the room.
  picture_loader pictures(room - std::min(room, game_picture_bytes()));
  std::map<std::string, WBitmap> loaded;
  // Each zoom level gets one area, from the board's size and that level's hex size, which bounds
  // every bitmap loaded for it.
  WSize board_area[3];
  for (int zoom = 0; zoom < 3; ++zoom)
    board_area[zoom] = board_picture_area({map_columns, map_rows}, hex_width_by_zoom[zoom], hex_height_by_zoom[zoom]);

  WFilePath remembered_folder;
  const WFilePath board_folder = WFilePath(map_file_path.directory());
  for (base_maps_struct& overlay : base_map_array) {
    // The first entry with an empty name ends the list.
    if (overlay.name[0] == 0) break;
    for (int zoom = 0; zoom < 3; ++zoom) {
      const WFilePath named = base_map_bitmap_path(overlay.name, zoom);
      WFilePath found = wfile::resolve_existing(named);
      // The search order is the path as named, then the folder of the last find, then the board's
      // folder, then a dialog.
      if (!wfile::exists(found) && !remembered_folder.empty())
        found = wfile::resolve_existing(remembered_folder.joined(named.file_name()));
      if (!wfile::exists(found)) {
        found = wfile::resolve_existing(board_folder.joined(named.file_name()));
        if (wfile::exists(found)) remembered_folder = board_folder;
      }
      if (!wfile::exists(found)) {
        WFileDialog dialog(WFileDialog::Open);
        dialog.set_title("Select Base Bitmap File");
        dialog.add_filter("Bitmap Files (*.BMP)", "*.BMP");
        dialog.add_filter("All Files (*>*)", "*.*");
        dialog.set_start_folder(board_folder.directory());
        dialog.set_file_name(named.file_name());
        // A cancelled dialog, or a chosen path that does not exist, skips only this zoom level of
        // this entry.
        if (!dialog.show(main_window_owner()) || !wfile::exists(WFilePath(dialog.path()))) continue;
        found = WFilePath(dialog.path());
        remembered_folder = WFilePath(found.directory());
      }
      // The found path's text is the key, so a path is loaded only the first time it is seen.
      auto [at, first] = loaded.try_emplace(found.text().str());
      // A picture refused or undecodable stays so for every entry that names it.
      if (first) pictures.load(found, at->second, board_area[zoom]);
      overlay.bitmaps[zoom] = at->second;  // shares the pixels
    }
    // Each entry moves the bar 100 / count by integer division: 4 entries move it 25 each, while 3
    // move it 33 each and end at 99.
    progress->bar->set_position(progress->bar->position() + 100 / count);
  }
  progress.reset();
  pictures.report_refused();
}

void query_save_board() {
  dialog_result = ask_to_save("Current Map/Board Not Saved!");
  // Only a yes (1) saves. save_board_as's form also reports through dialog_result, so the value is
  // set back to 1 afterwards.
  if (dialog_result != 1) return;
  save_board_as();
  dialog_result = 1;
}

bool save_board_as() {
  MapSaveFileName picker;
  picker.create_form(nullptr);
  // write_board_file must return exactly 1 for this to be true.
  return dialog_result != 0 && write_board_file() == 1;
}

board_copy copy_board_files(const WFilePath& destination, copy_batch& copies) {
  if (!wfile::exists(map_file_path)) {
    show_message("Error: Original Map not found!  Operation cancelled.");
    return board_copy::missing;
  }
  const WFilePath source_set = symbol_set_path;
  const WFilePath folder(destination.directory());
  auto progress = std::make_unique<prog_bar>();
  progress->create_form(nullptr);
  progress->set_text("Copying Files To New Folder ");
  progress->label_1->set_text("Copying symbol files.  Please wait...");
  progress->bar->set_range(0, 100);
  progress->bar->set_position(0);
  auto advance = [&](int step) { progress->bar->set_position(progress->bar->position() + step); };
  // A board copied in part would leave its set without strips: what was staged goes.
  const std::size_t staged_before = copies.size();
  auto stop = [&](board_copy outcome) {
    copies.drop_after(staged_before);
    return outcome;
  };

  if (!wfile::exists(source_set)) {
    show_message("Original Symbol SET File not found!  Operation cancelled.");
    return stop(board_copy::missing);
  }
  const WFilePath set_copy = folder.joined(source_set.file_name());
  if (!copies.copy(source_set, set_copy)) return stop(board_copy::failed);
  advance(5);
  // These are the nine strips: -T, -U and -M for each digit from 1 to 3. Each digit adds 10 + 10 +
  // 5 = 25 to the bar, so after the set's 5 the bar stands at 80.
  for (int digit = 1; digit <= 3; ++digit) {
    const int steps[] = {10, 10, 5};
    int k = 0;
    for (const char* letters : {"-T", "-U", "-M"}) {
      const WString suffix = WString(letters) + WString::format("%d", digit);
      const WFilePath strip = symbol_file_beside(source_set, suffix, ".BMP");
      if (!wfile::exists(strip)) {
        show_message(source_set.shown_name() + suffix + " (symbol file) Not Found!  Operation cancelled.");
        return stop(board_copy::missing);
      }
      if (!copies.copy(strip, folder.joined(strip.file_name()))) return stop(board_copy::failed);
      advance(steps[k++]);
    }
  }
  progress->label_1->set_text("Copying map files.  Please wait...");
  WFilePath map_copy = folder.joined(map_file_path.file_name());
  // The copy keeps the board's file name but always takes the .MAP extension; the step of 20
  // brings the bar to 100.
  map_copy.set_extension(".MAP");
  if (!copies.copy(map_file_path, map_copy)) return stop(board_copy::failed);
  advance(20);

  const WFilePath first_base = symbol_file_beside(source_set, "-Z1", ".BMP");
  // Whole-board bitmaps are copied only when -Z1 exists. The bar restarts at 0, and 20, 30 and 50
  // bring it to 100 even when a file is skipped.
  if (wfile::exists(first_base)) {
    progress->set_text("Copying Files To New Folder ");
    progress->label_1->set_text("Copying scanned-in map/board files.  Please wait...");
    progress->bar->set_position(0);
    const int steps[] = {20, 30, 50};
    for (int digit = 1; digit <= 3; ++digit) {
      // The second and third go along when they are there; a set may lack them.
      const WFilePath base = symbol_file_beside(source_set, WString::format("-Z%d", digit), ".BMP");
      if (wfile::exists(base) && !copies.copy(base, folder.joined(base.file_name()))) return stop(board_copy::failed);
      advance(steps[digit - 1]);
    }
  }
  // The paths switch while the copies are only staged; the copies stand in their places once the
  // caller commits the batch.
  symbol_set_path = set_copy;
  map_file_path = map_copy;
  return board_copy::copied;
}
