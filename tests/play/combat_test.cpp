// A combat through the map and the real forms: groups picked with Attack and Defend, taken
// back by Undo, finished by OK with its summary, record and flags; the summary's totals
// and texts as a table; the pieces window; the state-3 limits of the piece-action form.
#include "play/combat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/interaction.h"
#include "app/main_form.h"
#include "board/board_state.h"
#include "board/info_boxes.h"
#include "board/interaction_marks.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "history/history_services.h"
#include "play/combat_summary_form.h"
#include "play/dice_roller_form.h"
#include "play/play_state.h"
#include "play/unitactions_form.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "tests/play/piece_form_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/main_window_test.h"
#include "tests/support/record_bytes.h"
#include "tests/support/test_records.h"
#include "tests/support/ui_test.h"
#include "tests/support/view_window.h"

namespace {

using namespace record_bytes;

// Stores v in the slot's four bytes, most significant byte first, and sets the slot's kind to 1,
// the kind the totals below add up. Converting to unsigned first makes the shifts well defined for
// negative values: Militia's Attack of -10 becomes 0xFFFFFFF6 and is stored as FF FF FF F6.
void number_slot(std::uint8_t (&values)[8][4], std::uint8_t (&kinds)[8], int slot, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  values[slot][0] = static_cast<std::uint8_t>(u >> 24);
  values[slot][1] = static_cast<std::uint8_t>(u >> 16);
  values[slot][2] = static_cast<std::uint8_t>(u >> 8);
  values[slot][3] = static_cast<std::uint8_t>(u);
  kinds[slot] = 1;
}

void text_slot(std::uint8_t (&values)[8][4], std::uint8_t (&kinds)[8], int slot) {
  values[slot][0] = 'A';
  values[slot][1] = 'B';
  kinds[slot] = 2;
}

// The pieces of the combat game, by index.
enum : std::int32_t { inf_1, inf_2, tank, mob, stray, pieces_made };

// Classes Infantry (Attack 4, Defence 2), Armour (Attack 6, Defence a text) and Militia
// (Attack -10, Defence 1), open to all players; the pieces on the given cells:
// 1st Inf (Strength 3, Morale 7) and 2nd Inf (Strength 2) of Infantry, Tank (Morale a
// text) of Armour, Mob of Militia, and Stray of a class past the classes.
void make_combat_pieces(const std::vector<std::int32_t>& cells) {
  // Both arrays and both name tables are emptied so that nothing from an earlier test or game
  // remains. Only Attack, Defence, Strength and Morale get names afterwards, in class slots 0 and
  // 1 and piece slots 0 and 5.
  class_array.clear();
  piece_array.clear();
  std::memset(class_value_names, 0, sizeof class_value_names);
  std::memset(piece_value_names, 0, sizeof piece_value_names);
  set_record_text(class_value_names[0], "Attack", 15);
  set_record_text(class_value_names[1], "Defence", 15);
  set_record_text(piece_value_names[0], "Strength", 15);
  set_record_text(piece_value_names[5], "Morale", 15);
  struct class_spec {
    const char* name;
    std::int32_t attack;
    bool defence_is_number;
    std::int32_t defence;
  };
  const class_spec classes[] = {{"Infantry", 4, true, 2}, {"Armour", 6, false, 0}, {"Militia", -10, true, 1}};
  for (const class_spec& spec : classes) {
    class_struct c{};
    c.symbol = 1;
    std::snprintf(c.name, sizeof c.name, "%s", spec.name);
    c.owner = owner_all_players;
    c.hidden_symbol = no_hidden_symbol;
    number_slot(c.values, c.value_kinds, 0, spec.attack);
    if (spec.defence_is_number) number_slot(c.values, c.value_kinds, 1, spec.defence);
    else text_slot(c.values, c.value_kinds, 1);
    class_array.push_back(c);
  }
  // Called once all three classes are pushed and before any piece refers to a class by its index.
  end_class_array();
  const char* names[] = {"1st Inf", "2nd Inf", "Tank", "Mob", "Stray"};
  const std::int32_t class_of[] = {0, 0, 1, 2, 77};
  for (std::int32_t p = 0; p < pieces_made; ++p) {
    piece_struct piece{};
    std::snprintf(piece.name, sizeof piece.name, "%s", names[p]);
    piece.class_index = class_of[p];
    // The caller gives one cell for each of the pieces_made pieces, in enum order. A shorter
    // vector would be indexed past its end.
    piece.location = cells[static_cast<std::size_t>(p)];
    piece_array.push_back(piece);
  }
  // The values are written after the push, straight into the stored pieces, because number_slot
  // and text_slot change the arrays they are given in place.
  number_slot(piece_array[inf_1].values, piece_array[inf_1].value_kinds, 0, 3);
  number_slot(piece_array[inf_1].values, piece_array[inf_1].value_kinds, 5, 7);
  number_slot(piece_array[inf_2].values, piece_array[inf_2].value_kinds, 0, 2);
  text_slot(piece_array[tank].values, piece_array[tank].value_kinds, 5);
  piece_struct last{};
  last.location = location_end;
  piece_array.push_back(last);
  piece_count = pieces_made;
  // The cell counts are rebuilt only once every location is set. The caller must first size
  // hex_piece_counts to cover the highest cell used (100 cells in CombatTotalsTest).
  rebuild_hex_piece_counts();
  start_history();
}

// Appends -1, the end marker the combat lists use. list_of({}) gives {-1}, which is a side with no
// pieces.
std::vector<std::int32_t> list_of(std::initializer_list<std::int32_t> pieces) {
  std::vector<std::int32_t> list(pieces);
  list.push_back(-1);
  return list;
}

// ---- the totals --------------------------------------------------------------------------

class CombatTotalsTest : public UiTest {
 protected:
  // The resets come first and the board is built last, because make_combat_pieces rebuilds the
  // counts over hex_piece_counts. Both infantry share cell 10, so a side of inf_1, inf_2 and tank
  // covers 2 cells (10 and 11).
  void SetUp() override {
    UiTest::SetUp();
    reset_game_data();
    reset_play_state();
    reset_history_state();
    hex_count = 100;
    hex_piece_counts.assign(100, 0);
    make_combat_pieces({10, 10, 11, 12, 13});
  }
};

// Bit n picks class slot n: bit 0 is Attack and bit 1 is Defence.
constexpr std::uint8_t attack_and_defence = 0b11;
// Bits 0 and 5 pick piece slot 0 (Strength) and piece slot 5 (Morale).
constexpr std::uint8_t strength_and_morale = 0b100001;

TEST_F(CombatTotalsTest, EachSideTotalsTheChosenNumericSlots) {
  // Traced: Attack is 4 + 4 + 6 = 14; Defence is 2 + 2 = 4 because the tank's text is skipped;
  // Strength is 3 + 2 = 5; Morale is 7. The cells are 10, 10 and 11, which makes 2.
  const combat_side_totals a = total_combat_side(list_of({inf_1, inf_2, tank}), attack_and_defence, strength_and_morale);
  EXPECT_EQ(a.pieces, 3);
  EXPECT_EQ(a.cells, 2);
  EXPECT_EQ(a.class_totals[0], 4 + 4 + 6);
  EXPECT_EQ(a.class_totals[1], 2 + 2) << "Armour's Defence is a text: skipped for the tank alone";
  EXPECT_EQ(a.class_totals[2], -1) << "a slot not chosen stays without a value";
  EXPECT_EQ(a.piece_totals[0], 3 + 2);
  EXPECT_EQ(a.piece_totals[5], 7) << "the tank's Morale is a text";

  struct running_case {
    const char* what;
    std::vector<std::int32_t> list;
    std::int64_t attack;
  };
  // Traced against the expected numbers: mob alone gives -10; mob then inf_1 gives 4, because
  // after the negative sum the count starts again at 4; inf_1 then mob gives 4 - 10 = -6; an empty
  // side gives -1, the no-value mark.
  const running_case running[] = {
      {"a sum below 0 reads as none", list_of({mob}), -10},
      {"the next value starts again from 0", list_of({mob, inf_1}), 4},
      {"a value that brings the sum below 0 again", list_of({inf_1, mob}), -6},
      {"no piece: no value", list_of({}), -1},
  };
  // A piece mask of 0 leaves out every piece slot, so only the class totals matter here.
  for (const running_case& c : running)
    EXPECT_EQ(total_combat_side(c.list, attack_and_defence, 0).class_totals[0], c.attack) << c.what;

  // A piece index past the pieces counts as a piece and adds nothing; a class past the
  // classes adds no class value, its piece values still count.
  number_slot(piece_array[stray].values, piece_array[stray].value_kinds, 0, 5);
  // 999 is far past the pieces and pieces_made is the location_end piece, yet all three entries
  // count as pieces. Only Stray adds a cell (13) and its Strength of 5. No entry adds a class
  // value, so Attack stays -1.
  const combat_side_totals odd = total_combat_side(list_of({999, stray, pieces_made}), attack_and_defence, 1);
  EXPECT_EQ(odd.pieces, 3);
  EXPECT_EQ(odd.cells, 1);
  EXPECT_EQ(odd.class_totals[0], -1);
  EXPECT_EQ(odd.piece_totals[0], 5);
}

TEST_F(CombatTotalsTest, TheSummaryRowsAndLines) {
  const combat_side_totals a = total_combat_side(list_of({inf_1, inf_2, tank}), attack_and_defence, strength_and_morale);
  const combat_side_totals d = total_combat_side(list_of({mob}), attack_and_defence, strength_and_morale);
  // Class slots are labelled "(C)" and piece slots "(U)", with an attacker column and a defender
  // column. A side with no value (-1) shows "-": Mob's Attack of -10 is shown that way, and so are
  // its missing Strength and Morale. The " " row divides the class rows from the piece rows.
  const std::vector<combat_summary_row> both = {{"Attack (C)", "14", "-"},   {"Defence (C)", "4", "1"},
                                                {" ", "", ""},               {"Strength (U)", "5", "-"},
                                                {"Morale (U)", "7", "-"}};
  EXPECT_EQ(combat_summary_rows(a, d, attack_and_defence, strength_and_morale), both);
  const std::vector<combat_summary_row> pieces_only = {{"Strength (U)", "5", "-"}, {"Morale (U)", "7", "-"}};
  // With no class slots chosen, the piece rows start the table and no divider comes first.
  EXPECT_EQ(combat_summary_rows(a, d, 0, strength_and_morale), pieces_only) << "no blank row without class rows";
  const std::vector<combat_summary_row> classes_only = {{"Attack (C)", "14", "-"}, {" ", "", ""}};
  // Mask 1 keeps only Attack. The divider still follows the class rows even when no piece rows
  // come after it.
  EXPECT_EQ(combat_summary_rows(a, d, 1, 0), classes_only);

  struct line_case {
    int pieces, cells;
    const char* noun;
    const char* expected;
  };
  // A count of 0 or 1 keeps the singular, as in "0 Defending Piece in 0 Hex". Pieces and hexes
  // take the plural separately: 2 pieces in 1 hex gives "Pieces" but "Hex".
  const line_case lines[] = {
      {3, 2, "Attacking", "3 Attacking Pieces in 2 Hexes"},
      {1, 1, "Defending", "1 Defending Piece in 1 Hex"},
      {0, 0, "Defending", "0 Defending Piece in 0 Hex"},
      {2, 1, "Attacking", "2 Attacking Pieces in 1 Hex"},
  };
  for (const line_case& l : lines) EXPECT_EQ(combat_side_line(l.pieces, l.cells, l.noun), l.expected);
}

TEST_F(CombatTotalsTest, ThePiecesWindowShowsEveryPieceInFullAndNamesTheUnknown) {
  // The attacker list holds a piece index past the pieces (999) and a piece whose class is past
  // the classes (stray), so that the window has to name both as unknown. The side still counts 3
  // pieces, in cells 10 and 13.
  attacker_list = {inf_1, 999, stray, -1};
  defender_list = {tank, -1};
  piece_array[tank].hidden = fully_hidden;  // shown in full all the same
  combat_class_value_mask = 1;
  std::vector<std::vector<std::string>> attackers, defenders;
  std::vector<std::string> headers;
  // cb_2 is clicked first and opens the pieces window, whose own script runs before this one
  // resumes. cb_1 then closes the summary.
  seam.on_form("combat_summary_form", [&](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Combat Information");
    EXPECT_EQ(f["a_text"].text(), "3 Attacking Pieces in 2 Hexes");
    EXPECT_EQ(f["d_text"].text(), "1 Defending Piece in 1 Hex");
    f["cb_2"].click();
    f["cb_1"].click();
  });
  // Only the attacker view's headers are collected. The cells of both views are copied, four
  // columns each, into the matching vector.
  seam.on_form("show_combat_units_form", [&](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Combat Summary");
    auto* a = dynamic_cast<WListView*>(f["a_list"].control());
    auto* d = dynamic_cast<WListView*>(f["d_list"].control());
    ASSERT_TRUE(a && d);
    for (int c = 0; c < a->columns(); ++c) headers.push_back(a->header(c).str());
    for (auto [view, rows] : {std::pair{a, &attackers}, std::pair{d, &defenders}})
      for (int r = 0; r < view->rows(); ++r) {
        rows->emplace_back();
        for (int c = 0; c < 4; ++c) rows->back().push_back(view->cell(r, c).str());
      }
    save_form_picture(f.form(), "show_combat_units_form");
    f["cb_1"].click();
  });
  show_combat_summary();
  // Fails if either form script was never run.
  seam.check_all_used();
  EXPECT_EQ(headers, (std::vector<std::string>{"Piece", "Class", "Class Values", "Unit Values"}));
  ASSERT_EQ(attackers.size(), 3u);
  // The two value columns are compared with the text of the same helpers, so the check holds
  // however those helpers format the values.
  EXPECT_EQ(attackers[0], (std::vector<std::string>{"1st Inf", "Infantry", class_values_text(0).str(),
                                                    piece_values_text(inf_1).str()}));
  // 999 shows as "Unknown Unit" with every other column empty.
  EXPECT_EQ(attackers[1], (std::vector<std::string>{"Unknown Unit", "", "", ""}));
  // Stray shows no name, "Unknown Class" and no values, although it does have a name and a
  // Strength of 5.
  EXPECT_EQ(attackers[2], (std::vector<std::string>{"", "Unknown Class", "", ""}));
  ASSERT_EQ(defenders.size(), 1u);
  EXPECT_EQ(defenders[0][0], "Tank");
  EXPECT_EQ(defenders[0][1], "Armour");
}

TEST_F(CombatTotalsTest, TheSummaryEndsJustBelowItsButtonsInAWindowManagersFrame) {
  attacker_list = {inf_1, inf_2, tank, -1};
  defender_list = {mob, -1};
  combat_class_value_mask = attack_and_defence;
  combat_piece_value_mask = strength_and_morale;
  // The main window's frame seen first (with a sizing handle), then the summary's own.
  seam.set_window_frame({1, 20, 1, 5});
  seam.set_window_frame("combat_summary_form", {1, 20, 1, 1});
  // Two openings in a row: the second one, opened with the frame learnt from the first, must end
  // at the same place below the OK button.
  for (int opening = 1; opening <= 2; ++opening) {
    seam.on_form("combat_summary_form", [&](FormDriver& f) {
      const WRect ok = f["cb_1"].control()->rect();
      // The client area ends exactly 10 pixels below the bottom of the OK button.
      EXPECT_EQ(f.form().client_size().height, ok.bottom() + 10) << "opening " << opening;
      f["cb_1"].click();
    });
    show_combat_summary();
  }
  seam.check_all_used();
}

TEST_F(CombatTotalsTest, TheSummaryListsTheTotalsAndFitsItsRows) {
  attacker_list = {inf_1, inf_2, tank, -1};
  defender_list = {mob, -1};
  combat_class_value_mask = attack_and_defence;
  combat_piece_value_mask = strength_and_morale;
  std::vector<std::vector<std::string>> rows;
  int list_height = 0;
  seam.on_form("combat_summary_form", [&](FormDriver& f) {
    auto* list = dynamic_cast<WListView*>(f["list"].control());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->header(0), "Value");
    // The column widths and the centring of the attacker column are fixed values that the form
    // sets.
    EXPECT_EQ(list->column_width(0), 132);
    EXPECT_EQ(list->column_width(2), 70);
    EXPECT_EQ(list->column_align(1), WListView::Center);
    for (int r = 0; r < list->rows(); ++r)
      rows.push_back({list->cell(r, 0).str(), list->cell(r, 1).str(), list->cell(r, 2).str()});
    list_height = list->height();
    // The buttons stand at least 12 pixels below the bottom of the list, and the next check keeps
    // them inside the client area.
    EXPECT_GE(f["cb_1"].control()->top(), list->rect().top + list_height + 12) << "the buttons stand below the list";
    EXPECT_LE(f["cb_1"].control()->rect().top + f["cb_1"].control()->height(), f.form().client_size().height);
    save_form_picture(f.form(), "combat_summary_form");
    f["cb_1"].click();
  });
  show_combat_summary();
  seam.check_all_used();
  EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"Attack (C)", "14", "-"},
                                                         {"Defence (C)", "4", "1"},
                                                         {" ", "", ""},
                                                         {"Strength (U)", "5", "-"},
                                                         {"Morale (U)", "7", "-"}}));
  // The list's height is 15 pixels for each of the 5 rows plus 30: 75 + 30 = 105.
  EXPECT_EQ(list_height, 15 * 5 + 30);
}

TEST_F(CombatTotalsTest, WithBothMasksEmptyNoSummaryOpens) {
  attacker_list = {inf_1, -1};
  combat_class_value_mask = 0;
  combat_piece_value_mask = 0;
  // No script is set for any form, so a form that opened here would go unanswered.
  show_combat_summary();  // a summary form would fail the test: no script answers it
  EXPECT_TRUE(seam.forms_run().empty());
}

// ---- picking, Undo and OK through the map ---------------------------------------------------

class CombatOnMapTest : public MainWindowTest {
 protected:
  // The combat game on three cells near the view's corner: two infantry on the first,
  // the tank on the second, the mob on the third.
  main_form& open_combat() {
    // The game is opened before the cells are worked out because the cells depend on map_columns.
    // Zoom 0 with the view's origin at cell 0 keeps the cells in view, so that click_at can reach
    // them.
    main_form& form = open_with_game();
    reset_piece_form_state();
    reset_combat_summary_state();
    zoom_level = 0;
    view_origin_hex = 0;
    // two_cell is row 2, column 2; one_cell is row 2, column 4; third_cell is row 4, column 3.
    // Stray goes on the cell to the right of third_cell.
    two_cell = 2 * map_columns + 2;
    one_cell = 2 * map_columns + 4;
    third_cell = 4 * map_columns + 3;
    make_combat_pieces({two_cell, two_cell, one_cell, third_cell, third_cell + 1});
    show_game_view(form);
    // The combat's instructions were read and switched off earlier in the run.
    show_combat_instructions = 0;
    return form;
  }
  // A click on the cell, and in its piece form Attack or Defend with every row marked.
  void pick(main_form& form, std::int32_t cell, const char* button) {
    // Every row is marked as the form opens.
    seam.on_form("unitactions", [button](FormDriver& f) { f[button].click(); });
    // Clicks the map frame at a point inside the cell, which opens the piece form for that cell.
    FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(cell));
  }

  // Set once the board is made.
  std::int32_t two_cell = -1, one_cell = -1, third_cell = -1;
};

// The instructions come with a combat's first group; a defender or attacker added to the
// combat being picked shows them no more.
TEST_F(CombatOnMapTest, OnlyTheFirstGroupOfACombatShowsTheInstructions) {
  main_form& form = open_combat();
  // The flag is switched on again for this test alone, and the script clears the box every time,
  // so the flag stays 1. Any further showing could therefore only come from the picking itself.
  show_combat_instructions = 1;
  int shown = 0;
  seam.on_form("additional_instruction_form", [&shown](FormDriver& f) {
    ++shown;
    EXPECT_FALSE(f["label"].text().empty());
    f["checkbox_1"].toggle();  // cleared: they may show again
    f["cb_1"].click();
  });
  pick(form, two_cell, "attack_button");
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(interaction_state, combat_pick);
  pick(form, one_cell, "defend_button");
  pick(form, third_cell, "attack_button");
  EXPECT_EQ(shown, 1) << "groups added to the combat showed the instructions again";
  EXPECT_EQ(show_combat_instructions, 1);
  // The tank at the front of the defender list shows that the defend pick took effect.
  EXPECT_EQ(defender_list[0], tank);
}

TEST_F(CombatOnMapTest, AttackDefendAttackThenOKShowsTheSummaryRecordsAndFlags) {
  main_form& form = open_combat();
  combat_class_value_mask = attack_and_defence;
  combat_piece_value_mask = 0;
  // With 0 the dice roller does not follow the summary. This test sets no script for the roller.
  roll_dice_automatically = 0;
  pick(form, two_cell, "attack_button");
  EXPECT_EQ(interaction_state, combat_pick);
  EXPECT_TRUE(form.ok_button->enabled());
  EXPECT_TRUE(form.undo_button->enabled());
  pick(form, one_cell, "defend_button");
  pick(form, third_cell, "attack_button");
  // Each side keeps its groups in the order they were picked. moving_pieces holds both sides
  // together from index 1 onwards, in pick order: inf_1 and inf_2 (attack), tank (defend), mob
  // (attack).
  EXPECT_EQ((std::vector<std::int32_t>(attacker_list.begin(), attacker_list.begin() + 4)),
            (std::vector<std::int32_t>{inf_1, inf_2, mob, -1}));
  EXPECT_EQ((std::vector<std::int32_t>(defender_list.begin(), defender_list.begin() + 2)),
            (std::vector<std::int32_t>{tank, -1}));
  EXPECT_EQ((std::vector<std::int32_t>(moving_pieces.begin() + 1, moving_pieces.begin() + 6)),
            (std::vector<std::int32_t>{inf_1, inf_2, tank, mob, -1}));
  EXPECT_EQ(marked_cells(), (std::vector<std::int32_t>{two_cell, one_cell, third_cell}));
  EXPECT_EQ(marks_of_cell(two_cell, combat_pick).attackers, 2);
  EXPECT_EQ(marks_of_cell(one_cell, combat_pick).defenders, 1);

  WString a_text, d_text;
  seam.on_form("combat_summary_form", [&](FormDriver& f) {
    a_text = f["a_text"].text();
    d_text = f["d_text"].text();
    f["cb_1"].click();
  });
  // The history is marked just before OK, so that only what OK writes is compared.
  const std::size_t mark = history_mark();
  FormDriver(form)["ok_button"].click();
  seam.check_all_used();
  EXPECT_EQ(a_text, "3 Attacking Pieces in 2 Hexes");
  EXPECT_EQ(d_text, "1 Defending Piece in 1 Hex");
  // After 253 and 1 come the side counts (3 attackers, 1 defender). Then each attacker in list
  // order and then the defender is written as piece, class index, 1 and cell. Class index 0 is
  // Infantry, 1 is Armour and 2 is Militia.
  EXPECT_EQ(history_since(mark), record(253, 1, num(3), num(1),                                //
                                        num(inf_1), num(0), num(1), num(two_cell),             //
                                        num(inf_2), num(0), num(1), num(two_cell),             //
                                        num(mob), num(2), num(1), num(third_cell),             //
                                        num(tank), num(1), num(1), num(one_cell)));
  // Every attacker is flagged as attacked, and the defender as defended.
  for (std::int32_t p : {inf_1, inf_2, mob}) EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].flags, flag_attacked);
  EXPECT_EQ(piece_array[tank].flags, flag_defended);
  // OK brings the state back to normal: the lists, moving_pieces and the cell marks are all
  // emptied, and the OK button is turned off.
  EXPECT_EQ(interaction_state, normal);
  EXPECT_EQ(attacker_list[0], -1);
  EXPECT_EQ(defender_list[0], -1);
  EXPECT_EQ(moving_pieces[1], -1);
  EXPECT_TRUE(marked_cells().empty());
  EXPECT_EQ(marks_of_cell(two_cell, combat_pick), cell_marks{}) << "the cells lose their marks";
  EXPECT_FALSE(form.ok_button->enabled());
  EXPECT_EQ(game_changed, 1);
}

TEST_F(CombatOnMapTest, UndoTakesBackTheLastGroupThenTheRest) {
  main_form& form = open_combat();
  pick(form, two_cell, "attack_button");
  pick(form, one_cell, "defend_button");
  pick(form, third_cell, "attack_button");
  // The first Undo takes back only the last group (mob at third_cell). It is removed from the
  // attacker list and from moving_pieces, and its cell loses its marks.
  FormDriver(form)["undo_button"].click();
  EXPECT_EQ(interaction_state, combat_pick);
  EXPECT_EQ((std::vector<std::int32_t>(attacker_list.begin(), attacker_list.begin() + 3)),
            (std::vector<std::int32_t>{inf_1, inf_2, -1}));
  EXPECT_EQ(defender_list[0], tank);
  EXPECT_EQ((std::vector<std::int32_t>(moving_pieces.begin() + 1, moving_pieces.begin() + 5)),
            (std::vector<std::int32_t>{inf_1, inf_2, tank, -1}));
  EXPECT_EQ(marks_of_cell(third_cell, combat_pick), cell_marks{});
  // The second Undo clears the whole selection, even though two groups were left, and brings the
  // state back to normal.
  FormDriver(form)["undo_button"].click();
  EXPECT_EQ(interaction_state, normal);
  EXPECT_EQ(attacker_list[0], -1);
  EXPECT_EQ(defender_list[0], -1);
  EXPECT_EQ(moving_pieces[1], -1);
  EXPECT_TRUE(record_bytes::recorded_codes().empty()) << "picking and taking back record nothing";
}

// What the summary showed, and what the board was marking meanwhile.
struct summary_seen {
  WString a_text, d_text;
  std::vector<std::string> rows;
  std::int32_t state = -1;
  int attackers_marked = 0, defenders_marked = 0;
  friend bool operator==(const summary_seen&, const summary_seen&) = default;
};

// A replayed combat, and a combat viewed before Undo takes it back, show the summary of
// the combat as it was fought, while its cells carry their attack and defence marks.
TEST_F(CombatOnMapTest, AReplayedCombatAndOneViewedBeforeItsUndoShowTheSummaryAgain) {
  main_form& form = open_combat();
  combat_class_value_mask = attack_and_defence;
  combat_piece_value_mask = 0;
  roll_dice_automatically = 0;
  // The history is started again here, so that Show All replays only this combat.
  start_history();  // this combat is the whole history
  std::vector<summary_seen> seen;
  const auto watch_summary = [&] {
    seam.on_form("combat_summary_form", [&](FormDriver& f) {
      summary_seen s{f["a_text"].text(), f["d_text"].text(), {}, interaction_state,
                     marks_of_cell(two_cell, interaction_state).attackers,
                     marks_of_cell(one_cell, interaction_state).defenders};
      auto* list = dynamic_cast<WListView*>(f["list"].control());
      for (int r = 0; list && r < list->rows(); ++r)
        s.rows.push_back(list->cell(r, 0).str() + "|" + list->cell(r, 1).str() + "|" + list->cell(r, 2).str());
      seen.push_back(s);
      f["cb_1"].click();
    });
  };
  pick(form, two_cell, "attack_button");
  pick(form, one_cell, "defend_button");
  watch_summary();
  FormDriver(form)["ok_button"].click();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].a_text, "2 Attacking Pieces in 1 Hex");
  // Attack: 4 + 4 = 8 for the two infantry, against the tank's 6. Defence: 2 + 2 = 4, against the
  // tank's text, which shows "-".
  EXPECT_EQ(seen[0].rows, (std::vector<std::string>{"Attack (C)|8|6", "Defence (C)|4|-", " ||"}));
  // These snapshots show afterwards that neither the replay nor the view before Undo changed the
  // pieces or the history.
  const std::vector<piece_struct> fought = piece_array;
  const std::vector<std::uint8_t> history = history_buffer;

  // Replay > Show All, without delay.
  seam.on_form("set_replay_delay_form", [](FormDriver& f) {
    f["no_delay_button"].pick();
    f["ok_button"].click();
  });
  // Steps the test clock forward one millisecond at a time, up to 20 seconds, until the replay
  // control form closes.
  const auto play_on = [this] {
    seam.on_form("control_replay_form", [this](FormDriver& f) {
      for (int ms = 0; ms < 20000 && f.form().is_open(); ++ms) seam.advance_ms(1);
    });
  };
  play_on();
  watch_summary();
  // The answers are queued before the menu command that asks the questions.
  seam.answer(WMessageBox::IdNo, "Further Actions");
  FormDriver(form).menu_item(1028).click();
  seam.check_all_used();
  ASSERT_EQ(seen.size(), 2u) << "the replayed combat showed its summary";

  // Undo, viewing the combat first and then keeping it.
  seam.answer(WMessageBox::IdYes, "Last Action Information");
  play_on();
  watch_summary();
  seam.answer(WMessageBox::IdNo, "Undo Last Action");
  FormDriver(form).press_key('U');
  seam.check_all_used();
  ASSERT_EQ(seen.size(), 3u) << "the viewed combat showed its summary";

  // seen[1] is the replay and seen[2] is the view before Undo. Both must match the summary of the
  // combat as it was fought.
  for (std::size_t i : {1u, 2u}) {
    SCOPED_TRACE(i == 1 ? "replay" : "undo's view");
    EXPECT_EQ(seen[i].a_text, seen[0].a_text);
    EXPECT_EQ(seen[i].d_text, "1 Defending Piece in 1 Hex");
    EXPECT_EQ(seen[i].rows, seen[0].rows);
    EXPECT_EQ(seen[i].state, combat_pick) << "the cells carry their combat marks";
    EXPECT_EQ(seen[i].attackers_marked, 2);
    EXPECT_EQ(seen[i].defenders_marked, 1);
  }
  // After each showing the lists are emptied again and the state goes back to normal, as when OK
  // ends a combat.
  EXPECT_EQ(attacker_list[0], -1) << "the lists are emptied after the summary";
  EXPECT_EQ(defender_list[0], -1);
  EXPECT_EQ(interaction_state, normal);
  EXPECT_EQ(history_buffer, history);
  ASSERT_EQ(piece_array.size(), fought.size());
  for (std::size_t p = 0; p < fought.size(); ++p) {
    EXPECT_EQ(piece_array[p].flags, fought[p].flags) << "the attack and defend flags stay as the combat left them";
    EXPECT_EQ(piece_array[p].location, fought[p].location);
  }
}

TEST_F(CombatOnMapTest, WithBothMasksEmptyOKStillRecordsAndFlags) {
  main_form& form = open_combat();
  combat_class_value_mask = 0;
  combat_piece_value_mask = 0;
  roll_dice_automatically = 0;
  pick(form, one_cell, "defend_button");
  FormDriver(form)["ok_button"].click();
  // A single record is written even though no summary opens.
  EXPECT_EQ(record_bytes::recorded_codes(), std::vector<int>{1});
  EXPECT_EQ(piece_array[tank].flags, flag_defended);
  // unitactions is the only form run: with both masks empty no summary opens, and with automatic
  // dice set to 0 no roller opens.
  EXPECT_EQ(seam.forms_run(), std::vector<std::string>{"unitactions"});
}

TEST_F(CombatOnMapTest, WithDiceRollingAutomaticallyTheRollerFollowsTheSummary) {
  main_form& form = open_combat();
  combat_class_value_mask = 1;
  // Only Attack is chosen, so the summary opens, and the dice setting of 2 makes the roller follow
  // it.
  roll_dice_automatically = 2;
  comment_in_view = "left over";
  pick(form, two_cell, "attack_button");
  bool roller_rolls = false;
  seam.on_form("combat_summary_form", [](FormDriver& f) { f["cb_1"].click(); });
  seam.on_form("RollDiceForm", [&](FormDriver& f) {
    roller_rolls = f["roll_now_button"].enabled();
    f["cancel_button"].click();
  });
  FormDriver(form)["ok_button"].click();
  seam.check_all_used();
  // The order is the piece form for the pick, then the summary after OK, then the roller.
  EXPECT_EQ(seam.forms_run(), (std::vector<std::string>{"unitactions", "combat_summary_form", "RollDiceForm"}));
  EXPECT_TRUE(roller_rolls) << "the roller opens for a new roll, not to show a recorded one";
}

// ---- the piece-action form in the combat-picking state ----------------------------------------

TEST_F(CombatOnMapTest, WhileACombatIsPickedThePieceFormOffersNoRestacking) {
  main_form& form = open_combat();
  pick(form, two_cell, "attack_button");
  bool sort_shown = true;
  seam.on_form("unitactions", [&](FormDriver& f) {
    seam.advance_ms(500);
    sort_shown = f["sort_button"].visible();
    EXPECT_TRUE(f["attack_button"].visible());
    EXPECT_FALSE(f["move_button"].enabled());
    // The dismissal is queued before the right click, so the popup menu opened on row 0 closes at
    // once. Its record is then read from seam.menus().
    seam.dismiss();
    f.grid("grid").right_click(0);
    f["ok_button"].click();
  });
  FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(two_cell));
  EXPECT_FALSE(sort_shown);
  ASSERT_FALSE(seam.menus().empty());
  const PopupMenuRecord& menu = seam.menus().back();
  ASSERT_TRUE(menu.item(piece_menu_to_top));
  // Move to Top of Stack is present in the menu but disabled.
  EXPECT_FALSE(menu.item(piece_menu_to_top)->enabled) << "Move to Top of Stack would shift the picked records";
}

// ---- Attack and Defend in the piece-action form ------------------------------------------------

class CombatPickTest : public PieceFormFixture {
 protected:
  CombatPickTest() : PieceFormFixture(20) {}
  void SetUp() override {
    PieceFormFixture::SetUp();
    reset_game_data();
    reset_player_data();
    reset_play_state();
    show_combat_instructions = 0;  // read and switched off earlier in the run
    reset_history_state();
    reset_piece_form_state();
    hex_count = 100;
    hex_piece_counts.assign(100, 0);
    // The four main pieces share the fixture's cell, so the piece form lists all four. Stray is on
    // cell 30, away from them.
    make_combat_pieces({cell_, cell_, cell_, cell_, 30});
  }
  // The piece form on the cell: the first row alone marked, then the button.
  void press(const char* button, bool first_row_only) {
    open_armed([=](FormDriver& f) {
      // Clicking row 0 leaves only the first row marked, so the group is inf_1 alone.
      if (first_row_only) f.grid("grid").click(0, 1);
      f[button].click();
    });
  }
};

TEST_F(CombatPickTest, DefendWithRevealRevealsTheWholeCellAttackOnlyItsPieces) {
  reveal_during_combat = 1;
  piece_array[inf_2].hidden = information_hidden;
  piece_array[tank].hidden = fully_hidden;
  piece_array[mob].hidden = information_hidden;
  press("attack_button", true);
  EXPECT_EQ(state_, combat_pick);
  EXPECT_EQ(last_selection_kind, 'A');
  EXPECT_EQ(last_group_count, 1);
  // With reveal on, an attack group reveals only the pieces in it: inf_2 was not in it and stays
  // hidden.
  EXPECT_EQ(piece_array[inf_2].hidden, 1) << "an attack reveals only its own pieces";
  press("defend_button", true);
  EXPECT_EQ(last_selection_kind, 'D');
  EXPECT_EQ(last_group_count, 1);
  // A defend group reveals every piece on its cell, including those outside the group.
  for (std::int32_t p : {inf_1, inf_2, tank, mob}) EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].hidden, 0) << p;
  EXPECT_TRUE(record_bytes::recorded_codes().empty()) << "the reveals are not recorded";
  EXPECT_EQ(attacker_list[0], inf_1);
  EXPECT_EQ(defender_list[0], inf_1) << "a piece may stand on both sides";
}

// moving_pieces holds both sides behind whatever it already lists: a group stops where it
// is full, its end marker still inside the list.
TEST_F(CombatPickTest, AGroupStopsWhereMovingPiecesIsFull) {
  // Slots 1 up to most_moving_pieces - 1 are filled and the end marker is placed at
  // most_moving_pieces. That leaves room for exactly one more entry before the marker, which then
  // sits at most_moving_pieces + 1.
  for (int i = 1; i < most_moving_pieces; ++i) moving_pieces[static_cast<std::size_t>(i)] = mob;
  moving_pieces[most_moving_pieces] = -1;
  const std::int32_t group[] = {inf_2, tank};
  // The return value is the number of pieces added: inf_2 fits and the tank is dropped from both
  // lists.
  EXPECT_EQ(add_combat_group('A', group, false), 1);
  EXPECT_EQ(moving_pieces[most_moving_pieces], inf_2);
  EXPECT_EQ(moving_pieces[most_moving_pieces + 1], -1) << "the end marker keeps its place";
  EXPECT_EQ(attacker_list[0], inf_2);
  EXPECT_EQ(attacker_list[1], -1);
  EXPECT_EQ(defender_list[0], -1);
}

TEST_F(CombatPickTest, AGroupStopsAtTheListsRoom) {
  // The side is filled to one entry short of most_combat_side, so one more entry fits before the
  // end marker at most_combat_side.
  for (int i = 0; i < most_combat_side - 1; ++i) attacker_list[static_cast<std::size_t>(i)] = inf_1;
  attacker_list[most_combat_side - 1] = -1;
  const std::int32_t group[] = {inf_2, tank, mob};
  EXPECT_EQ(add_combat_group('A', group, false), 1);
  EXPECT_EQ(attacker_list[most_combat_side - 1], inf_2);
  EXPECT_EQ(attacker_list[most_combat_side], -1) << "the end marker keeps its place";
  EXPECT_EQ(last_group_count, 1);
  // Undo takes back exactly the group's entries at the end of the list.
  undo_combat_selection();
  EXPECT_EQ(attacker_list[most_combat_side - 2], inf_1);
  EXPECT_EQ(attacker_list[most_combat_side - 1], -1);
  EXPECT_EQ(moving_pieces[1], -1);
  // A group that adds nothing is still the last group: Undo clears the whole selection.
  EXPECT_EQ(add_combat_group('D', std::span<const std::int32_t>(), false), 0);
  undo_combat_selection();
  EXPECT_EQ(attacker_list[0], -1);
}

TEST_F(CombatPickTest, UndoOfADefendGroupTakesBackExactlyItsEntries) {
  const std::int32_t first[] = {tank, mob};
  const std::int32_t attack[] = {inf_1};
  const std::int32_t second[] = {inf_2, inf_1};
  add_combat_group('D', first, false);
  add_combat_group('A', attack, false);
  add_combat_group('D', second, false);
  // moving_pieces lists the groups in the order they were added, so inf_1 appears twice: once from
  // the attack and once from the second defend group.
  EXPECT_EQ((std::vector<std::int32_t>(moving_pieces.begin() + 1, moving_pieces.begin() + 7)),
            (std::vector<std::int32_t>{tank, mob, inf_1, inf_2, inf_1, -1}));
  // Both entries of the last defend group, inf_2 and inf_1, come off the defender list, while the
  // attack group keeps its inf_1.
  undo_combat_selection();
  EXPECT_EQ((std::vector<std::int32_t>(defender_list.begin(), defender_list.begin() + 3)),
            (std::vector<std::int32_t>{tank, mob, -1}));
  EXPECT_EQ(attacker_list[0], inf_1);
  // The first inf_1 in moving_pieces went (the attacker's): the list still holds one.
  EXPECT_EQ((std::vector<std::int32_t>(moving_pieces.begin() + 1, moving_pieces.begin() + 5)),
            (std::vector<std::int32_t>{tank, mob, inf_1, -1}));
}

}  // namespace
