// Taking pieces off the board through the removal form: what it lists, the looks of its
// lists, the choice it hands back, what it refuses, what it remembers from one removal to
// the next, and the map's "Remove All Pieces" under each setting of the two preferences.
#include "play/remove_unit_to_form.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/main_form.h"
#include "board/board_state.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "history/history_services.h"
#include "platform/wcontrols.h"
#include "platform/wmessagebox.h"
#include "play/play_state.h"
#include "tests/play/form_rows.h"
#include "tests/support/record_bytes.h"
#include "tests/support/game_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/main_window_test.h"
#include "tests/support/test_records.h"
#include "tests/support/ui_test.h"

namespace {

using namespace record_bytes;

constexpr std::int32_t board_cell = 5;

// Pools of the small game, in array order.
constexpr int red_reserve = 0, blue_reserve = 1, empty_pool = 2, red_hand = 3;
// Pieces of the small game.
constexpr int red_1st = 0, red_2nd = 1;
constexpr int picked_reserve = 4;  // the third piece of the Red reserve, picked for placing

constexpr WColor white{255, 255, 255}, dark_blue{0, 0, 128}, tool_tip{255, 255, 225}, dark_red{128, 0, 0},
    light_grey{192, 192, 192}, grey{128, 128, 128};

piece_struct make_piece(const char* name, int class_index, std::int32_t location, std::uint8_t flags = 0) {
  piece_struct p{};
  std::snprintf(p.name, sizeof p.name, "%s", name);
  p.class_index = class_index;
  p.location = location;
  p.flags = flags;
  // Values 4 and "INF": the piece's line shows them as "4-INF".
  p.value_kinds[0] = value_kind_number;
  p.values[0][3] = 4;
  p.value_kinds[1] = value_kind_text;
  std::memcpy(p.values[1], "INF", 3);
  return p;
}

// Red logged on; Blue keeps the pieces of his pools from the others. Two Red pieces on a
// cell; a Red reserve of three (one of them picked for placing), a Blue reserve of two,
// an empty pool and a Red card hand holding one card.
void make_small_game() {
  reset_game_data();
  reset_player_data();
  reset_history_state();
  reset_play_state();
  reset_removal_form_state();
  hex_count = 20;
  hex_piece_counts.assign(20, 0);
  struct named_player {
    const char* name;
    std::uint8_t flags;
  };
  player_array.clear();
  for (const named_player& entry : {named_player{"Red", 0}, named_player{"Blue", player_pieces_hidden},
                                   named_player{"", 0}}) {
    player_struct p{};
    std::snprintf(p.name, sizeof p.name, "%s", entry.name);
    p.flags = entry.flags;
    p.default_stack_symbol = no_default_stack_symbol;
    player_array.push_back(p);
  }
  current_player = 0;
  struct named_class {
    const char* name;
    std::uint8_t owner;
  };
  class_array.clear();
  for (const named_class& entry : {named_class{"Infantry", 0}, named_class{"Armour", 1}}) {
    class_struct c{};
    c.symbol = 1;
    std::snprintf(c.name, sizeof c.name, "%s", entry.name);
    c.owner = entry.owner;
    c.hidden_symbol = no_hidden_symbol;
    class_array.push_back(c);
  }
  end_class_array();

  piece_array = {
      make_piece("Red 1st", 0, board_cell),
      make_piece("Red 2nd", 0, board_cell),
      make_piece("Red Guard", 0, red_reserve, flag_in_pool),
      make_piece("Blue Tanks", 1, blue_reserve, flag_in_pool),
      make_piece("Red Picked", 0, red_reserve, flag_in_pool),
      make_piece("Blue Scouts", 1, blue_reserve, flag_in_pool),
      make_piece("Red Militia", 0, red_reserve, flag_in_pool),
      make_piece("Red Card", 0, red_hand, flag_in_pool),
  };
  piece_array[7].value_kinds[0] = card_value_kind;
  piece_array.push_back(make_piece("", 0, location_end));
  piece_count = static_cast<std::int32_t>(piece_array.size()) - 1;
  hex_piece_counts[board_cell] = 2;
  pool_array = {test_pool("Red Reserve", 0, owner_all_players, 3), test_pool("Blue Reserve", 1, owner_all_players, 2),
                test_pool("Empty Pool", 0), test_pool("Red Hand", pool_kind_hand, owner_all_players, 1),
                test_pool("", 0, owner_all_players, pool_end)};
  placement_list = {{1, picked_reserve, 0}, {-1, -1, 0}};
  listed_pieces.fill(-1);
  listed_pieces[0] = red_1st;
  listed_pieces[1] = red_2nd;
  start_history();
  game_changed = 0;
}

// The removal record of a piece as it stands before it goes: mark, code 23, hidden state,
// piece, class, the class's symbol, the cell it leaves, how it goes (0 deleted, 1 into a
// pool), the pool, and the zero-ended names of the piece and its class.
bytes removal_record(int p, int how, int pool) {
  const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
  const class_struct& c = class_array[static_cast<std::size_t>(piece.class_index)];
  bytes out = {253, 23, piece.hidden};
  for (int n : {p, piece.class_index, c.symbol, piece.location}) {
    const bytes digits = num(n);
    out.insert(out.end(), digits.begin(), digits.end());
  }
  out.push_back(static_cast<std::uint8_t>(how));
  const bytes pool_digits = num(pool);
  out.insert(out.end(), pool_digits.begin(), pool_digits.end());
  for (const char* name : {piece.name, c.name}) {
    const std::size_t length = strnlen(name, 25);
    out.insert(out.end(), name, name + length);
    if (length < 25) out.push_back(0);
  }
  return out;
}

// The history after the mark `from`, without its end mark.
bytes history_since(std::size_t from) {
  return bytes(history_buffer.begin() + static_cast<std::ptrdiff_t>(from), history_buffer.end() - 1);
}

struct list_look {
  WColor back, ink;
  friend bool operator==(const list_look&, const list_look&) = default;
};
list_look look_of(FormDriver& f, const char* list) {
  const WControl* c = f[list].control();
  return {c->back_color(), c->fore_color()};
}
std::ostream& operator<<(std::ostream& out, const list_look& look) {
  return out << describe(look.back) << " on " << describe(look.ink);
}

class RemovalFormTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    reset_preferences();
    make_small_game();
  }
  void TearDown() override {
    reset_preferences();
    reset_removal_form_state();
    UiTest::TearDown();
  }

  // Takes the piece off the board with the script acting in the form.
  void remove(int p, std::function<void(FormDriver&)> script) {
    seam.on_form("remove_unit_to_form", std::move(script));
    remove_piece_from_board(p);
  }
};

TEST_F(RemovalFormTest, ListsThePoolsWithWhatThePlayerMaySeeOfThem) {
  remove(red_1st, [&](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Remove From Board Options");
    EXPECT_EQ(f["unit_text"].text(), "Red 1st  Infantry");
    EXPECT_EQ(f["cb_2"].text(), "Remove Now!");
    EXPECT_EQ(f["cb_1"].text(), "Cancel");
    // The two buttons say what they do; neither carries a tool-tip.
    EXPECT_EQ(f["cb_2"].control()->tool_tip(), "");
    EXPECT_EQ(f["cb_1"].control()->tool_tip(), "");
    EXPECT_EQ(f["remove_button"].text(), "Remove piece from the game. ");
    EXPECT_EQ(f["place_to_pool_button"].text(), "Remove piece to a force pool (below). ");
    EXPECT_EQ(f["label_1"].text(), "Pieces in selected pool:");
    EXPECT_EQ(f["label_2"].text(), "Select force pool:");
    // The picked piece is not counted; Blue's pieces are not shown to Red; the card is.
    EXPECT_EQ(rows_of(f, "pool_list"), (std::vector<WString>{"Red Reserve  (2 pieces)", "Blue Reserve  (Unknown)",
                                                            "Empty Pool  (Empty)", "Red Hand  (1 pieces)"}));
    save_form_picture(f.form(), "remove_unit_to_form-listed");
    struct pool_case {
      int row;
      std::vector<WString> pieces;
    };
    const pool_case cases[] = {
        // The piece list shows the picked piece too: it is still in the pool.
        {red_reserve, {"Red Guard  Infantry  4-INF", "Red Picked  Infantry  4-INF", "Red Militia  Infantry  4-INF"}},
        {blue_reserve, {}},
        {empty_pool, {}},
        {red_hand, {}},  // a hand's cards are not listed
    };
    for (const pool_case& c : cases) {
      SCOPED_TRACE(c.row);
      f["pool_list"].select_row(c.row);
      EXPECT_EQ(rows_of(f, "piece_list"), c.pieces);
    }
    f["pool_list"].select_row(red_reserve);
    save_form_picture(f.form(), "remove_unit_to_form-pool");
    f["cb_1"].click();
  });
}

TEST_F(RemovalFormTest, ThePieceListStopsAtThePoolsCountAndAWholeLineShowsEveryValue) {
  pool_array[red_reserve].piece_count = 2;  // a count behind its pieces: the list keeps to it
  piece_array[2].value_kinds[5] = value_kind_yes_no;  // a yes/no after two empty slots
  piece_array[2].values[5][0] = 1;
  EXPECT_EQ(piece_line_text(2), "Red Guard  Infantry  4-INF-Yes");
  EXPECT_EQ(piece_line_text(piece_count), "") << "the end record has no line";
  remove(red_1st, [&](FormDriver& f) {
    f["pool_list"].select_row(red_reserve);
    EXPECT_EQ(rows_of(f, "piece_list"), (std::vector<WString>{"Red Guard  Infantry  4-INF-Yes",
                                                             "Red Picked  Infantry  4-INF"}));
    // The list only shows: a click on a row selects nothing.
    f["piece_list"].select_row(1);
    EXPECT_EQ(f["piece_list"].selected(), -1);
    f["cb_1"].click();
  });
}

// A free slot's count bounds nothing: the pieces a saved game still has naming the slot are
// listed under it, every one.
TEST_F(RemovalFormTest, AFreeSlotListsEveryPieceThatStillNamesIt) {
  pool_array[red_reserve].piece_count = pool_free;
  remove(red_1st, [&](FormDriver& f) {
    f["pool_list"].select_row(red_reserve);
    EXPECT_EQ(rows_of(f, "piece_list"), (std::vector<WString>{"Red Guard  Infantry  4-INF", "Red Picked  Infantry  4-INF",
                                                             "Red Militia  Infantry  4-INF"}));
    f["cb_1"].click();
  });
}

TEST_F(RemovalFormTest, TheListsAreGreyedUnlessThePieceIsToGoIntoAPool) {
  const list_look pools_active{white, dark_blue}, pieces_active{tool_tip, dark_red}, greyed{light_grey, grey};
  remove(red_1st, [&](FormDriver& f) {
    EXPECT_TRUE(f["remove_button"].checked());
    EXPECT_FALSE(f["place_to_pool_button"].checked());
    EXPECT_EQ(f["pool_list"].selected(), -1);
    EXPECT_EQ(look_of(f, "pool_list"), greyed);
    EXPECT_EQ(look_of(f, "piece_list"), greyed);

    // Picking a pool chooses the pool option.
    f["pool_list"].select_row(blue_reserve);
    EXPECT_TRUE(f["place_to_pool_button"].checked());
    EXPECT_EQ(look_of(f, "pool_list"), pools_active);
    EXPECT_EQ(look_of(f, "piece_list"), pieces_active);

    // Back to deleting: greyed, and no pool stays chosen.
    f["remove_button"].pick();
    EXPECT_EQ(f["pool_list"].selected(), -1);
    EXPECT_EQ(look_of(f, "pool_list"), greyed);
    EXPECT_EQ(look_of(f, "piece_list"), greyed);

    // The pool option without a pool takes the first.
    f["place_to_pool_button"].pick();
    EXPECT_EQ(f["pool_list"].selected(), 0);
    EXPECT_EQ(rows_of(f, "piece_list").size(), 3u);
    EXPECT_EQ(look_of(f, "pool_list"), pools_active);
    f["pool_list"].select_row(empty_pool);
    f["place_to_pool_button"].pick();
    EXPECT_EQ(f["pool_list"].selected(), empty_pool) << "a chosen pool stays chosen";
    f["cb_1"].click();
  });
}

// What each way out of the form does with the piece, the history and what the form keeps
// for next time.
TEST_F(RemovalFormTest, EachWayOutHandsBackItsChoice) {
  struct way_out {
    const char* what;
    std::function<void(FormDriver&)> act;
    int choice;      // remove_choice after the form
    int pool;        // where the piece went: -1 deleted, -2 stayed on the board
    bool to_pool_last;
  };
  const std::vector<way_out> cases = {
      {"Remove Now! with the delete option", [](FormDriver& f) { f["cb_2"].click(); }, 0, -1, false},
      {"Remove Now! into the empty pool",
       [](FormDriver& f) {
         f["pool_list"].select_row(empty_pool);
         f["cb_2"].click();
       },
       1, empty_pool, true},
      {"Cancel after choosing a pool",
       [](FormDriver& f) {
         f["pool_list"].select_row(empty_pool);
         f["cb_1"].click();
       },
       3, -2, false},
      {"the close box after choosing a pool",
       [](FormDriver& f) {
         f["pool_list"].select_row(red_reserve);
         f.close_box();
       },
       3, -2, false},
      {"Escape", [](FormDriver& f) { f.press_key(VK_ESCAPE); }, 3, -2, false},
  };
  for (const way_out& c : cases) {
    SCOPED_TRACE(c.what);
    make_small_game();
    const std::size_t mark = history_buffer.size() - 1;
    const bytes expected = c.pool == -2 ? bytes{} : removal_record(red_1st, c.choice, c.pool < 0 ? 0 : c.pool);
    remove(red_1st, [&](FormDriver& f) {
      c.act(f);
      EXPECT_FALSE(f.form().is_open());
    });
    EXPECT_EQ(remove_choice, c.choice);
    // A deletion goes with pool 0, not with the pool the form held while it was open.
    if (c.choice != 3) {
      EXPECT_EQ(remove_target_pool, c.pool < 0 ? 0 : c.pool);
    }
    EXPECT_EQ(history_since(mark), expected) << "the removal record, written before the piece changed";
    const piece_struct& piece = piece_array[red_1st];
    if (c.pool == -2) {
      EXPECT_EQ(piece.location, board_cell);
      EXPECT_EQ(hex_piece_counts[board_cell], 2);
      EXPECT_EQ(listed_pieces[0], red_1st);
      EXPECT_EQ(game_changed, 0) << "a cancelled removal changed the game";
    } else {
      EXPECT_EQ(piece.location, c.pool == -1 ? location_free : c.pool);
      EXPECT_EQ((piece.flags & flag_in_pool) != 0, c.pool >= 0);
      EXPECT_EQ(hex_piece_counts[board_cell], 1);
      EXPECT_EQ(listed_pieces[0], red_2nd) << "the piece is still listed";
      EXPECT_EQ(game_changed, 1);
    }
    if (c.pool >= 0) {
      EXPECT_EQ(pool_array[static_cast<std::size_t>(c.pool)].piece_count, 1);
    }
    EXPECT_EQ(removal_form_state.to_pool_last != 0, c.to_pool_last);
  }
}

// Only a force pool takes a piece: the form says why it cannot go elsewhere and stays open.
TEST_F(RemovalFormTest, RemoveNowIntoAPoolNeedsAForcePoolChosen) {
  struct refusal {
    const char* what;
    std::function<void()> arrange;
    std::function<void(FormDriver&)> choose;
    WString caption, text;
  };
  const std::vector<refusal> cases = {
      {"a card hand", [] {}, [](FormDriver& f) { f["pool_list"].select_row(red_hand); }, "Not a Force Pool",
       "\"Red Hand\" is a card hand or deck, which holds cards only. \n\rSelect a force pool for the piece."},
      {"a free slot (a pool deleted before the game was saved)",
       [] { pool_array[empty_pool].piece_count = pool_free; },
       [](FormDriver& f) {
         EXPECT_EQ(f["pool_list"].row(empty_pool), "Empty Pool  (Unknown)");
         f["pool_list"].select_row(empty_pool);
       },
       "Not a Force Pool",
       "\"Empty Pool\" is a pool deleted before the game was saved. \n\rSelect a force pool for the piece."},
      {"a pool of no known kind", [] { pool_array[empty_pool].kind = 7; },
       [](FormDriver& f) { f["pool_list"].select_row(empty_pool); }, "Not a Force Pool",
       "\"Empty Pool\" is of no kind that holds pieces. \n\rSelect a force pool for the piece."},
      {"no pool at all", [] { pool_array = {test_pool("", 0, owner_all_players, pool_end)}; },
       [](FormDriver& f) { f["place_to_pool_button"].pick(); }, "No Force Pool Selected",
       "Select the force pool the piece is to go into, \n\ror choose to remove it from the game."},
      {"the remembered pool is gone",
       [] {
         auto_remove_to_pool = 1;
         removal_form_state.pool_row = 7;
       },
       [](FormDriver& f) { EXPECT_EQ(f["pool_list"].selected(), -1); }, "No Force Pool Selected",
       "Select the force pool the piece is to go into, \n\ror choose to remove it from the game."},
  };
  for (const refusal& c : cases) {
    SCOPED_TRACE(c.what);
    make_small_game();
    reset_preferences();
    c.arrange();
    const std::size_t mark = history_buffer.size() - 1;
    const std::size_t boxes = seam.boxes().size();
    const bytes expected = removal_record(red_1st, 0, 0);
    seam.answer(WMessageBox::IdOK, c.caption);
    remove(red_1st, [&](FormDriver& f) {
      c.choose(f);
      f["cb_2"].click();
      EXPECT_TRUE(f.form().is_open()) << "the form closed on a refused pool";
      EXPECT_TRUE(f["place_to_pool_button"].checked());
      // The user gives up on the pool and deletes the piece.
      f["remove_button"].pick();
      f["cb_2"].click();
    });
    ASSERT_EQ(seam.boxes().size(), boxes + 1);
    EXPECT_EQ(seam.boxes().back().text, c.text);
    EXPECT_EQ(remove_choice, 0);
    EXPECT_EQ(history_since(mark), expected);
    EXPECT_EQ(piece_array[red_1st].location, location_free);
    EXPECT_EQ(pool_array[0].piece_count, c.what == std::string("no pool at all") ? pool_end : 3);
  }
}

// A pool holds at most 29,999 pieces: a count of 30,000 would make it the pool list's end,
// and the pools after it would be lost. A full pool is refused like a card hand, and the
// form stays open for another choice.
TEST_F(RemovalFormTest, AFullPoolIsRefusedWithANoticeAndAnotherPoolTakesThePiece) {
  pool_array[red_reserve].piece_count = pool_end - 1;  // the Red Reserve record counts 29,999 pieces
  const std::size_t mark = history_buffer.size() - 1;
  seam.answer(WMessageBox::IdOK, WString("Pool Full"));
  remove(red_1st, [&](FormDriver& f) {
    f["pool_list"].select_row(red_reserve);
    f["cb_2"].click();
    EXPECT_TRUE(f.form().is_open()) << "the form closed on a full pool";
    EXPECT_EQ(pool_array[red_reserve].piece_count, pool_end - 1);
    EXPECT_EQ(history_since(mark), bytes{});
    f["pool_list"].select_row(empty_pool);
    f["cb_2"].click();
  });
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].caption, "Pool Full");
  EXPECT_EQ(seam.boxes()[0].text,
            "The pool  Red Reserve  holds 29999 pieces.  A pool can hold no more than 29999,  \n\rso no more "
            "pieces can be put into it.");
  EXPECT_EQ(remove_choice, 1);
  EXPECT_EQ(remove_target_pool, empty_pool);
  EXPECT_EQ(piece_array[red_1st].location, empty_pool);
  EXPECT_EQ(pool_array[empty_pool].piece_count, 1);
  EXPECT_EQ(pool_array[red_reserve].piece_count, pool_end - 1);
  EXPECT_EQ(pool_records(), 4) << "every pool is still there";
}

TEST_F(RemovalFormTest, TheNextOpeningOffersThePoolOfTheLastRemovalIntoAPool) {
  remove(red_1st, [](FormDriver& f) {
    f["pool_list"].select_row(empty_pool);
    f["cb_2"].click();
  });
  // The preferences still ask without the pool option: the last choice decides.
  remove(red_2nd, [](FormDriver& f) {
    EXPECT_TRUE(f["place_to_pool_button"].checked());
    EXPECT_EQ(f["pool_list"].selected(), empty_pool);
    EXPECT_EQ(rows_of(f, "pool_list")[empty_pool], "Empty Pool  (1 pieces)");
    EXPECT_EQ(rows_of(f, "piece_list"), (std::vector<WString>{"Red 1st  Infantry  4-INF"}));
    EXPECT_EQ(look_of(f, "pool_list"), (list_look{white, dark_blue}));
    f["cb_2"].click();
  });
  EXPECT_EQ(piece_array[red_2nd].location, empty_pool);
  EXPECT_EQ(pool_array[empty_pool].piece_count, 2);
  EXPECT_EQ(hex_piece_counts[board_cell], 0);
}

TEST_F(RemovalFormTest, TheFormOpensWhereTheUserLeftIt) {
  WRect left_at;
  remove(red_1st, [&](FormDriver& f) {
    f.form().move(40, 50, f.form().width() + 30, f.form().height() + 20);
    left_at = f.form().rect();
    f["cb_1"].click();
  });
  remove(red_1st, [&](FormDriver& f) {
    EXPECT_EQ(f.form().rect().left, left_at.left);
    EXPECT_EQ(f.form().rect().top, left_at.top);
    f.close_box();
  });
}

// A pooled piece whose editor deletes it leaves its pool, not a cell of the board.
TEST_F(RemovalFormTest, DeletingAPooledPieceLowersItsPoolsCountNotACells) {
  ask_remove_to_pool = 0;
  hex_piece_counts[red_reserve] = 1;  // a cell whose index is the pool's
  remove_piece_from_board(2);
  EXPECT_EQ(piece_array[2].location, location_free);
  EXPECT_EQ(piece_array[2].flags & flag_in_pool, 0);
  EXPECT_EQ(pool_array[red_reserve].piece_count, 2);
  EXPECT_EQ(hex_piece_counts[red_reserve], 1);
}

// ---- through the map's "Remove All Pieces" ---------------------------------------------------

class RemoveAllPiecesTest : public MainWindowTest {
 protected:
  static constexpr int stack_cell = 14;  // of the fixture game: two pieces the player sees
  static constexpr int remove_all_item = 10001;

  void TearDown() override {
    reset_preferences();
    reset_removal_form_state();
    MainWindowTest::TearDown();
  }

  void remove_all(main_form& form) {
    selected_hex = stack_cell;
    seam.choose(remove_all_item);
    form.right_button_menu->show(form);
  }
};

TEST_F(RemoveAllPiecesTest, ThePreferencesDecideWhetherAndHowTheFormAsks) {
  enum ending { deleted, pooled, stayed };
  struct preference_case {
    const char* what;
    std::uint8_t ask, automatic;
    std::uint8_t to_pool_last;
    std::int32_t pool_row;
    std::function<void(FormDriver&)> act;  // null: no form is to open
    bool opens_on_pool;                    // the pool option set as the form opens
    int shown_row;                         // the pool row selected as it opens
    ending end;
    int pool;
  };
  auto remove_now = [](FormDriver& f) { f["cb_2"].click(); };
  const std::vector<preference_case> cases = {
      {"both off: deleted at once", 0, 0, 0, 0, nullptr, false, -1, deleted, 0},
      {"ask: the delete option", 1, 0, 0, 0, remove_now, false, -1, deleted, 0},
      {"ask after a removal into pool 1", 1, 0, 1, 1, remove_now, true, 1, pooled, 1},
      {"auto at first: pool row 0", 0, 1, 0, 0, remove_now, true, 0, pooled, 0},
      {"auto with the last pool 1", 1, 1, 0, 1, remove_now, true, 1, pooled, 1},
      {"auto, then Cancel", 0, 1, 0, 1, [](FormDriver& f) { f["cb_1"].click(); }, true, 1, stayed, 0},
      {"auto, then the close box", 0, 1, 1, 1, [](FormDriver& f) { f.close_box(); }, true, 1, stayed, 0},
  };
  main_form& form = open_with_game();
  for (const preference_case& c : cases) {
    SCOPED_TRACE(c.what);
    make_test_game();
    rebuild_hex_piece_counts();
    ask_remove_to_pool = c.ask;
    auto_remove_to_pool = c.automatic;
    removal_form_state.to_pool_last = c.to_pool_last;
    removal_form_state.pool_row = c.pool_row;
    // A pool left from an earlier removal must not count for this one.
    remove_choice = 1;
    remove_target_pool = 0;

    std::vector<int> on_cell;
    for (int p = 0; p < piece_count; ++p)
      if (piece_array[static_cast<std::size_t>(p)].location == stack_cell &&
          !(piece_array[static_cast<std::size_t>(p)].flags & flag_in_pool))
        on_cell.push_back(p);
    ASSERT_EQ(on_cell.size(), 2u);
    bytes expected;
    for (int p : on_cell) {
      const bytes one = removal_record(p, c.end == pooled ? 1 : 0, c.end == pooled ? c.pool : 0);
      if (c.end != stayed) expected.insert(expected.end(), one.begin(), one.end());
    }
    const std::vector<std::int32_t> counts_before = {pool_array[0].piece_count, pool_array[1].piece_count};
    const std::size_t mark = history_buffer.size() - 1;
    const std::size_t forms_before = seam.forms_run().size();

    if (c.act)
      for (std::size_t i = 0; i < on_cell.size(); ++i)
        seam.on_form("remove_unit_to_form", [&, i](FormDriver& f) {
          if (i == 0) {
            EXPECT_EQ(f["place_to_pool_button"].checked(), c.opens_on_pool);
            EXPECT_EQ(f["remove_button"].checked(), !c.opens_on_pool);
            EXPECT_EQ(f["pool_list"].selected(), c.shown_row);
          }
          c.act(f);
        });
    remove_all(form);

    EXPECT_EQ(seam.forms_run().size() - forms_before, c.act ? on_cell.size() : 0u);
    EXPECT_EQ(history_since(mark), expected);
    for (int p : on_cell) {
      const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
      switch (c.end) {
        case deleted:
          EXPECT_EQ(piece.location, location_free) << p;
          break;
        case pooled:
          EXPECT_EQ(piece.location, c.pool) << p;
          EXPECT_TRUE(piece.flags & flag_in_pool) << p;
          break;
        case stayed:
          EXPECT_EQ(piece.location, stack_cell) << p;
          break;
      }
    }
    EXPECT_EQ(hex_piece_counts[stack_cell], c.end == stayed ? 2 : 0);
    for (int pool : {0, 1})
      EXPECT_EQ(pool_array[static_cast<std::size_t>(pool)].piece_count,
                counts_before[static_cast<std::size_t>(pool)] + (c.end == pooled && pool == c.pool ? 2 : 0));
  }
}

}  // namespace
