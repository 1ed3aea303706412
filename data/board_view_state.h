#pragma once
// The board view's program-wide values: the zoom level, the cell at the view's top left
// and the scroll steps are kept in the board and game files, so they live with the records
// the file formats read; the board drawing keeps its lists of the cell drawn last here too.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "data/stack_defs.h"
#include "platform/wevents.h"

inline constexpr int drawn_pieces_limit = 100;
inline constexpr int listed_pieces_limit = 1000;

// One piece of the cell drawn last: index (-1 ends), symbol shown, slot, visibility.
struct drawn_piece_entry {
  std::int32_t piece, symbol, slot, visibility;
};

// The view's values; the member initialisers are their start values.
struct board_state_values {
  std::uint8_t zoom_level = 0;
  std::int32_t view_origin_hex = 0;
  std::uint8_t scroll_jump_by_zoom[3] = {10, 6, 2};
  std::int32_t max_symbols_in_hex = 1;
  std::int32_t view_width = 0, view_height = 0;
  std::array<drawn_piece_entry, drawn_pieces_limit> drawn_pieces = {{{-1, 0, 0, 0}}};
  std::array<std::int32_t, listed_pieces_limit> listed_pieces = {-1};
};
extern board_state_values board_state;

constinit inline std::uint8_t& zoom_level = board_state.zoom_level;  // 0 farthest to 2 nearest
// The zoom level as an index of the per-zoom tables: a level past the nearest draws as the nearest.
inline int zoom_index() { return std::min<int>(zoom_level, 2); }
constinit inline std::int32_t& view_origin_hex = board_state.view_origin_hex;  // the cell at the view's top left
// How many cells a click in a scroll bar moves the view, per zoom level.
constinit inline std::uint8_t (&scroll_jump_by_zoom)[3] = board_state.scroll_jump_by_zoom;
constinit inline std::int32_t& max_symbols_in_hex = board_state.max_symbols_in_hex;
// The view's size in pixels.
constinit inline std::int32_t& view_width = board_state.view_width;
constinit inline std::int32_t& view_height = board_state.view_height;
constinit inline std::array<drawn_piece_entry, drawn_pieces_limit>& drawn_pieces = board_state.drawn_pieces;
// The pieces listed in the piece information box, ended by -1 when there is room.
constinit inline std::array<std::int32_t, listed_pieces_limit>& listed_pieces = board_state.listed_pieces;

// The outline of a cell per zoom level: 12 points relative to its top-left corner,
// clockwise from the top (1 right of the top middle, 2-5 down the right side, 6 and 7
// on the bottom, 8-11 up the left side, 12 left of the top middle). The sizes and kinds
// it was made for are kept, so that an outline of another symbol set is made anew.
struct cell_outline_struct {
  std::uint8_t built = 0;
  std::int32_t symbol_size = 0;
  std::uint8_t grid = 0, compressed = 0;
  std::array<WPoint, 12> points{};
};
extern std::array<cell_outline_struct, 3> cell_outline;
