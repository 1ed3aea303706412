#pragma once
// The pieces that lie on one cell: which ones the logged-on player sees and in which
// order, where each symbol goes in the cell, when a stack symbol stands for several,
// and the dots, facing marks and cards drawn with them.
//
// drawn_pieces (board/board_state.h) describes the cell drawn last: per piece its
// index, the symbol shown, the slot it was drawn in and its visibility.
//
// Slots: 0 the single position of a cell; 1 to 4 the quarters (upper left, upper right,
// lower left, lower right); NM (two digits) position N of the layout for M symbols: 11;
// 12, 22; 13, 23, 33; 14, 24, 34, 44. A slot of 200 reads as 0.

#include <array>
#include <cstdint>
#include <optional>

#include "board/board_render.h"
#include "board/board_state.h"
#include "platform/wevents.h"

class WCanvas;

// Where the unit symbol placed last was put (left, top, width, height); its status dots
// and selection marks are drawn inside it.
extern WRect symbol_draw_rect;

// What a symbols_per_hex value (one per zoom level, data/preferences.h) means.
struct hex_layout {
  int max_symbols = 1;      // symbols that fit in a cell: 1 or 4
  int first_slot = 0;       // 0, or 1 in the four-symbol layouts
  bool stack_over = false;  // the stack symbol is drawn over the pieces, in slot 0
  bool corner_slot = true;  // slot 0 centred in the square, a larger symbol from the
                            // top-left corner; else centred on the cell's centre
};
// 1, 4, 101, 104, 200 and 201; any other value is taken as 1. Asked for every symbol a
// redraw draws, so made where it is asked.
constexpr hex_layout layout_of(int symbols_per_hex_value) {
  switch (symbols_per_hex_value) {
    case 4: return {4, 1, false, false};
    case 101: return {1, 0, true, true};
    case 104: return {4, 1, true, false};
    case 200: return {1, 0, false, false};
    case 201: return {1, 0, true, false};
    default: return {1, 0, false, true};
  }
}

// The pieces of a cell that the logged-on player sees, from the bottom of the stack to
// its top: the pieces drawn on top follow the others, each group from the last piece of
// the array to the first. Pieces in a pool, cards, hidden markers or pieces (by
// show_pieces_markers), pieces the player does not see at all and pieces whose class is
// not in the class array are left out, as is a piece piece_left_out_scope leaves out; the
// list stops at drawn_piece_count and at drawn_pieces_limit. Slots are left at -1. An entry of piece -1 follows the last one
// when there is room; the entries past it are not set.
struct hex_piece_list {
  std::array<drawn_piece_entry, drawn_pieces_limit> entries;
  int count = 0;
  bool has_cards = false;  // cards lie on the cell (drawn apart from the pieces)
};
hex_piece_list collect_hex_pieces(std::int32_t hex);

// One symbol to draw in a cell: a piece's (entry its drawn_pieces entry) or the stack
// symbol (entry -1).
struct placed_symbol {
  std::int32_t symbol;
  std::int32_t slot;
  int entry;
  friend bool operator==(const placed_symbol&, const placed_symbol&) = default;
};
// Where every symbol of a cell goes, in drawing order, and the slot each of the `count`
// entries records (-1 for an entry without a symbol, which takes no place).
struct hex_piece_plan {
  std::array<placed_symbol, drawn_pieces_limit + 1> symbols;
  int count = 0;
  std::array<std::int32_t, drawn_pieces_limit> entry_slots;
};
// The symbols of `count` collected entries in a layout. stack_symbol is the symbol
// chosen for the surplus when the layout has fewer places than entries, -1 for none.
hex_piece_plan plan_hex_pieces(const drawn_piece_entry* entries, int count, const hex_layout& layout,
                               std::int32_t stack_symbol);

// Everything draw_hex_pieces decides for a cell at the current zoom level: it collects
// the cell's pieces into drawn_pieces, sets max_symbols_in_hex, chooses the stack
// symbol and records each entry's slot. has_cards as in hex_piece_list.
hex_piece_plan decide_hex_pieces(std::int32_t hex, bool* has_cards = nullptr);

// A unit symbol's offset from its cell's top-left corner in a slot: w and h the symbol's
// size, s the square symbol size, layout the symbols_per_hex value; with compressed hexes
// a fifth of the cell at the grid's pointed sides stays free.
WPoint symbol_offset_in_slot(int w, int h, int slot, int s, int layout, bool compressed, int grid);

// Sets symbol_draw_rect for a unit symbol in a slot of the cell at (x, y) at the current
// zoom level; false, leaving it alone, for a symbol outside the loaded set or one with
// no size.
bool place_symbol_rect(std::int32_t symbol, std::int32_t slot, int x, int y);
// The rectangle place_symbol_rect would set, symbol_draw_rect left alone.
std::optional<WRect> symbol_rect_in_slot(std::int32_t symbol, std::int32_t slot, int x, int y);

// Places and draws one unit symbol: through its mask (AND the mask, then OR the symbol)
// when its mask number names a mask symbol, else copied as it is. False, drawing
// nothing, when place_symbol_rect refuses it.
bool draw_unit_symbol(std::int32_t symbol, std::int32_t slot, int x, int y, WCanvas& canvas);

// The card symbol a card piece shows at a zoom level: its deck (card-set number) and
// its rectangle in the deck's card bitmap. Face down, the deck's back class gives the
// symbol; a card flipped to a class of pieces shows face down the back its class lends
// it (face_down_card_set, data/card_pictures.h). Nothing for a piece that is not a card,
// a face-up card of a class of pieces, or one that names no symbol of a loaded set.
struct card_symbol_source {
  int deck;
  WRect rect;
  friend bool operator==(const card_symbol_source&, const card_symbol_source&) = default;
};
std::optional<card_symbol_source> card_symbol_of(std::int32_t piece, int zoom);
// The unit symbol a card shows face up once flipped to a class of pieces: that class's
// symbol, for every viewer alike (a card's face byte decides what anybody sees of it).
// -1 for a card of a card class, a face-down card, or a piece that is no card.
std::int32_t card_unit_symbol(std::int32_t piece);
// Draws one card at the cell's top-left corner (x, y), its picture from its card set;
// one showing a unit symbol (card_unit_symbol) is placed as a piece lying alone in the
// cell is. `unused` is ignored.
void draw_card_symbol(std::int32_t piece, int unused, int x, int y, WCanvas& canvas);

// While one lives, the cell drawing draws the card over the other cards of its cell,
// whichever place it holds in the piece array (elsewhere the later cards of the array
// cover the earlier ones): the order of the drawing, not of the game. A piece that is no
// card or lies on no cell changes nothing. The card before it is asked again on its end.
class card_on_top_scope {
 public:
  explicit card_on_top_scope(std::int32_t card);
  ~card_on_top_scope();
  card_on_top_scope(const card_on_top_scope&) = delete;
  card_on_top_scope& operator=(const card_on_top_scope&) = delete;

 private:
  std::int32_t before_;
};

// While one lives, the cell drawing draws the piece's cell as though the piece lay on no
// cell: the pieces listed, their slots, the stack symbol, the dots and the cards are those
// of the cell without it, and a cell it lies on alone is drawn with no pieces. The order of
// the drawing, not of the game: the piece keeps its place and its cell its count. A piece
// that lies on no cell, -1 or a record past the pieces changes nothing. The piece left out
// before it is left out again on its end.
class piece_left_out_scope {
 public:
  explicit piece_left_out_scope(std::int32_t piece);
  ~piece_left_out_scope();
  piece_left_out_scope(const piece_left_out_scope&) = delete;
  piece_left_out_scope& operator=(const piece_left_out_scope&) = delete;

 private:
  std::int32_t before_;
};
// The pieces the cell drawing counts on a cell: its piece count, less the piece a
// piece_left_out_scope leaves out when that piece lies there; 0 for a cell with no count.
int drawn_piece_count(std::int32_t hex);

// Draws the cell's pieces with the cell's top-left corner at (x, y).
void draw_hex_pieces(std::int32_t hex, int x, int y, WCanvas& canvas);
// Draws them as draw_hex_pieces does, changing no program-wide value (drawn_pieces,
// max_symbols_in_hex, symbol_draw_rect): cells may be drawn so on several threads at
// once, each on a canvas of its own, while nothing changes the game.
void draw_cell_pieces_apart(std::int32_t hex, int x, int y, WCanvas& canvas);
// Draws the facing mark of a piece whose symbol was drawn in the slot of the cell at
// (x, y). The marks are the pieces' own (pieces/facing.h), handed to the board at
// start-up; until then, and with null, the pieces are drawn without them.
using facing_mark_drawer = void (*)(int piece, int x, int y, int class_index, int slot, WCanvas& canvas);
void link_facing_marks(facing_mark_drawer draw);

// The cells a redraw of one cell covers: the cell with the neighbours its symbols can
// reach, at least 4 by 4 cells, starting up and left of it (further in the centred
// layouts, whose symbols spread both ways).
cell_region redraw_hex_area(std::int32_t hex);
// Redraws a cell and its surroundings through the region redraw: redraw_hex on the back
// map while compose_in_back_map is set, else on the view. Nothing while
// hex_redraw_suppressed is set or for a cell off the board.
void redraw_hex(std::int32_t hex);
void redraw_hex_on(std::int32_t hex, WCanvas& canvas);

// Redraws a cell and inverts its symbol-size square (the cell's position goes to
// hex_draw_pos). Given the back map or the view window, the square is inverted in the
// saved view, which is then shown: the inverted cell is what the view shows until the
// cell is drawn again. Any other canvas is inverted itself. highlight_hex gives the back
// map or the view, as redraw_hex.
void highlight_hex(std::int32_t hex);
void draw_hex_inverted(std::int32_t hex, WCanvas& canvas);

// Draws the cell's pieces at its place in the view and inverts every piece of the
// moving-pieces list among them.
void draw_hex_pieces_marked(std::int32_t hex, WCanvas& canvas);
// Draws one piece's symbol in a slot of the cell at (x, y), with its dots, and inverts
// its rectangle; when regions are not composed in the back map (drawing goes straight
// onto the view), the rectangle is also copied from the canvas into the saved view,
// which is then shown.
void highlight_piece_symbol(std::int32_t piece, std::int32_t slot, int x, int y, WCanvas& canvas);

// While one lives, the cell drawing finds each cell's pieces in an index built once
// from the piece array instead of walking the whole array for every cell: hold one
// around a redraw of many cells. Pieces must not change while it lives.
class hex_piece_index_scope {
 public:
  hex_piece_index_scope();
  ~hex_piece_index_scope();
  hex_piece_index_scope(const hex_piece_index_scope&) = delete;
  hex_piece_index_scope& operator=(const hex_piece_index_scope&) = delete;
};
