// A card played onto the board and flipped to a class of pieces, drawn by the real window:
// face up as a lone piece of that class lies on the cell, face down as its deck's back, at
// every zoom level and for every viewer; so too in the printout of the whole board and in
// the replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/card_faces.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/status_dots.h"
#include "extras/print_state.h"
#include "history/history_services.h"
#include "history/recorders.h"
#include "pieces/pieces_services.h"
#include "platform/wmessagebox.h"
#include "tests/cards/card_table.h"
#include "tests/support/image_checks.h"
#include "tests/support/view_window.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t the_cell = 3 * 60 + 4;
constexpr int infantry = 0;  // the fixture's class owned by Blue, who hides his pieces
constexpr int blue = 0, red_gamemaster = 1;
constexpr int board_item = 1108;  // Printouts > Entire Game Board

class FlippedCardOnTheMap : public CardTableTest {
 protected:
  // The deck's top card played face up onto the cell and flipped, by a flip definition of
  // its card class, to Infantry; the card. Infantry draws no facing mark and no piece a
  // status dot, so that a lone Infantry piece is its symbol alone.
  int play_and_flip(main_form& form) {
    const int card = play(form);
    flip(card);
    return card;
  }
  // The deck's top card played face up onto the cell; the card.
  int play(main_form& form) {
    status_dots = {};
    class_array[infantry].facing_set = 0;
    play_top_card(form, the_cell);
    const int card = piece_count - 1;  // a card played goes to the array's end
    card_class_ = piece_array[static_cast<std::size_t>(card)].class_index;
    EXPECT_TRUE(is_card(class_array[static_cast<std::size_t>(card_class_)]));
    return card;
  }
  // The card played flipped to Infantry by a flip definition of its card class.
  void flip(int card) {
    add_flip_definition(card_class_, infantry);
    EXPECT_TRUE(flip_piece(card));
    EXPECT_EQ(piece_array[static_cast<std::size_t>(card)].class_index, infantry);
  }

  // What is drawn while the card is, for the moment, what `as` makes of it; then the card
  // as it was.
  template <class As, class Draw>
  static auto drawn_as(int card, As as, Draw draw) {
    piece_struct& p = piece_array[static_cast<std::size_t>(card)];
    const piece_struct kept = p;
    as(p);
    auto drawn = draw();
    p = kept;
    return drawn;
  }
  // The card as a lone piece of its class: no card mark, not hidden.
  static void as_a_piece(piece_struct& p) {
    p.value_kinds[0] = value_kind_number;
    p.hidden = not_hidden;
  }
  // The card as a card of its deck, face down.
  void as_its_deck_card_face_down(piece_struct& p) const {
    p.class_index = card_class_;
    p.hidden = card_face_down;
  }
  static drawn_cell cell_now() {
    draw_board_view();
    return drawn_cell::now(the_cell);
  }

  int card_class_ = -1;
};

// At each zoom level, for Blue (who owns the class and hides his pieces), for Red (the
// GAMEMASTER) and for the visitor: face up the card is drawn as a lone Infantry piece is,
// face down as a face-down card of its deck, never as Infantry nor as Infantry's hidden
// symbol.
TEST_F(FlippedCardOnTheMap, IsDrawnAsAPieceOfItsClassFaceUpAndAsItsDecksBackFaceDown) {
  main_form& form = open_table(3);
  std::vector<drawn_cell> empty;
  for (int zoom = 0; zoom < 3; ++zoom) {
    zoom_level = static_cast<std::uint8_t>(zoom);
    rebuild_map_view(form);
    empty.push_back(cell_now());
  }
  const int card = play_and_flip(form);
  piece_struct& p = piece_array[static_cast<std::size_t>(card)];
  for (int zoom = 0; zoom < 3; ++zoom) {
    zoom_level = static_cast<std::uint8_t>(zoom);
    rebuild_map_view(form);
    for (const int viewer : {blue, red_gamemaster, static_cast<int>(visitor_logged_on)}) {
      SCOPED_TRACE("zoom " + std::to_string(zoom) + ", viewer " + std::to_string(viewer));
      current_player = viewer;
      p.hidden = card_face_up;
      const drawn_cell face_up = cell_now();
      const drawn_cell lone_piece = drawn_as(card, as_a_piece, cell_now);
      EXPECT_FALSE(lone_piece.same_as(empty[static_cast<std::size_t>(zoom)])) << "Infantry shows on the cell";
      EXPECT_TRUE(face_up.same_as(lone_piece)) << "face up: a piece of its class";
      dump_on_failure(face_up.view, "flipped-card-up-" + std::to_string(zoom));

      p.hidden = card_face_down;
      const drawn_cell face_down = cell_now();
      const drawn_cell back = drawn_as(card, [this](piece_struct& q) { as_its_deck_card_face_down(q); }, cell_now);
      EXPECT_FALSE(back.same_as(empty[static_cast<std::size_t>(zoom)])) << "the back shows on the cell";
      EXPECT_TRUE(face_down.same_as(back)) << "face down: its deck's back";
      EXPECT_FALSE(face_down.same_as(lone_piece)) << "face down it tells nobody its class";
      dump_on_failure(face_down.view, "flipped-card-down-" + std::to_string(zoom));
    }
  }
  current_player = visitor_logged_on;
  p.hidden = card_face_up;
  close_card_windows();
}

// Printouts > Entire Game Board, saved as a picture: the flipped card is printed as a lone
// Infantry piece would be, face up, and as its deck's back, face down.
TEST_F(FlippedCardOnTheMap, IsPrintedAsItIsDrawn) {
  main_form& form = open_table(3);
  reset_print_state();
  print_resolution = 300;
  print_aspect_x = print_aspect_y = 10;
  const fs::path file = home / "board.BMP";
  const auto printed = [&] {
    seam.on_form("print_screen_attributes", [](FormDriver& f) {
      f["scale"].move_to(15);
      f["ok"].click();
    });
    seam.answer_print({1, 1, 1, true});
    seam.answer_file(path_of(file).text());
    if (fs::exists(file)) seam.answer(WMessageBox::IdYes, WString("File Exists!"));
    seam.answer(WMessageBox::IdOK, WString("File Saved"));
    FormDriver(form).menu_item(board_item).click();
    WBitmap board;
    EXPECT_TRUE(board.load(path_of(file)));
    return board;
  };
  const WBitmap empty = printed();
  const int card = play_and_flip(form);
  const WBitmap face_up = printed();
  const WBitmap lone_piece = drawn_as(card, as_a_piece, printed);
  EXPECT_FALSE(same_picture(lone_piece, empty)) << "Infantry is printed";
  EXPECT_TRUE(same_picture(face_up, lone_piece));
  dump_on_failure(face_up, "flipped-card-printed");
  dump_on_failure(lone_piece, "lone-piece-printed");

  piece_array[static_cast<std::size_t>(card)].hidden = card_face_down;
  const WBitmap face_down = printed();
  const WBitmap back = drawn_as(card, [this](piece_struct& q) { as_its_deck_card_face_down(q); }, printed);
  EXPECT_FALSE(same_picture(back, empty)) << "the back is printed";
  EXPECT_TRUE(same_picture(face_down, back));
  reset_print_state();
  close_card_windows();
}

// Replay > Show All of the play, the flip, another card played elsewhere and the turn
// face down: each action's step shows the cell as the live view showed it once that
// action was done, the flip's own step too (a card carries no selection mark, so shown as
// it was before its flip, that step would show no change).
TEST_F(FlippedCardOnTheMap, IsReplayedAsItWasDrawnLive) {
  main_form& form = open_table(3);
  start_history();
  const drawn_cell empty = cell_now();
  struct live_step {
    const char* action;
    drawn_cell cell;
  };
  std::vector<live_step> live;
  const int played = play(form);
  live.push_back({"the card played", cell_now()});
  flip(played);
  live.push_back({"the card flipped", cell_now()});
  play_top_card(form, the_cell + 4);
  live.push_back({"another card played elsewhere", cell_now()});
  // The card played since went to the array's end: the flipped one's index moved.
  int card = -1;
  for (int i = 0; i < piece_count; ++i)
    if (lies_on_cell(piece_array[static_cast<std::size_t>(i)], the_cell)) card = i;
  ASSERT_GE(card, 0);
  piece_struct& p = piece_array[static_cast<std::size_t>(card)];
  ASSERT_EQ(p.class_index, infantry);
  p.hidden = card_face_down;
  record_board_card_flipped(card, card_face_up, card_face_down);
  live.push_back({"the card turned face down", cell_now()});
  ASSERT_FALSE(live[1].cell.same_as(live[0].cell)) << "the flip changes the cell";
  ASSERT_FALSE(live[3].cell.same_as(live[2].cell)) << "the turn changes the cell";

  // The cell as each action's view shows it, wherever the replay scrolled the view to.
  std::vector<drawn_cell> shown;
  replay_all_boxes(form, [&](const replay_box_text&) { shown.push_back(drawn_cell::now(the_cell)); });
  ASSERT_EQ(shown.size(), live.size()) << "two plays, the flip and the turn";
  for (std::size_t i = 0; i < live.size(); ++i) {
    SCOPED_TRACE(live[i].action);
    EXPECT_TRUE(shown[i].same_as(live[i].cell));
    EXPECT_FALSE(shown[i].same_as(empty)) << "the card is drawn";
    dump_on_failure(shown[i].view, "flipped-card-replayed-" + std::to_string(i));
  }
  close_card_windows();
}

// With the blink on, the flip's step flashes the card as the flip left it: the cell drawn
// without it and then with it, twice, each for 120 ms.
TEST_F(FlippedCardOnTheMap, BlinksAsItsFlipLeftItInReplay) {
  main_form& form = open_table(3);
  const drawn_cell empty = cell_now();
  const int card = play(form);
  start_history();
  flip(card);
  const drawn_cell flipped = cell_now();
  ASSERT_FALSE(flipped.same_as(empty));
  std::vector<drawn_cell> flashes;
  seam.on_pause([&flashes](int ms) {
    if (ms == 120) flashes.push_back(drawn_cell::now(the_cell));
  });
  const std::uint8_t blink_was = replay_blink;
  replay_blink = 1;
  int boxes = 0;
  replay_all_boxes(form, [&](const replay_box_text&) { ++boxes; });
  replay_blink = blink_was;
  seam.on_pause({});
  EXPECT_EQ(boxes, 1) << "the flip alone";
  ASSERT_EQ(flashes.size(), 4u) << "one blink of two flashes";
  for (std::size_t k = 0; k < flashes.size(); ++k) {
    SCOPED_TRACE("flash " + std::to_string(k));
    EXPECT_TRUE(flashes[k].same_as(k % 2 == 0 ? empty : flipped)) << (k % 2 == 0 ? "without the card" : "the card flipped");
  }
  close_card_windows();
}

// The name the card menu's prompt and the card lists give the card, to every viewer: face
// up the class it was flipped to, face down the back it shows, as every face-down card is
// named.
TEST_F(FlippedCardOnTheMap, IsNamedAsItIsDrawn) {
  main_form& form = open_table(3);
  const int card = play_and_flip(form);
  const WString back = record_text(class_array[static_cast<std::size_t>(deck_back_class[0])].name);
  const WString flipped_to = record_text(class_array[infantry].name);
  ASSERT_FALSE(back.empty());
  ASSERT_NE(back, flipped_to);
  const struct {
    std::uint8_t face;
    WString name;
  } cases[] = {{card_face_up, flipped_to}, {card_face_down, back}};
  for (const auto& c : cases) {
    for (const int viewer : {blue, red_gamemaster, static_cast<int>(visitor_logged_on)}) {
      SCOPED_TRACE("face " + std::to_string(c.face) + ", viewer " + std::to_string(viewer));
      current_player = viewer;
      piece_array[static_cast<std::size_t>(card)].hidden = c.face;
      EXPECT_EQ(seen_class_name(card), c.name);
    }
  }
  current_player = visitor_logged_on;
  close_card_windows();
}

}  // namespace
