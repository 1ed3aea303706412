// The pool numbers inside the recorded actions after the pools are renumbered: a pool
// deleted in the pool editor, or moved in the display order. Undo and replay afterwards
// must still mean the pools the actions meant, for pieces moved into and out of pools
// before and after the renumbered one, and for the deleted pool itself; each record kind
// that names a pool follows, and a history whose pool numbers cannot follow exactly
// starts again.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "files/saved_game.h"
#include "files/saved_game_bridge.h"
#include "history/history_services.h"
#include "history/recorders.h"
#include "history/replay.h"
#include "platform/wmessagebox.h"
#include "play/edit_pool_form.h"
#include "play/placing.h"
#include "play/reorder_pools_form.h"
#include "tests/history/replay_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/pool_actions.h"
#include "tests/support/record_bytes.h"
#include "tests/support/test_records.h"

namespace {

using namespace record_bytes;

// The pools of the game, by place: a force pool, a card deck, two force pools.
constexpr int first_pool = 0, deck = 1, later_pool = 2, last_pool = 3;
// Pieces of the fixture game: one on a cell, one in each of the first and later pools.
constexpr int infantry = 0, reserve_infantry = 5, reserve_guns = 6;
constexpr int placing_cell = 300;

piece_struct& piece(int p) { return piece_array[static_cast<std::size_t>(p)]; }

std::string saved_bytes() { return game_file_bytes(current_game()); }

// Where the pieces of the game (not free) with this name are.
std::vector<int> places_of(const char* name) {
  std::vector<int> places;
  for (int p = 0; p < piece_count; ++p)
    if (piece(p).location != location_free && record_text(piece(p).name) == name) places.push_back(piece(p).location);
  return places;
}

// What is done to the pool array after the action.
enum class renumbering { delete_deck, delete_later_pool, later_pool_up };

struct pool_case {
  const char* name;
  std::function<void()> act;
  renumbering after;
  // The line of the action's replay box that names its pool, and the deck's name in the
  // line of the shuffle recorded before it.
  const char* pool_line;
  const char* deck_line;
};

class HistoryPoolsTest : public ReplayTest {
 protected:
  // The fixture game, logged on as its GAMEMASTER (who may see every piece), with the
  // pools of the constants above: the Reserve Guns in the later pool, and a shuffle of
  // the deck recorded.
  void make_pool_game() {
    make_test_game();
    rebuild_hex_piece_counts();
    current_player = 1;
    const pool_struct end = pool_array.back();
    pool_array = {test_pool("Blue Reserve", 0), test_pool("Deck", pool_kind_deck), test_pool("Red Reserve", 1),
                  test_pool("Far Pool", 1), end};
    pool_array[first_pool].piece_count = 1;
    pool_array[later_pool].piece_count = 1;
    piece(reserve_guns).location = later_pool;
    auto_remove_to_pool = 0;
    ask_remove_to_pool = 0;
    auto_place_from_pool = 0;
    ask_place_from_pools = 0;
    start_history();
    record_deck_shuffled(deck);
  }

  void TearDown() override {
    auto_remove_to_pool = 0;
    ask_place_from_pools = 1;
    ask_remove_to_pool = 1;
    ReplayTest::TearDown();
  }

  void remove_into(int p, int pool) { remove_piece_into_pool(seam, p, pool); }

  // The only piece of the pool placed on the cell, picked in the pool form.
  void place_from(int pool) { place_at_once_from({pool}); }

  // The first piece of each pool picked in turn in the pool form, and all placed on the
  // cell at once.
  void place_at_once_from(const std::vector<int>& pools) {
    seam.on_form("get_units_from_pool_form", [pools](FormDriver& f) {
      for (const int pool : pools) {
        f["pool_list"].select_row(pool);
        f["piece_list"].select_row(0);
      }
      f["place_now_button"].click();
    });
    place_from_pools_at(placing_cell);
  }

  void renumber(renumbering how) {
    if (how == renumbering::later_pool_up) {
      seam.on_form("reorder_pools_form", [](FormDriver& f) {
        f["symlist"].select_row(later_pool);
        f["move_up_button"].press();
        f["move_up_button"].release();
        f["done_button"].click();
      });
      reorder_pools_form order;
      order.create_form(nullptr);
      return;
    }
    delete_pool(how == renumbering::delete_deck ? deck : later_pool);
  }

  // The pool editor opened, worked by the script, and closed by the script.
  void in_pool_editor(std::function<void(FormDriver&)> script) {
    seam.on_form("edit_pool_form", std::move(script));
    edit_pool_form editor;
    editor.create_form(nullptr);
  }

  void delete_pool(int gone) { delete_pool_in_editor(seam, gone); }

  // "Transfer Pieces": the piece picked in its pool and moved to another.
  void transfer(int p, int from, int to) {
    in_pool_editor([p, from, to](FormDriver& f) {
      f["pool_list"].select_row(from);
      const std::string name = record_text(piece(p).name).str();
      for (int row = 0; row < f["piece_list"].rows(); ++row)
        if (f["piece_list"].row(row).str().starts_with(name)) f["piece_list"].select_row(row);
      ASSERT_EQ(f["selected_list"].rows(), 1);
      f["transfer_button"].click();
      f["pool_list"].select_row(to);
      f["cancel"].click();
    });
  }

  // "Add New Pieces": one new piece of the class made straight into the pool.
  void add_new_piece_into(int pool, const char* class_name) {
    in_pool_editor([this, pool, class_name](FormDriver& f) {
      seam.on_form("get_units_to_place_form", [class_name](FormDriver& placing) {
        for (int row = 0; row < placing["lb_1"].rows(); ++row)
          if (placing["lb_1"].row(row).str().find(class_name) != std::string::npos) placing["lb_1"].select_row(row);
        placing["add_to_list_button"].click();
        placing["ok_button"].click();
      });
      f["pool_list"].select_row(pool);
      f["add_new_pieces_button"].click();
      f["cancel"].click();
    });
  }

  // Replay > Show All from the start without pauses: every box it wrote.
  std::vector<replay_box_text> replay_all(main_form& form) { return run_show_all(form, no_delay).boxes; }

  void undo_now() {
    seam.answer(WMessageBox::IdNo, "Last Action Information");
    undo_last_action();
  }
};

TEST_F(HistoryPoolsTest, UndoAndReplayAfterPoolsAreRenumberedMeanThePoolsTheActionsMeant) {
  const pool_case cases[] = {
      {"a piece put into a pool before the deleted deck", [this] { remove_into(infantry, first_pool); },
       renumbering::delete_deck, "To pool:  Blue Reserve", "(Deleted)"},
      {"a piece put into a pool after the deleted deck", [this] { remove_into(infantry, later_pool); },
       renumbering::delete_deck, "To pool:  Red Reserve", "(Deleted)"},
      {"a piece placed from a pool before the deleted deck", [this] { place_from(first_pool); },
       renumbering::delete_deck, "From pool:  Blue Reserve", "(Deleted)"},
      {"a piece placed from a pool after the deleted deck", [this] { place_from(later_pool); },
       renumbering::delete_deck, "From pool:  Red Reserve", "(Deleted)"},
      {"a piece put into a pool moved up past the deck", [this] { remove_into(infantry, later_pool); },
       renumbering::later_pool_up, "To pool:  Red Reserve", "Deck"},
      {"a piece placed from a pool moved up past the deck", [this] { place_from(later_pool); },
       renumbering::later_pool_up, "From pool:  Red Reserve", "Deck"},
      // The piece left the game with its pool: undo brings it back in its own record. (A
      // piece placed from the pool deleted is not put back: see the test after this one.)
      {"a piece put into the pool deleted", [this] { remove_into(infantry, later_pool); },
       renumbering::delete_later_pool, "To pool:  (Deleted)", "Deck"},
  };
  main_form& form = open_game();
  for (const pool_case& c : cases) {
    SCOPED_TRACE(c.name);
    // The game as the renumbering alone leaves it, replayed as the other will be.
    make_pool_game();
    renumber(c.after);
    replay_all(form);
    const std::string reference = saved_bytes();

    make_pool_game();
    const int infantry_cell = piece(infantry).location;
    const int stacked = hex_piece_counts[static_cast<std::size_t>(infantry_cell)];
    c.act();
    renumber(c.after);
    const std::vector<replay_box_text> boxes = replay_all(form);
    ASSERT_EQ(boxes.size(), 2u) << "the shuffle and the action";
    ASSERT_GE(boxes[0].lines.size(), 2u);
    EXPECT_EQ(boxes[0].lines[1], WString("Red player shuffles deck: ") + c.deck_line);
    ASSERT_GE(boxes[1].lines.size(), 3u);
    EXPECT_EQ(boxes[1].lines[2], WString(c.pool_line));

    seam.answer(WMessageBox::IdNo, "Last Action Information");
    undo_last_action();
    EXPECT_EQ(record_bytes::recorded_codes(), (std::vector<int>{code_deck})) << "the action's record is cut off";
    EXPECT_EQ(places_of("1st Infantry"), std::vector<int>{infantry_cell});
    EXPECT_EQ(hex_piece_counts[static_cast<std::size_t>(infantry_cell)], stacked);
    EXPECT_TRUE(saved_bytes() == reference) << "undo gives back the game as it was before the action";
  }
}

// All a piece holds, in one line.
std::string piece_line(const piece_struct& p) {
  std::string line = record_text(p.name).str() + " class " + std::to_string(p.class_index) + " values";
  for (const auto& slot : p.values)
    for (std::uint8_t b : slot) line += " " + std::to_string(b);
  line += " kinds";
  for (std::uint8_t k : p.value_kinds) line += " " + std::to_string(k);
  return line + " hidden " + std::to_string(p.hidden) + " spare " + std::to_string(p.spare) + " at " +
         std::to_string(p.location) + " flags " + std::to_string(p.flags) + " facing " + std::to_string(p.facing);
}

// The pieces of the game as a save writes them (free records left out) and reads them back.
std::vector<std::string> saved_pieces() {
  saved_game_contents game;
  std::vector<game_read_report> reports;
  if (decode_game_file(saved_bytes(), 0, game, reports) != game_read_outcome::read) return {"unreadable"};
  std::vector<std::string> lines;
  for (const piece_struct& p : game.pieces) lines.push_back(piece_line(p));
  return lines;
}

// The count of every cell and every pool is that of the pieces in it.
void expect_counts_true() {
  const std::vector<std::int32_t> counts = hex_piece_counts;
  rebuild_hex_piece_counts();
  EXPECT_EQ(hex_piece_counts, counts) << "the cells' counts";
  for (int pool = 0; pool < pool_records(); ++pool) {
    int pieces = 0;
    for (int p = 0; p < piece_count; ++p)
      if ((piece(p).flags & flag_in_pool) && piece(p).location == pool) ++pieces;
    EXPECT_EQ(pool_array[static_cast<std::size_t>(pool)].piece_count, pieces) << "pool " << pool;
  }
}

// The piece removed in these chains: its own values differ from its class's (a sixth
// value of its own), and from the values of the last piece of the game.
constexpr int heavy_guns = 4;

// Undoing a removal brings back the piece itself, from wherever it is now, whatever was
// done to it and its pools unrecorded in between. After the chain is undone the saved
// game holds every piece as it did before the removal, none twice, none lost, each with
// its own values. (A placing from the pool it was put into, deleted since, is refused:
// see APlacingFromAPoolDeletedSinceIsRefusedWhole.)
TEST_F(HistoryPoolsTest, UndoingARemovalBringsBackThePieceItselfWhereverItIsNow) {
  struct chain_case {
    const char* name;
    std::function<void()> act;
    int undos;
  };
  const chain_case cases[] = {
      {"put into a pool, then transferred to another",
       [this] {
         remove_into(heavy_guns, later_pool);
         transfer(heavy_guns, later_pool, first_pool);
       },
       1},
      {"put into a pool, transferred, then placed from the other",
       [this] {
         remove_into(heavy_guns, later_pool);
         transfer(heavy_guns, later_pool, last_pool);
         place_from(last_pool);
       },
       2},
      {"put into a pool deleted with it",
       [this] {
         remove_into(heavy_guns, last_pool);
         delete_pool(last_pool);
       },
       1},
  };
  open_game();
  for (const chain_case& c : cases) {
    SCOPED_TRACE(c.name);
    make_pool_game();
    const std::vector<std::string> before = saved_pieces();
    c.act();
    ASSERT_LE(places_of("Heavy Guns").size(), 1u);
    for (int i = 0; i < c.undos; ++i) {
      seam.answer(WMessageBox::IdNo, "Last Action Information");
      undo_last_action();
    }
    EXPECT_EQ(record_bytes::recorded_codes(), (std::vector<int>{code_deck})) << "every record of the chain undone";
    EXPECT_EQ(saved_pieces(), before);
    expect_counts_true();
  }
}

// Where the piece stands at the end of the replay, played unseen: its cell, or -1 when no
// cell holds it there.
int replayed_cell(int p) {
  replay_start_mark = static_cast<std::int32_t>(history_buffer.size() - 1);
  if (!replay_begin()) return -1;
  int cell = -1;
  if (replay_fast_forward() && p < piece_count && !is_free_record(piece(p)) && !(piece(p).flags & flag_in_pool))
    cell = piece(p).location;
  replay_end();
  return cell;
}

// A placing from a pool deleted since has no pool to go back to: Undo refuses it whole, as
// it refuses a class deleted with its pieces. The box says why; no record goes and no byte
// of the game changes, so replay goes on showing the piece placed where it stands, in the
// session that deleted the pool and in a game saved and opened since. Pieces placed at
// once from two pools are recorded one by one: the one from the pool kept goes back when
// its record is the last, and the refusal stands at the other.
TEST_F(HistoryPoolsTest, APlacingFromAPoolDeletedSinceIsRefusedWhole) {
  struct refused_case {
    const char* name;
    std::function<void()> act;  // places the piece and deletes its pool
    int placed;                 // the piece placed from the pool deleted
    int undone_first;           // a piece whose placing from the pool kept is undone first, or -1
  };
  const refused_case cases[] = {
      {"one piece placed from the pool deleted",
       [this] {
         place_from(later_pool);
         delete_pool(later_pool);
       },
       reserve_guns, -1},
      {"a piece put into a pool, placed from it, then the pool deleted",
       [this] {
         remove_into(heavy_guns, last_pool);
         place_from(last_pool);
         delete_pool(last_pool);
       },
       heavy_guns, -1},
      {"two placed at once, the one from the pool deleted last",
       [this] {
         place_at_once_from({first_pool, later_pool});
         delete_pool(later_pool);
       },
       reserve_guns, -1},
      {"two placed at once, the one from the pool deleted first",
       [this] {
         place_at_once_from({later_pool, first_pool});
         delete_pool(later_pool);
       },
       reserve_guns, reserve_infantry},
  };
  open_game();
  for (const refused_case& c : cases)
    for (const bool reopened : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (reopened ? ", saved and opened again" : ""));
      make_pool_game();
      c.act();
      ASSERT_EQ(piece(c.placed).location, placing_cell);
      if (reopened) save_and_reopen();
      if (c.undone_first >= 0) {
        undo_now();
        EXPECT_TRUE((piece(c.undone_first).flags & flag_in_pool) && piece(c.undone_first).location == first_pool)
            << "the piece from the pool kept is back in it";
      }
      const std::string before = saved_bytes();
      const std::vector<std::uint8_t> history = history_buffer;
      for (int attempt = 0; attempt < 2; ++attempt) {
        const std::size_t boxes = seam.boxes().size();
        seam.answer(WMessageBox::IdOK, WString("Piece Stays on the Board"));
        undo_last_action();
        ASSERT_EQ(seam.boxes().size(), boxes + 1) << "the box alone: no question first";
        EXPECT_EQ(seam.boxes().back().text,
                  "The pool this piece was placed from has since been deleted,\n\rso the piece stays where it is "
                  "and its placing can not be undone.");
        EXPECT_EQ(seam.boxes().back().icon, WMessageBox::Stop);
        EXPECT_TRUE(history_buffer == history) << "the placing stays in the history";
        EXPECT_TRUE(saved_bytes() == before) << "nothing changes";
      }
      EXPECT_EQ(piece(c.placed).location, placing_cell);
      EXPECT_EQ(replayed_cell(c.placed), placing_cell) << "the replay ends with the piece where it stands";
      expect_counts_true();
    }
}

// Where the removed piece has left the game since (deleted, or with the pool it was put
// into), its freed record is still named by the removal: a new piece made straight into a
// pool (which is not recorded) takes another record, and undo makes the removed piece
// again in its own, whole, with its own values, while the new piece stays in its pool as
// it was made. A value changed before the removal is undone after it on the same piece;
// and the chain ends in the same game whether it is played in one session or split by a
// save and reopen.
TEST_F(HistoryPoolsTest, ARemovedPieceThatLeftTheGameComesBackInItsOwnRecordWhichNoNewPieceTook) {
  struct left_case {
    const char* name;
    std::function<void()> leave_the_game;
  };
  const left_case cases[] = {
      {"deleted from the game", [] { remove_piece_from_board(heavy_guns); }},
      {"put into a pool deleted with it",
       [this] {
         remove_into(heavy_guns, last_pool);
         delete_pool(last_pool);
       }},
  };
  enum reopened { never, after_it_left, after_the_new_piece };
  open_game();
  for (const left_case& c : cases)
    for (const bool value_first : {false, true}) {
      std::vector<std::string> one_session;
      for (const reopened reopen : {never, after_it_left, after_the_new_piece}) {
        SCOPED_TRACE(std::string(c.name) + (value_first ? ", a value changed first" : "") + ", reopened " +
                     std::to_string(reopen));
        make_pool_game();
        const int cell = piece(heavy_guns).location;
        const std::string at_start = piece_line(piece(heavy_guns));
        if (value_first) {
          const std::uint8_t was[4] = {piece(heavy_guns).values[5][0], piece(heavy_guns).values[5][1],
                                       piece(heavy_guns).values[5][2], piece(heavy_guns).values[5][3]};
          const std::uint8_t kind = piece(heavy_guns).value_kinds[5];
          std::memcpy(piece(heavy_guns).values[5], "\0\0\0\x09", 4);
          record_value_change('U', 5, was, kind, piece(heavy_guns).values[5], 1, heavy_guns);
        }
        const std::string guns = piece_line(piece(heavy_guns));
        c.leave_the_game();
        ASSERT_EQ(piece(heavy_guns).location, location_free);
        if (reopen == after_it_left) save_and_reopen();
        const int records_before = piece_count;
        add_new_piece_into(first_pool, "Supply");
        EXPECT_EQ(piece(heavy_guns).location, location_free) << "the new piece took another record";
        ASSERT_EQ(piece_count, records_before + 1) << "a record of its own, after the others";
        const int made = records_before;
        ASSERT_EQ(piece(made).class_index, 3);
        const std::string supply = piece_line(piece(made));
        if (reopen == after_the_new_piece) save_and_reopen();

        undo_now();
        EXPECT_EQ(piece_line(piece(heavy_guns)), guns) << "the piece itself, on its cell, with its own values";
        EXPECT_EQ(piece(heavy_guns).location, cell);
        EXPECT_EQ(places_of("Heavy Guns"), std::vector<int>{cell}) << "once";
        EXPECT_EQ(piece_line(piece(made)), supply) << "the new piece stays in its pool as it is";
        if (value_first) {
          undo_now();
          EXPECT_EQ(piece_line(piece(heavy_guns)), at_start) << "its value as it was";
        }
        EXPECT_EQ(record_bytes::recorded_codes(), (std::vector<int>{code_deck})) << "undone to the start";
        expect_counts_true();
        if (reopen == never) one_session = saved_pieces();
        else EXPECT_EQ(saved_pieces(), one_session) << "the game of one session";
      }
    }
}

// A card put from the board into a deck deleted since: the replay still takes it off its
// cell, and names the deck as deleted.
TEST_F(HistoryPoolsTest, ACardPutIntoADeckDeletedSinceLeavesTheBoardInTheReplay) {
  main_form& form = open_game();
  make_pool_game();
  constexpr int card = 7;
  const int cell = piece(card).location;
  ASSERT_EQ(hex_piece_counts[static_cast<std::size_t>(cell)], 1);
  record_board_card_removed(deck, card, cell, 0);
  piece(card).location = deck;
  piece(card).flags = flag_in_pool;
  pool_array[deck].piece_count = 1;
  hex_piece_counts[static_cast<std::size_t>(cell)] = 0;
  renumber(renumbering::delete_deck);

  std::vector<int> counts_at_pauses;
  for (int pause = 0; pause < 2; ++pause)
    seam.on_form("replay_paused_form", [&](FormDriver& f) {
      counts_at_pauses.push_back(hex_piece_counts[static_cast<std::size_t>(cell)]);
      f["cb_1"].click();
    });
  const playback_seen seen = run_show_all(form, [](FormDriver& f) {
    f["stop_button"].pick();
    f["ok_button"].click();
  });
  ASSERT_EQ(seen.boxes.size(), 2u);
  ASSERT_GE(seen.boxes[1].lines.size(), 2u);
  EXPECT_EQ(seen.boxes[1].lines[1], WString("Red removes card to deck: (Deleted)"));
  EXPECT_EQ(counts_at_pauses, (std::vector<int>{1, 0})) << "on its cell after the shuffle, gone after its removal";
  EXPECT_EQ(hex_piece_counts[static_cast<std::size_t>(cell)], 0) << "the game as it was after the replay";
}

// ---- a game of more pools than a byte tells apart ------------------------------------------------

constexpr int many_pools = 300;

// The pool of that name, or -1.
int pool_named(const char* name) {
  for (int pool = 0; pool < pool_records(); ++pool)
    if (record_text(pool_array[static_cast<std::size_t>(pool)].name) == name) return pool;
  return -1;
}

const WString replay_cleared_caption("Turn Replay Will Be Cleared");

WString replay_cleared_text(const char* change, const char* verb) {
  return WString("This game has more pools than the stored actions can tell apart, so\n\rsome of them can not "
                 "follow this ") +
         change + ".  If the pool is " + verb + "d,\n\rthe turn replay file will be cleared, and all stored actions "
         "will be lost\n\r(which also means you will not be able to UNDO any operation prior\n\rto this " +
         change + ").\n\r\n\rAre you sure you want to " + verb + " this pool?";
}

// The Reserve Guns placed from the Red Reserve (pool 2) in a game of 300 pools: the
// placing keeps the pool in one byte, which names pool 2 or pool 258. A pool deleted in
// the pool editor or moved in the display order where both become the same byte leaves
// the history whole, asking nothing. Elsewhere the player is asked first: OK changes the
// pools and starts the history again, Cancel leaves the game exactly as it was, and undo
// and replay go on as before. A move button held down moves on until a move must ask; the
// box ends the hold, and while it is open no other move runs.
TEST_F(HistoryPoolsTest, PastAByteOfPoolsAChangeTheHistoryCannotFollowIsAskedFirst) {
  enum class answer { none, ok, cancel };
  struct many_case {
    const char* name;
    bool deletion;  // else moved up in the display order, the button held down for a second
    int pool;
    answer given;
    int pool_after;         // where the pool deleted or moved is afterwards (-1: gone)
    int red_reserve_after;  // where the Red Reserve is afterwards
  };
  const many_case cases[] = {
      {"the deck deleted: pools 2 and 258 both move down", true, deck, answer::none, -1, 1},
      {"pool 100 deleted: pool 258 alone moves down, OK", true, 100, answer::ok, -1, 2},
      {"pool 100 deleted: pool 258 alone moves down, Cancel", true, 100, answer::cancel, 100, 2},
      {"the Red Reserve moved up: pool 258 stays, OK", false, later_pool, answer::ok, 1, 1},
      {"the Red Reserve moved up: pool 258 stays, Cancel", false, later_pool, answer::cancel, 2, 2},
      {"pool 4 held: past pool 3 silently, then asked at pool 2, OK", false, 4, answer::ok, 2, 3},
      {"pool 4 held: past pool 3 silently, then asked at pool 2, Cancel", false, 4, answer::cancel, 3, 2},
      {"pool 150 moved up: neither pool the byte may name moves", false, 150, answer::none, 149, 2},
  };
  main_form& form = open_game();
  for (const many_case& c : cases) {
    SCOPED_TRACE(c.name);
    make_pool_game();
    for (int pool = pool_records(); pool < many_pools; ++pool) {
      const std::string name = "Far Pool " + std::to_string(pool);
      pool_array.insert(pool_array.end() - 1, test_pool(name.c_str(), pool_kind_force));
    }
    ASSERT_EQ(pool_records(), many_pools);
    place_from(later_pool);
    ASSERT_EQ(piece(reserve_guns).location, placing_cell);
    const std::string changed = record_text(pool_array[static_cast<std::size_t>(c.pool)].name).str();
    const std::string game_before = saved_bytes();
    const std::vector<std::uint8_t> history_before = history_buffer;
    const bool moves_before_asking = !c.deletion && c.pool > later_pool;
    // While the box is open a second passes; a box asked inside it is answered Cancel.
    std::vector<WString> asked;
    bool open = false;
    seam.answer_every([&](const BoxRecord& box) -> std::optional<int> {
      asked.push_back(box.caption);
      if (open) return WMessageBox::IdCancel;
      open = true;
      seam.advance_ms(1000);
      open = false;
      return c.given == answer::ok ? WMessageBox::IdOK : WMessageBox::IdCancel;
    });
    const std::size_t boxes_before = seam.boxes().size();

    if (c.deletion) {
      delete_pool(c.pool);
    } else {
      seam.on_form("reorder_pools_form", [this, &c](FormDriver& f) {
        f["symlist"].select_row(c.pool);
        f["move_up_button"].press();
        if (c.given != answer::none) seam.advance_ms(1000);
        f["move_up_button"].release();
        f["done_button"].click();
      });
      reorder_pools_form order;
      order.create_form(nullptr);
    }
    seam.answer_every(nullptr);

    EXPECT_EQ(pool_named(changed.c_str()), c.pool_after);
    EXPECT_EQ(pool_named("Red Reserve"), c.red_reserve_after);
    EXPECT_EQ(asked.size(), c.given == answer::none ? 0u : 1u) << "one question, and only where one is needed";
    if (c.given != answer::none && asked.size() == 1) {
      const BoxRecord& box = seam.boxes().at(boxes_before);
      EXPECT_EQ(box.caption, replay_cleared_caption);
      EXPECT_EQ(box.text, c.deletion ? replay_cleared_text("deletion", "delete") : replay_cleared_text("move", "move"));
      EXPECT_EQ(box.icon, WMessageBox::Exclamation);
      EXPECT_EQ(box.buttons, WMessageBox::OKCancel);
      EXPECT_TRUE(box.second_default) << "Cancel is the default";
    }
    if (c.given == answer::cancel && !moves_before_asking) {
      EXPECT_TRUE(saved_bytes() == game_before) << "the game exactly as it was";
      EXPECT_TRUE(history_buffer == history_before);
    }
    if (c.given == answer::ok) {
      EXPECT_EQ(pool_records(), c.deletion ? many_pools - 1 : many_pools);
      EXPECT_EQ(record_bytes::recorded_codes(), std::vector<int>{}) << "the history starts again";
      EXPECT_FALSE(undo_last_record_now());
      EXPECT_EQ(piece(reserve_guns).location, placing_cell) << "the piece stays where it was placed";
      expect_counts_true();
      continue;
    }
    // Nothing lost: the replay names the pool the piece came from, and undo puts it back
    // there, wherever that pool is now.
    const std::vector<replay_box_text> boxes = replay_all(form);
    ASSERT_EQ(boxes.size(), 2u) << "the shuffle and the placing";
    ASSERT_GE(boxes[1].lines.size(), 3u);
    EXPECT_EQ(boxes[1].lines[2], WString("From pool:  Red Reserve"));
    undo_now();
    EXPECT_EQ(record_bytes::recorded_codes(), (std::vector<int>{code_deck}));
    EXPECT_TRUE((piece(reserve_guns).flags & flag_in_pool) && piece(reserve_guns).location == c.red_reserve_after)
        << "back in the Red Reserve";
    expect_counts_true();
  }
}

// The pool a placing names, in the replay's line.
WString from_pool_line(const char* pool) { return WString("From pool:  ") + pool; }

// The pool byte of each placing record in the history, in order.
std::vector<int> placing_pool_bytes() {
  std::vector<int> found;
  history_walker walk{history_stream()};
  history_record r;
  while (walk.next(r))
    if (r.code == code_piece_added) found.push_back(record_reader(history_stream(), r).get(records::piece_added::pool));
  return found;
}

// Pieces placed from pools of a game of 300 pools, each named "Pool n" by its place. The
// record keeps a placing's pool in one byte: a pool that a byte cannot name (252, whose
// number is the deleted pool's byte, and every pool past 255) is written as the deleted
// pool, never as the low byte of its number (pool 258 as pool 2). While the game stays
// open undo puts each piece back into the pool it came from, and the replay names that
// pool, through the pools deleted since. In a game saved and opened since, such a placing
// reads as one from a pool deleted since: the replay says so, and Undo refuses it with the
// box it gives for a pool deleted (the placings before it stay as they are); a pool a
// byte names still takes its piece back. A pool deleted past a byte asks nothing.
TEST_F(HistoryPoolsTest, PastAByteOfPoolsAPlacingNeverNamesAnotherPool) {
  const char* const deleted = "(Deleted)";
  constexpr int gone_byte = history_deleted_pool_byte;
  struct big_pool_case {
    const char* name;
    std::vector<int> pools;  // placed from, in this order, at once
    int deleted_after;       // the pool deleted in the pool editor after the placing, or -1
    std::vector<int> bytes;  // the pool byte each placing keeps
    // The pool each placing names in the replay and goes back to by undo ("(Deleted)":
    // its undo is refused): while the game is open, and in the game opened again.
    std::vector<const char*> named, named_reopened;
  };
  const big_pool_case cases[] = {
      {"pool 1", {1}, -1, {1}, {"Pool 1"}, {"Pool 1"}},
      {"pool 251", {251}, -1, {251}, {"Pool 251"}, {"Pool 251"}},
      {"pool 252, the deleted pool's byte", {252}, -1, {gone_byte}, {"Pool 252"}, {deleted}},
      {"pool 253", {253}, -1, {253}, {"Pool 253"}, {"Pool 253"}},
      {"pool 258, whose low byte names pool 2", {258}, -1, {gone_byte}, {"Pool 258"}, {deleted}},
      {"pool 299", {299}, -1, {gone_byte}, {"Pool 299"}, {deleted}},
      {"pools 1, 252 and 258 at once", {1, 252, 258}, -1, {1, gone_byte, gone_byte},
       {"Pool 1", "Pool 252", "Pool 258"}, {"Pool 1", deleted, deleted}},
      {"pools 299, 253 and 2 at once", {299, 253, 2}, -1, {gone_byte, 253, 2},
       {"Pool 299", "Pool 253", "Pool 2"}, {deleted, "Pool 253", "Pool 2"}},
      {"pool 258, then pool 100 deleted", {258}, 100, {gone_byte}, {"Pool 258"}, {deleted}},
      {"pool 258, then pool 258 deleted", {258}, 258, {gone_byte}, {deleted}, {deleted}},
  };
  // The pieces put into the pools placed from, in the order of the pools.
  const int pieces[] = {reserve_guns, reserve_infantry, heavy_guns};
  main_form& form = open_game();
  for (const big_pool_case& c : cases)
    for (const bool reopened : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (reopened ? ", saved and opened again" : ""));
      make_pool_game();
      const pool_struct end = pool_array.back();
      pool_array.clear();
      for (int pool = 0; pool < many_pools; ++pool)
        pool_array.push_back(test_pool(("Pool " + std::to_string(pool)).c_str(), pool_kind_force));
      pool_array.push_back(end);
      for (std::size_t i = 0; i < c.pools.size(); ++i) {
        piece(pieces[i]).location = c.pools[i];
        piece(pieces[i]).flags = flag_in_pool;
        ++pool_array[static_cast<std::size_t>(c.pools[i])].piece_count;
      }
      rebuild_hex_piece_counts();
      start_history();
      const std::vector<std::uint8_t> history_before = history_buffer;

      place_at_once_from(c.pools);
      for (std::size_t i = 0; i < c.pools.size(); ++i) ASSERT_EQ(piece(pieces[i]).location, placing_cell);
      EXPECT_EQ(placing_pool_bytes(), c.bytes);
      if (c.deleted_after >= 0) {
        std::vector<WString> asked;
        seam.answer_every([&asked](const BoxRecord& box) -> std::optional<int> {
          asked.push_back(box.caption);
          return WMessageBox::IdCancel;
        });
        delete_pool(c.deleted_after);
        seam.answer_every(nullptr);
        EXPECT_EQ(asked, std::vector<WString>{}) << "the history follows without a question";
        ASSERT_EQ(pool_records(), many_pools - 1);
        EXPECT_EQ(placing_pool_bytes(), c.bytes) << "the deleted pool's byte stays as it is";
      }
      if (reopened) save_and_reopen();
      const std::vector<const char*>& named = reopened ? c.named_reopened : c.named;

      const std::vector<replay_box_text> boxes = replay_all(form);
      ASSERT_EQ(boxes.size(), c.pools.size()) << "one box for each placing";
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        ASSERT_GE(boxes[i].lines.size(), 3u);
        EXPECT_EQ(boxes[i].lines[2], from_pool_line(named[i])) << "placing " << i;
      }

      // Undo from the last placing back; a refusal stands, and the placings before it too.
      for (std::size_t i = c.pools.size(); i-- > 0;) {
        const int p = pieces[i];
        if (std::strcmp(named[i], deleted) == 0) {
          const std::vector<std::uint8_t> history = history_buffer;
          const std::string game = saved_bytes();
          seam.answer(WMessageBox::IdOK, WString("Piece Stays on the Board"));
          const std::size_t boxes_before = seam.boxes().size();
          undo_last_action();
          ASSERT_EQ(seam.boxes().size(), boxes_before + 1);
          EXPECT_EQ(seam.boxes().back().caption, WString("Piece Stays on the Board"));
          EXPECT_TRUE(history_buffer == history) << "the placing stays in the history";
          EXPECT_TRUE(saved_bytes() == game) << "nothing changes";
          EXPECT_EQ(piece(p).location, placing_cell);
          for (std::size_t j = 0; j < i; ++j) EXPECT_EQ(piece(pieces[j]).location, placing_cell);
          break;
        }
        undo_now();
        EXPECT_TRUE((piece(p).flags & flag_in_pool) && piece(p).location == pool_named(named[i]))
            << "placing " << i << " back in " << named[i] << ", not in pool " << piece(p).location;
        if (i == 0) {
          EXPECT_TRUE(history_buffer == history_before) << "every placing undone";
        }
      }
      expect_counts_true();
    }
}

// ---- each record kind that names a pool -------------------------------------------------------

// A history of one slot and turn 0, then the records, then the end mark.
bytes history_of(const std::vector<bytes>& records) {
  bytes out = record(num(1), num(0), num(location_end), 0, num(0));
  for (const bytes& r : records) out.insert(out.end(), r.begin(), r.end());
  out.push_back(history_end_mark);
  return out;
}

const bytes gone = num(history_deleted_pool);
constexpr int gone_byte = history_deleted_pool_byte;

struct record_case {
  const char* name;
  bytes before, after;
};

// Four pools; the second (1) deleted: 0 stays, 2 and 3 move down one place, and what named
// 1 names the deleted pool. Numbers that are no pool (pieces, cards, cells, owners, a
// pool byte of a new piece) stay as they are.
const record_case deletion_cases[] = {
    {"a piece added from a pool after it", record(253, 3, 0, num(7), num(0), num(0), num(20), 1, 2, name_field("A"), name_field("B")),
     record(253, 3, 0, num(7), num(0), num(0), num(20), 1, 1, name_field("A"), name_field("B"))},
    {"a piece picked at random from it", record(253, 3, 0, num(7), num(0), num(0), num(20), 2, 1, name_field("A"), name_field("B")),
     record(253, 3, 0, num(7), num(0), num(0), num(20), 2, gone_byte, name_field("A"), name_field("B"))},
    {"a new piece", record(253, 3, 0, num(2), num(3), num(3), num(2), 0, 0, name_field("A"), name_field("B")),
     record(253, 3, 0, num(2), num(3), num(3), num(2), 0, 0, name_field("A"), name_field("B"))},
    {"a piece added from the pool deleted earlier", record(253, 3, 0, num(7), num(0), num(0), num(20), 1, gone_byte, name_field("A"), name_field("B")),
     record(253, 3, 0, num(7), num(0), num(0), num(20), 1, gone_byte, name_field("A"), name_field("B"))},
    {"a piece put into the last pool", record(253, 23, 0, num(2), num(1), num(1), num(3), 1, num(3), name_field("A"), name_field("B")),
     record(253, 23, 0, num(2), num(1), num(1), num(3), 1, num(2), name_field("A"), name_field("B"))},
    {"a piece put into it", record(253, 23, 0, num(2), num(1), num(1), num(3), 1, num(1), name_field("A"), name_field("B")),
     record(253, 23, 0, num(2), num(1), num(1), num(3), 1, gone, name_field("A"), name_field("B"))},
    {"a piece deleted", record(253, 23, 0, num(2), num(1), num(1), num(3), 0, num(2), name_field("A"), name_field("B")),
     record(253, 23, 0, num(2), num(1), num(1), num(3), 0, num(2), name_field("A"), name_field("B"))},
    {"its deck shuffled", record(253, 15, 0, num(1), 2), record(253, 15, 0, gone, 2)},
    {"a card played from a later deck", record(253, 15, 0, num(3), 5, num(3), num(2), 1),
     record(253, 15, 0, num(2), 5, num(3), num(2), 1)},
    {"a card taken into a later hand from its deck", record(253, 16, 0, num(2), 1, num(2), 0, 0, num(1)),
     record(253, 16, 0, num(1), 1, num(2), 0, 0, gone)},
    {"a card given from the first hand to the last", record(253, 16, 0, num(0), 3, num(3), 82, 2, num(3)),
     record(253, 16, 0, num(0), 3, num(3), 82, 2, num(2))},
    {"a hand added, owned by player 2", record(253, 16, 0, num(3), 5, num(2)), record(253, 16, 0, num(2), 5, num(2))},
    {"a card played from a hand onto cell 3", record(253, 16, 0, num(2), 6, num(3), num(3), 0),
     record(253, 16, 0, num(1), 6, num(3), num(3), 0)},
    {"a card put from the board into the last pool", record(253, 17, 0, num(3), 1, num(2), 0, num(3)),
     record(253, 17, 0, num(3), 1, num(2), 0, num(2))},
    {"a card flipped on cell 2", record(253, 17, 0, num(2), 3, num(2), 0, 2), record(253, 17, 0, num(2), 3, num(2), 0, 2)},
    {"a pick from the last pool, in an older game", record(253, 20, 0, num(3), 0, 0, 3), record(253, 20, 0, num(3), 0, 0, 2)},
    {"a move from cell 2", record(253, 0, 0, num(1), num(1), num(2), num(2), num(0), num(0), num(3)),
     record(253, 0, 0, num(1), num(1), num(2), num(2), num(0), num(0), num(3))},
};

class HistoryPoolNumbersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_data();
    reset_history_state();
    game_changed = 0;
  }
  void TearDown() override {
    reset_history_state();
    reset_game_data();
  }
};

TEST_F(HistoryPoolNumbersTest, EachRecordNamingAPoolFollowsItsDeletion) {
  for (const record_case& c : deletion_cases) {
    SCOPED_TRACE(c.name);
    history_buffer = history_of({c.before});
    game_changed = 0;
    follow_pool_deletion(1, 4);
    EXPECT_EQ(history_buffer, history_of({c.after}));
    EXPECT_EQ(game_changed, c.before != c.after ? 1 : 0);
  }
}

TEST_F(HistoryPoolNumbersTest, TwoPoolsTradingPlacesTradeTheirNumbers) {
  const bytes into_first = record(253, 23, 0, num(2), num(1), num(1), num(3), 1, num(0), name_field("A"), name_field("B"));
  const bytes into_last = record(253, 23, 0, num(2), num(1), num(1), num(3), 1, num(3), name_field("A"), name_field("B"));
  const bytes from_second = record(253, 3, 0, num(7), num(0), num(0), num(20), 1, 1, name_field("A"), name_field("B"));
  history_buffer = history_of({into_first, into_last, from_second, record(253, 15, 0, num(3), 2)});
  follow_pool_swap(0, 3, 4);
  EXPECT_EQ(history_buffer, history_of({into_last, into_first, from_second, record(253, 15, 0, num(0), 2)}));
}

// A piece added from a pool keeps its pool in one byte, the low byte of its number: in a
// game of more pools than a byte tells apart, the byte may name any pool whose number has
// that low byte. It follows where all of them become the same byte, one that reads back as
// the pool it is taken for; elsewhere the records cannot follow exactly, the question says
// so beforehand, and following the change starts the history again, as deleting a hand
// has it. Two-byte pools follow in every game.
TEST_F(HistoryPoolNumbersTest, AOneBytePoolFollowsWhereEveryPoolItMayNameAgrees) {
  const auto from_pool = [](int byte) {
    return record(253, 3, 0, num(0), num(0), num(0), num(20), 1, byte, name_field("A"), name_field("B"));
  };
  const auto into_pool = [](int pool) {
    return record(253, 23, 0, num(0), num(0), num(0), num(20), 1, num(pool), name_field("A"), name_field("B"));
  };
  struct pools_case {
    const char* name;
    int pools;
    int moved;  // the pool deleted, or moved to `to`
    int to;     // -1 for a deletion
    int byte_before;
    int byte_after;  // -1: the history starts again
    int into_after;  // what a removal into pool 260 names afterwards
  };
  const pools_case cases[] = {
      {"a byte's range of pools, a later one deleted", 252, 1, -1, 2, 1, 260},
      {"one pool past it: no other pool has the byte", 253, 1, -1, 2, 1, 260},
      {"pools 2 and 258 both move down", 300, 1, -1, 2, 1, 259},
      {"pools 2 and 258 both stay", 300, 280, -1, 2, 2, 260},
      {"the deleted pool's byte stays", 300, 1, -1, gone_byte, gone_byte, 259},
      {"pool 2 stays, pool 258 moves down", 300, 100, -1, 2, -1, 0},
      {"pool 2 deleted, pool 258 moves down", 300, 2, -1, 2, -1, 0},
      {"pool 258 deleted, pool 2 stays", 300, 258, -1, 2, -1, 0},
      {"pool 60 alone has the byte, moved down a row", 300, 60, 61, 60, 61, 260},
      {"pool 2 moved, pool 258 stays", 300, 2, 3, 2, -1, 0},
      {"pools moved that the byte does not name", 300, 150, 149, 2, 2, 260},
      {"pool 251 moved to 252, the deleted pool's byte", 253, 251, 252, 251, -1, 0},
      {"pool 255 moved to 256, whose byte reads as pool 0", 300, 255, 256, 255, -1, 0},
  };
  for (const pools_case& c : cases) {
    SCOPED_TRACE(c.name);
    const bytes before = history_of({from_pool(c.byte_before), into_pool(260)});
    history_buffer = before;
    const bool deletion = c.to < 0;
    const bool follows = deletion ? history_follows_pool_deletion(c.moved, c.pools)
                                  : history_follows_pool_swap(c.moved, c.to, c.pools);
    EXPECT_EQ(follows, c.byte_after >= 0);
    EXPECT_EQ(history_buffer, before) << "asking changes nothing";
    if (deletion) follow_pool_deletion(c.moved, c.pools);
    else follow_pool_swap(c.moved, c.to, c.pools);
    if (c.byte_after >= 0) {
      EXPECT_EQ(history_buffer, history_of({from_pool(c.byte_after), into_pool(c.into_after)}));
    } else {
      EXPECT_EQ(record_bytes::recorded_codes(), std::vector<int>{}) << "the history starts again";
      EXPECT_TRUE(check_history(history_stream()).fault == history_fault::none);
    }
  }
}

// Records behind damage are read by nobody; those before it follow.
TEST_F(HistoryPoolNumbersTest, ADamagedTailStaysAsItIsAndTheRecordsBeforeItFollow) {
  const bytes shuffled_last = record(253, 15, 0, num(3), 2);
  history_buffer = history_of({shuffled_last});
  history_buffer.back() = 99;  // no end mark: a byte that begins no record
  history_buffer.insert(history_buffer.end(), shuffled_last.begin(), shuffled_last.end());
  history_buffer.push_back(history_end_mark);
  bytes expected = history_of({record(253, 15, 0, num(2), 2)});
  expected.back() = 99;
  expected.insert(expected.end(), shuffled_last.begin(), shuffled_last.end());
  expected.push_back(history_end_mark);
  follow_pool_deletion(1, 4);
  EXPECT_EQ(history_buffer, expected);
}

}  // namespace
