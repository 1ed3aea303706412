// What each player may see of a piece: the whole table of owners, allies, hidden-piece
// options, the GAMEMASTER, the visitor, nobody, pooled pieces and cards; then that a hidden
// piece reaches no other player by the drawn board, the piece box or the lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "board/board_render.h"
#include "board/board_state.h"
#include "board/cell_pieces.h"
#include "board/info_boxes.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/palette.h"
#include "data/players.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "data/status_dots.h"
#include "data/symbol_data.h"
#include "data/visibility.h"
#include "platform/wcanvas.h"
#include "players/players_services.h"
#include "tests/players/player_fixture.h"
#include "tests/support/board_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/test_records.h"
#include "tests/support/ui_test.h"
#include "tests/support/view_window.h"

namespace {

// The players: 0 owns the pieces, 1 is his ally, 2 is not, 3 is the GAMEMASTER.
constexpr int owner = 0, ally = 1, other = 2, gm = 3, visitor = -1, nobody = -2;
constexpr std::uint8_t H = player_uses_hidden, P = player_pieces_hidden;
constexpr std::int32_t class_symbol = 2, hidden_symbol = 5, stack_symbol = 6;
constexpr std::int32_t none = no_hidden_symbol, never_drawn = 30002, no_stack = 30001;
constexpr int board_cell = 14;

// A game of four players (0 and 1 allied) on a board of 120 cells, with one class of the
// owner and one piece of it; each case sets what it needs.
class VisibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_data();
    hex_count = 120;
    player_array.assign(5, player_struct{});
    const char* names[] = {"Blue", "Green", "Red", "Umpire"};
    for (int p = 0; p < 4; ++p) {
      set_text(player_array[static_cast<std::size_t>(p)].name, names[p]);
      player_array[static_cast<std::size_t>(p)].default_stack_symbol = no_stack;
    }
    player_array[gm].flags = player_gamemaster;
    alloc_alliance_matrix(5);
    set_alliance(owner, ally, true);

    class_array.assign(2, class_struct{});
    set_text(class_array[0].name, "Rifles");
    class_array[0].symbol = class_symbol;
    class_array[0].owner = owner;
    class_array[0].hidden_symbol = hidden_symbol;
    class_array[1].symbol = class_end;

    pool_array.assign(3, pool_struct{});
    std::memcpy(pool_array[0].name, "Reserve", 7);
    pool_array[0].piece_count = 1;
    pool_array[0].owner = owner;
    pool_array[1].piece_count = 1;
    pool_array[2].piece_count = pool_end;

    piece_array.assign(2, piece_struct{});
    set_text(piece_array[0].name, "7th Rifles");
    piece_array[0].class_index = 0;
    piece_array[0].location = board_cell;
    piece_array[1].location = location_end;
    piece_count = 1;
    current_player = nobody;
  }
  void TearDown() override {
    reset_game_data();
    reset_player_data();
  }
  static piece_struct& piece() { return piece_array[0]; }
};

std::string viewer_name(int viewer) {
  switch (viewer) {
    case owner: return "owner";
    case ally: return "ally";
    case other: return "other player";
    case gm: return "GAMEMASTER";
    case visitor: return "visitor";
    case nobody: return "nobody";
  }
  return std::to_string(viewer);
}

// ---- unit pieces -----------------------------------------------------------------------

struct unit_case {
  int viewer;
  std::uint8_t owner_flags;
  std::uint8_t class_owner;  // 0 the owner, or 200 / 201
  std::uint8_t hidden;
  bool pooled;
  std::int32_t hidden_symbol;
  std::int32_t default_stack;
  int level;         // piece_visibility
  int pooled_level;  // pooled_piece_visibility
  std::int32_t symbol;  // displayed_symbol
};

constexpr std::uint8_t mine = owner, all = owner_all_players, no_one = owner_no_players;

const unit_case unit_cases[] = {
    // Not hidden: everybody sees it on the board; in a pools-hidden owner's pool it is
    // unknown to every other player in every list, whatever its own state.
    {other, H | P, mine, 0, false, hidden_symbol, no_stack, 3, 0, class_symbol},
    {other, H | P, mine, 0, true, hidden_symbol, no_stack, 0, 0, class_symbol},
    {other, P, mine, 0, true, none, stack_symbol, 0, 0, class_symbol},
    {visitor, H | P, mine, 0, true, hidden_symbol, no_stack, 0, 0, class_symbol},
    {nobody, P, mine, 0, true, hidden_symbol, no_stack, 0, 0, class_symbol},
    {ally, H | P, mine, 0, true, hidden_symbol, no_stack, 0, 0, class_symbol},
    {gm, H | P, mine, 0, true, hidden_symbol, no_stack, 3, 3, class_symbol},
    {owner, H | P, mine, 0, true, hidden_symbol, no_stack, 3, 3, class_symbol},
    {other, H, mine, 0, true, hidden_symbol, no_stack, 3, 3, class_symbol},
    // Fully hidden on the board.
    {owner, H, mine, 2, false, hidden_symbol, no_stack, 3, 3, class_symbol},
    {gm, H, mine, 2, false, hidden_symbol, no_stack, 3, 3, class_symbol},
    {ally, H, mine, 2, false, hidden_symbol, no_stack, 3, 3, class_symbol},
    {other, H, mine, 2, false, hidden_symbol, no_stack, 1, 3, hidden_symbol},
    {visitor, H, mine, 2, false, hidden_symbol, no_stack, 1, 3, hidden_symbol},
    {nobody, H, mine, 2, false, hidden_symbol, no_stack, 1, 3, hidden_symbol},
    {other, H, mine, 2, false, none, stack_symbol, 1, 3, stack_symbol},
    {visitor, H, mine, 2, false, none, stack_symbol, 1, 3, stack_symbol},
    {other, H, mine, 2, false, none, no_stack, 0, 3, no_stack},
    {nobody, H, mine, 2, false, none, no_stack, 0, 3, no_stack},
    {other, H, mine, 2, false, never_drawn, stack_symbol, 0, 3, never_drawn},
    {ally, H, mine, 2, false, none, no_stack, 3, 3, class_symbol},
    // Info hidden: the class shows, the piece's values do not.
    {other, H, mine, 1, false, hidden_symbol, no_stack, 2, 3, class_symbol},
    {visitor, H, mine, 1, false, none, no_stack, 2, 3, class_symbol},
    {ally, H, mine, 1, false, hidden_symbol, no_stack, 3, 3, class_symbol},
    {gm, H, mine, 1, false, hidden_symbol, no_stack, 3, 3, class_symbol},
    // An owner who does not use hidden pieces hides nothing on the board.
    {other, 0, mine, 2, false, hidden_symbol, no_stack, 3, 3, class_symbol},
    {other, 0, mine, 1, false, hidden_symbol, no_stack, 3, 3, class_symbol},
    {visitor, P, mine, 2, false, none, no_stack, 3, 0, class_symbol},
    // Pieces of all players or of none are never hidden.
    {other, H | P, all, 2, false, none, no_stack, 3, 3, class_symbol},
    {nobody, H | P, no_one, 2, false, none, no_stack, 3, 3, class_symbol},
    {other, H | P, all, 2, true, none, no_stack, 3, 3, class_symbol},
    // In a force pool: only the pools-hidden flag counts, and allies are not told.
    {other, H | P, mine, 2, true, hidden_symbol, stack_symbol, 0, 0, hidden_symbol},
    {ally, H | P, mine, 2, true, hidden_symbol, stack_symbol, 0, 0, class_symbol},
    {visitor, P, mine, 1, true, hidden_symbol, no_stack, 0, 0, class_symbol},
    {nobody, P, mine, 2, true, hidden_symbol, no_stack, 0, 0, class_symbol},
    {gm, H | P, mine, 2, true, hidden_symbol, no_stack, 3, 3, class_symbol},
    {owner, H | P, mine, 2, true, hidden_symbol, no_stack, 3, 3, class_symbol},
    {other, H, mine, 2, true, none, no_stack, 3, 3, no_stack},
};

TEST_F(VisibilityTest, UnitPiecesFollowTheOwnerTheAlliesTheHiddenOptionsAndTheGamemaster) {
  for (const unit_case& c : unit_cases) {
    SCOPED_TRACE(viewer_name(c.viewer) + " flags " + std::to_string(c.owner_flags) + " class owner " +
                 std::to_string(c.class_owner) + " hidden " + std::to_string(c.hidden) + (c.pooled ? " pooled" : "") +
                 " hidden symbol " + std::to_string(c.hidden_symbol) + " stack " + std::to_string(c.default_stack));
    current_player = c.viewer;
    player_array[owner].flags = c.owner_flags;
    player_array[owner].default_stack_symbol = c.default_stack;
    class_array[0].owner = c.class_owner;
    class_array[0].hidden_symbol = c.hidden_symbol;
    piece().hidden = c.hidden;
    piece().flags = c.pooled ? flag_in_pool : 0;
    piece().location = c.pooled ? 0 : board_cell;
    EXPECT_EQ(piece_visibility(0), c.level);
    EXPECT_EQ(pooled_piece_visibility(0), c.pooled_level);
    EXPECT_EQ(displayed_symbol(0), c.symbol);
  }
}

TEST_F(VisibilityTest, TheVisitorAndNobodySeeWhatAnUnalliedPlayerSees) {
  // Every combination of the owner's options, the piece's state and where it is.
  for (std::uint8_t flags : {0, 1, 4, 5}) {
    for (std::uint8_t hidden : {0, 1, 2}) {
      for (bool pooled : {false, true}) {
        for (std::int32_t symbol : {none, hidden_symbol, never_drawn}) {
          for (std::int32_t stack : {no_stack, stack_symbol}) {
            player_array[owner].flags = flags;
            player_array[owner].default_stack_symbol = stack;
            class_array[0].hidden_symbol = symbol;
            piece().hidden = hidden;
            piece().flags = pooled ? flag_in_pool : 0;
            piece().location = pooled ? 0 : board_cell;
            current_player = other;
            const int level = piece_visibility(0), pooled_level = pooled_piece_visibility(0);
            const std::int32_t shown = displayed_symbol(0);
            for (int viewer : {visitor, nobody}) {
              current_player = viewer;
              SCOPED_TRACE(viewer_name(viewer) + " flags " + std::to_string(flags) + " hidden " +
                           std::to_string(hidden) + (pooled ? " pooled" : ""));
              EXPECT_EQ(piece_visibility(0), level);
              EXPECT_EQ(pooled_piece_visibility(0), pooled_level);
              EXPECT_EQ(displayed_symbol(0), shown);
            }
          }
        }
      }
    }
  }
}

TEST_F(VisibilityTest, APieceOfAFreeClassSlotShowsNoSymbol) {
  current_player = other;
  player_array[owner].flags = H;
  piece().hidden = fully_hidden;
  EXPECT_EQ(displayed_symbol(0), hidden_symbol);
  class_array[0].symbol = class_free;
  EXPECT_EQ(displayed_symbol(0), 0);
}

// A removed piece's record, or one whose pool or class was deleted, is nobody's to see,
// whatever the class in its slot says now: a piece never hidden, a card face up, and a
// freed piece that kept its in-pool flag (as a deleted class's pooled pieces do).
TEST_F(VisibilityTest, AFreeRecordIsSeenByNobody) {
  struct free_case {
    const char* what;
    bool card;
    std::uint8_t flags;
  };
  for (const free_case& c : {free_case{"a piece", false, 0}, free_case{"a piece still flagged as pooled", false, flag_in_pool},
                             free_case{"a card", true, 0}}) {
    for (const int viewer : {owner, ally, other, gm, visitor, nobody}) {
      SCOPED_TRACE(std::string(c.what) + " seen by " + viewer_name(viewer));
      current_player = viewer;
      piece().value_kinds[0] = c.card ? card_value_kind : value_kind_none;
      piece().hidden = not_hidden;
      piece().flags = c.flags;
      piece().location = c.flags ? 0 : board_cell;
      ASSERT_EQ(piece_visibility(0), 3) << "in the game";
      piece().location = location_free;
      EXPECT_EQ(piece_visibility(0), 0);
      EXPECT_EQ(pooled_piece_visibility(0), 0);
    }
  }
}

// ---- cards -----------------------------------------------------------------------------

enum card_place { on_board, in_hand, in_deck };

struct card_case {
  int viewer;
  card_place place;
  std::uint8_t face;            // 0 face up, else face down
  std::uint8_t container_owner;  // a player, 200 open to all, 201 hidden to all
  int level;
};

const card_case card_cases[] = {
    // On the board the face decides, for the GAMEMASTER and the owner too.
    {other, on_board, 0, mine, 3},
    {visitor, on_board, 0, mine, 3},
    {other, on_board, 2, mine, 1},
    {owner, on_board, 2, mine, 1},
    {gm, on_board, 1, mine, 1},
    // In a deck or hand: the container's owner sees it, whatever its face byte.
    {owner, in_hand, 2, mine, 3},
    {owner, in_deck, 2, mine, 3},
    {other, in_hand, 0, mine, 1},
    {other, in_deck, 0, mine, 1},
    {visitor, in_hand, 0, mine, 1},
    {nobody, in_deck, 0, mine, 1},
    {gm, in_hand, 0, mine, 1},
    {gm, in_deck, 0, mine, 1},
    // Allies see the owner's hands, never his decks.
    {ally, in_hand, 2, mine, 3},
    {ally, in_deck, 0, mine, 1},
    // Open to all and hidden to all.
    {visitor, in_hand, 2, all, 3},
    {nobody, in_deck, 2, all, 3},
    {owner, in_deck, 0, no_one, 1},
    {gm, in_hand, 0, no_one, 1},
};

TEST_F(VisibilityTest, CardsShowTheirFaceOnTheBoardAndTheirContainersOwnersRulesInDecksAndHands) {
  class_array[0].value_kinds[0] = card_value_kind;
  piece().value_kinds[0] = card_value_kind;
  player_array[owner].flags = H | P;
  for (const card_case& c : card_cases) {
    SCOPED_TRACE(viewer_name(c.viewer) + (c.place == on_board ? " board" : c.place == in_hand ? " hand" : " deck") +
                 " face " + std::to_string(c.face) + " container owner " + std::to_string(c.container_owner));
    current_player = c.viewer;
    piece().hidden = c.face;
    pool_array[1].kind = c.place == in_deck ? pool_kind_deck : pool_kind_hand;
    pool_array[1].owner = c.container_owner;
    piece().flags = c.place == on_board ? 0 : flag_in_pool;
    piece().location = c.place == on_board ? board_cell : 1;
    EXPECT_EQ(piece_visibility(0), c.level);
  }
}

// ---- damaged records -------------------------------------------------------------------

TEST_F(VisibilityTest, NumbersPointingPastTheirArraysShowLessAndReadNothingOutside) {
  player_array[owner].flags = H;
  piece().hidden = fully_hidden;
  class_array[0].hidden_symbol = none;
  player_array[owner].default_stack_symbol = stack_symbol;

  // A logged-on player past the alliance matrix is nobody's ally.
  current_player = ally;
  alliance_matrix.resize(1);
  EXPECT_EQ(piece_visibility(0), 1);
  EXPECT_EQ(displayed_symbol(0), stack_symbol);
  // An owner past the players has no flags: nothing of his is hidden.
  class_array[0].owner = 150;
  EXPECT_EQ(piece_visibility(0), 3);
  EXPECT_EQ(displayed_symbol(0), class_symbol);
  // A class index outside the class array: nothing to draw.
  piece().class_index = 9;
  EXPECT_EQ(displayed_symbol(0), no_piece_symbol);
  // A card whose container is not in the pool array shows its back.
  piece().class_index = 0;
  piece().value_kinds[0] = card_value_kind;
  piece().flags = flag_in_pool;
  piece().location = 40;
  EXPECT_EQ(piece_visibility(0), 1);
  // A piece index outside the piece array is not shown.
  EXPECT_EQ(piece_visibility(5), 0);
  EXPECT_EQ(pooled_piece_visibility(-1), 0);
}

// ---- a hidden piece reaches no other player --------------------------------------------

// The pieces of VisibilityTest on a drawn board of 12 by 10 square cells: the fixture
// symbol set's flat-coloured unit symbols, one symbol a cell, the middle zoom level, and a
// status dot on moved pieces.
class HiddenPieceTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    load_board_for_fixture_set({12, 10, 6, grid_squares}, {.terrain_count = 6, .unit_count = 8, .mask_count = 0});
    reset_game_data();
    for (std::uint8_t& layout : symbols_per_hex) layout = 1;
    show_pieces_markers = 1;
    zoom_level = 1;
    view_origin_hex = 0;
    status_dots = {};
    status_dots[0] = status_dot_struct{dot_moved, 1, 1, 1, {4, 8, 12}};

    player_array.assign(5, player_struct{});
    const char* names[] = {"Blue", "Green", "Red", "Umpire"};
    for (int p = 0; p < 4; ++p) {
      set_text(player_array[static_cast<std::size_t>(p)].name, names[p]);
      player_array[static_cast<std::size_t>(p)].default_stack_symbol = no_stack;
    }
    player_array[owner].flags = H | P;
    player_array[gm].flags = player_gamemaster;
    alloc_alliance_matrix(5);
    set_alliance(owner, ally, true);

    // 0 the owner's class (hidden symbol 5); 1 one without a hidden symbol; 2 a class of
    // all players whose own symbol is 5, the look-alike of a hidden piece; 3 a fort.
    class_array.assign(5, class_struct{});
    const struct {
      const char* name;
      std::int32_t symbol;
      std::uint8_t owner;
      std::int32_t hidden;
    } classes[] = {{"Rifles", class_symbol, owner, hidden_symbol},
                   {"Scouts", 3, owner, none},
                   {"Look-alike", hidden_symbol, owner_all_players, none},
                   {"Fort", 7, owner_all_players, none}};
    for (int c = 0; c < 4; ++c) {
      class_struct& k = class_array[static_cast<std::size_t>(c)];
      set_text(k.name, classes[c].name);
      k.symbol = classes[c].symbol;
      k.owner = classes[c].owner;
      k.hidden_symbol = classes[c].hidden;
      k.value_kinds[0] = value_kind_number;
      k.values[0][3] = 7;
    }
    class_array[4].symbol = class_end;

    pool_array.assign(2, pool_struct{});
    std::memcpy(pool_array[0].name, "Reserve", 7);
    pool_array[0].owner = owner;
    pool_array[1].piece_count = pool_end;
    // A friendly piece of all players beside the hidden one, so the cell is never empty.
    add_piece_at("Fort", 3, board_cell);
    pool_array[0].piece_count = 0;
  }
  void TearDown() override {
    reset_board_state();
    reset_game_data();
    reset_player_data();
    UiTest::TearDown();
  }

  static int add_piece_at(const char* name, int class_index, std::int32_t location, std::uint8_t hidden = not_hidden,
                          std::uint8_t flags = 0) {
    piece_struct p{};
    set_text(p.name, name);
    p.class_index = class_index;
    p.location = location;
    p.hidden = hidden;
    p.flags = flags;
    p.value_kinds[0] = value_kind_number;
    p.values[0][3] = 9;
    if (piece_array.empty() || piece_array.back().location != location_end) piece_array.push_back(piece_struct{});
    piece_array.back() = p;
    end_piece_array();
    rebuild_hex_piece_counts();
    return piece_count - 1;
  }
  static void remove_piece(int p) {
    piece_array.erase(piece_array.begin() + p);
    piece_count = static_cast<std::int32_t>(piece_array.size()) - 1;
    rebuild_hex_piece_counts();
  }

  // The whole view drawn for a viewer.
  WBitmap view_for(int viewer) {
    current_player = viewer;
    open_test_view(window, window_canvas, 320, 256);
    draw_board_view();
    return window;
  }
  // The names in the piece box's rows for the cell, as the viewer sees them.
  static std::vector<std::string> piece_box_for(int viewer, std::int32_t cell) {
    current_player = viewer;
    std::vector<std::string> rows;
    for (const listed_piece& row : list_hex_stack(cell).rows) {
      const piece_row_texts texts = piece_row_for(row.piece, row.visibility);
      rows.push_back(texts.name.str() + "|" + texts.class_name.str() + "|" + texts.piece_values.str());
    }
    return rows;
  }
  static std::vector<int> drawn_pieces_for(int viewer, std::int32_t cell) {
    current_player = viewer;
    const hex_piece_list list = collect_hex_pieces(cell);
    std::vector<int> pieces;
    for (int i = 0; i < list.count; ++i) pieces.push_back(list.entries[static_cast<std::size_t>(i)].piece);
    return pieces;
  }

  WBitmap window;
  WCanvas window_canvas;
};

TEST_F(HiddenPieceTest, AnInvisiblePieceLeavesTheOtherPlayersBoardAsIfItWereNotThere) {
  const WBitmap without = view_for(other);
  // Hidden, no hidden symbol, no default stack symbol: nothing to draw for the others. It
  // is drawn on top, where it would cover the fort.
  const int scout = add_piece_at("Scout Patrol", 1, board_cell, 2, flag_on_top | flag_moved);
  for (int viewer : {other, visitor, nobody}) {
    SCOPED_TRACE(viewer_name(viewer));
    const WBitmap seen = view_for(viewer);
    EXPECT_TRUE(region_equals(seen, {0, 0, 322, 258}, without, {0, 0}));
    dump_on_failure(seen, "invisible-" + viewer_name(viewer));
  }
  // Its owner, his ally and the GAMEMASTER see it drawn.
  for (int viewer : {owner, ally, gm}) {
    SCOPED_TRACE(viewer_name(viewer));
    EXPECT_FALSE(region_equals(view_for(viewer), {0, 0, 322, 258}, without, {0, 0}));
  }
  save_png(view_for(owner), test_output_folder() / "hidden-piece-owner.png");
  save_png(view_for(other), test_output_folder() / "hidden-piece-other.png");
  remove_piece(scout);
}

TEST_F(HiddenPieceTest, AHiddenPieceIsDrawnAsItsHiddenSymbolAndAnInfoHiddenOneWithoutItsDots) {
  // The others see the hidden symbol exactly as a piece whose own symbol it is.
  const int look_alike = add_piece_at("Decoy", 2, board_cell, 0, flag_on_top);
  const WBitmap expected = view_for(owner);
  remove_piece(look_alike);
  const int rifles = add_piece_at("7th Rifles", 0, board_cell, 2, flag_on_top | flag_moved);
  for (int viewer : {other, visitor}) {
    SCOPED_TRACE(viewer_name(viewer));
    EXPECT_TRUE(region_equals(view_for(viewer), {0, 0, 322, 258}, expected, {0, 0}));
  }
  EXPECT_FALSE(region_equals(view_for(owner), {0, 0, 322, 258}, expected, {0, 0})) << "its owner sees the rifles";

  // Info hidden: the class symbol, but no status dot, which would tell that it moved.
  piece_array[static_cast<std::size_t>(rifles)].hidden = information_hidden;
  piece_array[static_cast<std::size_t>(rifles)].flags = flag_on_top;
  const WBitmap unmoved = view_for(owner);
  piece_array[static_cast<std::size_t>(rifles)].flags = flag_on_top | flag_moved;
  EXPECT_TRUE(region_equals(view_for(other), {0, 0, 322, 258}, unmoved, {0, 0}));
  EXPECT_FALSE(region_equals(view_for(owner), {0, 0, 322, 258}, unmoved, {0, 0})) << "the owner sees the dot";
}

TEST_F(HiddenPieceTest, ThePieceBoxAndTheCellsListsNameAHiddenPieceOnlyToThoseWhoMaySeeIt) {
  const int scout = add_piece_at("Scout Patrol", 1, board_cell, 2);
  const int rifles = add_piece_at("7th Rifles", 0, board_cell, 2);
  const int sappers = add_piece_at("Sappers", 0, board_cell, 1);
  const int fort = 0;
  // What the others may know: the fort, the rifles as an unknown symbol, the sappers' class.
  const std::vector<std::string> others = {"Fort|Fort|9", "|Unknown/Hidden Piece|", "Unknown Piece|Rifles|"};
  for (int viewer : {other, visitor, nobody}) {
    SCOPED_TRACE(viewer_name(viewer));
    EXPECT_EQ(piece_box_for(viewer, board_cell), others);
    EXPECT_EQ(drawn_pieces_for(viewer, board_cell), (std::vector<int>{sappers, rifles, fort}));
  }
  const std::vector<std::string> everything = {"Fort|Fort|9", "Scout Patrol|Scouts|9", "7th Rifles|Rifles|9",
                                               "Sappers|Rifles|9"};
  for (int viewer : {owner, ally, gm}) {
    SCOPED_TRACE(viewer_name(viewer));
    EXPECT_EQ(piece_box_for(viewer, board_cell), everything);
    EXPECT_EQ(drawn_pieces_for(viewer, board_cell), (std::vector<int>{sappers, rifles, scout, fort}));
  }
}

TEST_F(HiddenPieceTest, APoolsHiddenOwnersPooledPiecesAreUnknownInEveryOtherPlayersPoolList) {
  const int reserve = add_piece_at("Old Guard", 0, 0, 0, flag_in_pool);
  pool_array[0].piece_count = 1;
  for (int viewer : {other, ally, visitor, nobody}) {
    current_player = viewer;
    EXPECT_EQ(piece_pool_list_text(reserve), "Unknown Blue  [Reserve]") << viewer_name(viewer);
  }
  for (int viewer : {owner, gm}) {
    current_player = viewer;
    EXPECT_EQ(piece_pool_list_text(reserve), "Old Guard  Rifles  [Reserve]") << viewer_name(viewer);
  }
  // Nor is a pooled piece ever drawn or listed on the cell whose index its pool has.
  for (int viewer : {owner, other}) {
    current_player = viewer;
    EXPECT_TRUE(list_hex_stack(0).rows.empty()) << viewer_name(viewer);
    EXPECT_TRUE(drawn_pieces_for(viewer, 0).empty()) << viewer_name(viewer);
  }
}

}  // namespace
