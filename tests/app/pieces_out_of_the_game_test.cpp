// Pieces that have left the game keep their records while the history names them: a piece
// removed from the game, the pieces of a deleted force pool, the cards of a deleted hand,
// and the pieces of a deleted class whose slot another player's class has taken since.
// None of them is a piece any more: every list, count, search and printout shows each
// player exactly what it shows with those records taken out of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "board/board_state.h"
#include "board/info_boxes.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/pools.h"
#include "extras/print_state.h"
#include "history/history_services.h"
#include "platform/wapp.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "play/pool_pick_forms.h"
#include "play/remove_unit_to_form.h"
#include "tests/cards/card_table.h"
#include "tests/support/file_contents.h"
#include "tests/support/test_records.h"

namespace {

namespace fs = std::filesystem;
namespace MB = WMessageBox;

constexpr int blue = 0, red = 1, green = 2;  // Red is the GAMEMASTER; Green hides his pieces
constexpr int visitor = -1;
constexpr int classes_item = 1017, pools_item = 1018, print_pieces_item = 1110, totals_item = 1113, hands_item = 1134;

// Every list a player may open, row by row, under its own name.
using lists = std::map<std::string, std::vector<std::string>>;

std::vector<std::string> rows_of(const ControlDriver& list) {
  std::vector<std::string> rows;
  for (int r = 0; r < list.rows(); ++r) rows.push_back(list.row(r).str());
  return rows;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int piece_named(const char* name) {
  const int p = index_of(piece_array, name);
  EXPECT_GE(p, 0) << name;
  return p;
}

// How pieces leave the game in each case; the act gives the names of what left.
struct leaving {
  const char* what;
  std::function<std::vector<std::string>(class GoneTest&)> act;
  friend void PrintTo(const leaving& l, std::ostream* out) { *out << l.what; }
};

class GoneTest : public CardTableTest, public ::testing::WithParamInterface<leaving> {
 protected:
  void SetUp() override {
    CardTableTest::SetUp();
    reset_print_state();
    form_ = &open_table(4);
    // Green, a third player who hides his pieces from the others.
    green_ = append_player_record();
    ASSERT_EQ(green_, green);
    set_record_text(player_array[green].name, "Green");
    player_array[green].flags = player_uses_hidden;
    grow_alliance_matrix(green);
    // His class, whose hidden pieces the others see by its hidden symbol: one on the board
    // fully hidden, one in Red's force pool.
    engineers_ = add_class();
    ASSERT_GE(engineers_, 0);
    class_array[static_cast<std::size_t>(engineers_)] = test_class("Green Engineers", 3, green);
    class_array[static_cast<std::size_t>(engineers_)].hidden_symbol = 5;
    add_piece_named("Green Sappers", engineers_, sappers_cell, false, fully_hidden);
    add_piece_named("Green Stores", engineers_, red_pool, true, not_hidden);
    // Two hands of the deck's cards: West's two for Blue alone, East's one open to all.
    const int west = make_hand("West");
    pool_array[static_cast<std::size_t>(west)].owner = blue;
    move_cards(deck, west, 2);
    move_cards(deck, make_hand("East"), 1);
    rebuild_hex_piece_counts();
    start_history();
    current_player = blue;
  }
  void TearDown() override {
    reset_print_state();
    CardTableTest::TearDown();
  }

  void add_piece_named(const char* name, int class_index, std::int32_t where, bool pooled, std::uint8_t hidden) {
    const int p = add_piece();
    ASSERT_GE(p, 0);
    piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    set_record_text(piece.name, name);
    piece.class_index = class_index;
    piece.location = where;
    piece.flags = pooled ? flag_in_pool : 0;
    piece.hidden = hidden;
    if (pooled) ++pool_array[static_cast<std::size_t>(where)].piece_count;
  }

 public:
  // ---- the ways out of the game ----------------------------------------------------------

  // Blue removes his piece out of the game.
  std::vector<std::string> remove_from_game(const char* name) {
    seam.on_form("remove_unit_to_form", [](FormDriver& f) {
      f["remove_button"].pick();
      f["cb_2"].click();
    });
    const int p = piece_named(name);
    gone_cells_.push_back(piece_array[static_cast<std::size_t>(p)].location);
    remove_piece_from_board(p);
    return {name};
  }

  // Blue deletes his force pool with its two pieces.
  std::vector<std::string> delete_blue_pool() {
    std::vector<std::string> names;
    for (const int p : pieces_held_in(blue_pool)) names.push_back(piece_array[static_cast<std::size_t>(p)].name);
    seam.on_form("edit_pool_form", [](FormDriver& f) {
      f["pool_list"].select_row(blue_pool);
      f["delete_pool_button"].click();
      f.close_box();
    });
    seam.answer(MB::IdYes, WString("Pool is not Empty!"));
    FormDriver(*form_).menu_item(pools_item).click();
    return names;
  }

  // Blue deletes his hand West with its two cards from its window.
  std::vector<std::string> delete_west_hand() {
    std::vector<std::string> names;
    for (const int card : container_cards(hand_pool_index(0))) names.push_back(piece_array[static_cast<std::size_t>(card)].name);
    open_hand_window(0);
    seam.answer(MB::IdOK, WString("Confirm Deletion"));
    seam.answer(MB::IdOK, WString("Confirm Deletion Again"));
    FormDriver(*hand_windows[0])["delete_hand"].click();
    deliver_posted_events();
    return names;
  }

  // The GAMEMASTER, his pointer on the Sappers' cell, deletes Green's class in the class
  // editor; the replay is cleared, and the next class made, Blue's, takes the freed slot.
  std::vector<std::string> delete_class_and_reuse_its_slot() {
    gone_cells_.push_back(sappers_cell);
    current_player = red;
    const int sappers = piece_named("Green Sappers");
    const auto box_lists_sappers = [sappers] {
      return std::find(listed_pieces.begin(), listed_pieces.end(), sappers) != listed_pieces.end();
    };
    FormDriver(*form_)["mapscreen_frame"].mouse_move(point_in_cell(sappers_cell));
    EXPECT_TRUE(box_lists_sappers());
    seam.on_form("get_unit_class", [](FormDriver& f) {
      f["textb_1"].press_key('A', ControlFlag);
      f["textb_1"].type("Green Engineers");
      f["select_button"].click();
    });
    seam.on_form("new_class_form", [this, box_lists_sappers](FormDriver& f) {
      EXPECT_EQ(f["namebox"].text(), "Green Engineers");
      seam.answer(MB::IdOK, WString("Confirm Class Deletion"));
      f["delete_button"].click();
      EXPECT_FALSE(box_lists_sappers()) << "the piece box no longer lists the deleted class's piece";
    });
    seam.on_form("get_unit_class", [](FormDriver& f) { f["cancel_button"].click(); });
    FormDriver(*form_).menu_item(classes_item).click();
    EXPECT_EQ(class_array[static_cast<std::size_t>(engineers_)].symbol, class_free);
    start_history();
    EXPECT_EQ(add_class(), engineers_) << "the freed slot is taken";
    class_array[static_cast<std::size_t>(engineers_)] = test_class("Blue Rangers", 2, blue);
    current_player = blue;
    return {"Green Sappers", "Green Stores"};
  }

  static std::vector<int> pieces_held_in(int pool) {
    std::vector<int> held;
    for (int p = 0; p < piece_count; ++p)
      if (held_in_pool(piece_array[static_cast<std::size_t>(p)], pool)) held.push_back(p);
    return held;
  }

 protected:
  // ---- what a player sees ----------------------------------------------------------------

  lists every_list() {
    lists seen;
    close_card_windows();

    // Printouts > Pieces, every location, as a text file.
    seam.on_form("print_pieces_options_form", [](FormDriver& f) { f["ok"].click(); });
    seam.answer_print({1, 1, 1, true});
    const fs::path printed = home / "pieces.txt";
    seam.answer_file(path_of(printed).text());
    FormDriver(*form_).menu_item(print_pieces_item).click();
    seen["Printouts > Pieces"] = fs::exists(printed) ? lines_of(read_bytes(printed)) : std::vector<std::string>{};
    fs::remove(printed);

    // Printouts > Total Pieces, every class, for each player's classes and all.
    seam.on_form("TotalOfUnitsOnMap", [&](FormDriver& f) {
      f["checkbox_1"].toggle();  // classes without values too
      for (int r = 0; r < f["PlayerList"].rows(); ++r) {
        f["PlayerList"].pick_item(r);
        for (const std::string& row : rows_of(f["lb_1"])) seen["Totals"].push_back(f["PlayerList"].row(r).str() + ": " + row);
      }
      f["OK"].click();
    });
    FormDriver(*form_).menu_item(totals_item).click();

    // The pools' rows and the pieces of each force pool, in the pool editor, the form that
    // picks pieces to place and the form that removes a piece to a pool.
    const int pools = pool_records();
    const auto force_pool = [](int pool) { return pool_array[static_cast<std::size_t>(pool)].kind < pool_kind_hand; };
    const auto read_pools = [&](const std::string& list, FormDriver& f) {
      seen[list] = rows_of(f["pool_list"]);
      for (int pool = 0; pool < pools; ++pool) {
        if (!force_pool(pool)) continue;
        f["pool_list"].select_row(pool);
        for (const std::string& row : rows_of(f["piece_list"])) seen[list].push_back(f["pool_list"].row(pool).str() + ": " + row);
      }
    };
    seam.on_form("edit_pool_form", [&](FormDriver& f) {
      read_pools("Edit > Pools", f);
      f.close_box();
    });
    FormDriver(*form_).menu_item(pools_item).click();
    seam.on_form("get_units_from_pool_form", [&](FormDriver& f) {
      read_pools("Place from pools", f);
      f.close_box();
    });
    {
      get_units_from_pool_form picks;
      picks.create_form(nullptr);
    }
    seam.on_form("remove_unit_to_form", [&](FormDriver& f) {
      f["place_to_pool_button"].pick();
      read_pools("Remove to a pool", f);
      f["cb_1"].click();
    });
    remove_piece_from_board(piece_named("2nd Infantry"));

    // Cards > Hand, and each hand's window.
    seam.on_form("hands_form", [&](FormDriver& f) {
      seen["Cards > Hand"] = rows_of(f["handlist"]);
      f["cb_1"].click();
    });
    FormDriver(*form_).menu_item(hands_item).click();
    for (int k = 0; k < static_cast<int>(card_containers(pool_kind_hand).size()); ++k) {
      open_hand_window(k);
      FormDriver window(*hand_windows[static_cast<std::size_t>(k)]);
      seen["Hand windows"].push_back(window.caption().str());
      for (const std::string& row : rows_of(window["cardlist"])) seen["Hand windows"].push_back(row);
    }
    close_card_windows();

    // Find: the pieces by name and by class.
    for (const bool by_class : {false, true}) {
      seam.on_form("find_map_loc_form", [&](FormDriver& f) {
        if (f["class_first"].checked() != by_class) f["class_first"].toggle();
        f["unit_b"].pick();
        for (const std::string& row : rows_of(f["unit_cb"])) seen["Find"].push_back(row);
        f["cancel"].click();
      });
      FormDriver(*form_)["goto_button"].click();
    }

    // Cycle: the pieces the cycle may step through.
    seam.on_form("cycle_units_form", [&](FormDriver& f) {
      seen["Cycle"] = rows_of(f["unit_list"]);
      f["cancel"].click();
    });
    FormDriver(*form_)["cycle_button"].click();

    // The piece box of every cell a piece left, and of a cell of pieces in the game, with
    // its count line.
    std::vector<std::int32_t> cells = gone_cells_;
    cells.push_back(piece_array[static_cast<std::size_t>(piece_named("2nd Infantry"))].location);
    for (std::int32_t cell : cells) {
      const hex_stack_listing listing = list_hex_stack(cell);
      seen["Piece box"].push_back(piece_count_line(listing.pieces, listing.cards).str());
      for (const listed_piece& row : listing.rows) {
        const piece_row_texts texts = piece_row_names(row.piece, row.visibility);
        seen["Piece box"].push_back(texts.name.str() + " / " + texts.class_name.str());
      }
    }
    return seen;
  }

  // The same lists with every free record taken out of the piece array, then put back.
  lists every_list_without_free_records() {
    const std::vector<piece_struct> kept = piece_array;
    std::erase_if(piece_array, [](const piece_struct& p) { return is_free_record(p); });
    piece_count = static_cast<std::int32_t>(piece_array.size()) - 1;
    rebuild_hex_piece_counts();
    lists seen = every_list();
    piece_array = kept;
    piece_count = static_cast<std::int32_t>(piece_array.size()) - 1;
    rebuild_hex_piece_counts();
    return seen;
  }

  static constexpr std::int32_t sappers_cell = 60;
  static constexpr int blue_pool = 0, red_pool = 1;
  main_form* form_ = nullptr;
  int green_ = -1;
  int engineers_ = -1;
  std::vector<std::int32_t> gone_cells_;  // the cells pieces left the game from
};

TEST_P(GoneTest, NoListCountSearchOrPrintoutShowsWhatLeftTheGame) {
  const std::vector<std::string> gone = GetParam().act(*this);
  ASSERT_FALSE(gone.empty());
  for (const std::string& name : gone) {
    const int p = index_of(piece_array, name.c_str());
    ASSERT_GE(p, 0) << name << ": its record is kept";
    EXPECT_TRUE(is_free_record(piece_array[static_cast<std::size_t>(p)])) << name;
  }
  for (const int viewer : {blue, red, green, visitor}) {
    SCOPED_TRACE("seen by " + player_name(viewer).str());
    current_player = viewer;
    const lists seen = every_list();
    for (const auto& [list, rows] : seen)
      for (const std::string& row : rows)
        for (const std::string& name : gone) EXPECT_EQ(row.find(name), std::string::npos) << list << ": " << row;
    const lists without = every_list_without_free_records();
    for (const auto& [list, rows] : without) EXPECT_EQ(seen.at(list), rows) << list;
    // The lists are not empty: what stays in the game is listed.
    EXPECT_NE(seen.at("Printouts > Pieces").size(), 0u);
    EXPECT_NE(seen.at("Find").size(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, GoneTest,
    ::testing::Values(
        leaving{"removed", [](GoneTest& t) { return t.remove_from_game("1st Infantry"); }},
        leaving{"pool deleted", [](GoneTest& t) { return t.delete_blue_pool(); }},
        leaving{"hand deleted", [](GoneTest& t) { return t.delete_west_hand(); }},
        leaving{"class deleted", [](GoneTest& t) { return t.delete_class_and_reuse_its_slot(); }}),
    [](const ::testing::TestParamInfo<leaving>& info) {
      std::string name = info.param.what;
      std::erase(name, ' ');
      return name;
    });

}  // namespace
