#include "tests/fuzz/install_targets.h"

#include <QApplication>
#include <QCoreApplication>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/room_hooks.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "board/hex_geometry.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/palette.h"
#include "data/symbol_data.h"
#include "files/board_file.h"
#include "files/board_load.h"
#include "files/open_game.h"
#include "files/saved_game.h"
#include "files/saved_game_commands.h"
#include "files/symbol_set.h"
#include "files/symbol_set_file.h"
#include "platform/driver.h"
#include "platform/wapp.h"
#include "platform/wcanvas.h"
#include "platform/wmessagebox.h"
#include "history/history_services.h"
#include "data/history_walk.h"
#include "history/replay.h"
#include "tests/support/drawn_map_fixture.h"
#include "tests/files/giant_bmp.h"
#include "tests/support/game_fixture.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/unattended_driver.h"

namespace {

constexpr int fuzz_view_width = 320, fuzz_view_height = 200;

// Nobody is there to answer: every question is answered Yes, so that the steps behind
// the questions run too, and every other box is acknowledged.
class answering_driver : public unattended_driver {
 public:
  int message_box(const WMessageBoxRequest& request) override {
    const unsigned buttons = request.style & WMessageBox::ButtonMask;
    return buttons == WMessageBox::YesNo || buttons == WMessageBox::YesNoCancel ? WMessageBox::IdYes : WMessageBox::IdOK;
  }
};

// The driver answers for the length of one run; the one there before comes back after.
// What the run left posted is delivered then, and the windows it closed are deleted, as
// the program's message loop would between two commands: else every input leaves its
// progress windows behind.
class answering_scope {
 public:
  explicit answering_scope(UiDriver& driver) : previous_(&ui_driver()) { set_ui_driver(&driver); }
  ~answering_scope() {
    deliver_posted_events();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    set_ui_driver(previous_);
  }
  answering_scope(const answering_scope&) = delete;
  answering_scope& operator=(const answering_scope&) = delete;

 private:
  UiDriver* previous_;
};

// A fixed symbol set with the board it was drawn for and that board's overlays.
struct world {
  std::filesystem::path folder;
  WFilePath set_path, board_path;
  symbol_set_state set;
  board_file_contents board;
  std::vector<base_maps_struct> base_maps;
};

WFilePath path_of(const std::filesystem::path& file) { return WFilePath::from_native(file.string()); }

void write_file(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The .SDX beside a set: its terrain lines, then the unit symbols in an order of their
// own (the last one first), so that both the load's reordering and an old game's
// renumbering change something.
std::string sdx_text(int terrain_count, int unit_count) {
  std::string text;
  for (int t = 1; t <= terrain_count; ++t) text += std::to_string(t) + "\r\n";
  text += std::to_string(unit_count) + "\r\n";
  for (int u = 1; u < unit_count; ++u) text += std::to_string(u) + "\r\n";
  return text;
}

// The card sets of the three slots beside the game (see install_targets.h).
void write_card_sets(const std::filesystem::path& folder) {
  symbol_fixture_options options;
  options.name = "CARDS";
  options.terrain_count = 2;
  options.unit_count = fuzz_card_types + 1;
  options.mask_count = 1;
  const symbol_set_state cards = make_fixture_symbol_set(options);
  symbol_set_state past_any_picture = cards;
  past_any_picture.units[1].left[1] = past_any_picture.units[1].top[1] = 0;
  past_any_picture.units[1].right[1] = past_any_picture.units[1].bottom[1] = std::numeric_limits<std::int32_t>::max();
  const auto write_set = [&](int slot, const symbol_set_state& set, int giant_zoom) {
    const std::string base = "FUZZ-C" + std::to_string(slot);
    const std::optional<std::string> bytes = encode_symbol_set_file(set, mask_numbers_in_bytes, 1);
    bool written = bytes.has_value();
    if (written) write_file(folder / (base + ".SET"), *bytes);
    for (int z = 0; z < symbol_zoom_levels && written; ++z) {
      const std::filesystem::path picture = folder / (base + std::to_string(z + 1) + ".BMP");
      written = z == giant_zoom ? write_giant_bmp(picture, 11000, 11000)
                                : set.unit_bitmaps[static_cast<std::size_t>(z)].save(path_of(picture), 24);
    }
    if (!written) {
      std::fprintf(stderr, "vexillo fuzz: cannot write the card set %s into %s\n", base.c_str(), folder.c_str());
      std::abort();
    }
  };
  write_set(1, cards, -1);
  write_set(2, cards, 2);
  write_set(3, past_any_picture, -1);
}

class fuzz_session {
 public:
  static fuzz_session& get() {
    static fuzz_session session;
    return session;
  }

  answering_driver driver;

  const world& world_named(const WString& name) const { return name == WString(fuzz_square_world) ? squares_ : hexes_; }

  // Everything of the game, the board and the set released, as an opening does before
  // it loads; then the world's set loaded as the set the board names.
  void load_set(const world& w) {
    hex_count = 0;
    free_symbol_data();
    free_board_data();
    free_game_data();
    reset_game_data();
    loaded_symbol_set = w.set;  // the pictures are shared, not copied
    symbol_set_kind = symbol_set_current;
    symbol_set_path = w.set_path;
    loaded_symbol_set_path = w.set_path;
    cell_outline[0].built = 0;
    map_version = map_version_read;
    set_standard_palette();
    // The drawing's buffers: one small view, whatever the board.
    if (view_width != fuzz_view_width || view_height != fuzz_view_height || !view_buffers_ready) {
      view_width = fuzz_view_width;
      view_height = fuzz_view_height;
      create_view_buffers();
    }
  }

  // A save of the board the steps ask for goes here: a folder that does not exist, so
  // the save fails at once rather than flushing a file to disk on every input.
  WFilePath unsaveable_board() const { return path_of(work_ / "missing" / "FUZZ.MAP"); }
  std::filesystem::path input_file(const world& w, const char* name) const { return w.folder / name; }

 private:
  fuzz_session() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!QCoreApplication::instance()) {
      // Never destroyed: torn down among the exit handlers, after Qt's own statics it
      // still reaches for, the application crashes the exit of every fuzz run.
      static int argc = 1;
      static char name[] = "vexillo-fuzz";
      static char* argv[] = {name, nullptr};
      static QApplication* const app = new QApplication(argc, argv);
      (void)app;
    }
    install_room_hooks();  // what the game's records ask of the rooms above them
    const answering_scope answering(driver);
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "vexillo-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("vexillo fuzz: no work folder");
      std::abort();
    }
    work_ = pattern;
    set_standard_palette();
    hexes_ = make_world(fuzz_hex_world, true);
    squares_ = make_world(fuzz_square_world, false);
  }
  ~fuzz_session() {
    std::error_code ec;
    std::filesystem::remove_all(work_, ec);
  }

  world make_world(const char* name, bool compressed) const {
    world w;
    w.folder = work_ / name;
    drawn_map_options options;
    options.compressed_hexes = compressed;
    if (write_drawn_map_set(w.folder, options).empty()) {
      std::fprintf(stderr, "vexillo fuzz: cannot write the %s set into %s\n", name, w.folder.c_str());
      std::abort();
    }
    w.set_path = path_of(w.folder / (std::string(name) + ".SET"));
    w.board_path = path_of(w.folder / (std::string(name) + ".MAP"));
    write_file(w.folder / (std::string(name) + ".SDX"), sdx_text(drawn_terrain_count, drawn_unit_count));
    w.set = std::move(loaded_symbol_set);
    order_unit_symbols_by_sdx(w.set_path, w.set);  // as the set's load does
    w.board = current_board();
    w.base_maps = base_map_array;
    write_card_sets(w.folder);
    return w;
  }

  std::filesystem::path work_;
  world hexes_, squares_;
};

// The board as the program shows it: the view window at each zoom level from where the
// file left it, and the whole board at the farthest zoom level (the drawing of the nearer
// ones is the views' own, at many times the pixels) when it is small enough.
void draw(install_run& run) {
  const std::uint8_t zoom_read = zoom_level;
  for (int zoom = 0; zoom < 3; ++zoom) {
    zoom_level = static_cast<std::uint8_t>(zoom);
    draw_board_view();
    ++run.views_drawn;
  }
  if (hex_count <= fuzz_whole_board_cells) {
    zoom_level = 0;
    WCanvas canvas;
    WBitmap picture;
    run.pictures_drawn += render_whole_board(canvas, picture);
  }
  zoom_level = zoom_read;
}

}  // namespace

install_run fuzz_board_install(std::string_view bytes) {
  install_run run;
  fuzz_session& session = fuzz_session::get();
  const answering_scope answering(session.driver);
  const world& w = session.world_named(board_set_name(std::string(bytes.substr(0, 3 + max_board_set_name))));
  session.load_set(w);

  map_file_path = path_of(session.input_file(w, "FUZZ.MAP"));
  write_file(map_file_path.native(), bytes);
  if (!read_board_sections()) return run;
  run.installed = true;
  // The steps after a board's load, in the order the load takes them.
  set_board_cell_sizes();
  check_board_list_order();
  map_file_path = session.unsaveable_board();
  adjust_hexline_angles();
  // The overlays: the world's list and bitmaps, loaded once, where the load reads the
  // list beside the board and decodes its bitmaps anew.
  base_map_array = w.base_maps;
  draw(run);
  return run;
}

install_run fuzz_game_install(std::string_view bytes) {
  install_run run;
  fuzz_session& session = fuzz_session::get();
  const answering_scope answering(session.driver);
  // A first reading only learns the board the game names.
  saved_game_contents named;
  std::vector<game_read_report> reports;
  decode_game_file(bytes, drawn_terrain_count, named, reports);
  const world& w = session.world_named(WFilePath(named.board_path).name());
  session.load_set(w);

  map_file_path = w.board_path;
  install_board(board_file_contents(w.board));
  set_board_cell_sizes();
  base_map_array = w.base_maps;

  game_file_path = path_of(session.input_file(w, "FUZZ.OPS"));
  write_file(game_file_path.native(), bytes);
  if (read_game_file() != 1) return run;
  run.installed = true;
  // The steps after a game's load, in the order the opening takes them.
  link_card_symbol_sets();
  for (int slot = 0; slot < max_card_sets; ++slot) {
    const auto& pictures = card_set_bitmaps[static_cast<std::size_t>(slot)];
    if (!card_set_symbols[static_cast<std::size_t>(slot)].empty() &&
        std::none_of(pictures.begin(), pictures.end(), [](const WBitmap& picture) { return picture.empty(); }))
      ++run.card_sets;
  }
  rebuild_hex_piece_counts();
  apply_symbol_index_file();
  draw(run);
  return run;
}

namespace {

// What an undo may never leave: an end record before the piece count (the writer would
// stop there and lose every piece behind it), or a cell or pool whose count is not the
// number of pieces its records put there. Null when none.
const char* undo_damage() {
  for (int p = 0; p < piece_count && p < static_cast<int>(piece_array.size()); ++p)
    if (is_end_record(piece_array[static_cast<std::size_t>(p)])) return "an end record before the piece count";
  std::vector<std::int32_t> cells(hex_piece_counts.size(), 0);
  std::vector<std::int32_t> pools(static_cast<std::size_t>(pool_records()), 0);
  for (int p = 0; p < piece_count && p < static_cast<int>(piece_array.size()); ++p) {
    const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    if (in_a_pool(piece)) {
      if (valid_pool(piece.location)) ++pools[static_cast<std::size_t>(piece.location)];
    } else if (has_piece_count(piece.location)) {
      ++cells[static_cast<std::size_t>(piece.location)];
    }
  }
  if (cells != hex_piece_counts) return "a cell's count that is not its pieces'";
  for (int pool = 0; pool < pool_records(); ++pool) {
    const std::int32_t count = pool_array[static_cast<std::size_t>(pool)].piece_count;
    if (count != pool_free && count != pools[static_cast<std::size_t>(pool)]) return "a pool's count that is not its pieces'";
  }
  return nullptr;
}

}  // namespace

install_run fuzz_history_play(std::string_view bytes) {
  install_run run;
  fuzz_session& session = fuzz_session::get();
  const answering_scope answering(session.driver);
  const world& w = session.world_named(fuzz_hex_world);
  session.load_set(w);
  install_board(board_file_contents(w.board));
  set_board_cell_sizes();
  test_game_options options;
  options.hex_count = hex_count;
  options.terrain_count = drawn_terrain_count;
  options.unit_symbol_count = drawn_unit_count;
  make_test_game(options);
  rebuild_hex_piece_counts();
  history_buffer.assign(bytes.begin(), bytes.end());
  const history_check check = check_history(history_buffer);
  run.installed = !history_buffer.empty() && check.fault == history_fault::none;

  // The whole history applied unseen, as the fast run before a shown replay applies it,
  // then the game put back: nothing of it may stay.
  const std::string before = game_record_dump();
  const std::vector<std::int32_t> counts = hex_piece_counts;
  if (!history_buffer.empty() && replay_begin()) {
    replay_start_mark = static_cast<std::int32_t>(history_buffer.size() - 1);
    replay_fast_forward();
    replay_end();
    ++run.replays;
  }
  if (game_record_dump() != before || hex_piece_counts != counts) {
    std::fprintf(stderr, "vexillo fuzz: the replay left the game changed\n");
    std::abort();
  }
  // Then the records taken back one by one from the last, as far as undo goes; a whole
  // history stays whole.
  for (int i = 0; i < 64 && undo_last_record_now(); ++i) {
    ++run.undone;
    if (run.installed && check_history(history_buffer).fault != history_fault::none) {
      std::fprintf(stderr, "vexillo fuzz: an undo left the history damaged\n");
      std::abort();
    }
    if (const char* damage = undo_damage()) {
      std::fprintf(stderr, "vexillo fuzz: an undo left %s\n", damage);
      std::abort();
    }
  }
  return run;
}

const std::vector<fuzz_install_target>& fuzz_install_targets() {
  static const std::vector<fuzz_install_target> all = {
      {"board_install", fuzz_board_install}, {"game_install", fuzz_game_install}, {"history_play", fuzz_history_play}};
  return all;
}
