#pragma once
// The ground of the board (what lies under the pieces: the background, base bitmaps,
// overlays and the eight terrain layers) kept between redraws, so that a redraw of the
// view copies the ground and draws only the pieces over it.
//
// The ground is kept in tiles of board pixels, for each zoom level apart, each drawn as a
// region of cells widened by two cells on every side, so that what reaches into a tile
// from its neighbours is in it. Every use first compares what the ground is drawn from
// (the board and its lists, the symbol set, its pictures and the base-map overlays, the
// palette, the zoom and the display switches) with what the zoom level's tiles were drawn
// from, and drops them all when anything differs: the kept ground is never out of date.
// A zoom level's tiles stay while the view is at another, so that zooming back finds
// them, within one limit for all the levels together.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/wcanvas.h"

// Puts the ground of a region of cells into the canvas as draw_hex_ground would, the
// region's first cell at its view position (view_origin_hex at that cell). Tiles that
// are not kept are drawn first when `draw_missing` is set; otherwise nothing is drawn
// unless all of them are kept. False when the ground was not put in (the caller then
// draws it itself): no board, tiles too large to keep, or a bitmap that could not be made.
bool copy_cached_ground(std::int32_t start, int rows, int columns, bool draw_missing, WCanvas& canvas);

// copy_cached_ground in three steps, so that the copies may be made in bands of the
// canvas on several threads: plan_cached_ground draws the tiles that are missing (as
// copy_cached_ground, for a canvas of the given size) and lists what to copy or fill,
// in order; put_ground does it on a canvas, or on any band of its rows; then
// finish_cached_ground lets go of the tiles the limit asks. The listed tiles stay as
// they are until finish_cached_ground.
struct ground_step {
  WRect to;
  const WBitmap* tile = nullptr;  // null: `to` is filled with `fill`
  WPoint from;
  WColor fill;
};
std::optional<std::vector<ground_step>> plan_cached_ground(std::int32_t start, int rows, int columns, bool draw_missing,
                                                          WSize canvas_size);
void put_ground(std::span<const ground_step> steps, WCanvas& canvas);
void finish_cached_ground();

// The copies into the tiles of what plan_cached_ground drew for them may be left to make
// alongside the composition: the ground it lists takes those parts from where they were
// drawn until finish_cached_ground, which makes the copies not made yet. Each of the
// tile_copies_left() copies may be made on any thread by make_tile_copy(k), each k once,
// between the plan and the finish.
int tile_copies_left();
void make_tile_copy(int k);

// Whether a region of cells is large enough to draw the ground its tiles lack rather than
// be drawn itself: as many cells as a tile, or as many rows or columns as one (the strip
// a scroll uncovers). A few cells (one cell's redraw) are not.
bool region_draws_missing_ground(int rows, int columns);

// Drops every kept tile.
void clear_ground_cache();
// Drops every kept tile and lets go of the bitmaps kept to draw new ones in: the ground
// takes no memory until the next redraw.
void release_ground_cache();

struct ground_cache_counts {
  std::size_t tiles = 0;        // tiles kept
  std::size_t bytes = 0;        // their pixels' bytes
  std::size_t tiles_drawn = 0;  // tiles drawn since the program started
};
ground_cache_counts ground_cache_state();

// Tiles that the latest redraw did not use are dropped, the longest unused first, while
// the kept tiles take more bytes than this (96 MB unless set). 0 keeps no ground at all:
// every redraw then draws it.
void set_ground_cache_limit(std::size_t bytes);
