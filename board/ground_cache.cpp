#include "board/ground_cache.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "board/board_render.h"
#include "board/board_state.h"
#include "board/hex_geometry.h"
#include "data/board_data.h"
#include "data/palette.h"
#include "data/symbol_data.h"
#include "data/preferences.h"
#include "platform/work_bands.h"

namespace {

// Tiles are about this many pixels a side, and never fewer cells than the minimum.
constexpr int tile_pixels = 384;
constexpr int tile_min_cells = 4, tile_max_cells = 64;
// Cells around a tile drawn with it, so that what reaches into it from them is in it.
constexpr int tile_border_cells = 2;
// The most a region of tiles drawn at once may take; a larger one is drawn a row of
// tiles at a time.
constexpr std::int64_t whole_region_bytes = std::int64_t{64} << 20;
// A tile larger than this (cells of a giant symbol set) is not kept.
constexpr std::int64_t tile_max_bytes = 64ll << 20;

// ---- what the ground is drawn from -----------------------------------------------------

struct overlay_input {
  std::string name;
  float x = 0, y = 0;
  std::int64_t revision = 0;
  friend bool operator==(const overlay_input&, const overlay_input&) = default;
};

std::vector<overlay_input> overlay_inputs(int z) {
  std::vector<overlay_input> inputs;
  for (const base_maps_struct& overlay : base_map_array) {
    if (overlay.name[0] == 0) break;
    inputs.push_back({std::string(overlay.name, std::find(overlay.name, overlay.name + sizeof overlay.name, '\0')),
                      overlay.x[z], overlay.y[z], overlay.bitmaps[z].revision()});
  }
  return inputs;
}

// Everything the drawing of the ground reads, as it was when the tiles were drawn. Each
// entry is named once, in visit_inputs, for both the comparison and the recording.
struct ground_inputs {
  std::uint8_t zoom = 0, grid = 0, compressed = 0, trim = 0, mask_mode = 0, fast = 0;
  std::uint8_t hexsides_shown = 0, hexlines_shown = 0, placenames_shown = 0, grid_shown = 0;
  std::int32_t columns = 0, rows = 0, cells = 0, width = 0, height = 0, symbol_size = 0;
  std::int32_t grid_symbol = 0, background = 0, terrain_count = 0, hexsides = 0, hexlines = 0;
  std::vector<std::int32_t> layers;
  std::vector<hex_struct> hexes;
  std::vector<placename_struct> placenames;
  std::vector<hexside_struct> hexside_records;
  std::vector<hexline_struct> hexline_records;
  std::vector<hexline_type_struct> hexline_types;
  std::vector<extra_terrain_struct> extras;
  std::vector<symbol_struct> terrain, masks;
  std::array<std::int32_t, symbol_set_info_size> set_info{};
  std::vector<palette_entry> palette;
  std::int64_t terrain_strip = 0, mask_strip = 0, base_bitmap = 0;
  std::vector<overlay_input> overlays;
};

template <class Visit>
void visit_inputs(ground_inputs& held, Visit&& visit) {
  const int z = zoom_index();
  visit(held.zoom, zoom_level);
  visit(held.grid, grid_type);
  visit(held.compressed, compressed_hexes);
  visit(held.trim, compressed_cell_trim);
  visit(held.mask_mode, terrain_mask_mode);
  visit(held.fast, fast_draw);
  visit(held.hexsides_shown, show_hexsides);
  visit(held.hexlines_shown, show_hexlines);
  visit(held.placenames_shown, show_placenames);
  visit(held.grid_shown, grid_display);
  visit(held.columns, map_columns);
  visit(held.rows, map_rows);
  visit(held.cells, hex_count);
  visit(held.width, hex_width_by_zoom[z]);
  visit(held.height, hex_height_by_zoom[z]);
  visit(held.symbol_size, square_symbol_size(z));
  visit(held.grid_symbol, grid_symbol);
  visit(held.background, board_background_color);
  visit(held.terrain_count, terrain_symbol_count);
  visit(held.hexsides, hexside_count);
  visit(held.hexlines, hexline_count);
  visit(held.layers, std::span<const std::int32_t>(layer_order));
  visit(held.hexes, hex_array);
  visit(held.placenames, placename_array);
  visit(held.hexside_records, hexside_array);
  visit(held.hexline_records, hexline_array);
  visit(held.hexline_types, hexline_type_array);
  visit(held.extras, extra_terrain_array);
  visit(held.terrain, terrain_symbol_array);
  visit(held.masks, mask_symbol_array);
  visit(held.set_info, loaded_symbol_set.info);
  visit(held.palette, std::span<const palette_entry>(game_palette));
  visit(held.terrain_strip, terrain_symbol_bitmaps[static_cast<std::size_t>(z)].revision());
  visit(held.mask_strip, mask_symbol_bitmaps[static_cast<std::size_t>(z)].revision());
  visit(held.base_bitmap, base_bitmaps[static_cast<std::size_t>(z)].revision());
  visit(held.overlays, overlay_inputs(z));
}

template <class T>
bool same(const std::vector<T>& held, std::span<const T> now) {
  if (held.size() != now.size()) return false;
  // The held records are copies of the ones now: alike byte for byte unless one changed,
  // which is found far sooner than record by record. Records that differ in a byte may
  // still be equal (in padding), so they are then compared as records.
  if constexpr (std::is_trivially_copyable_v<T>)
    if (held.empty() || std::memcmp(held.data(), now.data(), held.size() * sizeof(T)) == 0) return true;
  return std::ranges::equal(held, now);
}
template <class Held, class Now>
bool same(const Held& held, const Now& now) {
  return held == now;
}
template <class T>
void record(std::vector<T>& held, std::span<const T> now) {
  held.assign(now.begin(), now.end());
}
template <class Held, class Now>
void record(Held& held, const Now& now) {
  held = now;
}

// ---- the tiles -------------------------------------------------------------------------

struct tile {
  WBitmap bitmap;
  std::uint64_t used = 0;  // the redraw that last used it
};

struct tile_grid {
  int cells_across = 0, cells_down = 0;    // cells of a tile
  int width = 0, height = 0;               // its pixels
  int tiles_across = 0, tiles_down = 0;    // tiles over the board and a margin around it
};

// The tiles of one zoom level, with what they were drawn from.
struct zoom_ground {
  bool valid = false;
  ground_inputs inputs;
  std::map<std::pair<int, int>, tile> tiles;  // by column and row of tiles
};

// Each zoom level keeps its own tiles, so that zooming back to a level finds its ground;
// the limit holds for them all together.
struct ground_cache {
  std::array<zoom_ground, 3> levels;
  std::uint64_t redraws = 0;
  std::size_t drawn = 0;
  std::size_t limit = 96u << 20;
  // Bitmaps of dropped tiles, taken again for new ones: a new bitmap costs more than
  // drawing into an old one.
  std::vector<WBitmap> spares;
  WBitmap scratch;
  WCanvas scratch_canvas;
};

ground_cache& cache() {
  static ground_cache kept;
  return kept;
}

zoom_ground& level_ground(ground_cache& kept) { return kept.levels[static_cast<std::size_t>(zoom_index())]; }

std::size_t tile_bytes(const tile& t) {
  return static_cast<std::size_t>(t.bitmap.width()) * static_cast<std::size_t>(t.bitmap.height()) * 4;
}

// The tiles of the current zoom level, or nothing to keep.
std::optional<tile_grid> current_grid() {
  const int z = zoom_index();
  const int w = hex_width_by_zoom[z], h = hex_height_by_zoom[z];
  if (w <= 0 || h <= 0 || map_columns <= 0 || map_rows <= 0) return std::nullopt;
  tile_grid grid;
  grid.cells_across = std::clamp(tile_pixels / w, tile_min_cells, tile_max_cells);
  grid.cells_down = std::clamp(tile_pixels / h, tile_min_cells, tile_max_cells);
  const std::int64_t width = std::int64_t{grid.cells_across} * w, height = std::int64_t{grid.cells_down} * h;
  if (width * height * 4 > tile_max_bytes) return std::nullopt;
  grid.width = static_cast<int>(width);
  grid.height = static_cast<int>(height);
  // The board, the half cell of shifted columns or rows and the border drawn with it.
  const std::int64_t board_width = (std::int64_t{map_columns} + tile_border_cells + 1) * w;
  const std::int64_t board_height = (std::int64_t{map_rows} + tile_border_cells + 1) * h;
  grid.tiles_across = static_cast<int>((board_width + width - 1) / width);
  grid.tiles_down = static_cast<int>((board_height + height - 1) / height);
  return grid;
}

// Drops every tile of a zoom level, keeping their bitmaps for the next ones.
void drop_all_tiles(ground_cache& kept, zoom_ground& level) {
  for (auto& [key, t] : level.tiles) kept.spares.push_back(std::move(t.bitmap));
  level.tiles.clear();
}

// A bitmap for a new tile: a spare of the size, or a new one.
bool take_tile_bitmap(ground_cache& kept, const tile_grid& grid, WBitmap& out) {
  while (!kept.spares.empty()) {
    WBitmap spare = std::move(kept.spares.back());
    kept.spares.pop_back();
    if (spare.width() == grid.width && spare.height() == grid.height) {
      out = std::move(spare);
      return true;
    }
  }
  return out.create(grid.width, grid.height);
}

// Compares what the ground is drawn from with what the tiles were drawn from; drops them
// all when anything differs.
void check_inputs(ground_cache& kept, zoom_ground& level) {
  bool unchanged = level.valid;
  if (unchanged)
    visit_inputs(level.inputs, [&unchanged](const auto& held, const auto& now) {
      if (unchanged) unchanged = same(held, now);
    });
  if (unchanged) return;
  drop_all_tiles(kept, level);
  visit_inputs(level.inputs, [](auto& held, const auto& now) { record(held, now); });
  level.valid = true;
}

// Draws a run of tiles of one row, from `first` to `last` across: their cells and a
// border of cells around them drawn as one region in the scratch bitmap, of which each
// tile's part is kept.
// The scratch of a run of tiles: where its region starts on the board and its size.
struct tile_run_region {
  std::int64_t first_column, first_row, column, row, columns, rows, width, height;
};

tile_run_region run_region(const tile_grid& grid, int first, int last, int down, int down_last) {
  const int z = zoom_index();
  const std::int64_t w = hex_width_by_zoom[z], h = hex_height_by_zoom[z];
  tile_run_region r;
  r.first_column = std::int64_t{first} * grid.cells_across;
  r.first_row = std::int64_t{down} * grid.cells_down;
  const std::int64_t run_columns = std::int64_t{last - first + 1} * grid.cells_across;
  const std::int64_t run_rows = std::int64_t{down_last - down + 1} * grid.cells_down;
  // The region starts on the board, however far past it the tiles lie.
  r.column = std::clamp<std::int64_t>(r.first_column - tile_border_cells, 0, map_columns - 1);
  r.row = std::clamp<std::int64_t>(r.first_row - tile_border_cells, 0, map_rows - 1);
  r.columns = r.first_column + run_columns + tile_border_cells - r.column;
  r.rows = r.first_row + run_rows + tile_border_cells - r.row;
  r.width = (r.first_column - r.column) * w + run_columns * w;
  r.height = (r.first_row - r.row) * h + run_rows * h;
  return r;
}

// Draws the tiles from `first` to `last` across of the rows from `down` to `down_last`:
// their cells and a border of cells around them drawn as one region in the scratch
// bitmap, of which each tile's part is kept.
bool draw_tile_run(ground_cache& kept, zoom_ground& level, const tile_grid& grid, int first, int last, int down,
                   int down_last) {
  const int z = zoom_index();
  const int w = hex_width_by_zoom[z], h = hex_height_by_zoom[z];
  const tile_run_region r = run_region(grid, first, last, down, down_last);
  const int across_count = last - first + 1, tile_count = across_count * (down_last - down + 1);
  if (r.width * r.height * 4 > 4 * tile_max_bytes * tile_count) return false;
  if (kept.scratch.width() < r.width || kept.scratch.height() < r.height) {
    kept.scratch_canvas.unbind();
    if (!kept.scratch.create(static_cast<int>(std::max<std::int64_t>(r.width, kept.scratch.width())),
                             static_cast<int>(std::max<std::int64_t>(r.height, kept.scratch.height()))))
      return false;
  }
  std::vector<tile> fresh(static_cast<std::size_t>(tile_count));
  for (tile& t : fresh)
    if (!take_tile_bitmap(kept, grid, t.bitmap)) return false;

  // The region's own ground fill covers the whole of the scratch the tiles are taken from.
  kept.scratch_canvas.bind(kept.scratch);
  const std::int32_t saved_origin = view_origin_hex;
  const auto saved_position = hex_draw_pos;
  view_origin_hex = static_cast<std::int32_t>(r.row * map_columns + r.column);
  // Names reach further than any symbol: those of cells beyond the border that reach
  // into the tiles are drawn too, so that no name is cut at a tile's edge.
  draw_hex_ground(view_origin_hex, static_cast<int>(r.rows), static_cast<int>(r.columns), true, kept.scratch_canvas);
  view_origin_hex = saved_origin;
  hex_draw_pos = saved_position;

  // Each tile takes its part of the scratch on a thread of its own, through a canvas
  // made here.
  std::vector<WCanvas> tile_canvases(fresh.size());
  for (std::size_t k = 0; k < fresh.size(); ++k) tile_canvases[k].bind(fresh[k].bitmap);
  run_in_bands(tile_count, [&](int k) {
    tile_canvases[static_cast<std::size_t>(k)].copy(
        {0, 0, grid.width, grid.height}, kept.scratch,
        {static_cast<int>((r.first_column - r.column) * w + std::int64_t{k % across_count} * grid.width),
         static_cast<int>((r.first_row - r.row) * h + std::int64_t{k / across_count} * grid.height)});
  });
  for (int k = 0; k < tile_count; ++k) {
    level.tiles.insert_or_assign(std::make_pair(first + k % across_count, down + k / across_count),
                                 std::move(fresh[static_cast<std::size_t>(k)]));
    ++kept.drawn;
  }
  return true;
}

// Drops spare bitmaps, then the tiles the latest redraw did not use, the longest unused
// first, while together they pass the limit.
void trim_tiles(ground_cache& kept) {
  std::size_t total = 0;
  for (const zoom_ground& level : kept.levels)
    for (const auto& [key, t] : level.tiles) total += tile_bytes(t);
  // Spare bitmaps count too, and go first.
  for (const WBitmap& spare : kept.spares) total += static_cast<std::size_t>(spare.width()) * spare.height() * 4;
  while (total > kept.limit && !kept.spares.empty()) {
    total -= static_cast<std::size_t>(kept.spares.back().width()) * kept.spares.back().height() * 4;
    kept.spares.pop_back();
  }
  while (total > kept.limit) {
    zoom_ground* oldest_level = nullptr;
    std::map<std::pair<int, int>, tile>::iterator oldest;
    for (zoom_ground& level : kept.levels)
      for (auto it = level.tiles.begin(); it != level.tiles.end(); ++it)
        if (it->second.used != kept.redraws && (!oldest_level || it->second.used < oldest->second.used)) {
          oldest_level = &level;
          oldest = it;
        }
    if (!oldest_level) return;
    total -= tile_bytes(oldest->second);
    oldest_level->tiles.erase(oldest);
  }
}

}  // namespace

std::int64_t ground_tile_cells() {
  const std::optional<tile_grid> grid = current_grid();
  return grid ? std::int64_t{grid->cells_across} * grid->cells_down : 0;
}

std::optional<std::vector<ground_step>> plan_cached_ground(std::int32_t start, int rows, int columns, bool draw_missing,
                                                          WSize canvas_size) {
  if (hex_array.empty() || terrain_symbol_count <= 0 || map_columns <= 0 || start < 0 || start >= hex_count)
    return std::nullopt;
  const std::optional<tile_grid> grid = current_grid();
  if (!grid) return std::nullopt;
  ground_cache& kept = cache();
  if (kept.limit == 0) return std::nullopt;
  zoom_ground& level = level_ground(kept);
  check_inputs(kept, level);
  ++kept.redraws;

  std::vector<ground_step> steps;
  const int z = zoom_index();
  const std::int64_t w = hex_width_by_zoom[z], h = hex_height_by_zoom[z];
  // The ground draw_hex_ground fills, in canvas pixels, cut to the canvas, and where the
  // canvas's top-left corner lies on the board.
  const std::int64_t fill_right = std::min<std::int64_t>((std::int64_t{std::max(columns, 0)} + 2) * w, canvas_size.width);
  const std::int64_t fill_bottom = std::min<std::int64_t>((std::int64_t{std::max(rows, 0)} + 2) * h, canvas_size.height);
  if (fill_right <= 0 || fill_bottom <= 0) return steps;
  const std::int64_t board_x = (start % map_columns) * w, board_y = (start / map_columns) * h;

  // The tiles under the ground, all drawn before any is copied.
  const int first_across = static_cast<int>(board_x / grid->width);
  const int first_down = static_cast<int>(board_y / grid->height);
  const int last_across = static_cast<int>(std::min<std::int64_t>((board_x + fill_right - 1) / grid->width, grid->tiles_across - 1));
  const int last_down = static_cast<int>(std::min<std::int64_t>((board_y + fill_bottom - 1) / grid->height, grid->tiles_down - 1));
  // With none of them kept (a view never seen, or after a change), they are drawn
  // together as one region, all rows at once, when its scratch is of a size to make.
  bool none_kept = draw_missing;
  for (int down = first_down; down <= last_down && none_kept; ++down)
    for (int across = first_across; across <= last_across && none_kept; ++across)
      none_kept = !level.tiles.contains(std::make_pair(across, down));
  if (none_kept && last_down > first_down) {
    const tile_run_region whole = run_region(*grid, first_across, last_across, first_down, last_down);
    if (whole.width * whole.height * 4 <= whole_region_bytes &&
        !draw_tile_run(kept, level, *grid, first_across, last_across, first_down, last_down))
      return std::nullopt;
  }
  // Missing tiles side by side in a row are drawn together, sharing their borders.
  for (int down = first_down; down <= last_down; ++down)
    for (int across = first_across; across <= last_across;) {
      if (level.tiles.contains(std::make_pair(across, down))) {
        ++across;
        continue;
      }
      if (!draw_missing) return std::nullopt;
      int last = across;
      while (last < last_across && !level.tiles.contains(std::make_pair(last + 1, down))) ++last;
      if (!draw_tile_run(kept, level, *grid, across, last, down, down)) return std::nullopt;
      across = last + 1;
    }

  for (int down = first_down; down <= last_down; ++down)
    for (int across = first_across; across <= last_across; ++across) {
      tile& t = level.tiles.at(std::make_pair(across, down));
      t.used = kept.redraws;
      const std::int64_t x = std::int64_t{across} * grid->width - board_x;
      const std::int64_t y = std::int64_t{down} * grid->height - board_y;
      // Only the part inside the ground: the rest of the canvas is never copied out.
      const std::int64_t left = std::max<std::int64_t>(x, 0), top = std::max<std::int64_t>(y, 0);
      const std::int64_t right = std::min<std::int64_t>(x + grid->width, fill_right);
      const std::int64_t bottom = std::min<std::int64_t>(y + grid->height, fill_bottom);
      if (right > left && bottom > top)
        steps.push_back({{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                          static_cast<int>(bottom - top)},
                         &t.bitmap,
                         {static_cast<int>(left - x), static_cast<int>(top - y)},
                         {}});
    }
  // Past the last tiles lies only the background.
  const WColor background = palette_color(board_background_color);
  const std::int64_t tiles_right = std::int64_t{grid->tiles_across} * grid->width - board_x;
  const std::int64_t tiles_bottom = std::int64_t{grid->tiles_down} * grid->height - board_y;
  if (tiles_right < fill_right)
    steps.push_back({{static_cast<int>(tiles_right), -3, static_cast<int>(fill_right - tiles_right),
                      static_cast<int>(fill_bottom + 3)},
                     nullptr,
                     {},
                     background});
  if (tiles_bottom < fill_bottom)
    steps.push_back({{-3, static_cast<int>(tiles_bottom), static_cast<int>(fill_right + 3),
                      static_cast<int>(fill_bottom - tiles_bottom)},
                     nullptr,
                     {},
                     background});
  return steps;
}

void put_ground(std::span<const ground_step> steps, WCanvas& canvas) {
  for (const ground_step& step : steps) {
    if (step.tile) canvas.copy(step.to, *step.tile, step.from);
    else canvas.fill_rect(step.to, step.fill);
  }
}

void finish_cached_ground() { trim_tiles(cache()); }

bool copy_cached_ground(std::int32_t start, int rows, int columns, bool draw_missing, WCanvas& canvas) {
  const std::optional<std::vector<ground_step>> steps = plan_cached_ground(start, rows, columns, draw_missing, canvas.size());
  if (!steps) return false;
  put_ground(*steps, canvas);
  finish_cached_ground();
  return true;
}

void clear_ground_cache() {
  ground_cache& kept = cache();
  for (zoom_ground& level : kept.levels) {
    drop_all_tiles(kept, level);
    level.valid = false;
  }
}

ground_cache_counts ground_cache_state() {
  const ground_cache& kept = cache();
  ground_cache_counts counts;
  for (const zoom_ground& level : kept.levels) {
    counts.tiles += level.tiles.size();
    for (const auto& [key, t] : level.tiles) counts.bytes += tile_bytes(t);
  }
  counts.tiles_drawn = kept.drawn;
  return counts;
}

void set_ground_cache_limit(std::size_t bytes) {
  ground_cache& kept = cache();
  kept.limit = bytes;
  if (bytes == 0) {
    clear_ground_cache();
    kept.spares.clear();
  }
  trim_tiles(kept);
}
