// Replay of the records that are not plain piece actions: die rolls with their comments,
// multiple-combat marks, reveals, auto-reveals with their pause, pool picks and returns,
// and the card actions, each shown with its texts and applied as the action was; and
// records that name pieces, pools or cells that are not there.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "board/hex_geometry.h"
#include "data/board_data.h"
#include "data/card_faces.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "history/history_services.h"
#include "history/recorders.h"
#include "history/replay.h"
#include "players/players_services.h"
#include "tests/history/replay_fixture.h"
#include "tests/support/image_checks.h"

namespace {

using bytes = std::vector<std::uint8_t>;

// Writes n as two bytes in base 250, high then low, so neither byte is 250 or more for n below
// 62500. For example, 3 gives {0, 3}, 6000 gives {24, 0} and 40000 gives {160, 0}.
bytes num(int n) { return {static_cast<std::uint8_t>(n / 250), static_cast<std::uint8_t>(n % 250)}; }
// Concatenates the parts in the order given.
bytes join(std::initializer_list<bytes> parts) {
  bytes out;
  for (const bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A record written as it stands, before the end mark.
void append_raw(const bytes& record) {
  // Expects the buffer's last byte to be the end mark. That byte is taken off, the record is
  // appended, and the mark is put back, so the buffer ends with the end mark again.
  history_buffer.pop_back();
  history_buffer.insert(history_buffer.end(), record.begin(), record.end());
  history_buffer.push_back(history_end_mark);
}

using lines = std::vector<WString>;

// Shares the fixture's open game and Show All runs, and adds an unseen application of every record
// plus plain readers of pieces, pool counts and cell counts.
class ReplayRecordsTest : public ReplayTest {
 protected:
  // The records applied unseen to the end, as a fast run does; the test reads the replay's
  // pieces and counts, then calls replay_end.
  void apply_all() {
    // The start mark is set to the end mark after replay_begin, so the fast forward applies every
    // record before it; that means all of them. The game stays in the replay's state until the
    // test calls replay_end.
    ASSERT_TRUE(replay_begin());
    replay_start_mark = static_cast<std::int32_t>(history_buffer.size()) - 1;
    ASSERT_TRUE(replay_fast_forward());
  }
  // The index is only cast, not checked, so a test must pass a piece, pool or cell that exists.
  const piece_struct& piece(int p) const { return piece_array[static_cast<std::size_t>(p)]; }
  int pool_count(int pool) const { return pool_array[static_cast<std::size_t>(pool)].piece_count; }
  int cell_count(int cell) const { return hex_piece_counts[static_cast<std::size_t>(cell)]; }
};

// ---- codes 8, 9, 20 and 21 ------------------------------------------------------------

TEST_F(ReplayRecordsTest, MultipleCombatMarksAreNoticesAndPoolRecordsNameTheirPoolAndPlayer) {
  // Five raw records follow: the begin mark of a group of 3 combats, the end mark, two pool
  // records, and a pool record naming pool 77.
  main_form& form = open_game();
  append_raw(join({{253, 8}, num(3)}));
  append_raw({253, 9});
  append_raw(join({{253, 20, 1}, num(0), {2, 1, 0}}));    // Red picks a fully hidden piece at random
  append_raw(join({{253, 21, 255}, num(1), {0, 0, 1}}));  // the visitor returns one normally
  append_raw(join({{253, 20, 0}, num(0), {1, 0, 77}}));   // a pool that is not there
  const game_state before = state_now();
  seam.answer(WMessageBox::IdOK, "Begin Multiple Combats");
  seam.answer(WMessageBox::IdOK, "End Multiple Combats");
  // The count is taken here so that the two notices are looked up as the first message boxes after
  // it.
  const std::size_t boxes_before = seam.boxes().size();
  const playback_seen seen = run_show_all(form, no_delay);
  // The combat marks appear as message boxes, not piece boxes; seen.boxes holds the three pool
  // records alone.
  ASSERT_GE(seam.boxes().size(), boxes_before + 2);
  EXPECT_EQ(seam.boxes()[boxes_before].text, "The following 3 combats were identified\n\ras a group before being resolved.");
  EXPECT_EQ(seam.boxes()[boxes_before + 1].text, "This batch of multiple combats is concluded.");
  ASSERT_EQ(seen.boxes.size(), 3u);
  // The background follows the pool named, not the player. Red picking from Blue Reserve gets (0,
  // 0, 128), while the visitor returning to Red's pool gets (128, 0, 0) in the next box.
  EXPECT_EQ(seen.boxes[0].lines, (lines{"Piece Picked from Pool: Blue Reserve", "By Player: Red", "Piece was Fully hidden.",
                                        "Selected Randomly"}));
  EXPECT_EQ(seen.boxes[0].background, WColor(0, 0, 128));
  EXPECT_EQ(seen.boxes[0].text, WColor(255, 255, 0));
  EXPECT_EQ(seen.boxes[1].lines, (lines{"Piece Returned to Pool: Red Reinforcements Pool 1", "By Player: Visitor",
                                        "Piece was Not hidden.", "Originally selected Normally"}));
  EXPECT_EQ(seen.boxes[1].background, WColor(128, 0, 0));
  EXPECT_EQ(seen.boxes[2].lines, (lines{"Piece Picked from Pool: (Not in Game)", "By Player: Blue",
                                        "Piece was Partially hidden.", "Selected Normally"}));
  // Playback changed nothing of the game's records, counts, turn or history.
  EXPECT_SAME_GAME(state_now(), before);
}

// ---- code 6 ---------------------------------------------------------------------------

TEST_F(ReplayRecordsTest, ARollIsShownInTheDiceFormWithTheCommentWrittenWithIt) {
  // One roll record per case, with what the dice form must show. saved_after marks a case whose
  // following record is a save, which must be played as a piece box of its own.
  struct roll_case {
    const char* what;
    std::function<void()> record;
    WString shown;           // the dice form's text
    int dice, sides;         // the form's counts
    bool flag_error = false; // "Die roll 253 flag error for comment"
    bool saved_after = false;
  };
  // record_die_roll returns the index of its flag byte. Setting that byte to 1 marks the roll as
  // followed by a comment, and the comment is written next.
  auto flagged_roll = [](int sides, std::initializer_list<int> results, const WString& comment) {
    const int flag = record_die_roll(sides, std::vector<int>(results));
    history_buffer[static_cast<std::size_t>(flag)] = 1;
    ASSERT_TRUE(record_comment(1, comment));
  };
  // Traced from the cases: the shown text is the roll part, then the comment. A comment that
  // already starts with the roll part is shown as it stands, not prefixed again. The old raw roll
  // is num(1) die of num(8) sides with result num(7), then a comment record of num(4) bytes,
  // "Shot".
  const roll_case cases[] = {
      {"a roll without a comment", [] { record_die_roll(6, std::vector<int>{3, 5}); }, "[Original Roll:  3, 5]  ", 2, 6},
      {"a comment after the roll",
       [&] { flagged_roll(10, {4}, "Charge!  Roll Results:  4  "); },
       "[Original Roll:  4]  Charge!  Roll Results:  4  ", 1, 10},
      {"a comment that repeats the roll",
       [&] { flagged_roll(6, {2, 2}, "[Original Roll:  2, 2]  Doubles"); },
       "[Original Roll:  2, 2]  Doubles", 2, 6},
      {"a flagged roll followed by no comment",
       [] {
         // The flag is set, but the next record is a save, so no comment joins the roll.
         const int flag = record_die_roll(6, std::vector<int>{1});
         history_buffer[static_cast<std::size_t>(flag)] = 1;
         record_game_saved();
       },
       "[Original Roll:  1]  ", 1, 6, false, true},
      {"an old roll without its flag",
       [] { append_raw(join({{253, 6}, num(1), num(8), num(7), {253, 7, 0, 1}, num(4), {'S', 'h', 'o', 't'}})); },
       "[Original Roll:  7]  Shot", 1, 8, true},
  };
  main_form& form = open_game();
  for (const roll_case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new history per case, so each case plays only its own records.
    start_history();
    c.record();
    // Set to values no case uses and checked after the run: showing a roll must leave the user's
    // dice settings as they were.
    dice_count = 3;
    dice_sides = 20;
    const game_state before = state_now();
    // The old roll has no flag, so its Execution message box is answered. The comment is still
    // joined to the roll.
    if (c.flag_error) seam.answer(WMessageBox::IdOK, "Execution message:");
    WString shown, count, sides;
    // Reads the three fields as the form shows them, then closes it with Done so the playback goes
    // on.
    seam.on_form("RollDiceForm", [&](FormDriver& f) {
      shown = f["results_box"].text();
      count = f["number_to_roll_text_box"].text();
      sides = f["sides_per_die_text_box"].text();
      f["done_button"].click();
    });
    const std::size_t boxes_before = seam.boxes().size();
    const playback_seen seen = run_show_all(form, no_delay);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(count, WString::format("%d", c.dice));
    EXPECT_EQ(sides, WString::format("%d", c.sides));
    if (c.flag_error) {
      ASSERT_GT(seam.boxes().size(), boxes_before);
      EXPECT_EQ(seam.boxes()[boxes_before].text, "Die roll 253 flag error for comment");
    }
    // The comment went with the roll: no comment form of its own. A record that is not
    // a comment is played after the roll.
    EXPECT_EQ(seen.boxes.size(), c.saved_after ? 1u : 0u);
    // Every case expects 3 and 20 here, the values set before the run, not the roll's own counts.
    EXPECT_EQ(dice_count, 3);
    EXPECT_EQ(dice_sides, 20);
    EXPECT_TRUE(comment_in_view.empty());
    EXPECT_SAME_GAME(state_now(), before);
  }
}

// An empty comment shows no comment form, since opening one would take a new comment. The save
// after it is the only piece box.
TEST_F(ReplayRecordsTest, AnEmptyTextCommentOpensNoFormThatWouldTakeANewOne) {
  main_form& form = open_game();
  ASSERT_TRUE(record_comment(1, ""));
  record_game_saved();
  const game_state before = state_now();
  const playback_seen seen = run_show_all(form, no_delay);
  EXPECT_EQ(seen.boxes.size(), 1u);
  for (const std::string& name : seam.forms_run()) EXPECT_NE(name, "comment_text_form");
  EXPECT_SAME_GAME(state_now(), before);
}

// ---- codes 11 and 12 ------------------------------------------------------------------

TEST_F(ReplayRecordsTest, RevealsShowTheirOwnersAndClearTheHiddenStatesOfThePiecesTheyName) {
  // Traced from the expected boxes: mover 1 shows as Red and owner 0 as Blue; two owners show as
  // "Multiple Players'" and owner 9 as "Unknown Player's".
  main_form& form = open_game();
  // Blue's cavalry, A information-hidden and B hidden, revealed by Red's move.
  const int a_owner[] = {0}, a_piece[] = {2};
  record_move_reveals(11, 1, 1, a_owner, a_piece);
  const int both_owners[] = {0, 1}, both[] = {2, 3};
  record_move_reveals(11, 1, 2, both_owners, both);
  const int stranger[] = {9}, b_piece[] = {3};
  record_move_reveals(11, 0, 1, stranger, b_piece);
  // A reveal of zero pieces is written, but it is expected to show no box.
  append_raw({253, 11, 1, 0});                              // a move that revealed nothing
  // A code-12 reveal by player 0 whose second piece is num(40000), past the piece limit, is still
  // shown as a box.
  append_raw(join({{253, 12, 0, 2}, {0}, num(3), {0}, num(40000)}));  // a piece past the limit
  const game_state before = state_now();

  const playback_seen seen = run_show_all(form, no_delay);
  // Five records give four boxes.
  ASSERT_EQ(seen.boxes.size(), 4u) << "the empty reveal shows nothing";
  EXPECT_EQ(seen.boxes[0].lines, (lines{"Moving Piece Reveals Hidden Enemy", "Red piece(s) move to reveal: ", "1 Blue piece.", ""}));
  EXPECT_EQ(seen.boxes[0].background, WColor(255, 255, 0));
  EXPECT_EQ(seen.boxes[0].text, WColor(128, 0, 0));
  EXPECT_EQ(seen.boxes[1].lines[2], "2 Multiple Players' pieces.");
  EXPECT_EQ(seen.boxes[2].lines[1], "Blue piece(s) move to reveal: ");
  EXPECT_EQ(seen.boxes[2].lines[2], "1 Unknown Player's piece.");
  EXPECT_EQ(seen.boxes[3].lines,
            (lines{"Auto-Reveal (Range) run by Player:", "Blue", "The map will be redrawn to reflect the changes", ""}));
  EXPECT_SAME_GAME(state_now(), before);

  // Applied, the reveals leave pieces 2 and 3 with hidden state 0; replay_end then puts back the
  // game as it was.
  apply_all();
  EXPECT_EQ(piece(2).hidden, 0);
  EXPECT_EQ(piece(3).hidden, 0);
  replay_end();
  EXPECT_SAME_GAME(state_now(), before);
}

// ---- codes 19 and 25 ------------------------------------------------------------------

TEST_F(ReplayRecordsTest, AnAutoRevealSetsEveryHiddenStateAndPausesWhateverTheDelay) {
  // Each auto-reveal record keeps the hidden states as they stood when it was written. The live
  // states are changed after each record, so that applying the records shows the recorded states
  // rather than the current ones.
  main_form& form = open_game();
  current_player = 1;
  piece_array[0].hidden = fully_hidden;
  piece_array[3].hidden = not_hidden;
  record_los_reveal();
  piece_array[0].hidden = information_hidden;
  current_player = visitor_logged_on;
  record_range_reveal();
  piece_array[0].hidden = not_hidden;
  piece_array[3].hidden = fully_hidden;
  const game_state before = state_now();

  int pauses = 0;
  // One pause handler per auto-reveal: both records pause even though No Delay was chosen. The
  // picture is of the main window at each pause.
  for (int i = 0; i < 2; ++i)
    seam.on_form("replay_paused_form", [&](FormDriver& f) {
      ++pauses;
      save_form_picture(form, "auto-reveal-main-window");
      f["cb_1"].click();
    });
  const playback_seen seen = run_show_all(form, no_delay);
  EXPECT_EQ(pauses, 2) << "with no delay chosen";
  ASSERT_EQ(seen.boxes.size(), 2u);
  EXPECT_EQ(seen.boxes[0].lines, (lines{"Auto-Reveal Using LOS Executed", "By: Red Player",
                                        "Map/Board Updated To Show Hidden or Revealed Pieces", ""}));
  EXPECT_EQ(seen.boxes[0].background, WColor(255, 255, 0));
  EXPECT_EQ(seen.boxes[0].text, WColor(128, 0, 0));
  EXPECT_EQ(seen.boxes[1].lines[0], "Auto-Reveal Using Range Executed");
  EXPECT_EQ(seen.boxes[1].lines[1], "By: Visitor Player");
  EXPECT_SAME_GAME(state_now(), before);

  apply_all();
  // The range reveal is written last, with piece 0 at its information-hidden state, so applying
  // all the records leaves piece 0 at 1.
  EXPECT_EQ(piece(0).hidden, 1) << "the last auto-reveal's states";
  EXPECT_EQ(piece(3).hidden, 0);
  replay_end();
}

// The first list names 2 states but holds 4 bytes, so it is reported as a history error. The
// 50-state list writes more states than the game has pieces. Both show, and so does the save after
// them.
TEST_F(ReplayRecordsTest, AnAutoRevealListOfTheWrongLengthIsAHistoryErrorAndPlaybackGoesOn) {
  main_form& form = open_game();
  // Two states listed, four written: the list does not end at a mark.
  append_raw(join({{253, 19, 0}, num(2), {2, 2, 1, 1}}));
  // More states than the game has pieces: those past the pieces are passed over.
  append_raw(join({{253, 25, 0}, num(50), bytes(50, 2)}));
  record_game_saved();
  const game_state before = state_now();
  // Two pauses, one for each auto-reveal record, each continued with cb_1.
  for (int i = 0; i < 2; ++i) seam.on_form("replay_paused_form", [](FormDriver& f) { f["cb_1"].click(); });
  seam.answer(WMessageBox::IdOK, "Execution message:");
  const std::size_t boxes_before = seam.boxes().size();
  const playback_seen seen = run_show_all(form, no_delay);
  ASSERT_GT(seam.boxes().size(), boxes_before);
  EXPECT_EQ(seam.boxes()[boxes_before].text, "History error");
  ASSERT_EQ(seen.boxes.size(), 3u);
  EXPECT_EQ(seen.boxes[2].lines[1], "Game Saved");
  // Neither record stops the playback with a Replay Error box.
  for (const auto& box : seam.boxes()) EXPECT_NE(box.caption, "Replay Error!");
  EXPECT_SAME_GAME(state_now(), before);

  apply_all();
  // The 50-state list covers every piece and is applied last, so every piece ends at 2.
  for (int p = 0; p < piece_count; ++p) EXPECT_EQ(piece(p).hidden, 2) << p;
  replay_end();
}

// ---- codes 15, 16 and 17 --------------------------------------------------------------

class CardReplayTest : public ReplayRecordsTest {
 protected:
  // Filled by open_card_game. The values stay -1 until it runs.
  int deck = -1, hand = -1, red_hand = -1;
  int cards[3] = {-1, -1, -1};
  int named_cell = -1;  // Northwood's cell, with the place name's flag
  // A cell without the place-name flag, so its label is location_label alone.
  const int plain_cell = 300;

  // The name is zeroed and then copied with at most size - 1 characters, so it always ends in a
  // zero byte.
  int make_pool(const char* name, std::uint8_t kind, std::uint8_t owner, int count) {
    const int pool = add_pool();
    pool_struct& record = pool_array[static_cast<std::size_t>(pool)];
    std::memset(record.name, 0, sizeof record.name);
    std::strncpy(record.name, name, sizeof record.name - 1);
    record.kind = kind;
    record.owner = owner;
    record.piece_count = count;
    return pool;
  }

  // A deck of three cards and two empty hands, the history started behind them.
  main_form& open_card_game() {
    main_form& form = open_game();
    // Row 1, column 1, as row * map_columns + column.
    named_cell = 1 * map_columns + 1;
    deck = make_pool("Draw Deck", pool_kind_deck, owner_all_players, 3);
    hand = make_pool("Blue Hand", pool_kind_hand, 0, 0);
    red_hand = make_pool("Red Hand", pool_kind_hand, 1, 0);
    // Each card sits in the deck, face down and flagged in the pool, which matches the deck's
    // count of 3.
    for (int& card : cards) {
      card = add_piece();
      piece_struct& p = piece_array[static_cast<std::size_t>(card)];
      p.class_index = 0;
      p.location = deck;
      p.flags = flag_in_pool;
      p.hidden = card_face_down;
    }
    // With this flag, the expected label gains " (Northwood)".
    hex_array[static_cast<std::size_t>(named_cell)].flags |= hex_has_placename;
    // The history begins after the setup, so the deck, hands and cards are not among the records
    // played.
    start_history();
    return form;
  }
};

TEST_F(CardReplayTest, EachCardActionIsDescribedAndMovesItsCardSoThatTheCountsFollow) {
  main_form& form = open_card_game();
  const WString named = location_label(named_cell) + " (Northwood)", plain = location_label(plain_cell);
  struct card_case {
    std::function<void()> record;
    WColor background;
    lines shown;
  };
  // Records about decks show red, records about hands show blue, and records about cards on the
  // board show green, as the table expects.
  const WColor deck_red(128, 0, 0), hand_blue(0, 0, 128), board_green(0, 128, 0);
  const int c0 = cards[0], c1 = cards[1], c2 = cards[2];
  // The flip is recorded where the card lies in the game: there for that moment.
  auto flip_on = [](int card, int cell, int before_face, int after_face) {
    piece_struct& p = piece_array[static_cast<std::size_t>(card)];
    const piece_struct kept = p;
    p.location = cell;
    p.flags = 0;
    record_board_card_flipped(card, before_face, after_face);
    p = kept;
  };
  const card_case cases[] = {
      {[&] { record_deck_added(deck, 3, 1); }, deck_red,
       {"New Deck Added", "Blue player adds deck: Draw Deck", "3 cards added - Hidden to All Players.", ""}},
      {[&] { record_deck_added(deck, 3, 7); }, deck_red,
       {"New Deck Added", "Blue player adds deck: Draw Deck", "3 cards added.", ""}},
      {[&] { record_deck_shuffled(deck); }, deck_red, {"Deck Shuffled", "Blue player shuffles deck: Draw Deck", "", ""}},
      {[&] { record_deck_sorted(deck, 2, 3, 1); }, deck_red,
       {"Deck Sorted", "Blue player sorts deck: Draw Deck", "2 cards sorted from 3 total.", "Sorted cards were placed on Top"}},
      {[&] { record_deck_sorted(deck, 3, 3, 0); }, deck_red,
       {"Deck Sorted", "Blue player sorts deck: Draw Deck", "3 cards sorted from 3 total.", "Cards placed throughout the deck"}},
      {[&] { record_cards_dealt(deck, 2, 1, 2); }, deck_red,
       {"Cards Dealt From Deck", "Blue player deals deck: Draw Deck", "2 cards dealt to 2 hands.", "All cards dealt."}},
      {[&] { record_card_taken_from_deck(hand, c0, 'R', 2, deck); }, hand_blue,
       {"Card Taken From Deck", "Blue takes card from deck: Draw Deck", "To hand:Blue Hand", "Taken Randomly (Known)"}},
      {[&] { record_card_given_to_hand(hand, c0, 0, 0, red_hand); }, hand_blue,
       {"Card Given To Another Hand", "Blue gives card to hand: Red Hand", "From hand:Blue Hand", "Taken from Top. (Unknown)"}},
      {[&] { record_card_taken_from_hand(hand, c0, 1, 0, red_hand); }, hand_blue,
       {"Card Taken From Hand", "Blue takes card from hand: Red Hand", "To hand:Blue Hand", "Taken from Middle (Unknown)"}},
      {[&] { record_card_returned_to_deck(hand, c0, 2, 0, deck); }, hand_blue,
       {"Card Returned To Deck", "Blue returns card to deck: Draw Deck", "From hand:Blue Hand",
        "Card was taken from the hand Bottom. (Unknown)"}},
      {[&] { record_hand_added(red_hand, 1); }, hand_blue, {"Hand Added to Game", "Blue Adds Hand: Red Hand", "Owning Player:Red", ""}},
      {[&] { record_deck_card_played(deck, c1, named_cell, 1); }, deck_red,
       {"Card Played From Deck", "Blue plays from deck: Draw Deck", "Card Played to:" + named, "Card was placed face-up."}},
      {[&] { record_card_taken_from_deck(hand, c2, 0, 0, deck); }, hand_blue,
       {"Card Taken From Deck", "Blue takes card from deck: Draw Deck", "To hand:Blue Hand", "Taken from Top. (Unknown)"}},
      {[&] { record_hand_card_played(hand, c2, plain_cell, 0); }, hand_blue,
       {"Card Played From Hand", "Blue plays from hand: Blue Hand", "Card Played to:" + plain, "Card was placed face-down."}},
      {[&] { flip_on(c1, named_cell, 0, 2); }, board_green,
       {"Card Flipped On Board", "Blue flips card. ", "Card was at:" + named, "Card was face-up on the board."}},
      {[&] { record_board_card_removed(hand, c1, named_cell, 2); }, board_green,
       {"Card Removed To Hand", "Blue removes card to hand: Blue Hand", "Card was at:" + named, "Card was face-down on the board."}},
      {[&] { record_board_card_removed(deck, c2, plain_cell, 0); }, board_green,
       {"Card Removed To Deck", "Blue removes card to deck: Draw Deck", "Card was at:" + plain, "Card was face-up on the board."}},
      {[&] { record_deck_card_played(deck, c2, plain_cell, 0); }, deck_red,
       {"Card Played From Deck", "Blue plays from deck: Draw Deck", "Card Played to:" + plain, "Card was placed face-down."}},
      // The older flip without its cell, as the last record: the card lies where it lies.
      {[&] { append_raw(join({{253, 17, 0}, num(c2), {3, 2, 0}})); }, board_green,
       {"Card Flipped On Board", "Blue flips card. ", "Card was at:" + plain, "Card was face-down on the board."}},
  };
  // Blue records every case, so each line names Blue; the visitor is restored before playback.
  current_player = 0;
  for (const card_case& c : cases) c.record();
  current_player = visitor_logged_on;
  const game_state before = state_now();
  // EXPECT_SAME_GAME does not cover pool counts, so they are captured and compared on their own.
  const std::vector<int> pool_counts_before = {pool_count(deck), pool_count(hand), pool_count(red_hand)};

  const playback_seen seen = run_show_all(form, no_delay);
  // One box per record, including the older flip and the deck records.
  ASSERT_EQ(seen.boxes.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].shown[0].str() + " #" + std::to_string(i));
    EXPECT_EQ(seen.boxes[i].lines, cases[i].shown);
    EXPECT_EQ(seen.boxes[i].background, cases[i].background);
    EXPECT_EQ(seen.boxes[i].text, WColor(255, 255, 255));
  }
  EXPECT_SAME_GAME(state_now(), before);
  EXPECT_EQ((std::vector<int>{pool_count(deck), pool_count(hand), pool_count(red_hand)}), pool_counts_before);

  // Applied: the first card back in the deck, the second in the hand face down, the third
  // face up on the plain cell; each count moved by what went in and out.
  const int named_before = cell_count(named_cell), plain_before = cell_count(plain_cell);
  // Traced through the card records. c0 goes to the hand, the red hand, the hand again and back to
  // the deck. c1 is played to the named cell and removed to the hand. c2 goes to the hand, to the
  // plain cell, to the deck and to the plain cell again. So the deck is -2, the hand +1, the red
  // hand 0, the named cell 0 and the plain cell +1.
  apply_all();
  EXPECT_EQ(piece(c0).location, deck);
  EXPECT_EQ(piece(c0).flags, flag_in_pool);
  EXPECT_EQ(piece(c1).location, hand);
  EXPECT_EQ(piece(c1).flags, flag_in_pool);
  EXPECT_NE(piece(c1).hidden, 0);
  EXPECT_EQ(piece(c2).location, plain_cell);
  EXPECT_EQ(piece(c2).flags & flag_in_pool, 0);
  EXPECT_EQ(piece(c2).hidden, 0);
  EXPECT_EQ(pool_count(deck), pool_counts_before[0] - 2);
  EXPECT_EQ(pool_count(hand), pool_counts_before[1] + 1);
  EXPECT_EQ(pool_count(red_hand), pool_counts_before[2]);
  EXPECT_EQ(cell_count(named_cell), named_before);
  EXPECT_EQ(cell_count(plain_cell), plain_before + 1);
  replay_end();
  EXPECT_SAME_GAME(state_now(), before);
}

// Each record names a card, pool or cell index that the game does not hold.
TEST_F(CardReplayTest, CardRecordsNamingCardsPoolsOrCellsThatAreNotThereMoveNothing) {
  main_form& form = open_card_game();
  const int off_board = 60000;
  current_player = 0;
  record_card_taken_from_deck(hand, 5000, 0, 0, deck);     // no such card
  record_card_taken_from_deck(hand, cards[0], 0, 0, 77);   // no such deck
  record_card_given_to_hand(hand, cards[0], 0, 0, 200);    // no such hand
  record_deck_card_played(deck, cards[1], off_board, 1);   // no such cell
  record_hand_card_played(hand, 31999, plain_cell, 1);     // no such card
  record_hand_card_played(66, cards[1], plain_cell, 1);    // no such hand
  record_board_card_removed(90, cards[2], plain_cell, 0);  // no such deck
  // The older flip names card num(6000).
  append_raw(join({{253, 17, 0}, num(6000), {3, 0, 2}}));  // the older flip of no card
  current_player = visitor_logged_on;
  const game_state before = state_now();
  const int counts[] = {pool_count(deck), pool_count(hand), cell_count(plain_cell)};

  const playback_seen seen = run_show_all(form, no_delay);
  // Eight records give eight boxes; none is passed over.
  ASSERT_EQ(seen.boxes.size(), 8u) << "each is still described";
  // The second record's deck 77 is shown as "(Not in Game)".
  EXPECT_EQ(seen.boxes[1].lines[1], "Blue takes card from deck: (Not in Game)");
  // A cell off the board is still labelled by location_label.
  EXPECT_EQ(seen.boxes[3].lines[2], "Card Played to:" + location_label(off_board));
  for (const auto& box : seam.boxes()) EXPECT_NE(box.caption, "Replay Error!");
  EXPECT_SAME_GAME(state_now(), before);

  apply_all();
  // No record moved a card: each keeps the pool flag and hidden state 2 it had after setup.
  for (int card : cards) {
    EXPECT_EQ(piece(card).flags, flag_in_pool) << card;
    EXPECT_EQ(piece(card).hidden, 2) << card;
  }
  EXPECT_EQ(pool_count(deck), counts[0]);
  EXPECT_EQ(pool_count(hand), counts[1]);
  EXPECT_EQ(cell_count(plain_cell), counts[2]);
  replay_end();
  EXPECT_SAME_GAME(state_now(), before);
}

}  // namespace
