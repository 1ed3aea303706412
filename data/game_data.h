#pragma once
// The game's records: piece classes, pieces and pools (force pools, card hands and card
// decks) in program-wide arrays. Each array ends with an end record; a record's index is
// its identity everywhere (files, history, lists, drawing), a freed record keeps its
// index and is reused in place, and the order of the piece array is the stacking order
// of each cell's pieces. An empty array means the game has none yet.

#include <cstdint>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/wstring.h"

inline constexpr std::int32_t class_end = 30000;     // symbol of the class end record
inline constexpr std::int32_t class_free = 30001;    // symbol of a free class slot
inline constexpr std::int32_t location_end = 63000;  // location of the piece end record
inline constexpr std::int32_t location_free = 63001; // location of a free piece record
inline constexpr std::int32_t location_in_pool_history = 63002;  // a pooled piece in the history header
inline constexpr std::int32_t pool_end = 30000;      // piece_count of the pool end record
inline constexpr std::int32_t pool_free = 30001;     // piece_count of a free pool slot
inline constexpr std::int32_t new_deck_state = 63000;  // deck_state of a new pool, its face-up bit clear
// The most pieces one pool holds: one more and its count would read as the end record (or
// a free slot), and every pool after it would be lost.
inline constexpr std::int32_t pool_piece_limit = pool_end - 1;
inline constexpr std::int32_t no_hidden_symbol = 30000;
inline constexpr int max_classes = 30000;
inline constexpr int max_pieces = 32000;
inline constexpr int max_placement_entries = 100;
inline constexpr std::uint8_t owner_all_players = 200;
inline constexpr std::uint8_t owner_no_players = 201;
inline constexpr std::uint8_t card_value_kind = 10;  // in the first kind byte: a card class or card
inline constexpr int record_name_length = 25;  // of a class or piece; the 26th byte is always 0

// Piece flags.
inline constexpr std::uint8_t flag_attacked = 1;
inline constexpr std::uint8_t flag_defended = 2;
inline constexpr std::uint8_t flag_moved = 4;
inline constexpr std::uint8_t flag_in_pool = 8;  // location is a pool index
inline constexpr std::uint8_t flag_on_top = 16;  // drawn on top of its cell's stack

// Value kinds of the eight value slots, as stored in the kind bytes.
inline constexpr std::uint8_t value_kind_none = 0;    // the slot holds no value
inline constexpr std::uint8_t value_kind_number = 1;  // a number in word bytes
inline constexpr std::uint8_t value_kind_text = 2;    // up to four characters
inline constexpr std::uint8_t value_kind_yes_no = 3;  // yes when the first byte is not 0

// Hidden states of a unit piece, as stored in its hidden byte (a card's byte is its face).
inline constexpr std::uint8_t not_hidden = 0;
inline constexpr std::uint8_t information_hidden = 1;  // the class is shown, the values are not
inline constexpr std::uint8_t fully_hidden = 2;

// How much of a piece the logged-on player may see (data/visibility.h): each level shows
// all that the levels below it show.
inline constexpr int visible_nothing = 0;
inline constexpr int visible_symbol = 1;  // a hidden or default symbol, or a face-down card
inline constexpr int visible_class = 2;   // the class, not the piece's own name and values
inline constexpr int visible_all = 3;

struct class_struct {
  std::int32_t symbol;            // unit symbol; 30000 end record, 30001 free slot
  char name[26];                  // up to 25 characters, the 26th byte always 0
  std::uint8_t values[8][4];
  std::uint8_t value_kinds[8];
  std::uint8_t owner;             // player; 200 all players, 201 none
  std::int32_t hidden_symbol;     // unit symbol for hidden pieces; 30000 none
  std::uint8_t facing_set;        // facing set index plus one; 0 none
};

struct piece_struct {
  char name[26];
  std::int32_t class_index;
  std::uint8_t values[8][4];
  std::uint8_t value_kinds[8];
  std::uint8_t hidden;            // a hidden state; for a card its face
  std::int32_t spare;             // kept in the game file, no meaning of its own
  std::int32_t location;          // a cell; a pool with flag_in_pool; 63000 end, 63001 free
  std::uint8_t flags;
  std::uint8_t facing;
};

// Where a piece is. Its location is a cell of the board or, with flag_in_pool, the index of
// the pool that holds it; a record in no place holds location_free (a removed piece) or
// location_end (the end record). A pool's index may equal a cell's: ask by the flag.
inline bool in_a_pool(const piece_struct& piece) { return (piece.flags & flag_in_pool) != 0; }
inline bool held_in_pool(const piece_struct& piece, std::int32_t pool) {
  return in_a_pool(piece) && piece.location == pool;
}
// Lying on the cell itself, not held by a pool whose index is the same number.
inline bool lies_on_cell(const piece_struct& piece, std::int32_t cell) {
  return !in_a_pool(piece) && piece.location == cell;
}
// Lying on a cell of the board (0 <= location < hex_count), in no pool.
bool on_a_cell(const piece_struct& piece);
// What a record holds, told by the record alone: a free record (a removed piece, a deleted
// class's slot) or the end record. Which records lie before the end record is asked below.
inline bool is_free_record(const piece_struct& piece) { return piece.location == location_free; }
inline bool is_end_record(const piece_struct& piece) { return piece.location == location_end; }
inline bool is_free_record(const class_struct& c) { return c.symbol == class_free; }
inline bool is_end_record(const class_struct& c) { return c.symbol == class_end; }
// The record no longer holds a piece: on no cell and in no pool. The rest of it stays as it
// was (the game file keeps it), and no cell's or pool's count changes.
inline void mark_piece_free(piece_struct& piece) {
  piece.location = location_free;
  piece.flags = static_cast<std::uint8_t>(piece.flags & ~flag_in_pool);
}

// A card is a piece whose first value kind says so; a card class likewise.
inline bool is_card(const piece_struct& piece) { return piece.value_kinds[0] == card_value_kind; }
inline bool is_card(const class_struct& c) { return c.value_kinds[0] == card_value_kind; }

struct pool_struct {
  char name[25];                  // a 25-character name has no zero end
  std::uint8_t kind;              // 0 or 1 force pool, 2 card hand, 3 card deck
  std::int32_t deck_state;        // kept by the cards; new_deck_state in a new pool
  std::int32_t piece_count;       // pieces held; 30000 end record, 30001 free slot
  std::uint8_t owner;             // player; 200 open to all, 201 hidden to all
};

// One entry of what is to be placed: how many pieces (-1 ends the list); the class of new
// pieces, or the piece picked from a pool (count 1); 1 when that pick was a random one.
struct placement_entry {
  std::int32_t count;
  std::int32_t item;
  std::uint8_t random_pick;
};

extern std::vector<class_struct> class_array;
extern std::vector<piece_struct> piece_array;
extern std::vector<pool_struct> pool_array;
extern std::int32_t piece_count;               // piece records before the end record
extern std::vector<placement_entry> placement_list;  // empty: no list
extern piece_struct piece_swap_slots[2];
extern char class_value_names[8][15];         // a 15-character name has no zero end
extern char piece_value_names[8][15];
extern std::uint8_t game_changed;             // the game has unsaved changes
extern std::uint8_t reserved_game_byte;       // kept in the saved game

// ---- which record an index names -------------------------------------------------
// Each array holds its records, free ones among them, then the end record. Three
// questions, from the widest: a record the array holds (the end record too); a record
// before the end record (a free one too), which a piece may name and the history may
// bring back; a piece or class in the game (before the end record and not free). The
// pieces' end is piece_count, the classes' the end record itself (class_records()).

// A record the array holds, whatever it holds: the end record too.
inline bool in_piece_array(int p) { return p >= 0 && static_cast<std::size_t>(p) < piece_array.size(); }
inline bool in_class_array(int c) { return c >= 0 && static_cast<std::size_t>(c) < class_array.size(); }
// That record, or null past the array.
inline piece_struct* piece_record(int p) { return in_piece_array(p) ? &piece_array[static_cast<std::size_t>(p)] : nullptr; }
inline class_struct* class_record(int c) { return in_class_array(c) ? &class_array[static_cast<std::size_t>(c)] : nullptr; }
// The class record a piece record names; null when either index lies past its array.
inline class_struct* class_of_piece(int p) {
  const piece_struct* piece = piece_record(p);
  return piece ? class_record(piece->class_index) : nullptr;
}
// A record before the end record, a free one too: for a piece, before piece_count and in
// the array; for a class, before the first end record.
inline bool before_piece_end(int p) { return p >= 0 && p < piece_count && in_piece_array(p); }
bool before_class_end(int c);
// A class record before the array's last record, with no walk to the end record: the same
// answer as before_class_end while the end record is the array's last and only one, as
// every array the game builds has it. The replay asks it of each record it plays, and it
// stays this question there, for a damaged history may write the end mark into a class
// record and so end the array early for before_class_end alone.
inline bool before_last_class_record(int c) { return c >= 0 && static_cast<std::size_t>(c) + 1 < class_array.size(); }
// A piece in the game: a record before piece_count that is not free.
inline bool piece_in_game(int p) { return before_piece_end(p) && !is_free_record(piece_array[static_cast<std::size_t>(p)]); }
// A class in the game, told by its record: one the array holds that is neither free nor an
// end record. The lists ask it of every class, so it walks to no end record.
inline bool class_in_game(int c) {
  const class_struct* k = class_record(c);
  return k && !is_free_record(*k) && !is_end_record(*k);
}
// The end records a new array ends with.
piece_struct piece_end_record();
class_struct class_end_record();

// A fixed-size text field as a text: up to its first zero byte or its size.
template <std::size_t N>
WString record_text(const char (&field)[N]) {
  std::size_t length = 0;
  while (length < N && field[length] != 0) ++length;
  return WString(field, length);
}
// Stores a text in a fixed-size field, cut to `bound` characters, zero-filled behind.
template <std::size_t N>
void set_record_text(char (&field)[N], const WString& text, std::size_t bound = N - 1) {
  std::memset(field, 0, N);
  std::memcpy(field, text.c_str(), std::min({text.length(), bound, N}));
}

// The text of one value slot by its kind ("" for no value or an unknown kind).
WString value_text(const std::uint8_t (&values)[8][4], const std::uint8_t (&kinds)[8], int slot);
// The text of a slot's four bytes read as `kind`: the number (1), "Yes" or "No" (3), else
// the characters before the first zero, whatever the kind (the replay shows any recorded
// value so).
WString slot_value_text(const std::uint8_t* v, int kind);

int add_class();
// After the class array was replaced as a whole (`former` the array before): the classes
// past its end that the history names are kept in their slots as free slots, with the
// owner, hidden symbol and name replay shows their pieces by, so that no class made later
// takes one while the history names it.
void keep_named_class_slots(const std::vector<class_struct>& former);
void init_class(int c);
int ensure_class_capacity(int c);
int delete_class(int c);
void open_class_form(int c);

int add_piece();
// add_piece for a caller making several pieces in a row: the records before
// first_unchecked are known to be in use, so the search for a free record starts there.
int add_piece_from(int first_unchecked);
void init_piece(int p);
int ensure_piece_capacity(int p);
void resize_piece_array(int p);
void open_edit_piece_form(int p);
void remove_piece_from_board(int p);
// Frees the piece's record, with no question and no history record: its cell's or its
// pool's count of pieces falls by one.
void free_piece_record(int p);
// Frees the records of every piece of the class, as its deletion takes them off the
// game: the number freed.
int free_pieces_of_class(int c);
void move_piece_in_array(int from, int to, bool record);
// The number a record has after move_piece_in_array(from, to), given its number before;
// and its number before, given its number after.
inline int number_after_order_change(int before, int from, int to) {
  if (before == from) return to;
  if (from < to && before > from && before <= to) return before - 1;
  if (to < from && before >= to && before < from) return before + 1;
  return before;
}
inline int number_before_order_change(int after, int from, int to) {
  if (after == to) return from;
  if (from < to && after >= from && after < to) return after + 1;
  if (to < from && after > to && after <= from) return after - 1;
  return after;
}
// Moves the pieces, in the order given, to the end of the piece array, each move recorded
// as a piece-order change (a piece already last neither moves nor is recorded); -1
// entries are passed over. The array's end is the one a save keeps (piece_records_saved).
void move_pieces_to_array_end(std::vector<int> order);
// The piece records a save writes: all before the end record but the free ones at the
// array's end past every record the action history names (a placing undone, pieces
// deleted unrecorded). Nothing can bring a piece back into those, and a game saved and
// opened again holds every record before them in its place, free ones too. What writes
// where the array ends into the history (an order change to the array's end, the header
// of a history begun anew, an auto-reveal's list of every record) takes this end, so
// that it writes the same whether or not the game was saved and opened in between.
int piece_records_saved();
void bring_class_to_top();
// In every cell: the pieces of the class are drawn on top; a cell without one keeps only
// its last marked piece of another class.
void mark_class_on_top(int class_index);

// The piece records before the end record as the array holds them, whatever piece_count says.
int piece_records_before_end();
// Calls visit(index) for each piece in the game, in array order: every record before the
// end record but the free ones. A free record (a removed piece, or one whose class or pool
// was deleted) keeps its name, class and values for the history, but it is no piece: no
// list, count, search or printout may show it, whatever its class slot holds now.
template <class Visit>
void for_each_piece_in_game(Visit&& visit) {
  const int records = piece_records_before_end();
  for (int p = 0; p < records; ++p)
    if (!is_free_record(piece_array[static_cast<std::size_t>(p)])) visit(p);
}
// The piece records before piece_count that the array holds (the records before_piece_end takes).
int counted_piece_records();
// piece_count made again after the piece array was replaced or changed as a whole: every
// record but the array's last, taken for the end record (none for an empty array); or
// every record before the first end record the array holds.
void count_pieces_to_array_end();
void count_pieces_to_end_record();
// The pool records before the end record (force pools, card hands and decks alike).
int pool_records();
// The class records before the end record, free slots among them.
int class_records();
// The free class slots a new class may take: those of deleted classes the history no
// longer names (add_class passes over the others).
int reusable_class_slots();
// A pool record before the end record.
bool valid_pool(int pool);

// Whether `more` pieces fit into the pool without passing pool_piece_limit; when they do
// not, the notice "Pool Full" says so (nothing for a record that is no pool).
bool check_pool_room(int pool, int more = 1);

// The first free slot, else a new record grown before the end record (append_pool); -1
// after its box when the array cannot grow.
int add_pool();
// Always a new record before the end record, count 0, free slots left as they are.
int append_pool();
// The two pool records trade places; the pieces each one holds go with it.
void swap_pool_records(int a, int b);

// The entries of placement_list before its end entry, at most its limit.
int placement_entries();
int add_selection_entry();
int count_selected_in_pool(int pool);
bool find_selected_piece(int p);

WString piece_list_text(int p);
WString piece_pool_list_text(int p);

// The per-cell piece counts made again from the pieces: one for each piece on a cell of
// the board (not in a pool).
void rebuild_hex_piece_counts();
// Each pool's count of pieces made again from the pieces it holds; a free pool slot stays
// free.
void rebuild_pool_piece_counts();

void free_symbol_data();
void free_board_data();
void free_game_data();
void reset_game_data();
