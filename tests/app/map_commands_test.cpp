// The map view as a player uses it: what a left and a right click do in each interaction
// state and right-button mode, OK and Undo in each state, the cards on a clicked cell,
// the zoom at a clicked point, the mouse moves, the paint and the cursor.
#include "app/map_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/application.h"
#include "app/interaction.h"
#include "app/main_form.h"
#include "app/prompt.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "board/hex_geometry.h"
#include "board/info_boxes.h"
#include "board/interaction_marks.h"
#include "board/view_scroll.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/flips.h"
#include "data/game_data.h"
#include "data/line_of_sight.h"
#include "data/players.h"
#include "data/preferences.h"
#include "files/board_file.h"
#include "history/history_services.h"
#include "platform/wapp.h"
#include "platform/wcanvas.h"
#include "platform/wmessagebox.h"
#include "play/play_state.h"
#include "play/unitactions_form.h"
#include "tests/support/view_window.h"
#include "tests/support/board_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/main_window_test.h"
#include "tests/support/ui_test.h"
#include "ui/prog_bar.h"

namespace {

// One piece of a test stack: where it lies, whether it is a card, whether it is held in
// a pool (its location then names the pool).
struct piece_spec {
  int location;
  bool card = false;
  bool in_pool = false;
};

class MapCommandsTest : public MainWindowTest {
 protected:
  // A board larger than the view, the fixture game on it, shown as a load shows it.
  main_form& open_with_game() {
    main_form& form = open_with_game_at_corner();
    start_history();
    game_changed = 0;
    return form;
  }

  // The window back in its normal state, the move path and the movers' and combat lists
  // dropped.
  static void expect_ended_with_lists_dropped(const main_form& form) {
    EXPECT_EQ(interaction_state, normal);
    EXPECT_EQ(form.current_prompt_code, prompt_normal);
    EXPECT_EQ(move_path[1], 63000);
    EXPECT_EQ(moving_pieces[1], -1);
    EXPECT_EQ(attacker_list[0], -1);
    EXPECT_EQ(defender_list[0], -1);
  }

  // Replaces the pieces with these, of the fixture's first class, then the end record.
  static void set_pieces(const std::vector<piece_spec>& specs) {
    piece_array.clear();
    for (std::size_t i = 0; i < specs.size(); ++i) {
      piece_struct p{};
      std::snprintf(p.name, sizeof p.name, "P%zu", i);
      p.class_index = 0;
      p.location = specs[i].location;
      if (specs[i].card) p.value_kinds[0] = card_value_kind;
      if (specs[i].in_pool) p.flags = flag_in_pool;
      piece_array.push_back(p);
    }
    piece_struct end{};
    end.location = location_end;
    piece_array.push_back(end);
    piece_count = static_cast<std::int32_t>(specs.size());
    rebuild_hex_piece_counts();
  }

  static WPoint point_in(std::int32_t cell) { return point_in_cell(cell); }

  // A point of the view on no cell: the upper half of an odd column in the top row
  // belongs to the row above the board.
  static WPoint off_board_point() {
    const WPoint point{hex_width_by_zoom[zoom_level] + hex_width_by_zoom[zoom_level] / 2, 1};
    EXPECT_EQ(hex_at_view_point(point.x, point.y), no_hex);
    return point;
  }

  void left_click(main_form& form, WPoint at) { FormDriver(form)["mapscreen_frame"].click_at(at); }
  void right_click(main_form& form, WPoint at) {
    FormDriver(form)["mapscreen_frame"].click_at(at, ControlDriver::Right);
  }

  // The sounds folder beside the program with the delete sound in it, sounds on.
  void provide_delete_sound() {
    std::filesystem::create_directories(home / "game-sounds");
    std::ofstream(home / "game-sounds" / "delete.wav") << "RIFF";
    sounds_on = 1;
  }

  // What the seam recorded since the last mark: each case of a table starts one.
  void mark_seam() {
    boxes_seen_ = seam.boxes().size();
    menus_seen_ = seam.menus().size();
    pauses_seen_ = seam.pauses().size();
    sounds_seen_ = seam.sounds().size();
  }
  std::vector<BoxRecord> new_boxes() const { return {seam.boxes().begin() + boxes_seen_, seam.boxes().end()}; }
  std::vector<WString> new_menus() const {
    std::vector<WString> names;
    for (std::size_t i = menus_seen_; i < seam.menus().size(); ++i) names.push_back(seam.menus()[i].name);
    return names;
  }
  std::vector<int> new_pauses() const { return {seam.pauses().begin() + pauses_seen_, seam.pauses().end()}; }
  std::size_t new_sounds() const { return seam.sounds().size() - sounds_seen_; }

  static constexpr std::int32_t cell_a = 3 * 60 + 4;  // column 4, row 3
  static constexpr std::int32_t cell_b = 5 * 60 + 6;  // column 6, row 5

 private:
  std::size_t boxes_seen_ = 0, menus_seen_ = 0, pauses_seen_ = 0, sounds_seen_ = 0;
};

// Everything a click may change, so that "nothing changed" can be checked at once.
struct observed {
  std::string records;
  std::int32_t state, los_spotter, los_target, los_mode_value, origin;
  std::uint8_t zoom, changed;
  std::size_t boxes, menus, pauses;
  friend bool operator==(const observed&, const observed&) = default;
};

void PrintTo(const observed& o, std::ostream* out) {
  *out << "state " << o.state << ", spotter " << o.los_spotter << ", target " << o.los_target << ", los mode "
       << o.los_mode_value << ", origin " << o.origin << ", zoom " << int(o.zoom) << ", changed " << int(o.changed)
       << ", boxes " << o.boxes << ", menus " << o.menus << ", pauses " << o.pauses << ", records "
       << o.records.size() << " characters";
}

observed observe(const HeadlessDriver& seam) {
  return {game_record_dump(), interaction_state, los_spotter_hex, los_target_hex, los_mode, view_origin_hex,
          zoom_level,         game_changed,      seam.boxes().size(), seam.menus().size(), seam.pauses().size()};
}

}  // namespace

// ---- the left click ---------------------------------------------------------------------

TEST_F(MapCommandsTest, ALeftClickOnTheBoardActsByTheInteractionState) {
  main_form& form = open_with_game();
  use_elevations = 1;
  struct Case {
    const char* name;
    interaction_state_code state;
    std::function<void()> prepare;  // after the state is set
    std::int32_t state_after;
    int prompt_after;
    std::function<void(main_form&)> check;
    const char* result_button = nullptr;  // a check runs: the result form is left with it
  };
  const Case cases[] = {
      {"normal: the piece actions of a cell without cards", normal, [] {}, normal, prompt_normal,
       [this](main_form&) { EXPECT_TRUE(new_menus().empty()); }},
      {"undo preview: as normal", undo_preview, [] {}, undo_preview, -1, [](main_form&) {}},
      {"combat pick: the piece actions add to the selection", combat_pick, [] { attacker_list[0] = 0; },
       combat_pick, prompt_combat, [](main_form& f) { EXPECT_TRUE(f.ok_button->enabled()); }},
      {"moving: the first step offers Undo", moving, [] { moving_pieces[1] = 0; }, moving, prompt_moving,
       [](main_form& f) {
         EXPECT_EQ(move_path[1], cell_a);
         EXPECT_TRUE(f.undo_button->enabled());
       }},
      {"moving: with a step on the path Undo is offered", moving,
       [] {
         moving_pieces[1] = 0;
         move_path[0] = cell_b;
         move_path[1] = cell_b + 1;
       },
       moving, prompt_moving, [](main_form& f) { EXPECT_TRUE(f.undo_button->enabled()); }},
      {"placing a group: OK is offered for the next group", placing_group, [] {}, placing_group, -1,
       [](main_form& f) { EXPECT_TRUE(f.ok_button->enabled()); }},
      {"placing from pools: back to normal, a pause, the stop button gone", pool_placing,
       [this] { seam.on_form("edit_pool_form", [](FormDriver& f) { f["cancel"].click(); }); }, normal,
       prompt_normal,
       [this](main_form& f) {
         EXPECT_EQ(new_pauses(), (std::vector<int>{300}));
         EXPECT_FALSE(f.gen_3->visible());
         EXPECT_TRUE(f.cycle_button->enabled());
       }},
      {"spotter with no target: the target is asked for", los_spotter, [] { los_mode = 1; }, los_target,
       prompt_los_target, [](main_form&) { EXPECT_EQ(los_spotter_hex, cell_a); }},
      {"spotter with a target: checked, the next target is asked for", los_spotter,
       [] {
         los_mode = 1;
         los_target_hex = cell_b;
       },
       los_target, prompt_los_target, [](main_form&) { EXPECT_EQ(los_spotter_hex, cell_a); }, "new_tgt"},
      {"spotter with a target when the user is done: normal", los_spotter,
       [] {
         los_mode = -1;
         los_target_hex = cell_b;
       },
       normal, prompt_normal, [](main_form&) {}, "done"},
      {"target: checked, the next target is asked for", los_target,
       [] {
         los_mode = 1;
         los_spotter_hex = cell_b;
       },
       los_target, prompt_los_target,
       [](main_form&) {
         EXPECT_EQ(los_spotter_hex, cell_b);
         EXPECT_EQ(los_target_hex, -1);
       },
       "new_tgt"},
      {"target after the spotter was let go: a new spotter is asked for", los_target, [] { los_mode = 1; },
       los_spotter, prompt_los_spotter, [](main_form&) { EXPECT_EQ(los_target_hex, cell_a); }},
      {"target when the user is done: normal", los_target,
       [] {
         los_mode = -1;
         los_spotter_hex = cell_b;
       },
       normal, prompt_normal, [](main_form&) {}, "done"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show_game_view(form);
    los_spotter_hex = los_target_hex = -1;
    los_mode = 0;
    mark_seam();
    game_changed = 0;
    interaction_state = c.state;
    c.prepare();
    form.current_prompt_code = -1;
    // The piece actions open as a form, which the user leaves with OK.
    const bool opens_piece_form = c.state == normal || c.state == undo_preview || c.state == combat_pick;
    if (opens_piece_form) seam.on_form("unitactions", [](FormDriver& f) { f["ok_button"].click(); });
    if (c.result_button)
      seam.on_form("show_los_xsection_form", [button = c.result_button](FormDriver& f) { f[button].click(); });
    const std::size_t forms_before = seam.forms_run().size();
    left_click(form, point_in(cell_a));
    // Placing from pools opens the pool editor again; a check shows its result.
    EXPECT_EQ(seam.forms_run().size(),
              forms_before + (opens_piece_form || c.state == pool_placing || c.result_button ? 1 : 0));
    EXPECT_EQ(interaction_state, c.state_after);
    if (c.prompt_after >= 0) {
      EXPECT_EQ(form.current_prompt_code, c.prompt_after);
    }
    EXPECT_EQ(selected_hex, cell_a);
    EXPECT_EQ(game_changed, c.state < los_spotter ? 1 : 0) << "the line-of-sight clicks change no game record";
    EXPECT_EQ(map_cursor, hand_cursor);
    c.check(form);
  }
}

TEST_F(MapCommandsTest, AnAreaCheckAsksWhetherToGoOn) {
  main_form& form = open_with_game();
  for (const int answer : {WMessageBox::IdYes, WMessageBox::IdNo}) {
    SCOPED_TRACE(answer);
    mark_seam();
    interaction_state = area_los;
    los_mode = 2;
    los_target_hex = cell_b;
    seam.answer(answer, "Check Another LOS?");
    left_click(form, point_in(cell_a));
    const std::vector<BoxRecord> boxes = new_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Would you like to check another area LOS?");
    EXPECT_EQ(boxes[0].buttons, WMessageBox::YesNo);
    EXPECT_EQ(boxes[0].icon, WMessageBox::Question);
    EXPECT_EQ(new_pauses(), (std::vector<int>{500})) << "the marks stay in sight before the question";
    EXPECT_EQ(los_spotter_hex, -1) << "the area check lets its cells go";
    EXPECT_EQ(los_target_hex, -1);
    if (answer == WMessageBox::IdYes) {
      EXPECT_EQ(interaction_state, area_los);
      EXPECT_EQ(los_mode, 2);
      EXPECT_EQ(form.current_prompt_code, prompt_los_spotter);
    } else {
      EXPECT_EQ(interaction_state, normal);
      EXPECT_EQ(los_mode, -2);
      EXPECT_EQ(form.current_prompt_code, prompt_normal);
    }
  }
}

// The piece form is modal from the moment it shows: a click on the map behind it (the
// third click of a fast triple click, or one beside the form) reaches nothing.
TEST_F(MapCommandsTest, AClickOnTheMapBehindAnOpenPieceFormOpensNoSecondForm) {
  main_form& form = open_with_game();
  set_pieces({{cell_a}, {cell_b}});
  int opened = 0;
  seam.on_form("unitactions", [&](FormDriver& f) {
    ++opened;
    left_click(form, point_in(cell_b));
    left_click(form, point_in(cell_a));
    f["ok_button"].click();
  });
  left_click(form, point_in(cell_a));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(selected_hex, cell_a) << "the clicks behind the form selected no other cell";
}

TEST_F(MapCommandsTest, ALeftClickOffTheBoardChangesNothing) {
  main_form& form = open_with_game();
  set_pieces({{cell_a}, {2, true, true}});
  for (const interaction_state_code state : {normal, combat_pick, undo_preview, moving, placing_group, pool_placing, los_spotter,
                                   area_los, los_target, deck_card_placing, hand_card_placing}) {
    SCOPED_TRACE(state);
    show_game_view(form);
    interaction_state = state;
    form.card_to_play = 1;
    los_spotter_hex = cell_b;
    los_mode = 1;
    game_changed = 0;
    const observed before = observe(seam);
    left_click(form, off_board_point());
    EXPECT_EQ(observe(seam), before);
    EXPECT_EQ(selected_hex, no_hex);
  }
}

TEST_F(MapCommandsTest, ALeftClickBeforeAnyBoardChangesNothing) {
  main_form* form = create_main_form();
  ASSERT_NE(form, nullptr);
  form->mapscreen_frame->show();
  for (const interaction_state_code state : {normal, moving, los_spotter, deck_card_placing}) {
    interaction_state = state;
    const observed before = observe(seam);
    FormDriver(*form)["mapscreen_frame"].click_at({30, 30});
    FormDriver(*form)["mapscreen_frame"].click_at({30, 30}, ControlDriver::Right);
    EXPECT_EQ(observe(seam), before) << state;
  }
}

// ---- cards on the clicked cell ------------------------------------------------------------

TEST_F(MapCommandsTest, CountCardsAtCountsTheCardsLyingOnTheCell) {
  main_form& form = open_with_game();
  set_pieces({
      {cell_a, true},         // 0: a card on the cell
      {cell_a},               // 1: a unit
      {cell_b, true},         // 2: a card elsewhere
      {cell_a, true},         // 3: the top card of the cell
      {cell_a, true, true},   // 4: a card in the deck whose number is cell_a's
      {cell_b, false, true},  // 5: a unit in a force pool numbered like cell_b
      {cell_b},               // 6: a unit
  });
  // A card behind the end record is no piece of the game.
  piece_struct stray{};
  stray.location = cell_b;
  stray.value_kinds[0] = card_value_kind;
  piece_array.push_back(stray);
  struct Case {
    std::int32_t cell;
    int count, top;
  };
  for (const Case c : {Case{cell_a, 2, 3}, Case{cell_b, 1, 2}, Case{cell_a + 1, 0, -1}, Case{0, 0, -1}}) {
    SCOPED_TRACE(c.cell);
    form.top_card_at_click = 99;
    form.cards_at_click = 99;
    EXPECT_EQ(count_cards_at(form, c.cell), c.count);
    EXPECT_EQ(form.cards_at_click, c.count);
    EXPECT_EQ(form.top_card_at_click, c.top);
  }
}

TEST_F(MapCommandsTest, TheCardMenuComesBeforeThePieceActionsOnACellWithACard) {
  main_form& form = open_with_game();
  set_pieces({{cell_a}, {cell_a, true}, {cell_a}, {cell_b}, {cell_b, true, true}, {cell_b}});
  seam.dismiss();
  left_click(form, point_in(cell_a));
  ASSERT_EQ(seam.menus().size(), 1u);
  EXPECT_EQ(seam.menus()[0].name, "ID_main_form_card_menu");
  EXPECT_FALSE(seam.menus()[0].point.has_value()) << "at the mouse pointer";
  EXPECT_EQ(form.top_card_at_click, 1);
  EXPECT_EQ(form.cards_at_click, 1);
  EXPECT_EQ(game_changed, 1);

  seam.on_form("unitactions", [](FormDriver& f) { f["ok_button"].click(); });
  left_click(form, point_in(cell_b));  // the card there is held in a deck numbered like the cell
  EXPECT_EQ(seam.menus().size(), 1u) << "no card menu: the piece actions";
  EXPECT_EQ(seam.forms_run(), std::vector<std::string>{"unitactions"});
  EXPECT_EQ(form.cards_at_click, 0);
  EXPECT_EQ(form.top_card_at_click, -1);
}

TEST_F(MapCommandsTest, ACardFromADeckOrHandGoesOnTopOfTheClickedCell) {
  main_form& form = open_with_game();
  for (const interaction_state_code state : {deck_card_placing, hand_card_placing}) {
    SCOPED_TRACE(state);
    const int pool = 1;
    set_pieces({{cell_a}, {pool, true, true}, {cell_a}, {pool, true, true}});
    pool_array[pool].piece_count = 2;
    const std::int32_t cell_count = hex_piece_counts[cell_a];

    prog_bar window;  // the deck or hand window that started the play
    window.create_form(&form);
    int posted = 0;
    window.connect(UserEvent, WObject::key_of(&posted, 0),
                   [&posted](WObject&, WEventData& event) {
                     posted = event.code;
                     return true;
                   });
    (state == deck_card_placing ? deck_play_form : hand_play_form) = &window;

    show_game_view(form);
    interaction_state = state;
    form.card_to_play = 1;
    left_click(form, off_board_point());
    EXPECT_EQ(interaction_state, state) << "a click off the board keeps the card for the next click";
    EXPECT_EQ(piece_array[1].location, pool);

    left_click(form, point_in(cell_a));
    EXPECT_EQ(interaction_state, normal);
    EXPECT_EQ(form.current_prompt_code, prompt_normal);
    EXPECT_EQ(form.card_source, pool);
    EXPECT_EQ(pool_array[pool].piece_count, 1);
    EXPECT_EQ(hex_piece_counts[cell_a], cell_count + 1);
    const piece_struct& top = piece_array[static_cast<std::size_t>(piece_count - 1)];
    EXPECT_STREQ(top.name, "P1") << "the card is the last record: drawn on top";
    EXPECT_EQ(top.location, cell_a);
    EXPECT_EQ(top.flags & flag_in_pool, 0);
    EXPECT_STREQ(piece_array[1].name, "P2");
    deliver_posted_events();
    EXPECT_EQ(posted, 1) << "the window is told to show its new count";
    deck_play_form = hand_play_form = nullptr;
    window.close_window();
  }
}

TEST_F(MapCommandsTest, ACardThatIsNoPieceIsNotPlaced) {
  main_form& form = open_with_game();
  set_pieces({{cell_a}, {1, true, true}});
  for (const int card : {-1, 2, 500}) {
    SCOPED_TRACE(card);
    interaction_state = hand_card_placing;
    form.card_to_play = card;
    const std::string before = game_record_dump();
    left_click(form, point_in(cell_a));
    EXPECT_EQ(game_record_dump(), before);
    EXPECT_EQ(interaction_state, normal) << "the play ends instead of waiting for a card that is not there";
  }
}

// ---- the zoom at a clicked point ------------------------------------------------------------

TEST_F(MapCommandsTest, AZoomClickZoomsInOneLevelAtThePointAndGoesBack) {
  main_form& form = open_with_game();
  // The fixture's cells step 16 pixels at zoom level 0 and 32 at level 1; the view of the
  // window the tests use holds 18 by 8 whole cells at level 1.
  ASSERT_EQ(hex_width_by_zoom[0], 16);
  ASSERT_EQ(hex_height_by_zoom[0], 16);
  ASSERT_EQ(hex_width_by_zoom[1], 32);
  ASSERT_EQ(hex_height_by_zoom[1], 32);
  ASSERT_EQ(view_width / 32, 18);
  ASSERT_EQ(view_height / 32, 8);
  zoom_level = 0;
  view_origin_hex = 2 * 60 + 4;  // column 4, row 2
  draw_board_view();
  interaction_state = moving;
  FormDriver(form)["zoom_in_button"].click();
  EXPECT_EQ(interaction_state, zoom_in);

  // The point (200, 100) names column 4 + (200 + 5) / 16 = 16 and row 2 + (100 + 5) / 16
  // = 8. One level closer the view's centre goes there: half a view back, 16 - 18 / 2 = 7
  // made even 8, and 8 - 8 / 2 = 4.
  left_click(form, {200, 100});
  EXPECT_EQ(zoom_level, 1);
  EXPECT_EQ(view_origin_hex, 4 * 60 + 8);
  EXPECT_EQ(interaction_state, moving) << "the state the zoom interrupted";
  EXPECT_EQ(map_cursor, hand_cursor);
  EXPECT_EQ(cursor_of(form), WCursor::arrow());
  EXPECT_EQ(map_drawing_enabled, 1);
  EXPECT_EQ(hover_cell(), 63000);
  EXPECT_EQ(form.hscroll_map->position(), scroll_x);
  EXPECT_EQ(form.vscroll_map->position(), scroll_y);
  EXPECT_EQ(form.hscroll_map->maximum(), 59);
  EXPECT_EQ(form.vscroll_map->maximum(), 39);
  EXPECT_TRUE(form.zoom_out_button->enabled());
  EXPECT_EQ(form.current_prompt_code, prompt_moving);
}

// Zoom In pressed again before the click that zooms: the zoom still ends after one zoom
// and gives back the state the first press interrupted, and the map acts on clicks again.
TEST_F(MapCommandsTest, ZoomInPressedTwiceStillReturnsToTheStateBeforeTheFirstPress) {
  main_form& form = open_with_game();
  set_pieces({{cell_a}});
  const WPoint on_board{200, 100};
  struct Case {
    const char* name;
    bool zooms_at_once;  // the second press zooms at its own point
    std::function<void()> second_press;
  };
  const Case cases[] = {
      {"the toolbar's Zoom In again", false, [&] { FormDriver(form)["zoom_in_button"].click(); }},
      {"the right-button menu's Zoom In", true,
       [&] {
         right_button_mode = 0;
         seam.choose(10005);
         right_click(form, on_board);
       }},
      {"a right click in zoom mode", true,
       [&] {
         right_button_mode = 2;
         right_click(form, on_board);
       }},
  };
  for (const Case& c : cases) {
    for (const interaction_state_code before : {placing_group, normal}) {
      SCOPED_TRACE(std::string(c.name) + (before == normal ? ", from normal" : ", while placing"));
      show_game_view(form);
      zoom_level = 0;
      draw_board_view();
      interaction_state = before;
      FormDriver(form)["zoom_in_button"].click();
      c.second_press();
      if (!c.zooms_at_once) {
        EXPECT_EQ(interaction_state, zoom_in) << "the second press waits for the click as the first";
        left_click(form, on_board);
      }
      EXPECT_EQ(zoom_level, 1) << "one zoom";
      EXPECT_EQ(interaction_state, before) << "the state before the first press";
      EXPECT_EQ(map_cursor, hand_cursor);
    }
    // Back in normal a left click opens the piece form of the cell again.
    int opened = 0;
    seam.on_form("unitactions", [&](FormDriver& f) {
      ++opened;
      f["ok_button"].click();
    });
    left_click(form, on_board);
    EXPECT_EQ(opened, 1) << c.name;
    EXPECT_EQ(zoom_level, 1) << c.name << ": the click zoomed no further";
  }
}

// ---- the information boxes after the piece form's actions ------------------------------------

// What the piece form does to the pieces of the cell under the pointer shows in the
// piece box at once, as a fresh look at the cell shows it: the pointer need not leave the
// cell and come back. The form stays open after each action, so the box is looked at
// while it is up and again after it closed.
TEST_F(MapCommandsTest, ThePieceBoxShowsThePieceFormsActionsAtOnce) {
  main_form& form = open_with_game();
  flip_def_array = {{0, 2}, {flip_def_end, 0}};  // Infantry flips to the class open to all
  ask_remove_to_pool = auto_remove_to_pool = 0;     // a removal deletes
  ask_place_from_pools = auto_place_from_pool = 0;  // a placing makes new pieces
  piece_form_state.auto_close = 0;
  current_player = 0;  // the owner of Infantry, who may hide its pieces
  player_array[0].flags |= player_uses_hidden;
  struct Case {
    const char* name;
    std::vector<piece_spec> pieces;
    std::function<void(FormDriver&)> act;
  };
  const Case cases[] = {
      {"a flip", {{cell_a}, {cell_a}},
       [](FormDriver& f) {
         f.grid("grid").click(0, 1);
         f["flip_button"].click();
       }},
      {"a removal", {{cell_a}, {cell_a}},
       [](FormDriver& f) {
         f.grid("grid").click(0, 1);
         f["remove_unit_button"].click();
       }},
      {"a removal of the last piece", {{cell_a}, {cell_b}},
       [](FormDriver& f) { f["remove_unit_button"].click(); }},
      {"a hidden state from the row's menu", {{cell_a}, {cell_a}},
       [this](FormDriver& f) {
         seam.choose(piece_menu_fully_hidden);
         f.grid("grid").right_click(0);
       }},
      {"a placing", {{cell_a}, {cell_b}},
       [this](FormDriver& f) {
         seam.on_form("get_units_to_place_form", [](FormDriver& placing) {
           placing["lb_1"].select_row(0);
           placing["add_to_list_button"].click();
           placing["ok_button"].click();
         });
         f["add_unit_button"].click();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_pieces(c.pieces);
    show_game_view(form);
    const WPoint at = point_in(cell_a);
    FormDriver(form)["mapscreen_frame"].mouse_move(at);
    const WRect whole{0, 0, form.unit_info_box->width(), form.unit_info_box->height()};
    const WBitmap before = surface_copy(*form.unit_info_box);
    WBitmap while_open;
    seam.on_form("unitactions", [&](FormDriver& f) {
      seam.advance_ms(500);
      c.act(f);
      while_open = surface_copy(*form.unit_info_box);
      f["ok_button"].click();
    });
    left_click(form, at);
    const WBitmap after_close = surface_copy(*form.unit_info_box);

    // A fresh look at the cell: the pointer off it and back.
    FormDriver(form)["mapscreen_frame"].mouse_move(point_in(cell_b));
    FormDriver(form)["mapscreen_frame"].mouse_move(at);
    const WBitmap fresh = surface_copy(*form.unit_info_box);
    EXPECT_FALSE(region_equals(before, whole, fresh, {0, 0})) << "the action changed what the box shows";
    EXPECT_TRUE(region_equals(while_open, whole, fresh, {0, 0})) << "while the form is open";
    EXPECT_TRUE(region_equals(after_close, whole, fresh, {0, 0})) << "after the form closed";
    EXPECT_EQ(hover_cell(), cell_a);
  }
}

// ---- the right click ------------------------------------------------------------------------

TEST_F(MapCommandsTest, ARightClickOnTheBoardActsByTheRightButtonMode) {
  main_form& form = open_with_game();
  set_pieces({{cell_a}, {cell_a}});
  struct Case {
    const char* name;
    std::uint8_t mode;
    std::uint8_t elevations;
    std::int32_t cell;
    const char* menu;  // the pop-up expected, or null
    std::int32_t state_after;
    std::function<void(main_form&)> check;
  };
  const Case cases[] = {
      {"0: the right-button menu", 0, 1, cell_a, "ID_main_form_rmb_options", normal, [](main_form&) {}},
      {"1 on visible pieces: they move, no menu", 1, 1, cell_a, nullptr, -1, [](main_form&) {}},
      {"1 on a cell without pieces: the menu", 1, 1, cell_b, "ID_main_form_rmb_options", normal, [](main_form&) {}},
      {"2: zoom in at the point", 2, 1, cell_a, nullptr, normal,
       [](main_form&) {
         EXPECT_EQ(zoom_level, 1);
         EXPECT_EQ(saved_interaction_state, normal);
       }},
      {"3 with elevations: the spotter", 3, 1, cell_a, nullptr, los_target,
       [](main_form& f) {
         EXPECT_EQ(los_spotter_hex, cell_a);
         EXPECT_EQ(los_mode, 1);
         EXPECT_EQ(f.current_prompt_code, prompt_los_target);
       }},
      {"3 without elevations: the menu", 3, 0, cell_a, "ID_main_form_rmb_options", normal,
       [](main_form&) { EXPECT_EQ(los_spotter_hex, -1); }},
      {"4 with elevations: an area check", 4, 1, cell_a, nullptr, normal,
       [](main_form&) {
         EXPECT_EQ(los_spotter_hex, -1) << "the area check lets its cells go";
         EXPECT_EQ(los_mode, -2) << "the answer No ends the series";
       }},
      {"4 without elevations: the menu", 4, 0, cell_a, "ID_main_form_rmb_options", normal,
       [](main_form&) { EXPECT_EQ(los_mode, 0); }},
      {"5: the whole view drawn again", 5, 1, cell_a, nullptr, normal,
       [](main_form&) {
         EXPECT_LT(count(saved_view_bitmap, {0, 0, view_width, view_height}, WColor(1, 2, 3)),
                   view_width * view_height / 2);
         EXPECT_EQ(map_drawing_enabled, 1);
       }},
      {"6: pieces added on the cell, no menu", 6, 1, cell_a, nullptr, -1,
       [](main_form&) { EXPECT_EQ(hex_piece_counts[cell_a], 3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show_game_view(form);
    mark_seam();
    zoom_level = 0;
    view_origin_hex = 0;
    draw_board_view();
    los_spotter_hex = los_target_hex = -1;
    los_mode = 0;
    right_button_mode = c.mode;
    use_elevations = c.elevations;
    saved_view_canvas->fill_rect({0, 0, view_width, view_height}, WColor(1, 2, 3));
    if (c.menu) seam.dismiss();
    if (c.mode == 4 && c.elevations) seam.answer(WMessageBox::IdNo, "Check Another LOS?");
    if (c.mode == 6) {
      // New pieces, not from a pool: one piece of the first class.
      seam.on_form("new_units_from_pool_form", [](FormDriver& f) { f["no_button"].click(); });
      seam.on_form("get_units_to_place_form", [](FormDriver& f) {
        f["lb_1"].select_row(0);
        f["add_to_list_button"].click();
        f["ok_button"].click();
      });
    }
    const WPoint at = point_in(c.cell);
    right_click(form, at);
    EXPECT_EQ(selected_hex, c.cell);
    EXPECT_EQ(mouse_view_point[0], at.x);
    EXPECT_EQ(right_click_event.point, at) << "kept for the menu's items";
    if (c.menu) {
      EXPECT_EQ(new_menus(), (std::vector<WString>{c.menu}));
    } else {
      EXPECT_TRUE(new_menus().empty());
    }
    if (c.state_after >= 0) {
      EXPECT_EQ(interaction_state, c.state_after);
    }
    c.check(form);
  }
}

TEST_F(MapCommandsTest, RightZoomAtTheClosestLevelZoomsOut) {
  main_form& form = open_with_game();
  right_button_mode = 2;
  zoom_level = 2;
  right_click(form, point_in(cell_a));
  EXPECT_EQ(zoom_level, 1);
  EXPECT_EQ(interaction_state, normal);
  EXPECT_TRUE(form.zoom_in_button->enabled());
}

TEST_F(MapCommandsTest, RightZoomWhilePlacingAGroupKeepsPlacing) {
  main_form& form = open_with_game();
  right_button_mode = 2;
  zoom_level = 0;
  interaction_state = placing_group;
  right_click(form, point_in(cell_a));
  EXPECT_EQ(zoom_level, 1);
  EXPECT_EQ(interaction_state, placing_group);
}

TEST_F(MapCommandsTest, ARightClickOffTheBoardByMode) {
  main_form& form = open_with_game();
  use_elevations = 1;
  struct Case {
    std::uint8_t mode;
    bool menu;
  };
  // Line of sight and placing need a cell; the menu and the zoom act at any point.
  for (const Case c : {Case{3, false}, Case{4, false}, Case{6, false}, Case{0, true}, Case{1, true}}) {
    SCOPED_TRACE(c.mode);
    mark_seam();
    los_spotter_hex = -1;
    right_button_mode = c.mode;
    if (c.menu) seam.dismiss();
    const std::string before = game_record_dump();
    right_click(form, off_board_point());
    EXPECT_EQ(selected_hex, no_hex);
    EXPECT_EQ(new_menus().size(), c.menu ? 1u : 0u);
    EXPECT_EQ(interaction_state, normal);
    EXPECT_EQ(los_spotter_hex, -1);
    EXPECT_EQ(game_record_dump(), before);
  }
}

TEST_F(MapCommandsTest, RightSingleLineOfSightWhileATargetIsAwaitedTakesANewSpotter) {
  main_form& form = open_with_game();
  use_elevations = 1;
  right_button_mode = 3;
  interaction_state = los_target;
  los_mode = 1;
  los_spotter_hex = cell_b;
  los_target_hex = -1;  // the check waits for its target
  right_click(form, point_in(cell_a));
  EXPECT_EQ(los_spotter_hex, cell_a);
  EXPECT_EQ(interaction_state, los_target);

  interaction_state = los_target;
  los_spotter_hex = cell_b;
  right_click(form, off_board_point());
  EXPECT_EQ(los_spotter_hex, -1) << "the old spotter is let go even for a click off the board";
  EXPECT_EQ(interaction_state, los_target);
}

TEST_F(MapCommandsTest, ARightClickWhileMovingOrPickingEndsIt) {
  main_form& form = open_with_game();
  struct Case {
    const char* name;
    interaction_state_code state;
    bool step_taken;
  };
  for (const Case c : {Case{"moving, no step yet: straight to the cell", moving, false},
                       Case{"moving along a path", moving, true}, Case{"combat selection", combat_pick, false}}) {
    SCOPED_TRACE(c.name);
    mark_seam();
    right_button_mode = 0;  // the mode plays no part
    // A combat ends without its summary and its dice.
    combat_class_value_mask = combat_piece_value_mask = 0;
    roll_dice_automatically = 0;
    interaction_state = c.state;
    moving_pieces[1] = 0;
    move_path[0] = cell_b;
    move_path[1] = c.step_taken ? cell_b + 1 : 63000;
    attacker_list[0] = 0;
    defender_list[0] = 1;
    game_changed = 0;
    right_click(form, point_in(cell_a));
    EXPECT_EQ(selected_hex, cell_a) << "the cell a first step goes to";
    EXPECT_TRUE(new_menus().empty());
    expect_ended_with_lists_dropped(form);
    EXPECT_EQ(game_changed, 1);
    EXPECT_FALSE(form.ok_button->enabled());
  }
}

// ---- OK and Undo ---------------------------------------------------------------------------

TEST_F(MapCommandsTest, OkEndsEveryStateAndDropsTheLists) {
  main_form& form = open_with_game();
  struct Case {
    interaction_state_code state;
    std::uint8_t changes_game;
  };
  for (const Case c : {Case{normal, 0}, Case{zoom_in, 0}, Case{moving, 1}, Case{combat_pick, 1}, Case{undo_preview, 0},
                       Case{pool_placing, 0}, Case{los_spotter, 0}, Case{area_los, 0}, Case{los_target, 0},
                       Case{deck_card_placing, 0}, Case{hand_card_placing, 0}}) {
    SCOPED_TRACE(c.state);
    show_game_view(form);
    combat_class_value_mask = combat_piece_value_mask = 0;  // a combat ends without its summary
    roll_dice_automatically = 0;                            // and without dice
    interaction_state = c.state;
    map_cursor = c.state == zoom_in ? zoom_cursor : hand_cursor;
    moving_pieces[1] = 0;
    moving_pieces[2] = -1;
    move_path[1] = cell_a;
    move_path[2] = 63000;
    attacker_list[0] = 0;
    defender_list[0] = 1;
    game_changed = 0;
    form.ok_button->enable();
    const std::string before = game_record_dump();
    FormDriver(form)["ok_button"].click();
    expect_ended_with_lists_dropped(form);
    EXPECT_FALSE(form.ok_button->enabled());
    EXPECT_EQ(game_changed, c.changes_game);
    EXPECT_EQ(map_cursor, hand_cursor) << "no zoom cursor once the zoom has ended";
    if (c.state == moving) {
      EXPECT_EQ(piece_array[0].location, cell_a) << "the move is made";
      EXPECT_TRUE(piece_array[0].flags & flag_moved);
    } else if (c.state == combat_pick) {
      EXPECT_TRUE(piece_array[0].flags & flag_attacked) << "the combat is made";
      EXPECT_TRUE(piece_array[1].flags & flag_defended);
    } else {
      EXPECT_EQ(game_record_dump(), before) << "a card being played stays where it was";
    }
  }
}

TEST_F(MapCommandsTest, OkWhilePlacingAGroupGoesOnToTheNextGroup) {
  main_form& form = open_with_game();
  interaction_state = placing_group;
  placement_list = {{1, 0, 0}, {-1, 0, 0}};
  moving_pieces[1] = 0;
  form.ok_button->enable();
  // The next group is composed and the form left by its close box, which keeps it.
  seam.on_form("get_units_to_place_form", [](FormDriver& f) {
    f["lb_1"].select_row(0);
    f["add_to_list_button"].click();
    f.close_box();
  });
  FormDriver(form)["ok_button"].click();
  EXPECT_EQ(interaction_state, placing_group);
  EXPECT_EQ(moving_pieces[1], 0) << "the lists are left alone";
  EXPECT_EQ(game_changed, 1);
}

TEST_F(MapCommandsTest, OkDuringAReplayDoesNothing) {
  main_form& form = open_with_game();
  replay_running = 1;
  interaction_state = moving;
  move_path[1] = cell_a;
  moving_pieces[1] = 0;
  form.ok_button->enable();
  FormDriver(form)["ok_button"].click();
  EXPECT_EQ(interaction_state, moving);
  EXPECT_EQ(move_path[1], cell_a);
  EXPECT_EQ(moving_pieces[1], 0);
  EXPECT_EQ(game_changed, 0);
  replay_running = 0;
}

TEST_F(MapCommandsTest, UndoByState) {
  main_form& form = open_with_game();
  provide_delete_sound();
  struct Case {
    const char* name;
    interaction_state_code state;
    std::function<void()> prepare;
    std::int32_t state_after;
    bool sound;
  };
  const Case cases[] = {
      {"zoom: back to the state the zoom interrupted", zoom_in, [] { saved_interaction_state = combat_pick; },
       combat_pick, false},
      {"moving: the last step goes", moving,
       [] {
         moving_pieces[1] = 0;
         move_path[1] = cell_a;
       },
       moving, true},
      {"combat: a selection left stays", combat_pick,
       [] {
         defender_list[0] = 0;
         defender_list[1] = -1;
         attacker_list[0] = 1;  // the last group, which the Undo takes back
         attacker_list[1] = -1;
         last_selection_kind = 'A';
         last_group_count = 1;
       },
       combat_pick, true},
      {"combat: nothing selected any more, normal", combat_pick, [] {}, normal, true},
      {"normal: the last action", normal, [] {}, normal, true},
      {"line of sight: the last action", los_spotter, [] {}, los_spotter, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show_game_view(form);
    mark_seam();
    interaction_state = c.state;
    c.prepare();
    map_cursor = c.state == zoom_in ? zoom_cursor : hand_cursor;
    form.undo_button->enable();
    form.undo_button->set_focus();
    ASSERT_TRUE(form.undo_button->has_focus());
    // The last action's undo finds a history without actions, and says so.
    if (c.state == normal || c.state == los_spotter) seam.answer(WMessageBox::IdOK, "Replay Empty");
    FormDriver(form)["undo_button"].click();
    EXPECT_EQ(interaction_state, c.state_after);
    EXPECT_EQ(new_sounds(), c.sound ? 1u : 0u);
    EXPECT_FALSE(form.undo_button->has_focus());
    EXPECT_EQ(map_cursor, hand_cursor);
  }
}

TEST_F(MapCommandsTest, UndoOfTheLastStepTakesUndoAway) {
  main_form& form = open_with_game();
  interaction_state = moving;
  moving_pieces[1] = 0;
  move_path[1] = 63000;  // the step undone was the last
  form.undo_button->enable();
  undo_command(form);
  EXPECT_FALSE(form.undo_button->enabled());
  EXPECT_EQ(form.current_prompt_code, prompt_moving);
}

// ---- the mouse over the view, its paint and its cursor -------------------------------------

TEST_F(MapCommandsTest, AMouseMoveShowsTheInformationBoxesOnlyWhileTheViewMayDraw) {
  main_form& form = open_with_game();
  const WColor marker(7, 8, 9);
  auto mark_boxes = [&] {
    for (WWindow* box : {static_cast<WWindow*>(form.unit_info_box), static_cast<WWindow*>(form.hex_info_box)}) {
      WCanvas canvas;
      ASSERT_TRUE(canvas.bind(*box));
      canvas.fill_rect({0, 0, box->width(), box->height()}, marker);
    }
  };
  auto marked = [&](WWindow& box) {
    const WBitmap image = surface_copy(box);
    return count(image, {0, 0, image.width(), image.height()}, marker) == image.width() * image.height();
  };
  mark_boxes();
  map_drawing_enabled = 0;
  FormDriver(form)["mapscreen_frame"].mouse_move({40, 30});
  EXPECT_EQ(mouse_view_point[0], 40);
  EXPECT_EQ(mouse_view_point[1], 30);
  EXPECT_TRUE(marked(*form.unit_info_box)) << "nothing shown during a redraw";
  EXPECT_TRUE(marked(*form.hex_info_box));

  map_drawing_enabled = 1;
  FormDriver(form)["mapscreen_frame"].mouse_move({50, 60});
  EXPECT_EQ(mouse_view_point[0], 50);
  EXPECT_FALSE(marked(*form.unit_info_box)) << "the boxes are shown again";
  EXPECT_FALSE(marked(*form.hex_info_box));
}

TEST_F(MapCommandsTest, APaintCopiesTheComposedViewUnlessAFullRedrawIsPending) {
  main_form& form = open_with_game();
  const WColor marker(1, 2, 3);
  const int area = view_width * view_height;
  saved_view_canvas->fill_rect({0, 0, view_width, view_height}, marker);
  form.full_redraw_pending = 0;
  form.mapscreen_frame->raise(PaintEvent);
  EXPECT_EQ(count(saved_view_bitmap, {0, 0, view_width, view_height}, marker), area) << "the view is not drawn again";
  const WBitmap shown = surface_copy(*form.mapscreen_frame);
  EXPECT_EQ(count(shown, {0, 0, view_width, view_height}, marker), area) << "the composed view reaches the window";

  form.full_redraw_pending = 1;
  form.mapscreen_frame->raise(PaintEvent);
  EXPECT_LT(count(saved_view_bitmap, {0, 0, view_width, view_height}, marker), area / 2) << "the board is drawn";
  EXPECT_EQ(form.full_redraw_pending, 0);
  EXPECT_EQ(view_width, form.mapscreen_frame->width());
  EXPECT_EQ(view_height, form.mapscreen_frame->height());
}

TEST_F(MapCommandsTest, TheMapCursorShowsOnceAGameIsLoaded) {
  main_form* made = create_main_form();
  ASSERT_NE(made, nullptr);
  map_cursor = zoom_cursor;
  frame_cursor = WCursor::arrow();
  made->mapscreen_frame->raise(GetCursorEvent);
  EXPECT_EQ(cursor_of(*made->mapscreen_frame), WCursor::arrow()) << "no pieces yet: the frame's cursor";
  destroy_main_form();

  main_form& form = open_with_game();
  map_cursor = zoom_cursor;
  form.mapscreen_frame->raise(GetCursorEvent);
  EXPECT_EQ(cursor_of(*form.mapscreen_frame), zoom_cursor);
}

// ---- the start of a move ------------------------------------------------------------------

// A move begun from the piece list (the piece form's Move) and one begun from the card
// menu (Move This Card on Board) both take the clicked cell as the path's start and mark
// it on the map as step 0; the mark is part of the drawn view, so a whole redraw keeps it
// until the move is made.
TEST_F(MapCommandsTest, AMoveFromThePieceListOrTheCardMenuMarksItsStartAsStepZero) {
  main_form& form = open_with_game();
  show_move_instructions = 0;
  // The mark already on the view when drawing it again changes nothing there.
  const auto box = [] {
    marker_box(cell_a);
    return WRect{hex_draw_pos[2], hex_draw_pos[3], hex_draw_pos[4], hex_draw_pos[4]};
  };
  const auto with_start_mark = [](const WBitmap& view) {
    WBitmap marked = view;
    WCanvas canvas;
    canvas.bind(marked);
    draw_path_step_marker(cell_a, 0, canvas);
    return marked;
  };
  for (const bool card : {false, true}) {
    SCOPED_TRACE(card ? "the card menu" : "the piece list");
    set_pieces({{cell_a, card}});
    show_game_view(form);
    const WBitmap before = surface_copy(*form.mapscreen_frame);
    const WRect mark = box();
    ASSERT_FALSE(region_equals(with_start_mark(before), mark, before, {mark.left, mark.top})) << "no mark before";
    if (card) {
      seam.choose(10005);
    } else {
      seam.on_form("unitactions", [this](FormDriver& f) {
        seam.advance_ms(500);
        f.grid("grid").click(0, 1);
        f["move_button"].click();
      });
    }
    left_click(form, point_in(cell_a));
    ASSERT_EQ(interaction_state, moving);
    EXPECT_EQ(move_path[0], cell_a) << "the path starts on the cell";
    EXPECT_EQ(move_path[1], location_end) << "with no step yet";
    const WBitmap shown = surface_copy(*form.mapscreen_frame);
    EXPECT_TRUE(region_equals(with_start_mark(shown), mark, shown, {mark.left, mark.top})) << "step 0 on the start";
    FormDriver(form)["redraw_button"].click();
    const WBitmap redrawn = surface_copy(*form.mapscreen_frame);
    EXPECT_TRUE(region_equals(with_start_mark(redrawn), mark, redrawn, {mark.left, mark.top})) << "kept by a whole redraw";
    dump_on_failure(shown, card ? "move-start-card" : "move-start-piece-list");
    // A step and OK: the move is made, and the cells it left are drawn without its marks.
    left_click(form, point_in(cell_b));
    FormDriver(form)["ok_button"].click();
    EXPECT_EQ(interaction_state, normal);
    EXPECT_EQ(piece_array[0].location, cell_b);
    const WBitmap ended = surface_copy(*form.mapscreen_frame);
    EXPECT_FALSE(region_equals(with_start_mark(ended), mark, ended, {mark.left, mark.top})) << "no mark after the move";
  }
}
