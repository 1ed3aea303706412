// The force pool editor through the seam: its pool and piece lists as the logged-on player
// may see them, picking pieces for action, new pools and their names, deleting a pool and
// the pieces it frees, transfers, new pieces straight into a pool, the counts made again
// on every way out, and "Place Now" through the main window onto the board.
#include "play/edit_pool_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/interaction.h"
#include "app/main_form.h"
#include "board/board_state.h"
#include "board/hex_geometry.h"
#include "board/view_scroll.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/growth.h"
#include "data/players.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "history/history_services.h"
#include "platform/wmessagebox.h"
#include "play/get_units_to_place_form.h"
#include "play/play_state.h"
#include "pieces/pieces_services.h"
#include "tests/play/form_rows.h"
#include "tests/play/placing_reset.h"
#include "tests/support/record_bytes.h"
#include "tests/support/record_reading.h"
#include "tests/support/test_records.h"
#include "tests/support/game_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/main_window_test.h"
#include "tests/support/ui_test.h"
#include "tests/support/view_window.h"
#include "ui/dialog_values.h"
#include "ui/edit_text_form.h"

namespace {

// Pools and pieces of the fixture, by index.
constexpr int north = 0, south = 1, east = 2;
constexpr std::int32_t n1 = 0, n2 = 1, s1 = 2, s2 = 3, s3 = 4, e1 = 5, e2 = 6, guard = 7;
constexpr std::int32_t guard_cell = 3;

const WString not_empty_text =
    "This force pool contains one or more pieces.\n\rIf the pool is deleted, these pieces will be\n\rremoved "
    "permanently from the game.\n\r\n\rDo you want to delete the pool anyway?";
const WString hidden_text =
    "This force pool contains one or more hidden.\n\renemy pieces.\n\rDo you want to delete the pool anyway?";
const WString duplicate_text =
    "The name you entered for the new pool is the\n\rsame as an existing one.\n\rSelect Retry to edit the name "
    "again, or Cancel";

int add_test_pool(const char* name, std::uint8_t kind, std::int32_t count) {
  pool_array.insert(pool_array.end() - 1, test_pool(name, kind, owner_all_players, count));
  return static_cast<int>(pool_array.size()) - 2;
}

std::int32_t add_test_piece(const char* name, std::int32_t class_index, std::int32_t location, std::uint8_t flags) {
  piece_struct piece{};
  name_record(piece.name, name);
  piece.class_index = class_index;
  piece.location = location;
  piece.flags = flags;
  piece_array.insert(piece_array.end() - 1, piece);
  piece_count = static_cast<std::int32_t>(piece_array.size()) - 1;
  return piece_count - 1;
}

// Two players, Red (logged on) and Blue, who keeps his pools hidden; classes Infantry
// (Red), Armour (Blue) and Supply (all players). North holds N1 and N2, South S1, S2 (an
// Armour, unknown to Red) and S3, East E1 and E2; the Guard stands on a cell.
void make_three_pool_game() {
  reset_game_data();
  reset_player_data();
  reset_history_state();
  reset_play_state();
  reset_dialog_values();
  reset_pieces_state();
  reset_placing_form_memory();
  unit_symbol_count = 8;
  hex_count = 20;
  hex_piece_counts.assign(20, 0);
  player_array.assign(3, player_struct{});
  name_record(player_array[0].name, "Red");
  name_record(player_array[1].name, "Blue");
  player_array[1].flags = player_pieces_hidden;
  current_player = 0;
  class_array.assign(4, class_struct{});
  const char* class_names[] = {"Infantry", "Armour", "Supply"};
  const std::uint8_t owners[] = {0, 1, owner_all_players};
  for (int k = 0; k < 3; ++k) {
    name_record(class_array[static_cast<std::size_t>(k)].name, class_names[k]);
    class_array[static_cast<std::size_t>(k)].symbol = k;
    class_array[static_cast<std::size_t>(k)].owner = owners[k];
    class_array[static_cast<std::size_t>(k)].hidden_symbol = no_hidden_symbol;
  }
  class_array[3].symbol = class_end;
  piece_array.assign(1, piece_struct{});
  piece_array[0].location = location_end;
  piece_count = 0;
  pool_array.assign(1, pool_struct{});
  pool_array[0].piece_count = pool_end;
  pool_array[0].deck_state = location_end;
  pool_array[0].owner = owner_all_players;
  add_test_pool("North", 1, 2);
  add_test_pool("South", 1, 3);
  add_test_pool("East", 0, 2);
  add_test_piece("N1", 0, north, flag_in_pool);
  add_test_piece("N2", 2, north, flag_in_pool);
  add_test_piece("S1", 0, south, flag_in_pool);
  add_test_piece("S2", 1, south, flag_in_pool);
  add_test_piece("S3", 0, south, flag_in_pool);
  add_test_piece("E1", 2, east, flag_in_pool);
  add_test_piece("E2", 2, east, flag_in_pool);
  add_test_piece("Guard", 0, guard_cell, 0);
  hex_piece_counts[guard_cell] = 1;
  auto_place_from_pool = 0;
  ask_place_from_pools = 0;
  form_back_color = WColor(76, 181, 232);
  placement_list.clear();
  // A game with a file: the name entry asks for a pool's name, not for the game's.
  game_file_path = WFilePath("/games/BATTLE.OPS");
  start_history();
  game_changed = 0;
}

struct pick {
  std::int32_t piece;
  int random;
  friend bool operator==(const pick&, const pick&) = default;
};
std::ostream& operator<<(std::ostream& out, const pick& p) { return out << "{" << p.piece << ", " << p.random << "}"; }

// The entries of placement_list before its end.
std::vector<pick> placement_picks() {
  std::vector<pick> out;
  for (const placement_entry& e : placement_list) {
    if (e.count == -1) break;
    EXPECT_EQ(e.count, 1);
    out.push_back({e.item, e.random_pick});
  }
  return out;
}

const piece_struct& piece(std::int32_t p) { return piece_array[static_cast<std::size_t>(p)]; }

std::vector<std::int32_t> pool_counts() {
  std::vector<std::int32_t> counts;
  for (const pool_struct& p : pool_array)
    if (p.piece_count != pool_end) counts.push_back(p.piece_count);
  return counts;
}

using record_bytes::recorded_codes;

class PoolEditorTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    make_three_pool_game();
    link_interaction_state(&state_);
  }
  void TearDown() override {
    link_interaction_state(nullptr);
    refuse_allocation = nullptr;
    game_file_path = WFilePath();
    close_card_windows();
    form_back_color = WColor();
    reset_placing_and_game();
    UiTest::TearDown();
  }

  // Opens the editor with the script as the user; the script must close it.
  void open(std::function<void(FormDriver&)> script) {
    run_scripted<edit_pool_form>("edit_pool_form", std::move(script));
  }

  interaction_state_code state_ = normal;  // the main window's interaction state, as the editor sees it
};

// ---- what the editor lists ------------------------------------------------------------------

TEST_F(PoolEditorTest, OpensOnTheFirstPoolWithThePiecesThePlayerMayPick) {
  // A pool of only Blue's pieces, an empty pool, a pool whose count names pieces it lacks,
  // and a card deck.
  const int spies = add_test_pool("Spies", 1, 1);
  add_test_piece("Agent", 1, spies, flag_in_pool);
  add_test_pool("Reserve", 1, 0);
  add_test_pool("Stale", 1, 2);
  const int deck = add_test_pool("Deck", pool_kind_deck, 0);
  open([&](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Create or Edit Force Pools");
    EXPECT_EQ(rows(f["pool_list"]),
              (std::vector<WString>{"North  (2 pieces)", "South  (2 pieces)", "East  (2 pieces)", "Spies  (Unknown)",
                                    "Reserve  (Empty)", "Stale  (Unknown)", "Deck  (Empty)"}));
    EXPECT_EQ(f["pool_list"].selected(), 0);
    EXPECT_EQ(rows(f["piece_list"]), (std::vector<WString>{"N1  Infantry  ", "N2  Supply  "}));
    EXPECT_EQ(pool_row_map, (std::vector<std::int32_t>{n1, n2, -1}));
    EXPECT_EQ(f["selected_list"].rows(), 0);
    // What can be done with nothing picked yet; a disabled button shows greyed.
    const std::vector<std::pair<const char*, bool>> buttons = {
        {"ok_button", false},         {"cancel", true},        {"delete_pool_button", true},
        {"newpool_button", true},     {"add_new_pieces_button", true},
        {"select_all_button", true},  {"random_button", true}, {"clear_all_button", false},
        {"transfer_button", false},   {"delete_selected_pieces_button", false},
        {"edit_piece_info_button", false}};
    for (const auto& [name, on] : buttons) {
      EXPECT_EQ(f[name].enabled(), on) << name;
      EXPECT_TRUE(f[name].visible()) << name;
    }
    EXPECT_EQ(f["ok_button"].text(), "Place Now");
    EXPECT_EQ(f["cancel"].text(), "Done/Cancel");
    EXPECT_EQ(f["label_2"].text(), "(Double-Click to edit name)");

    // South: the Armour Red may not know is not offered.
    f["pool_list"].select_row(south);
    EXPECT_EQ(rows(f["piece_list"]), (std::vector<WString>{"S1  Infantry  ", "S3  Infantry  "}));
    EXPECT_EQ(pool_editor_row, south);
    // Spies: nothing to pick, so neither Select All nor Random Pick.
    f["pool_list"].select_row(spies);
    EXPECT_EQ(f["piece_list"].rows(), 0);
    EXPECT_FALSE(usable(f["select_all_button"]));
    EXPECT_FALSE(usable(f["random_button"]));
    EXPECT_TRUE(usable(f["add_new_pieces_button"]));
    // A deck shows the note about cards in place of the list, and takes no new pieces.
    f["pool_list"].select_row(deck);
    EXPECT_FALSE(f["piece_list"].visible());
    EXPECT_TRUE(f["card_piece_list"].visible());
    EXPECT_EQ(f["card_piece_list"].text(),
              "Cards can not be placed or modified from this form.  Instead,  select \"Cards\" from the main menu "
              "and either \"Decks\" or \"Hands\".");
    for (const char* name : {"add_new_pieces_button", "select_all_button", "random_button"})
      EXPECT_FALSE(usable(f[name])) << name;
    EXPECT_TRUE(usable(f["delete_pool_button"]));
    // Back on a force pool the list returns; once every piece of East is picked it reads
    // "Empty".
    f["pool_list"].select_row(east);
    EXPECT_TRUE(f["piece_list"].visible());
    EXPECT_FALSE(f["card_piece_list"].visible());
    f["select_all_button"].click();
    EXPECT_EQ(f["pool_list"].row(east), "East  (Empty)");
    EXPECT_EQ(f["piece_list"].rows(), 0);
    f["pool_list"].select_row(north);
    save_form_picture(f.form(), "edit_pool_form");
    f["cancel"].click();
  });
}

// ---- picking pieces for action -------------------------------------------------------------

TEST_F(PoolEditorTest, PicksMoveBetweenThePoolsPiecesAndTheListSelectedForAction) {
  open([&](FormDriver& f) {
    f["piece_list"].select_row(1);  // N2
    EXPECT_EQ(placement_picks(), (std::vector<pick>{{n2, 0}}));
    EXPECT_EQ(rows(f["selected_list"]), (std::vector<WString>{"N2  Supply  [North]"}));
    EXPECT_EQ(rows(f["piece_list"]), (std::vector<WString>{"N1  Infantry  "}));
    EXPECT_EQ(f["pool_list"].row(north), "North  (1 pieces)");
    EXPECT_EQ(f["pool_list"].selected(), north);
    EXPECT_EQ(f["piece_list"].selected(), -1) << "the pick's row went with its piece";
    for (const char* name : {"ok_button", "clear_all_button", "transfer_button", "delete_selected_pieces_button",
                             "edit_piece_info_button"})
      EXPECT_TRUE(usable(f[name])) << name;
    EXPECT_FALSE(usable(f["random_button"])) << "one piece is left to pick";

    // A random pick from East is marked so; Select All takes the rest in order.
    f["pool_list"].select_row(east);
    f["random_button"].click();
    ASSERT_EQ(placement_picks().size(), 2u);
    const std::int32_t drawn = placement_picks()[1].piece;
    const std::int32_t other = drawn == e1 ? e2 : e1;
    EXPECT_TRUE(drawn == e1 || drawn == e2);
    EXPECT_EQ(placement_picks()[1].random, 1);
    EXPECT_EQ(f["pool_list"].row(east), "East  (1 pieces)");
    f["select_all_button"].click();
    EXPECT_EQ(placement_picks(), (std::vector<pick>{{n2, 0}, {drawn, 1}, {other, 0}}));
    EXPECT_EQ(f["selected_list"].row(2), WString(record_text(piece(other).name)) + "  Supply  [East]");

    // A click on a picked row gives that piece back; the others keep their marks.
    f["selected_list"].select_row(0);
    EXPECT_EQ(placement_picks(), (std::vector<pick>{{drawn, 1}, {other, 0}}));
    EXPECT_EQ(f["selected_list"].rows(), 2);
    EXPECT_EQ(f["pool_list"].row(north), "North  (2 pieces)");
    f["pool_list"].select_row(north);
    EXPECT_EQ(f["piece_list"].rows(), 2);

    // Clear List gives every pick back.
    f["clear_all_button"].click();
    EXPECT_EQ(placement_picks(), std::vector<pick>{});
    EXPECT_EQ(f["selected_list"].rows(), 0);
    EXPECT_EQ(f["pool_list"].row(east), "East  (2 pieces)");
    EXPECT_FALSE(usable(f["ok_button"]));
    f["cancel"].click();
  });
  EXPECT_EQ(recorded_codes(), std::vector<int>{}) << "picks and returns are not recorded";
}

TEST_F(PoolEditorTest, SelectAllOnAHundredAndFiftyPiecesKeepsTheFirstNinetyNineAndTheLast) {
  const int big = add_test_pool("Big", 1, 150);
  std::vector<std::int32_t> made;
  for (int i = 0; i < 150; ++i) made.push_back(add_test_piece(("P" + std::to_string(i)).c_str(), 2, big, flag_in_pool));
  open([&](FormDriver& f) {
    f["pool_list"].select_row(big);
    EXPECT_EQ(f["piece_list"].rows(), 150);
    f["select_all_button"].click();
    std::vector<pick> expected;
    for (int i = 0; i < 99; ++i) expected.push_back({made[static_cast<std::size_t>(i)], 0});
    expected.push_back({made.back(), 0});
    EXPECT_EQ(placement_picks(), expected);
    EXPECT_EQ(f["selected_list"].rows(), 100);
    // The 50 that did not fit are still there to pick.
    EXPECT_EQ(f["piece_list"].rows(), 50);
    f["cancel"].click();
  });
}

// ---- new pools and their names --------------------------------------------------------------

TEST_F(PoolEditorTest, TypingANameFindsItsPoolAndAnExistingNameCannotMakeANewOne) {
  open([&](FormDriver& f) {
    struct Case {
      const char* typed;  // the whole box after typing
      int row;            // the pool row selected
      const char* first;  // the first piece listed: that pool's
      bool can_make;
    };
    // A name no pool begins with leaves the pool found on the way to it.
    const Case cases[] = {{"s", south, "S1  Infantry  ", true},     {"so", south, "S1  Infantry  ", true},
                          {"South", south, "S1  Infantry  ", false}, {"SOUTH", south, "S1  Infantry  ", true},
                          {"Eastern", east, "E1  Supply  ", true},   {"", north, "N1  Infantry  ", true}};
    for (const Case& c : cases) {
      game_changed = 0;
      ControlDriver box = f["pool_name"];
      box.press_key(VK_END);
      for (int i = box.text().length(); i > 0; --i) box.press_key(VK_BACK);
      if (*c.typed) box.type(c.typed);
      EXPECT_EQ(f["pool_list"].selected(), c.row) << c.typed;
      EXPECT_EQ(f["piece_list"].row(0), c.first) << c.typed;
      EXPECT_EQ(usable(f["newpool_button"]), c.can_make) << c.typed;
      // Typing marks the game changed, whatever it finds.
      EXPECT_EQ(game_changed, 1) << c.typed;
    }
    f["cancel"].click();
  });
}

TEST_F(PoolEditorTest, ADuplicateNameAsksToRetryAndANewNameMakesTheForcePool) {
  open([&](FormDriver& f) {
    f["pool_name"].type("Sout");
    WString offered, caption;
    // The name dialog offers the typed name; the user makes it a pool's name.
    seam.on_form("edit_text_form", [&](FormDriver& entry) {
      offered = entry["textbox"].text();
      caption = entry.caption();
      entry["textbox"].type("h");
      entry["ok_button"].click();
    });
    seam.answer(WMessageBox::IdRetry, WString("New Pool Name Error!"));
    // Retry: the dialog again, with the refused name, and a new one typed.
    WString offered_again;
    seam.on_form("edit_text_form", [&](FormDriver& entry) {
      offered_again = entry["textbox"].text();
      entry["textbox"].press_key(VK_END);
      for (int i = 0; i < 5; ++i) entry["textbox"].press_key(VK_BACK);
      entry["textbox"].type("West");
      entry["ok_button"].click();
    });
    game_changed = 0;
    f["newpool_button"].click();
    EXPECT_EQ(offered, "Sout");
    EXPECT_EQ(caption, "Enter New Pool Name");
    EXPECT_EQ(offered_again, "South");
    ASSERT_EQ(seam.boxes().size(), 1u);
    EXPECT_EQ(seam.boxes()[0].text, duplicate_text);
    EXPECT_EQ(seam.boxes()[0].buttons, WMessageBox::RetryCancel);
    EXPECT_EQ(seam.boxes()[0].icon, WMessageBox::Stop);
    EXPECT_EQ(seam.boxes()[0].owner, "") << "the box has no owner";
    ASSERT_EQ(pool_array.size(), 5u);
    const pool_struct& west = pool_array[3];
    EXPECT_EQ(record_text(west.name), "West");
    EXPECT_EQ(west.kind, 1);
    EXPECT_EQ(west.piece_count, 0);
    EXPECT_EQ(west.deck_state, location_end);
    EXPECT_EQ(pool_array[4].piece_count, pool_end);
    EXPECT_EQ(f["pool_list"].row(3), "West  (Empty)");
    EXPECT_EQ(f["pool_list"].selected(), 3);
    EXPECT_EQ(f["pool_name"].text(), "West");
    EXPECT_FALSE(usable(f["newpool_button"])) << "its name is taken now";
    EXPECT_EQ(game_changed, 1);

    // A duplicate cancelled makes nothing.
    seam.on_form("edit_text_form", [&](FormDriver& entry) {
      entry["textbox"].press_key(VK_END);
      for (int i = 0; i < 4; ++i) entry["textbox"].press_key(VK_BACK);
      entry["textbox"].type("East");
      entry["ok_button"].click();
    });
    seam.answer(WMessageBox::IdCancel, WString("New Pool Name Error!"));
    f["pool_name"].press_key(VK_END);
    for (int i = 0; i < 4; ++i) f["pool_name"].press_key(VK_BACK);
    f["pool_name"].type("Wes");
    f["newpool_button"].click();
    EXPECT_EQ(pool_array.size(), 5u);
    f["cancel"].click();
  });
}

TEST_F(PoolEditorTest, ANameTypedStillMakesThePoolWhenTheNameDialogIsCancelled) {
  open([&](FormDriver& f) {
    f["pool_name"].type("Reinforcements Pool North");  // 25 characters
    seam.on_form("edit_text_form", [&](FormDriver& entry) { entry["cancel_button"].click(); });
    f["newpool_button"].click();
    ASSERT_EQ(pool_array.size(), 5u);
    EXPECT_EQ(std::string(pool_array[3].name, 25), "Reinforcements Pool North") << "25 characters, no zero";
    EXPECT_EQ(f["pool_list"].row(3), "Reinforcements Pool North  (Empty)");
    // An empty name box and a cancelled dialog make nothing.
    for (int i = 0; i < 25; ++i) f["pool_name"].press_key(VK_BACK);
    seam.on_form("edit_text_form", [&](FormDriver& entry) { entry["cancel_button"].click(); });
    f["newpool_button"].click();
    EXPECT_EQ(pool_array.size(), 5u);
    f["cancel"].click();
  });
}

// A free slot among the pools (a saved game may hold one) is reused for the new pool, which
// is then a force pool in the game holding nothing, not a free slot still.
TEST_F(PoolEditorTest, ANewPoolTakesAFreeSlotIntoUseEmpty) {
  pool_struct free_slot{};
  free_slot.piece_count = pool_free;
  pool_array.insert(pool_array.begin() + 3, free_slot);
  open([&](FormDriver& f) {
    f["pool_name"].type("West");
    seam.on_form("edit_text_form", [&](FormDriver& entry) { entry["ok_button"].click(); });
    f["newpool_button"].click();
    f["cancel"].click();
  });
  ASSERT_EQ(pool_array.size(), 5u) << "no slot added";
  EXPECT_EQ(record_text(pool_array[3].name), "West");
  EXPECT_TRUE(is_force_pool(3));
  EXPECT_EQ(pool_piece_count(3), 0);
}

// "Make New Pool" greys itself once its name is taken. The keyboard's focus, which sat on
// it, must not pass to "Delete Pool" beside it: Enter would then delete the new pool, then
// the next one and its pieces, the question before that one answered Yes by a further Enter.
TEST_F(PoolEditorTest, EnterAfterANewPoolDeletesNothing) {
  open([&](FormDriver& f) {
    f["pool_list"].select_row(east);
    f["pool_name"].type("West");
    seam.on_form("edit_text_form", [&](FormDriver& entry) { entry["textbox"].press_key(VK_RETURN); });
    f["newpool_button"].click();
    ASSERT_EQ(pool_array.size(), 5u);
    ASSERT_FALSE(usable(f["newpool_button"]));
    EXPECT_EQ(f.focused_control(), "pool_name") << "the next control of the tab order that is no button";
    for (int i = 0; i < 4; ++i) f.press_key(VK_RETURN);
    EXPECT_EQ(rows(f["pool_list"]), (std::vector<WString>{"North  (2 pieces)", "South  (2 pieces)",
                                                          "East  (2 pieces)", "West  (Empty)"}));
    EXPECT_TRUE(seam.boxes().empty()) << "no question was asked";
    // Chosen with Tab and taken by the space bar, the button still deletes.
    for (int tabs = 0; tabs < 30 && f.focused_control() != "delete_pool_button"; ++tabs) f.press_key(VK_TAB);
    ASSERT_EQ(f.focused_control(), "delete_pool_button");
    f.press_key(VK_SPACE);
    EXPECT_EQ(rows(f["pool_list"]), (std::vector<WString>{"North  (2 pieces)", "South  (2 pieces)",
                                                          "East  (2 pieces)"}));
    f["cancel"].click();
  });
  for (std::int32_t p : {e1, e2}) EXPECT_EQ(piece(p).location, east) << "East keeps its pieces";
}

TEST_F(PoolEditorTest, ADoubleClickRenamesThePoolAndCancelKeepsItsName) {
  open([&](FormDriver& f) {
    WString offered;
    seam.on_form("edit_text_form", [&](FormDriver& entry) {
      offered = entry["textbox"].text();
      for (int i = 0; i < 5; ++i) entry["textbox"].press_key(VK_BACK);
      entry["textbox"].type("Southern Reserve Division");  // 25 characters
      entry["ok_button"].click();
    });
    game_changed = 0;
    f["pool_list"].double_click_row(south);
    EXPECT_EQ(offered, "South");
    EXPECT_EQ(std::string(pool_array[south].name, 25), "Southern Reserve Division");
    EXPECT_EQ(f["pool_list"].row(south), "Southern Reserve Division  (2 pieces)");
    EXPECT_EQ(f["pool_list"].selected(), south);
    EXPECT_EQ(game_changed, 1);
    seam.on_form("edit_text_form", [&](FormDriver& entry) {
      entry["textbox"].type("x");
      entry["cancel_button"].click();
    });
    f["pool_list"].double_click_row(east);
    EXPECT_EQ(record_text(pool_array[east].name), "East");
    f["cancel"].click();
  });
}

// ---- deleting a pool --------------------------------------------------------------------------

TEST_F(PoolEditorTest, DeletingTheSecondOfThreePoolsFreesItsPiecesAndKeepsTheThirdsInTheirPool) {
  // A deck window is open: it names its pool by index, which is about to change.
  deck_windows[0] = new edit_text_form;
  open([&](FormDriver& f) {
    f["pool_list"].select_row(south);
    f["piece_list"].select_row(0);  // S1
    f["pool_list"].select_row(east);
    f["piece_list"].select_row(0);  // E1
    ASSERT_EQ(placement_picks(), (std::vector<pick>{{s1, 0}, {e1, 0}}));
    f["pool_list"].select_row(south);
    seam.answer(WMessageBox::IdYes, WString("Pool is not Empty!"));
    seam.answer(WMessageBox::IdYes, WString("Pool Continas Hidden Pieces!"));
    game_changed = 0;
    f["delete_pool_button"].click();
    ASSERT_EQ(seam.boxes().size(), 2u) << "each question once";
    EXPECT_EQ(seam.boxes()[0].text, not_empty_text);
    EXPECT_EQ(seam.boxes()[1].text, hidden_text);
    for (const BoxRecord& box : seam.boxes()) {
      EXPECT_EQ(box.buttons, WMessageBox::YesNo);
      EXPECT_FALSE(box.second_default) << "Yes is the default";
      EXPECT_EQ(box.icon, WMessageBox::Exclamation);
      EXPECT_EQ(box.owner, "");
    }
    // East took South's place, with its pieces.
    ASSERT_EQ(pool_array.size(), 3u);
    EXPECT_EQ(record_text(pool_array[0].name), "North");
    EXPECT_EQ(record_text(pool_array[1].name), "East");
    EXPECT_EQ(pool_array[2].piece_count, pool_end);
    for (std::int32_t p : {e1, e2}) {
      EXPECT_EQ(piece(p).location, 1) << p;
      EXPECT_EQ(piece(p).flags & flag_in_pool, flag_in_pool) << p;
    }
    // South's pieces left the game: free, no longer pooled, and no longer picked.
    for (std::int32_t p : {s1, s2, s3}) {
      EXPECT_EQ(piece(p).location, location_free) << p;
      EXPECT_EQ(piece(p).flags & flag_in_pool, 0) << p;
    }
    EXPECT_EQ(placement_picks(), (std::vector<pick>{{e1, 0}}));
    EXPECT_EQ(rows(f["selected_list"]), (std::vector<WString>{"E1  Supply  [East]"}));
    EXPECT_EQ(rows(f["pool_list"]), (std::vector<WString>{"North  (2 pieces)", "East  (1 pieces)"}));
    EXPECT_EQ(f["pool_list"].selected(), 1);
    EXPECT_EQ(rows(f["piece_list"]), (std::vector<WString>{"E2  Supply  "}));
    EXPECT_EQ(f["pool_name"].text(), "");
    EXPECT_EQ(deck_windows[0], nullptr) << "the card windows are closed";
    EXPECT_EQ(game_changed, 1);

    // The last pool deleted: the row before it is selected.
    seam.answer(WMessageBox::IdYes, WString("Pool is not Empty!"));
    f["delete_pool_button"].click();
    EXPECT_EQ(rows(f["pool_list"]), (std::vector<WString>{"North  (2 pieces)"}));
    EXPECT_EQ(f["pool_list"].selected(), 0);
    EXPECT_EQ(placement_picks(), std::vector<pick>{});
    EXPECT_FALSE(usable(f["ok_button"])) << "nothing is left to place";
    f["cancel"].click();
  });
  EXPECT_EQ(recorded_codes(), std::vector<int>{}) << "nothing is recorded";
}

TEST_F(PoolEditorTest, ANoToEitherQuestionKeepsThePool) {
  struct Case {
    const char* what;
    std::vector<int> answers;
  };
  const Case cases[] = {{"No to the pieces", {WMessageBox::IdNo}},
                        {"No to the hidden pieces", {WMessageBox::IdYes, WMessageBox::IdNo}}};
  for (const Case& c : cases) {
    make_three_pool_game();
    const std::string before = game_record_dump();
    open([&](FormDriver& f) {
      f["pool_list"].select_row(south);
      for (int answer : c.answers) seam.answer(answer);
      f["delete_pool_button"].click();
      f.close_box();
    });
    EXPECT_EQ(game_record_dump(), before) << c.what;
  }
  // An empty pool holding nothing hidden goes without a question.
  make_three_pool_game();
  const std::size_t asked = seam.boxes().size();
  const int reserve = add_test_pool("Reserve", 1, 0);
  open([&](FormDriver& f) {
    f["pool_list"].select_row(reserve);
    f["delete_pool_button"].click();
    f["cancel"].click();
  });
  EXPECT_EQ(seam.boxes().size(), asked);
  EXPECT_EQ(pool_array.size(), 4u);
}

// However many hidden pieces the pool holds, each question comes once.
TEST_F(PoolEditorTest, APoolOfThreePiecesHiddenFromThePlayerAsksEachQuestionOnce) {
  const int reserve = add_test_pool("Blue Reserve", 1, 3);
  std::vector<std::int32_t> armour;
  for (const char* name : {"A1", "A2", "A3"}) armour.push_back(add_test_piece(name, 1, reserve, flag_in_pool));
  open([&](FormDriver& f) {
    EXPECT_EQ(f["pool_list"].row(reserve), "Blue Reserve  (Unknown)");
    f["pool_list"].select_row(reserve);
    EXPECT_EQ(f["piece_list"].rows(), 0);
    seam.answer(WMessageBox::IdYes, WString("Pool is not Empty!"));
    seam.answer(WMessageBox::IdYes, WString("Pool Continas Hidden Pieces!"));
    f["delete_pool_button"].click();
    ASSERT_EQ(seam.boxes().size(), 2u);
    EXPECT_EQ(seam.boxes()[0].text, not_empty_text);
    EXPECT_EQ(seam.boxes()[1].text, hidden_text);
    EXPECT_EQ(rows(f["pool_list"]),
              (std::vector<WString>{"North  (2 pieces)", "South  (2 pieces)", "East  (2 pieces)"}));
    EXPECT_EQ(f["pool_list"].selected(), east);
    f["cancel"].click();
  });
  for (std::int32_t p : armour) {
    EXPECT_EQ(piece(p).location, location_free) << p;
    EXPECT_EQ(piece(p).flags & flag_in_pool, 0) << p;
  }
}

// ---- transfers ----------------------------------------------------------------------------------

TEST_F(PoolEditorTest, TwoPiecesTransferredMoveToTheDestinationAndTheButtonsReadAsBefore) {
  const int deck = add_test_pool("Deck", pool_kind_deck, 0);
  open([&](FormDriver& f) {
    f["piece_list"].select_row(0);
    f["piece_list"].select_row(0);
    ASSERT_EQ(placement_picks(), (std::vector<pick>{{n1, 0}, {n2, 0}}));
    game_changed = 0;
    f["transfer_button"].click();
    EXPECT_EQ(game_changed, 1);
    // Waiting for the destination: only the pools and Cancel can be used.
    EXPECT_EQ(f["cancel"].text(), "Cancel");
    EXPECT_EQ(f["label_2"].text(), "(Pick destination pool)");
    EXPECT_FALSE(f["piece_list"].enabled());
    EXPECT_FALSE(f["selected_list"].enabled());
    for (const char* name : {"ok_button", "delete_pool_button", "newpool_button", "add_new_pieces_button",
                             "select_all_button", "random_button", "clear_all_button", "delete_selected_pieces_button",
                             "transfer_button", "edit_piece_info_button"})
      EXPECT_FALSE(usable(f[name])) << name;
    EXPECT_EQ(f.form().default_button(), static_cast<edit_pool_form&>(f.form()).ok_button);
    EXPECT_EQ(static_cast<edit_pool_form&>(f.form()).label_1->fore_color(), WColor(128, 128, 128));
    save_form_picture(f.form(), "edit_pool_form_transfer");

    // A deck is no destination: the notice, and the transfer still waits.
    seam.answer(WMessageBox::IdOK, WString("Special Pool Type"));
    f["pool_list"].select_row(deck);
    ASSERT_EQ(seam.boxes().size(), 1u);
    EXPECT_EQ(seam.boxes()[0].text,
              "Cards/pieces can not be transferred from this form.  Instead, select 'Cards'  \n\rfrom the main menu "
              "and either 'Decks' or 'Hands'.");
    EXPECT_EQ(seam.boxes()[0].owner, "edit_pool_form");
    EXPECT_TRUE(f["card_piece_list"].visible());
    EXPECT_EQ(f["cancel"].text(), "Cancel");

    f["pool_list"].select_row(east);
    EXPECT_EQ(pool_counts(), (std::vector<std::int32_t>{0, 3, 4, 0}));
    for (std::int32_t p : {n1, n2}) {
      EXPECT_EQ(piece(p).location, east);
      EXPECT_EQ(piece(p).flags & flag_in_pool, flag_in_pool);
    }
    EXPECT_EQ(placement_picks(), std::vector<pick>{});
    EXPECT_EQ(f["selected_list"].rows(), 0);
    EXPECT_EQ(f["pool_list"].selected(), east);
    EXPECT_EQ(rows(f["piece_list"]), (std::vector<WString>{"N1  Infantry  ", "N2  Supply  ", "E1  Supply  ", "E2  Supply  "}));
    EXPECT_EQ(f["pool_list"].row(north), "North  (Empty)");
    // Back to normal, under their usual names.
    EXPECT_EQ(f["ok_button"].text(), "Place Now");
    EXPECT_EQ(f["cancel"].text(), "Done/Cancel");
    EXPECT_EQ(f["label_2"].text(), "(Double-Click to edit name)");
    EXPECT_EQ(static_cast<edit_pool_form&>(f.form()).label_1->fore_color(), WColor(0, 0, 0));
    EXPECT_TRUE(f["piece_list"].enabled());
    EXPECT_TRUE(f["selected_list"].enabled());
    EXPECT_TRUE(usable(f["select_all_button"]));
    EXPECT_FALSE(usable(f["ok_button"]));

    // Cancel while waiting ends the transfer and moves nothing; the form stays.
    f["piece_list"].select_row(0);
    f["transfer_button"].click();
    f["cancel"].click();
    EXPECT_TRUE(f.form().is_open());
    EXPECT_EQ(placement_picks(), (std::vector<pick>{{n1, 0}}));
    EXPECT_EQ(f["cancel"].text(), "Done/Cancel");
    EXPECT_TRUE(usable(f["transfer_button"]));
    EXPECT_TRUE(f["piece_list"].enabled());
    f["pool_list"].select_row(south);
    EXPECT_EQ(piece(n1).location, east) << "a pool picked after the transfer ended only shows its pieces";
    f["cancel"].click();
  });
  EXPECT_EQ(recorded_codes(), std::vector<int>{});
}

// A pool holds at most 29,999 pieces: a count of 30,000 would make it the pool list's end,
// and the pools after it would be lost. A transfer that would pass that number is refused
// whole, with a notice, and its picks stay picked; new pieces stop where the pool is full.
TEST_F(PoolEditorTest, NoTransferOrNewPieceTakesAPoolPastTheMostPiecesAPoolHolds) {
  constexpr std::int32_t most = pool_end - 1;
  const int west = add_test_pool("West", 0, 0);     // a pool after the nearly full one
  pool_array[east].piece_count = most - 1;          // the East record counts 29,998 pieces
  const std::int32_t before = piece_count;
  seam.answer(WMessageBox::IdOK, WString("Pool Full"));
  seam.answer(WMessageBox::IdOK, WString("Pool Full"));
  open([&](FormDriver& f) {
    // Two picks, room for one: nothing moves.
    f["piece_list"].select_row(0);
    f["piece_list"].select_row(0);
    f["transfer_button"].click();
    f["pool_list"].select_row(east);
    ASSERT_EQ(seam.boxes().size(), 1u);
    EXPECT_EQ(seam.boxes()[0].caption, "Pool Full");
    EXPECT_EQ(seam.boxes()[0].text,
              "The pool  East  holds 29998 pieces.  A pool can hold no more than 29999,  \n\rso no more pieces "
              "can be put into it.");
    for (std::int32_t p : {n1, n2}) EXPECT_EQ(piece(p).location, north);
    EXPECT_EQ(pool_array[east].piece_count, most - 1);
    EXPECT_EQ(pool_array[north].piece_count, 2);
    EXPECT_EQ(placement_picks(), (std::vector<pick>{{n1, 0}, {n2, 0}})) << "the picks stay for another try";
    EXPECT_EQ(f["cancel"].text(), "Done/Cancel") << "the transfer has ended";
    EXPECT_TRUE(usable(f["transfer_button"]));

    // One pick fits.
    f["selected_list"].select_row(1);  // N2 goes back to its pool
    ASSERT_EQ(placement_picks(), (std::vector<pick>{{n1, 0}}));
    f["transfer_button"].click();
    f["pool_list"].select_row(east);
    EXPECT_EQ(seam.boxes().size(), 1u);
    EXPECT_EQ(piece(n1).location, east);
    EXPECT_EQ(pool_array[east].piece_count, most);

    // A pick moved within its own full pool adds nothing to it.
    f["piece_list"].select_row(0);
    f["transfer_button"].click();
    f["pool_list"].select_row(east);
    EXPECT_EQ(seam.boxes().size(), 1u);
    EXPECT_EQ(pool_array[east].piece_count, most);

    // New pieces into the full pool: none is made.
    seam.on_form("get_units_to_place_form", [&](FormDriver& placing) {
      int supply_row = -1;
      for (int r = 0; r < placing["lb_1"].rows(); ++r)
        if (placing["lb_1"].row(r).to_utf8().find("Supply") != std::string::npos) supply_row = r;
      ASSERT_GE(supply_row, 0);
      placing["lb_1"].select_row(supply_row);
      placing["add_to_list_button"].click();
      placing["ok_button"].click();
    });
    f["pool_list"].select_row(east);
    f["add_new_pieces_button"].click();
    ASSERT_EQ(seam.boxes().size(), 2u);
    EXPECT_EQ(seam.boxes()[1].caption, "Pool Full");
    EXPECT_EQ(piece_count, before);
    EXPECT_EQ(pool_array[east].piece_count, most);

    EXPECT_EQ(pool_records(), 4) << "every pool is still there";
    EXPECT_EQ(f["pool_list"].rows(), 4);
    EXPECT_EQ(f["pool_list"].row(west), "West  (Empty)");
    f["cancel"].click();
  });
}

// ---- what else the picks are for ----------------------------------------------------------------

TEST_F(PoolEditorTest, DeletePiecesFreesThemForGoodAndEditPieceInfoEditsEachInTurn) {
  open([&](FormDriver& f) {
    f["piece_list"].select_row(1);  // N2
    f["pool_list"].select_row(east);
    f["piece_list"].select_row(0);  // E1
    std::vector<WString> edited;
    for (int i = 0; i < 2; ++i)
      seam.on_form("edit_unit_data_form", [&](FormDriver& editor) {
        edited.push_back(editor["namebox"].text());
        editor.close_box();
      });
    f["edit_piece_info_button"].click();
    EXPECT_EQ(edited, (std::vector<WString>{"N2", "E1"}));
    EXPECT_EQ(placement_picks(), (std::vector<pick>{{n2, 0}, {e1, 0}}));

    game_changed = 0;
    f["delete_selected_pieces_button"].click();
    for (std::int32_t p : {n2, e1}) {
      EXPECT_EQ(piece(p).location, location_free) << p;
      EXPECT_EQ(piece(p).flags & flag_in_pool, 0) << p;
    }
    EXPECT_EQ(pool_counts(), (std::vector<std::int32_t>{1, 3, 1}));
    EXPECT_EQ(placement_picks(), std::vector<pick>{});
    EXPECT_EQ(f["selected_list"].rows(), 0);
    EXPECT_FALSE(usable(f["ok_button"]));
    EXPECT_EQ(game_changed, 1);
    f["cancel"].click();
  });
  EXPECT_EQ(recorded_codes(), std::vector<int>{});
  // The freed pieces are nobody's picks any more: the editor no longer offers them.
  open([&](FormDriver& f) {
    EXPECT_EQ(f["pool_list"].selected(), east);
    EXPECT_EQ(rows(f["piece_list"]), (std::vector<WString>{"E2  Supply  "}));
    f["pool_list"].select_row(north);
    EXPECT_EQ(rows(f["piece_list"]), (std::vector<WString>{"N1  Infantry  "}));
    EXPECT_EQ(f["selected_list"].rows(), 0);
    f["cancel"].click();
  });
}

TEST_F(PoolEditorTest, AddNewPiecesPutsThemIntoThePoolWithThePoolPreferencesOffForTheCall) {
  auto_place_from_pool = 1;
  ask_place_from_pools = 1;
  const std::int32_t before = piece_count;
  open([&](FormDriver& f) {
    f["piece_list"].select_row(0);  // N1 stays picked through it
    f["pool_list"].select_row(east);
    std::uint8_t auto_during = 9, ask_during = 9;
    bool list_set_aside = false;
    seam.on_form("get_units_to_place_form", [&](FormDriver& placing) {
      auto_during = auto_place_from_pool;
      ask_during = ask_place_from_pools;
      list_set_aside = placement_list.empty() || placement_list[0].count == -1;
      int supply_row = -1;
      for (int r = 0; r < placing["lb_1"].rows(); ++r)
        if (placing["lb_1"].row(r).to_utf8().find("Supply") != std::string::npos) supply_row = r;
      ASSERT_GE(supply_row, 0);
      placing["lb_1"].select_row(supply_row);
      ControlDriver qty = placing["qty_to_place_box"];
      qty.press_key(VK_END);
      for (int i = qty.text().length(); i > 0; --i) qty.press_key(VK_BACK);
      qty.type("3");
      placing["add_to_list_button"].click();
      placing["ok_button"].click();
    });
    game_changed = 0;
    f["add_new_pieces_button"].click();
    EXPECT_EQ(auto_during, 0);
    EXPECT_EQ(ask_during, 0);
    EXPECT_TRUE(list_set_aside) << "the placing starts without the picks";
    EXPECT_EQ(auto_place_from_pool, 1);
    EXPECT_EQ(ask_place_from_pools, 1);
    EXPECT_EQ(placement_picks(), (std::vector<pick>{{n1, 0}}));
    EXPECT_EQ(rows(f["selected_list"]), (std::vector<WString>{"N1  Infantry  [North]"}));
    EXPECT_EQ(piece_count, before + 3);
    for (std::int32_t p = before; p < piece_count; ++p) {
      EXPECT_EQ(piece(p).location, east);
      EXPECT_EQ(piece(p).flags & flag_in_pool, flag_in_pool);
      EXPECT_EQ(piece(p).class_index, 2);
    }
    EXPECT_EQ(pool_array[east].piece_count, 5);
    EXPECT_EQ(f["pool_list"].row(east), "East  (5 pieces)");
    EXPECT_EQ(f["piece_list"].rows(), 5);
    EXPECT_EQ(game_changed, 1);
    f["cancel"].click();
  });
  EXPECT_EQ(recorded_codes(), std::vector<int>{}) << "pieces made into a pool are not recorded";
}

// ---- every way out --------------------------------------------------------------------------------

TEST_F(PoolEditorTest, EveryWayOutCountsThePoolsAgainAndOnlyDoneDropsThePicks) {
  struct Case {
    const char* what;
    std::function<void(FormDriver&)> leave;
    bool picks_kept;
    interaction_state_code state;
  };
  const Case cases[] = {
      {"Done/Cancel", [](FormDriver& f) { f["cancel"].click(); }, false, normal},
      {"the close box", [](FormDriver& f) { f.close_box(); }, true, normal},
      {"Place Now", [](FormDriver& f) { f["ok_button"].click(); }, true, pool_placing},
  };
  for (const Case& c : cases) {
    make_three_pool_game();
    state_ = normal;
    const int hand = add_test_pool("Hand", pool_kind_hand, 7);
    const std::int32_t card = add_test_piece("Ace", 2, hand, flag_in_pool);
    (void)card;
    // Counts gone wrong, for a force pool and the hand.
    pool_array[north].piece_count = 9;
    pool_array[east].piece_count = 0;
    open([&](FormDriver& f) {
      f["pool_list"].select_row(south);
      f["piece_list"].select_row(0);
      game_changed = 0;
      c.leave(f);
    });
    EXPECT_EQ(pool_counts(), (std::vector<std::int32_t>{2, 3, 2, 1})) << c.what;
    EXPECT_EQ(placement_picks().empty(), !c.picks_kept) << c.what;
    EXPECT_EQ(state_, c.state) << c.what;
    if (c.state == pool_placing) {
      EXPECT_EQ(placement_picks(), (std::vector<pick>{{s1, 0}}));
      EXPECT_EQ(placing_pool_row, south);
      EXPECT_EQ(game_changed, 1);
    }
  }
}

TEST_F(PoolEditorTest, ItReopensOnThePoolOfTheLastPlaceNowOnceThenOnThePoolPickedLast) {
  open([&](FormDriver& f) {
    f["pool_list"].select_row(east);
    f["pool_list"].select_row(south);  // picked last
    f["piece_list"].select_row(0);
    f["pool_list"].select_row(east);   // picked last now
    f["ok_button"].click();
  });
  EXPECT_EQ(placing_pool_row, east);
  pool_editor_row = south;  // as if South had been picked last
  placement_list.clear();
  open([&](FormDriver& f) {
    EXPECT_EQ(f["pool_list"].selected(), east) << "the pool of Place Now";
    EXPECT_EQ(rows(f["piece_list"]), (std::vector<WString>{"E1  Supply  ", "E2  Supply  "}));
    f["cancel"].click();
  });
  EXPECT_EQ(placing_pool_row, -1);
  open([&](FormDriver& f) {
    EXPECT_EQ(f["pool_list"].selected(), south) << "the pool picked last";
    f["cancel"].click();
  });
  // Remembered rows past the pools fall back to the first pool.
  pool_editor_row = 7;
  placing_pool_row = 5;
  open([&](FormDriver& f) {
    EXPECT_EQ(f["pool_list"].selected(), north);
    f["cancel"].click();
  });
}

// Whichever way the user leaves the editor, it opens next where he left it, at the size he
// gave it.
TEST_F(PoolEditorTest, ItReopensWhereTheUserLeftItHoweverItWasClosed) {
  const std::uint8_t resizable_before = resizable_forms;
  resizable_forms = 1;
  struct Case {
    const char* what;
    std::function<void(FormDriver&)> leave;
    int left, top;
  };
  const Case cases[] = {
      {"Done/Cancel", [](FormDriver& f) { f["cancel"].click(); }, 40, 50},
      {"the close box", [](FormDriver& f) { f.close_box(); }, 70, 35},
      {"Place Now", [](FormDriver& f) { f["ok_button"].click(); }, 55, 60},
  };
  for (const Case& c : cases) {
    placement_list.clear();
    WRect left_at{};
    open([&](FormDriver& f) {
      f.form().move(c.left, c.top, f.form().width() + 30 + c.left, f.form().height() + 20 + c.top);
      left_at = f.form().rect();
      f["piece_list"].select_row(0);  // something to place
      c.leave(f);
    });
    open([&](FormDriver& f) {
      const WRect now = f.form().rect();
      EXPECT_EQ(now.left, left_at.left) << c.what;
      EXPECT_EQ(now.top, left_at.top) << c.what;
      EXPECT_EQ(now.width, left_at.width) << c.what;
      EXPECT_EQ(now.height, left_at.height) << c.what;
      f["cancel"].click();
    });
  }
  resizable_forms = resizable_before;
}

TEST_F(PoolEditorTest, WithoutMemoryForThePoolsItSaysSoAndCloses) {
  pool_array.clear();
  refuse_allocation = [](std::size_t) { return true; };
  seam.answer(WMessageBox::IdOK, WString("Execution message:"));
  edit_pool_form form;
  form.create_form(nullptr);
  EXPECT_FALSE(form.is_open());
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, "Memory error.  Could not create pool structure.");
  refuse_allocation = nullptr;
  // With memory the editor opens on an empty pool array holding its end record.
  open([&](FormDriver& f) {
    EXPECT_EQ(f["pool_list"].rows(), 0);
    EXPECT_FALSE(usable(f["delete_pool_button"]));
    EXPECT_FALSE(usable(f["add_new_pieces_button"]));
    f["cancel"].click();
  });
  ASSERT_EQ(pool_array.size(), 1u);
  EXPECT_EQ(pool_array[0].piece_count, pool_end);
}

TEST_F(PoolEditorTest, SetDisplayOrderKeepsThePoolSelectedWhereverItMoved) {
  open([&](FormDriver& f) {
    f["pool_list"].select_row(north);
    seam.on_form("reorder_pools_form", [](FormDriver& order) {
      // North, the first row, goes down twice.
      for (int i = 0; i < 2; ++i) {
        order["move_down_button"].press();
        order["move_down_button"].release();
      }
      order["done_button"].click();
    });
    f["cb_1"].click();
    EXPECT_EQ(rows(f["pool_list"]),
              (std::vector<WString>{"South  (2 pieces)", "East  (2 pieces)", "North  (2 pieces)"}));
    EXPECT_EQ(f["pool_list"].selected(), 2);
    EXPECT_EQ(rows(f["piece_list"]), (std::vector<WString>{"N1  Infantry  ", "N2  Supply  "}));
    f["cancel"].click();
  });
  EXPECT_EQ(piece(n1).location, 2);
}

// ---- a free slot ------------------------------------------------------------------------------

// A saved game may keep a deleted pool's record as a free slot, here of a deck's kind
// between East and West: it is no pool, so it has no row, and each row acts on its own
// pool past it.
TEST_F(PoolEditorTest, AFreeSlotHasNoRowAndEachRowActsOnItsOwnPool) {
  const int slot = add_test_pool("Old Deck", pool_kind_deck, pool_free);
  const int west = add_test_pool("West", 1, 1);
  const std::int32_t w1 = add_test_piece("W1", 2, west, flag_in_pool);
  open([&](FormDriver& f) {
    EXPECT_EQ(rows(f["pool_list"]), (std::vector<WString>{"North  (2 pieces)", "South  (2 pieces)", "East  (2 pieces)",
                                                          "West  (1 pieces)"}));
    f["pool_list"].select_row(3);
    EXPECT_EQ(rows(f["piece_list"]), (std::vector<WString>{"W1  Supply  "}));
    EXPECT_TRUE(f["piece_list"].visible()) << "a force pool's pieces, not the note about cards";
    EXPECT_EQ(pool_editor_row, west);
    // The slot's old name is no pool's: typing it finds no row and may name a new pool.
    f["pool_name"].type("Old Deck");
    EXPECT_EQ(f["pool_list"].selected(), 3);
    EXPECT_TRUE(usable(f["newpool_button"]));
    for (int i = 0; i < 8; ++i) f["pool_name"].press_key(VK_BACK);

    // West's piece transferred to North, then West deleted: the slot stays as it was.
    f["pool_list"].select_row(3);
    f["piece_list"].select_row(0);
    EXPECT_EQ(rows(f["selected_list"]), (std::vector<WString>{"W1  Supply  [West]"}));
    f["transfer_button"].click();
    f["pool_list"].select_row(north);
    EXPECT_TRUE(held_in_pool(piece(w1), north));
    f["pool_list"].select_row(3);
    f["delete_pool_button"].click();
    EXPECT_EQ(seam.boxes().size(), 0u) << "an empty pool is deleted without a question";
    EXPECT_EQ(rows(f["pool_list"]),
              (std::vector<WString>{"North  (3 pieces)", "South  (2 pieces)", "East  (2 pieces)"}));
    EXPECT_EQ(f["pool_list"].selected(), 2);
    EXPECT_EQ(rows(f["piece_list"]), (std::vector<WString>{"E1  Supply  ", "E2  Supply  "}));
    f["cancel"].click();
  });
  ASSERT_EQ(pool_array.size(), 5u);
  EXPECT_EQ(record_text(pool_array[static_cast<std::size_t>(slot)].name), "Old Deck");
  EXPECT_EQ(pool_array[static_cast<std::size_t>(slot)].piece_count, pool_free) << "the recount leaves it free";
  EXPECT_EQ(pool_array[4].piece_count, pool_end);
}

// "Make New Pool" takes the first free slot, as a new pool's record: the recorded action
// that named the slot then names a pool deleted since, as it read before, not the new
// pool. In a game of more pools than its one byte tells apart, that byte cannot follow:
// the new pool goes after the others, and the slot stays free.
TEST_F(PoolEditorTest, ANewPoolTakesAFreeSlotOnlyWhereTheActionsThatNamedItCanFollow) {
  const struct {
    const char* name;
    int pools_after;  // force pools after West
    bool in_slot;
  } cases[] = {{"five pools", 0, true}, {"two hundred and sixty pools", 255, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    make_three_pool_game();
    const int slot = add_test_pool("Old Deck", pool_kind_deck, pool_free);
    const int west = add_test_pool("West", 1, 0);
    for (int i = 0; i < c.pools_after; ++i) add_test_pool(("Reserve " + std::to_string(i)).c_str(), 1, 0);
    const int pools = pool_records();
    record_piece_added(guard, 0, 1, slot, guard_cell);
    const std::vector<std::uint8_t> history = history_buffer;
    int made_row = -1;
    open([&](FormDriver& f) {
      f["pool_name"].type("Fresh");
      seam.on_form("edit_text_form", [](FormDriver& entry) { entry["ok_button"].click(); });
      f["newpool_button"].click();
      made_row = f["pool_list"].selected();
      EXPECT_EQ(f["pool_list"].row(made_row), "Fresh  (Empty)");
      EXPECT_EQ(f["pool_list"].rows(), pools);
      f["cancel"].click();
    });
    const int made = c.in_slot ? slot : pools;
    EXPECT_EQ(made_row, c.in_slot ? 3 : pools - 1);
    EXPECT_EQ(record_text(pool_array[static_cast<std::size_t>(made)].name), "Fresh");
    EXPECT_EQ(pool_array[static_cast<std::size_t>(made)].kind, pool_kind_force);
    EXPECT_EQ(pool_in_use(slot), c.in_slot);
    EXPECT_TRUE(pool_in_use(west));
    const std::vector<record_reading::read_record> records = record_reading::read_history();
    ASSERT_EQ(records.size(), 1u);
    if (c.in_slot)
      EXPECT_EQ(records[0].fields.pool(records::piece_added::pool), history_deleted_pool);
    else
      EXPECT_TRUE(history_buffer == history) << "the record names the free slot as before";
  }
}

// ---- Place Now, through the main window ---------------------------------------------------------

class PoolEditorOnTheBoardTest : public MainWindowTest {};

TEST_F(PoolEditorOnTheBoardTest, PlaceNowPlacesThePicksAtTheNextClickAndTheEditorReopensOnTheSamePool) {
  main_form& form = open_with_game_at_corner();
  current_player = 0;
  auto_place_from_pool = 0;
  ask_place_from_pools = 0;
  auto_edit_new_pieces = 0;
  reset_play_state();
  start_history();
  // The fixture game's pools: a first one with two pieces and an empty second one; the two
  // pieces move to the second pool so that Place Now leaves a row other than the first.
  std::vector<std::int32_t> pooled;
  for (std::size_t p = 0; p + 1 < piece_array.size(); ++p)
    if (piece_array[p].flags & flag_in_pool) pooled.push_back(static_cast<std::int32_t>(p));
  ASSERT_EQ(pooled.size(), 2u);
  for (std::int32_t p : pooled) piece_array[static_cast<std::size_t>(p)].location = 1;
  pool_array[0].piece_count = 0;
  pool_array[1].piece_count = 2;
  for (std::int32_t p : pooled) piece_array[static_cast<std::size_t>(p)].hidden = not_hidden;
  const std::int32_t cell = 3 * map_columns + 4;
  ASSERT_EQ(hex_piece_counts[static_cast<std::size_t>(cell)], 0);

  seam.on_form("edit_pool_form", [&](FormDriver& f) {
    f["pool_list"].select_row(1);
    ASSERT_EQ(f["piece_list"].rows(), 2);
    f["piece_list"].select_row(0);
    f["piece_list"].select_row(0);
    f["ok_button"].click();
  });
  FormDriver(form).menu_item(1018).click();  // Edit > Pools
  EXPECT_EQ(interaction_state, pool_placing);
  ASSERT_EQ(placement_list.size(), 3u);

  const std::size_t mark = history_buffer.size() - 1;
  int reopened_on = -1;
  std::vector<WString> reopened_picks;
  seam.on_form("edit_pool_form", [&](FormDriver& f) {
    reopened_on = f["pool_list"].selected();
    reopened_picks = rows(f["selected_list"]);
    f["cancel"].click();
  });
  FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(cell));
  EXPECT_EQ(interaction_state, normal);
  EXPECT_EQ(reopened_on, 1) << "the editor opens again on the pool of Place Now";
  EXPECT_TRUE(reopened_picks.empty());
  for (std::int32_t p : pooled) {
    EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].location, cell);
    EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].flags & flag_in_pool, 0);
  }
  EXPECT_EQ(hex_piece_counts[static_cast<std::size_t>(cell)], 2);
  EXPECT_EQ(pool_array[1].piece_count, 0);
  // One code-3 record per piece, each taken from a pool (mode 1) and naming pool 1.
  std::vector<std::pair<int, int>> modes;
  for (const record_reading::read_record& r : record_reading::read_history(mark)) {
    ASSERT_EQ(r.code, 3);
    modes.push_back({r.fields.get(records::piece_added::mode), r.fields.get(records::piece_added::pool)});
  }
  EXPECT_EQ(modes, (std::vector<std::pair<int, int>>{{1, 1}, {1, 1}}));
}

}  // namespace
