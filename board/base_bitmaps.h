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

class picture_loader;

// Loads the three base bitmaps beside a symbol set into the set, showing the status
// window while they load. Without any of the three files the bitmaps are emptied and no
// window opens; a missing or undecodable one leaves its zoom level empty.
// The pictures are loaded within what the loader has left, each bounded by the board it
// is drawn under (board_cells, columns by rows; none known: {0, 0}); a picture refused
// for its size is noted there, for the caller to report.
void load_base_bitmaps_with_status(const WFilePath& set_path, symbol_set_state& set, picture_loader& loader,
                                   WSize board_cells);

// The area of a board of `cells` (columns by rows) drawn in cells of a size, a cell more
// each way: what a whole-board picture or an overlay is drawn over. {0, 0}, no bound, when
// the board's size is not known.
WSize board_picture_area(WSize cells, std::int64_t cell_width, std::int64_t cell_height);
// The area a set's whole-board picture serves at a zoom level on a board of `cells`: no
// cell is larger than the set's square symbol, whatever the grid.
WSize base_bitmap_area(WSize cells, const symbol_set_state& set, int zoom);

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

// ---- the memory the pictures take --------------------------------------------------------

// What the pictures of one symbol set and one board's overlays may take together (32 bits a
// pixel). A BMP file of a few dozen bytes can declare a picture of 134 MB, and a set names
// twelve pictures and a base-map list thousands; the last 256 MB of the 2 GB the program
// allows itself stay for the program and for the picture being decoded.
inline constexpr std::uint64_t picture_budget = (std::uint64_t{2048} - 256) << 20;

// The most pixels a picture may have that is drawn over an area of the given size (a
// strip's symbols, a board): twice each side and a margin, for pictures made loosely. 0,
// no bound, when a side of the area is 0 or less.
std::uint64_t largest_picture_for(WSize serves);

std::uint64_t picture_bytes(const WBitmap& bitmap);
// The bytes of a symbol set's strips and base bitmaps.
std::uint64_t picture_bytes(const symbol_set_state& set);

// The bytes of the board's overlays: an entry naming the picture of another at a zoom level
// shares its pixels and is counted once.
std::uint64_t overlay_picture_bytes();

// Why a picture was not loaded though its file was found and declares a size.
enum class picture_refusal { past_bitmap_limit, far_larger_than_served, past_budget };

struct refused_picture {
  WString file_name;
  WSize size;
  picture_refusal why;
};

// Loads the pictures of one load (a symbol set, a board's overlays) within a budget of
// bytes, noting the pictures refused for their size so that they are reported in one box.
class picture_loader {
 public:
  explicit picture_loader(std::uint64_t budget) : left_(budget) {}
  // Loads a .BMP into the bitmap; false, the bitmap empty, when the file is missing or
  // cannot be decoded, or when the picture is refused: larger than one bitmap may be, far
  // larger than the area it serves (see largest_picture_for), or larger than the budget left.
  bool load(const WFilePath& file, WBitmap& bitmap, WSize serves = {}, bool monochrome = false);
  std::uint64_t left() const { return left_; }
  const std::vector<refused_picture>& refused() const { return refused_; }
  // A "Memory Allocation Error" box naming the first picture refused, and how many more
  // were; nothing when none was.
  void report_refused() const;

 private:
  std::uint64_t left_;
  std::vector<refused_picture> refused_;
};
