#pragma once
// What the renderers of replay share (history/replay_render.cpp, history/card_replay.cpp,
// history/reveal_replay.cpp): the fields of a record's payload, the checks of indexes and
// cells, the piece information box, the marks and the blink.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "data/game_data.h"
#include "history/history_services.h"
#include "data/history_records.h"
#include "data/history_walk.h"
#include "platform/wcolor.h"
#include "platform/wstring.h"

namespace replay_parts {

inline const WColor dark_red(128, 0, 0), dark_green(0, 128, 0), dark_blue(0, 0, 128), white(255, 255, 255),
    olive(128, 128, 0), yellow(255, 255, 0), teal(0, 128, 128);

// An entry of the game palette as a colour.
WColor palette(int n);

// The fields of a record of the history, read by name (data/history_records.h); the walk
// has made sure they are all there.
record_reader fields_of(const history_record& record);
// A name's or a text's bytes as a text.
WString text_of(history_bytes bytes);

// The playback shows records (not the fast run).
bool showing();
// Room for the indexes: true when the record lies before the end record, or once the
// array was grown to hold it (the replay's arrays are put back afterwards); false for an
// index past the limits.
bool have_piece(int p);
bool have_class(int c);
// The game's record (of the game the replay set aside) that holds now the piece the
// replay's record p holds at this point of the playback: p followed through the order
// changes still to come. Null when no replay is in progress or the game holds no such
// record. A shuffle written without its order changes (in an older history) moves cards
// among their records unrecorded: then it is the card that took the record.
const piece_struct* piece_now_in_game(int p);
// By record of the replay's array, as many as it began with: the record its piece stands
// in at the history's end, followed through the order changes still to come (past the
// game's end record as well). Empty when no replay is in progress.
std::span<const int> records_at_history_end();
// The same as the history began, before any of its order changes.
std::span<const int> records_at_history_end_as_it_began();
// What the deals of a replay learnt of the history still to come, dropped when a replay
// begins or ends (history/card_replay.cpp).
void forget_cards_named_later();
// A card of a deck that a deal may have given away or kept, the replay cannot tell which,
// and that it holds in no pool meanwhile: the deck, until a later deal of that deck or a
// record naming the card settles where it went (-1 for none). Kept by record, through the
// order changes.
int deck_a_deal_left_open(int p);
void leave_open_after_deal(int p, int deck);
// One record of a list moved to another place, the records between shifting by one, as
// move_piece_in_array moves a piece record; nothing when either place is past the list.
void move_in_list(std::vector<int>& list, int from, int to);
// A piece-order change of the history applied to the replay's array, unrecorded, and to
// the links of its records to the game's.
void replay_order_change(int from, int to);
inline piece_struct& piece(int p) { return piece_array[static_cast<std::size_t>(p)]; }
inline class_struct& klass(int c) { return class_array[static_cast<std::size_t>(c)]; }
// The recorded location, unless it differs from the current one and is 0 or no cell.
int located(int p, int recorded);
// What the viewer may see of a piece: 0 for an index past the arrays or a class owned by
// nobody the game knows, else its visibility.
int piece_visible_in_replay(int p);
// A player byte of a piece action: the player's name, "Visitor" for any byte that names no
// player of the replay (where player_name, data/players.h, says "Unknown").
WString player_or_visitor(int byte);
// A pool record's name; "(Deleted)" for a pool deleted since (a free slot is one), "(Not
// in Game)" for a number past the pools.
WString pool_named(int pool);
// The piece box cleared to the background and written: the title, then the lines at 16,
// 28 and 43 pixels below the box's top.
void write_box(WColor background, WColor text, std::vector<WString> lines);
// The cells the next tick redraws without their marks.
void mark_cells(std::initializer_list<int> cells);
// The cell shown without its mark, then with it, twice; the added or removed piece left
// out of the first drawing of each pair, a group's cell drawn inverted instead.
void blink(int cell, int left_out, bool group);
// Scrolled into view and redrawn.
void show_cell(int cell);
// Redrawn where it stands, not scrolled to (the card records do not scroll). The
// playback draws the whole view before its first action, which holds back the redraw of
// single cells until a scroll: the hold is lifted, or the cell would keep its old look
// until some later action scrolled.
void redraw_cell_as_it_is(int cell);
// The piece as the marked selection (moving_pieces' first entry).
void select_piece(int p);

}  // namespace replay_parts

// ---- the renderers of history/card_replay.cpp and history/reveal_replay.cpp -----------

class control_replay_form;
enum class replay_step;

// Code 6: the roll shown in the dice form, with its comment when one follows; `end` is
// where the next record begins (behind the comment when it was taken with the roll).
replay_step render_die_roll(const history_record& record, std::size_t& end);
// Codes 11 and 12: the listed pieces revealed.
replay_step render_reveals(control_replay_form* form, const history_record& record);
// Codes 19 and 25: every piece's hidden state from the record; `end` moves on to the next
// mark when the list does not end at one.
replay_step render_auto_reveal(control_replay_form* form, const history_record& record, std::size_t& end);
// Codes 15, 16 and 17: cards moved between decks, hands and cells, or flipped.
replay_step render_card_action(control_replay_form* form, const history_record& record);
