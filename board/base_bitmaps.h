#pragma once
// Pictures under the terrain. The whole-board base bitmaps belong to the symbol set (one
// per zoom level, the set's name + "-Z1" to "-Z3" + ".BMP"), the overlay bitmaps to the
// board (the base-map list places each at its own position per zoom level). Both are
// drawn for a region of cells before its terrain layers, as plain copies.
//
// At zoom z the base bitmap holds the cell at column c and row r at pixel
// (c * cell width, r * cell height), half a cell lower on odd columns of an odd-columns
// grid and half a cell right on odd rows of an odd-rows grid: the board's own geometry.

#include <cstdint>
#include <optional>
#include <vector>

#include "data/symbol_data.h"
#include "files/picture_loader.h"
#include "platform/wcanvas.h"
#include "platform/wbitmap.h"
#include "platform/wfilepath.h"
#include "platform/wstring.h"

// Copies the part of the current zoom's base bitmap under a region of cells: the region
// starts at `origin` (drawn at its view position) and is width by height pixels.
void draw_base_bitmap(std::int32_t origin, int width, int height, WCanvas& canvas);
// Copies the parts of the current zoom's overlay bitmaps that fall into the region, the
// region's top-left corner at the canvas's top-left corner.
void draw_base_map_overlays(std::int32_t origin, int width, int height, WCanvas& canvas);

// Loads the three base bitmaps beside a symbol set into the set, showing the status
// window while they load. Without any of the three files the bitmaps are emptied and no
// window opens; a missing or undecodable one leaves its zoom level empty.
// The pictures are loaded within what the loader has left, each bounded by the board it
// is drawn under (board_cells, columns by rows; none known: {0, 0}); a picture refused
// for its size is noted there, for the caller to report.
void load_base_bitmaps_with_status(const WFilePath& set_path, symbol_set_state& set, picture_loader& loader,
                                   WSize board_cells);

// ---- decisions the drawing takes, open to tests -----------------------------------------

// A block to copy: from a point of a bitmap to a rectangle of the canvas.
struct bitmap_block {
  WPoint from;
  WRect to;
  friend bool operator==(const bitmap_block&, const bitmap_block&) = default;
};

// The block of a base bitmap of a size under a region at board pixel (left, top), drawn
// at (at_x, at_y): nothing when the region starts at or past the bitmap's right or bottom
// edge; a region that reaches the edge stops one pixel short of it.
std::optional<bitmap_block> base_bitmap_block(int bitmap_width, int bitmap_height, int left, int top, int width,
                                              int height, int at_x, int at_y);
// The block of an overlay of a size placed at board pixel (ox, oy) that falls into a
// region at board pixel (left, top) of width by height, or nothing when none does.
std::optional<bitmap_block> overlay_block(int overlay_width, int overlay_height, float ox, float oy, int left,
                                          int top, int width, int height);
