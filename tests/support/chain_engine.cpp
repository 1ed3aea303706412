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
#include "data/preferences.h"
#include "demo/demo_files.h"
#include "files/saved_game_bridge.h"
#include "history/history_services.h"
#include "platform/wapp.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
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
};
static_assert(std::size(family_names) == chain_family_count, "a name for every family, and a family for every name");

// The game every chain starts from, and the file it is played in.
constexpr const char* chain_game = "CHAIN.OPS";
constexpr int file_open_item = 1003, save_as_item = 1006, exit_item = 1008, show_all_item = 1028, players_item = 1016;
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

std::string board_seen_by(int viewer) {
  const int was = current_player;
  current_player = viewer;
  std::set<std::int32_t> cells;
  for (std::size_t p = 0; p + 1 < piece_array.size(); ++p)
    if (on_a_cell(piece_array[p])) cells.insert(piece_array[p].location);
  for (std::int32_t c = 0; c < hex_count && static_cast<std::size_t>(c) < hex_piece_counts.size(); ++c)
    if (hex_piece_counts[static_cast<std::size_t>(c)] != 0) cells.insert(c);
  std::ostringstream out;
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
    if (line.str().empty()) continue;
    out << cell << ":" << line.str() << "\n";
  }
  current_player = was;
  return out.str();
}

board_views board_seen() {
  board_views views;
  views[-1] = board_seen_by(-1);
  for (int p = 0; p + 1 < static_cast<int>(player_array.size()) && player_array[static_cast<std::size_t>(p)].name[0];
       ++p)
    views[p] = board_seen_by(p);
  return views;
}

namespace {

std::string differing_view_lines(const std::string& live, const std::string& replayed) {
  std::istringstream a(live), b(replayed);
  std::map<std::string, std::string> live_cells, replay_cells;
  for (std::string line; std::getline(a, line);) live_cells[line.substr(0, line.find(':'))] = line;
  for (std::string line; std::getline(b, line);) replay_cells[line.substr(0, line.find(':'))] = line;
  std::set<std::string> cells;
  for (const auto& [c, l] : live_cells) cells.insert(c);
  for (const auto& [c, l] : replay_cells) cells.insert(c);
  std::ostringstream out;
  int most = 6;
  for (const std::string& c : cells) {
    const std::string x = live_cells.count(c) ? live_cells[c] : c + ": (nothing)";
    const std::string y = replay_cells.count(c) ? replay_cells[c] : c + ": (nothing)";
    if (x == y || most-- <= 0) continue;
    out << "    cell seen live:  " << x << "\n    cell in replay: " << y << "\n";
  }
  return out.str();
}

// The end of the action a record shown by replay belongs to: a group placing takes the
// piece records that follow it.
std::size_t shown_record_end(std::size_t mark) {
  history_record r;
  history_fault fault = history_fault::none;
  if (!history_record_at(history_stream(), mark, r, fault)) return mark;
  std::size_t end = r.end();
  if (r.code == code_group_placed) {
    const int total = record_reader(history_stream(), r).get(records::group_placed::total);
    history_record next;
    for (int i = 0; i < total && history_record_at(history_stream(), end, next, fault) && next.code == code_piece_added; ++i)
      end = next.end();
  }
  return end;
}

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
    if (!pieces[p].hidden) continue;
    game.pieces[p].hidden = 0;
    if (header && p < static_cast<std::size_t>(layout.slot_count))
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
      unaccounted_pieces after(pieces.size());
      for (std::size_t i = 0; i < pieces.size(); ++i)
        after[static_cast<std::size_t>(number_after_order_change(static_cast<int>(i), f, t))] = pieces[i];
      pieces = std::move(after);
    } else if (r.code == code_piece_added) {
      if (unaccounted* e = entry(in.get(records::piece_added::piece))) {
        if (in.get(records::piece_added::mode) == 0) *e = {};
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
  // them) are no part of this one.
  for (const fs::directory_entry& file : fs::directory_iterator(saved_games_of(settings)))
    if (file.path().filename().string().starts_with("CHAIN")) fs::remove(file.path());
  fs::copy_file(saved_games_of(settings) / "DEMO.OPS", saved_games_of(settings) / chain_game,
                fs::copy_options::overwrite_existing);
  if (!start_program()) return;
  open_chain_game();
  // Both players keep their pieces hidden from the other (Edit > Players), Blue his pools
  // too: a hidden piece is then hidden indeed, in the game and in its replay.
  for (const int player : {0, 1}) {
    seam.on_form("select_player_form", [this, player](FormDriver& list) {
      list["playerbox"].pick_item(player);
      seam.on_form("player_info_form", [player](FormDriver& editor) {
        if (!editor["use_hidden"].checked()) editor["use_hidden"].toggle();
        if (player == 0 && !editor["pools_hidden"].checked()) editor["pools_hidden"].toggle();
        editor["cb_2"].click();
      });
      list["cb_1"].click();
      list["cancel"].click();
    });
    main().menu_item(players_item).click();
  }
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
  seam.on_form("log_on_form", [who](FormDriver& f) {
    if (who < 0) {
      f["visitor_b"].click();
    } else {
      f["playerbox"].pick_item(who);
      f["log_in"].click();
    }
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

void session::replay_and_judge() {
  const saved_game_contents before = game_as_judged();
  const int who = viewer();
  std::string found;
  std::size_t found_at = 0;
  int compared = 0;
  seam.on_form("set_replay_delay_form", [](FormDriver& f) {
    f["stop_button"].pick();
    if (f["blink"].checked()) f["blink"].toggle();
    f["ok_button"].click();
  });
  seam.on_form("control_replay_form", [this](FormDriver& f) {
    for (int ms = 0; ms < 600000 && f.form().is_open(); ++ms) seam.advance_ms(1);
  });
  seam.on_every("replay_paused_form", [&](FormDriver& f) {
    // The record shown: its renderer may pause before or after it applies the record (a
    // removal is shown on its cell, then taken off), so the view may be the game before it
    // or after it; everything before it is applied either way.
    const std::size_t start = static_cast<std::size_t>(replay_position), end = shown_record_end(start);
    const auto after = seen_.find(end), before = seen_.find(start);
    if (found.empty() && after != seen_.end() && after->second.count(who)) {
      ++compared;
      if (settings.fault == chain_settings::planted::in_replay && !planted_) {
        planted_ = true;
        plant_moved_piece();
      }
      const std::string replayed = board_seen_by(who);
      const bool as_before = before != seen_.end() && before->second.count(who) && before->second.at(who) == replayed;
      if (replayed != after->second.at(who) && !as_before) {
        found = differing_view_lines(after->second.at(who), replayed);
        found_at = end;
      }
    }
    f[found.empty() ? "cb_1" : "cb_2"].click();
  });
  seam.answer_every([this](const BoxRecord& box) -> std::optional<int> {
    note("[box \"" + box.caption.to_utf8() + "\"]");
    if (box.caption == WString("Further Actions")) return WMessageBox::IdNo;
    return box.buttons == WMessageBox::YesNo || box.buttons == WMessageBox::YesNoCancel ? WMessageBox::IdYes : WMessageBox::IdOK;
  });
  main().menu_item(show_all_item).click();
  deliver_posted_events();
  seam.on_every("replay_paused_form", [](FormDriver& f) { f["cb_1"].click(); });
  answer_boxes_as_usual();
  note("(" + std::to_string(compared) + " steps compared)");
  if (!found.empty()) {
    std::string step;
    for (const played_action& a : played_)
      if (step.empty() && a.played && a.line.find("@" + std::to_string(found_at) + ")") != std::string::npos) step = a.line;
    fail("replay", "  as viewer " + std::to_string(who) + ", after the history's byte " + std::to_string(found_at) +
                       (step.empty() ? std::string() : " (" + step + ")") + ":\n" + found);
    return;
  }
  const saved_game_contents after = game_as_judged();
  if (judged_bytes(after) != judged_bytes(before))
    fail("replay", "  the replay left the game changed:\n" + game_difference(before, after));
}

void session::remember_views() {
  const std::size_t end = end_mark_of(history_buffer);
  seen_[end] = board_seen();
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
  std::erase_if(boundaries_, [is](const boundary& b) { return b.history_end > is; });
  for (auto it = seen_.begin(); it != seen_.end();) it = it->first > is ? seen_.erase(it) : std::next(it);
  std::erase_if(left_out_saves_, [is](std::size_t mark) { return mark >= is; });
  if (unwritten_save_as_ && *unwritten_save_as_ >= is) unwritten_save_as_.reset();
  opened_at_ = std::min(opened_at_, is);
  if (dice_apart_from_ != no_mark) dice_apart_from_ = std::min(dice_apart_from_, is);
}

void session::follow_unaccounted(bool restarted, const std::vector<std::uint8_t>& history_before,
                                 const saved_game_contents& game_before) {
  unaccounted_.resize(std::max(unaccounted_.size(), piece_array.size()));
  if (restarted) {
    // Every flag a piece holds as its history begins is one that history cannot account
    // for; every record is written since.
    for (std::size_t p = 0; p < piece_array.size(); ++p)
      unaccounted_[p].flags = static_cast<std::uint8_t>(piece_array[p].flags & history_flags);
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
    if (is_free_record(piece_array[p])) unaccounted_[p] = {};
}

void session::after_action(bool undo_action, const std::vector<std::uint8_t>& history_before,
                           const saved_game_contents& game_before) {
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
  played_action done{line_, judged_bytes(without_records(now, left_out_saves_)), true};
  const std::size_t index = played_.size();
  if (!split_ && undo_action && !took_back) {
    const std::optional<history_record> last = last_history_record({history_before.data(), history_before.size()});
    done.refused_at_left_out_save = last && last->code == code_game_saved &&
                                    std::find(left_out_saves_.begin(), left_out_saves_.end(), last->mark) != left_out_saves_.end();
  }
  const played_action* alike = split_ && one_session_ && index < one_session_->size() && (*one_session_)[index].played
                                   ? &(*one_session_)[index]
                                   : nullptr;
  if (alike && alike->refused_at_left_out_save && took_back && !parted_) {
    parted_ = true;
    note("(here the plays part: the session kept open refuses this undo at the record of its Save As, which the file "
         "opened since lacks)");
  }
  if (undo_action) {
    judge_undo(history_before, game_before);
  } else {
    const bool restarted = header_of(history_buffer) != header_ ||
                           end_mark_of(history_buffer) < end_mark_of(history_before);
    if (restarted) {
      boundaries_.clear();
      seen_.clear();
    } else if (end_mark_of(history_buffer) == end_mark_of(history_before) &&
               judged_bytes(boundaries_.empty() ? game_before : boundaries_.back().game) != judged_bytes(now)) {
      for (boundary& b : boundaries_) b.exact = false;
    }
    follow_unaccounted(restarted, history_before, game_before);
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

void session::play(std::vector<planned_action>& plan) {
  if (!form_ || failed()) return;
  const std::vector<action_kind>& table = action_table();
  header_ = header_of(history_buffer);
  unaccounted_ = unaccounted_at_open();
  remember_views();
  choices planner(settings.seed);
  const bool planning = plan.empty();
  int total_weight = 0;
  for (const action_kind& a : table) total_weight += a.weight;
  const int count = planning ? settings.actions + 1 : static_cast<int>(plan.size());
  for (int i = 0; i < count && !failed(); ++i) {
    const std::vector<std::uint8_t> history_before = history_buffer;
    const saved_game_contents game_before = game_as_judged();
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
        // A kind drawn by weight; one that cannot be played now gives way to another draw.
        int w = planner.below(total_weight);
        chosen.kind = 0;
        while (w >= table[static_cast<std::size_t>(chosen.kind)].weight)
          w -= table[static_cast<std::size_t>(chosen.kind++)].weight;
        chosen.seed = static_cast<std::uint32_t>(planner.below(1 << 30));
      }
      choices c(chosen.seed);
      line_ = table[static_cast<std::size_t>(chosen.kind)].name;
      done = table[static_cast<std::size_t>(chosen.kind)].play(*this, c);
    }
    if (planning) plan.push_back(chosen);
    if (!done) line_ += " (not possible now)";
    const bool undo_action = chosen.kind == action_named("undo");
    after_action(undo_action && done, history_before, game_before);
    if (!done) played_.back().played = false;
  }
}

}  // namespace chains

// ---- a whole chain --------------------------------------------------------------------

namespace {

// The demo game set and a card set to make decks from, written once into the folder.
void write_chain_game_set(const chain_settings& s) {
  const fs::path saved_games = saved_games_of(s);
  if (!fs::exists(saved_games / "DEMO.OPS")) {
    write_demo_game_set(saved_games, s.folder);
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
  if (failure.empty()) return outcome;
  outcome.passed = false;
  outcome.judge = judge;
  std::ostringstream report;
  report << "chain of seed " << settings.seed << " failed (" << judge << ")";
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
