// The three conversions of version-1 files, their shared name question and the relinking
// of the files beside them.
#include "convert/v1_conversion.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "convert/convert_services.h"
#include "convert/rename_version1_file_form.h"
#include "convert/v1_board_file.h"
#include "convert/v1_game_file.h"
#include "convert/v1_history.h"
#include "convert/v1_symbol_files.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/history_buffer.h"
#include "data/line_of_sight.h"
#include "data/players.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "data/turns.h"
#include "files/board_file.h"
#include "files/board_load.h"
#include "files/file_bytes.h"
#include "files/file_name_checks.h"
#include "files/file_pickers.h"
#include "files/saved_game.h"
#include "files/saved_game_bridge.h"
#include "files/saved_game_commands.h"
#include "files/symbol_set_file.h"
#include "history/history_services.h"
#include "platform/files.h"
#include "platform/wmessagebox.h"
#include "ui/dialog_values.h"
#include "ui/message_boxes.h"
#include "ui/prog_bar.h"

namespace {

enum conversion_kind { game_conversion = 1, board_conversion = 2, set_conversion = 3 };

// The shared position of the pickers and the name form, set for a conversion and
// cleared when it ends, however it ends.
class dialog_place {
 public:
  dialog_place(int left, int top) {
    dialog_left = left;
    dialog_top = top;
  }
  ~dialog_place() { dialog_left = dialog_top = 0; }
  dialog_place(const dialog_place&) = delete;
  dialog_place& operator=(const dialog_place&) = delete;
};

// Asks the converted file's name until it is one a file may have and not one the user
// wants to keep; the path beside `beside` with that name and the extension, or nothing
// when the form was closed without OK.
std::optional<WFilePath> ask_converted_name(conversion_kind kind, const WFilePath& beside, const char* extension) {
  for (;;) {
    dialog_result = kind;
    RenameVersion1FileForm form;
    form.create_form(nullptr);
    if (!form.accepted()) return std::nullopt;
    const WString name = v1_entered_name;
    if (name.empty()) {
      show_error_box("File Name Error", "The converted file needs a name.\n\rPlease enter a new name.");
      continue;
    }
    if (check_file_name_chars(name, static_cast<int>(v1_entered_name_limit)) != 0) continue;
    WFilePath candidate = beside;
    candidate.set_name(name);
    candidate.set_extension(extension);
    if (file_name_taken(candidate) != 0) continue;
    return candidate;
  }
}

// The old file's own name followed by "(Conv)", its extension kept.
WFilePath conv_name(const WFilePath& path) {
  WFilePath kept = path;
  kept.set_name(path.name() + "(Conv)");
  return kept;
}

// A version-1 file moved aside to its "(Conv)" name, and back again when the conversion
// does not end in a saved file. A rename that fails leaves the file where it is.
class kept_original {
 public:
  explicit kept_original(const WFilePath& path) : path_(path) { moved_ = wfile::rename(path_, conv_name(path_)); }
  void give_back() {
    if (moved_ && !wfile::exists(path_)) wfile::rename(conv_name(path_), path_);
    moved_ = false;
  }

 private:
  WFilePath path_;
  bool moved_ = false;
};

void show_notices(const std::vector<v1_notice>& notices, void (*file_error)(const WString&)) {
  for (const v1_notice& notice : notices) {
    switch (notice.kind) {
      case v1_notice::message: show_message(notice.text); break;
      case v1_notice::file_error: file_error(notice.text); break;
      case v1_notice::memory_error: report_memory_error(notice.text); break;
      case v1_notice::error_box: show_error_box(notice.caption, notice.text); break;
    }
  }
}

// A file's bytes, or nothing (a file this large is no version-1 file).
std::optional<std::string> file_bytes(const WFilePath& path) {
  return read_file_head(wfile::resolve_existing(path), std::size_t{256} << 20);
}

}  // namespace

bool convert_v1_game() {
  if (file_picked == 0) return false;
  const WFilePath old_path = game_file_path;
  const std::optional<std::string> bytes = file_bytes(old_path);
  if (!bytes || bytes->empty()) {
    report_game_file_error("Version 1: Could not open selected file!");
    return false;
  }
  // A current game or a file without the version-1 head is refused before any question.
  if (static_cast<unsigned char>((*bytes)[0]) == 253 || bytes->find(static_cast<char>(254)) == std::string::npos) {
    report_game_file_error("The selected file is not a version 1 game file!");
    return false;
  }
  v1_proposed_name = v1_game_proposed_name(*bytes);
  std::optional<WFilePath> name;
  {
    // The first question stands a little off the shared position, when one is set.
    const dialog_place place(dialog_left != 0 ? dialog_left + 50 : 0, dialog_top != 0 ? dialog_top + 25 : 0);
    name = ask_converted_name(game_conversion, old_path, ".OPS");
  }
  if (!name) return false;
  game_changed = 0;

  v1_game_read read = decode_v1_game(*bytes);
  show_notices(read.notices, report_game_file_error);
  if (!read.ok) return false;
  const int classes = static_cast<int>(read.game.classes.size()) - 1;
  install_game(std::move(read.game));
  // Version-1 players have no passwords; installing took the empty fields as scrambled ones.
  for (player_struct& player : player_array) std::memset(player.password, 0, sizeof player.password);
  game_version = 1;
  convert_v1_pool_pieces(read.pool_pieces, classes);
  if (read.facing_values) convert_v1_facing(piece_array, class_array, piece_value_names);
  convert_v1_replay(read.v1_history);
  reset_los_settings();

  kept_original original(old_path);
  game_file_path = *name;
  set_can_save(true);
  if (!save_game_as()) {
    original.give_back();
    game_file_path = old_path;
    return false;
  }
  // Version 1 rolled the dice after every combat. A preference, not a setting of the game:
  // turned on only once the converted game exists, so a conversion given up changes nothing.
  roll_dice_automatically = static_cast<std::uint8_t>(roll_dice_automatically | dice_form_after_combat);
  show_conversion_message("VXO version 1 Game File successfully converted!");
  return true;
}

void convert_v1_pool_pieces(const std::vector<int>& table, int classes) {
  const int pools = pool_records();
  if (classes > 0) {
    std::vector<int> held(static_cast<std::size_t>(std::max(pools, 0)), 0);
    int next = 0;
    bool stopped = false;
    for (std::size_t entry = 0; entry < table.size() && !stopped; ++entry) {
      const int p = static_cast<int>(entry) / classes, c = static_cast<int>(entry) % classes;
      if (p >= pools) break;
      for (int k = 0; k < table[entry]; ++k) {
        // One more piece and the pool's count would read as its end record.
        if (held[static_cast<std::size_t>(p)] >= pool_piece_limit) break;
        const int piece = add_piece_from(next);
        if (piece < 0) {
          stopped = true;
          break;
        }
        next = piece + 1;
        piece_struct& made = piece_array[static_cast<std::size_t>(piece)];
        set_record_text(made.name, v1_piece_name(piece, false));
        made.class_index = c;
        made.location = p;
        made.flags = static_cast<std::uint8_t>(made.flags | flag_in_pool);
        ++held[static_cast<std::size_t>(p)];
      }
    }
  }
  rebuild_pool_piece_counts();
}

void convert_v1_replay(const std::vector<std::uint8_t>& v1_history) {
  const bool clear =
      WMessageBox::show(nullptr,
                        "If you don't need the replay from your VXO-1 set, or if you have had  \n\ra problem converting this "
                        "set before, you should select Yes to \n\rclear the replay file (stored moves will be lost).",
                        "Clear the VXO-1 Replay", WMessageBox::YesNo | WMessageBox::Question) == WMessageBox::IdYes;
  history_buffer = convert_v1_history(v1_history, class_array, piece_array, map_columns, map_rows, game_turn, !clear);
  history_records_changed();
}

bool convert_v1_board() {
  const dialog_place place(250, 100);
  if (game_changed) {
    query_save_board();
    if (dialog_result == 0) return false;
  }
  game_changed = 0;
  const WFilePath entry_path = map_file_path;
  if (file_picked == 0) {
    OpenV1MapForm picker;
    picker.create_form(nullptr);
    if (dialog_result == 0 || file_picked == 0) {
      map_file_path = entry_path;
      return false;
    }
  }
  const WFilePath v1_path = map_file_path;
  auto fail = [&] {
    map_file_path = v1_path;
    return false;
  };
  // A conversion stopped by the file, not by the user, says so last: the error boxes
  // before it name a section, and a "Will try to correct" box promises more than is done.
  auto refuse = [&] {
    show_message("Ver 1 Map/Board Conversion FAILED.\n\rThe board, and any game that uses it, was not converted.");
    return fail();
  };
  const std::optional<std::string> bytes = file_bytes(v1_path);
  if (!bytes || bytes->empty()) {
    report_map_file_error("Version 1: Could not open selected file!");
    return refuse();
  }
  v1_proposed_name = v1_board_proposed_name(*bytes);
  const std::optional<WFilePath> name = ask_converted_name(board_conversion, v1_path, ".MAP");
  if (!name) return fail();

  v1_board_read read = decode_v1_board(*bytes, terrain_symbol_count);
  show_notices(read.notices, report_map_file_error);
  if (!read.ok) return refuse();
  install_board(std::move(read.board));
  board_has_sections = read.has_sections ? 1 : 0;
  sort_hexlines();
  sort_hexsides();
  set_board_cell_sizes();

  kept_original original(v1_path);
  map_file_path = *name;
  game_changed = 1;
  show_conversion_message("VXO version 1 Map/Board File successfully converted!\n\rWill now save file to disk.");
  // Only a board really saved is linked to: a cancelled or failed save relinks nothing.
  if (!save_board_as()) {
    original.give_back();
    // The picker closed without a name is the user's choice; a write that failed is not.
    return dialog_result == 0 ? fail() : refuse();
  }
  game_changed = 0;
  relink_v1_files(v1_path, map_file_path, v1_link_kind::game);
  board_background_color = default_board_background;
  return true;
}

bool convert_v1_symbol_set() {
  const dialog_place place(250, 100);
  const WFilePath old_set = symbol_set_path;
  auto fail = [&] {
    symbol_set_path = old_set;
    return false;
  };
  const std::optional<std::string> set_bytes = file_bytes(old_set);
  if (!set_bytes) {
    report_symbol_file_error("Version 1: Could not open selected SET file!");
    return fail();
  }
  v1_proposed_name = v1_set_proposed_name(*set_bytes);
  const std::optional<WFilePath> name = ask_converted_name(set_conversion, old_set, ".SET");
  if (!name) return fail();

  WFilePath terrain_path = old_set, unit_path = old_set;
  terrain_path.set_extension(".TER");
  unit_path.set_extension(".SYM");
  terrain_path = wfile::resolve_existing(terrain_path);
  unit_path = wfile::resolve_existing(unit_path);
  const std::optional<std::string> terrain_bytes = file_bytes(terrain_path);
  if (!terrain_bytes) {
    report_symbol_file_error("Could not open V1 terrain symbol file!");
    return fail();
  }
  const std::optional<std::string> unit_bytes = file_bytes(unit_path);
  if (!unit_bytes) {
    report_symbol_file_error("Could not open V1 unit symbol file!");
    return fail();
  }

  auto progress = std::make_unique<prog_bar>();
  progress->create_form(nullptr);
  progress->label_1->set_text("Converting VXO version 1 symbol files, please wait...");
  v1_symbol_read read = convert_v1_symbol_files(*set_bytes, *terrain_bytes, *unit_bytes);
  const int symbols = static_cast<int>(read.set.terrain.size() + read.set.units.size());
  progress->bar->set_range(0, symbols + 60);
  progress->bar->set_position(symbols);
  show_notices(read.notices, report_symbol_file_error);
  if (!read.ok) return fail();

  // The strips, named after the new set, beside the terrain file (terrain and masks) and
  // the unit file (units).
  auto write_strips = [&](const WFilePath& beside, const char* letters, const std::array<v1_strip, 3>& strips,
                          const char* failure) {
    for (int z = 0; z < 3; ++z) {
      WFilePath file = beside;
      file.set_name(name->name() + letters + WString::format("%d", z + 1));
      file.set_extension(".BMP");
      if (!save_file_safely(file, v1_bitmap_bytes(strips[static_cast<std::size_t>(z)]))) report_symbol_file_error(failure);
    }
    progress->bar->advance(10);
  };
  kept_original terrain_original(terrain_path);
  write_strips(terrain_path, "-T", read.terrain, "Could not save V1 terrain symbols as BMP file. ");
  write_strips(terrain_path, "-M", read.masks, "Could not save V1 terrain symbols as BMP file. ");
  kept_original unit_original(unit_path);
  write_strips(unit_path, "-U", read.units, "Could not save V1 unit symbols as BMP file. ");
  progress->bar->advance(20);

  kept_original set_original(old_set);
  const std::optional<std::string> set_file = encode_symbol_set_file(read.set, read.mark, grid_hex_columns);
  if (!set_file || !save_file_safely(*name, *set_file)) {
    report_symbol_file_error("Could not create .SET file!");
    set_original.give_back();
    unit_original.give_back();
    terrain_original.give_back();
    return fail();
  }
  symbol_set_path = *name;
  progress->bar->advance(20);
  progress.reset();
  show_conversion_message("VXO version 1 Symbol Set successfully converted!\n\rVXO will now load the new symbols.");
  relink_v1_files(old_set, symbol_set_path, v1_link_kind::board);
  return true;
}

void relink_v1_files(const WFilePath& old_path, const WFilePath& new_path, v1_link_kind kind) {
  WFilePath folder;
  folder.set_folder(old_path.directory());
  const std::vector<WFilePath> files = wfile::find(folder.joined(kind == v1_link_kind::board ? "*.map" : "*.ops"));
  if (files.empty()) {
    show_message("Operation Aborted: Could not find any files of the appropriate type in the directory.");
    return;
  }
  for (const WFilePath& file : files) {
    if (!wfile::exists(file)) break;
    if (is_conv_original(file.name())) continue;
    const std::optional<std::string> bytes = file_bytes(file);
    if (!bytes || !names_old_v1_link(*bytes, old_path.name())) continue;
    const std::optional<std::string> rewritten = rewritten_v1_link(*bytes, new_path.name(), kind);
    if (!rewritten) continue;
    // Written beside the file and put in its place whole: a failed write leaves it as it was.
    if (!save_file_safely(file, *rewritten)) {
      show_error_box("Additional File Modification", "The following file could not be modified to use the new link:\n\r" +
                                                         file.shown_file_name());
      continue;
    }
    show_info_box("Additional File Modification", "The following file was modified to use the new link:\n\r" + file.shown_file_name());
  }
}
