// The replay of card records: decks added, shuffled, sorted and dealt, cards taken, given,
// returned and played between decks, hands and cells, cards removed from the board and
// flipped on it. Each record is described in the piece information box (dark red for a
// deck, dark blue for a hand, dark green for a card on the board) and the cards are moved
// as the action moved them, so that the decks', hands' and cells' counts follow.
//
// A record may name a card the replay's pieces do not hold, a deck or hand that is no
// pool record, or a cell off the board: that part of the action is not applied (the card
// stays where it is), and the texts say what they can. A deck or hand deleted since the
// action still gives up and takes its cards, into no pool the replay counts.
#include <algorithm>
#include <map>
#include <numeric>

#include "board/cell_pieces.h"
#include "board/hex_geometry.h"
#include "data/board_data.h"
#include "data/card_faces.h"
#include "data/game_data.h"
#include "data/pools.h"
#include "data/visibility.h"
#include "history/replay.h"
#include "history/replay_parts.h"
#include "ui/game_sounds.h"

using namespace replay_parts;

namespace {

WString count_text(int n) { return WString::format("%d", n); }

// The cell's label, and its first place name with a name in brackets behind it.
WString card_cell_label(int cell) {
  WString label = location_label(cell);
  if (!has_piece_count(cell) || cell >= static_cast<int>(hex_array.size()) ||
      !(hex_array[static_cast<std::size_t>(cell)].flags & hex_has_placename))
    return label;
  for (const placename_struct& p : placename_array) {
    if (p.cell == cell_list_end) break;
    if (p.cell != cell) continue;
    const WString name = record_text(p.name);
    if (!name.empty()) return label + " (" + name + ")";
  }
  return label;
}

WString placed_face_text(int face) { return face == 1 ? "Card was placed face-up." : "Card was placed face-down."; }
WString board_face_text(int hidden) {
  return card_shows_back(hidden) ? "Card was face-down on the board." : "Card was face-up on the board.";
}
WString position_text(int position) {
  switch (position) {
    case 0: return "Taken from Top.";
    case 1: return "Taken from Middle";
    case 2: return "Taken from Bottom.";
    default: return "Taken Randomly";
  }
}
WString hand_position_text(int position) {
  switch (position) {
    case 0: return "Card was taken from hand Top.";
    case 1: return "Card was taken from the hand Middle.";
    case 2: return "Card was taken from the hand Bottom.";
    default: return "Card taken Randomly from hand.";
  }
}
WString known_text(int hidden) { return hidden != 0 ? " (Known)" : " (Unknown)"; }

// The card taken from where it lies: from the deck or hand the action names (the replay
// knows the cards that were in decks and hands when the history began only as pooled), or
// from its cell.
void leave_place(piece_struct& card, int from_pool) {
  if (in_a_pool(card)) {
    lower_pool_count(from_pool);
  } else {
    lower_hex_piece_count(card.location);
  }
}

// A deck or hand of the game, or one deleted since: the cards a record moves out of or
// into a deleted one still move, into no pool the replay counts.
bool pool_or_deleted(int pool) { return valid_pool(pool) || pool == history_deleted_pool; }

// The card into the deck or hand, counted there. A free slot is no deck or hand: a card
// sent there goes into no pool the replay counts, as into one deleted since.
void enter_pool(piece_struct& card, int pool) {
  card.location = valid_pool(pool) && !pool_in_use(pool) ? history_deleted_pool : pool;
  card.flags |= flag_in_pool;
  raise_pool_count(pool);
}

// The class the card held at this step, when its record is flipped to another class
// later in the history: the class the first such flip took it from, found by following
// its record through the order changes to come. -1 when no later flip names it.
int class_before_a_later_flip(int card) {
  std::size_t at = static_cast<std::size_t>(std::max(replay_position, 0));
  history_record record;
  history_fault fault = history_fault::none;
  while (history_record_at(history_stream(), at, record, fault)) {
    at = record.end();
    const record_reader in(history_stream(), record);
    if (record.code == code_order_change)
      card = number_after_order_change(card, in.get(records::order_change::from), in.get(records::order_change::to));
    else if (record.code == code_class_change && in.get(records::class_change::piece) == card)
      return in.get(records::class_change::old_class);
  }
  return -1;
}

// Writes into the replay's record of a card the card that record names, and answers
// whether the replay holds the card. The history names a card only by its record; the
// header knows at most its class when the history began, and nothing of a card made since
// (its deck added among the recorded actions). So the card is copied as the game holds it
// now, from the record its own has moved to through the order changes still to come (a
// card played goes to the array's end, and later plays and sorts move it on, and so does
// a shuffle, in the order changes it writes): its class and values are what a card keeps
// from its making. A game whose shuffles wrote no order changes (its history written
// before they did) still shows the right card from the last shuffle on. The place stays
// the replay's: a card it did not hold lies in the deck or hand the record takes it from.
// A record the game holds no card in now is left as it is.
bool copy_card_from_game(int card, int from_pool) {
  const bool held = piece_in_game(card);
  const piece_struct* now = piece_now_in_game(card);
  if (!now || !is_card(*now)) return held;
  if (!have_piece(card)) return false;
  piece_struct& taken = piece(card);
  const piece_struct place = taken;
  taken = *now;
  // A card keeps its class from its making, unless a flip gave it another since: a card
  // now of a class that is no card's was flipped later than this step.
  if (!have_class(taken.class_index) || !is_card(klass(taken.class_index)))
    if (const int before = class_before_a_later_flip(card); have_class(before)) taken.class_index = before;
  if (held) {
    taken.location = place.location;
    taken.flags = place.flags;
    taken.hidden = place.hidden;
  } else {
    taken.location = from_pool;
    taken.flags = flag_in_pool;
  }
  return true;
}

// The card moved from one deck or hand into another; nothing when the card or either pool
// is not there.
void card_into_pool(int card, int from_pool, int to_pool) {
  if (!pool_or_deleted(from_pool) || !pool_or_deleted(to_pool) || !copy_card_from_game(card, from_pool)) return;
  leave_open_after_deal(card, -1);
  piece_struct& moved = piece(card);
  leave_place(moved, from_pool);
  enter_pool(moved, to_pool);
}

// The cell drawn with the card on top of it, as its play left it: the program puts a
// played card at the end of the piece array, and the order change that records this
// follows the play's record, so it is not yet applied when the play is shown. Without
// the drawing told so, a card played onto a cell of cards would be drawn under them.
void redraw_with_card_on_top(int card, int cell) {
  const card_on_top_scope on_top(card);
  redraw_cell_as_it_is(cell);
}

// The card laid from a deck or hand on a cell, face up (face 1) or down; nothing when the
// card, the deck or hand, or the cell is not there.
void card_onto_cell(int card, int from_pool, int cell, int face) {
  if (!pool_or_deleted(from_pool) || !has_piece_count(cell) || !copy_card_from_game(card, from_pool)) return;
  leave_open_after_deal(card, -1);
  piece_struct& played = piece(card);
  played.hidden = face == 1 ? card_face_up : card_face_owner;
  leave_place(played, from_pool);
  played.location = cell;
  played.flags &= static_cast<std::uint8_t>(~flag_in_pool);
  raise_hex_piece_count(cell);
  if (showing()) redraw_with_card_on_top(card, cell);
}

// The card taken off the board into a deck or hand: its flags become the in-pool flag alone.
void card_off_board(int card, int pool) {
  if (!before_piece_end(card) || !pool_or_deleted(pool)) return;
  leave_open_after_deal(card, -1);
  piece_struct& removed = piece(card);
  const int cell = removed.location;
  if (!in_a_pool(removed)) lower_hex_piece_count(cell);
  removed.flags = 0;
  enter_pool(removed, pool);
  if (showing()) redraw_cell_as_it_is(cell);
}

// The deck or hand a card record takes its card from; -1 for any other record, which finds
// the card on the board or says nothing of its place.
int pool_taken_from(const history_record& record, const record_reader& in) {
  if (record.code == code_deck)
    return in.get(records::deck_head::sub_kind) == records::deck_card_played::kind ? in.get(records::deck_head::deck) : -1;
  if (record.code != code_hand) return -1;
  switch (in.get(records::hand_head::sub_kind)) {
    case records::hand_card_move::taken_from_deck:
    case records::hand_card_move::taken_from_hand:
      return in.get(records::hand_card_move::other);
    case records::hand_card_move::returned_to_deck:
    case records::hand_card_move::given_to_hand:
    case records::hand_card_played::kind:
      return in.get(records::hand_head::hand);
    default:
      return -1;
  }
}

// Whether a record may move a piece from where it lies: any record but those that fight
// with pieces, change their class, values or hidden state, or reveal them.
bool may_move_pieces(int code) {
  switch (code) {
    case code_combat:
    case code_class_change:
    case code_value_change:
    case code_move_reveals:
    case code_value_reveals:
    case code_hidden_change:
    case code_los_reveal:
    case code_range_reveal:
      return false;
    default:
      return true;
  }
}
// Whether a record may take a piece off the board in the replay: none of those above, nor
// a move or a placing (which put pieces on cells), nor a pick from a pool or a return to it
// (which the replay only describes).
bool may_take_off_the_board(int code) {
  switch (code) {
    case code_move:
    case code_piece_added:
    case code_pool_pick:
    case code_pool_return:
      return false;
    default:
      return may_move_pieces(code);
  }
}

// What the deals of a replay ask of the history, learnt in one walk at its first deal:
// the records that name each card, the deals of each deck and where each deck was made,
// and the pieces no later record may take off the board. A piece is known by the record
// it stands in at the history's end.
class cards_named_later {
 public:
  struct naming {
    std::size_t at = 0;  // the record's mark
    int pool = -1;       // the deck or hand it takes the card from (pool_taken_from)
    bool moved = false;  // whether this record or an earlier one may have moved the card
  };

  bool built() const { return built_; }
  void forget() { *this = {}; }
  // Built at the replay's first deal, whose record ends at `from`.
  void build(std::size_t from);

  // By record at the history's end: whether its piece stood on the board when the index was
  // built and no record from there on may take it off, which no deal need ask about.
  std::span<const std::uint8_t> stays_on_the_board() const { return stays_on_the_board_; }
  // The first record from `from` on that names the card in the replay's record p; null
  // for none.
  const naming* first_from(int p, std::size_t from) const {
    const auto [first, end] = namings_of(p);
    const naming* at = std::partition_point(first, end, [from](const naming& n) { return n.at < from; });
    return at == end ? nullptr : at;
  }
  // Whether a record before `before` may have moved it.
  bool moved_before(int p, std::size_t before) const {
    const auto [first, end] = namings_of(p);
    const naming* at = std::partition_point(first, end, [before](const naming& n) { return n.at < before; });
    return at != first && (at - 1)->moved;
  }
  // Whether the deck was dealt by a record from `from` on and before `to`.
  bool dealt_between(int deck, std::size_t from, std::size_t to) const {
    const auto marks = deals_.find(deck);
    if (marks == deals_.end()) return false;
    const auto next = std::lower_bound(marks->second.begin(), marks->second.end(), from);
    return next != marks->second.end() && *next < to;
  }
  // Whether the deck was made by a record before `before`: its cards came in unnamed.
  bool made_before(int deck, std::size_t before) const {
    const auto made = first_made_.find(deck);
    return made != first_made_.end() && made->second < before;
  }

 private:
  std::pair<const naming*, const naming*> namings_of(int p) const {
    const std::span<const int> at_end = records_at_history_end();
    if (p < 0 || static_cast<std::size_t>(p) >= at_end.size()) return {nullptr, nullptr};
    const auto end_record = static_cast<std::size_t>(at_end[static_cast<std::size_t>(p)]);
    if (end_record + 1 >= first_.size()) return {nullptr, nullptr};
    return {namings_.data() + first_[end_record], namings_.data() + first_[end_record + 1]};
  }

  bool built_ = false;
  std::vector<std::size_t> first_;  // by record at the history's end: where its card's namings begin
  std::vector<naming> namings_;
  std::map<int, std::vector<std::size_t>> deals_;  // by deck: the marks of its deals
  std::map<int, std::size_t> first_made_;          // by deck: the mark of its first making
  std::vector<std::uint8_t> stays_on_the_board_;   // by record at the history's end
};

void cards_named_later::build(std::size_t from) {
  built_ = true;
  const std::span<const int> at_end = records_at_history_end();
  const std::size_t records = at_end.size();
  // Only a card's namings are kept: a record that holds a card in the replay at this step
  // or in the game now, or that a card record names.
  std::vector<std::uint8_t> card(records, 0), off_the_board_since(records, 0);
  for (std::size_t p = 0; p < records && static_cast<int>(p) < counted_piece_records(); ++p) {
    const piece_struct* now = piece_now_in_game(static_cast<int>(p));
    card[static_cast<std::size_t>(at_end[p])] = is_card(piece(static_cast<int>(p))) || (now && is_card(*now));
  }
  const std::span<const int> began = records_at_history_end_as_it_began();
  std::vector<int> held_at(began.begin(), began.end());  // by record as the walk goes
  bool classes_deleted = false;  // from `from` on: their pieces are freed unnamed
  std::vector<std::pair<int, naming>> found;
  std::vector<int> pieces;
  std::size_t at = static_cast<std::size_t>(std::max(replay_first_record, 0));
  history_record record;
  history_fault fault = history_fault::none;
  while (history_record_at(history_stream(), at, record, fault)) {
    at = record.end();
    // Most records are read only for the fields that name pieces, and an order change only
    // for its head: the walk reads every record of the history.
    if (record.code == code_order_change) {
      move_in_list(held_at, record_head_field(history_stream(), record, records::order_change::from),
                   record_head_field(history_stream(), record, records::order_change::to));
      continue;
    }
    if (record.code == code_class_deleted && record.mark >= from) classes_deleted = true;
    const bool card_record = record.code == code_deck || record.code == code_hand || record.code == code_board_card;
    int taken_from = -1;
    if (card_record) {
      const record_reader in(history_stream(), record);
      if (record.code == code_deck) {
        const int kind = in.get(records::deck_head::sub_kind), deck = in.get(records::deck_head::deck);
        if (kind == records::cards_dealt::kind) deals_[deck].push_back(record.mark);
        if (kind == records::deck_added::kind) first_made_.emplace(deck, record.mark);
      }
      taken_from = pool_taken_from(record, in);
    }
    pieces.clear();
    record_piece_fields(history_stream(), record, pieces);
    const naming named{record.mark, taken_from, may_move_pieces(record.code)};
    const bool may_take_off = record.mark >= from && may_take_off_the_board(record.code);
    for (const int p : pieces) {
      if (p < 0 || static_cast<std::size_t>(p) >= records) continue;
      const auto end_record = static_cast<std::size_t>(held_at[static_cast<std::size_t>(p)]);
      if (may_take_off) off_the_board_since[end_record] = 1;
      if (card_record) card[end_record] = 1;
      if (card[end_record]) found.push_back({static_cast<int>(end_record), named});
    }
  }
  // By card, in the order of the history (a stable counting sort).
  first_.assign(records + 1, 0);
  for (const auto& f : found) ++first_[static_cast<std::size_t>(f.first) + 1];
  std::partial_sum(first_.begin(), first_.end(), first_.begin());
  namings_.resize(found.size());
  std::vector<std::size_t> next(first_.begin(), first_.end() - 1);
  for (const auto& f : found) namings_[next[static_cast<std::size_t>(f.first)]++] = f.second;
  for (std::size_t c = 0; c < records; ++c)
    for (std::size_t i = first_[c] + 1; i < first_[c + 1]; ++i) namings_[i].moved = namings_[i].moved || namings_[i - 1].moved;
  stays_on_the_board_.assign(records, 0);
  if (classes_deleted) return;
  for (std::size_t p = 0; p < records && static_cast<int>(p) < counted_piece_records(); ++p) {
    const piece_struct& held = piece(static_cast<int>(p));
    const auto end_record = static_cast<std::size_t>(at_end[p]);
    stays_on_the_board_[end_record] = !in_a_pool(held) && !is_free_record(held) && !off_the_board_since[end_record];
  }
}

cards_named_later named_later;

// Where a card was next found after a deal: the deck or hand the first later record naming
// it takes it from, else the deck or hand the game holds it in now (-1 when neither tells
// one); and whether the deck was dealt again before then.
struct found_later {
  int pool = -1;
  bool dealt_again = false;
};

found_later found_after(int card, int deck, std::size_t from) {
  if (const cards_named_later::naming* next = named_later.first_from(card, from))
    return {next->pool, named_later.dealt_between(deck, from, next->at)};
  const piece_struct* now = piece_now_in_game(card);
  const bool pooled = now && is_card(*now) && in_a_pool(*now) && valid_pool(now->location);
  return {pooled ? now->location : -1, named_later.dealt_between(deck, from, static_cast<std::size_t>(-1))};
}

// Whether a record the replay holds in no deck or hand it counts may lie in the dealt deck
// at this step, among its cards. A piece on a cell, in a counted pool or no card (a unit
// pooled when the history began) does not; nor does a card a deal of another deck left
// open, nor one a record put into a deck or hand deleted since. A free record may, once
// the deck was made among the recorded actions (its cards come in unnamed); a card a deal
// of this deck left open may; a card pooled when the history began surely does when it is
// found in the deck later (no unnamed action puts a card into a deck), does not when it is
// found in another deck or a force pool, and may when it is found in a hand or nowhere.
enum class in_the_deck { no, maybe, surely };
in_the_deck lies_in_deck(int p, int deck, std::size_t after, bool deck_made_since) {
  const piece_struct& record = piece(p);
  if (is_free_record(record)) return deck_made_since ? in_the_deck::maybe : in_the_deck::no;
  if (!in_a_pool(record) || valid_pool(record.location) || !is_card(record)) return in_the_deck::no;
  if (const int open = deck_a_deal_left_open(p); open >= 0) return open == deck ? in_the_deck::maybe : in_the_deck::no;
  if (named_later.moved_before(p, after)) return in_the_deck::no;
  const int later = found_after(p, deck, after).pool;
  if (later == deck) return in_the_deck::surely;
  if (valid_pool(later) && !is_hand(later)) return in_the_deck::no;
  return in_the_deck::maybe;
}

// A deal: the first `dealt` cards of the deck, in the order of the piece array, went round
// the hands ticked. The record names neither the cards nor the hands, and the replay may
// not hold every card the deck held, nor know the order its hands stood in then (pools
// reordered since keep no record). So each card the replay holds in the deck is placed by
// what the history tells of it. With the fewest and the most cards that may lie before
// it in the deck (those the replay holds there, then the records that surely or may lie
// there), one with as many as were dealt before it stays; one with fewer at most is
// surely dealt, and goes to the hand it is found in later. The history tells the way of
// one between by where it is found later: it stays when that is the deck, and was dealt
// now when that is a hand (or a deck or hand deleted since) and no later deal of the deck
// may have put it there. The rest is left open: it goes into no pool the replay counts,
// so that the deck holds no card it gave away and no hand shows a card it did not get, and
// later deals of this deck alone count it as one that may lie in the deck. A card left open
// goes into the hand it is found in at the first later deal of the deck that surely leaves
// it out of the deck, or at the last before it is found there.
void deal_cards(int deck, int dealt, std::size_t after) {
  if (!valid_pool(deck) || dealt <= 0) return;
  if (!named_later.built()) named_later.build(after);
  // The deck's cards the replay holds while they may be among the first `dealt`, in order,
  // and the cards earlier deals of the deck left open, each with the cards the replay holds
  // before it in the deck and the records that surely or may lie there before it.
  struct in_order {
    int card, held, surely, maybe;
    bool left_open;
  };
  std::vector<in_order> cards;
  int held = 0, surely = 0, maybe = 0;
  const bool deck_made_since = named_later.made_before(deck, after);
  const int records = counted_piece_records();
  const std::span<const int> at_end = records_at_history_end();
  const std::span<const std::uint8_t> stays = named_later.stays_on_the_board();
  for (int p = 0; p < records; ++p) {
    // Most records lie on cells, most of them for good: nothing to ask of the history.
    if (static_cast<std::size_t>(p) < at_end.size() && stays[static_cast<std::size_t>(at_end[static_cast<std::size_t>(p)])] != 0) continue;
    const piece_struct& record = piece(p);
    if (!in_a_pool(record) && !is_free_record(record)) continue;
    if (held_in_pool(record, deck) && is_card(record)) {
      if (held + surely < dealt) cards.push_back({p, held, surely, maybe, false});
      ++held;
      continue;
    }
    switch (lies_in_deck(p, deck, after, deck_made_since)) {
      case in_the_deck::surely: ++surely; break;
      case in_the_deck::maybe:
        if (deck_a_deal_left_open(p) == deck) cards.push_back({p, held, surely, maybe, true});
        ++maybe;
        break;
      case in_the_deck::no: break;
    }
  }
  for (const in_order& c : cards) {
    const bool surely_dealt = c.held + c.surely + c.maybe < dealt;
    const found_later later = found_after(c.card, deck, after);
    const bool in_a_hand = is_hand(later.pool);
    // Out of the deck after this deal, though perhaps not by it when it was left open.
    const bool gone = surely_dealt || (!later.dealt_again && (in_a_hand || later.pool == history_deleted_pool));
    piece_struct& card = piece(c.card);
    if (c.left_open) {
      if (!gone) continue;
      leave_open_after_deal(c.card, -1);
      if (in_a_hand) enter_pool(card, later.pool);
      continue;
    }
    if (later.pool == deck && !surely_dealt) continue;
    leave_place(card, deck);
    enter_pool(card, in_a_hand && gone ? later.pool : history_deleted_pool);
    leave_open_after_deal(c.card, gone ? -1 : deck);
  }
}

std::vector<WString> deck_action(const record_reader& in, const WString& name, std::size_t record_end) {
  const int deck = in.get(records::deck_head::deck);
  const WString deck_name = pool_named(deck);
  switch (in.get(records::deck_head::sub_kind)) {
    case records::deck_added::kind: {
      const char* visibility[] = {".", " - Hidden to All Players.", " - Known to Owner Only.", " - Known to All Players."};
      const int v = in.get(records::deck_added::visibility);
      return {"New Deck Added", name + " player adds deck: " + deck_name,
              count_text(in.get(records::deck_added::card_count)) + " cards added" + visibility[v >= 1 && v <= 3 ? v : 0]};
    }
    case records::deck_shuffled::kind:
      if (showing()) play_shuffle_sound();
      return {"Deck Shuffled", name + " player shuffles deck: " + deck_name};
    case records::deck_sorted::kind: {
      const int placement = in.get(records::deck_sorted::placement);
      return {"Deck Sorted", name + " player sorts deck: " + deck_name,
              count_text(in.get(records::deck_sorted::sorted_count)) + " cards sorted from " + count_text(in.get(records::deck_sorted::total)) +
                  " total.",
              placement == 1   ? "Sorted cards were placed on Top"
              : placement == 2 ? "Sorted cards were placed on Bottom"
                               : "Cards placed throughout the deck"};
    }
    case records::cards_dealt::kind:
      deal_cards(deck, in.get(records::cards_dealt::dealt_count), record_end);
      return {"Cards Dealt From Deck", name + " player deals deck: " + deck_name,
              count_text(in.get(records::cards_dealt::dealt_count)) + " cards dealt to " + count_text(in.get(records::cards_dealt::hand_count)) +
                  " hands.",
              in.get(records::cards_dealt::all_dealt) != 0 ? "All cards dealt." : ""};
    default: {  // a card played from the deck onto the board
      const int card = in.get(records::deck_card_played::card), cell = in.get(records::deck_card_played::cell);
      const int face = in.get(records::deck_card_played::face);
      card_onto_cell(card, deck, cell, face);
      return {"Card Played From Deck", name + " plays from deck: " + deck_name, "Card Played to:" + card_cell_label(cell),
              placed_face_text(face)};
    }
  }
}

std::vector<WString> hand_action(const record_reader& in, const WString& name) {
  const int hand = in.get(records::hand_head::hand);
  const WString hand_name = pool_named(hand);
  const int kind = in.get(records::hand_head::sub_kind);
  if (kind == records::hand_added::kind)
    return {"Hand Added to Game", name + " Adds Hand: " + hand_name, "Owning Player:" + player_name(in.get(records::hand_added::owner))};
  if (kind == records::hand_card_played::kind) {
    const int card = in.get(records::hand_card_played::card), cell = in.get(records::hand_card_played::cell);
    const int face = in.get(records::hand_card_played::face);
    card_onto_cell(card, hand, cell, face);
    if (showing()) play_card_sound();
    return {"Card Played From Hand", name + " plays from hand: " + hand_name, "Card Played to:" + card_cell_label(cell),
            placed_face_text(face)};
  }
  const int card = in.get(records::hand_card_move::card), position = in.get(records::hand_card_move::position);
  const int hidden = in.get(records::hand_card_move::hidden), other = in.get(records::hand_card_move::other);
  const WString other_name = pool_named(other);
  switch (kind) {
    case records::hand_card_move::taken_from_deck:
      card_into_pool(card, other, hand);
      return {"Card Taken From Deck", name + " takes card from deck: " + other_name, "To hand:" + hand_name,
              position_text(position) + known_text(hidden)};
    case records::hand_card_move::returned_to_deck:
      card_into_pool(card, hand, other);
      return {"Card Returned To Deck", name + " returns card to deck: " + other_name, "From hand:" + hand_name,
              hand_position_text(position) + known_text(hidden)};
    case records::hand_card_move::given_to_hand:
      card_into_pool(card, hand, other);
      return {"Card Given To Another Hand", name + " gives card to hand: " + other_name, "From hand:" + hand_name,
              position_text(position) + known_text(hidden)};
    default:  // a card taken from another hand into this one
      card_into_pool(card, other, hand);
      return {"Card Taken From Hand", name + " takes card from hand: " + other_name, "To hand:" + hand_name,
              position_text(position) + known_text(hidden)};
  }
}

std::vector<WString> board_card_action(const record_reader& in, const WString& name) {
  const int card = in.get(records::board_card_head::card);
  const int kind = in.get(records::board_card_head::sub_kind);
  if (kind == records::board_card_flipped::kind) {
    // The older form of a flip has no cell: the card lies where it lies now.
    const bool short_form = in.layout() == &records::board_card_flipped_short::layout;
    const int cell = short_form ? (before_piece_end(card) ? piece(card).location : -1) : in.get(records::board_card_flipped::cell);
    const int before = in.get(short_form ? records::board_card_flipped_short::before : records::board_card_flipped::before);
    const int after = in.get(short_form ? records::board_card_flipped_short::after : records::board_card_flipped::after);
    if (before_piece_end(card)) {
      piece(card).hidden = static_cast<std::uint8_t>(std::min(after, 2));
      if (showing()) {
        play_card_sound();
        redraw_cell_as_it_is(piece(card).location);
      }
    }
    return {"Card Flipped On Board", name + " flips card. ", "Card was at:" + card_cell_label(cell), board_face_text(before)};
  }
  const int cell = in.get(records::board_card_removed::cell), hidden = in.get(records::board_card_removed::hidden);
  const int pool = in.get(records::board_card_removed::pool);
  card_off_board(card, pool);
  const bool to_hand = kind == records::board_card_removed::to_hand;
  return {to_hand ? "Card Removed To Hand" : "Card Removed To Deck",
          name + (to_hand ? " removes card to hand: " : " removes card to deck: ") + pool_named(pool),
          "Card was at:" + card_cell_label(cell), board_face_text(hidden)};
}

}  // namespace

void replay_parts::forget_cards_named_later() { named_later.forget(); }

replay_step render_card_action(control_replay_form* form, const history_record& record) {
  const record_reader in = fields_of(record);
  // The three card codes keep their player in the same byte of their common head.
  const WString name = player_name(in.get(records::deck_head::by));
  std::vector<WString> lines;
  WColor background = dark_green;
  if (record.code == code_deck) {
    lines = deck_action(in, name, record.end());
    background = dark_red;
  } else if (record.code == code_hand) {
    lines = hand_action(in, name);
    background = dark_blue;
  } else {
    lines = board_card_action(in, name);
  }
  if (!showing()) return replay_step::next;
  write_box(background, white, std::move(lines));
  rearm_after_shown(form);
  return replay_step::own;
}
