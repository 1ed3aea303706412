// Replay > Show All on the test clock: the settings form, the fast run to the start point,
// the playback window's ticks, the pause form, the renderers' texts and colours, and the
// game put back afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "board/board_render.h"
#include "board/cell_pieces.h"
#include "board/hex_geometry.h"
#include "board/interaction_marks.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/palette.h"
#include "data/players.h"
#include "data/turns.h"
#include "history/control_replay_form.h"
#include "history/history_services.h"
#include "history/replay.h"
#include "data/preferences.h"
#include "pieces/pieces_services.h"
#include "players/players_services.h"
#include "play/play_services.h"
#include "platform/wcanvas.h"
#include "platform/wmessagebox.h"
#include "play/placing.h"
#include "tests/support/board_steps.h"
#include "tests/support/game_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/main_window_test.h"
#include "tests/support/moves.h"
#include "tests/support/test_records.h"
#include "tests/support/view_window.h"
#include "tests/history/replay_fixture.h"

namespace {

TEST_F(ReplayTest, HalfOfSevenActionsStartsAtTheFourthAndEveryActionIsShownThenTheGameIsAsBefore) {
  main_form& form = open_game();
  game_turn = 1;
  start_history();
  for (int i = 0; i < 7; ++i) finish_move_of({0}, {200 + 61 * i, 201 + 61 * i});
  game_turn = 3;
  const game_state before = state_now();

  WString start_text;
  const playback_seen seen = run_show_all(form, [&](FormDriver& f) {
    EXPECT_EQ(f["label_12"].text(),
              "'Fast forward' to set where replay viewing begins. \n\r7  Actions (Not all may be viewable)  Current Start=0.");
    f["portion_slide"].move_to(50);
    start_text = f["label_12"].text();
    no_delay(f);
  });
  EXPECT_TRUE(start_text.str().ends_with("Current Start=3."));
  ASSERT_FALSE(seen.captions.empty());
  EXPECT_EQ(seen.captions.front(), " Replay Action: 4");
  EXPECT_TRUE(seen.window_visible || replay_delay < 20);
  ASSERT_EQ(seen.boxes.size(), 4u) << "the fourth to the seventh move";
  for (std::size_t i = 0; i < seen.boxes.size(); ++i) {
    const int from = 201 + 61 * static_cast<int>(i + 2), to = 201 + 61 * static_cast<int>(i + 3);
    EXPECT_EQ(seen.boxes[i].lines[0], "Movement Replay");
    EXPECT_EQ(seen.boxes[i].lines[1], "1 piece moving from  [" + location_label(from) + "]  to  [" + location_label(to) + "]");
    EXPECT_EQ(seen.boxes[i].lines[2], "( 2 moves )");
    EXPECT_EQ(seen.boxes[i].background, WColor(128, 0, 0));
    EXPECT_EQ(seen.boxes[i].text, palette(17));
  }
  EXPECT_SAME_GAME(state_now(), before);
  EXPECT_EQ(replay_delay, 0);
}

// The game comes back from a replay with each pool counting what it holds, and a free pool
// slot of the game file stays free: no pool appears in its place.
TEST_F(ReplayTest, AfterTheReplayAFreePoolSlotStaysFreeAndThePoolsCountTheirPieces) {
  main_form& form = open_game();
  pool_array.insert(pool_array.end() - 1, test_pool("", 0, owner_all_players, pool_free));
  start_history();
  for (int i = 0; i < 2; ++i) finish_move_of({0}, {200 + 61 * i, 201 + 61 * i});
  const game_state before = state_now();
  run_show_all(form, [](FormDriver& f) { no_delay(f); });
  EXPECT_SAME_GAME(state_now(), before);
  EXPECT_EQ(pool_array[2].piece_count, pool_free);
}

TEST_F(ReplayTest, AHistoryWithoutActionsIsEmptyAndOpensNoPlayback) {
  main_form& form = open_game();
  const game_state before = state_now();
  seam.answer(WMessageBox::IdOK, "Replay is Empty");
  seam.answer(WMessageBox::IdNo, "Further Actions");
  FormDriver(form).menu_item(show_all).click();
  EXPECT_EQ(seam.boxes().front().text, "There are no actions stored in the replay file.");
  EXPECT_EQ(seam.forms_run(), std::vector<std::string>{}) << "neither the settings nor the playback";
  EXPECT_SAME_GAME(state_now(), before);
}

TEST_F(ReplayTest, CancelAndAFullFastForwardShowNothing) {
  main_form& form = open_game();
  finish_move_of({0}, {300, 301});
  const game_state before = state_now();
  for (bool cancel : {true, false}) {
    seam.on_form("set_replay_delay_form", [cancel](FormDriver& f) {
      if (cancel) {
        f["cancel_button"].click();
        return;
      }
      f["portion_slide"].move_to(100);
      f["ok_button"].click();
    });
    seam.answer(WMessageBox::IdNo, "Further Actions");
    FormDriver(form).menu_item(show_all).click();
  }
  for (const std::string& name : seam.forms_run()) EXPECT_NE(name, "control_replay_form");
  EXPECT_SAME_GAME(state_now(), before);
}

TEST_F(ReplayTest, StopAfterEachActionPausesHiddenAndQuitEndsThePlayback) {
  main_form& form = open_game();
  for (int i = 0; i < 4; ++i) finish_move_of({1}, {400 + i, 460 + i});
  const game_state before = state_now();
  std::vector<WString> pause_captions;
  seam.on_form("replay_paused_form", [&](FormDriver& f) {
    pause_captions.push_back(f.caption());
    EXPECT_EQ(f["label_1"].text(), "Replay paused.  Click OK to continue...");
    f["cb_1"].click();
  });
  seam.on_form("replay_paused_form", [&](FormDriver& f) {
    pause_captions.push_back(f.caption());
    f["cb_2"].click();
  });
  const playback_seen seen = run_show_all(form, [](FormDriver& f) {
    f["stop_button"].pick();
    f["ok_button"].click();
  });
  EXPECT_FALSE(seen.window_visible);
  EXPECT_EQ(replay_delay, 20);
  EXPECT_EQ(pause_captions, (std::vector<WString>{"Action: 1", "Action: 2"}));
  EXPECT_EQ(seen.boxes.size(), 2u) << "Quit stops after the second action";
  EXPECT_SAME_GAME(state_now(), before);
}

TEST_F(ReplayTest, ThePlaybackWindowShowsItsCaptionWholeAtTheMainWindowsCorner) {
  seam.set_window_frame({1, 20, 1, 1});  // a window manager's caption bar
  main_form& form = open_game();
  for (int i = 0; i < 12; ++i) finish_move_of({0}, {200 + 61 * (i % 7), 201 + 61 * (i % 7)});
  const WRect main_window = form.rect();
  int checked = 0;
  seam.on_form("set_replay_delay_form", no_delay);
  seam.on_form("control_replay_form", [&](FormDriver& f) {
    auto& playback = static_cast<control_replay_form&>(f.form());
    for (int ms = 1; ms <= 20000 && playback.is_open(); ++ms) {
      seam.advance_ms(1);
      if (!playback.is_open() || f.caption() == " Replay Action: ") continue;
      SCOPED_TRACE(f.caption().str());
      const WRect r = playback.rect();
      EXPECT_GE(r.width, playback.caption_width(f.caption()));
      EXPECT_EQ(r.right(), main_window.right() - 5) << "its right edge where the main window's corner puts it";
      for (const char* control : {"label_1", "pictbttn_1"}) {
        const WRect c = f[control].control()->rect();
        EXPECT_GE(c.left, 0) << control;
        EXPECT_LE(c.right(), playback.client_size().width) << control;
      }
      ++checked;
    }
  });
  seam.answer(WMessageBox::IdNo, "Further Actions");
  FormDriver(form).menu_item(show_all).click();
  EXPECT_GT(checked, 0);
}

TEST_F(ReplayTest, ClassDeletionsAndOrderChangesTakeNoTickOfTheirOwn) {
  main_form& form = open_game();
  finish_move_of({0}, {500, 501});
  record_class_deleted(4, 3);
  move_piece_in_array(1, 0, true);
  finish_move_of({2}, {600, 601});
  const game_state before = state_now();
  // The ticks at which a move was shown: the first move on the first tick, the tick after
  // it clears its marks, and the next passes the deletion and the order change and shows
  // the second move.
  std::vector<int> shown_at;
  seam.on_form("set_replay_delay_form", no_delay);
  seam.on_form("control_replay_form", [&](FormDriver& f) {
    auto& playback = dynamic_cast<control_replay_form&>(f.form());
    int ticks = 0;
    WString last = last_replay_box().lines.size() > 1 ? last_replay_box().lines[1] : WString();
    playback.timer.connect(TimerEvent, {}, [&](WObject&, WEventData&) {
      ++ticks;
      return false;
    });
    for (int ms = 1; ms <= 5000 && f.form().is_open(); ++ms) {
      seam.advance_ms(1);
      if (last_replay_box().lines.size() > 1 && last_replay_box().lines[1] != last) {
        last = last_replay_box().lines[1];
        shown_at.push_back(ticks);
      }
    }
  });
  seam.answer(WMessageBox::IdNo, "Further Actions");
  FormDriver(form).menu_item(show_all).click();
  EXPECT_EQ(shown_at, (std::vector<int>{1, 3}));
  EXPECT_SAME_GAME(state_now(), before);
}

// Pieces added into a pool after the history began hold records that no record names and
// the header does not hold. A Sort puts two pieces at the array's end, behind them: the
// replay applies it as the game did, so every piece a later move names is the one that
// moved, and its board after each action is the game's.
TEST_F(ReplayTest, PiecesAddedIntoAPoolSinceTheHistoryBeganTakeTheOrderChangesTheGameMade) {
  open_game();
  constexpr int first_infantry = 0, b_cavalry = 3;
  const std::int32_t cavalry_cell = piece_array[b_cavalry].location;
  std::vector<board_step> steps = {board_after("the game as the history began")};
  placement_list = {{2, 0, 0}, {-1, -1, 0}};
  ASSERT_TRUE(place_group_at(0, true, true));
  steps.push_back(board_after("two infantry added into the first pool, unrecorded"));
  finish_move_of({first_infantry}, {cavalry_cell});
  steps.push_back(board_after("the 1st Infantry onto the B Cavalry"));
  move_pieces_to_array_end({b_cavalry, first_infantry});
  ASSERT_STREQ(piece_array[static_cast<std::size_t>(piece_count) - 1].name, "1st Infantry") << "behind the pool's new pieces";
  steps.push_back(board_after("the cell sorted: both to the array's end"));
  for (const char* name : {"Heavy Guns", "Supply Train", "1st Infantry"}) {
    finish_move_of({index_of(piece_array, name)}, {cavalry_cell + 2});
    steps.push_back(board_after(std::string(name) + " moved"));
  }
  expect_replay_shows_each_board(steps);
}

// A class deleted with a piece on the board. The replay shows the piece as it stood (with
// the class's symbol, which the deletion record keeps) up to the deletion, and without it
// from there on, each viewer as the board showed it to him: the piece is fully hidden,
// so its owner sees it and another player nothing of it.
TEST_F(ReplayTest, APieceOfADeletedClassStandsAsItWasUntilTheDeletionTakesItOff) {
  main_form& form = open_game();
  // The moves are made beside the cell, so that the replay shows them without scrolling it away.
  constexpr int general = 8, leader_class = 5, cell = 17, infantry = 0;
  // The general alone on a cell, fully hidden; Red an ordinary player allied with nobody.
  --hex_piece_counts[static_cast<std::size_t>(piece_array[general].location)];
  piece_array[general].location = cell;
  piece_array[general].hidden = fully_hidden;
  ++hex_piece_counts[cell];
  player_array[1].flags &= static_cast<std::uint8_t>(~player_gamemaster);
  for (int a : {0, 1}) {
    alliance_matrix[static_cast<std::size_t>(a)].ally_count = 0;
    alliance_matrix[static_cast<std::size_t>(a)].allied[static_cast<std::size_t>(1 - a)] = 0;
  }
  start_history();

  struct viewer {
    const char* name;
    int player;
    drawn_cell before, after;  // as the board shows it to him before and after the deletion
  };
  viewer viewers[] = {{"the owner", 0, {}, {}}, {"another player", 1, {}, {}}};
  const auto show_to_each = [&](drawn_cell viewer::*into) {
    for (viewer& v : viewers) {
      current_player = v.player;
      draw_board_view();
      v.*into = drawn_cell::now(cell);
    }
    current_player = visitor_logged_on;
  };
  show_to_each(&viewer::before);
  finish_move_of({infantry}, {13});
  seam.answer(WMessageBox::IdOK, "Confirm Class Deletion");
  ASSERT_EQ(delete_class(leader_class), 1);
  finish_move_of({infantry}, {12});
  show_to_each(&viewer::after);
  ASSERT_FALSE(viewers[0].after.same_as(viewers[0].before))
      << "the owner sees the general on the board";
  ASSERT_TRUE(viewers[1].before.same_as(viewers[1].after))
      << "the other player does not see it at all";
  const game_state before = state_now();

  for (viewer& v : viewers) {
    SCOPED_TRACE(v.name);
    current_player = v.player;
    // Stopped after each move: whether the paused view shows the cell as the board showed
    // it before the deletion (the first pause), then after it (the second).
    std::vector<bool> as_shown;
    for (const drawn_cell* expected : {&v.before, &v.after})
      seam.on_form("replay_paused_form", [&, expected](FormDriver& f) {
        as_shown.push_back(expected->same_as(drawn_cell::now(cell)));
        f["cb_1"].click();
      });
    const playback_seen seen = run_show_all(form, [](FormDriver& f) {
      f["stop_button"].pick();
      f["ok_button"].click();
    });
    ASSERT_EQ(seen.boxes.size(), 2u) << "two moves shown";
    EXPECT_EQ(as_shown, (std::vector<bool>{true, true})) << "the general as it stood until the deletion, and gone after it";
    EXPECT_SAME_GAME(state_now(), before);
  }
}

// A class slot deleted twice: the first class's piece, then the piece of the class made
// in the slot after it. Each is shown with its own class's symbol (each deletion record
// keeps it) while it stands, and taken off at its class's deletion.
TEST_F(ReplayTest, AClassSlotDeletedTwiceShowsEachClassesPieceUntilItsOwnDeletion) {
  main_form& form = open_game();
  constexpr int slot = 4, first_cell = 17, second_cell = 19, infantry = 0;
  const auto make_class_in_slot = [](int symbol, const char* name) {
    class_struct& k = class_array[slot];
    k = class_array[1];  // Red's, whose pieces here are not hidden
    k.symbol = symbol;
    set_record_text(k.name, name, 25);
  };
  const auto place = [](int cell, bool recorded) {
    const int p = add_piece();
    piece_array[static_cast<std::size_t>(p)].class_index = slot;
    piece_array[static_cast<std::size_t>(p)].location = cell;
    ++hex_piece_counts[static_cast<std::size_t>(cell)];
    if (recorded) record_piece_added(p, slot, 0, 0, cell);
  };
  make_class_in_slot(2, "Pioneers");
  place(first_cell, false);
  start_history();
  draw_board_view();
  const drawn_cell first_standing = drawn_cell::now(first_cell), second_empty = drawn_cell::now(second_cell);
  finish_move_of({infantry}, {13});
  seam.answer(WMessageBox::IdOK, "Confirm Class Deletion");
  ASSERT_EQ(delete_class(slot), 1);
  make_class_in_slot(3, "Bridging Train");
  place(second_cell, true);
  finish_move_of({infantry}, {12});
  draw_board_view();
  const drawn_cell first_gone = drawn_cell::now(first_cell), second_standing = drawn_cell::now(second_cell);
  seam.answer(WMessageBox::IdOK, "Confirm Class Deletion");
  ASSERT_EQ(delete_class(slot), 1);
  finish_move_of({infantry}, {11});
  draw_board_view();
  const drawn_cell second_gone = drawn_cell::now(second_cell);
  ASSERT_FALSE(first_standing.same_as(first_gone));
  ASSERT_FALSE(second_standing.same_as(second_empty));
  ASSERT_FALSE(first_standing.same_as(second_standing)) << "the two classes' symbols differ";
  const game_state before = state_now();

  // After each move (the placing's pause shows its cell marked): the two cells, each as
  // expected then.
  struct expected_pause {
    const drawn_cell *first, *second;
  };
  const expected_pause expected[] = {{&first_standing, &second_empty},  // the first move
                                     {nullptr, nullptr},                // the second piece placed
                                     {&first_gone, &second_standing},   // the second move
                                     {&first_gone, &second_gone}};      // the third move
  std::vector<std::pair<bool, bool>> seen;
  for (const expected_pause& e : expected)
    seam.on_form("replay_paused_form", [&seen, &e](FormDriver& f) {
      if (e.first)
        seen.push_back({e.first->same_as(drawn_cell::now(first_cell)), e.second->same_as(drawn_cell::now(second_cell))});
      f["cb_1"].click();
    });
  const playback_seen shown = run_show_all(form, [](FormDriver& f) {
    f["stop_button"].pick();
    f["blink"].toggle();
    f["ok_button"].click();
  });
  ASSERT_EQ(shown.boxes.size(), 4u);
  EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>(3, {true, true})));
  EXPECT_SAME_GAME(state_now(), before);
}

// Blue's fully hidden class "Secret", a piece of it placed and moved; Blue deletes the
// class and Red at once makes a class of his own, "Red Scouts", and places a piece of it.
// Replayed, stopped after each action, for Blue, Red, a third player, the GAMEMASTER and
// the visitor, in one session and after a save and reopen: at each pause every cell the
// action does not mark looks as that viewer saw it in the live game after the action, and
// a placed piece is named only as far as he could identify it then. (Were the deleted
// class's slot given to Red's class, the replay would show Blue's piece as Red's.)
TEST_F(ReplayTest, ADeletedClassesHiddenPieceIsReplayedToEachViewerAsHeSawItLive) {
  main_form& form = open_game();
  constexpr int blue = 0, red = 1, green = 2, umpire = 3, visitor = -1;
  constexpr int first_cell = 17, second_cell = 18, scout_cell = 19, infantry = 0;
  // Four players, nobody allied: Blue, Red and Green hide their pieces; the Umpire is the GAMEMASTER.
  const auto player_named = [](const char* name, std::uint8_t flags) {
    player_struct p = player_array[0];
    set_record_text(p.name, name);
    p.flags = flags;
    return p;
  };
  player_array = {player_named("Blue", player_uses_hidden), player_named("Red", player_uses_hidden),
                  player_named("Green", player_uses_hidden), player_named("Umpire", player_gamemaster), player_struct{}};
  player_record_count = static_cast<std::int32_t>(player_array.size());
  alloc_alliance_matrix(player_record_count);
  reveal_when_moving_range = 0;
  status_dots = {};  // replay sets no moved flags: the live board's moved dots are no part of it
  const auto make_class = [](const char* name, std::uint8_t owner, int symbol, int hidden_symbol) {
    const int c = add_class();
    class_struct& k = class_array[static_cast<std::size_t>(c)];
    set_record_text(k.name, name, 25);
    k.owner = owner;
    k.symbol = symbol;
    k.hidden_symbol = hidden_symbol;
    return c;
  };
  const auto place = [](const char* name, int c, int cell) {
    const int p = add_piece();
    piece_struct& placed = piece_array[static_cast<std::size_t>(p)];
    set_record_text(placed.name, name, 25);
    placed.class_index = c;
    placed.location = cell;
    placed.hidden = fully_hidden;
    ++hex_piece_counts[static_cast<std::size_t>(cell)];
    record_piece_added(p, c, 0, 0, cell);
    return p;
  };
  // The fixture set has five piece symbols, each its own colour.
  const int secret = make_class("Secret", blue, 2, 3);
  start_history();

  // The shown actions, each with the cells it marks; one that places a piece returns it
  // (else -1) and names it and its class; the value change of a class names the class as
  // its title shows it.
  struct step {
    std::function<int()> act;
    std::vector<int> marked;
    const char* value_title = nullptr;
    const char* placed_piece = nullptr;
    const char* placed_class = nullptr;
  };
  int sappers = -1, red_scouts = -1;
  const step steps[] = {
      {[&] {
         current_player = blue;
         const std::uint8_t none[4] = {}, seven[4] = {0, 0, 0, 7};
         record_value_change('C', 0, none, 0, seven, 1, secret);
         return -1;
       },
       {},
       "Secret Class"},
      {[&] { return sappers = place("Sappers", secret, first_cell); }, {first_cell}, nullptr, "Sappers", "Secret"},
      {[] {
         finish_move_of({infantry}, {13});
         return -1;
       },
       {14, 13}},
      {[&] {
         finish_move_of({sappers}, {second_cell});
         return -1;
       },
       {first_cell, second_cell}},
      {[] {
         finish_move_of({infantry}, {12});
         return -1;
       },
       {13, 12}},
      {[&] {
         seam.answer(WMessageBox::IdOK, "Confirm Class Deletion");
         EXPECT_EQ(delete_class(secret), 1);
         current_player = red;
         red_scouts = make_class("Red Scouts", red, 4, 1);
         return place("Scout Troop", red_scouts, scout_cell);
       },
       {scout_cell},
       nullptr,
       "Scout Troop",
       "Red Scouts"},
      {[] {
         finish_move_of({infantry}, {11});
         return -1;
       },
       {12, 11}},
  };

  // What each viewer saw of the three cells after each action, and of the piece it placed.
  struct viewer {
    const char* name;
    int player;
    std::vector<std::vector<drawn_cell>> cells;  // by action, then first, second, scout cell
    std::vector<int> level;                      // by action: the placed piece's, or -1
  };
  viewer viewers[] = {{"the owner", blue, {}, {}},    {"another player", red, {}, {}}, {"a third player", green, {}, {}},
                      {"the GAMEMASTER", umpire, {}, {}}, {"the visitor", visitor, {}, {}}};
  const int cells[] = {first_cell, second_cell, scout_cell};
  for (const step& s : steps) {
    const int placed = s.act();
    const int acting = current_player;
    for (viewer& v : viewers) {
      current_player = v.player;
      draw_board_view();
      v.cells.emplace_back();
      for (int cell : cells) v.cells.back().push_back(drawn_cell::now(cell));
      v.level.push_back(placed >= 0 ? piece_visibility(placed) : -1);
    }
    current_player = acting;
  }
  EXPECT_NE(red_scouts, secret) << "the deleted class keeps its slot while the history names it";
  ASSERT_FALSE(viewers[0].cells[2][0].same_as(viewers[1].cells[2][0])) << "Blue sees his sappers, Red only a hidden piece";
  ASSERT_EQ(viewers[1].level[1], visible_symbol);
  ASSERT_EQ(viewers[0].level[5], visible_symbol);

  // The piece text of a placing, as the viewer could identify the piece.
  const auto placed_text = [](int level, const char* piece, const char* klass) {
    if (level == visible_nothing) return WString("Hidden/Unknown Piece Unknown Class ");
    return (level < visible_all ? WString("Hidden/Unknown Piece ID ") : WString(piece)) + " " +
           (level < visible_class ? WString("Unknown Class ") : WString(klass));
  };
  const auto replay_for_each_viewer = [&] {
    for (viewer& v : viewers) {
      SCOPED_TRACE(v.name);
      current_player = v.player;
      const game_state before = state_now();
      std::size_t pause = 0;
      for (std::size_t i = 0; i < std::size(steps); ++i)
        seam.on_form("replay_paused_form", [&, i](FormDriver& f) {
          SCOPED_TRACE("after action " + std::to_string(i + 1));
          pause = i + 1;
          for (std::size_t c = 0; c < std::size(cells); ++c) {
            const auto& marked = steps[i].marked;
            if (std::find(marked.begin(), marked.end(), cells[c]) != marked.end()) continue;
            EXPECT_TRUE(v.cells[i][c].same_as(drawn_cell::now(cells[c]))) << "cell " << cells[c] << " as seen live";
          }
          const std::vector<WString>& lines = last_replay_box().lines;
          if (steps[i].value_title) {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines[0].str(), steps[i].value_title);
          }
          if (v.level[i] >= 0) {
            ASSERT_GE(lines.size(), 2u);
            const WString text = placed_text(v.level[i], steps[i].placed_piece, steps[i].placed_class);
            EXPECT_TRUE(lines[1].starts_with((text + "  Added to  [").str())) << lines[1].str();
          }
          f["cb_1"].click();
        });
      run_show_all(form, [](FormDriver& f) {
        f["stop_button"].pick();
        f["blink"].toggle();
        f["ok_button"].click();
      });
      EXPECT_EQ(pause, std::size(steps)) << "a pause after every action";
      EXPECT_SAME_GAME(state_now(), before);
    }
  };
  {
    SCOPED_TRACE("in one session");
    replay_for_each_viewer();
  }
  {
    SCOPED_TRACE("after a save and reopen");
    save_and_reopen();
    replay_for_each_viewer();
  }
}

// A move begun in play marks its start as step 0 while it is made; its replay numbers the
// path from the first step only, the start unmarked, though the move just made started
// there and its start is still the path's.
TEST_F(ReplayTest, AReplayedMoveLeavesItsStartUnmarked) {
  main_form& form = open_game();
  const int origin = piece_array[0].location;
  move_path[0] = origin;  // as the piece form's Move leaves it
  finish_move_of({0}, {origin + 1, origin + 2});  // near: no scroll away from the start
  // The view as the move is shown, and whether drawing step 0 on its start (where the
  // view stands then) would change it.
  std::vector<bool> start_marked;
  seam.on_form("set_replay_delay_form", no_delay);
  seam.on_form("control_replay_form", [&](FormDriver& f) {
    unsigned long long serial = last_replay_box().serial;
    for (int ms = 1; ms <= 5000 && f.form().is_open(); ++ms) {
      seam.advance_ms(1);
      if (last_replay_box().serial == serial) continue;
      serial = last_replay_box().serial;
      if (last_replay_box().lines.empty() || last_replay_box().lines[0] != "Movement Replay") continue;
      marker_box(origin);
      const WRect box{hex_draw_pos[2], hex_draw_pos[3], hex_draw_pos[4], hex_draw_pos[4]};
      WBitmap marked = saved_view_bitmap;
      WCanvas canvas;
      canvas.bind(marked);
      draw_path_step_marker(origin, 0, canvas);
      start_marked.push_back(region_equals(marked, box, saved_view_bitmap, {box.left, box.top}));
    }
  });
  seam.answer(WMessageBox::IdNo, "Further Actions");
  FormDriver(form).menu_item(show_all).click();
  EXPECT_EQ(start_marked, std::vector<bool>{false}) << "the move shown once, with no step 0 on its start";
  EXPECT_EQ(move_path[0], origin) << "the path's start as the replay found it";
}

// A class of cards open to every player, made from the first class.
int add_card_class() {
  const int cards = add_class();
  class_struct& made = class_array[static_cast<std::size_t>(cards)];
  made = class_array[0];
  made.value_kinds[0] = card_value_kind;
  made.owner = owner_all_players;
  return cards;
}

// What the logged-on player sees on a cell: each piece drawn, by its symbol and how well he
// knows it, and whether cards lie there.
std::string seen_on(int cell) {
  const hex_piece_list list = collect_hex_pieces(cell);
  std::string seen;
  for (int i = 0; i < list.count; ++i) {
    const drawn_piece_entry& e = list.entries[static_cast<std::size_t>(i)];
    seen += std::to_string(e.piece) + "/" + std::to_string(e.symbol) + "/" + std::to_string(e.visibility) + " ";
  }
  return seen + (list.has_cards ? "and cards" : "");
}

// A stack moved whole keeps each piece's own hidden state in the replay: the record keeps
// only the stack's lowest, and a hidden piece that moved with a visible one is seen by each
// viewer as he saw it live. The move is shown, as a visible piece of it went.
TEST_F(ReplayTest, AHiddenPieceMovedInAStackWithAVisibleOneIsReplayedAsEachViewerSawIt) {
  main_form& form = open_game();
  constexpr int stack_cell = 14, destination = 16, first_infantry = 0, second_infantry = 1, general = 8;
  piece_array[second_infantry].hidden = fully_hidden;
  piece_array[general].hidden = information_hidden;
  class_array[0].hidden_symbol = no_hidden_symbol;  // Blue has no default: his hidden infantry is not drawn at all
  start_history();
  // The hidden piece listed first, the stack's lowest state the visible piece's.
  finish_move_of({second_infantry, first_infantry, general}, {15, destination});
  ASSERT_EQ(piece_array[second_infantry].location, destination);

  const int blue = 0, red_gamemaster = 1;
  for (const int viewer : {visitor_logged_on, blue, red_gamemaster}) {
    SCOPED_TRACE("viewer " + std::to_string(viewer));
    current_player = viewer;
    const std::string live = seen_on(destination);
    if (viewer == visitor_logged_on) {
      ASSERT_EQ(piece_visibility(second_infantry), visible_nothing) << "the visitor does not see it live";
    }
    const game_state before = state_now();
    std::vector<std::string> replayed;
    std::vector<int> hidden_states;
    seam.on_form("replay_paused_form", [&](FormDriver& f) {
      replayed.push_back(seen_on(destination));
      for (int p : {first_infantry, second_infantry, general}) hidden_states.push_back(piece_array[static_cast<std::size_t>(p)].hidden);
      f["cb_1"].click();
    });
    const playback_seen seen = run_show_all(form, [](FormDriver& f) {
      f["stop_button"].pick();
      f["blink"].toggle();
      f["ok_button"].click();
    });
    EXPECT_EQ(replayed, std::vector<std::string>{live});
    EXPECT_EQ(hidden_states, (std::vector<int>{not_hidden, fully_hidden, information_hidden}));
    ASSERT_FALSE(seen.boxes.empty());
    EXPECT_EQ(seen.boxes[0].lines[0], "Movement Replay");
    EXPECT_EQ(seen.boxes[0].lines[1],
              "3 pieces moving from  [" + location_label(stack_cell) + "]  to  [" + location_label(destination) + "]");
    EXPECT_SAME_GAME(state_now(), before);
  }
}

// A placed piece takes the card mark of its class into the record it is given, as placing
// gives it: a piece placed where a card's record was freed is drawn as a piece, and a card
// placed where a piece's record was freed lies on the cell as a card.
TEST_F(ReplayTest, APlacedPieceIsReplayedAsACardOnlyWhenItsClassIsACardClass) {
  main_form& form = open_game();
  current_player = 1;  // Red, the GAMEMASTER: he sees every piece
  auto_edit_new_pieces = 0;
  const int cards = add_card_class();
  // Two records freed before the history began, the first a piece's, the second a card's.
  constexpr int piece_record = 3, card_record = 7;
  for (int p : {piece_record, card_record}) {
    --hex_piece_counts[static_cast<std::size_t>(piece_array[static_cast<std::size_t>(p)].location)];
    piece_array[static_cast<std::size_t>(p)].location = location_free;
  }
  piece_array[card_record].class_index = cards;
  piece_array[card_record].value_kinds[0] = card_value_kind;
  start_history();

  struct placing {
    int placed_class, cell, record;
  };
  const placing placings[] = {{cards, 60, piece_record}, {0, 61, card_record}};
  std::vector<std::string> live;
  for (const placing& p : placings) {
    placement_list = {{1, p.placed_class, 0}, {-1, -1, 0}};
    ASSERT_TRUE(place_group_at(p.cell, false, true));
    ASSERT_EQ(piece_array[static_cast<std::size_t>(p.record)].location, p.cell) << "the first free record taken";
    live.push_back(seen_on(p.cell));
  }
  placement_list.clear();
  EXPECT_EQ(live, (std::vector<std::string>{"and cards", "7/0/3 "}));

  const game_state before = state_now();
  EXPECT_EQ(seen_at_each_pause(form, [&](std::size_t n) { return seen_on(placings[n % std::size(placings)].cell); }), live);
  EXPECT_SAME_GAME(state_now(), before);
}

// A card flipped to a piece class before the history began lies in the header by that
// class alone, and the game's record is what says it is a card. When that record has been
// freed since (the class deleted with its pieces, or the card taken out of the game), it
// still holds the card, and the replay draws the card until the step that takes it off,
// as the board showed it live: in one session and in the game saved and opened again.
struct card_record_freed {
  const char* name;
  bool by_class_deletion;  // else the card is removed from the game
  bool reopened;           // the game saved and opened again before the replay
};
const card_record_freed card_freeings[] = {
    {"ItsClassDeleted", true, false},
    {"TakenOutOfTheGame", false, false},
    {"ItsClassDeletedAndTheGameOpenedAgain", true, true},
};
void PrintTo(const card_record_freed& way, std::ostream* out) { *out << way.name; }
class FlippedCardFreed : public ReplayTest, public ::testing::WithParamInterface<card_record_freed> {};

TEST_P(FlippedCardFreed, IsReplayedAsTheCardTheBoardShowedLive) {
  const card_record_freed& way = GetParam();
  main_form& form = open_game();
  current_player = 1;  // Red, the GAMEMASTER: he sees every piece
  auto_edit_new_pieces = 0;
  const int cards = add_card_class();
  const int troops = add_class();
  class_array[static_cast<std::size_t>(troops)] = class_array[0];
  add_flip_definition(cards, troops);

  // A card laid on the cell and flipped to the piece class, before the history begins.
  constexpr int cell = 60, infantry = 0;
  placement_list = {{1, cards, 0}, {-1, -1, 0}};
  ASSERT_TRUE(place_group_at(cell, false, true));
  placement_list.clear();
  int card = -1;
  for (int p = 0; p < piece_count; ++p)
    if (lies_on_cell(piece_array[static_cast<std::size_t>(p)], cell)) card = p;
  ASSERT_GE(card, 0);
  ASSERT_TRUE(flip_piece(card));
  ASSERT_EQ(piece_array[static_cast<std::size_t>(card)].class_index, troops);
  start_history();

  finish_move_of({infantry}, {13});
  std::vector<std::string> live = {seen_on(cell)};
  ASSERT_EQ(live[0], "and cards") << "the flipped card is drawn as a card";
  if (way.by_class_deletion) {
    seam.answer(WMessageBox::IdOK, "Confirm Class Deletion");
    ASSERT_EQ(delete_class(troops), 1);
  } else {
    // As Remove All Pieces takes it off with the cell's pieces. The removal is a step of
    // its own, whose pause shows the card it takes off.
    seam.on_form("remove_unit_to_form", [](FormDriver& f) {
      f["remove_button"].pick();
      f["cb_2"].click();
    });
    remove_piece_from_board(card);
    live.push_back(live[0]);
  }
  ASSERT_TRUE(is_free_record(piece_array[static_cast<std::size_t>(card)]));
  if (way.reopened) save_and_reopen();
  const game_state before = state_now();
  EXPECT_EQ(seen_at_each_pause(form, [](std::size_t) { return seen_on(cell); }), live);
  EXPECT_SAME_GAME(state_now(), before);
}
INSTANTIATE_TEST_SUITE_P(EachWay, FlippedCardFreed, ::testing::ValuesIn(card_freeings),
                         [](const ::testing::TestParamInfo<card_record_freed>& info) { return info.param.name; });

TEST_F(ReplayTest, EachPieceRendererWritesItsTextsInItsColours) {
  main_form& form = open_game();
  // The supply train's class belongs to no player: its move is hidden from everyone.
  finish_move_of({7}, {700, 701});
  // A new piece of Blue's, fully hidden: the visitor sees only that a piece came.
  const int hidden = add_piece();
  piece_array[static_cast<std::size_t>(hidden)].class_index = 0;
  piece_array[static_cast<std::size_t>(hidden)].hidden = fully_hidden;
  piece_array[static_cast<std::size_t>(hidden)].location = 800;
  record_piece_added(hidden, 0, 0, 0, 800);
  // A value of the first piece from 300 to 1000.
  const std::uint8_t before_value[4] = {0, 0, 1, 44}, after_value[4] = {0, 0, 3, 232};
  record_value_change('U', 0, before_value, 1, after_value, 1, 0);
  // A group of four infantry.
  placement_list = {{4, 0, 0}, {-1, -1, 0}};
  int first = -1;
  for (int i = 0; i < 4; ++i) {
    const int p = add_piece();
    piece_array[static_cast<std::size_t>(p)].class_index = 0;
    piece_array[static_cast<std::size_t>(p)].location = 900;
    if (i == 0) {
      first = p;
      record_group_placement(900, p);
    }
    record_piece_added(p, 0, 0, 0, 900);
  }
  placement_list.clear();
  rebuild_hex_piece_counts();
  const game_state before = state_now();

  const playback_seen seen = run_show_all(form, no_delay);
  ASSERT_EQ(seen.boxes.size(), 4u);
  // The tick that finds the end counts on from the four actions.
  EXPECT_EQ(seen.captions.back(), " Replay Action: 5") << "the group and its pieces are one action";

  EXPECT_EQ(seen.boxes[0].lines[0], "Hidden Pieces Moving");
  EXPECT_EQ(seen.boxes[0].lines[1], "Player: Visitor Moving 1 Pieces");
  EXPECT_EQ(seen.boxes[0].lines[2], "Movement path not shown.");
  EXPECT_EQ(seen.boxes[0].background, WColor(128, 0, 0));
  EXPECT_EQ(seen.boxes[0].text, palette(43));

  EXPECT_EQ(seen.boxes[1].lines[0], " Piece Added To Board ");
  EXPECT_EQ(seen.boxes[1].lines[1], "Hidden/Unknown Piece ID  Unknown Class   Added to  [" + location_label(800) + "]");
  EXPECT_EQ(seen.boxes[1].background, WColor(0, 0, 128));
  EXPECT_EQ(seen.boxes[1].text, palette(17));

  // Replay knows the pieces by the history's header, which keeps no names.
  EXPECT_EQ(seen.boxes[2].lines[0], " Infantry");
  EXPECT_EQ(seen.boxes[2].lines[1], "Attack Value Changed:");
  EXPECT_EQ(seen.boxes[2].lines[2], "FROM:  300  (Numeric)");
  EXPECT_EQ(seen.boxes[2].lines[3], "TO:  1000  (Numeric)");
  EXPECT_EQ(seen.boxes[2].background, WColor(128, 128, 0));
  EXPECT_EQ(seen.boxes[2].text, palette(2));

  EXPECT_EQ(seen.boxes[3].lines[0], "Player:  Visitor Adds Multiple Units");
  EXPECT_EQ(seen.boxes[3].lines[1], "4 Total Pieces Placed In Hex.");
  EXPECT_EQ(seen.boxes[3].lines[2], "4 x Infantry");
  EXPECT_EQ(seen.boxes[3].background, WColor(0, 0, 128));
  EXPECT_EQ(seen.boxes[3].text, WColor(255, 255, 255));
  EXPECT_GE(first, 0);
  // The value shown is not applied, the pieces added go again.
  EXPECT_SAME_GAME(state_now(), before);
}

// A value change tells the viewer no more of the piece than he may see of it: a piece in
// a hidden pool (never hidden itself) and one shown by its hidden symbol are unknown
// pieces of no class, and a piece known only by its class keeps its values.
TEST_F(ReplayTest, AValueChangeShowsThePieceOnlyAsTheViewerMaySeeIt) {
  main_form& form = open_game();
  player_array[0].flags |= player_pieces_hidden;  // Blue hides his pools from the visitor
  const int pooled = 5;                            // "Reserve Infantry", Blue's, hidden state 0
  ASSERT_TRUE(piece_array[pooled].flags & flag_in_pool);
  ASSERT_EQ(piece_array[pooled].hidden, 0);
  piece_array[1].hidden = information_hidden;  // Blue's "2nd Infantry": its class shows, its values not
  piece_array[0].hidden = fully_hidden;  // Blue's "1st Infantry": only its hidden symbol shows
  start_history();            // the replay starts from the pieces as they are now
  const std::uint8_t before_value[4] = {0, 0, 1, 44}, after_value[4] = {0, 0, 3, 232};
  struct shown {
    int piece;
    const char* title;
    const char* from;
    const char* to;
  };
  const shown cases[] = {
      {pooled, "Hidden/Unknown Piece", "Piece Values Unknown", ""},
      {0, "Hidden/Unknown Piece", "Piece Values Unknown", ""},
      {1, " Infantry", "Piece Values Unknown", ""},
      {6, " Mechanized Infantry Regt.", "FROM:  300  (Numeric)", "TO:  1000  (Numeric)"},
  };
  for (const shown& c : cases) record_value_change('U', 0, before_value, 1, after_value, 1, c.piece);
  const game_state before = state_now();

  const playback_seen seen = run_show_all(form, no_delay);
  ASSERT_EQ(seen.boxes.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("piece " + std::to_string(cases[i].piece));
    EXPECT_EQ(seen.boxes[i].lines[0].str(), cases[i].title);
    EXPECT_EQ(seen.boxes[i].lines[1], "Attack Value Changed:");
    EXPECT_EQ(seen.boxes[i].lines[2].str(), cases[i].from);
    EXPECT_EQ(seen.boxes[i].lines[3].str(), cases[i].to);
  }
  EXPECT_SAME_GAME(state_now(), before);
}

// A changed value is shown as its kind stores it, each side by its own kind; a kind byte
// the program does not know shows the bytes as characters and no kind.
TEST_F(ReplayTest, AValueChangeShowsEachSideByItsOwnKind) {
  main_form& form = open_game();
  start_history();
  const std::uint8_t thousand[4] = {0, 0, 3, 232};
  struct shown {
    std::uint8_t kind;
    std::uint8_t bytes[4];
    const char* from;
  };
  const shown cases[] = {
      {value_kind_none, {0, 0, 0, 0}, "FROM:    (Not Used)"},
      {value_kind_number, {0, 0, 1, 44}, "FROM:  300  (Numeric)"},
      {value_kind_number, {255, 255, 255, 254}, "FROM:  -2  (Numeric)"},
      {value_kind_text, {'H', 'Q', 0, 0}, "FROM:  HQ  (Alpha)"},
      {value_kind_text, {'A', 'R', 'M', 'Y'}, "FROM:  ARMY  (Alpha)"},
      {value_kind_yes_no, {1, 0, 0, 0}, "FROM:  Yes  (Yes/No)"},
      {value_kind_yes_no, {0, 0, 0, 1}, "FROM:  No  (Yes/No)"},
      {7, {'X', 0, 0, 0}, "FROM:  X"},
  };
  for (const shown& c : cases) record_value_change('C', 0, c.bytes, c.kind, thousand, value_kind_number, 0);

  const playback_seen seen = run_show_all(form, no_delay);
  ASSERT_EQ(seen.boxes.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].from);
    EXPECT_EQ(seen.boxes[i].lines[2].str(), cases[i].from);
    EXPECT_EQ(seen.boxes[i].lines[3].str(), "TO:  1000  (Numeric)");
  }
}

// Values set in the edit that also hides the piece are as hidden as the piece: the editor
// records the values (each with the piece's new hidden state) before the hiding, and the
// viewer learns nothing from them. Values changed before a separate hiding, or in an edit
// whose hiding was taken back, were there to be seen.
TEST_F(ReplayTest, ValuesSetInTheEditThatHidesThePieceAreHiddenWithIt) {
  main_form& form = open_game();
  const std::uint8_t five[4] = {0, 0, 0, 5}, eight[4] = {0, 0, 0, 8};
  auto value_change = [&](int p, int slot) { record_value_change('U', slot, five, 1, eight, 1, p); };
  // One edit of Blue's "1st Infantry": two values and the hiding, as the editor records them.
  piece_array[0].hidden = fully_hidden;
  value_change(0, 0);
  value_change(0, 1);
  record_hidden_change(1, 0, 0, 2);
  // Blue's "2nd Infantry": a value, then a hiding of its own.
  value_change(1, 0);
  piece_array[1].hidden = fully_hidden;
  record_hidden_change(0, 1, 0, 2);
  // Blue's "General": the hiding of the edit taken back at its warning, the value kept.
  piece_array[8].hidden = fully_hidden;
  value_change(8, 0);
  piece_array[8].hidden = not_hidden;
  const game_state before = state_now();

  const playback_seen seen = run_show_all(form, no_delay);
  struct shown {
    const char* title;
    const char* value;
    const char* from;
    const char* to;
  };
  const shown values[] = {
      {"Hidden/Unknown Piece", "Attack Value Changed:", "Piece Values Unknown", ""},
      {"Hidden/Unknown Piece", "Defence Value Changed:", "Piece Values Unknown", ""},
      {" Infantry", "Attack Value Changed:", "FROM:  5  (Numeric)", "TO:  8  (Numeric)"},
      {" Leader", "Attack Value Changed:", "FROM:  5  (Numeric)", "TO:  8  (Numeric)"},
  };
  const std::size_t value_boxes[] = {0, 1, 3, 5};
  ASSERT_EQ(seen.boxes.size(), 6u);
  for (std::size_t i = 0; i < std::size(values); ++i) {
    const replay_box_text& box = seen.boxes[value_boxes[i]];
    SCOPED_TRACE("box " + std::to_string(value_boxes[i]));
    EXPECT_EQ(box.lines[0].str(), values[i].title);
    EXPECT_EQ(box.lines[1].str(), values[i].value);
    EXPECT_EQ(box.lines[2].str(), values[i].from);
    EXPECT_EQ(box.lines[3].str(), values[i].to);
  }
  EXPECT_EQ(seen.boxes[2].lines[0], "Piece Hidden Status Changed");
  EXPECT_SAME_GAME(state_now(), before);

  // Nor is the cell of a piece the edit hides marked: the board still shows the piece as
  // it stood before the edit. Each record played as the playback shows it.
  ASSERT_TRUE(replay_begin());
  replay_display_on = 1;
  const history_bytes stream(history_buffer.data(), history_buffer.size());
  // Per record in order: the two values of the hiding edit, its hiding (which marks no
  // cell of its own), the value before a hiding of its own, that hiding, the value kept.
  const bool marks[] = {false, false, false, true, false, true};
  std::size_t at = static_cast<std::size_t>(replay_first_record);
  for (const bool marked : marks) {
    SCOPED_TRACE("record at " + std::to_string(at));
    history_record record;
    history_fault fault = history_fault::none;
    ASSERT_TRUE(history_record_at(stream, at, record, fault));
    replay_move_marked = 0;
    at = play_history_record(nullptr, record).end;
    EXPECT_EQ(replay_move_marked != 0, marked);
  }
  replay_display_on = 0;
  replay_end();
  EXPECT_SAME_GAME(state_now(), before);
}

// Damage found while playing: the box, the playback ended, the game put back.
TEST_F(ReplayTest, RecordsThatDoNotFitTheListsTheArraysOrTheBoardAreCorruption) {
  struct damage {
    const char* what;
    std::vector<std::uint8_t> record;
  };
  auto num = [](int n) { return std::vector<std::uint8_t>{static_cast<std::uint8_t>(n / 250), static_cast<std::uint8_t>(n % 250)}; };
  auto join = [](std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  std::vector<std::uint8_t> many_pieces = join({{253, 0, 0}, num(999), num(1), num(5)});
  for (int i = 0; i < 999; ++i) many_pieces = join({many_pieces, num(0), num(0), num(0)});
  many_pieces = join({many_pieces, num(6)});
  const damage cases[] = {
      {"a move of 999 pieces", many_pieces},
      {"a move from no cell", join({{253, 0, 0}, num(1), num(1), num(60000), num(0), num(0), num(0), num(6)})},
      {"a move to no cell", join({{253, 0, 0}, num(1), num(1), num(5), num(0), num(0), num(0), num(63000)})},
      {"a piece past the limit", join({{253, 0, 0}, num(1), num(1), num(5), num(40000), num(0), num(0), num(6)})},
      {"a class past the limit", join({{253, 0, 0}, num(1), num(1), num(5), num(0), num(31000), num(0), num(6)})},
      {"a combat of 600 attackers", join({{253, 1}, num(600), num(0), std::vector<std::uint8_t>(4800, 0)})},
      {"a value slot 9", join({{253, 5, 0, 'C', 9, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, num(0)})},
      {"a code 30", {253, 30}},
  };
  main_form& form = open_game();
  for (const damage& c : cases) {
    SCOPED_TRACE(c.what);
    start_history();
    history_buffer.pop_back();
    history_buffer.insert(history_buffer.end(), c.record.begin(), c.record.end());
    history_buffer.push_back(history_end_mark);
    const game_state before = state_now();
    const std::size_t boxes_before = seam.boxes().size();
    seam.answer(WMessageBox::IdOK, "Replay Error!");
    seam.on_form("set_replay_delay_form", no_delay);
    seam.on_form("control_replay_form", [&](FormDriver& f) {
      for (int ms = 0; ms < 1000 && f.form().is_open(); ++ms) seam.advance_ms(1);
    });
    seam.answer(WMessageBox::IdNo, "Further Actions");
    FormDriver(form).menu_item(show_all).click();
    int errors = 0;
    for (std::size_t i = boxes_before; i < seam.boxes().size(); ++i)
      if (seam.boxes()[i].caption == "Replay Error!") {
        ++errors;
        EXPECT_EQ(seam.boxes()[i].text, "Corruption in replay file.  Playback aborted.");
      }
    EXPECT_EQ(errors, 1);
    EXPECT_SAME_GAME(state_now(), before);
  }
}

TEST_F(ReplayTest, AStreamOfRecordsWithoutAHeaderIsPlayedFromItsFirstByte) {
  main_form& form = open_game();
  // An old stream: a move record straight away, no header before it.
  history_buffer = {253, 0, 0, 0, 1, 0, 1, 0, 5, 0, 0, 0, 0, 0, 0, 0, 6, 254};
  const game_state before = state_now();
  const playback_seen seen = run_show_all(form, no_delay);
  ASSERT_EQ(seen.boxes.size(), 1u);
  EXPECT_EQ(seen.boxes[0].lines[0], "Movement Replay");
  EXPECT_SAME_GAME(state_now(), before);
}

TEST_F(ReplayTest, CommentsAreShownInTheirFormsByTheirWritersAndSoundsPlayOnlyWithSoundsOn) {
  main_form& form = open_game();
  ASSERT_GE(count_players(), 1);
  current_player = 0;
  ASSERT_TRUE(record_comment(1, "Hold the ford"));
  current_player = visitor_logged_on;
  ASSERT_TRUE(record_comment(1, "A visitor passes"));
  ASSERT_TRUE(record_comment(3, "GONE.WAV"));
  const game_state before = state_now();
  sounds_on = 1;
  std::vector<WString> labels, texts;
  for (int i = 0; i < 2; ++i)
    seam.on_form("comment_text_form", [&](FormDriver& f) {
      labels.push_back(f["label"].text());
      texts.push_back(f["rtb_2"].visible() ? f["rtb_2"].text() : f["rtb_1"].text());
      f["cb_1"].click();
    });
  seam.cancel_file();  // the sound is missing: its search is cancelled
  run_show_all(form, no_delay);
  EXPECT_EQ(labels, (std::vector<WString>{"Comment from " + player_name(0) + " player:",
                                          "Enter Text and Hit Enter/Click OK:"}));
  EXPECT_EQ(texts, (std::vector<WString>{"Hold the ford", "A visitor passes"}));
  ASSERT_EQ(seam.file_dialogs().size(), 1u);
  EXPECT_EQ(seam.file_dialogs()[0].title, "'GONE.WAV' Not Found!  You may search or cancel now.");
  EXPECT_TRUE(comment_in_view.empty());
  EXPECT_SAME_GAME(state_now(), before);
}

// A hidden-state change names the piece only as the viewer may identify it: a piece in a
// hidden pool, whoever hides it, and a piece the replay holds nothing of (put into a pool,
// which records nothing) are some piece of no class, not the class a guess would give.
TEST_F(ReplayTest, AHiddenStateChangeNamesNoPieceTheViewerMayNotIdentify) {
  main_form& form = open_game();
  player_array[0].flags |= player_pieces_hidden;  // Blue hides his pools from the visitor
  const int pooled = 5;                            // "Reserve Infantry", Blue's
  ASSERT_TRUE(piece_array[pooled].flags & flag_in_pool);
  start_history();
  // A piece of another class put into Blue's pool after the history began.
  const int unrecorded = add_piece();
  ASSERT_GE(unrecorded, 0);
  piece_array[static_cast<std::size_t>(unrecorded)].class_index = 5;  // "Leader", Blue's
  piece_array[static_cast<std::size_t>(unrecorded)].location = 0;
  piece_array[static_cast<std::size_t>(unrecorded)].flags = flag_in_pool;
  ++pool_array[0].piece_count;
  struct named {
    int player, piece;
    const char* line;
  };
  const named cases[] = {
      {0, pooled, "Player: Blue changed Hidden/Unknown Piece"},
      {1, pooled, "Player: Red changed Hidden/Unknown Piece"},  // the GAMEMASTER
      {0, unrecorded, "Player: Blue changed Hidden/Unknown Piece"},
      {0, 4, "Player: Blue changed  Mechanized Infantry Regt."},  // on the board, open to all
  };
  for (const named& c : cases) record_hidden_change(c.player, c.piece, 0, 2);
  const game_state before = state_now();
  const playback_seen seen = run_show_all(form, no_delay);
  ASSERT_EQ(seen.boxes.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("record " + std::to_string(i));
    EXPECT_EQ(seen.boxes[i].lines[0], "Piece Hidden Status Changed");
    EXPECT_EQ(seen.boxes[i].lines[1].str(), cases[i].line);
    EXPECT_EQ(seen.boxes[i].lines[2], "From: NOT Hidden  To:  HIDDEN.");
  }
  EXPECT_SAME_GAME(state_now(), before);
}

TEST_F(ReplayTest, AHiddenStateChangeNamesItsPlayerAndAppliesAndASaveIsShown) {
  main_form& form = open_game();
  const int p = 0;
  const int before_state = piece_array[p].hidden;
  record_hidden_change(0, p, 0, 2);
  record_game_saved();
  const game_state before = state_now();
  const playback_seen seen = run_show_all(form, no_delay);
  ASSERT_EQ(seen.boxes.size(), 2u);
  EXPECT_EQ(seen.boxes[0].lines[0], "Piece Hidden Status Changed");
  // The replay's pieces are made from the history's header, which keeps no names: the
  // piece is named as the replay knows it, by none here.
  EXPECT_EQ(seen.boxes[0].lines[1], "Player: " + player_name(0) + " changed  " +
                                        record_text(class_array[static_cast<std::size_t>(piece_array[p].class_index)].name));
  EXPECT_EQ(seen.boxes[0].lines[2], "From: NOT Hidden  To:  HIDDEN.");
  EXPECT_EQ(seen.boxes[0].background, WColor(0, 128, 128));
  EXPECT_EQ(seen.boxes[1].lines, (std::vector<WString>{"", "Game Saved", "The Game was Saved to File", ""}));
  EXPECT_EQ(seen.boxes[1].background, WColor(128, 0, 0));
  EXPECT_EQ(piece_array[p].hidden, before_state) << "the replay puts the game back";
  EXPECT_SAME_GAME(state_now(), before);
}

}  // namespace
