#pragma once
// The hex and piece information boxes under the map view. The hex box describes one cell
// (its label, place name, terrains, hexlines and hexsides), the piece box lists the pieces
// on it as the logged-on player may know them, under a count line. Both follow the mouse
// over the map view and are filled for a given cell after moves and placings; while
// pieces are cycled through, the piece box shows a banner instead.
//
// Each box is drawn into an image of its own size (its memory canvas); its paint only
// copies that image onto the window, so a repaint never works the contents out again.
// Filling a box does not show it: the caller presents it by running the box's paint (or
// by a repaint of the window), as the map's mouse move does after show_hover_info.
//
// What the player may see of a piece is asked in one place, list_hex_stack, through
// piece_visibility (data/visibility.h).

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/wcolor.h"
#include "platform/wevents.h"
#include "platform/wstring.h"

class WBitmap;
class WCanvas;
class WWindow;

// ---- what the boxes say (plain decisions) ---------------------------------------------

// The lines of the hex box for a cell of the board; an empty text is a line left out,
// except the primary terrain, which always has its line.
struct hex_info_texts {
  WString location;           // the cell's label
  WString place_name;         // its first place name, with the terrain of the name
  WString primary_terrain;    // with " (Elev:n)" when elevations are used
  WString secondary_terrain;  // with "  (Elev+n)" for a terrain that stands above the ground
  WString extra_terrains;     // joined by ", "
  WString hexlines;           // the line types through the cell, each once
  WString hexsides;           // the side features around the cell, each once
  friend bool operator==(const hex_info_texts&, const hex_info_texts&) = default;
};
hex_info_texts hex_info_for(std::int32_t cell);

// One listed piece and what the player may see of it (3 all, 2 its class, 1 a symbol).
struct listed_piece {
  std::int32_t piece;
  int visibility;
  friend bool operator==(const listed_piece&, const listed_piece&) = default;
};
// The pieces of a cell the piece box lists, in piece-array order: those on the cell,
// outside every pool, deck and hand, that the player may see at all; and how many of
// them are pieces and how many cards.
struct hex_stack_listing {
  std::vector<listed_piece> rows;
  int pieces = 0;
  int cards = 0;
};
hex_stack_listing list_hex_stack(std::int32_t cell);

// "(2 Pieces  +  1 Card)", "(1 Piece)", "(3 Cards)": the piece box's count line.
WString piece_count_line(int pieces, int cards);

// The texts of one row of the piece box.
struct piece_row_texts {
  bool moved = false;      // "M" in the active colour, else in the quiet one
  WString combat;          // "A" attacked (also when both), "D" defended, or ""
  WString hidden;          // "h" for a hidden state of 1, "H" for any other but 0, or ""
  WString name;            // the name column
  WString class_name;      // the class column
  WString piece_values;
  WString class_values;
  friend bool operator==(const piece_row_texts&, const piece_row_texts&) = default;
};
piece_row_texts piece_row_for(std::int32_t piece, int visibility);
// The same row without its value columns, for lists that show names only.
piece_row_texts piece_row_names(std::int32_t piece, int visibility);

// One value slot (0 to 7) as text by its kind, and all eight joined: slot 0's text, then
// "-" and the text of each later slot that has one ("0-5"; "-5" after an empty slot 0).
WString piece_value_text(std::int32_t piece, int slot);
WString class_value_text(std::int32_t class_index, int slot);
WString piece_values_text(std::int32_t piece);
WString class_values_text(std::int32_t class_index);

// The second line of the cycling banner: the piece's name, its class and the class's
// owner ("1st Foot Infantry (Red Army)"), with "  OFFMAP" for a piece in a pool, deck or
// hand.
WString cycling_banner_text(std::int32_t piece);

// The piece box's column starts (x0 to x3) for a box width.
struct piece_box_columns {
  int x0, x1, x2, x3;
  friend bool operator==(const piece_box_columns&, const piece_box_columns&) = default;
};
piece_box_columns piece_box_columns_for(int box_width);

// ---- filling and showing the boxes -------------------------------------------------------

// Makes the box's image again at the box's size, filled with the colour (the box's own
// background when the colour has no value), with its edge lines.
void clear_unit_info_box(WColor color = WColor());
void clear_hex_info_box(WColor color = WColor());

// The pointer is over a point of the map view (view pixels): when it is over another cell
// than last time, the boxes are filled for that cell and its pieces (cleared off the
// board). Nothing without a board. Presenting them is the caller's.
void show_hover_info(int x, int y);
// The next show_hover_info fills the boxes whatever cell it finds: after a zoom, a scroll
// that moves the cells under the pointer, or a game shown anew.
void forget_hover_cell();
// The cell the boxes were last filled for by show_hover_info; 63000 none.
std::int32_t hover_cell();

// Fill the hex box for a cell; fill the piece box for a cell (listed_pieces, in
// board/board_state.h, then holds the pieces it lists).
void show_hex_info(std::int32_t cell);
void show_hex_stack(std::int32_t cell);
// The piece box drawn for a listing: what show_hex_stack draws after list_hex_stack.
void draw_hex_stack(const hex_stack_listing& listing);

// The banner of a piece being cycled to, in the piece box, shown at once.
void show_cycling_banner(std::int32_t piece);

// Both boxes filled for a cell whose pieces have just changed under the pointer (a flip,
// a removal or a placing from the piece-action form) and shown at once, so that they need
// no mouse move to catch up; the cell becomes the hover cell. listed_pieces stays as it
// stands: the piece-action form, open meanwhile, works from its own list of the cell.
// Nothing for a cell off the board.
void show_changed_cell(std::int32_t cell);
// Both boxes filled for a cell as it now is (its pieces listed in listed_pieces) and
// shown at once, wherever the pointer is; the cell becomes the hover cell. Cleared for a
// cell off the board.
void show_cell_info(std::int32_t cell);
// Both boxes filled again for the cell they were last filled for, as it now is, over
// whatever was drawn into them since (the cycling banner), and shown at once; cleared when
// they were filled for no cell of the board. Forgetting the hover cell (a zoom, a scroll)
// does not forget the cell the boxes show.
void refill_info_boxes();
// The cell the boxes were last filled for; 63000 when they show none.
std::int32_t shown_info_cell();
// Both boxes blank white and painted, telling of no cell: the board view is cleared.
void blank_info_boxes();

// The boxes' paint: their image copied onto the window, made again first when the box's
// size has changed.
void paint_unit_info_box();
void paint_hex_info_box();

// The windows the boxes draw on, set by the main window (null for none).
void set_info_box_windows(WWindow* unit_box, WWindow* hex_box);
// The hex box's size now, when there is one: the preferences keep it for the next start.
std::optional<WSize> hex_info_box_size();

// The boxes' images as they stand (empty before the first clear).
const WBitmap& unit_info_image();
const WBitmap& hex_info_image();
// The memory canvas of the unit box, for those that draw their own notes into it.
WCanvas& unit_info_canvas();

// The boxes' images released and the hover cell forgotten; the windows stay.
void reset_info_boxes();
