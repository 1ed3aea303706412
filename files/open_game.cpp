#include "files/open_game.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/board_data.h"
#include "data/card_pictures.h"
#include "data/current_files.h"
#include "data/data_state.h"
#include "data/game_data.h"
#include "data/line_of_sight.h"
#include "data/players.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "files/binary_encoding.h"
#include "files/board_file.h"
#include "files/saved_game.h"
#include "files/board_load.h"
#include "files/file_bytes.h"
#include "files/file_hooks.h"
#include "files/file_pickers.h"
#include "files/picture_loader.h"
#include "files/saved_game_bridge.h"
#include "files/saved_game_commands.h"
#include "files/settings_files.h"
#include "files/symbol_set.h"
#include "platform/files.h"
#include "ui/dialog_values.h"
#include "ui/generic_list_display_form.h"
#include "ui/main_window_owner.h"
#include "ui/message_boxes.h"

std::uint8_t game_relinked = 0;

namespace {

constexpr std::size_t board_name_head = 3 + max_board_path + 1;

// The board path a game file names in its head; empty when it names none.
WFilePath board_named_by(const std::string& head, const WFilePath& game) {
  if (has_file_mark(head)) {
    std::string path;
    for (std::size_t at = 3; at < head.size() && head[at] != 0; ++at) path += head[at];
    WFilePath board = WFilePath::from_stored(WString(path.data(), path.size()));
    if (board.extension() != ".MAP") board.set_extension(".MAP");
    return board;
  }
  const std::size_t name_end = head.find(static_cast<char>(section_end));
  if (name_end == std::string::npos) return WFilePath();
  std::string name;
  for (std::size_t at = name_end + 1; at < head.size() && head[at] != static_cast<char>(section_end) && head[at] != '.'; ++at)
    name += head[at];
  WFilePath board(game.directory());
  board.set_file_name(WString(name.data(), name.size()) + ".MAP");
  return board;
}

// A current game begins with the file mark; a version-1 game with its name ended by
// section_end and then its board's name, ended by section_end or its extension. Anything else (a text file
// given the game's extension, an empty file) is no game at all.
bool is_game_head(const std::string& head) {
  if (head.empty()) return false;
  if (has_file_mark(head)) return true;
  const std::size_t name_end = head.find(static_cast<char>(section_end));
  if (name_end == std::string::npos) return false;
  std::size_t at = name_end + 1;
  const std::size_t board_start = at;
  for (; at < head.size(); ++at) {
    const unsigned char c = static_cast<unsigned char>(head[at]);
    if (c == section_end || c == '.') break;
    if (c < 32 || c > 126) return false;
  }
  return at < head.size() && at > board_start;
}

// Shows a repair's list when it found records.
void report_repair(const std::vector<WString>& names, const char* one, const char* several) {
  if (names.empty()) return;
  list_display_heading = WString::format("%i", static_cast<int>(names.size())) + (names.size() == 1 ? one : several);
  list_display_items.assign(names.begin(), names.end());
  generic_list_display_form form;
  form.create_form(main_window_owner());
}

WString record_name_or(const char (&name)[26], const char* none) {
  const WString text = record_text(name);
  return text.empty() ? WString(none) : text;
}

int named_players() {
  int n = 0;
  while (n < static_cast<int>(player_array.size()) && player_array[static_cast<std::size_t>(n)].name[0] != 0) ++n;
  return n;
}

void repair_links() {
  const int classes = class_records();
  std::vector<WString> found;
  for (int p = 0; p < counted_piece_records(); ++p) {
    piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    if (piece.class_index >= classes || piece.class_index < 0) {
      piece.class_index = 0;
      // A free record is mended with the rest, as undo may bring its piece back, but it
      // is no piece to tell the player of.
      if (!is_free_record(piece)) found.push_back(record_name_or(piece.name, "No Piece ID/Name"));
    }
  }
  report_repair(found, "  piece was linked to a nonexistent class.  \n\rThe link has been reset to the first defined class.",
                "  pieces were linked to nonexistent classes.  \n\rThe links have been reset to the first defined class.");

  // The classes in one pass (there are tens of thousands), each repair noted apart and
  // reported in its turn.
  std::vector<WString> owners, symbols, card_symbols;
  const int players = named_players();
  for (int c = 0; c < classes; ++c) {
    class_struct& k = class_array[static_cast<std::size_t>(c)];
    if (k.owner != owner_all_players && k.owner != owner_no_players && k.owner >= players) {
      k.owner = owner_all_players;
      owners.push_back(record_name_or(k.name, "No Class ID/Name"));
    }
    if (is_free_record(k)) continue;
    if (!is_card(k)) {
      if (k.symbol < unit_symbol_count) continue;
      k.symbol = 0;
      symbols.push_back(record_name_or(k.name, "No Class ID/Name"));
      continue;
    }
    const int set = k.value_kinds[1];  // a card class's second kind byte is its card-set number
    // A set that could not be loaded says nothing about its classes' links: they stay.
    const int loaded = loaded_card_symbols ? loaded_card_symbols(set) : -1;
    if (loaded < 0) continue;
    if (k.symbol >= 0 && k.symbol < loaded) continue;
    k.symbol = 0;
    card_symbols.push_back(record_name_or(k.name, "No Class ID/Name"));
  }
  report_repair(owners, "  class was linked to a nonexistent player.  \n\rThe link has been reset to 'All Players'.",
                "  classes were linked to one or more nonexistent players.  \n\rThe links for these classes have been "
                "reset to 'All Players'.");
  report_repair(symbols,
                "  non-card class was linked to a nonexistent symbol.  \n\rThe link has been reset to the first defined "
                "piece symbol.",
                "  non-card classes were linked to one or more nonexistent symbols.  \n\rThe links have been reset to "
                "the first defined piece symbol.");
  report_repair(card_symbols,
                "  card class was linked to a non-existent card symbol.  \n\rThe link has been reset to the first "
                "defined card symbol in the same deck.",
                "  card classes were linked to non-existent card symbols.  \n\rThe links have been reset to the first "
                "defined card symbol in the same deck.");
}

// Drops the auto-save's ending from the game's file name.
void drop_autosave_ending() {
  const WString name = game_file_path.name();
  const std::size_t n = std::char_traits<char>::length(autosave_ending);
  if (name.length() >= n && name.str().compare(name.length() - n, n, autosave_ending) == 0)
    game_file_path.set_name(WString(name.c_str(), name.length() - n));
}

// The open game's links to its files, noted before an opening changes any of them: an
// opening that fails puts them all back, so that the next save of the open game names
// its own board, set, card sets and info pages, not those of the game that failed.
struct kept_links {
  WFilePath game, map, set, loaded_set, card_set, info_pages, converted_board, overlays_from;
  relative_board_name board_name;

  static kept_links of_memory() {
    return {game_file_path, map_file_path,      symbol_set_path,      loaded_symbol_set_path,
            card_set_path,  info_page_set_path, converted_board_path, overlays_looked_up_from,
            opened_board_name};
  }
  void put_back() const {
    opened_board_name = board_name;
    overlays_looked_up_from = overlays_from;
    game_file_path = game;
    map_file_path = map;
    symbol_set_path = set;
    loaded_symbol_set_path = loaded_set;
    card_set_path = card_set;
    info_page_set_path = info_pages;
    converted_board_path = converted_board;
  }
};

// The board in memory taken whole: its lists are moved out, not copied, before
// current_board() reads the values around them.
board_file_contents taken_board() {
  std::vector<hex_struct> hexes = std::exchange(hex_array, {});
  std::vector<placename_struct> placenames = std::exchange(placename_array, {});
  std::vector<hexside_struct> hexsides = std::exchange(hexside_array, {});
  std::vector<hexline_type_struct> hexline_types = std::exchange(hexline_type_array, {});
  std::vector<extra_terrain_struct> extra_terrains = std::exchange(extra_terrain_array, {});
  std::vector<map_section_struct> map_sections = std::exchange(map_section_array, {});
  std::vector<hexline_struct> hexlines = std::exchange(hexline_array, {});
  board_file_contents board = current_board();
  board.hexes = std::move(hexes);
  board.placenames = std::move(placenames);
  board.hexsides = std::move(hexsides);
  board.hexline_types = std::move(hexline_types);
  board.extra_terrains = std::move(extra_terrains);
  board.map_sections = std::move(map_sections);
  board.hexlines = std::move(hexlines);
  return board;
}

// The game in memory with its board and symbol set, kept while another is being opened,
// so that an opening that fails leaves it as it was.
struct kept_game {
  bool present = false;
  symbol_set_state set;
  std::int32_t set_kind = 0;
  board_file_contents board;
  std::vector<base_maps_struct> base_maps;
  card_picture_values cards;  // its card sets: records, pictures and backs
  saved_game_contents game;
  std::int32_t map_version_kept = 0;
  std::uint8_t could_save = 0;
  std::uint8_t was_changed = 0;  // its unsaved changes, still to be asked about at exit

  static kept_game of_memory() {
    kept_game kept;
    kept.present = !hex_array.empty();
    if (!kept.present) return kept;
    // Taken rather than copied: the open releases them next. The set goes last, as
    // the game's line-of-sight records are counted by it.
    kept.set_kind = symbol_set_kind;
    kept.board = taken_board();
    kept.base_maps = std::move(base_map_array);
    kept.cards = std::exchange(card_pictures, card_picture_values{});
    kept.game = take_current_game();
    kept.map_version_kept = map_version;
    kept.could_save = can_save;
    kept.was_changed = game_changed;
    kept.set = std::move(loaded_symbol_set);
    return kept;
  }

  // With the game's links put back first: installing the game finds its info pages
  // beside its own file.
  void put_back() {
    loaded_symbol_set = std::move(set);
    symbol_set_kind = set_kind;
    install_board(std::move(board));
    set_board_cell_sizes();
    base_map_array = std::move(base_maps);
    install_game(std::move(game));
    // Installing a game releases the card sets of the one before: its own come back after.
    card_pictures = std::move(cards);
    map_version = map_version_kept;
    set_can_save(could_save != 0);
    game_changed = was_changed;
  }
};

// Where a picture of the game in memory sits: a strip or whole-board picture of its set,
// an overlay of its board or a picture of a card set, at a zoom level.
struct picture_place {
  enum kind_t { terrain_strip, unit_strip, mask_strip, base_bitmap, overlay, card_set } kind;
  std::size_t index;  // the overlay's entry, the card set's slot
  int zoom;
};

WBitmap* bitmap_at(const picture_place& place) {
  const auto z = static_cast<std::size_t>(place.zoom);
  switch (place.kind) {
    case picture_place::terrain_strip: return &loaded_symbol_set.terrain_bitmaps[z];
    case picture_place::unit_strip: return &loaded_symbol_set.unit_bitmaps[z];
    case picture_place::mask_strip: return &loaded_symbol_set.mask_bitmaps[z];
    case picture_place::base_bitmap: return &loaded_symbol_set.base_bitmaps[z];
    case picture_place::overlay:
      return place.index < base_map_array.size() ? &base_map_array[place.index].bitmaps[z] : nullptr;
    case picture_place::card_set:
      return place.index < card_set_bitmaps.size() ? &card_set_bitmaps[place.index][z] : nullptr;
  }
  return nullptr;
}

// The places of the pictures each load of a game brings: its set's strips and whole-board
// pictures, its board's overlays, and each card set's pictures.
std::vector<picture_place> symbol_set_places() {
  std::vector<picture_place> places;
  for (int z = 0; z < symbol_zoom_levels; ++z)
    for (const auto kind : {picture_place::terrain_strip, picture_place::unit_strip, picture_place::mask_strip,
                            picture_place::base_bitmap})
      places.push_back({kind, 0, z});
  return places;
}
std::vector<picture_place> overlay_places() {
  std::vector<picture_place> places;
  for (std::size_t i = 0; i < base_map_array.size(); ++i)
    for (int z = 0; z < symbol_zoom_levels; ++z) places.push_back({picture_place::overlay, i, z});
  return places;
}
std::vector<picture_place> card_set_places(std::size_t slot) {
  std::vector<picture_place> places;
  for (int z = 0; z < symbol_zoom_levels; ++z) places.push_back({picture_place::card_set, slot, z});
  return places;
}

// The working folder made another for as long as the scope lasts; a folder that is empty or
// can no longer be entered leaves it as it is.
class working_folder_scope {
 public:
  explicit working_folder_scope(const WFilePath& folder)
      : outer_(wfile::current_folder()), moved_(!folder.empty() && wfile::set_current_folder(folder)) {}
  ~working_folder_scope() {
    if (moved_) wfile::set_current_folder(outer_);
  }
  working_folder_scope(const working_folder_scope&) = delete;
  working_folder_scope& operator=(const working_folder_scope&) = delete;

 private:
  WFilePath outer_;
  bool moved_;
};

// The pictures of the game in memory let go while another opens, so that the two games'
// pictures are never held at once. Should the opening fail, the game is given them back by
// the loads that brought them, run again as its opening ran them: with their bounds, room
// and boxes, asking for a file that is gone as they ask. A load's pictures go together;
// one of them that no file gives again (made or changed in memory) keeps them all, their
// bytes counted in kept_bytes.
struct pictures_let_go {
  bool symbol_set = false, overlays = false;
  std::array<bool, max_card_sets> card_sets{};
  std::vector<std::pair<picture_place, picture_source>> sources;  // of every picture let go
  std::uint64_t kept_bytes = 0;

  static pictures_let_go of_memory() {
    pictures_let_go out;
    std::set<std::int64_t> counted;  // overlays naming one file share its pixels
    // True when the load's pictures go: it brought some, and each has its file.
    const auto let_go = [&](const std::vector<picture_place>& places) {
      std::vector<std::pair<picture_place, picture_source>> found;
      bool every_one = true;
      for (const picture_place& place : places) {
        const WBitmap* bitmap = bitmap_at(place);
        if (bitmap == nullptr || bitmap->empty()) continue;
        if (std::optional<picture_source> source = source_of(*bitmap)) found.push_back({place, *std::move(source)});
        else every_one = false;
      }
      if (every_one) {
        out.sources.insert(out.sources.end(), found.begin(), found.end());
        return !found.empty();
      }
      for (const picture_place& place : places)
        if (const WBitmap* bitmap = bitmap_at(place); bitmap && !bitmap->empty() && counted.insert(bitmap->revision()).second)
          out.kept_bytes += picture_bytes(*bitmap);
      return false;
    };
    out.symbol_set = let_go(symbol_set_places());
    out.overlays = let_go(overlay_places());
    for (std::size_t j = 0; j < out.card_sets.size(); ++j) out.card_sets[j] = let_go(card_set_places(j));
    // Cleared once all were seen: places sharing pixels share their source.
    for (const auto& [place, source] : out.sources) bitmap_at(place)->clear();
    forget_picture_sources();
    // What the drawing kept of them would hold them still.
    if (drawn_pictures_forgetting) drawn_pictures_forgetting();
    return out;
  }

  // The game put back, its links first, is given its pictures again, each load within what
  // the pictures in memory leave of the room, and its overlays looked for from the working
  // folder they were first looked for from. A picture it had and did not get back as it was
  // (from the same file, unchanged) is named.
  void load_again() const {
    {
      const working_folder_scope overlays_folder(overlays_looked_up_from);
      if (symbol_set) load_symbol_set_pictures_again({map_columns, map_rows});
      if (overlays) load_base_map_pictures();
      for (std::size_t j = 0; j < card_sets.size(); ++j)
        if (card_sets[j] && card_set_loading) card_set_loading(static_cast<int>(j) + 1);
    }
    report_not_read_again();
  }

  void report_not_read_again() const {
    constexpr std::size_t names_shown = 5;
    std::vector<WString> names;
    std::set<std::string> named;
    for (const auto& [place, source] : sources) {
      const WBitmap* bitmap = bitmap_at(place);
      const std::optional<picture_source> now = bitmap ? source_of(*bitmap) : std::nullopt;
      if (now && now->file == source.file && now->file_size == source.file_size && now->written == source.written)
        continue;
      if (named.insert(source.file.text().str()).second) names.push_back(WFilePath(source.file.file_name()).shown());
    }
    if (names.empty()) return;
    WString text = "The other game did not open, and these pictures of the open game could not be read again "
                   "as they were:";
    for (std::size_t i = 0; i < names.size() && i < names_shown; ++i) text = text + "\n\r   " + names[i];
    if (names.size() > names_shown)
      text = text + WString::format("\n\rand %d more.", static_cast<int>(names.size() - names_shown));
    text = text + "\n\rThe board is drawn without them, or with what their files hold now.";
    show_error_box("Pictures Not Read Again", text);
  }
};

// Everything of the game, its board and its set released; nothing can be saved.
void clear_everything() {
  let_open_game_go();
  reset_game_data();
  hex_count = map_columns = map_rows = 0;
  hex_array.clear();
  set_can_save(false);
}

}  // namespace

namespace {

// Marks a game being opened for as long as the opening runs.
class loading_scope {
 public:
  loading_scope() { game_load_in_progress = 1; }
  ~loading_scope() { game_load_in_progress = 0; }
  loading_scope(const loading_scope&) = delete;
  loading_scope& operator=(const loading_scope&) = delete;
};

// The game's file, as game_to_open names it or the user picks it; false when there is
// none to open (a recent game's name too long, the picker cancelled, no such file).
bool choose_game_file() {
  if (opens_recent_game() && refuse_recent_game_too_long(recent_game_paths[game_to_open], true)) return false;
  bool chosen = false;
  if (game_to_open == open_game_file_path) {
    chosen = true;
  } else if (opens_recent_game() && !recent_game_paths[game_to_open].empty() &&
             wfile::exists(recent_game_paths[game_to_open])) {
    game_file_path = recent_game_paths[game_to_open];
    chosen = true;
  }
  if (!chosen) {
    OpenOpsForm picker;
    picker.create_form(main_window_owner());
    if (dialog_result == 0 || file_picked == 0) return false;
  }
  return wfile::exists(game_file_path);
}

// The head of the chosen game's file, with the board's name in it; none, the error told,
// when the file cannot be read or is no game.
std::optional<std::string> read_game_head() {
  std::optional<std::string> head = read_file_head(game_file_path, board_name_head);
  if (!head) {
    report_game_file_error("Could not open selected file!");
    return std::nullopt;
  }
  if (!is_game_head(*head)) {
    report_game_file_error("The selected file is not a game file!");
    return std::nullopt;
  }
  return head;
}

// Sets map_file_path to the board the game names, looked for where the game may have been
// moved with it, or picked by the user (game_relinked then set); false when the user gives
// up the pick.
bool find_board_of_game(const std::string& head) {
  map_file_path = board_named_by(head, game_file_path);
  opened_board_name = {};
  // A board named relative to a folder is looked for from the folder the program is in as
  // the game opens, once: the working folder becomes the game's at the log-on, and the
  // board and its pictures must still be found where they were (read again when a later
  // opening fails).
  if (!map_file_path.has_drive() && !map_file_path.folder().empty()) {
    const WFilePath found = wfile::resolve_existing(map_file_path);
    if (wfile::exists(found)) {
      const WFilePath named = map_file_path;
      map_file_path = wfile::current_folder().joined(found.text());
      opened_board_name = {named, map_file_path};
    }
  }
  // A board named without a folder lies beside its game, wherever the two were copied
  // (the demo's does), not in whatever folder the program was started from.
  if (!map_file_path.has_drive() && map_file_path.folder().empty() && !map_file_path.name().empty())
    map_file_path = WFilePath(game_file_path.directory()).joined(map_file_path.file_name());
  const WString board_file = map_file_path.name() + ".MAP";
  if (!wfile::exists(wfile::resolve_existing(map_file_path))) {
    const WFilePath beside_program = wfile::resolve_existing(wfile::program_folder().joined(board_file));
    const WFilePath beside_game = wfile::resolve_existing(WFilePath(game_file_path.directory()).joined(board_file));
    if (wfile::exists(beside_program)) {
      map_file_path = beside_program;
    } else if (wfile::exists(beside_game)) {
      map_file_path = beside_game;
      game_relinked = 1;
    } else {
      show_info_box("Could Not Find Map File", "The map file specified for this game: \n\r   " + map_file_path.shown() +
                                                   "\n\rwas not found.\n\rPlease select the MAP file to use for this game.");
      GetMapFileToLink picker;
      picker.create_form(main_window_owner());
      if (dialog_result == 0) return false;
      game_relinked = 1;
    }
  } else {
    map_file_path = wfile::resolve_existing(map_file_path);
  }
  return true;
}

// What follows a game read whole: a relinked game saved again, the recent games, the info
// pages, the symbol index, the repairs of broken links and the terrain's elevations.
void settle_opened_game() {
  // A game whose links changed is saved again at once, to the file that was opened (a
  // copy made by the auto-save must not overwrite the game's own file).
  if (game_relinked) {
    show_info_box("Updating New Links", "The game file will now be saved with correct links.");
    write_game_file();
  }
  drop_autosave_ending();
  update_recent_games();
  if (info_pages_loading) info_pages_loading();
  apply_symbol_index_file();
  repair_links();

  use_terrain_elevations = 0;
  for (int t = 0; t < terrain_symbol_count && t < static_cast<int>(los_terrain_array.size()); ++t)
    if (los_terrain_array[static_cast<std::size_t>(t)].ground_level > 0) use_terrain_elevations = 1;
}

}  // namespace

bool open_game() {
  const loading_scope loading;
  game_relinked = 0;
  // No to the question keeps the changes marked: they are lost only once another game
  // has really taken this one's place.
  if (game_changed) {
    query_save_game();
    if (dialog_result == 0) return false;
  }
  const kept_links links = kept_links::of_memory();
  auto give_up = [&] {
    links.put_back();
    return false;
  };

  if (!choose_game_file()) return give_up();
  const std::optional<std::string> head = read_game_head();
  if (!head) return give_up();
  // The game's own file is read and decoded while its board is found.
  const bool current_game = has_file_mark(*head);
  std::optional<game_read_ahead> ahead;
  if (current_game) ahead.emplace(game_file_path, decode_game_file_ahead);
  if (!find_board_of_game(*head)) return give_up();

  // A game file that does not read whole fails the opening here, said as its reader says
  // it, before anything of the open game is let go.
  if (ahead && !game_file_reads_whole(*ahead)) return give_up();

  // The open game's pictures are let go before the new ones load, and what no file gives
  // again stays, the new pictures getting what it leaves of the budget.
  const pictures_let_go let_go = pictures_let_go::of_memory();
  std::optional<pictures_held_aside> previous_pictures(std::in_place, let_go.kept_bytes);

  // The board's symbol set with its strips is read and decoded while the previous game is
  // put aside and the board loads.
  std::optional<symbol_set_read_ahead> set_ahead;
  if (const WFilePath set = symbol_set_of_board(map_file_path); wfile::exists(set))
    set_ahead.emplace(set, [room = picture_room()](const WFilePath& path) { return read_symbol_set_ahead(path, room); });

  kept_game kept = kept_game::of_memory();
  auto fail_keeping_previous = [&] {
    // What was read ahead of the game that failed goes before the open one's pictures load.
    set_ahead.reset();
    ahead.reset();
    links.put_back();
    if (kept.present) {
      kept.put_back();
      // The pictures kept are the game's again, counted as such.
      previous_pictures.reset();
      let_go.load_again();
      rebuild_hex_piece_counts();
    } else {
      clear_everything();
    }
    // give_up puts the links back once more: a file picked while the pictures loaded again
    // changes none of them.
    return give_up();
  };
  hex_count = 0;
  let_open_game_go();
  reset_game_data();
  file_picked = 1;
  if (!load_board_file(set_ahead ? &*set_ahead : nullptr)) return fail_keeping_previous();
  converted_board_path = map_file_path;
  game_changed = 0;
  bool may_hold_cards = true;
  const bool read =
      current_game ? read_game_file(&*ahead, &may_hold_cards) == 1 : v1_game_conversion && v1_game_conversion();
  if (!read) return fail_keeping_previous();
  if (!current_game) game_version = 1;
  if (card_sets_linking) card_sets_linking(may_hold_cards);
  rebuild_hex_piece_counts();
  game_changed = 0;
  settle_opened_game();
  return true;
}

WFilePath find_newest_saved_game() {
  WFilePath folder;
  folder.set_folder(wfile::program_folder().joined("Saved Games").text());
  // Times to the nanosecond: a game saved a moment after another file of the folder (the
  // backup of a board resize, written just before the save) is the newer one, even in the
  // same second. Where the file system keeps coarser times the two may still be equal:
  // then the game higher in the recent games (which every save and opening puts first,
  // and no backup or auto-save copy) is the one the user last had, and only among games
  // not listed there does the first by name stay.
  // The recent games are looked at once, not again for each game of the folder.
  std::vector<std::optional<wfile::file_identity>> listed;
  for (const WFilePath& recent : recent_game_paths) {
    if (recent.empty()) break;
    listed.push_back(wfile::identity_of(recent));
  }
  const auto recent_rank = [&listed](const wfile::file_identity& file) {
    for (std::size_t rank = 0; rank < listed.size(); ++rank)
      if (listed[rank] && listed[rank]->device == file.device && listed[rank]->inode == file.inode)
        return static_cast<int>(rank);
    return static_cast<int>(std::size(recent_game_paths));
  };
  std::optional<std::int64_t> newest;
  int newest_rank = 0;
  WFilePath taken;
  for (const WFilePath& file : wfile::find(folder.joined("*.OPS"))) {
    const std::optional<wfile::file_identity> found = wfile::identity_of(file);
    if (!found) continue;
    if (newest && found->written_ns < *newest) continue;
    const int rank = recent_rank(*found);
    if (!newest || found->written_ns > *newest || rank < newest_rank) {
      newest = found->written_ns;
      newest_rank = rank;
      taken = file;
    }
  }
  return taken;
}
