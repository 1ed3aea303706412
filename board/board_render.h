#pragma once
// Drawing the board. The map view is never drawn cell by cell on screen: a rectangle of
// cells is composed layer by layer in an off-screen bitmap, the back map (background,
// base bitmaps, the eight terrain layers in the board's layer order, pieces, and the
// marks of the interaction going on, board/interaction_marks.h), copied
// into a second off-screen image of the whole view, the saved view, and the saved view
// is copied onto the window. The same drawing makes the whole-board picture.
//
// The drawing reads the board (data/board_data.h), the loaded symbol set
// (data/symbol_data.h), the display preferences (data/preferences.h) and the view
// state (board/board_state.h). Every number it takes from them (symbols, mask numbers,
// line kinds, cells of the lists) is checked before use: what names nothing draws nothing.
//
// draw_board_view() (declared in board/board_state.h) is the full redraw of the view.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/board_state.h"
#include "data/board_data.h"
#include "data/preferences.h"
#include "platform/wbitmap.h"
#include "platform/wcanvas.h"

class prog_bar;

// The map view window's canvas, bound anew by the main window on each paint; null while
// there is no view window (drawing then ends in the saved view).
extern WCanvas* view_canvas;

// The saved view (view_width by view_height) and the back map (1.5 times the view each
// way, at least 600 by 400), made by create_view_buffers.
extern std::unique_ptr<WCanvas> saved_view_canvas, back_map_canvas;
extern WBitmap saved_view_bitmap, back_map_bitmap;
extern std::uint8_t view_buffers_ready;    // create_view_buffers has run (even when it failed)
extern std::uint8_t compose_in_back_map;   // regions are composed in the back map
extern std::uint8_t hex_redraw_suppressed; // set by every full redraw; single-cell redraws then wait
extern prog_bar* drawing_progress;         // the progress window of a large region redraw, or null

// Regions of more cells than this show a progress window while they draw.
inline constexpr int progress_cell_limit = 1500;
// The colour of an empty view: the dialog face colour.
inline constexpr WColor dialog_face_color{240, 240, 240};
// The background of most forms: the preferences' form colour, else the dialog face colour.
inline WColor form_face_color() { return form_back_color.valid ? form_back_color : dialog_face_color; }

// Creates the two memory canvases and their bitmaps for the current view size.
void create_view_buffers();
// Fills the saved view with the dialog face colour and shows it.
void clear_board_view();
// Copies the saved view onto the view window.
void present_saved_view();

// Redraws a rectangle of cells starting at a cell: composed in the back map, then copied
// into the saved view and onto the window, or with `direct` onto `target` only. `mode`
// is handed on and not used. A region whose copy would cover the whole saved view (and
// goes there) is composed on the saved view itself, with the same pixels.
void redraw_region(std::int32_t start, int rows, int columns, int mode, bool direct, WCanvas* target);
// Composes the view's region in the back map, as a full redraw would, and copies it
// nowhere: the composed picture a screenshot saves.
void compose_view_in_back_map();
// How many regions have been composed on several threads (platform/work_bands.h) since
// the program started: large regions are, with the pixels one thread gives.
std::uint64_t compositions_on_threads();
// Lets go of what the drawing kept of the pictures it drew from: the lists of the last
// composition, which hold those pictures (sharing their pixels), and the ground kept
// between redraws. The next redraw draws everything again. For a game whose pictures are
// let go while another game opens.
void forget_drawn_pictures();
// Draws a rectangle of cells (one more row and column than asked, clipped to the board)
// onto the canvas at their positions relative to view_origin_hex.
void draw_hex_region(std::int32_t start, int rows, int columns, int mode, WCanvas& canvas);

// draw_hex_region without the pieces: the ground under them. With names_from_beyond the
// place names of cells outside the region whose text reaches into the canvas are drawn
// too, in their turn among the region's names.
void draw_hex_ground(std::int32_t start, int rows, int columns, bool names_from_beyond, WCanvas& canvas);
// draw_hex_region with the ground copied from the kept ground tiles (board/ground_cache.h)
// where they serve, drawing the missing tiles first when asked to. With `show_on`, what
// is composed may also be copied onto it (from the canvas's bitmap, at the same place) as
// it is done; true when it was, all of it.
bool compose_hex_region(std::int32_t start, int rows, int columns, int mode, bool draw_missing_tiles, WCanvas& canvas,
                        WCanvas* show_on = nullptr);

// The layers. x and y are the cell's top-left corner on the canvas.
void draw_terrain_symbol(std::int32_t symbol, int x, int y, WCanvas& canvas);
void draw_terrain_overlay(std::int32_t symbol, int x, int y, WCanvas& canvas);
void draw_placename_symbols(std::int32_t hex, int x, int y, WCanvas& canvas);
void draw_extra_terrains(std::int32_t hex, int x, int y, WCanvas& canvas);
void draw_placename_text(std::int32_t hex, int x, int y, WCanvas& canvas);
// x or y of -1: the cell's own view position.
void draw_hexlines(std::int32_t hex, int x, int y, WCanvas& canvas);
void draw_hexsides(std::int32_t hex, int x, int y, WCanvas& canvas);
// A line of a hexline type: style 1 solid, 2 dotted, 3 dash-dot, 4 dashed, 5 dash-dot-dot;
// a patterned line wider than one pixel is drawn as that many one-pixel lines.
void draw_feature_line(WPoint from, WPoint to, WColor color, int style, int width, WCanvas& canvas);

// The whole board at the current zoom level into a new bitmap of (map_columns + 2) by
// (map_rows + 2) cells, bound to the target canvas. 1 on success; 0 after a box.
int render_whole_board(WCanvas& target, WBitmap& bitmap);

// ---- decisions the drawing takes, open to tests -----------------------------------------

// A rectangle of cells: its first cell and its size.
struct cell_region {
  std::int32_t start = 0;
  int rows = 0, columns = 0;
  friend bool operator==(const cell_region&, const cell_region&) = default;
};
// A region widened for a redraw: up to two cells up and left (fewer at the board's edge),
// then two more on the right and bottom, so that symbols reaching in from neighbours are
// drawn too.
cell_region widen_region(const cell_region& region);
// The rectangle draw_hex_region draws: one more row and column, clipped to the board.
cell_region clipped_region(const cell_region& region);
// Whether a layer (0 to 7) is drawn at the current zoom level with the fast-draw switch.
bool layer_drawn_fast(int layer);
// The hexline type a kind byte names, or null when it names none.
const hexline_type_struct* hexline_type_of(int kind);
// A game_palette entry as a colour; an index outside the palette gives entry 0.
WColor palette_color(std::int32_t index);
// The offsets of the one-pixel lines of a patterned line of a width: 0, 1 ... width/2 - 1,
// then -1, -2 ... -(width - width/2).
std::vector<int> feature_line_offsets(int width);
// The segment a side bit of a hexside draws in a cell at (x, y) of symbol size s.
struct segment {
  WPoint from, to;
  friend bool operator==(const segment&, const segment&) = default;
};
segment hexside_segment(int side_bit, int x, int y, int s, bool slanted, bool compressed);
// The end points of the spokes a hexline record draws from the cell's centre, in the
// order they are drawn (x, y the cell's corner, s the symbol size, outline its points).
std::vector<WPoint> hexline_spoke_ends(const std::uint8_t (&directions)[2], int x, int y, int s,
                                       const std::array<WPoint, 12>& outline);
// The font descriptor of a place name: "10.Arial.Bold".
WString placename_font_descriptor(int size, std::uint8_t font);
// Where a place name's text goes: its box and alignment, or nothing for position code 0
// or above 9. chars is the number of characters, n the text size, s the symbol size.
struct text_placement {
  WRect box;
  unsigned align = 0;
  friend bool operator==(const text_placement&, const text_placement&) = default;
};
std::optional<text_placement> placename_text_placement(int code, int x, int y, int s, int chars, int n);
// The tiles of the whole-board picture for a back map of a size: each a region to draw
// (its origin the widened tile start) and the block to copy from the back map into the
// picture. Columns and rows per tile are at least one, whatever the cell size.
struct board_tile {
  cell_region drawn;
  WPoint copy_from;
  WRect copy_to;
  friend bool operator==(const board_tile&, const board_tile&) = default;
};
std::vector<board_tile> whole_board_tiles(int back_width, int back_height);
// The size of bitmap the tiles need: the back map's, or more for cells too large for it.
WSize whole_board_tile_bitmap_size(int back_width, int back_height);
