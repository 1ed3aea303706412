// The actions of a chain, each as a user takes it through the program's windows: a click
// on the map, the piece form, the menus and the forms they open. Each draws what it acts on
// from the game as it stands (so that two plays of one chain act alike while their games
// are alike) and says so in its line.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/interaction.h"
#include "app/main_form.h"
#include "app/map_commands.h"
#include "board/hex_geometry.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/history_records.h"
#include "data/history_walk.h"
#include "data/players.h"
#include "data/pools.h"
#include "data/random.h"
#include "data/symbol_data.h"
#include "data/visibility.h"
#include "history/history_services.h"
#include "platform/wapp.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "play/unitactions_form.h"
#include "play/unitactions_form_base.h"
#include "tests/support/chain_session.h"
#include "tests/support/game_set_fixture.h"

namespace chains {

namespace {

constexpr int pools_item = 1018, classes_item = 1017, new_class_item = 1023, decks_item = 1133, hands_item = 1134, next_turn_item = 1032,
              clear_replay_item = 1030, log_on_item = 1081;
constexpr int card_menu_flip = 10000, card_menu_to_deck = 10002, card_menu_to_hand = 10003;

piece_struct& piece(int p) { return piece_array[static_cast<std::size_t>(p)]; }

// The cells on which the logged-on player sees pieces (cards aside).
std::vector<std::int32_t> cells_with_pieces_seen(int least_visibility = visible_symbol) {
  std::set<std::int32_t> cells;
  for (int p = 0; p < piece_count; ++p)
    if (!is_card(piece(p)) && on_a_cell(piece(p)) && class_in_game(piece(p).class_index) &&
        piece_visibility(p) >= least_visibility)
      cells.insert(piece(p).location);
  return {cells.begin(), cells.end()};
}

std::vector<std::int32_t> cells_with_cards() {
  std::set<std::int32_t> cells;
  for (int p = 0; p < piece_count; ++p)
    if (is_card(piece(p)) && on_a_cell(piece(p))) cells.insert(piece(p).location);
  return {cells.begin(), cells.end()};
}

// Any cell, or one next to a cell with pieces.
std::int32_t some_cell(choices& c) {
  const std::vector<std::int32_t> seen = cells_with_pieces_seen();
  if (!seen.empty() && c.chance(60)) {
    const std::int32_t near = hex_neighbour(c.pick(seen), 1 + c.below(9));
    if (near >= 0 && near < hex_count) return near;
  }
  return c.below(hex_count);
}

std::int32_t next_cell(std::int32_t from, choices& c) {
  for (int tries = 0; tries < 20; ++tries) {
    const int direction = std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9}[static_cast<std::size_t>(c.below(8))];
    const std::int32_t to = hex_neighbour(from, direction);
    if (to >= 0 && to < hex_count) return to;
  }
  return from;
}

std::string cell_text(std::int32_t cell) { return "cell " + std::to_string(cell); }

// The classes the placing form lists, row by row (in the class array's order, as classes
// are not sorted here): those whose symbol the loaded set has.
std::vector<int> placing_form_classes() {
  std::vector<int> rows;
  for (int k = 0; k < class_records(); ++k) {
    const std::int32_t symbol = class_array[static_cast<std::size_t>(k)].symbol;
    if (symbol >= 0 && symbol < class_end && symbol < unit_symbol_count) rows.push_back(k);
  }
  return rows;
}

// The rows of the placing form to pick from: card classes only when cards placed so are
// played.
std::vector<int> placing_rows(const session& s, bool cards) {
  const std::vector<int> classes = placing_form_classes();
  std::vector<int> rows;
  for (std::size_t r = 0; r < classes.size(); ++r)
    if (!is_card(class_array[static_cast<std::size_t>(classes[r])]) ||
        (cards && s.family_played(chain_family::added_pieces_card_kind)))
      rows.push_back(static_cast<int>(r));
  return rows;
}

unitactions& piece_form(FormDriver& f) { return static_cast<unitactions&>(f.form()); }

// The forms' pools and containers.
std::vector<int> force_pools() {
  std::vector<int> pools;
  for (int i = 0; i < pool_records(); ++i)
    if (pool_array[static_cast<std::size_t>(i)].kind < pool_kind_hand) pools.push_back(i);
  return pools;
}

int last_record_code(int back = 0) {
  history_walker walk(history_stream());
  history_record r;
  std::vector<int> codes;
  while (walk.next(r)) codes.push_back(r.code);
  if (static_cast<int>(codes.size()) <= back) return -1;
  return codes[codes.size() - 1 - static_cast<std::size_t>(back)];
}

// The last record places a piece taken from a force pool.
bool last_record_is_pool_placing() {
  const std::optional<history_record> last = last_history_record();
  return last && last->code == code_piece_added &&
         record_reader(history_stream(), *last).get(records::piece_added::mode) != 0;
}

// The last record a placing from a pool that is no pool in use now (deleted since).
bool last_record_places_from_a_deleted_pool() {
  const std::optional<history_record> last = last_history_record();
  if (!last || last->code != code_piece_added) return false;
  const record_reader in(history_stream(), *last);
  if (in.get(records::piece_added::mode) == 0) return false;
  const int pool = placing_pool(*last);
  return !valid_pool(pool) || pool_array[static_cast<std::size_t>(pool)].piece_count == pool_free;
}

bool history_holds(int code) {
  history_walker walk(history_stream());
  history_record r;
  while (walk.next(r))
    if (r.code == code) return true;
  return false;
}

// A deck record of the sub-kind (a deck added, a deck shuffled) in the history.
bool history_holds_deck_record(int sub_kind) {
  history_walker walk(history_stream());
  history_record r;
  while (walk.next(r))
    if (r.code == code_deck && record_reader(history_stream(), r).get(records::deck_head::sub_kind) == sub_kind)
      return true;
  return false;
}

// A free class slot that a slot of the history's header still names (the class of a
// record freed with its class): a new card class may take it, and replay would then take
// that record for a card.
bool header_names_a_free_class() {
  const history_layout layout = read_history_layout(history_stream());
  if (!layout.header || layout.fault != history_fault::none) return false;
  const record_reader header(history_stream(), records::stream_header::layout, 0);
  for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(layout.slot_count); ++i) {
    const int c = header.get(records::stream_header::slot_class, i);
    if (c >= 0 && static_cast<std::size_t>(c) < class_array.size() && class_array[static_cast<std::size_t>(c)].symbol == class_free)
      return true;
  }
  return false;
}

void set_text(ControlDriver box, const std::string& text) {
  box.press_key('A', ControlFlag);
  box.press_key(VK_DELETE);
  box.type(text);
}

// The classes in use that are no card's.
std::vector<int> unit_classes_in_use() {
  std::vector<int> classes;
  for (int i = 0; i < class_records(); ++i)
    if (class_in_game(i) && !is_card(class_array[static_cast<std::size_t>(i)])) classes.push_back(i);
  return classes;
}

// The class picker, when it next opens, answered with the class of that name.
void class_picker_picks(session& s, const std::string& name) {
  s.seam.on_form("get_unit_class", [name](FormDriver& f) {
    set_text(f["textb_1"], name);
    f["select_button"].click();
  });
}

// ---- the actions ----------------------------------------------------------------------

bool move(session& s, choices& c) {
  const std::vector<std::int32_t> cells = cells_with_pieces_seen();
  if (cells.empty()) return false;
  const std::int32_t from = c.pick(cells);
  // A stack moved whole may mix hidden and visible pieces.
  const bool one = c.chance(50) || !s.family_played(chain_family::moved_stack_hidden_replay);
  const int row_pick = c.below(1000);
  std::string rows;
  s.open_piece_form(from, [&](FormDriver& f) {
    GridDriver grid = f.grid("grid");
    if (one && grid.rows() > 1) {
      const int r = row_pick % grid.rows();
      grid.click(r, 1);
      rows = " row " + std::to_string(r);
    }
    if (f["move_button"].enabled()) f["move_button"].click();
  });
  s.note("from " + cell_text(from) + (rows.empty() ? " all" : rows));
  if (interaction_state != moving) {
    s.note("(no move)");
    return true;
  }
  std::int32_t at = from;
  const int steps = 1 + c.below(3);
  std::string path;
  for (int i = 0; i < steps; ++i) {
    at = next_cell(at, c);
    path += " " + std::to_string(at);
    s.click_cell(at);
  }
  s.note("to" + path);
  s.main()["ok_button"].click();
  return true;
}

bool combat(session& s, choices& c) {
  const std::vector<std::int32_t> cells = cells_with_pieces_seen();
  if (cells.size() < 2) return false;
  const std::int32_t attack = c.pick(cells);
  std::int32_t defend = c.pick(cells);
  if (defend == attack) defend = cells[(std::find(cells.begin(), cells.end(), attack) - cells.begin() + 1) % cells.size()];
  s.note(cell_text(attack) + " attacks " + cell_text(defend));
  s.open_piece_form(attack, [](FormDriver& f) {
    if (f["attack_button"].enabled()) f["attack_button"].click();
  });
  s.open_piece_form(defend, [](FormDriver& f) {
    if (f["defend_button"].enabled()) f["defend_button"].click();
  });
  if (interaction_state == combat_pick) s.main()["ok_button"].click();
  return true;
}

bool place_new(session& s, choices& c) {
  if (!s.family_played(chain_family::added_pieces_card_kind))
    for (int p = 0; p < piece_count; ++p)
      if (is_free_record(piece(p)) && is_card(piece(p))) return false;
  const std::int32_t cell = some_cell(c);
  const int entries = c.chance(70) ? 1 : 2;
  std::vector<int> class_rows, quantities;
  for (int e = 0; e < entries; ++e) {
    class_rows.push_back(c.below(1000));
    quantities.push_back(c.chance(50) ? 1 : 2 + c.below(2));
  }
  std::string what;
  s.seam.on_form("new_units_from_pool_form", [](FormDriver& f) { f["no_button"].click(); });
  s.seam.on_form("get_units_to_place_form", [&](FormDriver& f) {
    const std::vector<int> rows = placing_rows(s, true);
    for (int e = 0; e < entries; ++e) {
      if (rows.empty()) break;
      const int row = rows[static_cast<std::size_t>(class_rows[static_cast<std::size_t>(e)]) % rows.size()];
      f["lb_1"].select_row(row);
      set_text(f["qty_to_place_box"], std::to_string(quantities[static_cast<std::size_t>(e)]));
      f["add_to_list_button"].click();
      what += " " + std::to_string(quantities[static_cast<std::size_t>(e)]) + " x \"" + f["lb_1"].row(row).to_utf8() + "\"";
    }
    f["ok_button"].click();
  });
  s.open_piece_form(cell, [](FormDriver& f) {
    if (f["add_unit_button"].enabled()) f["add_unit_button"].click();
  });
  s.note(what + " on " + cell_text(cell));
  return true;
}

bool place_from_pool(session& s, choices& c) {
  bool any = false;
  for (int p : force_pools())
    if (pool_array[static_cast<std::size_t>(p)].piece_count > 0) any = true;
  if (!any) return false;
  const std::int32_t cell = some_cell(c);
  const int pool_pick = c.below(1000), piece_pick = c.below(1000);
  std::string what = " nothing";
  s.seam.on_form("new_units_from_pool_form", [](FormDriver& f) { f["yes_button"].click(); });
  const std::vector<int> pools = force_pools();
  const int pool = pools[static_cast<std::size_t>(pool_pick) % pools.size()];
  s.seam.on_form("get_units_from_pool_form", [&](FormDriver& f) {
    f["pool_list"].select_row(pool);
    const int pieces = f["piece_list"].rows();
    if (pieces == 0) {
      f["cancel_button"].click();
      return;
    }
    const int row = piece_pick % pieces;
    // Selecting a row picks its piece, which then leaves the list: its text is read first.
    what = " \"" + f["piece_list"].row(row).to_utf8() + "\" of \"" + f["pool_list"].row(pool).to_utf8() + "\"";
    f["piece_list"].select_row(row);
    f["place_now_button"].click();
  });
  s.open_piece_form(cell, [](FormDriver& f) {
    if (f["add_unit_button"].enabled()) f["add_unit_button"].click();
  });
  s.note(what + " on " + cell_text(cell));
  return true;
}

// The pool editor's "Add New Pieces": new pieces made straight into a force pool, which no
// record names.
bool new_into_pool(session& s, choices& c) {
  const std::vector<int> pools = force_pools();
  if (pools.empty()) return false;
  const int pool = c.pick(pools);
  const int class_pick = c.below(1000), quantity = 1 + c.below(2);
  std::string what;
  s.seam.on_form("get_units_to_place_form", [&](FormDriver& f) {
    const std::vector<int> rows = placing_rows(s, false);
    if (!rows.empty()) {
      const int row = rows[static_cast<std::size_t>(class_pick) % rows.size()];
      f["lb_1"].select_row(row);
      set_text(f["qty_to_place_box"], std::to_string(quantity));
      f["add_to_list_button"].click();
      what = " " + std::to_string(quantity) + " x \"" + f["lb_1"].row(row).to_utf8() + "\"";
    }
    f["ok_button"].click();
  });
  s.seam.on_form("edit_pool_form", [&](FormDriver& f) {
    f["pool_list"].select_row(pool);
    what += " into \"" + f["pool_list"].row(pool).to_utf8() + "\"";
    f["add_new_pieces_button"].click();
    f["cancel"].click();
  });
  s.main().menu_item(pools_item).click();
  s.note(what);
  return true;
}

bool remove(session& s, choices& c) {
  const std::vector<std::int32_t> cells = cells_with_pieces_seen();
  if (cells.empty()) return false;
  const std::int32_t cell = c.pick(cells);
  const int row_pick = c.below(1000), pool_pick = c.below(1000);
  const bool to_pool = c.chance(50);
  std::string what;
  const std::vector<int> pools = force_pools();
  s.seam.on_form("remove_unit_to_form", [&](FormDriver& f) {
    if (to_pool && !pools.empty()) {
      const int pool = pools[static_cast<std::size_t>(pool_pick) % pools.size()];
      f["place_to_pool_button"].pick();
      f["pool_list"].select_row(pool);
      what += " into \"" + f["pool_list"].row(pool).to_utf8() + "\"";
    } else {
      f["remove_button"].pick();
      what += " out of the game";
    }
    f["cb_2"].click();
  });
  s.open_piece_form(cell, [&](FormDriver& f) {
    GridDriver grid = f.grid("grid");
    if (grid.rows() == 0) return;
    const int r = row_pick % grid.rows();
    grid.click(r, 1);
    what = " row " + std::to_string(r) + what;
    if (f["remove_unit_button"].enabled()) f["remove_unit_button"].click();
  });
  s.note("from " + cell_text(cell) + what);
  return true;
}

bool delete_pool(session& s, choices& c) {
  const std::vector<int> pools = force_pools();
  if (pools.empty()) return false;
  const int pool = c.pick(pools);
  std::string what;
  s.seam.on_form("edit_pool_form", [&](FormDriver& f) {
    f["pool_list"].select_row(pool);
    what = " \"" + f["pool_list"].row(pool).to_utf8() + "\"";
    f["delete_pool_button"].click();
    f["cancel"].click();
  });
  s.main().menu_item(pools_item).click();
  s.note(what);
  return true;
}

bool delete_class(session& s, choices& c) {
  std::vector<int> classes;
  for (int i = 0; i < class_records(); ++i)
    if (class_in_game(i) && (!is_card(class_array[static_cast<std::size_t>(i)]) || c.chance(10))) classes.push_back(i);
  if (classes.empty()) return false;
  const int gone = c.pick(classes);
  const std::string name = record_text(class_array[static_cast<std::size_t>(gone)].name).to_utf8();
  class_picker_picks(s, name);
  s.seam.on_form("new_class_form", [](FormDriver& f) { f["delete_button"].click(); });
  s.seam.on_form("get_unit_class", [](FormDriver& f) { f["cancel_button"].click(); });
  s.main().menu_item(classes_item).click();
  // Its box says so: a class deleted without pieces comes back by undo, but not the flip
  // and stack definitions that went with it; one deleted with pieces stays gone with them.
  s.mark_not_undoable();
  s.note("\"" + name + "\" (class " + std::to_string(gone) + ")");
  return true;
}

bool change_piece_value(session& s, choices& c) {
  const std::vector<std::int32_t> cells = cells_with_pieces_seen(visible_all);
  if (cells.empty()) return false;
  const std::int32_t cell = c.pick(cells);
  const int row_pick = c.below(1000), slot = 1 + c.below(3), value = 1 + c.below(9);
  std::string what;
  s.seam.on_form("edit_unit_data_form", [&](FormDriver& f) {
    set_text(f["text" + std::to_string(slot)], std::to_string(value));
    f["ok_button"].click();
    what += " value " + std::to_string(slot) + " to " + std::to_string(value);
  });
  s.open_piece_form(cell, [&](FormDriver& f) {
    GridDriver grid = f.grid("grid");
    std::vector<int> rows;
    for (int r = 0; r < grid.rows(); ++r)
      if (piece_visibility(piece_form(f).row_piece(r)) == visible_all) rows.push_back(r);
    if (rows.empty()) return;
    const int r = rows[static_cast<std::size_t>(row_pick) % rows.size()];
    what = " row " + std::to_string(r) + what;
    grid.double_click(r, 1);
  });
  s.note("on " + cell_text(cell) + what);
  return true;
}

bool change_class_value(session& s, choices& c) {
  const std::vector<int> classes = unit_classes_in_use();
  if (classes.empty()) return false;
  const int changed = c.pick(classes);
  const int slot = 1 + c.below(3), value = 1 + c.below(9);
  const std::string name = record_text(class_array[static_cast<std::size_t>(changed)].name).to_utf8();
  class_picker_picks(s, name);
  s.seam.on_form("new_class_form", [slot, value](FormDriver& f) {
    set_text(f["text" + std::to_string(slot)], std::to_string(value));
    f["ok_button"].click();
  });
  s.main().menu_item(classes_item).click();
  s.note("\"" + name + "\" value " + std::to_string(slot) + " to " + std::to_string(value));
  return true;
}

// New > Class: a class of a symbol, owner and hidden symbol drawn from the editor's lists,
// saved, and the editor left. It takes the first free class slot (one a class deleted
// since the history began may have left) or comes at the array's end. No record tells it.
bool new_class(session& s, choices& c) {
  if (!s.family_played(chain_family::reused_class_slot_replay) && history_holds(code_class_deleted)) return false;
  const int symbol_pick = c.below(1000), owner_pick = c.below(1000), hidden_pick = c.below(1000);
  const std::string name = "New Class " + std::to_string(c.below(1000));
  std::string what;
  s.seam.on_form("new_class_form", [&](FormDriver& f) {
    f["symbox"].pick_item(symbol_pick % std::max(f["symbox"].rows(), 1));
    set_text(f["namebox"], name);
    f["player_list"].pick_item(owner_pick % std::max(f["player_list"].rows(), 1));
    f["hidden_sym_list"].pick_item(hidden_pick % std::max(f["hidden_sym_list"].rows(), 1));
    what = " of " + f["player_list"].text().to_utf8() + ", symbol \"" + f["symbox"].text().to_utf8() +
           "\", hidden symbol \"" + f["hidden_sym_list"].text().to_utf8() + "\"";
    f["ok_button"].click();
    f["cancel_button"].click();
  });
  s.main().menu_item(new_class_item).click();
  int made = -1;
  for (int k = 0; k < class_records(); ++k)
    if (class_in_game(k) && record_text(class_array[static_cast<std::size_t>(k)].name).to_utf8() == name) made = k;
  s.note("\"" + name + "\"" + what + (made >= 0 ? " (class " + std::to_string(made) + ")" : " (not made)"));
  return true;
}

// The class editor on a class in use: its owner, its hidden symbol or both drawn anew. No
// record tells it, and replay then shows the class's pieces' past as the class is now.
bool change_class_owner_or_symbol(session& s, choices& c) {
  const std::vector<int> classes = unit_classes_in_use();
  if (classes.empty()) return false;
  const int changed = c.pick(classes);
  const int which = c.below(3), owner_pick = c.below(1000), hidden_pick = c.below(1000);
  const std::string name = record_text(class_array[static_cast<std::size_t>(changed)].name).to_utf8();
  const class_struct was = class_array[static_cast<std::size_t>(changed)];
  std::string what;
  class_picker_picks(s, name);
  s.seam.on_form("new_class_form", [&](FormDriver& f) {
    if (which != 1) f["player_list"].pick_item(owner_pick % std::max(f["player_list"].rows(), 1));
    if (which != 0) f["hidden_sym_list"].pick_item(hidden_pick % std::max(f["hidden_sym_list"].rows(), 1));
    what = " to " + f["player_list"].text().to_utf8() + ", hidden symbol \"" + f["hidden_sym_list"].text().to_utf8() + "\"";
    f["ok_button"].click();
  });
  s.main().menu_item(classes_item).click();
  const class_struct& is = class_array[static_cast<std::size_t>(changed)];
  if (is.owner != was.owner || is.hidden_symbol != was.hidden_symbol) s.class_seen_otherwise(changed);
  s.note("\"" + name + "\"" + what);
  return true;
}

// The pool editor's Reorder: a pool, deck or hand moved up or down a few rows.
bool reorder_pools(session& s, choices& c) {
  if (pool_records() < 2) return false;
  const int row_pick = c.below(1000), moves = 1 + c.below(3);
  const bool up = c.chance(50);
  std::string what;
  s.seam.on_form("edit_pool_form", [&](FormDriver& f) {
    s.seam.on_form("reorder_pools_form", [&](FormDriver& order) {
      const int rows = order["symlist"].rows();
      if (rows > 1) {
        const int row = row_pick % rows;
        order["symlist"].select_row(row);
        what = " row " + std::to_string(row) + " \"" + order["symlist"].row(row).to_utf8() + "\" " +
               std::to_string(moves) + (up ? " up" : " down");
        const char* button = up ? "move_up_button" : "move_down_button";
        for (int i = 0; i < moves; ++i) {
          order[button].press();
          order[button].release();
        }
      }
      order["done_button"].click();
    });
    f["cb_1"].click();
    f["cancel"].click();
  });
  s.main().menu_item(pools_item).click();
  s.note(what.empty() ? " nothing moved" : what);
  return true;
}

// The class's owner, or all players for a piece whose class is gone.
int owner_of(int p) {
  return class_in_game(piece(p).class_index) ? class_array[static_cast<std::size_t>(piece(p).class_index)].owner
                                            : owner_all_players;
}

// The piece form's pop-up on a row: a hidden state (on a piece the player may hide), or
// Move to Top of Stack (on a piece below the top).
bool piece_menu(session& s, choices& c, bool to_top) {
  std::vector<std::int32_t> cells;
  for (std::int32_t cell : cells_with_pieces_seen()) {
    int mine = 0, all = 0;
    for (int p = 0; p < piece_count; ++p)
      if (!is_card(piece(p)) && lies_on_cell(piece(p), cell) && piece_visibility(p) >= visible_symbol) {
        ++all;
        mine += may_set_hidden_state(owner_of(p)) ? 1 : 0;
      }
    if (to_top ? all > 1 : mine > 0) cells.push_back(cell);
  }
  if (cells.empty()) return false;
  const std::int32_t cell = c.pick(cells);
  const int row_pick = c.below(1000), state = c.below(3);
  std::string what;
  s.open_piece_form(cell, [&](FormDriver& f) {
    GridDriver grid = f.grid("grid");
    std::vector<int> rows;
    for (int r = 0; r < grid.rows(); ++r)
      if (to_top ? r > 0 : may_set_hidden_state(owner_of(piece_form(f).row_piece(r)))) rows.push_back(r);
    if (rows.empty()) return;
    const int r = rows[static_cast<std::size_t>(row_pick) % rows.size()];
    what = " row " + std::to_string(r);
    if (to_top) {
      s.seam.choose(piece_menu_to_top);
    } else {
      s.seam.choose(piece_menu_not_hidden + state);
      what += " to hidden state " + std::to_string(state);
    }
    grid.right_click(r);
  });
  s.note("on " + cell_text(cell) + what);
  return true;
}

// The piece form's Flip on one row: with no flip defined for its class, the piece takes
// another class once (the question answered No, the class picked).
bool flip_piece(session& s, choices& c) {
  const std::vector<std::int32_t> cells = cells_with_pieces_seen(visible_class);
  const std::vector<int> classes = unit_classes_in_use();
  if (cells.empty() || classes.size() < 2) return false;
  const std::int32_t cell = c.pick(cells);
  const int row_pick = c.below(1000), class_pick = c.below(1000);
  std::string what;
  s.open_piece_form(cell, [&](FormDriver& f) {
    GridDriver grid = f.grid("grid");
    std::vector<int> rows;
    for (int r = 0; r < grid.rows(); ++r) {
      const int p = piece_form(f).row_piece(r);
      if (piece_visibility(p) < visible_class) continue;
      if (is_card(piece(p)) && !s.family_played(chain_family::flipped_card_replay)) continue;
      rows.push_back(r);
    }
    if (rows.empty()) return;
    const int r = rows[static_cast<std::size_t>(row_pick) % rows.size()];
    const int p = piece_form(f).row_piece(r);
    std::vector<int> others;
    for (int k : classes)
      if (k != piece(p).class_index) others.push_back(k);
    const int to = others[static_cast<std::size_t>(class_pick) % others.size()];
    const std::string name = record_text(class_array[static_cast<std::size_t>(to)].name).to_utf8();
    what = " row " + std::to_string(r) + " to \"" + name + "\"";
    grid.click(r, 1);
    s.seam.answer(WMessageBox::IdNo);  // no permanent flip: the class changes once
    class_picker_picks(s, name);
    if (f["flip_button"].enabled()) f["flip_button"].click();
  });
  s.note("on " + cell_text(cell) + what);
  return true;
}

bool hide_or_reveal(session& s, choices& c) { return piece_menu(s, c, false); }
bool to_top_of_stack(session& s, choices& c) { return piece_menu(s, c, true); }

bool set_piece_order(session& s, choices& c) {
  std::vector<std::int32_t> cells;
  for (std::int32_t cell : cells_with_pieces_seen()) {
    int n = 0;
    for (int p = 0; p < piece_count; ++p) n += !is_card(piece(p)) && lies_on_cell(piece(p), cell) ? 1 : 0;
    if (n >= 2) cells.push_back(cell);
  }
  if (cells.empty()) return false;
  const std::int32_t cell = c.pick(cells);
  const int picks = 1 + c.below(3);
  std::vector<int> rows;
  for (int i = 0; i < picks; ++i) rows.push_back(c.below(1000));
  std::string what;
  s.seam.on_form("set_piece_order_form", [&](FormDriver& f) {
    for (int pick : rows) {
      const int n = f["oldlist"].rows();
      if (n == 0) break;
      f["oldlist"].double_click_row(pick % n);
      what += " " + std::to_string(pick % n);
    }
    f["ok"].click();
  });
  // The form shows Sort only when it lists more than one piece: pieces hidden from the
  // player are not listed.
  s.open_piece_form(cell, [](FormDriver& f) {
    if (f["sort_button"].visible() && f["sort_button"].enabled()) f["sort_button"].click();
  });
  s.note("on " + cell_text(cell) + ", rows" + what);
  return true;
}

bool new_deck(session& s, choices& c) {
  if (!s.family_played(chain_family::reused_class_slot_replay) && history_holds(code_class_deleted)) return false;
  if (!s.family_played(chain_family::added_pieces_card_kind) && header_names_a_free_class()) return false;
  const char* visibility = std::vector<const char*>{"all_hidden", "known_to_player", "known_to_all"}[static_cast<std::size_t>(c.below(3))];
  s.seam.on_form("card_deck_form", [&](FormDriver& list) {
    s.seam.answer_file(path_of(s.settings.folder / "sets" / "ARMY.SET").text());
    s.seam.on_form("set_num_cards_to_add_form", [visibility](FormDriver& add) {
      if (add[visibility].enabled()) add[visibility].pick();
      add["mainok"].click();
    });
    list["cb_2"].click();
    list["cb_1"].click();
  });
  s.main().menu_item(decks_item).click();
  s.note(visibility);
  return true;
}

bool new_hand(session& s, choices& c) {
  if (!s.family_played(chain_family::hand_before_any_deck) && card_containers(pool_kind_deck).empty()) return false;
  const int owner_pick = c.below(1000);
  const std::string name = "Hand " + std::to_string(c.below(100));
  std::string owner;
  s.seam.on_form("hands_form", [&](FormDriver& hands) {
    s.seam.on_form("set_hand_owning_player_form", [&](FormDriver& f) {
      set_text(f["textb_1"], name);
      const int rows = f["combo_1"].rows();
      if (rows > 0) {
        f["combo_1"].pick_item(owner_pick % rows);
        owner = f["combo_1"].row(owner_pick % rows).to_utf8();
      }
      f["ok"].click();
    });
    hands["cb_2"].click();
    hands["cb_1"].click();
  });
  s.main().menu_item(hands_item).click();
  s.note("\"" + name + "\" of " + owner);
  return true;
}

bool deal(session& s, choices& c) {
  const std::vector<int> decks = card_containers(pool_kind_deck);
  if (decks.empty() || card_containers(pool_kind_hand).empty()) return false;
  const int k = c.below(static_cast<int>(decks.size()));
  if (container_cards(decks[static_cast<std::size_t>(k)]).empty()) return false;
  const bool all = c.chance(40);
  const int each = 1 + c.below(3);
  WFormWindow* window = s.deck_window(k);
  if (!window) return false;
  s.seam.on_form("deal_cards_form", [&](FormDriver& f) {
    if (all) {
      f["deal_all"].pick();
    } else {
      f["deal_some"].pick();
      set_text(f["num_text"], std::to_string(each));
    }
    f["ok"].click();
  });
  FormDriver(*window)["deal"].click();
  deliver_posted_events();
  s.note("deck " + std::to_string(k) + (all ? " all" : " " + std::to_string(each) + " each"));
  return true;
}

// A card played from its window onto a cell, face up or down.
void play_card_onto(session& s, FormDriver window, const char* button, bool face_up, std::int32_t cell) {
  if (window["faceup"].checked() != face_up) window["faceup"].toggle();
  window[button].click();
  deliver_posted_events();
  if (interaction_state == deck_card_placing || interaction_state == hand_card_placing) s.click_cell(cell);
  deliver_posted_events();
}

bool play_from_deck(session& s, choices& c) {
  std::vector<int> ks;
  const std::vector<int> decks = card_containers(pool_kind_deck);
  for (std::size_t k = 0; k < decks.size(); ++k)
    if (!container_cards(decks[k]).empty()) ks.push_back(static_cast<int>(k));
  if (ks.empty()) return false;
  const int k = c.pick(ks);
  const bool face_up = c.chance(50);
  const std::int32_t cell = some_cell(c);
  WFormWindow* window = s.deck_window(k);
  if (!window) return false;
  play_card_onto(s, FormDriver(*window), "play_top_card", face_up, cell);
  s.note("deck " + std::to_string(k) + (face_up ? " face up" : " face down") + " onto " + cell_text(cell));
  return true;
}

bool play_from_hand(session& s, choices& c) {
  std::vector<int> ks;
  const std::vector<int> hands = card_containers(pool_kind_hand);
  for (std::size_t k = 0; k < hands.size(); ++k)
    if (!container_cards(hands[k]).empty()) ks.push_back(static_cast<int>(k));
  if (ks.empty()) return false;
  const int k = c.pick(ks);
  const bool face_up = c.chance(50);
  const int row_pick = c.below(1000);
  const std::int32_t cell = some_cell(c);
  WFormWindow* window = s.hand_window(k);
  if (!window) return false;
  FormDriver hand(*window);
  const int rows = hand["cardlist"].rows();
  if (rows > 1) hand["cardlist"].select_row(row_pick % rows);
  play_card_onto(s, hand, "play_card_to_board", face_up, cell);
  s.note("hand " + std::to_string(k) + " row " + std::to_string(rows > 1 ? row_pick % rows : 0) +
         (face_up ? " face up" : " face down") + " onto " + cell_text(cell));
  return true;
}

// The card picker answered with rows drawn from the choices, as often as it asks.
void answer_card_picker(session& s, choices& c) {
  const int picks[3] = {c.below(1000), c.below(1000), c.below(1000)};
  s.seam.on_form("generic_list_form", [picks](FormDriver& f) {
    for (int i = 0; i < 3 && f.form().is_open(); ++i) {
      const int rows = f["lb"].rows();
      if (rows == 0) {
        f["cancel"].click();
        return;
      }
      f["lb"].select_row(picks[i] % rows);
      f["ok"].click();
    }
  });
}

// A hand window's own actions on its cards: one taken from a deck or from another hand, one
// given to another hand or returned to a deck, or every card on the board picked up.
bool hand_card_move(session& s, choices& c) {
  const std::vector<int> hands = card_containers(pool_kind_hand);
  if (hands.empty()) return false;
  const int k = c.below(static_cast<int>(hands.size()));
  const int hand = hands[static_cast<std::size_t>(k)];
  bool deck_cards = false, other_cards = false;
  for (int d : card_containers(pool_kind_deck)) deck_cards = deck_cards || !container_cards(d).empty();
  for (int h : hands) other_cards = other_cards || (h != hand && !container_cards(h).empty());
  const bool own = !container_cards(hand).empty();
  std::vector<const char*> buttons;
  if (deck_cards) buttons.push_back("take_card_from_deck");
  if (other_cards) buttons.push_back("take_card_from_other_hand");
  if (own) buttons.push_back("give_card_to_other_hand");
  if (own && !card_containers(pool_kind_deck).empty()) buttons.push_back("return_card_to_deck");
  if (!cells_with_cards().empty()) buttons.push_back("pick_up_all");
  if (buttons.empty()) return false;
  const char* button = c.pick(buttons);
  const int row_pick = c.below(1000);
  WFormWindow* window = s.hand_window(k);
  if (!window) return false;
  FormDriver w(*window);
  const int rows = w["cardlist"].rows();
  if (rows > 1) w["cardlist"].select_row(row_pick % rows);
  answer_card_picker(s, c);
  w[button].click();
  deliver_posted_events();
  deliver_posted_events();
  s.note("hand " + std::to_string(k) + " " + button);
  return true;
}

bool shuffle_deck(session& s, choices& c) {
  const std::vector<int> decks = card_containers(pool_kind_deck);
  if (decks.empty()) return false;
  const int k = c.below(static_cast<int>(decks.size()));
  WFormWindow* window = s.deck_window(k);
  if (!window) return false;
  FormDriver(*window)["shuffle"].click();
  deliver_posted_events();
  s.note("deck " + std::to_string(k));
  return true;
}

// A hand deleted from its window, confirmed twice: its cards leave the game and the history
// starts again.
bool delete_hand(session& s, choices& c) {
  const std::vector<int> hands = card_containers(pool_kind_hand);
  if (hands.empty()) return false;
  const int k = c.below(static_cast<int>(hands.size()));
  WFormWindow* window = s.hand_window(k);
  if (!window) return false;
  FormDriver(*window)["delete_hand"].click();
  deliver_posted_events();
  s.note("hand " + std::to_string(k));
  return true;
}

bool board_card(session& s, choices& c) {
  const std::vector<std::int32_t> cells = cells_with_cards();
  if (cells.empty()) return false;
  const std::int32_t cell = c.pick(cells);
  std::vector<int> items = {card_menu_flip};
  if (!card_containers(pool_kind_deck).empty()) items.push_back(card_menu_to_deck);
  if (!card_containers(pool_kind_hand).empty()) items.push_back(card_menu_to_hand);
  const int item = c.pick(items);
  const int pick = c.below(1000);
  // A picker asks which deck or hand when there are several.
  if (item != card_menu_flip &&
      card_containers(item == card_menu_to_deck ? pool_kind_deck : pool_kind_hand).size() > 1)
    s.seam.on_form("generic_list_form", [pick](FormDriver& f) {
      const int rows = f["lb"].rows();
      if (rows > 0) f["lb"].select_row(pick % rows);
      f["ok"].click();
    });
  s.seam.choose(item);
  s.click_cell(cell);
  s.note(std::string(item == card_menu_flip ? "flip" : item == card_menu_to_deck ? "return to a deck" : "put in a hand") +
         " on " + cell_text(cell));
  return true;
}

// The turn form, from Next Turn or Clear Replay, with its boxes as drawn.
void turn_form(session& s, choices& c, int item) {
  const bool replay = c.chance(50), moves = c.chance(50), combats = c.chance(50);
  s.seam.on_form("advance_turn_form", [=](FormDriver& f) {
    if (f["clear_replay"].checked() != replay) f["clear_replay"].toggle();
    if (f["clear_move_flags"].checked() != moves) f["clear_move_flags"].toggle();
    if (f["clear_combat_flags"].checked() != combats) f["clear_combat_flags"].toggle();
    f["ok"].click();
  });
  s.main().menu_item(item).click();
  s.note(std::string(replay ? "clearing the replay" : "keeping the replay") + (moves ? ", move flags" : "") +
         (combats ? ", combat flags" : ""));
}

bool next_turn(session& s, choices& c) {
  turn_form(s, c, next_turn_item);
  return true;
}

bool clear_replay(session& s, choices& c) {
  turn_form(s, c, clear_replay_item);
  return true;
}

int players_named() {
  int players = 0;
  while (players + 1 < static_cast<int>(player_array.size()) && player_array[static_cast<std::size_t>(players)].name[0]) ++players;
  return players;
}

bool log_on(session& s, choices& c) {
  const int players = players_named();
  const int who = c.below(players + 1) - 1;  // -1: the visitor
  s.log_on_as(who);
  s.main().menu_item(log_on_item).click();
  deliver_posted_events();
  s.note(who < 0 ? "as the visitor" : "as " + record_text(player_array[static_cast<std::size_t>(who)].name).to_utf8());
  return true;
}

// Advanced > Set Player Alliances: two players allied, or parted when they were.
bool set_alliances(session& s, choices& c) {
  const int players = players_named();
  if (players < 2) return false;
  const int a = c.below(players), b = (a + 1 + c.below(players - 1)) % players;
  const bool allied = !players_allied(a, b);
  const bool done = s.set_alliance_in_form(a, b, allied);
  s.note(record_text(player_array[static_cast<std::size_t>(a)].name).to_utf8() + (allied ? " allied with " : " parted from ") +
         record_text(player_array[static_cast<std::size_t>(b)].name).to_utf8() + (done ? "" : " (not done)"));
  return done;
}

// The toolbar's dice: a roll, recorded, its listing wiped so that no comment follows it.
// The program seeds its dice with the place the roll's record takes in the history and the
// clock, which differ between the plays once one holds the record of a Save As that the
// file opened in the other lacks, or once one started the program again; the generator is
// seeded from the action's choices after the roll, so that what both plays draw at random
// afterwards stays alike.
bool roll_dice(session& s, choices& c) {
  s.seam.on_form("RollDiceForm", [](FormDriver& f) {
    f["roll_now_button"].click();
    set_text(f["results_box"], "");
    f["done_button"].click();
  });
  s.main()["roll_die_button"].click();
  seed_random(static_cast<unsigned>(c.below(1 << 30)));
  return true;
}

// A text comment, from the toolbar.
bool comment(session& s, choices& c) {
  const std::string text = "Comment " + std::to_string(c.below(1000));
  s.seam.on_form("add_comment_form", [](FormDriver& f) {
    f["add_text_button"].click();
    f["done_button"].click();
  });
  s.seam.on_form("comment_text_form", [text](FormDriver& f) {
    f[f["enter_text_box"].visible() ? "enter_text_box" : "enter_text_box_wr"].type(text);
    f["cb_1"].click();
  });
  s.main()["comment_button"].click();
  s.note("\"" + text + "\"");
  return true;
}

bool save(session& s, choices& c) {
  const bool reopen = c.chance(70);
  if (!s.family_played(chain_family::dropped_free_records) && s.save_drops_records()) {
    s.save(false);
    s.note("(not reopened: the save drops free records)");
    return true;
  }
  s.save(reopen);
  return true;
}

// Whether the split play opens the game again after a save: the reopen drawn, unless the
// save would leave out free records the session holds while that family is kept out.
bool reopens_after_save(session& s, bool reopen, bool& dropping) {
  dropping = !s.family_played(chain_family::dropped_free_records) && s.save_drops_records();
  return reopen && !dropping;
}

// File > Save As, under the game's own name or another; the split play may open it again.
// Its record follows the file it writes, so the game opened again has no record of the save
// and Undo there takes back the action before it.
bool save_as(session& s, choices& c) {
  const bool reopen = c.chance(70);
  const int name = c.below(3);
  bool dropping = false;
  const bool reopens = reopens_after_save(s, reopen, dropping);
  const std::string file = name == 0 ? "CHAIN.OPS" : "CHAIN" + std::to_string(name + 1) + ".OPS";
  s.note("\"" + file + "\"" + (dropping ? " (not reopened: the save drops free records)" : ""));
  s.save_as(reopens, file);
  return true;
}

// File > Exit with the game saved when the program asks: the split play may leave and start
// the program again; no record tells of this save. A program started again seeds its
// generator from the clock: both plays seed it from the action's choices afterwards, so that
// what they draw at random stays alike.
bool save_on_exit(session& s, choices& c) {
  const bool reopen = c.chance(70);
  const unsigned seed = static_cast<unsigned>(c.below(1 << 30));
  bool dropping = false;
  s.save_on_exit(reopens_after_save(s, reopen, dropping));
  if (dropping) s.note("(not left: the save drops free records)");
  seed_random(seed);
  return true;
}

bool undo(session& s, choices& c) {
  if (!s.family_played(chain_family::undo_of_free_records) && s.undo_meets_free_record()) return false;
  if (!s.family_played(chain_family::card_play_undo) && last_record_code() == code_order_change &&
      (last_record_code(1) == code_deck || last_record_code(1) == code_hand))
    return false;
  if (!s.family_played(chain_family::undone_class_deletion) && last_record_code() == code_class_deleted) return false;
  if (!s.family_played(chain_family::pool_placing_undo_hidden) && last_record_is_pool_placing()) return false;
  if (!s.family_played(chain_family::deleted_pool_placing_undo) && last_record_places_from_a_deleted_pool()) return false;
  const bool view = c.chance(30);
  if (!s.main()["undo_button"].enabled()) return false;
  s.undo(view);
  if (view) s.note("(viewed first)");
  return true;
}

bool replay(session& s, choices&) {
  if (!s.family_played(chain_family::replay_of_later_records)) {
    // A deck made since the history began, or records added behind its header and moved
    // by an order change.
    const history_layout layout = read_history_layout(history_stream());
    if (history_holds_deck_record(records::deck_added::kind) ||
        (static_cast<int>(piece_array.size()) > layout.slot_count && history_holds(code_order_change)))
      return false;
  }
  if (!s.family_played(chain_family::shuffled_deck_replay) && history_holds_deck_record(records::deck_shuffled::kind))
    return false;
  s.replay_and_judge();
  return true;
}

}  // namespace

const std::vector<action_kind>& action_table() {
  static const std::vector<action_kind> table = {
      {"move", 14, move},
      {"combat", 5, combat},
      {"place new", 7, place_new},
      {"place from a pool", 4, place_from_pool},
      {"new pieces into a pool", 2, new_into_pool},
      {"remove", 6, remove},
      {"delete a pool", 1, delete_pool},
      {"delete a class", 2, delete_class},
      {"change a piece's value", 4, change_piece_value},
      {"change a class's value", 2, change_class_value},
      {"new class", 1, new_class},
      {"change a class's owner or hidden symbol", 2, change_class_owner_or_symbol},
      {"reorder pools", 1, reorder_pools},
      {"hide or reveal", 5, hide_or_reveal},
      {"flip a piece", 3, flip_piece},
      {"move to top of stack", 3, to_top_of_stack},
      {"set piece order", 3, set_piece_order},
      {"new deck", 3, new_deck},
      {"new hand", 3, new_hand},
      {"deal", 3, deal},
      {"play from a deck", 4, play_from_deck},
      {"play from a hand", 4, play_from_hand},
      {"card on the board", 4, board_card},
      {"hand card move", 4, hand_card_move},
      {"shuffle a deck", 1, shuffle_deck},
      {"delete a hand", 1, delete_hand},
      {"next turn", 2, next_turn},
      {"clear replay", 1, clear_replay},
      {"log on", 4, log_on},
      {"set alliances", 2, set_alliances},
      {"roll dice", 1, roll_dice},
      {"comment", 1, comment},
      {"save", 3, save},
      {"save as", 2, save_as},
      {"save on exit", 2, save_on_exit},
      {"undo", 9, undo},
      {"replay", 2, replay},
  };
  return table;
}

}  // namespace chains
