#include "tests/support/chain_engine.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <iostream>
#include <set>
#include <sstream>

#include "app/application.h"
#include "app/main_form.h"
#include "app/map_commands.h"
#include "app/program_state.h"
#include "board/cell_pieces.h"
#include "board/view_scroll.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/history_records.h"
#include "data/history_walk.h"
#include "data/players.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "data/stack_defs.h"
#include "data/visibility.h"
#include "demo/demo_files.h"
#include "demo/demo_game.h"
#include "extras/print_lists.h"
#include "files/file_bytes.h"
#include "files/saved_game_bridge.h"
#include "history/history_services.h"
#include "platform/wapp.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "play/find_map_loc_form.h"
#include "tests/support/chain_session.h"
#include "tests/support/game_set_fixture.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/view_window.h"

namespace fs = std::filesystem;

namespace {

// In the order of chain_family, one name each.
constexpr const char* family_names[] = {
    "reused-class-slot-replay", "undo-of-free-records",    "card-play-undo",        "flags-before-history",
    "hand-before-any-deck",     "replay-of-later-records", "dropped-free-records", "added-pieces-card-kind",
    "undone-class-deletion",    "shuffled-deck-replay",    "pool-placing-undo-hidden", "moved-stack-hidden-replay",
    "flipped-card-replay",      "deleted-pool-placing-undo", "hand-card-move-face",
    "dealt-cards-replay",
};
static_assert(std::size(family_names) == chain_family_count, "a name for every family, and a family for every name");

// The game every chain starts from, and the file it is played in.
constexpr const char* chain_start_game = "CHAINS.OPS";
constexpr const char* chain_game = "CHAIN.OPS";
// The players' passwords, by index: the GAMEMASTER, Blue, Red and Green.
constexpr const char* chain_passwords[] = {"MASTER", "BLUE 1", "RED 2", "GREEN 3"};
constexpr int chain_green = 3;
constexpr int file_open_item = 1003, save_as_item = 1006, exit_item = 1008, show_all_item = 1028, alliances_item = 1131;
// The preferences file the program writes at exit, in its settings folder.
constexpr const char* preferences_file = "VXO_DFLT.LST";

fs::path saved_games_of(const chain_settings& s) { return s.folder / "Saved Games"; }

}  // namespace

const char* chain_family_name(chain_family family) { return family_names[static_cast<int>(family)]; }

std::optional<chain_family> chain_family_named(std::string_view name) {
  for (int i = 0; i < chain_family_count; ++i)
    if (name == family_names[i]) return static_cast<chain_family>(i);
  return std::nullopt;
}

namespace chains {

// ---- the game as judged ---------------------------------------------------------------

saved_game_contents game_as_judged(bool mask_flags) {
  saved_game_contents game = current_game();
  game.zoom_level = 0;
  game.view_origin_hex = 0;
  for (player_struct& p : game.players) {
    p.zoom_level = 0;
    p.last_view_hex = 0;
    p.replay_delay = 0;
  }
  for (piece_struct& p : game.pieces) {
    // A free record holds no piece: what it held before is no part of the game (a record
    // freed since the history began still names its piece, and undo brings that piece back
    // from it, where the judges see it whole again).
    if (is_free_record(p)) {
      p = piece_struct{};
      p.location = location_free;
      continue;
    }
    if (mask_flags) p.flags &= static_cast<std::uint8_t>(~(flag_moved | flag_attacked | flag_defended));
  }
  // Nor is the hidden byte a history's header copied from a free record when the history
  // began: no replay or undo shows a piece from a free slot of the header.
  const history_layout layout = read_history_layout(game.history);
  if (layout.header && layout.fault == history_fault::none) {
    const record_reader header(game.history, records::stream_header::layout, 0);
    for (std::size_t i = 0; i < static_cast<std::size_t>(layout.slot_count); ++i)
      if (header.get(records::stream_header::slot_location, i) == location_free)
        game.history[header.offset(records::stream_header::slot_hidden, i)] = 0;
  }
  return game;
}

std::string judged_bytes(const saved_game_contents& game) { return game_file_bytes(game); }

namespace {

std::string name_of(const char* field, std::size_t n) { return std::string(field, strnlen(field, n)); }

std::vector<std::string> piece_lines(const saved_game_contents& g) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < g.pieces.size(); ++i) {
    const piece_struct& p = g.pieces[i];
    std::ostringstream line;
    line << "piece " << i << " \"" << name_of(p.name, sizeof p.name) << "\" class " << p.class_index << " at "
         << p.location << " flags " << int(p.flags) << " hidden " << int(p.hidden) << " values";
    for (const auto& slot : p.values)
      for (std::uint8_t b : slot) line << ' ' << int(b);
    line << " kinds";
    for (std::uint8_t k : p.value_kinds) line << ' ' << int(k);
    lines.push_back(line.str());
  }
  return lines;
}

std::vector<std::string> class_lines(const saved_game_contents& g) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < g.classes.size(); ++i) {
    const class_struct& c = g.classes[i];
    std::ostringstream line;
    line << "class " << i << " \"" << name_of(c.name, sizeof c.name) << "\" symbol " << c.symbol << " owner "
         << int(c.owner) << " hidden " << c.hidden_symbol << " values";
    for (const auto& slot : c.values)
      for (std::uint8_t b : slot) line << ' ' << int(b);
    lines.push_back(line.str());
  }
  return lines;
}

std::vector<std::string> pool_lines(const saved_game_contents& g) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < g.pools.size(); ++i) {
    const pool_struct& p = g.pools[i];
    lines.push_back("pool " + std::to_string(i) + " \"" + name_of(p.name, sizeof p.name) + "\" kind " +
                    std::to_string(p.kind) + " state " + std::to_string(p.deck_state) + " count " +
                    std::to_string(p.piece_count) + " owner " + std::to_string(p.owner));
  }
  return lines;
}

std::vector<std::string> history_lines(const saved_game_contents& g) {
  std::vector<std::string> lines;
  const history_layout layout = read_history_layout(g.history);
  lines.push_back("history header of " + std::to_string(layout.slot_count) + " slots, turn " +
                  std::to_string(layout.turn) + ", " + std::to_string(g.history.size()) + " bytes");
  if (layout.header && layout.fault == history_fault::none) {
    const record_reader header(g.history, records::stream_header::layout, 0);
    for (std::size_t i = 0; i < static_cast<std::size_t>(layout.slot_count); ++i)
      lines.push_back("history header slot " + std::to_string(i) + " class " +
                      std::to_string(header.get(records::stream_header::slot_class, i)) + " at " +
                      std::to_string(header.get(records::stream_header::slot_location, i)) + " hidden " +
                      std::to_string(header.get(records::stream_header::slot_hidden, i)));
  }
  history_walker walk(g.history);
  history_record r;
  while (walk.next(r)) {
    std::ostringstream line;
    line << "record at " << r.mark << " code " << int(r.code) << ":";
    for (std::size_t i = r.payload; i < r.end(); ++i) line << ' ' << int(g.history[i]);
    lines.push_back(line.str());
  }
  if (!walk.at_end()) lines.push_back("(the walk stops short)");
  return lines;
}

// The lines of the two lists that differ, side by side, at most `most`.
void differing_lines(const char* what, const std::vector<std::string>& was, const std::vector<std::string>& is,
                     std::ostringstream& out, int& most) {
  const std::size_t n = std::max(was.size(), is.size());
  for (std::size_t i = 0; i < n && most > 0; ++i) {
    const std::string a = i < was.size() ? was[i] : "(none)";
    const std::string b = i < is.size() ? is[i] : "(none)";
    if (a == b) continue;
    out << "    " << what << " expected: " << a << "\n    " << what << "      held: " << b << "\n";
    --most;
  }
}

}  // namespace

namespace {

// The game as a save writes it and a reader reads it back. What memory holds beyond the
// file (the spare alliance row of the end player record, the end pool's owner) is no
// difference between two games, and must not be reported as one.
saved_game_contents as_written(const saved_game_contents& game) {
  saved_game_contents read;
  std::vector<game_read_report> reports;
  if (decode_game_file(judged_bytes(game), terrain_symbol_count, read, reports) != game_read_outcome::read) return game;
  return read;
}

}  // namespace

std::string game_difference(const saved_game_contents& given_was, const saved_game_contents& given_is) {
  const saved_game_contents was = as_written(given_was), is = as_written(given_is);
  std::ostringstream out;
  int most = 8;
  differing_lines("pieces", piece_lines(was), piece_lines(is), out, most);
  differing_lines("classes", class_lines(was), class_lines(is), out, most);
  differing_lines("pools", pool_lines(was), pool_lines(is), out, most);
  differing_lines("history", history_lines(was), history_lines(is), out, most);
  if (most == 8) {
    // Something else: the settings, one by one.
    const auto field = [&out](const char* name, const std::string& a, const std::string& b) {
      if (a != b) out << "    " << name << " expected: " << a << "\n    " << name << "      held: " << b << "\n";
    };
    const auto bytes_of = [](const void* data, std::size_t n) {
      std::string text;
      for (std::size_t i = 0; i < n; ++i) text += (i ? " " : "") + std::to_string(static_cast<const std::uint8_t*>(data)[i]);
      return text;
    };
    using std::to_string;
    field("turn", to_string(was.turn), to_string(is.turn));
    const auto player_text = [&bytes_of](const player_struct& p) {
      return name_of(p.name, sizeof p.name) + " password " + bytes_of(p.password, sizeof p.password) + " stack " +
             std::to_string(p.default_stack_symbol) + " picture " + name_of(p.picture_file, sizeof p.picture_file) +
             " range " + std::to_string(p.reveal_range) + " flags " + std::to_string(p.flags);
    };
    for (std::size_t i = 0; i < std::min(was.players.size(), is.players.size()); ++i)
      field(("player " + to_string(i)).c_str(), player_text(was.players[i]), player_text(is.players[i]));
    field("players", to_string(was.players.size()), to_string(is.players.size()));
    field("scroll jumps", bytes_of(was.scroll_jumps, 3), bytes_of(is.scroll_jumps, 3));
    field("sounds", to_string(was.sounds_on), to_string(is.sounds_on));
    field("logged in", to_string(was.player_logged_in), to_string(is.player_logged_in));
    field("fast draw", to_string(was.fast_draw), to_string(is.fast_draw));
    field("symbols in a cell", to_string(was.max_symbols_in_hex), to_string(is.max_symbols_in_hex));
    field("combat masks", to_string(was.combat_class_value_mask) + " " + to_string(was.combat_piece_value_mask),
          to_string(is.combat_class_value_mask) + " " + to_string(is.combat_piece_value_mask));
    field("dice", to_string(was.dice_count) + " " + to_string(was.dice_sides), to_string(is.dice_count) + " " + to_string(is.dice_sides));
    field("reveals", to_string(was.reveal_when_moving_range) + " " + to_string(was.reveal_when_moving_los) + " " +
                         to_string(was.reveal_during_combat),
          to_string(is.reveal_when_moving_range) + " " + to_string(is.reveal_when_moving_los) + " " +
              to_string(is.reveal_during_combat));
    field("elevations and right button", to_string(was.use_elevations) + " " + to_string(was.right_button_mode),
          to_string(is.use_elevations) + " " + to_string(is.right_button_mode));
    field("card set", was.card_set_path.to_utf8(), is.card_set_path.to_utf8());
    field("info pages", was.info_page_name.to_utf8(), is.info_page_name.to_utf8());
    field("info boxes", to_string(was.info_box_sizes[0]) + " " + to_string(was.info_box_sizes[1]),
          to_string(is.info_box_sizes[0]) + " " + to_string(is.info_box_sizes[1]));
    field("drawing", bytes_of(&was.show_hexsides, 4) + " / " + bytes_of(was.symbols_per_hex, 3) + " / " + to_string(was.grid_display),
          bytes_of(&is.show_hexsides, 4) + " / " + bytes_of(is.symbols_per_hex, 3) + " / " + to_string(is.grid_display));
    field("status dots", bytes_of(was.status_dots.data(), sizeof was.status_dots), bytes_of(is.status_dots.data(), sizeof is.status_dots));
    field("status dots again", bytes_of(was.status_dots_again.data(), sizeof was.status_dots_again),
          bytes_of(is.status_dots_again.data(), sizeof is.status_dots_again));
    field("alliances", to_string(was.alliances.size()), to_string(is.alliances.size()));
    for (std::size_t i = 0; i < std::min(was.alliances.size(), is.alliances.size()); ++i) {
      std::string a = to_string(was.alliances[i].ally_count) + ":", b = to_string(is.alliances[i].ally_count) + ":";
      for (std::int32_t flag : was.alliances[i].allied) a += " " + to_string(flag);
      for (std::int32_t flag : is.alliances[i].allied) b += " " + to_string(flag);
      field("alliance row", a, b);
    }
    field("turn names", to_string(was.turn_names.size()), to_string(is.turn_names.size()));
    field("stacks, flips, facings", to_string(was.stack_defs.size()) + " " + to_string(was.flip_defs.size()) + " " + to_string(was.facing_sets.size()),
          to_string(is.stack_defs.size()) + " " + to_string(is.flip_defs.size()) + " " + to_string(is.facing_sets.size()));
    field("value names", bytes_of(was.class_value_names, sizeof was.class_value_names) + bytes_of(was.piece_value_names, sizeof was.piece_value_names),
          bytes_of(is.class_value_names, sizeof is.class_value_names) + bytes_of(is.piece_value_names, sizeof is.piece_value_names));
    field("line of sight", to_string(was.los.mode) + " " + to_string(was.los.spotter_hex) + " " + to_string(was.los.target_hex) + " " + to_string(was.los.terrains.size()),
          to_string(is.los.mode) + " " + to_string(is.los.spotter_hex) + " " + to_string(is.los.target_hex) + " " + to_string(is.los.terrains.size()));
  }
  if (out.str().empty()) {
    // Nothing the lines above show: at least where the two files part.
    const std::string a = judged_bytes(was), b = judged_bytes(is);
    const auto parted = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (parted.first != a.end() || parted.second != b.end())
      out << "    the files part at byte " << (parted.first - a.begin()) << " (of " << a.size() << " and " << b.size()
          << ")\n";
  }
  return out.str();
}

// ---- what the players saw -------------------------------------------------------------

namespace {

// The key of a pool's line: its kind and name, which follow it through deletions of the
// pools before it and new orders; "pool (some)" for a piece the replay holds in no pool
// of the game (one pooled when its history began, or one in a pool deleted since).
std::string pool_key(const pool_struct& pool) {
  return "pool " + std::to_string(pool.kind) + " \"" + record_text(pool.name).to_utf8() + "\"";
}

std::string pool_key(const piece_struct& p) {
  if (!valid_pool(p.location) || pool_array[static_cast<std::size_t>(p.location)].piece_count == pool_free)
    return "pool (some)";
  return pool_key(pool_array[static_cast<std::size_t>(p.location)]);
}

bool held_in_a_pool(const piece_struct& p) { return !is_free_record(p) && !is_end_record(p) && in_a_pool(p); }

}  // namespace

namespace {

// A fault planted in what a viewer is shown, as the program's visibility rules would
// answer wrongly for an ally: while a replay runs, or in the split play once it opened the
// game again (none otherwise).
chain_settings::planted planted_view_fault = chain_settings::planted::none;

bool view_fault(chain_settings::planted fault) { return planted_view_fault == fault; }

// The viewer's alliances bent while it stands, as the planted fault has it: allied with
// nobody (forget), or also with every player who shares an ally with him (through_common);
// the alliance matrix as it was comes back.
class alliances_forgotten {
 public:
  alliances_forgotten(int viewer, bool forget, bool through_common = false) : kept_(alliance_matrix) {
    const int players = static_cast<int>(alliance_matrix.size());
    std::vector<int> through;
    for (int other = 0; through_common && other < players; ++other)
      for (int common = 0; other != viewer && !players_allied(viewer, other) && common < players; ++common)
        if (players_allied(viewer, common) && players_allied(other, common)) {
          through.push_back(other);
          break;
        }
    for (int other = 0; forget && other < players; ++other)
      if (players_allied(viewer, other)) set_alliance(viewer, other, false);
    for (int other : through) set_alliance(viewer, other, true);
  }
  ~alliances_forgotten() { alliance_matrix = kept_; }
  alliances_forgotten(const alliances_forgotten&) = delete;
  alliances_forgotten& operator=(const alliances_forgotten&) = delete;

 private:
  std::vector<alliance_row_struct> kept_;
};

// A list line with the piece's own name and values masked: a replay knows a piece by its
// records alone, which name neither, while the game played holds both. Whether the line
// shows them at all (or "Unknown Piece", "Piece Values Unknown") is judged still.
std::string masked_line(std::string line, int index, const char* no_name) {
  if (piece_visibility(index) < visible_all) return line;
  std::string name = record_text(piece_array[static_cast<std::size_t>(index)].name).to_utf8();
  if (name.empty()) name = no_name;
  if (line.starts_with(name)) line.replace(0, name.size(), "<name>");
  if (const std::size_t values = line.find("Piece Values:"); values != std::string::npos)
    line.replace(values, std::string::npos, "Piece Values:<values>");
  return line;
}

int owner_of_class(int class_index) {
  return class_index >= 0 && static_cast<std::size_t>(class_index) < class_array.size()
             ? class_array[static_cast<std::size_t>(class_index)].owner
             : owner_all_players;
}

// A pooled piece as the viewer, logged on, may tell it in its pool's line: a card by the
// face or back seen, a unit by its class or not at all.
std::string pooled_entry(int viewer, int i) {
  using planted = chain_settings::planted;
  const piece_struct& piece = piece_array[static_cast<std::size_t>(i)];
  const int container_owner = valid_pool(piece.location) ? pool_array[static_cast<std::size_t>(piece.location)].owner : -1;
  const bool ally_container = viewer >= 0 && container_owner != viewer && players_allied(viewer, container_owner);
  if (is_card(piece)) {
    const alliances_forgotten planted_here(viewer, view_fault(planted::in_replay_ally_hand),
                                           view_fault(planted::in_replay_hand_through_common_ally));
    // Planted: an ally's deck shown as his hands are.
    pool_struct* deck = view_fault(planted::in_replay_ally_deck) && ally_container &&
                                pool_array[static_cast<std::size_t>(piece.location)].kind == pool_kind_deck
                            ? &pool_array[static_cast<std::size_t>(piece.location)]
                            : nullptr;
    if (deck) deck->kind = pool_kind_hand;
    std::string entry = "card " + seen_class_name(i).str();
    if (deck) deck->kind = pool_kind_deck;
    return entry;
  }
  int level = piece_visibility(i);
  const int owner = owner_of_class(piece.class_index);
  if (view_fault(planted::in_replay_ally_pool) && viewer >= 0 && owner != viewer && players_allied(viewer, owner))
    level = visible_all;
  return level >= visible_class ? "c" + std::to_string(piece.class_index) : "?";
}

// A piece's entry in the printed piece list as the viewer, logged on, reads it; nullopt
// when the list leaves it out.
std::optional<std::string> printed_entry(int viewer, int i) {
  const alliances_forgotten planted_here(viewer, view_fault(chain_settings::planted::in_replay_ally_printed));
  const std::optional<list_entry> entry = piece_list_entry(i, piece_visibility(i));
  if (!entry) return std::nullopt;
  return masked_line((entry->line1 + " / " + entry->line2).to_utf8(), i, "");
}

// The viewers of a step: the visitor, then each player.
std::vector<int> every_viewer() {
  std::vector<int> viewers = {-1};
  for (int p = 0; p + 1 < static_cast<int>(player_array.size()) && player_array[static_cast<std::size_t>(p)].name[0]; ++p)
    viewers.push_back(p);
  return viewers;
}

}  // namespace

std::string board_seen_by(int viewer) {
  using planted = chain_settings::planted;
  const int was = current_player;
  current_player = viewer;
  std::set<std::int32_t> cells;
  for (std::size_t p = 0; p + 1 < piece_array.size(); ++p)
    if (on_a_cell(piece_array[p])) cells.insert(piece_array[p].location);
  for (std::int32_t c = 0; c < hex_count && static_cast<std::size_t>(c) < hex_piece_counts.size(); ++c)
    if (hex_piece_counts[static_cast<std::size_t>(c)] != 0) cells.insert(c);
  // Each line is keyed by the text before its colon; a cell's Find and printed-list lines
  // by the cell's key and a word after it.
  std::map<std::string, std::string> lines;
  {
    const alliances_forgotten planted_here(viewer, view_fault(planted::in_replay_ally_board));
    for (std::int32_t cell : cells) {
      const hex_piece_list list = collect_hex_pieces(cell);
      std::ostringstream line;
      for (int i = 0; i < list.count; ++i) {
        const drawn_piece_entry& e = list.entries[static_cast<std::size_t>(i)];
        line << " " << e.symbol << "/" << e.visibility;
        if (e.visibility >= visible_class && e.piece >= 0 && static_cast<std::size_t>(e.piece) < piece_array.size())
          line << "/c" << piece_array[static_cast<std::size_t>(e.piece)].class_index;
      }
      for (std::size_t p = 0; p + 1 < piece_array.size(); ++p)
        if (is_card(piece_array[p]) && lies_on_cell(piece_array[p], cell))
          line << " card " << seen_class_name(static_cast<int>(p)).str();
      if (!line.str().empty()) lines["cell " + std::to_string(cell)] = line.str();
    }
  }
  // The Find form's piece list, by the cell of each piece it lists.
  {
    const alliances_forgotten planted_here(viewer, view_fault(planted::in_replay_ally_find));
    std::map<std::int32_t, std::multiset<std::string>> found;
    for (const ustruct& entry : find_form_piece_entries(false))
      found[piece_array[static_cast<std::size_t>(entry.piece)].location].insert(
          masked_line(entry.line.to_utf8(), entry.piece, "No ID"));
    for (const auto& [cell, entries] : found) {
      std::string line;
      for (const std::string& e : entries) line += " " + e + ";";
      lines["cell " + std::to_string(cell) + " find"] = line;
    }
  }
  // Each pool's pieces as the viewer may tell them: a card by the face or back seen, a
  // unit by its class or not at all; and the printed piece list's entries, by the cell or
  // pool of each piece (the pieces of a pool among the pool's lines, compared as they are).
  std::map<std::string, std::multiset<std::string>> pools, printed;
  for (std::size_t p = 0; p + 1 < piece_array.size(); ++p) {
    const piece_struct& piece = piece_array[p];
    const int i = static_cast<int>(p);
    const bool pooled = held_in_a_pool(piece);
    if ((pooled || on_a_cell(piece)) && !is_free_record(piece))
      if (std::optional<std::string> entry = printed_entry(viewer, i))
        printed[(pooled ? pool_key(piece) : "cell " + std::to_string(piece.location)) + " printed"].insert(std::move(*entry));
    if (pooled) pools[pool_key(piece)].insert(pooled_entry(viewer, i));
  }
  for (const std::map<std::string, std::multiset<std::string>>* held : {&pools, &printed})
    for (const auto& [key, entries] : *held) {
      std::string line;
      for (const std::string& e : entries) line += " " + e + ";";
      lines[key] = line;
    }
  std::ostringstream out;
  for (const auto& [key, line] : lines) out << key << ":" << line << "\n";
  current_player = was;
  return out.str();
}

board_views board_seen() {
  board_views views;
  for (int viewer : every_viewer()) views[viewer] = board_seen_by(viewer);
  return views;
}

board_classes board_classes_held(bool hidden_only) {
  board_classes held;
  for (std::size_t p = 0; p + 1 < piece_array.size(); ++p) {
    const piece_struct& piece = piece_array[p];
    if (on_a_cell(piece) && (!hidden_only || (piece.hidden != 0 && !is_card(piece))))
      held["cell " + std::to_string(piece.location)].insert(piece.class_index);
    else if (!hidden_only && held_in_a_pool(piece))
      held[pool_key(piece)].insert(piece.class_index);
  }
  return held;
}

namespace {

// A view's text as its lines by key (the text before the first colon), each line's rest.
std::map<std::string, std::string> lines_by_key(const std::string& text) {
  std::map<std::string, std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const std::size_t colon = line.find(':');
    lines[line.substr(0, colon)] = colon == std::string::npos ? "" : line.substr(colon + 1);
  }
  return lines;
}

// A pool line's entries, each ended by ";" (a card's name may hold blanks).
std::multiset<std::string> pool_entries(const std::string& rest) {
  std::multiset<std::string> entries;
  std::istringstream in(rest);
  for (std::string entry; std::getline(in, entry, ';');)
    if (entry.size() > 1) entries.insert(entry.substr(1));
  return entries;
}

std::string entries_text(const std::multiset<std::string>& entries) {
  std::string text;
  for (const std::string& e : entries) text += " " + e + ";";
  return text.empty() ? " (nothing)" : text;
}

}  // namespace

namespace {

// The key of the cell or pool a line tells of: a Find or printed-list line's key without
// its last word.
std::string place_key(const std::string& key) {
  for (const char* word : {" find", " printed"})
    if (key.ends_with(word)) return key.substr(0, key.size() - std::strlen(word));
  return key;
}

}  // namespace

std::string seen_difference(const std::string& live, const std::string& replayed, const std::set<std::string>& set_aside,
                            const pool_entries_by_key& may_leave_out, pool_entries_by_key* left_out) {
  const std::map<std::string, std::string> a = lines_by_key(live), b = lines_by_key(replayed);
  std::set<std::string> keys;
  for (const auto& [k, l] : a) keys.insert(k);
  for (const auto& [k, l] : b) keys.insert(k);
  std::ostringstream out;
  int most = 6;
  const auto differs = [&out, &most](const std::string& key, const std::string& x, const std::string& y) {
    if (most-- <= 0) return;
    out << "    " << key << " seen live: " << x << "\n    " << key << " in replay: " << y << "\n";
  };
  const bool pools_compared = !set_aside.count("pools");
  for (const std::string& key : keys) {
    if (set_aside.count(key) || set_aside.count(place_key(key))) continue;
    const auto x = a.find(key), y = b.find(key);
    if (key.rfind("pool ", 0) != 0) {
      const std::string xs = x == a.end() ? " (nothing)" : x->second, ys = y == b.end() ? " (nothing)" : y->second;
      if (xs != ys) differs(key, xs, ys);
      continue;
    }
    if (!pools_compared || place_key(key) == "pool (some)") continue;
    const std::multiset<std::string> held = x == a.end() ? std::multiset<std::string>{} : pool_entries(x->second);
    const std::multiset<std::string> shown = y == b.end() ? std::multiset<std::string>{} : pool_entries(y->second);
    // Shown but not held, and held but not shown.
    std::multiset<std::string> extra, missing;
    std::set_difference(shown.begin(), shown.end(), held.begin(), held.end(), std::inserter(extra, extra.end()));
    std::set_difference(held.begin(), held.end(), shown.begin(), shown.end(), std::inserter(missing, missing.end()));
    const auto untellable = may_leave_out.find(key);
    const std::multiset<std::string> none;
    const std::multiset<std::string>& may = untellable == may_leave_out.end() ? none : untellable->second;
    if (!extra.empty() || !std::includes(may.begin(), may.end(), missing.begin(), missing.end())) {
      differs(key, entries_text(held), entries_text(shown));
    } else if (left_out && !missing.empty()) {
      (*left_out)[key].insert(missing.begin(), missing.end());
    }
  }
  return out.str();
}

std::string views_difference(const std::string& one_session, const std::string& split) {
  const std::map<std::string, std::string> a = lines_by_key(one_session), b = lines_by_key(split);
  std::set<std::string> keys;
  for (const auto* lines : {&a, &b})
    for (const auto& [key, line] : *lines) keys.insert(key);
  std::ostringstream out;
  int most = 6;
  for (const std::string& key : keys) {
    const auto x = a.find(key), y = b.find(key);
    const std::string xs = x == a.end() ? " (nothing)" : x->second, ys = y == b.end() ? " (nothing)" : y->second;
    if (xs == ys || most-- <= 0) continue;
    out << "    " << key << " in one session: " << xs << "\n    " << key << " split by reopens: " << ys << "\n";
  }
  return out.str();
}

namespace {

// The planted fault's change: the first piece on a cell moved one cell on, in memory only.
void plant_moved_piece() {
  for (std::size_t p = 0; p + 1 < piece_array.size(); ++p)
    if (on_a_cell(piece_array[p]) && piece_array[p].location + 1 < hex_count) {
      ++piece_array[p].location;
      return;
    }
}

std::vector<std::uint8_t> header_of(const std::vector<std::uint8_t>& history) {
  const history_layout layout = read_history_layout(history);
  return std::vector<std::uint8_t>(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(
                                                                          std::min(layout.first, history.size())));
}

std::size_t end_mark_of(const std::vector<std::uint8_t>& history) {
  return history.empty() ? 0 : history.size() - 1;
}

constexpr std::uint8_t history_flags = flag_moved | flag_attacked | flag_defended;

// Sets aside what the history cannot tell of the pieces (numbered as the game numbers
// them): their hidden states, in the pieces and in the slots of the history's header that
// copy them, and, with flags, their flags.
void set_aside(saved_game_contents& game, const unaccounted_pieces& pieces, bool flags) {
  const history_layout layout = read_history_layout(game.history);
  const bool header = layout.header && layout.fault == history_fault::none;
  const record_reader header_slots(game.history, records::stream_header::layout, 0);
  for (std::size_t p = 0; p < std::min(pieces.size(), game.pieces.size()); ++p) {
    if (flags) game.pieces[p].flags &= static_cast<std::uint8_t>(~pieces[p].flags);
    if (pieces[p].hidden) game.pieces[p].hidden = 0;
    if ((pieces[p].hidden || pieces[p].in_header) && header && p < static_cast<std::size_t>(layout.slot_count))
      game.history[header_slots.offset(records::stream_header::slot_hidden, p)] = 0;
  }
}

// Takes the pieces through the records from the mark on, as those records renumber and
// remake them: an order change moves a record, a new piece placed begins with nothing
// unaccounted, a placing from a pool gives the piece its own hidden state. With given, each
// flag a move or a combat gives a piece is noted in its entry instead.
void follow_records(unaccounted_pieces& pieces, history_bytes stream, std::size_t from, bool given) {
  history_walker walk(stream);
  history_record r;
  const auto entry = [&pieces](int p) -> unaccounted* {
    return p >= 0 && static_cast<std::size_t>(p) < pieces.size() ? &pieces[static_cast<std::size_t>(p)] : nullptr;
  };
  while (walk.next(r)) {
    if (r.mark < from) continue;
    const record_reader in(stream, r);
    if (r.code == code_order_change) {
      const int f = in.get(records::order_change::from), t = in.get(records::order_change::to);
      if (!entry(f) || !entry(t)) continue;
      // The header's slots keep their places: what is unknown of a slot stays with it.
      unaccounted_pieces after(pieces.size());
      for (std::size_t i = 0; i < pieces.size(); ++i) {
        unaccounted& moved = after[static_cast<std::size_t>(number_after_order_change(static_cast<int>(i), f, t))];
        moved.flags = pieces[i].flags;
        moved.hidden = pieces[i].hidden;
        after[i].in_header = pieces[i].in_header;
      }
      pieces = std::move(after);
    } else if (r.code == code_piece_added) {
      if (unaccounted* e = entry(in.get(records::piece_added::piece))) {
        if (in.get(records::piece_added::mode) == 0) *e = {0, false, e->in_header};
        else e->hidden = false;
      }
    } else if (given && r.code == code_move) {
      for (int i = 0; i < in.get(records::move::piece_count); ++i)
        if (unaccounted* e = entry(in.get(records::move::piece, static_cast<std::size_t>(i)))) e->flags |= flag_moved;
    } else if (given && r.code == code_combat) {
      for (int i = 0; i < in.get(records::combat::attacker_count); ++i)
        if (unaccounted* e = entry(in.get(records::combat::attacker, static_cast<std::size_t>(i)))) e->flags |= flag_attacked;
      for (int i = 0; i < in.get(records::combat::defender_count); ++i)
        if (unaccounted* e = entry(in.get(records::combat::defender, static_cast<std::size_t>(i)))) e->flags |= flag_defended;
    }
  }
}

// The flags of the game just opened that no record of its history gave.
unaccounted_pieces unaccounted_at_open() {
  unaccounted_pieces given(piece_array.size());
  follow_records(given, history_stream(), 0, true);
  unaccounted_pieces pieces(piece_array.size());
  for (std::size_t p = 0; p < piece_array.size(); ++p)
    pieces[p].flags = static_cast<std::uint8_t>(piece_array[p].flags & history_flags & ~given[p].flags);
  return pieces;
}

// The game without the records at the marks given (game-saved records, whose length is
// their own).
saved_game_contents without_records(saved_game_contents game, std::vector<std::size_t> marks) {
  std::sort(marks.rbegin(), marks.rend());
  for (std::size_t mark : marks) {
    history_record r;
    history_fault fault = history_fault::none;
    if (history_record_at({game.history.data(), game.history.size()}, mark, r, fault))
      game.history.erase(game.history.begin() + static_cast<std::ptrdiff_t>(mark),
                         game.history.begin() + static_cast<std::ptrdiff_t>(r.end()));
  }
  return game;
}

// The results of the die rolls recorded from the mark on, set aside.
void set_aside_dice(saved_game_contents& game, std::size_t from) {
  history_walker walk({game.history.data(), game.history.size()});
  history_record r;
  std::vector<std::size_t> results;
  while (walk.next(r)) {
    if (r.mark < from || r.code != code_die_roll) continue;
    const record_reader in({game.history.data(), game.history.size()}, r);
    for (int die = 0; die < in.get(records::die_roll::dice); ++die)
      results.push_back(in.offset(records::die_roll::result, static_cast<std::size_t>(die)));
  }
  for (std::size_t at : results) game.history[at] = game.history[at + 1] = 0;
}

// The first piece a move or a combat record lists, with the flag the record gives it; -1
// for another record.
std::pair<int, std::uint8_t> first_listed_piece(history_bytes stream, const history_record& r) {
  const record_reader in(stream, r);
  if (r.code == code_move && in.get(records::move::piece_count) > 0) return {in.get(records::move::piece, 0), flag_moved};
  if (r.code == code_combat && in.get(records::combat::attacker_count) > 0)
    return {in.get(records::combat::attacker, 0), flag_attacked};
  return {-1, 0};
}

}  // namespace

// ---- a session ------------------------------------------------------------------------

session::session(const chain_settings& s, bool split, const std::vector<played_action>* one_session)
    : settings(s), split_(split), one_session_(one_session), game_file_(chain_game) {
  start();
}

session::~session() {
  planted_view_fault = chain_settings::planted::none;
  end_program();
  set_ui_driver(outer_driver_);
  const fs::path preferences = settings.folder / preferences_file;
  std::error_code ignored;
  if (!preferences_before_) {
    fs::remove(preferences, ignored);
  } else {
    std::ofstream out(preferences, std::ios::binary | std::ios::trunc);
    out << *preferences_before_;
  }
}

void session::end_program() {
  seam.drop_unused();
  close_card_windows();
  destroy_main_form();
  form_ = nullptr;
  deliver_posted_events();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  reset_program_state();
}

FormDriver session::main() { return FormDriver(*form_); }

int session::program_failures() const {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!test) return 0;
  const ::testing::TestResult* result = test->result();
  int failed = 0;
  for (int i = 0; i < result->total_part_count(); ++i) failed += result->GetTestPartResult(i).failed() ? 1 : 0;
  return failed;
}

std::string session::program_failure_text(int from) const {
  const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
  std::string text;
  int failed = 0;
  for (int i = 0; i < result->total_part_count(); ++i) {
    const ::testing::TestPartResult& part = result->GetTestPartResult(i);
    if (!part.failed()) continue;
    if (failed++ >= from) text += std::string("    ") + part.summary() + "\n";
  }
  return text;
}

void session::start() {
  reset_program_state();
  outer_driver_ = &ui_driver();
  set_ui_driver(&seam);
  failures_at_start_ = program_failures();
  // The user's answers to what may come at any time.
  seam.on_every("additional_instruction_form", [](FormDriver& f) { f["cb_1"].click(); });
  seam.on_every("combat_summary_form", [](FormDriver& f) { f["cb_1"].click(); });
  // The dice form after a combat is left without a roll; a recorded roll shown again is closed.
  seam.on_every("RollDiceForm", [](FormDriver& f) { f[f["cancel_button"].enabled() ? "cancel_button" : "done_button"].click(); });
  seam.on_every("replay_paused_form", [](FormDriver& f) { f["cb_1"].click(); });
  seam.on_every("comment_text_form", [](FormDriver& f) { f["cb_1"].click(); });
  answer_boxes_as_usual();
  if (std::ifstream in(settings.folder / preferences_file, std::ios::binary); in)
    preferences_before_ = std::string(std::istreambuf_iterator<char>(in), {});
  // The files of the chain before this one (a Save As under another name writes beside
  // them) are no part of this one; the game every chain starts from stays.
  for (const fs::directory_entry& file : fs::directory_iterator(saved_games_of(settings))) {
    const std::string name = file.path().filename().string();
    if (name.starts_with("CHAIN") && name != chain_start_game) fs::remove(file.path());
  }
  fs::copy_file(saved_games_of(settings) / chain_start_game, saved_games_of(settings) / chain_game,
                fs::copy_options::overwrite_existing);
  if (!start_program()) return;
  open_chain_game();
  start_alliances();
  seam.drop_unused();
}

// The program started as the user starts it, its main window shown.
bool session::start_program() {
  form_ = create_main_form();
  EXPECT_NE(form_, nullptr);
  if (!form_) return false;
  form_->move(0, 0, 640, 480);
  form_->repaint_window();
  // Where placing and removing ask about pools, each action answers for itself.
  ask_place_from_pools = 1;
  ask_remove_to_pool = 1;
  auto_place_from_pool = 0;
  auto_remove_to_pool = 0;
  sort_classes_alphabetically = 0;
  return true;
}

void session::open_chain_game() {
  seam.answer_file(path_of(saved_games_of(settings) / game_file_).text());
  log_on_as(logged_on_);
  main().menu_item(file_open_item).click();
  deliver_posted_events();
  // The menu bar's first opening on a game brings its menu settings in line (the grid of a
  // set without a grid symbol), as any user's first look at a menu does.
  main().open_menu(1);
  main().close_menus();
  opened_at_ = end_mark_of(history_buffer);
}

void session::log_on_as(int who) {
  seam.on_form("log_on_form", [this, who](FormDriver& f) {
    if (who < 0) {
      f["visitor_b"].click();
      return;
    }
    if (who < static_cast<int>(std::size(chain_passwords)))
      seam.on_form("password_form", [who](FormDriver& password) {
        password["textbox"].type(chain_passwords[who]);
        password["ok_button"].click();
      });
    f["playerbox"].pick_item(who);
    f["log_in"].click();
  });
}

int session::viewer() const { return current_player; }

void session::answer_boxes_as_usual() {
  // A question is answered yes (go on with what was asked), a notice OK; each is noted.
  seam.answer_every([this](const BoxRecord& box) -> std::optional<int> {
    note("[box \"" + box.caption.to_utf8() + "\"]");
    if (box.buttons == WMessageBox::YesNoCancel || box.buttons == WMessageBox::YesNo) return WMessageBox::IdYes;
    return WMessageBox::IdOK;
  });
}

void session::note(const std::string& text) {
  if (!line_.empty()) line_ += ' ';
  line_ += text;
}

void session::click_cell(std::int32_t cell, bool right) {
  scroll_hex_into_view(cell);
  main()["mapscreen_frame"].click_at(point_in_cell(cell), right ? ControlDriver::Right : ControlDriver::Left);
  deliver_posted_events();
}

void session::open_piece_form(std::int32_t cell, std::function<void(FormDriver&)> script) {
  seam.on_form("unitactions", [this, script](FormDriver& f) {
    seam.advance_ms(500);
    script(f);
    if (f.form().is_open()) f["ok_button"].click();
  });
  if (count_cards_at(*form_, cell) != 0) seam.choose(10009);  // the card menu's "Standard Piece Form"
  click_cell(cell);
}

void session::save(bool reopen) {
  saved_at_ = end_mark_of(history_buffer);
  main().press_key('S', ControlFlag);
  deliver_posted_events();
  unwritten_save_as_.reset();
  if (split_ && reopen) reopen_game();
}

void session::save_as(bool reopen, const std::string& name) {
  saved_at_ = end_mark_of(history_buffer);
  seam.answer_file(path_of(saved_games_of(settings) / name).text());
  main().menu_item(save_as_item).click();
  deliver_posted_events();
  if (game_file_path.file_name() == WString::from_utf8(name)) game_file_ = name;
  // The game's card sets and info pages take its new name, which no undo takes back: the
  // games kept for the undo judge take it too.
  {
    const saved_game_contents renamed = current_game();
    for (boundary& b : boundaries_) {
      b.game.card_set_path = renamed.card_set_path;
      b.game.info_page_name = renamed.info_page_name;
    }
  }
  if (split_) {
    if (!reopen) return;
    reopen_game();
    dice_apart_from_ = std::min(dice_apart_from_, end_mark_of(history_buffer));
    return;
  }
  // The record of the save follows the file written: the split play, opening the file,
  // has none, where this play keeps it; until the file is written again, a game opened in
  // the split play lacks it.
  unwritten_save_as_.reset();
  const std::optional<history_record> last = last_history_record();
  if (!last || last->code != code_game_saved || last->mark != saved_at_) return;
  if (reopen) left_out_saves_.push_back(last->mark);
  else unwritten_save_as_ = last->mark;
}

void session::save_on_exit(bool reopen) {
  saved_at_ = end_mark_of(history_buffer);
  const bool leave = split_ && reopen;
  // The game is saved only when it has changed; a program left without saving it leaves
  // the record of a Save As out of the file the split play opens when it starts again.
  if (!split_ && game_changed) unwritten_save_as_.reset();
  if (!split_ && reopen && unwritten_save_as_) {
    left_out_saves_.push_back(*unwritten_save_as_);
    unwritten_save_as_.reset();
  }
  const int logged_on = current_player;
  seam.answer_file(path_of(saved_games_of(settings) / game_file_).text());
  seam.answer_every([this, leave](const BoxRecord& box) -> std::optional<int> {
    note("[box \"" + box.caption.to_utf8() + "\"]");
    if (box.caption == WString("Confirmation")) return leave ? WMessageBox::IdOK : WMessageBox::IdCancel;
    if (box.buttons == WMessageBox::YesNoCancel || box.buttons == WMessageBox::YesNo) return WMessageBox::IdYes;
    return WMessageBox::IdOK;
  });
  main().menu_item(exit_item).click();
  deliver_posted_events();
  answer_boxes_as_usual();
  seam.drop_unused();  // no picker when the game had not changed
  if (!leave) return;
  note("(left, started again)");
  end_program();
  if (!start_program()) return fail("program", "  the program did not start again\n");
  logged_on_ = logged_on;
  open_chain_game();
  plant_after_reopen();
  dice_apart_from_ = std::min(dice_apart_from_, end_mark_of(history_buffer));
}

void session::reopen_game() {
  note("(reopened)");
  logged_on_ = current_player;
  if (game_changed) seam.answer(WMessageBox::IdNo, WString("Current Game Not Saved!"));
  open_chain_game();
  plant_after_reopen();
}

void session::plant_after_reopen() {
  if (settings.fault == chain_settings::planted::after_reopen && !planted_) {
    planted_ = true;
    plant_moved_piece();
  }
  if (settings.fault == chain_settings::planted::alliances_lost_at_reopen && !planted_) {
    planted_ = true;
    alloc_alliance_matrix(static_cast<int>(alliance_matrix.size()));
  }
  if (settings.fault == chain_settings::planted::ally_view_after_reopen) {
    planted_ = true;
    planted_view_fault = chain_settings::planted::in_replay_ally_board;
  }
}

WFormWindow* session::deck_window(int k) {
  if (deck_pool_index(k) < 0) return nullptr;
  seam.on_form("card_deck_form", [k](FormDriver& list) { list["decklist"].double_click_row(k); });
  main().menu_item(1133).click();
  deliver_posted_events();
  return deck_windows[static_cast<std::size_t>(k)];
}

WFormWindow* session::hand_window(int k) {
  if (hand_pool_index(k) < 0) return nullptr;
  seam.on_form("hands_form", [k](FormDriver& list) { list["handlist"].double_click_row(k); });
  main().menu_item(1134).click();
  deliver_posted_events();
  return hand_windows[static_cast<std::size_t>(k)];
}

std::optional<history_record> last_history_record(history_bytes stream) {
  history_walker walk(stream);
  history_record r;
  std::optional<history_record> last;
  while (walk.next(r)) last = r;
  return last;
}

bool session::undo_meets_free_record() const {
  const std::optional<history_record> found = last_history_record();
  if (!found || found->code == code_piece_removed) return false;
  const history_record& last = *found;
  std::vector<int> pieces;
  record_piece_fields(history_stream(), last, pieces);
  for (int p : pieces)
    if (p >= 0 && static_cast<std::size_t>(p) < piece_array.size() && is_free_record(piece_array[static_cast<std::size_t>(p)]))
      return true;
  return false;
}

void session::undo(bool view_first) {
  seam.answer_every([this, view_first](const BoxRecord& box) -> std::optional<int> {
    note("[box \"" + box.caption.to_utf8() + "\"]");
    if (box.buttons == WMessageBox::YesNoCancel) return view_first ? WMessageBox::IdYes : WMessageBox::IdNo;
    if (box.buttons == WMessageBox::YesNo) return WMessageBox::IdYes;
    return WMessageBox::IdOK;
  });
  if (view_first)
    seam.on_every("control_replay_form", [this](FormDriver& f) {
      for (int ms = 0; ms < 600000 && f.form().is_open(); ++ms) seam.advance_ms(1);
    });
  if (main()["undo_button"].enabled()) main()["undo_button"].click();
  deliver_posted_events();
  seam.on_every("control_replay_form", nullptr);
  answer_boxes_as_usual();
}

bool session::save_drops_records() const { return current_game().pieces.size() != piece_array.size(); }

void session::mark_not_undoable() {
  for (boundary& b : boundaries_) b.exact = false;
}

void session::fail(const std::string& judge, const std::string& what) {
  if (!failure_.empty()) return;
  judge_ = judge;
  failure_ = what;
}

const char* untold_text(untold why) {
  switch (why) {
    case untold::told: return "told";
    case untold::before_history: return "pooled before the history began";
    case untold::unrecorded: return "put there by no record";
    case untold::dealt: return "dealt, its way told by no record";
  }
  return "";
}

namespace {

// The record of the history that ends at `end`; nullopt when none does.
std::optional<history_record> record_ending_at(std::size_t end) {
  history_walker walk(history_stream());
  history_record r;
  while (walk.next(r))
    if (r.end() == end) return r;
  return std::nullopt;
}

// A pooled piece taken out of its pool into no place, as a replay that lost it would.
void free_pooled_piece(piece_struct& piece) {
  lower_pool_count(piece.location);
  piece.location = location_free;
  piece.flags &= static_cast<std::uint8_t>(~flag_in_pool);
}

// The planted faults of the replay judge, each made in the replay's pieces once, at the
// first step judged where it can be: true when it was made.
bool plant_in_replay(chain_settings::planted fault, std::size_t at) {
  using planted = chain_settings::planted;
  switch (fault) {
    case planted::in_replay:
      plant_moved_piece();
      return true;
    case planted::in_replay_unseen: {
      // A piece the logged-on player cannot tell given another class of its owner's.
      for (int p = 0; p < piece_count; ++p) {
        piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
        if (!on_a_cell(piece) || is_card(piece) || piece_visibility(p) >= visible_class) continue;
        const int owner = class_array[static_cast<std::size_t>(piece.class_index)].owner;
        for (int c = 0; c + 1 < static_cast<int>(class_array.size()); ++c)
          if (c != piece.class_index && class_array[static_cast<std::size_t>(c)].owner == owner &&
              class_array[static_cast<std::size_t>(c)].symbol != class_free && !is_card(class_array[static_cast<std::size_t>(c)])) {
            piece.class_index = c;
            return true;
          }
      }
      return false;
    }
    case planted::in_replay_before: {
      // A move shown as if not yet made: its pieces back where it began.
      const std::optional<history_record> r = record_ending_at(at);
      if (!r || r->code != code_move) return false;
      const record_reader in(history_stream(), *r);
      for (int i = 0; i < in.get(records::move::piece_count); ++i) {
        const int p = in.get(records::move::piece, static_cast<std::size_t>(i));
        if (p >= 0 && p < piece_count) piece_array[static_cast<std::size_t>(p)].location = in.get(records::move::origin);
      }
      return true;
    }
    case planted::in_replay_pool:
      // A pooled piece put into a pool of a player other than its owner.
      for (piece_struct& piece : piece_array)
        if (held_in_a_pool(piece) && !is_card(piece))
          for (int pool = 0; pool < pool_records(); ++pool)
            if (pool_array[static_cast<std::size_t>(pool)].kind < pool_kind_hand &&
                pool_array[static_cast<std::size_t>(pool)].owner != class_array[static_cast<std::size_t>(piece.class_index)].owner) {
              piece.location = pool;
              return true;
            }
      return false;
    case planted::in_replay_pool_freed: {
      // A piece removed into a force pool freed instead, as a replay that lost its pool would.
      const std::optional<history_record> r = record_ending_at(at);
      if (!r || r->code != code_piece_removed) return false;
      const record_reader in(history_stream(), *r);
      const int p = in.get(records::piece_removed::piece);
      if (in.get(records::piece_removed::how) == 0 || p < 0 || p >= piece_count) return false;
      piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
      if (!held_in_a_pool(piece) || is_card(piece)) return false;
      free_pooled_piece(piece);
      return true;
    }
    case planted::in_replay_hand_card_freed:
      for (piece_struct& piece : piece_array)
        if (held_in_a_pool(piece) && is_card(piece) && is_hand(piece.location)) {
          free_pooled_piece(piece);
          return true;
        }
      return false;
    default:
      return false;
  }
}

// A deal among the records that end by `at`.
bool deal_ends_by(std::size_t at) {
  history_walker walk(history_stream());
  history_record r;
  while (walk.next(r) && r.end() <= at)
    if (r.code == code_deck &&
        record_reader(history_stream(), r).get(records::deck_head::sub_kind) == records::cards_dealt::kind)
      return true;
  return false;
}

}  // namespace

void session::class_seen_otherwise(int class_index) {
  for (auto& [end, step] : seen_) step.changed_since.insert(class_index);
}

void session::alliances_changed(int a, int b) {
  for (auto& [end, step] : seen_) {
    step.allies_changed[a].insert(b);
    step.allies_changed[b].insert(a);
  }
  // Undo leaves the alliances as they are: the games it is to give back hold them so.
  for (boundary& kept : boundaries_) kept.game.alliances = alliance_matrix;
}

bool session::set_alliance_in_form(int a, int b, bool allied) {
  using planted = chain_settings::planted;
  const std::string name = record_text(player_array[static_cast<std::size_t>(b)].name).to_utf8();
  const bool was = players_allied(a, b);
  // Planted: the form takes the double click and changes nothing.
  const bool refuses = settings.fault == (alliances_started_ ? planted::alliances_refused_in_chain
                                                             : planted::alliances_refused_at_start);
  seam.on_form("allies_form", [&](FormDriver& f) {
    f["player_list"].pick_item(a);
    ControlDriver list = f[allied ? "avail_list" : "allies_list"];
    for (int row = 0; row < list.rows(); ++row)
      if (list.row(row).to_utf8() == name) {
        const std::vector<alliance_row_struct> kept = alliance_matrix;
        list.double_click_row(row);
        if (refuses) alliance_matrix = kept;
        break;
      }
    f["cb_4"].click();
  });
  main().menu_item(alliances_item).click();
  deliver_posted_events();
  if (players_allied(a, b) != was) alliances_changed(a, b);
  if (players_allied(a, b) == allied) return true;
  const auto named = [](int p) { return record_text(player_array[static_cast<std::size_t>(p)].name).to_utf8(); };
  fail("program", "  Advanced > Set Player Alliances left " + named(a) + " and " + named(b) +
                      (allied ? " strangers, though they were allied there" : " allied, though they were parted there"));
  return false;
}

// The chain's game as its players ally at the start: Green with Blue, who hides his pools
// from everybody, allies included, and Green with Red, while Blue and Red stay strangers
// (an alliance binds both players, and only them). Were the form to refuse, every judge of
// what an ally sees would judge strangers: the chain fails there.
void session::start_alliances() {
  alliances_started_ = false;
  if (set_alliance_in_form(1, chain_green, true)) set_alliance_in_form(2, chain_green, true);
  alliances_started_ = true;
}

void session::replay_and_judge() {
  const saved_game_contents before = game_as_judged();
  const std::vector<int> viewers = every_viewer();
  // The pool entries no record tells that the replay left out, each named with its reason,
  // by the number of steps and viewers it was left out for.
  std::map<std::string, int> left_out_named;
  // The cards of a deck dealt since the history knew them there, still where the deal left
  // them and named by no record since: the game holds them there now, which tells the
  // replay where the deal left them (as a record naming them there later would), unless
  // the deck was dealt again since. By tag and deal.
  std::set<std::pair<int, std::size_t>> told_now;
  for (const auto& [tag, pooled] : pools_.pooled)
    if (pooled.why == untold::dealt && pooled.known_in_deck && !pooled.dealt_again) told_now.insert({tag, pooled.deal});
  std::string found;
  std::size_t found_at = 0;
  int found_viewer = 0, compared = 0, set_aside = 0, set_aside_for_allies = 0;
  // Each step is judged once the replay has played its record whole (a removal is shown
  // on its cell before it is taken off): at the end of an action's records, every viewer
  // must see the board, pools, decks and hands as he saw them live after that action.
  const auto judge_step = [&](std::size_t at) {
    const auto live = seen_.find(at);
    if (!found.empty() || live == seen_.end()) return;
    ++compared;
    if (settings.fault != chain_settings::planted::none && !planted_) planted_ = plant_in_replay(settings.fault, at);
    // A class whose owner or hidden symbol changed since this step (no record tells it)
    // shows its pieces' past as the class is now: the cells holding its hidden pieces, live
    // or in the replay, the printed lines of the cells holding any of its pieces (which name
    // the owner), and the pools holding its pieces are set aside.
    const seen_step& step = live->second;
    std::set<std::string> aside;
    // Kept out, the deals (whose records name no card) are no part of what the pools are
    // judged on.
    if (!family_played(chain_family::dealt_cards_replay) && deal_ends_by(at)) aside.insert("pools");
    // A pool deleted since: its past pieces lie in no pool of the game in the replay.
    for (const auto& [key, deleted] : deleted_pools_)
      if (deleted.at >= at && aside.insert(key).second) ++left_out_named[key + ": every entry, its pool deleted since"];
    const board_classes replay_classes = board_classes_held(), replay_hidden = board_classes_held(true);
    const auto holding = [](const std::set<int>& classes, const auto& changed) {
      return std::any_of(classes.begin(), classes.end(), changed);
    };
    if (!step.changed_since.empty()) {
      const auto changed = [&step](int c) { return step.changed_since.count(c) != 0; };
      for (const board_classes* held : {&step.classes, &replay_classes})
        for (const auto& [key, classes] : *held)
          if (holding(classes, changed)) aside.insert(key.rfind("pool ", 0) == 0 ? key : key + " printed");
      for (const board_classes* held : {&step.hidden, &replay_hidden})
        for (const auto& [key, classes] : *held)
          if (holding(classes, changed)) aside.insert(key);
      set_aside += static_cast<int>(
          std::count_if(aside.begin(), aside.end(), [](const std::string& key) { return !key.ends_with(" printed"); }));
    }
    for (int v : viewers) {
      const auto seen = step.views.find(v);
      if (seen == step.views.end()) continue;
      // An alliance of this viewer's made or broken since (no record tells it) shows him
      // the past of his new or old ally as the alliance now is: the cells holding that
      // player's hidden pieces, live or in the replay, and that player's hands are set
      // aside for him alone.
      std::set<std::string> aside_for_viewer = aside;
      if (const auto allies = step.allies_changed.find(v); allies != step.allies_changed.end()) {
        const auto of_ally = [&allies](int c) { return allies->second.count(owner_of_class(c)) != 0; };
        for (const board_classes* held : {&step.hidden, &replay_hidden})
          for (const auto& [key, classes] : *held)
            if (holding(classes, of_ally)) aside_for_viewer.insert(key);
        for (std::size_t pool = 0; pool < pool_array.size(); ++pool)
          if (pool_array[pool].kind == pool_kind_hand && allies->second.count(pool_array[pool].owner))
            aside_for_viewer.insert(pool_key(pool_array[pool]));
        set_aside_for_allies += static_cast<int>(aside_for_viewer.size() - aside.size());
      }
      // The pooled pieces no record tells of may be left out, and only those.
      pool_entries_by_key may_leave_out, left_out;
      for (const seen_step::untold_piece& piece : step.untold_pieces) {
        if (piece.told_by != no_mark || told_now.count({piece.tag, piece.deal})) continue;
        if (const auto entry = piece.seen.find(v); entry != piece.seen.end()) may_leave_out[piece.key].insert(entry->second);
        if (const auto entry = piece.printed.find(v); entry != piece.printed.end())
          may_leave_out[piece.key + " printed"].insert(entry->second);
      }
      const std::string difference = seen_difference(seen->second, board_seen_by(v), aside_for_viewer, may_leave_out, &left_out);
      for (const auto& [key, entries] : left_out) {
        std::vector<const seen_step::untold_piece*> unclaimed;
        for (const seen_step::untold_piece& piece : step.untold_pieces)
          if (piece.told_by == no_mark && !told_now.count({piece.tag, piece.deal}) && piece.key == key) unclaimed.push_back(&piece);
        for (const std::string& entry : entries) {
          const auto claim = std::find_if(unclaimed.begin(), unclaimed.end(), [&](const seen_step::untold_piece* piece) {
            const auto seen_entry = piece->seen.find(v);
            return seen_entry != piece->seen.end() && seen_entry->second == entry;
          });
          if (claim == unclaimed.end()) continue;
          ++left_out_named[key + ": " + entry + ", " + untold_text((*claim)->why)];
          unclaimed.erase(claim);
        }
      }
      if (difference.empty()) continue;
      found = difference;
      found_at = at;
      found_viewer = v;
      return;
    }
  };
  seam.on_form("set_replay_delay_form", [](FormDriver& f) {
    f["stop_button"].pick();
    if (f["blink"].checked()) f["blink"].toggle();
    f["ok_button"].click();
  });
  seam.on_form("control_replay_form", [&](FormDriver& f) {
    std::int32_t judged = replay_position;
    judge_step(static_cast<std::size_t>(judged));
    for (int ms = 0; ms < 600000 && f.form().is_open(); ++ms) {
      seam.advance_ms(1);
      if (replay_position != judged) judge_step(static_cast<std::size_t>(judged = replay_position));
    }
  });
  seam.on_every("replay_paused_form", [](FormDriver& f) { f["cb_1"].click(); });
  seam.answer_every([this](const BoxRecord& box) -> std::optional<int> {
    note("[box \"" + box.caption.to_utf8() + "\"]");
    if (box.caption == WString("Further Actions")) return WMessageBox::IdNo;
    return box.buttons == WMessageBox::YesNo || box.buttons == WMessageBox::YesNoCancel ? WMessageBox::IdYes : WMessageBox::IdOK;
  });
  using planted = chain_settings::planted;
  for (planted fault : {planted::in_replay_ally_pool, planted::in_replay_ally_board, planted::in_replay_ally_find,
                        planted::in_replay_ally_printed, planted::in_replay_ally_hand, planted::in_replay_ally_deck,
                        planted::in_replay_hand_through_common_ally})
    if (settings.fault == fault) planted_view_fault = fault;
  main().menu_item(show_all_item).click();
  deliver_posted_events();
  if (settings.fault != planted::ally_view_after_reopen) planted_view_fault = planted::none;
  answer_boxes_as_usual();
  // No record tells a class's new owner or hidden symbol, nor an alliance: replay shows the
  // past as they now are.
  note("(" + std::to_string(compared) + " steps compared" +
       (set_aside ? ", " + std::to_string(set_aside) + " cells or pools set aside for classes changed since"
                  : "") +
       (set_aside_for_allies
            ? ", " + std::to_string(set_aside_for_allies) + " cells or hands set aside for a viewer whose alliances changed since"
            : "") +
       ")");
  // What the replay was let leave out of the pools, decks and hands, and why.
  if (!left_out_named.empty()) {
    std::string named;
    for (const auto& [entry, times] : left_out_named) named += "; " + entry + " (" + std::to_string(times) + " times)";
    note("(left out of pools where no record tells: " + named.substr(2) + ")");
  }
  if (!found.empty()) {
    std::string step;
    for (const played_action& a : played_)
      if (step.empty() && a.played && a.line.find("@" + std::to_string(found_at) + ")") != std::string::npos) step = a.line;
    fail("replay", "  as " + (found_viewer < 0 ? std::string("the visitor") : "player " + std::to_string(found_viewer)) +
                       ", after the history's byte " + std::to_string(found_at) +
                       (step.empty() ? std::string() : " (" + step + ")") + ":\n" + found);
    return;
  }
  const saved_game_contents after = game_as_judged();
  if (judged_bytes(after) != judged_bytes(before))
    fail("replay", "  the replay left the game changed:\n" + game_difference(before, after));
}

void session::remember_views() {
  seen_step step;
  step.views = board_seen();
  step.classes = board_classes_held();
  step.hidden = board_classes_held(true);
  step.pools = pools_;
  const std::vector<int> viewers = every_viewer();
  const int was = current_player;
  for (std::size_t p = 0; p + 1 < piece_array.size() && p < pools_.tags.size(); ++p) {
    const auto pooled = pools_.pooled.find(pools_.tags[p]);
    if (pooled == pools_.pooled.end() || pooled->second.why == untold::told) continue;
    seen_step::untold_piece piece{pools_.tags[p], pooled->second.key, pooled->second.why, pooled->second.deal, no_mark, {}, {}};
    for (int v : viewers) {
      current_player = v;
      piece.seen[v] = pooled_entry(v, static_cast<int>(p));
      if (std::optional<std::string> printed = printed_entry(v, static_cast<int>(p))) piece.printed[v] = std::move(*printed);
    }
    step.untold_pieces.push_back(std::move(piece));
  }
  current_player = was;
  seen_[end_mark_of(history_buffer)] = std::move(step);
}

namespace {

// The keys of the pools, decks and hands of the game.
std::set<std::string> pool_keys_in_game() {
  std::set<std::string> keys;
  for (int pool = 0; pool < pool_records(); ++pool)
    if (pool_in_use(pool)) keys.insert(pool_key(pool_array[static_cast<std::size_t>(pool)]));
  return keys;
}

}  // namespace

void session::follow_pools(bool restarted, std::size_t from, const std::set<std::string>& pools_before) {
  using pooled_piece = pool_tracker::pooled_piece;
  pool_tracker& t = pools_;
  while (t.tags.size() < piece_array.size()) t.tags.push_back(t.next_tag++);
  // The pieces the action's records name (by tag, with the first record's mark), and the
  // decks it dealt (with the first deal's mark).
  std::map<int, std::size_t> named;
  std::set<std::string> dealt;
  std::size_t deal_mark = no_mark;
  history_walker walk(history_stream());
  std::vector<int> pieces;
  for (history_record r; walk.next(r);) {
    if (r.mark < from) continue;
    const record_reader in(history_stream(), r);
    if (r.code == code_order_change) {
      const int f = in.get(records::order_change::from), to = in.get(records::order_change::to);
      if (f < 0 || to < 0 || static_cast<std::size_t>(std::max(f, to)) >= t.tags.size()) continue;
      std::vector<int> after(t.tags.size());
      for (std::size_t i = 0; i < t.tags.size(); ++i)
        after[static_cast<std::size_t>(number_after_order_change(static_cast<int>(i), f, to))] = t.tags[i];
      t.tags = std::move(after);
      continue;
    }
    if (r.code == code_deck && in.get(records::deck_head::sub_kind) == records::cards_dealt::kind) {
      const int deck = in.get(records::deck_head::deck);
      if (pool_in_use(deck)) dealt.insert(pool_key(pool_array[static_cast<std::size_t>(deck)]));
      deal_mark = std::min(deal_mark, r.mark);
      continue;
    }
    pieces.clear();
    record_piece_fields(history_stream(), r, pieces);
    for (int p : pieces)
      if (p >= 0 && static_cast<std::size_t>(p) < t.tags.size()) named.emplace(t.tags[static_cast<std::size_t>(p)], r.mark);
  }
  // A card of a dealt deck that a record names as it lies in its hand, or still in the
  // deck: that record tells the replay where the deal left it, unless the history did not
  // hold it in the dealt deck or the deck was dealt again since.
  for (const auto& [tag, mark] : named) {
    const auto was = t.pooled.find(tag);
    if (was == t.pooled.end() || was->second.why != untold::dealt || !was->second.known_in_deck || was->second.dealt_again)
      continue;
    for (auto& [end, step] : seen_)
      for (seen_step::untold_piece& piece : step.untold_pieces)
        if (piece.tag == tag && piece.why == untold::dealt && piece.deal == was->second.deal && piece.told_by == no_mark)
          piece.told_by = mark;
  }
  std::map<int, pooled_piece> now;
  for (std::size_t p = 0; p + 1 < piece_array.size(); ++p) {
    const piece_struct& piece = piece_array[p];
    if (!held_in_a_pool(piece)) continue;
    const int tag = t.tags[p];
    const auto was = t.pooled.find(tag);
    const bool kept = was != t.pooled.end();
    pooled_piece entry;
    entry.key = pool_key(piece);
    if (named.count(tag)) {
      entry.why = untold::told;
    } else if (restarted) {
      entry.why = untold::before_history;
    } else if (kept && was->second.key == entry.key) {
      entry = was->second;
      if (entry.why == untold::dealt && deal_mark != no_mark && dealt.count(entry.deck)) entry.dealt_again = true;
      // A card the deal left in its deck: the replay may not know the deck's other cards,
      // and so not whether this one was among those dealt.
      if (entry.why == untold::told && dealt.count(entry.key)) {
        entry.why = untold::dealt;
        entry.deal = deal_mark;
        entry.deck = entry.key;
        entry.known_in_deck = true;
      }
    } else if (!dealt.empty() && is_card(piece) && is_hand(piece.location)) {
      entry.why = untold::dealt;
      entry.deal = deal_mark;
      entry.deck = kept ? was->second.key : std::string();
      entry.known_in_deck = kept && was->second.why == untold::told && dealt.count(was->second.key);
    } else {
      entry.why = untold::unrecorded;
    }
    now[tag] = entry;
  }
  t.pooled = std::move(now);
  if (restarted) deleted_pools_.clear();
  const std::set<std::string> pools_now = pool_keys_in_game();
  const bool recorded = end_mark_of(history_buffer) > from;
  for (const std::string& key : pools_before)
    if (!pools_now.count(key)) deleted_pools_.emplace(key, deleted_pool{from, recorded});
}

void session::judge_undo(const std::vector<std::uint8_t>& history_before, const saved_game_contents& game_before) {
  const std::size_t was = end_mark_of(history_before), is = end_mark_of(history_buffer);
  // Only the flags the history cannot account for are set aside, and only while their
  // family is kept out: an undo that fails to rebuild the flags it should is seen.
  const bool mask_flags = !family_played(chain_family::flags_before_history);
  if (is == was) {
    if (history_buffer != history_before)
      return fail("undo", "  the undo changed the history but took no record off");
    saved_game_contents before = game_before, now = game_as_judged();
    set_aside(before, unaccounted_, mask_flags);
    set_aside(now, unaccounted_, mask_flags);
    if (judged_bytes(now) != judged_bytes(before))
      fail("undo", "  the undo refused, yet changed the game:\n" + game_difference(before, now));
    return;
  }
  if (is > was) return fail("undo", "  the undo made the history longer");
  // Whatever else it gives back, undo never puts a piece that had left the game back on the
  // board, but for a removal's own undo. (An order change's undo moves records about: its
  // records are judged whole, by the game before it.)
  const std::optional<history_record> undone = last_history_record({history_before.data(), history_before.size()});
  if (undone && undone->code != code_piece_removed && undone->code != code_old_removal &&
      undone->code != code_order_change) {
    const saved_game_contents now = game_as_judged();
    for (std::size_t p = 0; p + 1 < std::min(game_before.pieces.size(), now.pieces.size()); ++p)
      if (is_free_record(game_before.pieces[p]) && on_board(now.pieces[p].location) && !in_a_pool(now.pieces[p]))
        return fail("undo", "  the undo of a record of code " + std::to_string(undone->code) + " put piece " +
                                std::to_string(p) + ", which had left the game, back on cell " +
                                std::to_string(now.pieces[p].location));
  }
  const auto match = std::find_if(boundaries_.rbegin(), boundaries_.rend(),
                                  [is](const boundary& b) { return b.history_end == is; });
  if (match == boundaries_.rend()) {
    fail("undo", "  the undo cut the history at byte " + std::to_string(is) +
                     ", where no action began: part of an action was taken back");
  } else {
    unaccounted_pieces pieces = match->unaccounted;
    // Something no record tells changed the game since that action began (a new turn
    // clearing flags): undo does not take it back, so the flags it left unaccounted for
    // stay so (an undo rebuilding flags from the history may bring a cleared one back).
    if (!match->exact)
      for (std::size_t p = 0; p < std::min(pieces.size(), unaccounted_.size()); ++p) pieces[p].flags |= unaccounted_[p].flags;
    // A pooled piece whose hidden state an earlier undo could not tell keeps it set aside
    // while it lies in its pool: this undo does not place it again.
    {
      // The order changes the undo took back move the records back: each piece's number
      // after the undo.
      std::vector<std::pair<int, int>> moves;
      history_walker walk({history_before.data(), history_before.size()});
      for (history_record r; walk.next(r);)
        if (r.mark >= is && r.code == code_order_change) {
          const record_reader in({history_before.data(), history_before.size()}, r);
          moves.emplace_back(in.get(records::order_change::from), in.get(records::order_change::to));
        }
      const auto number_after_undo = [&moves](int p) {
        for (auto move = moves.rbegin(); move != moves.rend(); ++move) p = number_after_order_change(p, move->second, move->first);
        return p;
      };
      const saved_game_contents now = game_as_judged();
      for (std::size_t p = 0; p < std::min(unaccounted_.size(), game_before.pieces.size()); ++p) {
        const std::size_t q = static_cast<std::size_t>(number_after_undo(static_cast<int>(p)));
        if (unaccounted_[p].hidden && in_a_pool(game_before.pieces[p]) && q < std::min(pieces.size(), now.pieces.size()) &&
            in_a_pool(now.pieces[q]) && !is_free_record(now.pieces[q]))
          pieces[q].hidden = true;
      }
    }
    // A placing from a pool written before the game was opened: undo has only its record,
    // which keeps the hidden state the piece was placed with, and puts it back into its
    // pool so. Nobody sees a pooled piece's hidden state (a pool hides its pieces by its
    // owner's choice alone), and a placing gives the piece its own: the byte is set aside
    // while the piece lies in its pool.
    if (undone && undone->code == code_piece_added && undone->mark < opened_at_) {
      const record_reader in({history_before.data(), history_before.size()}, *undone);
      const int p = in.get(records::piece_added::piece);
      if (in.get(records::piece_added::mode) != 0 && p >= 0 && static_cast<std::size_t>(p) < pieces.size())
        pieces[static_cast<std::size_t>(p)].hidden = true;
    }
    if (match->exact) {
      saved_game_contents expected = match->game, now = game_as_judged();
      set_aside(expected, pieces, mask_flags);
      set_aside(now, pieces, mask_flags);
      if (judged_bytes(now) != judged_bytes(expected))
        fail("undo", "  the game after the undo is not the game before the action it took back:\n" +
                         game_difference(expected, now));
    }
    unaccounted_ = std::move(pieces);
  }
  forget_records_from(is);
  opened_at_ = std::min(opened_at_, is);
  if (dice_apart_from_ != no_mark) dice_apart_from_ = std::min(dice_apart_from_, is);
}

// The history now ends at the mark: what was kept of the records from there on is
// forgotten. A record written there later is another; were a Save As record's mark kept,
// the game compared with the split play's would be taken without that new record.
void session::forget_records_from(std::size_t mark) {
  std::erase_if(boundaries_, [mark](const boundary& b) { return b.history_end > mark; });
  for (auto it = seen_.begin(); it != seen_.end();) it = it->first > mark ? seen_.erase(it) : std::next(it);
  std::erase_if(left_out_saves_, [mark](std::size_t save) { return save >= mark; });
  // A dealt card told by a record taken off since is untold again; a pool whose deletion
  // was taken off is no longer deleted.
  for (auto& [end, step] : seen_)
    for (seen_step::untold_piece& piece : step.untold_pieces)
      if (piece.told_by != no_mark && piece.told_by >= mark) piece.told_by = no_mark;
  // A deletion that wrote no record stays (undo cannot take it back): the steps still kept
  // from before it are those up to the mark.
  std::erase_if(deleted_pools_, [mark](const auto& deleted) { return deleted.second.recorded && deleted.second.at >= mark; });
  for (auto& [key, deleted] : deleted_pools_) deleted.at = std::min(deleted.at, mark);
  if (unwritten_save_as_ && *unwritten_save_as_ >= mark) unwritten_save_as_.reset();
}

void session::follow_unaccounted(bool restarted, const std::vector<std::uint8_t>& history_before,
                                 const saved_game_contents& game_before) {
  unaccounted_.resize(std::max(unaccounted_.size(), piece_array.size()));
  if (restarted) {
    // Every flag a piece holds as its history begins is one that history cannot account
    // for; every record is written since.
    // A hidden state no record tells, which the new header copies, stays unknown there
    // however the piece is placed since.
    for (std::size_t p = 0; p < piece_array.size(); ++p) {
      unaccounted_[p].flags = static_cast<std::uint8_t>(piece_array[p].flags & history_flags);
      unaccounted_[p].in_header = unaccounted_[p].hidden;
    }
    opened_at_ = 0;
    left_out_saves_.clear();
    unwritten_save_as_.reset();
    if (dice_apart_from_ != no_mark) dice_apart_from_ = 0;
  } else {
    follow_records(unaccounted_, history_stream(), end_mark_of(history_before), false);
    // Flags changed with no record (a new turn clears them): the history cannot tell that.
    if (end_mark_of(history_buffer) == end_mark_of(history_before))
      for (std::size_t p = 0; p < std::min(game_before.pieces.size(), piece_array.size()); ++p)
        unaccounted_[p].flags |= static_cast<std::uint8_t>((game_before.pieces[p].flags ^ piece_array[p].flags) & history_flags);
  }
  unaccounted_.resize(piece_array.size());
  for (std::size_t p = 0; p < piece_array.size(); ++p)
    if (is_free_record(piece_array[p])) unaccounted_[p] = {0, false, unaccounted_[p].in_header};
}

void session::after_action(bool undo_action, const std::vector<std::uint8_t>& history_before,
                           const saved_game_contents& game_before, const std::set<std::string>& pools_before) {
  deliver_posted_events();
  // Windows closed by the action go now, as the program's loop would let them.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (const std::string& unused : seam.drop_unused()) note("[" + unused + " not met]");
  const int failures = program_failures();
  if (failures > failures_at_start_) {
    fail("program", program_failure_text(failures_at_start_));
    failures_at_start_ = failures;
  }
  const bool took_back = undo_action && end_mark_of(history_buffer) < end_mark_of(history_before);
  if (took_back && settings.fault == chain_settings::planted::after_undo && !planted_) {
    planted_ = true;
    plant_moved_piece();
  }
  if (took_back && settings.fault == chain_settings::planted::after_saved_undo && !planted_ &&
      end_mark_of(history_buffer) < saved_at_) {
    planted_ = true;
    plant_moved_piece();
  }
  if (took_back && settings.fault == chain_settings::planted::alliances_lost_by_undo && !planted_) {
    planted_ = true;
    alloc_alliance_matrix(static_cast<int>(alliance_matrix.size()));
  }
  if (took_back && settings.fault == chain_settings::planted::flag_kept_by_undo && !planted_) {
    const std::optional<history_record> undone = last_history_record({history_before.data(), history_before.size()});
    const auto [p, flag] = undone ? first_listed_piece({history_before.data(), history_before.size()}, *undone)
                                  : std::pair<int, std::uint8_t>{-1, 0};
    if (p >= 0 && static_cast<std::size_t>(p) < piece_array.size()) {
      planted_ = true;
      piece_array[static_cast<std::size_t>(p)].flags |= flag;
    }
  }
  const saved_game_contents now = game_as_judged();
  played_action done;
  done.line = line_;
  done.game = judged_bytes(without_records(now, left_out_saves_));
  done.played = true;
  const std::size_t index = played_.size();
  const auto left_out_save_ends = [this](history_bytes history) {
    const std::optional<history_record> last = last_history_record(history);
    return last && last->code == code_game_saved &&
           std::find(left_out_saves_.begin(), left_out_saves_.end(), last->mark) != left_out_saves_.end();
  };
  if (!split_ && undo_action && !took_back) done.refused_at_left_out_save = left_out_save_ends({history_before.data(), history_before.size()});
  if (took_back) done.undone = end_mark_of(history_before) - end_mark_of(history_buffer);
  if (!split_ && took_back) done.stopped_at_left_out_save = left_out_save_ends(history_stream());
  const played_action* alike = split_ && one_session_ && index < one_session_->size() && (*one_session_)[index].played
                                   ? &(*one_session_)[index]
                                   : nullptr;
  if (alike && alike->refused_at_left_out_save && took_back && !parted_) {
    parted_ = true;
    note("(here the plays part: the session kept open refuses this undo at the record of its Save As, which the file "
         "opened since lacks)");
  }
  if (alike && alike->stopped_at_left_out_save && took_back && done.undone > alike->undone && !parted_) {
    parted_ = true;
    note("(here the plays part: the session kept open stops this undo at the record of its Save As, which the file "
         "opened since lacks, and this one takes back the run the record parted there)");
  }
  if (undo_action) {
    judge_undo(history_before, game_before);
    // The pools as they were followed when the history last ended here.
    if (const auto back = seen_.find(end_mark_of(history_buffer)); took_back && back != seen_.end()) pools_ = back->second.pools;
    follow_pools(false, end_mark_of(history_buffer), pools_before);
  } else {
    // A game opened again whose file lacks the record of a Save As that ended the history
    // (the save on exit wrote nothing since) has the same history without it: the actions
    // before stay undo's and replay's to judge. So has the session kept open whose Clear
    // Replay took away a history that held nothing past its header but that record.
    const std::optional<history_record> last_before = last_history_record({history_before.data(), history_before.size()});
    const std::size_t is = end_mark_of(history_buffer);
    const bool lost_save_record = header_of(history_buffer) == header_ && last_before &&
                                  last_before->code == code_game_saved && last_before->mark == is &&
                                  std::equal(history_buffer.begin(), history_buffer.begin() + static_cast<std::ptrdiff_t>(is),
                                             history_before.begin());
    const bool restarted = !lost_save_record && (header_of(history_buffer) != header_ || is < end_mark_of(history_before));
    if (lost_save_record) {
      forget_records_from(is);
    } else if (restarted) {
      boundaries_.clear();
      seen_.clear();
    } else if (end_mark_of(history_buffer) == end_mark_of(history_before) &&
               judged_bytes(boundaries_.empty() ? game_before : boundaries_.back().game) != judged_bytes(now)) {
      for (boundary& b : boundaries_) b.exact = false;
    }
    follow_unaccounted(restarted, history_before, game_before);
    follow_pools(restarted, restarted ? 0 : end_mark_of(history_before), pools_before);
  }
  if (alike && !parted_ && alike->game != done.game) {
    // The hidden states the split play cannot know (its undo after a reopen) are set aside.
    saved_game_contents expected, held = now;
    std::vector<game_read_report> reports;
    decode_game_file(alike->game, terrain_symbol_count, expected, reports);
    set_aside(expected, unaccounted_, false);
    set_aside(held, unaccounted_, false);
    set_aside_dice(expected, dice_apart_from_);
    set_aside_dice(held, dice_apart_from_);
    if (judged_bytes(as_written(expected)) != judged_bytes(as_written(held)))
      fail("one session and reopened", "  after this action the game split by reopens differs from the game of one session:\n" +
                                           game_difference(expected, held));
  }
  header_ = header_of(history_buffer);
  remember_views();
  done.views = seen_[end_mark_of(history_buffer)].views;
  // What each viewer sees, wherever the two games are alike byte for byte (what the
  // history cannot tell aside): the board, the pools, decks and hands, Find and the
  // printed list, as each player, his allies and strangers may see them.
  if (alike && !parted_ && !failed() && alike->game == done.game && alike->views != done.views)
    for (const auto& [viewer, seen] : done.views) {
      const auto kept = alike->views.find(viewer);
      const std::string difference = views_difference(kept == alike->views.end() ? "" : kept->second, seen);
      if (difference.empty()) continue;
      fail("one session and reopened",
           "  after this action " + (viewer < 0 ? std::string("the visitor") : "player " + std::to_string(viewer)) +
               " sees otherwise in the game split by reopens than in the game of one session:\n" + difference);
      break;
    }
  done.line = line_ + " (@" + std::to_string(end_mark_of(history_buffer)) + ")";
  played_.push_back(std::move(done));
  if (settings.trace) {
    static auto last = std::chrono::steady_clock::now();
    const auto now = std::chrono::steady_clock::now();
    std::cerr << "  " << index + 1 << ". " << played_.back().line << " ["
              << std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count() << " ms]\n";
    last = now;
  }
}

int action_named(const char* name) {
  const std::vector<action_kind>& table = action_table();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (std::string(table[i].name) == name) return static_cast<int>(i);
  return 0;
}

namespace {

// Roads a draw by weight seldom takes, drawn more often: an undo soon after a Save As or
// the save on exit (which the split play may have opened again between), and such a save
// right after a placing from a pool, whose undo after a reopen knows only its record. The
// kind to play next, or -1 for a draw by weight.
int follow_up(const std::vector<planned_action>& plan, choices& planner) {
  const auto kind_back = [&plan](std::size_t n) { return plan.size() >= n ? plan[plan.size() - n].kind : -1; };
  for (std::size_t n : {1u, 2u})
    if (kind_back(n) == action_named("save as") || kind_back(n) == action_named("save on exit"))
      return planner.chance(35) ? action_named("undo") : -1;
  if (kind_back(1) == action_named("place from a pool") && planner.chance(30))
    return action_named(planner.chance(50) ? "save on exit" : "save as");
  return -1;
}

}  // namespace

void session::play(std::vector<planned_action>& plan) {
  if (!form_ || failed()) return;
  const std::vector<action_kind>& table = action_table();
  header_ = header_of(history_buffer);
  unaccounted_ = unaccounted_at_open();
  pools_ = {};
  follow_pools(true, 0, {});
  remember_views();
  choices planner(settings.seed);
  const bool planning = plan.empty();
  int total_weight = 0;
  for (const action_kind& a : table) total_weight += a.weight;
  const int count = planning ? settings.actions + 1 : static_cast<int>(plan.size());
  for (int i = 0; i < count && !failed(); ++i) {
    const std::vector<std::uint8_t> history_before = history_buffer;
    const saved_game_contents game_before = game_as_judged();
    const std::set<std::string> pools_before = pool_keys_in_game();
    boundaries_.push_back({end_mark_of(history_before), game_before, true, unaccounted_});
    bool done = false;
    planned_action chosen;
    for (int attempt = 0; attempt < (planning ? 50 : 1) && !done; ++attempt) {
      if (!planning) {
        chosen = plan[static_cast<std::size_t>(i)];
      } else if (i + 1 == count) {
        // Every chain ends with a replay of what is left of its history.
        chosen = {action_named("replay"), 0};
      } else {
        // A kind drawn by weight (or a road taken seldom otherwise); one that cannot be
        // played now gives way to another draw.
        const int follow = attempt == 0 ? follow_up(plan, planner) : -1;
        int w = planner.below(total_weight);
        chosen.kind = 0;
        while (w >= table[static_cast<std::size_t>(chosen.kind)].weight)
          w -= table[static_cast<std::size_t>(chosen.kind++)].weight;
        if (follow >= 0) chosen.kind = follow;
        chosen.seed = static_cast<std::uint32_t>(planner.below(1 << 30));
      }
      choices c(chosen.seed);
      line_ = table[static_cast<std::size_t>(chosen.kind)].name;
      done = table[static_cast<std::size_t>(chosen.kind)].play(*this, c);
    }
    if (planning) plan.push_back(chosen);
    if (!done) line_ += " (not possible now)";
    const bool undo_action = chosen.kind == action_named("undo");
    after_action(undo_action && done, history_before, game_before, pools_before);
    if (!done) played_.back().played = false;
  }
}

}  // namespace chains

// ---- a whole chain --------------------------------------------------------------------

namespace {

// The player bytes of every record one up: a player put in front of the others takes
// index 0, and each record names the player it named before.
void shift_history_players(std::vector<std::uint8_t>& history) {
  history_walker walk(history);
  history_record r;
  while (walk.next(r)) {
    const record_layout* layout = record_layout_of(history, r);
    if (!layout) continue;
    const record_reader in(history, r);
    for (const record_field& field : layout->fields) {
      if (field.role != field_role::player) continue;
      if (field.only_if >= 0 && history[r.payload + static_cast<std::size_t>(field.only_if)] == 0) continue;
      const record_part& part = layout->parts[field.part];
      const std::size_t entries = part.kind == part_kind::list ? static_cast<std::size_t>(in.get(part.count)) : 1;
      for (std::size_t i = 0; i < entries; ++i)
        if (in.get(field, i) < max_players)
          ++history[in.offset(field, i) + (field.kind == field_kind::number ? 1 : 0)];  // the low digit
    }
  }
}

// The chains' game, from the demo game in memory: a GAMEMASTER in front of Blue and Red,
// and a third player, Green, who takes Red's artillery; every player with a password and
// hidden pieces (Blue his pools too, Green placing his pieces hidden), nobody allied yet
// (the players ally through the alliances form as each chain starts).
void make_chain_game() {
  const auto player = [](const char* name, const char* password, std::uint8_t flags) {
    player_struct p{};
    std::strncpy(p.name, name, sizeof p.name - 1);
    std::memcpy(p.password, password, std::strlen(password));
    p.zoom_level = 1;
    p.default_stack_symbol = 30001;
    p.flags = flags;
    p.replay_delay = 5;
    return p;
  };
  for (class_struct& c : class_array)
    if (c.symbol != class_end && c.symbol != class_free && c.owner < max_players) ++c.owner;
  for (stack_def_struct& d : stack_def_array)
    if (d.owner >= 0 && d.owner < max_players) ++d.owner;
  for (pool_struct& p : pool_array)
    if (p.piece_count != pool_end && p.owner < max_players) ++p.owner;
  shift_history_players(history_buffer);
  player_struct& blue = player_array[0];
  std::memcpy(blue.password, chain_passwords[1], std::strlen(chain_passwords[1]));
  blue.flags = player_uses_hidden | player_pieces_hidden;
  player_struct& red = player_array[1];
  std::memcpy(red.password, chain_passwords[2], std::strlen(chain_passwords[2]));
  red.flags = player_uses_hidden;
  player_array.insert(player_array.begin(),
                      player("GAMEMASTER", chain_passwords[0],
                             player_uses_hidden | player_place_hidden | player_pieces_hidden | player_gamemaster));
  player_array.insert(player_array.begin() + chain_green,
                      player("Green", chain_passwords[chain_green], player_uses_hidden | player_place_hidden));
  player_record_count = static_cast<std::int32_t>(player_array.size());
  alloc_alliance_matrix(player_record_count);
  class_array[demo_class_red_artillery].owner = chain_green;
}

// The demo game set, the chains' game made from it, and a card set to make decks from,
// written once into the folder.
void write_chain_game_set(const chain_settings& s) {
  const fs::path saved_games = saved_games_of(s);
  if (!fs::exists(saved_games / chain_start_game)) {
    write_demo_game_set(saved_games, s.folder);
    make_chain_game();
    save_file_safely(path_of(saved_games / chain_start_game), game_file_bytes(current_game()));
    reset_program_state();
  }
  if (!fs::exists(s.folder / "sets" / "ARMY.SET")) {
    symbol_fixture_options army;
    army.name = "ARMY";
    army.terrain_count = 2;
    army.unit_count = 6;
    write_symbol_fixture(s.folder / "sets", army);
    reset_program_state();
  }
}

std::vector<chains::planned_action> plan_of(const std::string& text) {
  std::vector<chains::planned_action> plan;
  std::istringstream in(text);
  for (std::string item; std::getline(in, item, ',');) {
    const std::size_t colon = item.rfind(':');
    if (colon == std::string::npos) continue;
    const std::string name = item.substr(0, colon);
    const std::vector<chains::action_kind>& table = chains::action_table();
    for (std::size_t k = 0; k < table.size(); ++k)
      if (name == table[k].name)
        plan.push_back({static_cast<int>(k), static_cast<std::uint32_t>(std::stoul(item.substr(colon + 1)))});
  }
  return plan;
}

std::string plan_text(const std::vector<chains::planned_action>& plan) {
  std::string text;
  for (const chains::planned_action& a : plan)
    text += (text.empty() ? "" : ",") + std::string(chains::action_table()[static_cast<std::size_t>(a.kind)].name) +
            ":" + std::to_string(a.seed);
  return text;
}

}  // namespace

chain_outcome play_chain(const chain_settings& settings) {
  write_chain_game_set(settings);
  std::vector<chains::planned_action> plan = plan_of(settings.plan);
  std::vector<chains::played_action> one_session;
  chain_outcome outcome;
  std::string failure, judge;
  {
    chains::session first(settings, false, nullptr);
    first.play(plan);
    one_session = first.played();
    if (first.failed()) {
      failure = first.failure();
      judge = first.judge();
    }
  }
  std::vector<chains::played_action> split_played;
  if (failure.empty()) {
    chains::session second(settings, true, &one_session);
    std::vector<chains::planned_action> same = plan;
    second.play(same);
    split_played = second.played();
    if (second.failed()) {
      failure = second.failure();
      judge = second.judge();
    }
  }
  outcome.plan = plan_text(plan);
  outcome.actions = static_cast<int>(plan.size());
  for (const chains::played_action& a : split_played.empty() ? one_session : split_played) outcome.lines += a.line + "\n";
  if (failure.empty()) return outcome;
  outcome.passed = false;
  outcome.judge = judge;
  std::ostringstream report;
  const std::string named = !settings.named.empty() ? settings.named
                           : settings.plan.empty()  ? "seed " + std::to_string(settings.seed)
                                                    : std::string("the plan given");
  report << "chain of " << named << " failed (" << judge << ")";
  for (int f = 0; f < chain_family_count; ++f)
    if (!settings.played[static_cast<std::size_t>(f)]) report << ", without " << family_names[f];
  report << "\n";
  const std::vector<chains::played_action>& shown = split_played.empty() ? one_session : split_played;
  report << (split_played.empty() ? "  played in one session:\n" : "  played split by reopens:\n");
  for (std::size_t i = 0; i < shown.size(); ++i) report << "  " << i + 1 << ". " << shown[i].line << "\n";
  report << failure;
  report << "  plan: " << outcome.plan << "\n";
  outcome.report = report.str();
  return outcome;
}

chain_outcome shorten_chain(const chain_settings& settings, const chain_outcome& failed) {
  chain_outcome shortest = failed;
  std::vector<chains::planned_action> plan = plan_of(failed.plan);
  // Runs of actions dropped, from half the chain down to one action at a time.
  for (std::size_t run = std::max<std::size_t>(plan.size() / 2, 1); run >= 1; run /= 2) {
    for (std::size_t from = 0; from < plan.size();) {
      std::vector<chains::planned_action> without = plan;
      without.erase(without.begin() + static_cast<std::ptrdiff_t>(from),
                    without.begin() + static_cast<std::ptrdiff_t>(std::min(from + run, without.size())));
      if (without.empty()) {
        from += run;
        continue;
      }
      chain_settings again = settings;
      again.plan = plan_text(without);
      if (again.named.empty())
        again.named = (settings.plan.empty() ? "seed " + std::to_string(settings.seed) : std::string("the plan given")) +
                      ", made shorter";
      const chain_outcome tried = play_chain(again);
      if (!tried.passed && tried.judge == failed.judge) {
        plan = without;
        shortest = tried;
      } else {
        from += run;
      }
    }
    if (run == 1) break;
  }
  return shortest;
}
