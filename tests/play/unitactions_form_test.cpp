// The piece-actions form through the seam: the rows as the logged-on player may see them,
// the marks and the first half second in which clicks count for nothing, what a double
// click opens, the row pop-up menu and its states, and the move it starts.
#include "play/unitactions_form.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/interaction.h"
#include "app/main_form.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "board/hex_geometry.h"
#include "board/view_scroll.h"
#include "data/board_data.h"
#include "data/card_faces.h"
#include "data/card_pictures.h"
#include "data/facing_sets.h"
#include "data/flips.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "history/history_services.h"
#include "data/history_walk.h"
#include "platform/qt/native.h"
#include "platform/wgrid.h"
#include "platform/wmessagebox.h"
#include "play/play_state.h"
#include "tests/play/piece_form_fixture.h"
#include "tests/support/record_bytes.h"
#include "tests/support/test_records.h"
#include "tests/support/view_window.h"
#include "tests/support/main_window_test.h"
#include "tests/support/ui_test.h"
#include "ui/dialog_values.h"

namespace {

const WString mark(std::string(1, static_cast<char>(187)));

// The cell whose pieces the form lists.
constexpr std::int32_t units_cell = 5;

// Two players who both use hidden pieces, Red logged on; four classes: Red's, Blue's with
// a hidden symbol, Blue's shown as nothing when hidden, and one open to all.
void make_piece_game() {
  reset_game_data();
  reset_player_data();
  reset_history_state();
  reset_play_state();
  reset_piece_form_state();
  class_array.clear();
  piece_array.clear();
  hex_count = 20;
  hex_piece_counts.assign(20, 0);
  const char* player_names[] = {"Red", "Blue", ""};
  for (const char* name : player_names) {
    player_struct p{};
    std::snprintf(p.name, sizeof p.name, "%s", name);
    p.default_stack_symbol = no_default_stack_symbol;
    p.flags = *name ? player_uses_hidden : 0;
    player_array.push_back(p);
  }
  current_player = 0;
  struct class_spec {
    const char* name;
    std::uint8_t owner;
    std::int32_t hidden_symbol;
  };
  const class_spec classes[] = {{"Infantry", 0, no_hidden_symbol},
                                {"Armour", 1, 3},
                                {"Spy", 1, class_free},
                                {"Supply", owner_all_players, no_hidden_symbol}};
  for (const class_spec& spec : classes) {
    class_struct c{};
    c.symbol = 1;
    std::snprintf(c.name, sizeof c.name, "%s", spec.name);
    c.owner = spec.owner;
    c.hidden_symbol = spec.hidden_symbol;
    class_array.push_back(c);
  }
  end_class_array();
  struct piece_spec {
    const char* name;
    int class_index;
    std::uint8_t hidden, flags;
    std::int32_t location;
  };
  const piece_spec pieces[] = {
      {"Red 1st", 0, 0, 0, units_cell},                                           // row 0: all of it
      {"Blue Tanks", 1, 1, 0, units_cell},                                        // row 1: its class
      {"Blue Recon", 1, 2, 0, units_cell},                                        // row 2: a symbol
      {"Blue Agent", 2, 2, 0, units_cell},                                        // nothing: no row
      {"Depot", 3, 0, flag_moved | flag_attacked | flag_defended, units_cell},  // row 3
      {"Pooled", 0, 0, flag_in_pool, units_cell},                                 // in a pool: no row
      {"Elsewhere", 0, 0, 0, units_cell + 1},
  };
  for (const piece_spec& spec : pieces) {
    piece_struct p{};
    std::snprintf(p.name, sizeof p.name, "%s", spec.name);
    p.class_index = spec.class_index;
    p.hidden = spec.hidden;
    p.flags = spec.flags;
    p.location = spec.location;
    piece_array.push_back(p);
    if (!(spec.flags & flag_in_pool)) ++hex_piece_counts[static_cast<std::size_t>(spec.location)];
  }
  end_piece_array();
  start_history();
}

using record_bytes::recorded_codes;

class PieceFormTest : public PieceFormFixture {
 protected:
  PieceFormTest() : PieceFormFixture(units_cell) {}
  void SetUp() override {
    PieceFormFixture::SetUp();
    make_piece_game();
    // The instructions were read and switched off earlier in the run.
    show_move_instructions = show_combat_instructions = 0;
  }

  // The first row alone marked, the button, then OK.
  void press_for_first_row(const char* button) {
    open_armed([button](FormDriver& f) {
      f.grid("grid").click(0, 1);
      f[button].click();
      f["ok_button"].click();
    });
  }

  static std::vector<int> marked_rows(FormDriver& f) {
    std::vector<int> rows;
    GridDriver g = f.grid("grid");
    for (int r = 0; r < g.rows(); ++r)
      if (g.cell(r, 0) == mark) rows.push_back(r);
    EXPECT_EQ(rows, g.selected()) << "the marked rows and the rows shown selected differ";
    return rows;
  }
};

TEST_F(PieceFormTest, ListsThePiecesAsThePlayerMaySeeThemAllMarked) {
  open([&](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Select Pieces For Action");
    GridDriver g = f.grid("grid");
    ASSERT_EQ(g.columns(), 7);
    const std::vector<WString> headers = {"", "Piece ID", "Class Type", "M/C/H", "Piece Values", "Class Values", "Player"};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(g.header(c), headers[static_cast<std::size_t>(c)]);
    // The agent Red may not see at all and the pooled piece have no row.
    ASSERT_EQ(g.rows(), 4);
    const std::vector<std::vector<WString>> expected = {
        {mark, "Red 1st", "Infantry", "", "Red"},
        {mark, "Unknown", "Armour", "h", "Blue"},
        {mark, "Unknown", "Unknown/Hidden", "H", "Blue"},
        {mark, "Depot", "Supply", "MAD", "All"},
    };
    for (int r = 0; r < 4; ++r) {
      const auto& row = expected[static_cast<std::size_t>(r)];
      EXPECT_EQ(g.cell(r, 0), row[0]) << "row " << r;
      EXPECT_EQ(g.cell(r, 1), row[1]) << "row " << r;
      EXPECT_EQ(g.cell(r, 2), row[2]) << "row " << r;
      EXPECT_EQ(g.cell(r, 3), row[3]) << "row " << r;
      EXPECT_EQ(g.cell(r, 6), row[4]) << "row " << r;
    }
    EXPECT_EQ(marked_rows(f), (std::vector<int>{0, 1, 2, 3}));
    for (const char* b : {"flip_button", "move_button", "attack_button", "defend_button", "add_unit_button",
                          "remove_unit_button", "sort_button"})
      EXPECT_TRUE(f[b].visible()) << b;
    f["ok_button"].click();
  });
  EXPECT_EQ(listed_pieces[0], 0);
  EXPECT_EQ(listed_pieces[5], -1) << "the pooled piece is listed";
}

TEST_F(PieceFormTest, WhatTheButtonsOfferFollowsWhatThePlayerSees) {
  struct button_case {
    const char* what;
    std::function<void()> arrange;
    std::vector<const char*> shown;
  };
  const std::vector<const char*> all = {"flip_button", "move_button", "attack_button", "defend_button",
                                        "add_unit_button", "remove_unit_button", "sort_button"};
  const std::vector<button_case> cases = {
      {"only unidentified pieces: no flip",
       [] {
         for (piece_struct& p : piece_array)
           if (p.location == units_cell && p.class_index != 2) {
             p.class_index = 1;
             p.hidden = fully_hidden;
           }
       },
       {"move_button", "attack_button", "defend_button", "add_unit_button", "remove_unit_button", "sort_button"}},
      {"one row: no sort",
       [] {
         for (std::size_t p = 1; p + 1 < piece_array.size(); ++p) piece_array[p].location = units_cell + 2;
         hex_piece_counts[units_cell] = 1;
       },
       {"flip_button", "move_button", "attack_button", "defend_button", "add_unit_button", "remove_unit_button"}},
      {"nothing the player sees: add alone",
       [] {
         for (std::size_t p = 0; p + 1 < piece_array.size(); ++p)
           if (piece_array[p].class_index != 2) piece_array[p].location = units_cell + 2;
         hex_piece_counts[units_cell] = 1;
       },
       {"add_unit_button"}},
      {"while moving: nothing starts here", [this] { state_ = moving; }, {"sort_button"}},
      {"while picking a combat: no flip, no move and no restacking", [this] { state_ = combat_pick; },
       {"attack_button", "defend_button", "add_unit_button", "remove_unit_button"}},
  };
  for (const button_case& c : cases) {
    SCOPED_TRACE(c.what);
    make_piece_game();
    state_ = normal;
    c.arrange();
    open([&](FormDriver& f) {
      for (const char* b : all) {
        const bool expected = std::find(c.shown.begin(), c.shown.end(), std::string_view(b)) != c.shown.end();
        EXPECT_EQ(f[b].visible(), expected) << b;
      }
      f["ok_button"].click();
    });
  }
}

TEST_F(PieceFormTest, ClicksCountOnlyAfterTheFirstHalfSecond) {
  dialog_result = -77;
  open([&](FormDriver& f) {
    GridDriver g = f.grid("grid");
    g.click(1, 1);
    g.double_click(2, 1);
    seam.advance_ms(499);
    g.click(1, 1);
    EXPECT_EQ(marked_rows(f), (std::vector<int>{0, 1, 2, 3})) << "a click before the form was armed counted";
    EXPECT_EQ(dialog_result, -77) << "a double click before the form was armed opened an editor";
    seam.advance_ms(1);
    g.click(1, 1);
    EXPECT_EQ(marked_rows(f), (std::vector<int>{1}));
    f["ok_button"].click();
  });
}

TEST_F(PieceFormTest, TheFirstClickMarksOneRowAndLaterClicksInvertRows) {
  open_armed([&](FormDriver& f) {
    GridDriver g = f.grid("grid");
    g.click(2, 3);
    EXPECT_EQ(marked_rows(f), (std::vector<int>{2}));
    g.click(0, 1);
    EXPECT_EQ(marked_rows(f), (std::vector<int>{0, 2}));
    g.click(2, 1);
    EXPECT_EQ(marked_rows(f), (std::vector<int>{0}));
    g.click(-1, 2);  // the header marks nothing
    EXPECT_EQ(marked_rows(f), (std::vector<int>{0}));
    g.click(0, 1);
    EXPECT_TRUE(marked_rows(f).empty());
    for (const char* b : {"flip_button", "move_button", "attack_button", "defend_button", "remove_unit_button"})
      EXPECT_FALSE(f[b].visible()) << b << " offered with no row marked";
    f["sel_all_button"].click();
    EXPECT_EQ(marked_rows(f), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(f["move_button"].visible());
    f["ok_button"].click();
  });
}

// A double click opens the piece's editor or its class's, as far as the player may see
// them, and leaves the marks as they were before it.
TEST_F(PieceFormTest, ADoubleClickOpensWhatItsColumnShowsAndKeepsTheMarks) {
  enum opens { nothing, piece_editor, class_editor };
  struct double_case {
    const char* what;
    bool first_click;  // the double click is the form's first click
    int row, column;
    opens opened;
    int index;         // the piece or the class it opens
  };
  const double_case cases[] = {
      {"a piece's name opens the piece", true, 0, 1, piece_editor, 0},
      {"its values open the piece too", false, 3, 4, piece_editor, 4},
      {"class values open the class", false, 1, 5, class_editor, 1},
      {"the player column opens the class", true, 3, 6, class_editor, 3},
      {"a piece seen as its class only opens nothing", false, 1, 1, nothing, 0},
      {"an unidentified piece's class opens nothing", false, 2, 5, nothing, 0},
  };
  for (const double_case& c : cases) {
    SCOPED_TRACE(c.what);
    make_piece_game();
    dialog_result = -77;
    const std::size_t boxes = seam.boxes().size();
    // The class editor opens on the class and, with no piece symbols in this game, says so
    // and closes again.
    if (c.opened == class_editor) seam.answer(WMessageBox::IdOK, WString("Symbol Error"));
    // The piece editor opens on the piece and is cancelled.
    WString edited_name;
    if (c.opened == piece_editor)
      seam.on_form("edit_unit_data_form", [&](FormDriver& f) {
        EXPECT_EQ(f.caption(), "Edit Existing Piece Values and Information");
        edited_name = f["namebox"].text();
        f["cancel_button"].click();
      });
    open_armed([&](FormDriver& f) {
      GridDriver g = f.grid("grid");
      if (!c.first_click) {
        g.click(0, 1);
        g.click(3, 1);
      }
      const std::vector<int> before = marked_rows(f);
      g.double_click(c.row, c.column);
      if (c.opened == piece_editor) {
        EXPECT_EQ(dialog_result, c.index);
        EXPECT_EQ(edited_name, record_text(piece_array[static_cast<std::size_t>(c.index)].name));
      }
      if (c.opened == nothing) {
        EXPECT_EQ(dialog_result, -77);
      }
      EXPECT_EQ(seam.boxes().size(), boxes + (c.opened == class_editor ? 1 : 0));
      EXPECT_EQ(marked_rows(f), before);
      f["ok_button"].click();
    });
  }
}

// With a class that has a facing set the grid shows the Facing column; a double click on
// it opens the facing form of a piece the player may see whole, and its choice shows.
TEST_F(PieceFormTest, ADoubleClickOnTheFacingColumnSetsThePiecesFacing) {
  facing_set_struct arrows{};
  std::snprintf(arrows.name, sizeof arrows.name, "%s", "Arrows");
  arrows.direction = 1;
  facing_set_array = {arrows, facing_set_struct{}};
  class_array[0].facing_set = 1;
  class_array[1].facing_set = 1;
  grid_type = grid_hex_columns;
  game_changed = 0;
  seam.on_form("set_unit_facing_form", [&](FormDriver& f) {
    EXPECT_EQ(dialog_result, 0);
    EXPECT_EQ(f["label_2"].text(), "Facing Style:\n\rSide Only");
    f["frame_1"].mouse_down({100, 0});  // the north side
    f["ok"].click();
  });
  open_armed([&](FormDriver& f) {
    GridDriver g = f.grid("grid");
    ASSERT_EQ(g.columns(), 8);
    EXPECT_EQ(g.header(1), "Facing");
    g.double_click(0, 1);
    EXPECT_EQ(g.cell(0, 1), facing_text(10));
    // A piece seen as its class only keeps its facing to itself.
    g.double_click(1, 1);
    f["ok_button"].click();
  });
  EXPECT_EQ(piece_array[0].facing, 10);
  EXPECT_EQ(piece_array[1].facing, 0);
  EXPECT_EQ(game_changed, 1);
}

TEST_F(PieceFormTest, MoveMakesTheMarkedPiecesTheMoversAndStartsThePath) {
  show_move_instructions = 1;
  seam.on_form("additional_instruction_form", [](FormDriver& f) { f["cb_1"].click(); });
  open_armed([&](FormDriver& f) {
    GridDriver g = f.grid("grid");
    g.click(3, 1);
    g.click(2, 1);
    f["move_button"].click();
    EXPECT_FALSE(f.form().is_open());
  });
  EXPECT_EQ(state_, moving);
  EXPECT_EQ(moving_pieces[1], 2);
  EXPECT_EQ(moving_pieces[2], 4);
  EXPECT_EQ(moving_pieces[3], -1);
  EXPECT_EQ(move_path[0], units_cell);
  EXPECT_EQ(move_path[1], location_end);
  EXPECT_TRUE(recorded_codes().empty()) << "the move button records nothing itself";
  EXPECT_EQ(instruction_mode, 3) << "the move's instructions are shown";
  EXPECT_EQ(show_move_instructions, 0) << "closed with the box ticked: not shown again";
}

TEST_F(PieceFormTest, MoveAtOnceTakesEveryPieceThePlayerSees) {
  open([&](FormDriver& f) { f["move_button"].click(); });
  EXPECT_EQ(state_, moving);
  EXPECT_EQ((std::vector<std::int32_t>(moving_pieces.begin() + 1, moving_pieces.begin() + 6)),
            (std::vector<std::int32_t>{0, 1, 2, 4, -1}));
}

TEST_F(PieceFormTest, MoveTakesAtMost499Pieces) {
  piece_array.pop_back();
  for (int i = 0; i < 600; ++i) {
    piece_struct p{};
    std::snprintf(p.name, sizeof p.name, "Extra %d", i);
    p.class_index = 3;
    p.location = units_cell;
    piece_array.push_back(p);
  }
  end_piece_array();
  rebuild_hex_piece_counts();  // the crowded cell counts every piece on it
  open([&](FormDriver& f) { f["move_button"].click(); });
  // The pieces seen are 0, 1, 2 and 4, then the extras from index 7 on: the 499th is 501.
  EXPECT_EQ(moving_pieces[5], 7);
  EXPECT_EQ(moving_pieces[499], 501);
  EXPECT_EQ(moving_pieces[500], -1);
}

// ---- the row pop-up menu ---------------------------------------------------------------

struct menu_state {
  bool hidden_items, to_top;
  int checked;  // the hidden state item with the check mark; -1 none
};

menu_state state_of(const PopupMenuRecord& menu) {
  menu_state s{true, false, -1};
  for (int id : {piece_menu_not_hidden, piece_menu_info_hidden, piece_menu_fully_hidden, piece_menu_for_all})
    if (!menu.item(id) || !menu.item(id)->enabled) s.hidden_items = false;
  for (int h = 0; h < 3; ++h)
    if (menu.item(piece_menu_not_hidden + h) && menu.item(piece_menu_not_hidden + h)->checked) s.checked = h;
  s.to_top = menu.item(piece_menu_to_top) && menu.item(piece_menu_to_top)->enabled;
  return s;
}

TEST_F(PieceFormTest, ThePopUpOffersTheHiddenStatesOnlyToThoseWhoMaySetThem) {
  struct popup_case {
    const char* what;
    int player;
    int row;
    bool hidden_items, to_top;
    int checked;
  };
  const popup_case cases[] = {
      {"Red's own piece", 0, 0, true, true, 0},
      {"Blue's piece, for Red", 0, 1, false, true, -1},
      {"Blue's piece, for Blue", 1, 1, true, true, 1},
      {"a class open to all", 0, 3, false, true, -1},
      {"below the last row: no piece to act on", 0, 6, false, false, -1},
  };
  for (const popup_case& c : cases) {
    SCOPED_TRACE(c.what);
    make_piece_game();
    current_player = c.player;
    open_armed([&](FormDriver& f) {
      const std::size_t seen = seam.menus().size();
      seam.dismiss();
      f.grid("grid").right_click(c.row);
      ASSERT_EQ(seam.menus().size(), seen + 1);
      const PopupMenuRecord& menu = seam.menus().back();
      EXPECT_EQ(menu.name, "ID_unitactions_RMB");
      const menu_state s = state_of(menu);
      EXPECT_EQ(s.hidden_items, c.hidden_items);
      EXPECT_EQ(s.to_top, c.to_top);
      if (c.hidden_items) {
        EXPECT_EQ(s.checked, c.checked);
      }
      // The row right-clicked ends marked, the others as they were.
      if (c.row < 4) {
        EXPECT_NE(f.grid("grid").cell(c.row, 0), "");
      }
      f["ok_button"].click();
    });
  }
}

TEST_F(PieceFormTest, WhoMaySetHiddenStates) {
  // Red (0) uses hidden pieces, Blue (1) too; a third player has no flags at all.
  player_array.insert(player_array.end() - 1, player_array[0]);
  std::snprintf(player_array[2].name, sizeof player_array[2].name, "Green");
  player_array[2].flags = 0;
  struct owner_case {
    int viewer;
    bool gamemaster;
    int owner;
    bool allowed;
  };
  const owner_case cases[] = {
      {0, false, 0, true},     {0, false, 1, false},   {1, false, 1, true},
      {0, true, 1, true},      {0, true, 2, false},    {2, false, 2, false},
      {0, true, 200, false},   {0, true, 201, false},  {0, true, 250, false},
      {-1, false, 0, false},   {-1, false, 201, false}, {201, false, 201, false},
  };
  for (const owner_case& c : cases) {
    current_player = c.viewer;
    player_array[0].flags = player_uses_hidden | (c.gamemaster ? player_gamemaster : 0);
    EXPECT_EQ(may_set_hidden_state(c.owner), c.allowed)
        << "viewer " << c.viewer << (c.gamemaster ? " (game master)" : "") << ", owner " << c.owner;
  }
}

TEST_F(PieceFormTest, AHiddenStateFromThePopUpIsSetShownAndRecorded) {
  open_armed([&](FormDriver& f) {
    GridDriver g = f.grid("grid");
    seam.choose(piece_menu_fully_hidden);
    g.right_click(0);
    EXPECT_EQ(piece_array[0].hidden, 2);
    EXPECT_EQ(g.cell(0, 3), "H");
    EXPECT_EQ(piece_array[4].hidden, 0) << "another piece changed";
    f["ok_button"].click();
  });
  EXPECT_EQ(recorded_codes(), (std::vector<int>{13}));
}

TEST_F(PieceFormTest, ChangeForAllReopensTheMenuAndThenActsOnEveryRowThePlayerMayChange) {
  open_armed([&](FormDriver& f) {
    seam.choose(piece_menu_for_all);
    seam.choose(piece_menu_info_hidden);
    f.grid("grid").right_click(0);
    ASSERT_EQ(seam.menus().size(), 2u);
    EXPECT_FALSE(seam.menus()[0].item(piece_menu_for_all)->checked);
    EXPECT_TRUE(seam.menus()[1].item(piece_menu_for_all)->checked);
    f["ok_button"].click();
  });
  // Red's own piece alone: Blue's pieces and the depot open to all keep their states, as
  // does the agent Red cannot see.
  const int hidden_after[] = {1, 1, 2, 2, 0};
  for (int p = 0; p < 5; ++p) EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].hidden, hidden_after[p]) << "piece " << p;
  EXPECT_EQ(recorded_codes(), (std::vector<int>{13}));
  EXPECT_EQ(piece_form_state.change_for_all, 1) << "the check mark is kept for the next opening";
}

// "Change For All Pieces" changes only the rows whose pieces the logged-on player may
// change one by one: his own, or every player's who uses hidden pieces for a game master;
// never a class open to all. One record each, in row order.
TEST_F(PieceFormTest, ChangeForAllLeavesThePiecesThePlayerMayNotChange) {
  struct for_all_case {
    const char* what;
    int player;
    bool gamemaster;
    const char* clicked;            // the name in the row right-clicked
    std::vector<int> changed;       // the pieces that get state 0, in row order
  };
  const for_all_case cases[] = {
      {"Red: his own piece", 0, false, "Red 1st", {0}},
      {"Blue: her pieces, the agent Red cannot see among them", 1, false, "Blue Tanks", {1, 2, 3}},
      {"a game master: every player's, not the depot open to all", 0, true, "Red 1st", {0, 1, 2, 3}},
  };
  for (const for_all_case& c : cases) {
    SCOPED_TRACE(c.what);
    make_piece_game();
    current_player = c.player;
    if (c.gamemaster) player_array[0].flags |= player_gamemaster;
    // Every piece starts hidden in a way the change is seen on.
    for (std::size_t p = 0; p < 5; ++p) piece_array[p].hidden = piece_array[p].hidden == 0 ? 1 : piece_array[p].hidden;
    std::vector<std::uint8_t> before;
    for (std::size_t p = 0; p < 5; ++p) before.push_back(piece_array[p].hidden);
    const std::size_t mark = record_bytes::history_mark();
    piece_form_state.change_for_all = 1;
    open_armed([&](FormDriver& f) {
      GridDriver g = f.grid("grid");
      int row = -1;
      for (int r = 0; r < g.rows() && row < 0; ++r)
        if (g.cell(r, 1) == c.clicked) row = r;
      ASSERT_GE(row, 0);
      seam.choose(piece_menu_not_hidden);
      g.right_click(row);
      f["ok_button"].click();
    });
    record_bytes::bytes expected;
    for (int p : c.changed) {
      const record_bytes::bytes one = record_bytes::record(253, 13, c.player, record_bytes::num(p), before[static_cast<std::size_t>(p)], 0);
      expected.insert(expected.end(), one.begin(), one.end());
    }
    EXPECT_EQ(record_bytes::history_since(mark), expected);
    for (int p = 0; p < 5; ++p) {
      const bool changed = std::find(c.changed.begin(), c.changed.end(), p) != c.changed.end();
      EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].hidden, changed ? 0 : before[static_cast<std::size_t>(p)])
          << "piece " << p;
    }
  }
}

TEST_F(PieceFormTest, MoveToTopPutsThePieceFirstOnItsCell) {
  open_armed([&](FormDriver& f) {
    GridDriver g = f.grid("grid");
    seam.choose(piece_menu_to_top);
    g.right_click(3);
    EXPECT_EQ(g.cell(0, 1), "Depot");
    EXPECT_EQ(g.cell(1, 1), "Red 1st");
    f["ok_button"].click();
  });
  EXPECT_EQ(record_text(piece_array[0].name), "Depot");
  EXPECT_EQ(record_text(piece_array[1].name), "Red 1st");
  EXPECT_EQ(recorded_codes(), (std::vector<int>{18}));
}

// The right button on Flip flips the marked pieces back by their pair, or says that no
// class flips to theirs.
TEST_F(PieceFormTest, TheRightButtonOnFlipFlipsBack) {
  flip_def_array = {{3, 0}, {30000, 0}};  // Supply flips to Infantry
  seam.answer(WMessageBox::IdOK, WString("Flip Definition Not Found"));
  open_armed([&](FormDriver& f) {
    GridDriver g = f.grid("grid");
    g.click(0, 1);  // Red 1st, Infantry: flips back to Supply
    g.click(3, 1);  // and Depot, Supply: no class flips to it
    f["flip_button"].press(ControlDriver::Right);
    f["flip_button"].release(ControlDriver::Right);
    f["ok_button"].click();
  });
  EXPECT_EQ(piece_array[0].class_index, 3);
  EXPECT_EQ(piece_array[4].class_index, 3);
  ASSERT_FALSE(seam.boxes().empty());
  EXPECT_EQ(seam.boxes().back().text, "No piece class was found that 'flips' to: Supply  \n\rOperation cancelled.  ");
  EXPECT_EQ(recorded_codes(), (std::vector<int>{4}));
}

// Without a pair the user is asked by the class's name: Yes opens the flip editor, No the
// class picker for a one-time change.
TEST_F(PieceFormTest, FlippingWithoutAPairAsksForOne) {
  unit_symbol_count = 4;
  flip_def_array = {{30000, 0}};
  seam.answer(WMessageBox::IdNo, WString("Infantry"));
  seam.on_form("get_unit_class", [](FormDriver& f) {
    for (int r = 0; r < f["lb_1"].rows(); ++r)
      if (f["lb_1"].row(r).str().rfind("Supply", 0) == 0) f["lb_1"].select_row(r);
    f["select_button"].click();
  });
  press_for_first_row("flip_button");
  ASSERT_FALSE(seam.boxes().empty());
  EXPECT_EQ(seam.boxes().back().text, "Would you like to add a permanent flip definition for:\n\rInfantry\n\r"
                                      "(Selecting 'No' changes the class as a one-time event)");
  EXPECT_EQ(piece_array[0].class_index, 3) << "changed once, by the picker";
  EXPECT_EQ(recorded_codes(), (std::vector<int>{4}));

  seam.answer(WMessageBox::IdYes, WString("Supply"));
  seam.on_form("edit_flip_def", [](FormDriver& f) { f["cancel_button"].click(); });
  press_for_first_row("flip_button");
  EXPECT_NE(std::find(seam.forms_run().begin(), seam.forms_run().end(), "edit_flip_def"), seam.forms_run().end());
  EXPECT_EQ(recorded_codes(), (std::vector<int>{4})) << "no pair was made: nothing more changed";
}

// Remove works on a list of its own: a combat's picks in the movers' list stay.
TEST_F(PieceFormTest, RemoveRecordsEachPieceAndKeepsACombatsPicks) {
  moving_pieces[1] = 6;
  moving_pieces[2] = -1;
  seam.on_form("remove_unit_to_form", [](FormDriver& f) {
    f["remove_button"].pick();
    f["cb_2"].click();
  });
  press_for_first_row("remove_unit_button");
  EXPECT_EQ(recorded_codes(), (std::vector<int>{23}));
  EXPECT_EQ(moving_pieces[1], 6);
  EXPECT_EQ(moving_pieces[2], -1);
}

TEST_F(PieceFormTest, RemoveIntoAPoolPutsThePieceThereAndRecordsWhere) {
  const pool_struct reserve = test_pool("Red Reserve", 0, 0);
  pool_struct end = pool_array.back();
  end.piece_count = pool_end;
  pool_array = {reserve, end};
  const std::size_t mark_at = history_buffer.size() - 1;
  seam.on_form("remove_unit_to_form", [](FormDriver& f) {
    f["place_to_pool_button"].pick();
    f["pool_list"].select_row(0);
    f["cb_2"].click();
  });
  press_for_first_row("remove_unit_button");
  EXPECT_EQ(recorded_codes(), (std::vector<int>{23}));
  const piece_struct& red = piece_array[0];
  EXPECT_TRUE(red.flags & flag_in_pool);
  EXPECT_EQ(red.location, 0);
  EXPECT_EQ(pool_array[0].piece_count, 1);
  EXPECT_EQ(hex_piece_counts[units_cell], 4);
  // The record says the piece went into a pool, and which: the byte after its cell, then
  // the pool's number.
  const std::vector<std::uint8_t> record(history_buffer.begin() + static_cast<std::ptrdiff_t>(mark_at),
                                         history_buffer.end() - 1);
  ASSERT_GE(record.size(), 3u + 4 * 2 + 1 + 2);
  EXPECT_EQ(record[1], 23);
  EXPECT_EQ(record[3 + 4 * 2], 1) << "into a pool";
  EXPECT_EQ(record[3 + 4 * 2 + 1], 0);
  EXPECT_EQ(record[3 + 4 * 2 + 2], 0) << "pool 0";
}

TEST_F(PieceFormTest, TheFormRemembersWhereItWasLeftAndTheAutoCloseTick) {
  open([&](FormDriver& f) {
    f["auto_close"].toggle();
    f.form().move_to(40, 30);
    f["ok_button"].click();
  });
  EXPECT_EQ(piece_form_state.auto_close, 1);
  EXPECT_EQ(piece_form_state.placed.left, 40);
  EXPECT_EQ(piece_form_state.placed.top, 30);
  open([&](FormDriver& f) {
    EXPECT_TRUE(f["auto_close"].checked());
    EXPECT_EQ(f.form().left(), 40);
    EXPECT_EQ(f.form().top(), 30);
    f["ok_button"].click();
  });
}

// The grid's column widths, as they show.
std::vector<int> column_widths(FormDriver& f) {
  const auto* grid = static_cast<const WGrid*>(f["grid"].control());
  std::vector<int> widths;
  for (int c = 0; c < grid->columns(); ++c) widths.push_back(grid->column_width(c));
  return widths;
}

TEST_F(PieceFormTest, ColumnWidthsStayAsTheUserLeftThemAcrossOpenings) {
  std::vector<int> first;
  open([&](FormDriver& f) {
    first = column_widths(f);
    f["ok_button"].click();
  });
  ASSERT_EQ(first.size(), 7u);
  for (int opening = 2; opening <= 7; ++opening)
    open([&](FormDriver& f) {
      EXPECT_EQ(column_widths(f), first) << "opening " << opening << ": the Player column keeps its width";
      f["ok_button"].click();
    });

  // The user drags the Class Type column narrower and the Player column wider.
  std::vector<int> left;
  open([&](FormDriver& f) {
    QHeaderView* header = qobject_cast<QTableWidget*>(qt_widget(*f["grid"].control()))->horizontalHeader();
    header->resizeSection(2, first[2] - 30);
    header->resizeSection(6, first[6] + 50);
    left = column_widths(f);
    f["ok_button"].click();
  });
  ASSERT_EQ(left[2], first[2] - 30);
  for (int opening = 1; opening <= 3; ++opening)
    open([&](FormDriver& f) {
      EXPECT_EQ(column_widths(f), left) << "opening " << opening << " after the user's change";
      f["ok_button"].click();
    });
}

// ---- cards on the cell ----------------------------------------------------------------------

constexpr std::int32_t cards_cell = 7;

// The piece game with the card back and a card class of a card set, open to all as every
// card class is, and three cards on a cell of their own: one face down of that class, and
// two flipped to Blue's Armour, one face down, one face up. The set's pictures are not
// loaded: a card flipped to a class of pieces borrows no back from it.
class PieceFormCardsTest : public PieceFormFixture {
 protected:
  static constexpr int armour = 1, card_back = 4, card_class = 5;
  PieceFormCardsTest() : PieceFormFixture(cards_cell) {}
  void SetUp() override {
    PieceFormFixture::SetUp();
    make_piece_game();
    for (const char* name : {"Back", "Ace"}) {
      class_struct card{};
      std::snprintf(card.name, sizeof card.name, "%s", name);
      card.owner = owner_all_players;
      card.value_kinds[0] = card_value_kind;
      class_array.insert(class_array.end() - 1, card);
    }
    ASSERT_EQ(record_text(class_array[card_class].name), "Ace");
    deck_back_class[0] = card_back;
    piece_array.pop_back();
    const struct {
      const char* name;
      int class_index;
      std::uint8_t face;
    } cards[] = {{"Ace", card_class, card_face_down}, {"Flipped Down", armour, card_face_down}, {"Flipped Up", armour, card_face_up}};
    for (const auto& c : cards) {
      piece_struct p{};
      std::snprintf(p.name, sizeof p.name, "%s", c.name);
      p.class_index = c.class_index;
      p.value_kinds[0] = card_value_kind;
      p.hidden = c.face;
      p.location = cards_cell;
      piece_array.push_back(p);
      ++hex_piece_counts[cards_cell];
    }
    end_piece_array();
  }
  void TearDown() override {
    reset_card_pictures();
    PieceFormFixture::TearDown();
  }
};

// A card's face decides what anybody sees of it, the owner of the class it was flipped to
// too: face down it says what every face-down card says, owned by all, never whose class
// its face is; face up it is that class's piece, its owner named.
TEST_F(PieceFormCardsTest, AFaceDownCardNamesNoOwnerWhateverClassItWasFlippedTo) {
  const std::vector<std::vector<WString>> expected = {
      {"Unknown", "Unknown/Hidden", "H", "All"},
      {"Unknown", "Unknown/Hidden", "H", "All"},
      {"Flipped Up", "Armour", "", "Blue"},
  };
  for (const int viewer : {0, 1, static_cast<int>(visitor_logged_on)}) {
    SCOPED_TRACE("viewer " + std::to_string(viewer));
    current_player = viewer;
    open([&](FormDriver& f) {
      GridDriver g = f.grid("grid");
      ASSERT_EQ(g.rows(), 3);
      for (int r = 0; r < 3; ++r) {
        const std::vector<WString> row = {g.cell(r, 1), g.cell(r, 2), g.cell(r, 3), g.cell(r, 6)};
        EXPECT_EQ(row, expected[static_cast<std::size_t>(r)]) << "row " << r;
      }
      f["ok_button"].click();
    });
  }
}

// ---- decisions ---------------------------------------------------------------------------

TEST(PieceFormRows, MovedCombatAndHiddenLetters) {
  struct letters_case {
    std::uint8_t flags, hidden;
    const char* text;
  };
  const letters_case cases[] = {
      {0, 0, ""},
      {flag_moved | flag_attacked | flag_defended, 0, "MAD"},
      {flag_moved | flag_defended, 0, "MD"},
      {flag_attacked, 0, "  A"},
      {flag_attacked | flag_defended, 0, "  D"},
      {flag_moved, 1, "Mh"},
      {0, 2, "H"},
      {flag_in_pool | flag_on_top, 7, "H"},
  };
  for (const letters_case& c : cases)
    EXPECT_EQ(move_combat_hidden_text(c.flags, c.hidden), c.text) << int(c.flags) << "/" << int(c.hidden);
}

TEST(PieceFormRows, FacingTexts) {
  struct facing_case {
    int facing;
    const char* text;
  };
  const facing_case cases[] = {
      {0, "None"}, {1, "  N "},   {10, "  N "},  {40, " *N "},  {5, " *NE "}, {30, "  NE "},
      {2, "  E "}, {21, " *E "},  {45, " *NW "}, {15, "  NW "}, {9, " *"},    {16, "  "},
      {255, " *"},
  };
  for (const facing_case& c : cases) EXPECT_EQ(facing_text(static_cast<std::uint8_t>(c.facing)), c.text) << c.facing;
}

TEST(PieceFormColumns, SharesOfTheWidthAndRememberedWidths) {
  std::array<int, 8> none = {-1, -1, -1, -1, -1, -1, -1, -1};
  // 621 pixels: each column its share, the last the rest less the scroll bar. The shares
  // are single-precision: 15/621 of 621 comes out just below 15 and is cut to 14.
  EXPECT_EQ(piece_form_column_widths(621, false, none), (std::vector<int>{14, 113, 123, 45, 123, 123, 62}));
  EXPECT_EQ(piece_form_column_widths(621, true, none), (std::vector<int>{14, 43, 103, 118, 45, 113, 113, 54}));

  // Remembered widths keep their width and share what is left over.
  std::array<int, 8> kept = {20, 200, -1, -1, -1, -1, -1, -1};
  const std::vector<int> widths = piece_form_column_widths(621, false, kept);
  EXPECT_EQ(widths[0], 20 + static_cast<int>(401 * (15.0f / 621)));
  EXPECT_EQ(widths[1], 200 + static_cast<int>(401 * (113.0f / 621)));
  EXPECT_EQ(widths[2], 123);
  EXPECT_EQ(kept[1], 200);

  // Every width remembered, as the user left them at this grid width: they stay, whatever
  // they add up to; a grid grown since shares its growth, the last column the rest.
  const std::array<int, 8> left = {14, 100, 150, 45, 123, 90, 40, -1};
  std::array<int, 8> as_left = left;
  EXPECT_EQ(piece_form_column_widths(621, false, as_left, 621), (std::vector<int>{14, 100, 150, 45, 123, 90, 40}));
  const std::vector<int> grown = piece_form_column_widths(721, false, as_left, 621);
  EXPECT_EQ(grown[1], 100 + static_cast<int>(100 * (113.0f / 621)));
  EXPECT_EQ(std::accumulate(grown.begin(), grown.end(), 0), 562 + 100) << "the columns take the growth whole";
  EXPECT_EQ(as_left, left);

  // Remembered widths wider than the grid are all forgotten.
  std::array<int, 8> too_wide = {400, 400, -1, -1, -1, -1, -1, -1};
  EXPECT_EQ(piece_form_column_widths(621, false, too_wide), (std::vector<int>{14, 113, 123, 45, 123, 123, 62}));
  EXPECT_EQ(too_wide, none);
}

// ---- from the map ----------------------------------------------------------------------

class PieceFormOnMapTest : public MainWindowTest {
 protected:
  static WPoint point_in(std::int32_t cell) { return point_in_cell(cell); }
};

// A click on a cell opens the form for its pieces; the marked ones become the movers and
// the main window is moving them.
TEST_F(PieceFormOnMapTest, AClickOnACellOpensItsPiecesAndMoveStartsTheMove) {
  main_form& form = open_with_game();
  reset_piece_form_state();
  show_move_instructions = 0;  // read and switched off earlier in the run
  zoom_level = 0;
  view_origin_hex = 0;
  show_game_view(form);
  // Two of the fixture game's pieces on a cell near the view's corner.
  const std::int32_t cell = 2 * map_columns + 2;
  int placed = 0;
  for (std::size_t p = 0; p + 1 < piece_array.size() && placed < 2; ++p) {
    piece_struct& piece = piece_array[p];
    if (piece.location < hex_count && !(piece.flags & flag_in_pool) && piece.hidden == 0 &&
        piece.value_kinds[0] != card_value_kind) {
      piece.location = cell;
      ++placed;
    }
  }
  ASSERT_EQ(placed, 2);
  rebuild_hex_piece_counts();
  const WPoint at = point_in(cell);
  int rows = 0;
  seam.on_form("unitactions", [&](FormDriver& f) {
    seam.advance_ms(500);
    GridDriver g = f.grid("grid");
    rows = g.rows();
    ASSERT_GE(rows, 1);
    g.click(rows - 1, 1);
    f["move_button"].click();
  });
  FormDriver(form)["mapscreen_frame"].click_at(at);
  EXPECT_EQ(interaction_state, moving);
  EXPECT_EQ(move_path[0], cell);
  EXPECT_EQ(move_path[1], location_end);
  ASSERT_GE(moving_pieces[1], 0);
  EXPECT_EQ(piece_array[static_cast<std::size_t>(moving_pieces[1])].location, cell);
  EXPECT_EQ(moving_pieces[2], -1);
  EXPECT_EQ(rows, 2);
  EXPECT_TRUE(form.ok_button->enabled());
}

}  // namespace
