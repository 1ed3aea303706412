// Undo of the last recorded action: the last record found by walking the history, the
// kinds that cannot be taken back refused, the others named with an offer to view the
// action first, then reversed and cut off the stream.
#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "board/board_render.h"
#include "board/cell_pieces.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/history_buffer.h"
#include "data/history_records.h"
#include "data/history_walk.h"
#include "data/interaction_state.h"
#include "data/pools.h"
#include "history/history_services.h"
#include "history/replay.h"
#include "history/replay_parts.h"
#include "platform/wmessagebox.h"
#include "ui/main_window_owner.h"
#include "ui/message_boxes.h"

namespace {

namespace move = records::move;
namespace combat = records::combat;
namespace added = records::piece_added;
namespace removed_rec = records::piece_removed;
namespace value_change = records::value_change;


// The records of the history in order, found by one walk of it. Only every 64th record's
// mark is kept: a record between is found again by walking on from the kept mark before
// it, and the 64 records about the one asked for are kept while the next one asked for is
// among them, so that going through the list either way walks it once. A list of every
// record would cost a long history's first undo more than its walk: memory the program
// has not touched yet, some megabytes for 100,000 records, is slow to come by.
class record_list {
 public:
  // The list walked afresh from the history; false, with the list empty, when the history
  // cannot be walked to its end.
  bool walk() {
    kept_.clear();
    count_ = 0;
    chunk_ = no_chunk;
    const history_layout layout = read_history_layout(history_stream());
    if (layout.fault != history_fault::none) return false;
    std::size_t at = layout.first;
    history_record record;
    history_fault fault = history_fault::none;
    while (history_record_at(history_stream(), at, record, fault)) {
      if (count_ % chunk_records == 0) kept_.push_back(record.mark);
      ++count_;
      at = record.end();
    }
    if (fault == history_fault::none && at + 1 == history_buffer.size()) return true;
    kept_.clear();
    count_ = 0;
    return false;
  }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // The record at index i, below size().
  history_record operator[](std::size_t i) const {
    const std::size_t chunk = i / chunk_records;
    if (chunk != chunk_) {
      std::size_t at = kept_[chunk];
      history_fault fault = history_fault::none;
      const std::size_t n = std::min(chunk_records, count_ - chunk * chunk_records);
      for (std::size_t k = 0; k < n && history_record_at(history_stream(), at, records_[k], fault); ++k)
        at = records_[k].end();
      chunk_ = chunk;
    }
    return records_[i % chunk_records];
  }
  history_record back() const { return (*this)[count_ - 1]; }

 private:
  static constexpr std::size_t chunk_records = 64;
  static constexpr std::size_t no_chunk = static_cast<std::size_t>(-1);
  std::vector<std::size_t> kept_;  // the marks of records 0, 64, 128, ...
  std::size_t count_ = 0;
  mutable std::size_t chunk_ = no_chunk;  // the chunk records_ holds
  mutable std::array<history_record, chunk_records> records_{};
};

// The list of the history's records; empty when the history cannot be walked to its end.
// One list is kept from one undo to the next.
const record_list& all_records(bool& whole) {
  static record_list records;
  whole = records.walk();
  return records;
}

// Cutting a record off: the stream ends at its mark, and the notes kept beside the
// records cut off go with them.
void cut_at(std::size_t mark) {
  history_buffer.resize(mark + 1);
  history_buffer[mark] = history_end_mark;
  std::erase_if(undo_notes, [mark](const undo_note& n) { return n.mark >= mark; });
  game_changed = 1;
  history_records_changed();
}

// The note kept beside the record for its piece or class, or null: the game was opened
// since, or the record was written without one.
const undo_note* note_of(const history_record& r, int subject) {
  for (const undo_note& n : undo_notes)
    if (n.mark == r.mark && n.code == r.code && n.subject == subject) return &n;
  return nullptr;
}

void redraw(int cell) {
  if (has_piece_count(cell)) redraw_hex(cell);
}

void error_box(const WString& caption, const WString& text) {
  WMessageBox::show(main_window_owner(), text, caption, WMessageBox::OK | WMessageBox::Stop);
}

// A piece in play on the board: not a free record (gone with its class or its pool, or
// deleted), not held by a pool.
bool stands_on_board(int p) { return before_piece_end(p) && on_a_cell(piece_array[static_cast<std::size_t>(p)]); }

// A record that names no place: undo cannot put its pieces back, and the record goes all
// the same, as a class deletion that cannot be undone goes: kept, it would stand before
// every earlier action and no Undo could reach them.
void tell_record_goes(const WString& caption, const WString& why, const char* action) {
  error_box(caption, why + "\n\r\n\rThe " + action + " is taken off the replay: Undo goes on\n\rwith the actions before it.");
}

// Pieces that have left the game since the action (deleted with their class or their
// pool, whose freed records the history still names) stay out of it: undo never puts a
// freed record on the board; only a removal's own undo brings its piece back.
void tell_pieces_stay_out() {
  show_info_box("Pieces Stay Out of the Game",
                "Pieces of this action have left the game since\n\r(with their class or their pool) and stay out of it.\n\r"
                "The action is undone for the pieces still in play.");
}

struct refusal {
  int code;
  const char* caption;
  const char* text;
};
constexpr refusal refusals[] = {
    {code_die_roll, "Last Action Is A Die Roll", "Die rolls can not be undone or erased from the replay."},
    {code_combats_end, "Last Action Is A Multiple Combat Definition", "Multiple combat blocks can not be undone or erased from the replay."},
    {code_move_reveals, "Last Action Revealed Hidden Pieces", "Moves that reveal hidden pieces can not be undone."},
    {code_value_reveals, "Last Action Revealed Hidden Pieces", "The change of a hidden piece's value to revel it, can not be undone."},
    {code_hidden_change, "Last Action Revealed Hidden Pieces", "Changes in a piece's hidden value can not be undone."},
    {code_pool_deleted, "Last Action Delted a Pool", "Once deleted, a pool can not be brought back into the game."},
    {code_deck, "Last Action Involved Cards", "Card actions can not be undone."},
    {code_hand, "Last Action Involved Cards", "Card actions can not be undone."},
    {code_board_card, "Last Action Involved Cards", "Card actions can not be undone."},
    {code_los_reveal, "Last Action Was an Auto-Reveal", "Auto-Reveal actions can not be undone."},
    {code_pool_pick, "Last Action Was an Piece Selection", "The action of selecting a piece from a pool can not be undone."},
    {code_pool_return, "Last Action Was a Piece Return", "The action of returning a piece to a pool can not be undone."},
};

const char* undo_word(int code) {
  switch (code) {
    case code_move: return " Movement";
    case code_combat: return " Combat";
    case code_old_removal: case code_piece_removed: return " Remove Piece";
    case code_class_change: return " Flip/Change Class";
    case code_value_change: return " Value Change";
    case code_comment: return "n Add Comment";
    case code_class_deleted: return " Delete Class";
    default: return nullptr;
  }
}

// The pieces a move or a combat record lists: each with the side it is on
// (0 a moved piece or an attacker, 1 a defender).
void listed_pieces_of(const history_record& r, std::vector<std::pair<int, int>>& out) {
  const record_reader in(history_stream(), r);
  if (r.code == code_move) {
    const std::size_t n = static_cast<std::size_t>(in.get(move::piece_count));
    for (std::size_t i = 0; i < n; ++i) out.push_back({in.get(move::piece, i), 0});
  } else if (r.code == code_combat) {
    const std::size_t a = static_cast<std::size_t>(in.get(combat::attacker_count));
    const std::size_t d = static_cast<std::size_t>(in.get(combat::defender_count));
    for (std::size_t i = 0; i < a; ++i) out.push_back({in.get(combat::attacker, i), 0});
    for (std::size_t i = 0; i < d; ++i) out.push_back({in.get(combat::defender, i), 1});
  }
}

// A piece of the undone record followed back through the history, to the number it had
// when each earlier record was written.
struct followed_piece {
  int now = -1;            // its number in the piece array now
  bool followed = true;    // false once the walk has passed where the piece began
  int deck = -1;           // the deck it lay in there, when a later record says so; -1 none known
  bool in_hand = false;    // it lay in a hand there
  int hand_since = 0;      // while in a hand: the deck actions the walk had passed when it found it there
  std::uint8_t given = 0;  // the flags the undone record gave it
  std::uint8_t found = 0;  // of those, the ones an earlier record gave it
};

// The flag a record of the code gives a piece it lists on the side (0 a moved piece or an
// attacker, 1 a defender).
std::uint8_t flag_given(int code, int side) {
  return code == code_move ? flag_moved : side == 0 ? flag_attacked : flag_defended;
}

// The numbers the followed pieces had at the point the walk has reached, in a tree kept
// in order of number (a treap). An order change shifts a run of numbers by one and moves
// the record at one end of it to the other: the tree shifts the run in the tops of the
// branches it covers whole (the shift goes down only as far as a search passes), and
// takes out and puts back the one record when it is a followed piece's. So an order change
// costs a few steps down the tree however many followed pieces its run passes, where
// shifting each piece would cost a pass over all of them per order change, and a long
// history of order changes under a move of a thousand pieces many walks of the history.
class piece_numbers {
 public:
  // Each node is the followed piece of the same index; the numbers come in rising order.
  void build(const std::vector<int>& rising_numbers) {
    nodes_.clear();
    root_ = -1;
    for (const int number : rising_numbers) {
      const int i = static_cast<int>(nodes_.size());
      nodes_.push_back({number, 0, number, number, priority_of(i), -1, -1});
      root_ = join(root_, i);
    }
  }
  // The index of the piece with this number, or -1.
  int find(int number) {
    if (root_ < 0 || number < at(root_).lowest || number > at(root_).highest) return -1;
    for (int t = root_; t >= 0;) {
      push(t);
      const node& n = at(t);
      if (n.number == number) return t;
      t = number < n.number ? n.left : n.right;
    }
    return -1;
  }
  // Every number taken back through an order change that moved the record at `from` to
  // `to` (as number_before_order_change does one number). The pieces whose numbers it
  // takes past the largest number a record holds leave the tree; their indices are added
  // to `lost`.
  void undo_order_change(int from, int to, std::vector<int>& lost) {
    if (from == to) return;
    const int moved = take_out(to);
    if (from < to) shift_run(root_, from, to - 1, 1);  // the run from `from` up came down by one
    else shift_run(root_, to + 1, from, -1);          // the run up to `from` went up by one
    if (moved >= 0) put_in(moved, from);             // the record at `to` came from `from`
    if (std::max(from, to) <= history_largest_number) return;
    const auto [kept, past] = split(root_, history_largest_number + 1);
    root_ = kept;
    gather(past, lost);
  }

 private:
  struct node {
    int number;
    int shift;             // still to be added to every number below this node
    int lowest, highest;   // the numbers of its branch
    std::uint32_t priority;
    int left, right;
  };
  std::vector<node> nodes_;
  int root_ = -1;

  static std::uint32_t priority_of(int i) {
    std::uint32_t x = static_cast<std::uint32_t>(i) * 2654435761u + 0x9e3779b9u;
    x ^= x >> 16;
    x *= 0x85ebca6bu;
    x ^= x >> 13;
    return x;
  }
  node& at(int t) { return nodes_[static_cast<std::size_t>(t)]; }
  // The whole branch shifted.
  void shift(int t, int by) {
    if (t < 0) return;
    node& n = at(t);
    n.number += by;
    n.lowest += by;
    n.highest += by;
    n.shift += by;
  }
  void push(int t) {
    node& n = at(t);
    if (n.shift == 0) return;
    shift(n.left, n.shift);
    shift(n.right, n.shift);
    n.shift = 0;
  }
  // The branch's bounds from its node and its children.
  void pull(int t) {
    node& n = at(t);
    n.lowest = n.left >= 0 ? at(n.left).lowest : n.number;
    n.highest = n.right >= 0 ? at(n.right).highest : n.number;
  }
  // The numbers from `first` to `last` of the branch shifted: a branch inside the run whole
  // at its top, one across its ends node by node. Their order stays, for the number just
  // past the run's far end was taken out before.
  void shift_run(int t, int first, int last, int by) {
    if (t < 0 || at(t).highest < first || at(t).lowest > last) return;
    if (first <= at(t).lowest && at(t).highest <= last) {
      shift(t, by);
      return;
    }
    push(t);
    node& n = at(t);
    if (n.number >= first && n.number <= last) n.number += by;
    shift_run(n.left, first, last, by);
    shift_run(n.right, first, last, by);
    pull(t);
  }
  // The node with this number taken out of the tree, or -1 when there is none.
  int take_out(int number) {
    if (find(number) < 0) return -1;
    const auto [below, rest] = split(root_, number);
    const auto [one, above] = split(rest, number + 1);
    root_ = join(below, above);
    return one;
  }
  // A node taken out put back with the number.
  void put_in(int t, int number) {
    node& n = at(t);
    n = {number, 0, number, number, n.priority, -1, -1};
    const auto [below, above] = split(root_, number);
    root_ = join(join(below, t), above);
  }
  // The branch cut into the numbers below `number` and the others.
  std::pair<int, int> split(int t, int number) {
    if (t < 0) return {-1, -1};
    push(t);
    if (at(t).number < number) {
      const auto [low, high] = split(at(t).right, number);
      at(t).right = low;
      pull(t);
      return {t, high};
    }
    const auto [low, high] = split(at(t).left, number);
    at(t).left = high;
    pull(t);
    return {low, t};
  }
  // Two branches joined, every number of `low` below every number of `high`.
  int join(int low, int high) {
    if (low < 0) return high;
    if (high < 0) return low;
    if (at(low).priority > at(high).priority) {
      push(low);
      at(low).right = join(at(low).right, high);
      pull(low);
      return low;
    }
    push(high);
    at(high).left = join(low, at(high).left);
    pull(high);
    return high;
  }
  void gather(int t, std::vector<int>& out) {
    if (t < 0) return;
    out.push_back(t);
    gather(at(t).left, out);
    gather(at(t).right, out);
  }
};

// The pieces followed, found by their number at the point the walk has reached. A piece
// the walk has stopped following keeps its place in the tree, for its number stays its
// own through every order change before, and is found by none.
class followed_pieces {
 public:
  followed_pieces(int code, const std::vector<std::pair<int, int>>& listed_now) {
    std::vector<std::pair<int, int>> listed;
    for (const auto& [p, side] : listed_now)
      if (before_piece_end(p) && p <= history_largest_number) listed.push_back({p, side});
    std::sort(listed.begin(), listed.end());
    std::vector<int> numbers;
    for (const auto& [p, side] : listed) {
      if (numbers.empty() || numbers.back() != p) {
        numbers.push_back(p);
        pieces_.push_back({p});
      }
      pieces_.back().given |= flag_given(code, side);
    }
    numbers_.build(numbers);
    left_ = pieces_.size();
  }
  std::vector<followed_piece>& all() { return pieces_; }
  bool any_left() const { return left_ > 0; }
  // The piece followed that had this number, or null.
  followed_piece* numbered(int number) {
    const int i = numbers_.find(number);
    if (i < 0 || !pieces_[static_cast<std::size_t>(i)].followed) return nullptr;
    return &pieces_[static_cast<std::size_t>(i)];
  }
  // Every piece followed renumbered at once through an order change, back to before it.
  void undo_order_change(int from, int to) {
    lost_.clear();
    numbers_.undo_order_change(from, to, lost_);
    for (const int i : lost_) stop(pieces_[static_cast<std::size_t>(i)]);
  }
  // The walk has passed where the piece began, or where its number was lost.
  void stop(followed_piece& f) {
    if (!f.followed) return;
    f.followed = false;
    --left_;
  }
  // Where the piece lay at the point the walk has reached: in the deck (-1 in none known),
  // or in a hand, as a record that names it tells; `left_in` is where that record left it
  // (a deck, or one of the two places below). The pieces are listed by the deck each is
  // put in, so that a record of a whole deck passes the cards put there and not every
  // piece followed.
  static constexpr int left_on_board = -1, left_in_a_hand = -2;
  void lay(followed_piece& f, int deck, bool in_hand, int left_in) {
    if (f.in_hand && remade_while_dealt(left_in, f.hand_since)) {
      stop(f);
      return;
    }
    f.deck = deck;
    f.in_hand = in_hand;
    f.hand_since = deck_actions_;
    if (deck >= 0) in_deck_[deck].push_back(static_cast<int>(&f - pieces_.data()));
  }
  // A deck shuffled or made: the cards that lay in it have no number to follow before.
  void remake(int deck) {
    const auto listed = in_deck_.find(deck);
    if (listed != in_deck_.end()) {
      for (const int i : listed->second)
        if (followed_piece& f = pieces_[static_cast<std::size_t>(i)]; f.deck == deck) stop(f);
      in_deck_.erase(listed);
    }
    past_[deck].remade = ++deck_actions_;
  }
  void deal(int deck) { past_[deck].deals.push_back(++deck_actions_); }

 private:
  // A deal names no card, so a card found in a hand may have come there by any deal of
  // any deck since. The record that named the card last before tells which, by where it
  // left the card. Left in a deck, the card was dealt from it by one of the deck's deals
  // since, and it may have lain there at a shuffle or the making of the deck before the
  // latest of those deals: its number is lost then. Left in a hand, it stayed in hands (a
  // card leaves a hand only by a record that names it), where no shuffle touched it. Left
  // on the board, it cannot have come to a hand unnamed: the number was another card's,
  // when a deck dealt since was made or shuffled before its deal.
  bool remade_while_dealt(int left_in, int hand_since) const {
    if (left_in == left_in_a_hand) return false;
    const auto remade_after_a_deal = [hand_since](const deck_past& past) {
      const auto latest = std::upper_bound(past.deals.begin(), past.deals.end(), hand_since);
      return latest != past.deals.end() && *latest < past.remade;
    };
    if (left_in != left_on_board) {
      const auto past = past_.find(left_in);
      return past != past_.end() && remade_after_a_deal(past->second);
    }
    return std::any_of(past_.begin(), past_.end(), [&](const auto& deck) { return remade_after_a_deal(deck.second); });
  }

  std::vector<followed_piece> pieces_;
  piece_numbers numbers_;
  std::vector<int> lost_;
  std::size_t left_ = 0;
  // The pieces put in each deck, a piece put there again listed again: those that lay
  // elsewhere since are passed over.
  std::unordered_map<int, std::vector<int>> in_deck_;
  // Each deck's deals and the last shuffle or making of it the walk passed (the earliest),
  // each by the count of deck actions (deals, shuffles, makings) the walk had passed with
  // it, which rises as the walk goes back.
  struct deck_past {
    std::vector<int> deals;
    int remade = 0;
  };
  std::unordered_map<int, deck_past> past_;
  int deck_actions_ = 0;
};

// What a card record tells of where the card it names lay before it (the walk goes
// backwards): in a deck, in a hand or on the board; and where it left the card. A shuffle
// reorders a deck's cards among their records without saying which went where, so a card
// that lay in that deck has no number to follow before it; a new deck's cards begin with
// it.
void follow_through_card_record(const history_record& r, followed_pieces& pieces) {
  const record_reader in(history_stream(), r);
  if (r.code == code_deck) {
    const int deck = in.get(records::deck_head::deck), kind = in.get(records::deck_head::sub_kind);
    if (kind == records::deck_card_played::kind) {
      if (followed_piece* f = pieces.numbered(in.get(records::deck_card_played::card)))
        pieces.lay(*f, deck, false, followed_pieces::left_on_board);
      return;
    }
    if (kind == records::deck_shuffled::kind || kind == records::deck_added::kind) pieces.remake(deck);
    else if (kind == records::cards_dealt::kind) pieces.deal(deck);
    return;
  }
  int card = -1;
  int deck_before = -1;
  bool hand_before = false;
  int left_in = followed_pieces::left_in_a_hand;
  if (r.code == code_hand) {
    const int kind = in.get(records::hand_head::sub_kind);
    if (kind == records::hand_card_played::kind) {
      card = in.get(records::hand_card_played::card);
      hand_before = true;
      left_in = followed_pieces::left_on_board;
    } else if (kind != records::hand_added::kind) {
      card = in.get(records::hand_card_move::card);
      if (kind == records::hand_card_move::taken_from_deck) deck_before = in.get(records::hand_card_move::other);
      else hand_before = true;  // it came from this hand or another
      if (kind == records::hand_card_move::returned_to_deck) left_in = in.get(records::hand_card_move::other);
    }
  } else {
    card = in.get(records::board_card_head::card);  // put off the board, or flipped there
    const int kind = in.get(records::board_card_head::sub_kind);
    if (kind == records::board_card_removed::to_deck) left_in = in.get(records::board_card_removed::pool);
    else if (kind != records::board_card_removed::to_hand) left_in = followed_pieces::left_on_board;
  }
  if (followed_piece* f = pieces.numbered(card)) pieces.lay(*f, deck_before, hand_before, left_in);
}

// A field of a record's head, read where it lies: the walk back reads a field or two of a
// great many records.
int head_field(const history_record& r, record_field field) { return record_head_field(history_stream(), r, field); }

// The flags the undone record gave its pieces, as the records before `limit` give them:
// moved for every piece an earlier move lists, attacked or defended for every piece an
// earlier combat lists on that side. A flag the undone record did not give a piece (the
// defended flag of an attacker, say) stays as it is: it may come from before the history
// began, or a new turn may have cleared it since, and the history tells neither.
//
// Each record lists the pieces by their numbers when it was written, and the order
// changes since have renumbered them: the walk goes back from the undone record and takes
// each piece through every order change it passes, so that a flag goes to the piece that
// earned it and not to the one that holds its number now. A piece is followed back to
// where it was placed as a new piece (before that its number was another's) or to a
// shuffle of the deck it lay in. One walk for all the pieces of the undone record.
void restore_flags(const record_list& records, std::size_t limit, int code,
                   const std::vector<std::pair<int, int>>& listed_now) {
  followed_pieces pieces(code, listed_now);
  std::vector<std::pair<int, int>> listed;
  for (std::size_t i = records.size(); i-- > 0 && pieces.any_left();) {
    const history_record r = records[i];
    if (r.mark >= limit) continue;
    // A record is read only where its kind may name a followed piece: the others (comments,
    // value changes and the like) cost the walk no more than a look at their code.
    switch (r.code) {
      case code_order_change:
        pieces.undo_order_change(head_field(r, records::order_change::from), head_field(r, records::order_change::to));
        break;
      case code_old_removal: case code_piece_added: case code_piece_removed: {
        // Placed as a new piece, or gone from the game (the old removal, and a removal that
        // deleted): the number held another piece before.
        const bool removal = r.code == code_piece_removed;
        const bool new_or_deleted =
            r.code == code_old_removal || head_field(r, removal ? records::piece_removed::how : records::piece_added::mode) == 0;
        if (!new_or_deleted) break;
        if (followed_piece* f = pieces.numbered(head_field(r, removal ? records::piece_removed::piece : records::piece_added::piece)))
          pieces.stop(*f);
        break;
      }
      case code_deck: case code_hand: case code_board_card: follow_through_card_record(r, pieces); break;
      default:
        if (r.code != code) break;
        listed.clear();
        listed_pieces_of(r, listed);
        for (const auto& [p, side] : listed)
          if (followed_piece* f = pieces.numbered(p)) {
            pieces.lay(*f, -1, false, followed_pieces::left_on_board);  // it stood on the board
            if (f->followed) f->found |= flag_given(code, side);
          }
    }
  }
  for (const followed_piece& f : pieces.all()) {
    piece_struct& piece = piece_array[static_cast<std::size_t>(f.now)];
    piece.flags = static_cast<std::uint8_t>((piece.flags & ~f.given) | (f.found & f.given));
  }
}

// The pieces still on the board go back to the move's origin; a piece that has left the
// board since (a freed record, or one a pool holds) stays where it is. The origin is read
// as replay reads it: a record whose origin is no cell of the board moves nothing. True
// when a piece stayed out.
bool undo_move(const record_list& records, const history_record& r) {
  const int origin = record_reader(history_stream(), r).get(move::origin);
  if (!has_piece_count(origin)) {
    tell_record_goes("Undo Move Failed",
                     "The cell the pieces moved from is not on the board\n\rand they can not be moved back.", "move");
    return false;
  }
  int came_from = -1;
  bool stayed_out = false;
  std::vector<std::pair<int, int>> pieces;
  listed_pieces_of(r, pieces);
  for (const auto& [p, side] : pieces) {
    if (!before_piece_end(p)) continue;
    if (!stands_on_board(p)) {
      stayed_out = true;
      continue;
    }
    piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    came_from = piece.location;
    lower_hex_piece_count(piece.location);
    piece.location = origin;
    raise_hex_piece_count(origin);
  }
  // A freed record gets its flags back too: it keeps what its piece last held.
  restore_flags(records, r.mark, code_move, pieces);
  redraw(came_from);
  redraw(origin);
  return stayed_out;
}

// True when a piece of the combat has left the game since: its freed record gets its
// flags back all the same, as it keeps what its piece last held.
bool undo_combat(const record_list& records, const history_record& r) {
  std::vector<std::pair<int, int>> pieces;
  listed_pieces_of(r, pieces);
  restore_flags(records, r.mark, code_combat, pieces);
  return std::any_of(pieces.begin(), pieces.end(), [](const std::pair<int, int>& listed) {
    return before_piece_end(listed.first) && is_free_record(piece_array[static_cast<std::size_t>(listed.first)]);
  });
}

// What a removal record (old or new) holds of the piece it took off the board.
struct removal {
  int piece, class_index, cell, how, hidden;
  char name[history_name_bytes + 1];  // the recorded name and its zero
};

// The old removal has the layout of a placing with its mode (how) 0.
removal removal_of(const history_record& r) {
  const record_reader in(history_stream(), r);
  const bool old_form = r.code == code_old_removal;
  removal out{};
  out.hidden = in.get(old_form ? added::hidden : removed_rec::hidden);
  out.piece = in.get(old_form ? added::piece : removed_rec::piece);
  out.class_index = in.get(old_form ? added::piece_class : removed_rec::piece_class);
  out.cell = in.get(old_form ? added::location : removed_rec::location);
  out.how = in.get(old_form ? added::mode : removed_rec::how);
  const history_bytes name = in.bytes(old_form ? added::piece_name : removed_rec::piece_name);
  std::copy(name.begin(), name.end(), out.name);
  return out;
}

bool named_as_recorded(const piece_struct& piece, const removal& removed) {
  return std::strncmp(piece.name, removed.name, history_name_bytes) == 0;
}

// Takes a piece out of the pool or off the cell it stands in now; the cell it left, or -1.
int take_from_where_it_stands(piece_struct& piece) {
  if (in_a_pool(piece)) {
    piece.flags &= static_cast<std::uint8_t>(~flag_in_pool);
    lower_pool_count(piece.location);
    return -1;
  }
  lower_hex_piece_count(piece.location);
  return piece.location;
}

// The removed piece's own record, made ready to stand on the board again: it has left the
// game since (a deletion, its pool or class deleted) and the record still holds what the
// piece last held, for no new piece is given a record that the history names. A record
// that does not hold the recorded name and class (written so by an older version of the
// program) starts the piece afresh, with its class's values.
void make_piece_again(int p, const removal& removed) {
  piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
  if (named_as_recorded(piece, removed) && piece.class_index == removed.class_index) return;
  init_piece(p);
  piece.class_index = removed.class_index;
  std::memcpy(piece.name, removed.name, sizeof piece.name);
  const int c = removed.class_index;
  if (before_last_class_record(c) && !is_free_record(class_array[static_cast<std::size_t>(c)])) {
    const class_struct& k = class_array[static_cast<std::size_t>(c)];
    std::memcpy(piece.values, k.values, sizeof piece.values);
    std::memcpy(piece.value_kinds, k.value_kinds, sizeof piece.value_kinds);
  }
}

// A removal (old or new) taken back: the piece stands on its cell again, as it stood
// there. Its record is the piece's for as long as the history names it: in use, it holds
// the piece wherever it went since (into another pool, or onto the board again from a
// pool deleted since); free, the piece has left the game and is made again in it. A
// deleted piece never comes back by itself, and a record past the array is no piece's,
// nor one naming no class record: then the piece is not to be found and the box says so.
// The place it is brought back to is read as replay reads it: a cell of the board; a
// record that names none (the end or free mark, a pooled piece's mark, a number past the
// board) brings nothing back, and no such mark is ever written into a piece. Either way
// no piece changes, and the record goes.
void undo_removal(const history_record& r) {
  const removal removed = removal_of(r);
  const int p = removed.piece;
  if (!has_piece_count(removed.cell)) {
    tell_record_goes("Restore Piece Failed",
                     "The place the piece was removed from is not on the board\n\rand the piece can not be brought back.",
                     "removal");
    return;
  }
  const bool in_use = piece_in_game(p);
  if (!before_piece_end(p) || (in_use && removed.how == 0) || (!in_use && !before_class_end(removed.class_index))) {
    tell_record_goes("Restore Piece Failed",
                     "The removed piece can not be found in the game\n\rand can not be brought back.", "removal");
    return;
  }
  int left_cell = -1;
  if (in_use)
    left_cell = take_from_where_it_stands(piece_array[static_cast<std::size_t>(p)]);
  else
    make_piece_again(p, removed);
  piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
  piece.location = removed.cell;
  piece.flags &= static_cast<std::uint8_t>(~flag_in_pool);
  piece.hidden = static_cast<std::uint8_t>(removed.hidden);
  raise_hex_piece_count(removed.cell);
  redraw(left_cell);
  redraw(removed.cell);
}

// The group record a code-3 record at index `last` belongs to, or -1: the nearest group
// record before it, followed only by code-3 records up to this one, at most its total.
int group_of(const record_list& records, int last) {
  for (int i = last - 1; i >= 0; --i) {
    const history_record r = records[static_cast<std::size_t>(i)];
    if (r.code == code_group_placed) {
      const int total = record_reader(history_stream(), r).get(records::group_placed::total);
      return last - i <= total ? i : -1;
    }
    if (r.code != code_piece_added) return -1;
  }
  return -1;
}

// The placing that the last record (a code-3 record) ends: its code-3 records, from
// `first` to the last, and the group record before them when they are a group's.
struct last_placing {
  int group = -1;  // -1 for a single piece
  int first = 0;
};
last_placing last_placing_of(const record_list& records) {
  const int last = static_cast<int>(records.size()) - 1;
  const int group = group_of(records, last);
  return {group, group < 0 ? last : group + 1};
}

// Whether undo may put the piece back into the pool it was placed from: a force pool in
// use, and a piece that is no card.
bool pool_takes_back(int pool, const piece_struct& piece) { return is_force_pool(pool) && !is_card(piece); }

// Why a piece placed from a pool cannot go back into it. A pool deleted since (a free slot
// is one) or one the game does not hold has no place for it; a deck or a hand never takes
// a unit piece, nor a force pool a card, and a card goes back by a card action alone (no
// program writes such a placing, but a foreign file may).
enum class no_way_back {
  none,
  pool_deleted,
  no_such_pool,
  no_force_pool,
  piece_from_deck,
  piece_from_hand,
  card_from_force_pool,
  card_from_deck_or_hand,
};

no_way_back why_no_way_back(int pool, const piece_struct& piece) {
  if (pool_takes_back(pool, piece)) return no_way_back::none;
  if (pool == history_deleted_pool || (valid_pool(pool) && !pool_in_use(pool))) return no_way_back::pool_deleted;
  if (!valid_pool(pool)) return no_way_back::no_such_pool;
  if (is_card(piece)) {
    if (is_force_pool(pool)) return no_way_back::card_from_force_pool;
    return is_card_container(pool) ? no_way_back::card_from_deck_or_hand : no_way_back::no_force_pool;
  }
  if (is_deck(pool)) return no_way_back::piece_from_deck;
  if (is_hand(pool)) return no_way_back::piece_from_hand;
  return no_way_back::no_force_pool;
}

// The refusal's words, for a single piece and for a group.
struct no_way_back_text {
  no_way_back why;
  const char* single;
  const char* group;
};
constexpr no_way_back_text no_way_back_texts[] = {
    {no_way_back::pool_deleted,
     "The pool this piece was placed from has since been deleted,\n\rso the piece stays where it is and its placing "
     "can not be undone.",
     "A pool that pieces of this group were placed from has since been\n\rdeleted, so the pieces stay where they "
     "are and their placing\n\rcan not be undone."},
    {no_way_back::no_such_pool,
     "The pool this piece was placed from is not in the game,\n\rso the piece stays where it is and its placing can "
     "not be undone.",
     "A pool that pieces of this group were placed from is not in\n\rthe game, so the pieces stay where they are and "
     "their placing\n\rcan not be undone."},
    {no_way_back::no_force_pool,
     "The pool this piece was placed from is no force pool,\n\rso the piece stays where it is and its placing can not "
     "be undone.",
     "A pool that pieces of this group were placed from is no force\n\rpool, so the pieces stay where they are and "
     "their placing\n\rcan not be undone."},
    {no_way_back::piece_from_deck,
     "The deck this piece was placed from holds only cards,\n\rso the piece stays where it is and its placing can not "
     "be undone.",
     "A deck that pieces of this group were placed from holds only\n\rcards, so the pieces stay where they are and "
     "their placing\n\rcan not be undone."},
    {no_way_back::piece_from_hand,
     "The hand this piece was placed from holds only cards,\n\rso the piece stays where it is and its placing can not "
     "be undone.",
     "A hand that pieces of this group were placed from holds only\n\rcards, so the pieces stay where they are and "
     "their placing\n\rcan not be undone."},
    {no_way_back::card_from_force_pool,
     "The force pool this card was placed from holds no cards,\n\rso the card stays where it is and its placing can "
     "not be undone.",
     "A force pool that cards of this group were placed from holds\n\rno cards, so the pieces stay where they are and "
     "their placing\n\rcan not be undone."},
    {no_way_back::card_from_deck_or_hand,
     "This card was placed from a deck or a hand, and card actions\n\rcan not be undone, so the card stays where it "
     "is and its\n\rplacing can not be undone.",
     "Cards of this group were placed from a deck or a hand, and card\n\ractions can not be undone, so the pieces "
     "stay where they are\n\rand their placing can not be undone."},
};

// Why a piece of a code-3 record, taken from a pool and still in the game, cannot go back
// into it; none for a piece undo does put back (or one made on the board, or gone since).
no_way_back placed_piece_refused(const history_record& r) {
  const record_reader in(history_stream(), r);
  const int p = in.get(added::piece);
  if (in.get(added::mode) == 0 || !piece_in_game(p)) return no_way_back::none;
  return why_no_way_back(placing_pool(r), piece_array[static_cast<std::size_t>(p)]);
}

// Why the last placing cannot be undone, for its first piece that cannot go back into its
// pool; none when every piece can. Its undo is refused whole, for a group too: taken off
// the history, the placing would leave that piece where it stands with no record of how
// it came there, and replay would no longer show it, as it would no longer show the
// pieces of a class deleted with them.
no_way_back placing_refused(const record_list& records) {
  for (std::size_t i = static_cast<std::size_t>(last_placing_of(records).first); i < records.size(); ++i)
    if (const no_way_back why = placed_piece_refused(records[i]); why != no_way_back::none) return why;
  return no_way_back::none;
}

// The piece of a code-3 record taken back off its cell: into the pool it was taken from,
// or out of the game when it was made there. A piece no longer on the board (it left the
// game with its class since) stays as it is. True when a piece taken from a pool has left
// the game since. A placing from a pool deleted since is refused before it comes here.
bool remove_added_piece(const history_record& r) {
  const record_reader in(history_stream(), r);
  const int p = in.get(added::piece), mode = in.get(added::mode);
  const int pool = placing_pool(r);
  if (!before_piece_end(p)) return false;
  piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
  // Left the game since: a new piece is out of it as its undo would leave it; one taken
  // from a pool is not put back there, for a freed record never comes back by undo.
  if (is_free_record(piece)) return mode != 0;
  if (in_a_pool(piece) || !has_piece_count(piece.location)) return false;
  if (mode != 0 && (!pool_takes_back(pool, piece) || !raise_pool_count(pool))) return false;
  const int cell = piece.location;
  lower_hex_piece_count(cell);
  if (mode != 0) {
    piece.flags |= flag_in_pool;
    piece.location = pool;
    // Placing gave it the hidden state its owner places with; it lies in the pool as it
    // lay there before, when the placing noted how.
    const undo_note* note = note_of(r, p);
    if (note && note->value >= 0) piece.hidden = static_cast<std::uint8_t>(note->value);
  } else {
    mark_piece_free(piece);
  }
  redraw(cell);
  return false;
}

// A piece's value goes back into its record even when the piece has left the game
// since (true then): the freed record keeps what its piece last held.
bool undo_value_change(const history_record& r) {
  const record_reader in(history_stream(), r);
  const int scope = in.get(value_change::scope), slot = in.get(value_change::slot);
  const int index = in.get(value_change::index);
  if (slot > 7) return false;
  const std::uint8_t* before = in.bytes(value_change::before).data();
  const auto kind_before = static_cast<std::uint8_t>(in.get(value_change::kind_before));
  if (scope == 'U' || scope == 'u') {
    if (!before_piece_end(index)) return false;
    piece_struct& piece = piece_array[static_cast<std::size_t>(index)];
    std::memcpy(piece.values[slot], before, 4);
    piece.value_kinds[slot] = kind_before;
    redraw(piece.location);
    return is_free_record(piece);
  }
  if (!before_last_class_record(index)) return false;
  class_struct& k = class_array[static_cast<std::size_t>(index)];
  std::memcpy(k.values[slot], before, 4);
  k.value_kinds[slot] = kind_before;
  return false;
}

// The piece gets its class back, in its freed record too when it has left the game since
// (true then). A class that is no record of the class array is given to no piece.
bool undo_class_change(const history_record& r) {
  const record_reader in(history_stream(), r);
  const int p = in.get(records::class_change::piece), old_class = in.get(records::class_change::old_class);
  if (!before_piece_end(p)) {
    tell_record_goes("Undo Flip Failed",
                     "The changed piece can not be found in the game\n\rand can not be changed back.", "class change");
    return false;
  }
  if (!before_class_end(old_class)) {
    tell_record_goes("Undo Flip Failed",
                     "The class the piece had before is not in the game\n\rand the piece can not be changed back.",
                     "class change");
    return false;
  }
  piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
  piece.class_index = old_class;
  redraw(piece.location);
  return is_free_record(piece);
}

// Whether the history holds pieces of class c in play just before the record at `mark`
// that the game no longer holds: replay, which takes them off at the class's deletion,
// runs unseen up to there, and the game and the replay's values are put back. 1 yes, 0
// no, -1 when the history cannot be played that far (replay's box has said why).
int history_holds_pieces_of_class(int c, std::size_t mark) {
  const history_state_values replay_values = history_state;
  replay_start_mark = static_cast<std::int32_t>(mark);
  int found = -1;
  if (replay_begin()) {
    if (replay_fast_forward()) {
      found = 0;
      for (int p = 0; p < counted_piece_records() && found == 0; ++p) {
        const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
        if (is_free_record(piece) || piece.class_index != c) continue;
        const piece_struct* now = replay_parts::piece_now_in_game(p);
        if (!now || is_free_record(*now)) found = 1;
      }
    }
    replay_end();
  }
  history_state = replay_values;
  return found;
}

// A class deleted with pieces stays deleted: they are gone for good, and the history has
// to go on saying that they left with it, or replay would show them on. The deletion's
// note counts them; without one (the game was opened since) the history tells. 1 when
// it took pieces, 0 when not, -1 when the history cannot tell (replay's box said why).
int class_deleted_with_pieces(const history_record& r) {
  const int c = record_reader(history_stream(), r).get(records::class_deleted::deleted_class);
  if (const undo_note* note = note_of(r, c)) return note->value > 0 ? 1 : 0;
  const int found = history_holds_pieces_of_class(c, r.mark);
  // The history is played once: its answer stands beside the record as the deletion's
  // own note would, for the question before the undo and the undo itself.
  if (found >= 0) keep_undo_note(static_cast<int>(r.mark + history_payload_offset), c, found);
  return found;
}

void undo_class_deleted(const history_record& r) {
  const record_reader in(history_stream(), r);
  const int c = in.get(records::class_deleted::deleted_class), symbol = in.get(records::class_deleted::former_symbol);
  if (before_last_class_record(c) && is_free_record(class_array[static_cast<std::size_t>(c)]))
    class_array[static_cast<std::size_t>(c)].symbol = symbol;
  else
    error_box("Restore Piece Class Failed", "The piece class has already been overwritten\n\rand can not be restored");
}

// A comment written for a roll clears the roll's flag when it goes.
void undo_comment(const record_list& records, int last) {
  if (last < 1) return;
  const history_record before = records[static_cast<std::size_t>(last) - 1];
  if (before.code == code_die_roll && before.length > 0)
    history_buffer[record_reader(history_stream(), before).offset(records::die_roll::comment_flag)] = 0;
}

// Where a piece stands, as the order of a stack or of a pool's list knows it: a cell, or
// a pool. A pooled piece's location is its pool's index, so a cell and a pool may share
// a number and the in-pool flag tells them apart.
struct order_place {
  int location = -1;
  bool pooled = false;
  bool operator==(const order_place&) const = default;
};

// A freed record stands in no place: no run goes on through it.
order_place order_place_of(int p) {
  if (!piece_in_game(p)) return {};
  const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
  return {piece.location, in_a_pool(piece)};
}

// A card played onto the board from a deck or a hand goes to the end of the piece array,
// on top of its cell, and that order change is recorded right after the play: the two
// are one card action, which undo does not take back in halves.
bool played_card_order_change(const record_list& records, int i) {
  if (i < 1 || static_cast<std::size_t>(i) >= records.size()) return false;
  const history_record change = records[static_cast<std::size_t>(i)];
  const history_record play = records[static_cast<std::size_t>(i) - 1];
  if (change.code != code_order_change) return false;
  const record_reader in(history_stream(), play);
  int card = -1;
  if (play.code == code_deck && in.get(records::deck_head::sub_kind) == records::deck_card_played::kind)
    card = in.get(records::deck_card_played::card);
  else if (play.code == code_hand && in.get(records::hand_head::sub_kind) == records::hand_card_played::kind)
    card = in.get(records::hand_card_played::card);
  return card >= 0 && card == record_reader(history_stream(), change).get(records::order_change::from);
}

// A run of order changes in one place (one cell, or one pool), from the last back; the
// order change of a card play ends it.
void undo_order_changes(const record_list& records) {
  int i = static_cast<int>(records.size()) - 1;
  const auto undo_one = [](const history_record& r) {
    const record_reader in(history_stream(), r);
    const int from = in.get(records::order_change::from), to = in.get(records::order_change::to);
    move_piece_in_array(to, from, false);
    return order_place_of(from);
  };
  const order_place place = undo_one(records[static_cast<std::size_t>(i)]);
  std::size_t cut = records[static_cast<std::size_t>(i)].mark;
  for (--i; i >= 0; --i) {
    const history_record r = records[static_cast<std::size_t>(i)];
    if (r.code != code_order_change || played_card_order_change(records, i)) break;
    const int to = record_reader(history_stream(), r).get(records::order_change::to);
    if (!before_piece_end(to) || order_place_of(to) != place) break;
    undo_one(r);
    cut = r.mark;
  }
  cut_at(cut);
  if (!place.pooled) redraw(place.location);
}

}  // namespace

void keep_undo_note(int payload, int subject, int value, int pool) {
  if (payload < static_cast<int>(history_payload_offset) || static_cast<std::size_t>(payload) > history_buffer.size())
    return;
  const std::size_t mark = static_cast<std::size_t>(payload) - history_payload_offset;
  std::erase_if(undo_notes, [mark](const undo_note& n) { return n.mark >= mark; });
  undo_notes.push_back({mark, history_buffer[mark + history_code_offset], subject, value, pool});
}

int placing_pool(const history_record& record) {
  const record_reader in(history_stream(), record);
  const undo_note* note = note_of(record, in.get(added::piece));
  return note && note->pool != no_noted_pool ? note->pool : in.pool(added::pool);
}

bool undo_last_record_now() {
  bool whole = false;
  const record_list& records = all_records(whole);
  if (!whole || records.empty()) return false;
  const int last = static_cast<int>(records.size()) - 1;
  const history_record r = records.back();
  std::size_t cut = r.mark;
  bool stays_out = false;
  // The cells the undo changes are drawn again even when the whole view was drawn since
  // the last click on the map (a scroll, a Redraw, the view of the action just shown):
  // held back, they would keep showing the action undone.
  hex_redraw_suppressed = 0;
  switch (r.code) {
    case code_move: stays_out = undo_move(records, r); break;
    case code_combat: stays_out = undo_combat(records, r); break;
    case code_old_removal: case code_piece_removed: undo_removal(r); break;
    case code_piece_added: {
      if (placing_refused(records) != no_way_back::none) return false;
      const last_placing placing = last_placing_of(records);
      for (int i = placing.first; i <= last; ++i)
        stays_out = remove_added_piece(records[static_cast<std::size_t>(i)]) || stays_out;
      if (placing.group >= 0) cut = records[static_cast<std::size_t>(placing.group)].mark;
      break;
    }
    case code_class_change: stays_out = undo_class_change(r); break;
    case code_value_change: stays_out = undo_value_change(r); break;
    case code_comment: undo_comment(records, last); break;
    case code_class_deleted:
      if (class_deleted_with_pieces(r) != 0) return false;
      undo_class_deleted(r);
      break;
    case code_order_change:
      if (played_card_order_change(records, last)) return false;
      undo_order_changes(records);
      return true;
    default: return false;
  }
  cut_at(cut);
  if (stays_out) tell_pieces_stay_out();
  return true;
}

namespace {

// Says why the history's last action cannot be undone, when it cannot: the history is
// damaged or empty, or the action is one that is refused or unknown. False when it can.
bool refused_undo(const record_list& records, bool whole) {
  if (!whole) {
    report_replay_corruption();
    return true;
  }
  if (records.empty()) {
    error_box("Replay Empty", "There are no actions in the replay \n\rfile to be undone");
    return true;
  }
  int code = records.back().code;
  if (played_card_order_change(records, static_cast<int>(records.size()) - 1)) code = records[records.size() - 2].code;
  if (code == code_class_deleted) {
    const int with_pieces = class_deleted_with_pieces(records.back());
    if (with_pieces > 0)
      error_box("Last Action Deleted a Class",
                "The pieces deleted with this class are gone for good,\n\rand the class can not be brought back without them.");
    if (with_pieces != 0) return true;
  }
  if (code == code_piece_added) {
    const no_way_back why = placing_refused(records);
    for (const no_way_back_text& text : no_way_back_texts)
      if (text.why == why) {
        error_box("Piece Stays on the Board", last_placing_of(records).group < 0 ? text.single : text.group);
        return true;
      }
  }
  for (const refusal& refused : refusals)
    if (refused.code == code) {
      error_box(refused.caption, refused.text);
      return true;
    }
  if (code == code_order_change || code == code_piece_added || undo_word(code)) return false;
  error_box("Last Action Information",
            "The last action was a" + WString::format("n Unknown (Code=%d). ", code) + "The action can not be un-done.");
  return true;
}

// Undoes the last record now; should the history no longer let it (the view of the action
// ran the history again), the user is told why, as when undo began.
void undo_or_say_why() {
  if (undo_last_record_now()) return;
  bool whole = false;
  const record_list& records = all_records(whole);
  refused_undo(records, whole);
}

}  // namespace

void undo_last_action() {
  bool whole = false;
  // The list kept from walk to walk, not a copy: what is needed of it is taken before the
  // view and the undo walk the history again.
  const record_list& records = all_records(whole);
  if (refused_undo(records, whole)) return;
  const int code = records.back().code;
  const std::size_t mark = records.back().mark;
  if (code == code_order_change) {
    if (WMessageBox::show(main_window_owner(), "The last action was a sort order change.  Click OK to undo it.",
                          "Last Action Information", WMessageBox::OKCancel | WMessageBox::Question) != WMessageBox::IdOK)
      return;
    undo_or_say_why();
    return;
  }
  const char* word = undo_word(code);
  WString name;
  if (code == code_piece_added)
    name = last_placing_of(records).group < 0 ? "n Add Piece" : "n Add Multiple Pieces (all will be deleted)";
  else
    name = word;
  const int answer = WMessageBox::show(
      main_window_owner(),
      "The last action was a" + name +
          " command.\n\rDo you want to view this action before undoing it?\n\r\n\r(Select Yes to view the action first;  No "
          "to Undo now;  \n\ror Cancel to abort Undo)",
      "Last Action Information", WMessageBox::YesNoCancel | WMessageBox::Question);
  if (answer != WMessageBox::IdYes && answer != WMessageBox::IdNo) return;
  if (answer == WMessageBox::IdYes) {
    interaction_state_code& state = replay_interaction_state();
    const interaction_state_code state_before = state;
    const std::uint8_t delay_before = replay_delay;
    state = undo_preview;
    replay_delay = 18;
    replay_start_mark = static_cast<std::int32_t>(mark);
    start_replay();
    state = state_before;
    replay_delay = delay_before;
    if (WMessageBox::show(main_window_owner(), "Do you still want to undo this action?", "Undo Last Action",
                          WMessageBox::YesNo | WMessageBox::Question) != WMessageBox::IdYes)
      return;
  }
  undo_or_say_why();
}
