// The blink of a replayed placing: the cell is drawn without the placed piece and then with
// it, the drawing told to leave the piece out, while the game keeps the piece where it lies
// and its cell's count, before, during and after each drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "board/cell_pieces.h"
#include "data/board_data.h"
#include "data/card_faces.h"
#include "data/card_pictures.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "files/saved_game.h"
#include "files/saved_game_bridge.h"
#include "pieces/facing.h"
#include "play/placing.h"
#include "play/play_state.h"
#include "tests/history/replay_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/view_window.h"

namespace replay_blink_test {

std::string saved_bytes() { return game_file_bytes(current_game()); }

std::string piece_bytes() {
  return std::string(reinterpret_cast<const char*>(piece_array.data()), piece_array.size() * sizeof(piece_struct));
}

// Watches the game while the board draws: the facing mark of every piece of a class with a
// facing set is drawn in the middle of its cell's drawing, and there it counts the drawings
// that found the pieces or the cells' counts other than the test last took them, and then
// draws the mark as the program does.
std::atomic<int> marks_drawn{0}, drawn_with_the_game_changed{0};
std::string pieces_taken;
std::vector<std::int32_t> counts_taken;

void take_the_game() {
  pieces_taken = piece_bytes();
  counts_taken = hex_piece_counts;
}

void watching_facing_mark(int piece, int x, int y, int class_index, int slot, WCanvas& canvas) {
  ++marks_drawn;
  if (piece_bytes() != pieces_taken || hex_piece_counts != counts_taken) ++drawn_with_the_game_changed;
  draw_facing_mark(piece, x, y, class_index, slot, canvas);
}

class ReplayBlinkTest : public ReplayTest {
 protected:
  // The game opened, its facing marks watching it (the program's start links its own).
  main_form& open_watched_game() {
    main_form& form = open_game();
    marks_drawn = 0;
    drawn_with_the_game_changed = 0;
    link_facing_marks(watching_facing_mark);
    return form;
  }
  void TearDown() override {
    link_facing_marks(draw_facing_mark);
    card_set_symbols[card_set].clear();
    for (WBitmap& picture : card_set_bitmaps[card_set]) picture.clear();
    ReplayTest::TearDown();
  }

  // A piece of a class on a cell, counted there, with flags; its index.
  static int put(int class_index, int cell, std::uint8_t flags = 0) {
    const int p = add_piece();
    piece_struct& placed = piece_array[static_cast<std::size_t>(p)];
    placed.class_index = class_index;
    placed.location = cell;
    placed.flags = flags;
    placed.hidden = not_hidden;
    placed.value_kinds[0] = class_array[static_cast<std::size_t>(class_index)].value_kinds[0];
    if ((flags & flag_in_pool) == 0) ++hex_piece_counts[static_cast<std::size_t>(cell)];
    return p;
  }

  // A card class of a card set of one picture, a green square, at every zoom level.
  static int make_card_class() {
    const int cards = add_class();
    class_struct& made = class_array[static_cast<std::size_t>(cards)];
    made = class_array[0];
    made.value_kinds[0] = card_value_kind;
    made.value_kinds[1] = card_set;
    made.owner = owner_all_players;
    made.facing_set = 0;
    made.symbol = 0;
    card_set_symbols[card_set].assign(1, card_symbol_struct{});
    for (int zoom = 0; zoom < 3; ++zoom) {
      std::int32_t(&r)[4] = card_set_symbols[card_set][0].rect[zoom];
      r[0] = r[1] = 0;
      r[2] = r[3] = 9;
      WBitmap& picture = card_set_bitmaps[card_set][static_cast<std::size_t>(zoom)];
      picture.create(10, 10);
      picture.fill(WColor(0, 210, 0));
    }
    return cards;
  }

  static constexpr int card_set = 2;
};

// What a redraw of a cell leaves: the view, and the cell drawn last as the board keeps it.
struct cell_drawn {
  drawn_cell cell;
  std::vector<drawn_piece_entry> last_decision;
  std::int32_t max_symbols;
};
cell_drawn redrawn(std::int32_t cell) {
  redraw_hex(cell);
  cell_drawn d{drawn_cell::now(cell), {}, max_symbols_in_hex};
  for (const drawn_piece_entry& entry : drawn_pieces) {
    d.last_decision.push_back(entry);
    if (entry.piece < 0) break;
  }
  return d;
}
// Both redraws left the whole view alike.
bool same_view(const cell_drawn& a, const cell_drawn& b) {
  const WBitmap& v = a.cell.view;
  return v.width() == b.cell.view.width() && v.height() == b.cell.view.height() &&
         region_equals(v, {0, 0, v.width(), v.height()}, b.cell.view, {0, 0});
}
bool same_entries(const std::vector<drawn_piece_entry>& a, const std::vector<drawn_piece_entry>& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](const drawn_piece_entry& x, const drawn_piece_entry& y) {
           return x.piece == y.piece && x.symbol == y.symbol && x.slot == y.slot && x.visibility == y.visibility;
         });
}

// A cell drawn with a piece left out is the cell drawn with that piece truly taken off the
// board (its record freed and its cell's count lowered, on the game kept aside and put back
// after): the same pixels over the whole redraw, the same decision kept for the cell drawn
// last; and the game, as a save writes it, is the same during the drawing and after it. A
// piece that lies on no cell (one in a pool whose number is the cell's), -1 and a record
// past the pieces leave the drawing as it is.
TEST_F(ReplayBlinkTest, ACellDrawnWithAPieceLeftOutIsTheCellWithThePieceTakenOffAndTheGameUnchanged) {
  open_watched_game();
  current_player = 1;  // Red, the GAMEMASTER: he sees every piece
  const int infantry = 0, cavalry = 1;  // infantry has a facing set: its marks watch the game
  const int cards = make_card_class();
  // Cells of rows 2 and 3 inside the view, with nothing on them yet.
  constexpr int lone_cell = 5 * 60 + 17, stack_cell = 2 * 60 + 20, card_cell = 2 * 60 + 23, other_cell = 3 * 60 + 26;
  for (int cell : {lone_cell, stack_cell, card_cell, other_cell}) ASSERT_EQ(hex_piece_counts[static_cast<std::size_t>(cell)], 0);
  const int lone = put(infantry, lone_cell);
  // Five pieces, one more than the cell's places at this zoom: a stack symbol over them,
  // and the moved ones dotted.
  std::vector<int> stack;
  for (int i = 0; i < 5; ++i) stack.push_back(put(i % 2 == 0 ? infantry : cavalry, stack_cell, i == 2 ? flag_moved : 0));
  const int under_card = put(infantry, card_cell);
  const int card = put(cards, card_cell);
  piece_array[static_cast<std::size_t>(card)].hidden = card_face_up;
  const int unit_over_card = put(cavalry, card_cell, flag_moved);
  const int in_pool = put(infantry, other_cell, flag_in_pool);  // pool number other_cell: on no cell
  put(cavalry, other_cell);
  ASSERT_EQ(layout_of(symbols_per_hex[zoom_level]).max_symbols, 4);
  draw_board_view();
  hex_redraw_suppressed = 0;  // a cell is redrawn alone again, as once the replay has shown one

  struct left_out_case {
    const char* what;
    int cell;
    int piece;
    bool drawn_otherwise;  // the cell looks otherwise without the piece
  };
  const left_out_case cases[] = {
      {"a piece alone on its cell", lone_cell, lone, true},
      {"a piece of a stack under a stack symbol", stack_cell, stack[1], true},
      {"the moved piece of a stack", stack_cell, stack[2], true},
      {"the top piece of a stack", stack_cell, stack[4], true},
      {"the card among pieces", card_cell, card, true},
      {"a piece under a card", card_cell, under_card, true},
      {"a piece over a card", card_cell, unit_over_card, true},
      {"a piece of another cell", stack_cell, lone, false},
      {"a piece in a pool whose number is the cell's", other_cell, in_pool, false},
      {"no piece", stack_cell, -1, false},
      {"a record past the pieces", stack_cell, piece_count, false},
  };
  const cell_drawn lone_drawn = redrawn(lone_cell);
  for (const left_out_case& c : cases) {
    SCOPED_TRACE(c.what);
    const cell_drawn with = redrawn(c.cell);
    // The reference: the piece taken off the board on the game as it is, which is then put back.
    const std::vector<piece_struct> pieces_kept = piece_array;
    const std::vector<std::int32_t> counts_kept = hex_piece_counts;
    if (before_piece_end(c.piece) && on_a_cell(piece_array[static_cast<std::size_t>(c.piece)])) {
      lower_hex_piece_count(piece_array[static_cast<std::size_t>(c.piece)].location);
      piece_array[static_cast<std::size_t>(c.piece)].location = location_free;
    }
    const cell_drawn taken_off = redrawn(c.cell);
    piece_array = pieces_kept;
    hex_piece_counts = counts_kept;
    ASSERT_EQ(same_view(with, taken_off), !c.drawn_otherwise) << "the case draws what it says";

    redrawn(c.cell);
    const std::string game = saved_bytes();
    take_the_game();
    const int marks_before = marks_drawn, changed_before = drawn_with_the_game_changed;
    std::optional<cell_drawn> left_out;
    {
      const piece_left_out_scope without(c.piece);
      left_out = redrawn(c.cell);
      EXPECT_TRUE(saved_bytes() == game) << "the game while the piece is left out";
    }
    EXPECT_TRUE(saved_bytes() == game) << "the game after";
    EXPECT_TRUE(same_view(*left_out, taken_off)) << "the pixels of the piece taken off";
    EXPECT_TRUE(same_entries(left_out->last_decision, taken_off.last_decision)) << "the cell drawn last and its pieces";
    EXPECT_EQ(left_out->max_symbols, taken_off.max_symbols);
    if (c.cell != lone_cell) {
      EXPECT_GT(marks_drawn, marks_before) << "the game was watched during the drawing";
    }
    EXPECT_EQ(drawn_with_the_game_changed, changed_before) << "no drawing found the game changed";
    dump_on_failure(left_out->cell.view, "left-out");
  }
  // The scopes ended, the piece is drawn again.
  EXPECT_TRUE(redrawn(lone_cell).cell.same_as(lone_drawn.cell));
}

// Replay > Show All with the blink on: the placing's blink, after the pause that waits for
// the clock's next second, shows the cell as it was before the placing and then with the
// placed piece marked, twice, each for 120 ms; the game the replay holds, as a save writes
// it, is the same at each of these pauses, no drawing between them finds a piece record or a
// count changed, and the replay leaves the game as it found it.
TEST_F(ReplayBlinkTest, APlacingsBlinkShowsTheCellWithoutThePieceAndThenWithItTheGameUnchanged) {
  main_form& form = open_watched_game();
  current_player = 1;  // Red, the GAMEMASTER: he sees every piece
  auto_edit_new_pieces = 0;
  constexpr int cell = 2 * 60 + 17, infantry = 0, cavalry = 1;
  ASSERT_EQ(hex_piece_counts[static_cast<std::size_t>(cell)], 0);
  put(infantry, cell);  // under the placed piece: its facing mark watches the game as it is drawn
  start_history();
  draw_board_view();
  const drawn_cell before_placing = drawn_cell::now(cell);
  placement_list = {{1, cavalry, 0}, {-1, -1, 0}};
  ASSERT_TRUE(place_group_at(cell, false, true));
  placement_list.clear();
  draw_board_view();
  ASSERT_FALSE(before_placing.same_as(drawn_cell::now(cell))) << "the placed piece shows on the cell";
  const game_state before = state_now();

  struct pause_seen {
    int ms;
    drawn_cell shown;
    std::string game;
    int marks, changed;  // the facing marks drawn so far, and those that found the game changed
  };
  std::vector<pause_seen> pauses;
  seam.on_pause([&pauses](int ms) {
    pauses.push_back({ms, drawn_cell::now(cell), saved_bytes(), marks_drawn, drawn_with_the_game_changed});
    take_the_game();
  });
  run_show_all(form, [](FormDriver& f) {
    f["no_delay_button"].pick();
    if (!f["blink"].checked()) f["blink"].toggle();
    f["ok_button"].click();
  });
  seam.on_pause({});

  // The blink's pauses: the wait for the next second, then four of 120 ms.
  std::size_t first = 0;
  while (first < pauses.size() && pauses[first].ms != 120) ++first;
  ASSERT_GE(first, 1u);
  ASSERT_LE(first + 4, pauses.size());
  --first;
  std::vector<int> lengths;
  for (std::size_t i = first + 1; i < pauses.size(); ++i) lengths.push_back(pauses[i].ms);
  ASSERT_EQ(lengths, (std::vector<int>(4, 120))) << "one blink of two flashes";
  const pause_seen& marked = pauses[first];
  ASSERT_FALSE(marked.shown.same_as(before_placing)) << "the placed piece shows, marked, as the blink begins";
  for (std::size_t k = 1; k <= 4; ++k) {
    SCOPED_TRACE("pause " + std::to_string(k) + " of the blink");
    const pause_seen& p = pauses[first + k];
    const drawn_cell& expected = k % 2 == 1 ? before_placing : marked.shown;
    EXPECT_TRUE(p.shown.same_as(expected)) << (k % 2 == 1 ? "the cell without the piece" : "the cell with the piece, marked");
    EXPECT_TRUE(p.game == marked.game) << "the game as the blink found it";
    EXPECT_GT(p.marks, pauses[first + k - 1].marks) << "the cell's pieces were drawn, watched";
    EXPECT_EQ(p.changed, marked.changed) << "no drawing found the game changed";
  }
  EXPECT_SAME_GAME(state_now(), before);
}

}  // namespace replay_blink_test
