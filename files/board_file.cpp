/*
 * Moves the board between the program's globals and the board file. board_values and
 * each_board_setting gather the settings into a board_file_contents, current_board adds copies of
 * the lists, and install_board moves a decoded board back into the globals. each_board_setting is
 * the one list of settings both directions use, so a setting added there is both read and written.
 * read_board_sections decodes the file under a progress bar and installs the board only on
 * success. write_board_file lends the lists to the encoder by swapping instead of copying.
 */
#include "files/board_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>

#include "ui/main_window_owner.h"
#include "data/board_view_state.h"
#include "data/symbol_data.h"
#include "files/binary_encoding.h"
#include "files/byte_cursor.h"
#include "data/current_files.h"
#include "files/file_bytes.h"
#include "data/preferences.h"
#include "platform/wmessagebox.h"
#include "ui/message_boxes.h"
#include "ui/prog_bar.h"


namespace {

// One value copied; an array element by element.
template <class To, class From>
void copy_value(To& to, const From& from) {
  // Arrays cannot be assigned, so they are copied element by element; the static_assert rejects
  // arrays of different sizes at compile time.
  if constexpr (std::is_array_v<To>) {
    static_assert(sizeof to == sizeof from);
    std::copy(std::begin(from), std::end(from), to);
  } else {
    to = from;
  }
}

// The board's settings beside its size and lists, each as the file holds it and where
// memory keeps it: copy(in_file, in_memory) for each, the one list for both directions.
template <class Copy>
void each_board_setting(board_file_contents& board, Copy copy) {
  // Each call passes the file member first and the global second, in both directions; the lambda
  // that is passed in decides which way the value goes.
  copy(board.option_byte, board_option_byte);
  copy(board.spare_a, board_spare_a);
  copy(board.spare_b, board_spare_b);
  copy(board.grid_type, grid_type);
  copy(board.spare_flag, board_spare_flag);
  copy(board.view_origin_hex, view_origin_hex);
  copy(board.zoom_level, zoom_level);
  copy(board.use_elevations, use_elevations);
  copy(board.fast_draw, fast_draw);
  copy(board.background_color, board_background_color);
  copy(board.grid_symbol, grid_symbol);
  copy(board.compressed_cell_trim, compressed_cell_trim);
  copy(board.layer_order, layer_order);
}

// The board in memory but its lists.
board_file_contents board_values() {
  // The lists are left empty here; current_board copies them in and lent_board swaps them in.
  board_file_contents board;
  board.version = board_file_version;
  board.symbol_set_name = symbol_set_path.name();
  board.head_byte = board_head_byte;
  board.columns = map_columns;
  board.rows = map_rows;
  each_board_setting(board, [](auto& in_file, const auto& in_memory) { copy_value(in_file, in_memory); });
  return board;
}

void swap_lists(board_file_contents& board) noexcept {
  // Each swap exchanges only the vectors' storage, so lending and returning is cheap and cannot
  // throw.
  std::swap(board.hexes, hex_array);
  std::swap(board.placenames, placename_array);
  std::swap(board.hexsides, hexside_array);
  std::swap(board.hexline_types, hexline_type_array);
  std::swap(board.extra_terrains, extra_terrain_array);
  std::swap(board.map_sections, map_section_array);
  std::swap(board.hexlines, hexline_array);
}

// The board in memory lent to the writer: its lists move over and back, so saving a
// large board copies none of them.
struct lent_board {
  board_file_contents board = board_values();
  // board is initialised before this body runs, so the settings are gathered before the lists are
  // swapped in. The destructor swaps them back, so the globals regain their lists even if the
  // encoder throws.
  lent_board() { swap_lists(board); }
  ~lent_board() { swap_lists(board); }
  // A copy would swap the same lists back a second time on destruction, so copying is deleted.
  lent_board(const lent_board&) = delete;
  lent_board& operator=(const lent_board&) = delete;
};

}  // namespace

board_file_contents current_board() {
  board_file_contents board = board_values();
  // Unlike lent_board, these are copies, so the globals keep their lists.
  board.hexes = hex_array;
  board.placenames = placename_array;
  board.hexsides = hexside_array;
  board.hexline_types = hexline_type_array;
  board.extra_terrains = extra_terrain_array;
  board.map_sections = map_section_array;
  board.hexlines = hexline_array;
  return board;
}

void install_board(board_file_contents&& board) {
  board_head_byte = board.head_byte;
  map_columns = board.columns;
  map_rows = board.rows;
  // Derived from the decoded size: 40 columns by 30 rows gives 1,200 hexes, and hex_piece_counts
  // becomes 1,200 zeros.
  hex_count = board.columns * board.rows;
  hex_array = std::move(board.hexes);
  hex_piece_counts.assign(static_cast<std::size_t>(hex_count), 0);
  placename_array = std::move(board.placenames);
  hexside_array = std::move(board.hexsides);
  hexline_type_array = std::move(board.hexline_types);
  extra_terrain_array = std::move(board.extra_terrains);
  map_section_array = std::move(board.map_sections);
  hexline_array = std::move(board.hexlines);
  hexside_count = static_cast<std::int32_t>(hexside_array.size());
  hexline_count = static_cast<std::int32_t>(hexline_array.size());
  // Sections count as present only when the first section has flags set; an empty list means none.
  board_has_sections = !map_section_array.empty() && map_section_array.front().flags != 0;
  // Overlays from the previous board are dropped.
  base_map_array.clear();
  each_board_setting(board, [](const auto& in_file, auto& in_memory) { copy_value(in_memory, in_file); });
  // Must follow each_board_setting, since it reads the grid_symbol just copied in.
  grid_display = grid_symbol != no_grid_symbol ? 1 : 0;
}

namespace {

// The bar starts at 0 of 100; a null caption leaves the form's title as created.
std::unique_ptr<prog_bar> open_progress(WWindow* owner, const char* caption, const char* label) {
  auto progress = std::make_unique<prog_bar>();
  progress->create_form(owner);
  if (caption) progress->set_text(caption);
  progress->label_1->set_text(label);
  progress->bar->set_range(0, 100);
  progress->bar->set_position(0);
  return progress;
}

}  // namespace

bool read_board_sections() {
  // map_version is set before anything is read, so it holds this value even when the read fails.
  map_version = map_version_read;
  const std::optional<std::string> data = read_file_head(map_file_path, largest_board_file);
  if (!data) {
    report_map_file_error("Could not open selected file!");
    return false;
  }
  // An empty file or one without file_mark returns false without a report.
  if (data->empty() || static_cast<unsigned char>(data->front()) != file_mark) return false;

  auto progress = open_progress(main_window_owner(), nullptr, "Loading VXO board/map file, please wait...");
  board_file_contents board;
  std::vector<board_read_report> reports;
  // Decoding fills a local board, so a failed decode leaves the globals untouched; the callback
  // advances the bar by each step the decoder reports.
  const board_read_outcome outcome = decode_board_file(*data, terrain_symbol_count, board, reports,
                                                       [&](int step) { progress->bar->advance(step); });
  // The bar is closed before any report box opens.
  progress.reset();
  for (const board_read_report& report : reports) {
    // Reports are shown in the decoder's order whether or not the decode succeeded; memory reports
    // go to their own kind of box.
    if (report.memory)
      report_memory_error(report.text);
    else
      report_map_file_error(report.text);
  }
  if (outcome != board_read_outcome::read) return false;
  install_board(std::move(board));
  return true;
}

int write_board_file() {
  // board_values writes symbol_set_path into the file, so for a converted set the board refers to
  // the path it was loaded from.
  if (symbol_set_kind == symbol_set_converted) symbol_set_path = loaded_symbol_set_path;
  auto progress = open_progress(nullptr, "Saving File to Disk", "Saving map/board file.  Please wait...");
  bool saved = false;
  wfile::save_changes changes;
  int error = 0;
  try {
    std::string bytes;
    {
      // The scope ends the loan before saving, so the globals have their lists back while the file
      // is written.
      const lent_board lent;
      bytes = board_file_bytes(lent.board, [&](int step) { progress->bar->advance(step); });
    }
    saved = save_file_safely(map_file_path, bytes, &changes, &error);
  } catch (const std::bad_alloc&) {
    saved = false;  // no room to build the file: nothing was written
    error = ENOMEM;
  }
  progress.reset();
  if (!saved) {
    // error holds ENOMEM after a failed allocation, otherwise whatever save_file_safely set.
    report_map_file_error(with_file_and_reason("Could not open selected file!", map_file_path, error));
    return 0;
  }
  report_save_changes(map_file_path, changes);
  // Set only after a successful save; a failed save returns 0 above and leaves map_version as it
  // was.
  map_version = map_version_written;
  return 1;
}

void set_board_cell_sizes() {
  // One square symbol size for each zoom level, 0 to 2.
  const std::int32_t sizes[3] = {square_symbol_size(0), square_symbol_size(1), square_symbol_size(2)};
  set_cell_sizes(sizes, compressed_hexes != 0);
}

bool check_board_list_order() {
  bool sorted = false;
  // Each list is sorted only when it is non-empty and out of order.
  if (!hexside_array.empty() && !hexsides_in_order()) {
    sort_hexsides();
    sorted = true;
  }
  if (!hexline_array.empty() && !hexlines_in_order()) {
    sort_hexlines();
    sorted = true;
  }
  if (!sorted) return false;
  // The user is asked only when something was sorted; true means they want the sorted board saved,
  // and the saving is left to the caller.
  return WMessageBox::show(nullptr,
                           "Elements of the MAP file have been sorted.  To speed up \n\rloading this file in the "
                           "future, you should save the sorted \n\rversion now.  When saving, select OK on the file "
                           "selection \n\rbox, and YES to overwrite. \n\r\n\rWould you like to save the sorted map "
                           "file?",
                           "Save File", WMessageBox::YesNo | WMessageBox::Question) == WMessageBox::IdYes;
}

void adjust_hexline_angles() {
  // Only compressed hex boards whose hexlines are off angle go on to the question.
  if (!compressed_hexes || !hexlines_off_angle()) return;
  const int answer = WMessageBox::show(
      nullptr,
      "A check of this map's hexlines has determined that at least \n\rsome of them are not at the standard "
      "'connecting' angle.  This  \n\rmay be intended.  However, this is also caused by linking a \n\rconverted "
      "VXO-1 map/board with a new VXO-2 symbol set.  If you have \n\rdone this, or if you are not sure, you should "
      "probably select Yes, below, \n\rto adjust the hexline angles. \n\r\n\rWould you like to adjust the hexline "
      "angles to 'normal' and save the map?",
      "Special Conditions Found", WMessageBox::YesNo | WMessageBox::Question);
  if (answer != WMessageBox::IdYes) return;
  // On Yes the board is saved at once through write_board_file, which reports its own failure.
  straighten_hexline_angles();
  write_board_file();
}
