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

// A tile's bitmap, and the part of it drawn (in its own pixels): a view draws of a new
// tile only what it shows, and the part grows as views show more.
struct tile {
  WBitmap bitmap;
  WRect drawn;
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

// A tile's part drawn in the scratch, to be copied into the tile.
struct tile_copy {
  WBitmap* tile = nullptr;
  WRect in_tile;
  WPoint in_scratch;
  bool made = false;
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
  // Parts drawn in the scratch and counted as drawn in their tiles, not copied there
  // yet: the ground listed for the redraw takes them from the scratch meanwhile.
  std::vector<tile_copy> copies_left;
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

// ---- rectangles of board pixels -----------------------------------------------------

struct board_rect {
  std::int64_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
  bool empty() const { return right <= left || bottom <= top; }
  std::int64_t width() const { return right - left; }
  std::int64_t height() const { return bottom - top; }
  bool contains(const board_rect& r) const {
    return r.empty() || (left <= r.left && top <= r.top && r.right <= right && r.bottom <= bottom);
  }
};

board_rect meet(const board_rect& a, const board_rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

board_rect moved(const board_rect& r, std::int64_t x, std::int64_t y) { return {r.left + x, r.top + y, r.right + x, r.bottom + y}; }

board_rect from_wrect(const WRect& r) { return {r.left, r.top, std::int64_t{r.left} + r.width, std::int64_t{r.top} + r.height}; }

WRect to_wrect(const board_rect& r) {
  return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.width()), static_cast<int>(r.height())};
}

// The board pixels of a tile.
board_rect tile_area(const tile_grid& grid, int across, int down) {
  return {std::int64_t{across} * grid.width, std::int64_t{down} * grid.height, std::int64_t{across + 1} * grid.width,
          std::int64_t{down + 1} * grid.height};
}

// What of `need` lies outside `had`: at most four rectangles.
std::vector<board_rect> outside(const board_rect& need, const board_rect& had) {
  const board_rect both = meet(need, had);
  if (both.empty()) return {need};
  std::vector<board_rect> parts;
  const auto add = [&parts](const board_rect& r) {
    if (!r.empty()) parts.push_back(r);
  };
  add({need.left, need.top, need.right, both.top});
  add({need.left, both.bottom, need.right, need.bottom});
  add({need.left, both.top, both.left, both.bottom});
  add({both.right, both.top, need.right, both.bottom});
  return parts;
}

// One rectangle covering both when their union is one, else nothing.
std::optional<board_rect> joined(const board_rect& a, const board_rect& b) {
  if (a.empty()) return b;
  if (b.empty() || a.contains(b)) return a;
  if (b.contains(a)) return b;
  if (a.left == b.left && a.right == b.right && a.top <= b.bottom && b.top <= a.bottom)
    return board_rect{a.left, std::min(a.top, b.top), a.right, std::max(a.bottom, b.bottom)};
  if (a.top == b.top && a.bottom == b.bottom && a.left <= b.right && b.left <= a.right)
    return board_rect{std::min(a.left, b.left), a.top, std::max(a.right, b.right), a.bottom};
  return std::nullopt;
}

// ---- drawing what the tiles lack --------------------------------------------------

// A part of a tile to draw: the tile, by column and row of tiles, and the part in board
// pixels.
struct tile_part {
  std::pair<int, int> key;
  board_rect part;
};

// Parts side by side joined into larger rectangles, each drawn at once: those of a view
// never seen make one rectangle, the strips a scroll uncovers one strip.
struct joined_parts {
  board_rect area;
  std::vector<tile_part> parts;
};

std::vector<joined_parts> join_parts(const std::vector<tile_part>& parts) {
  std::vector<joined_parts> groups;
  for (const tile_part& p : parts) groups.push_back({p.part, {p}});
  for (bool again = true; again;) {
    again = false;
    for (std::size_t i = 0; i < groups.size() && !again; ++i)
      for (std::size_t j = i + 1; j < groups.size() && !again; ++j) {
        // Only rectangles that meet edge to edge, without overlapping.
        if (!meet(groups[i].area, groups[j].area).empty()) continue;
        const std::optional<board_rect> both = joined(groups[i].area, groups[j].area);
        if (!both) continue;
        groups[i].area = *both;
        groups[i].parts.insert(groups[i].parts.end(), groups[j].parts.begin(), groups[j].parts.end());
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(j));
        again = true;
      }
  }
  return groups;
}

void make_tile_copy(const ground_cache& kept, tile_copy& copy) {
  WCanvas on_tile;
  on_tile.bind(*copy.tile);
  on_tile.copy_set_aside(copy.in_tile, kept.scratch, copy.in_scratch);
  copy.made = true;
}

// The copies left into the tiles, each tile on a thread of its own.
void make_copies_left(ground_cache& kept) {
  std::vector<tile_copy*> left;
  for (tile_copy& copy : kept.copies_left)
    if (!copy.made) left.push_back(&copy);
  run_in_bands(static_cast<int>(left.size()), [&](int k) { make_tile_copy(kept, *left[static_cast<std::size_t>(k)]); });
  kept.copies_left.clear();
}

// The ground of a rectangle of board pixels drawn into the scratch bitmap as a region of
// cells widened by the border on every side (cut at the board's top and left), and each
// tile's part of it copied into the tile, or with `leave_copies` listed in copies_left.
// The scratch's (0, 0) is the board's pixel at the region's first cell. One tile's part
// with its border may take a few tiles' bytes.
bool draw_joined_parts(ground_cache& kept, zoom_ground& level, const tile_grid& grid, const joined_parts& group,
                       bool leave_copies) {
  const int z = zoom_index();
  const std::int64_t w = hex_width_by_zoom[z], h = hex_height_by_zoom[z];
  const board_rect& area = group.area;
  const std::int64_t column = std::clamp<std::int64_t>(area.left / w - tile_border_cells, 0, map_columns - 1);
  const std::int64_t row = std::clamp<std::int64_t>(area.top / h - tile_border_cells, 0, map_rows - 1);
  const std::int64_t columns = (area.right + w - 1) / w + tile_border_cells - column;
  const std::int64_t rows = (area.bottom + h - 1) / h + tile_border_cells - row;
  const std::int64_t origin_x = column * w, origin_y = row * h;
  const std::int64_t width = area.right - origin_x, height = area.bottom - origin_y;
  if (width <= 0 || height <= 0 || width * height * 4 > whole_region_bytes + 4 * tile_max_bytes) return false;
  if (kept.scratch.width() < width || kept.scratch.height() < height) {
    kept.scratch_canvas.unbind();
    if (!kept.scratch.create(static_cast<int>(std::max<std::int64_t>(width, kept.scratch.width())),
                             static_cast<int>(std::max<std::int64_t>(height, kept.scratch.height()))))
      return false;
  }
  kept.scratch_canvas.bind(kept.scratch);
  const std::int32_t saved_origin = view_origin_hex;
  const auto saved_position = hex_draw_pos;
  view_origin_hex = static_cast<std::int32_t>(row * map_columns + column);
  // Names reach further than any symbol: those of cells beyond the border that reach
  // into the area are drawn too, so that no name is cut at a tile's edge.
  draw_hex_ground(view_origin_hex, static_cast<int>(rows), static_cast<int>(columns), true, kept.scratch_canvas);
  view_origin_hex = saved_origin;
  hex_draw_pos = saved_position;

  kept.copies_left.clear();
  for (const tile_part& p : group.parts) {
    const board_rect in_tile = moved(p.part, -std::int64_t{p.key.first} * grid.width, -std::int64_t{p.key.second} * grid.height);
    kept.copies_left.push_back({&level.tiles.at(p.key).bitmap, to_wrect(in_tile),
                                {static_cast<int>(p.part.left - origin_x), static_cast<int>(p.part.top - origin_y)}});
  }
  if (!leave_copies) make_copies_left(kept);
  return true;
}

// Draws what the tiles under `area` (board pixels) lack of it, making the tiles that are
// not kept yet; false when a bitmap could not be made or the parts are too large.
bool draw_missing_parts(ground_cache& kept, zoom_ground& level, const tile_grid& grid, const board_rect& area,
                        int first_across, int last_across, int first_down, int last_down) {
  // A view none of whose tiles are kept (the first after a change) draws only what it
  // shows; after that, a tile that lacks anything is drawn whole, so that a scroll draws
  // ground a tile at a time, not a strip at each step.
  bool none_kept = true;
  for (int down = first_down; down <= last_down && none_kept; ++down)
    for (int across = first_across; across <= last_across && none_kept; ++across)
      none_kept = !level.tiles.contains(std::make_pair(across, down));
  std::vector<tile_part> parts;
  std::vector<std::pair<std::pair<int, int>, board_rect>> grown;
  // On a failure the tiles made here go back to the spares, none of them drawn; the
  // parts drawn of the others are not counted as drawn, so they stay as they were.
  const auto give_up = [&] {
    for (const auto& [key, part] : grown) {
      const auto found = level.tiles.find(key);
      if (found != level.tiles.end() && found->second.drawn.width <= 0) {
        kept.spares.push_back(std::move(found->second.bitmap));
        level.tiles.erase(found);
      }
    }
    return false;
  };
  for (int down = first_down; down <= last_down; ++down)
    for (int across = first_across; across <= last_across; ++across) {
      const std::pair<int, int> key{across, down};
      const board_rect whole = tile_area(grid, across, down);
      const board_rect need = meet(whole, area);
      if (need.empty()) continue;
      const auto found = level.tiles.find(key);
      const board_rect had = found == level.tiles.end() ? board_rect{} : moved(from_wrect(found->second.drawn), whole.left, whole.top);
      if (had.contains(need)) continue;
      if (found == level.tiles.end()) {
        tile made;
        if (!take_tile_bitmap(kept, grid, made.bitmap)) return give_up();
        level.tiles.emplace(key, std::move(made));
      }
      // The drawn part only grows: a view seen before never finds its part gone.
      const board_rect around = none_kept ? need : whole;
      for (const board_rect& part : outside(around, had)) parts.push_back({key, part});
      grown.push_back({key, moved(around, -whole.left, -whole.top)});
    }
  if (parts.empty()) return true;
  std::vector<joined_parts> groups = join_parts(parts);
  // A rectangle too large to draw at once is drawn a tile's part at a time.
  for (std::size_t i = 0; i < groups.size(); ++i)
    if (groups[i].parts.size() > 1 && groups[i].area.width() * groups[i].area.height() * 4 > whole_region_bytes) {
      for (const tile_part& p : groups[i].parts) groups.push_back({p.part, {p}});
      groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(i--));
    }
  // With one rectangle drawn, its copies into the tiles may wait: the redraw's ground is
  // taken from the scratch meanwhile, and the copies are made alongside the composition.
  for (const joined_parts& group : groups)
    if (!draw_joined_parts(kept, level, grid, group, groups.size() == 1)) return give_up();
  for (const auto& [key, part] : grown) {
    level.tiles.at(key).drawn = to_wrect(part);
    ++kept.drawn;
  }
  return true;
}

// Steps that copy from a tile part still in the scratch copy from the scratch; when a
// step takes more of such a tile than that part, the copies are made now instead.
void take_left_copies_from_the_scratch(ground_cache& kept, std::vector<ground_step>& steps) {
  if (kept.copies_left.empty()) return;
  std::vector<std::pair<ground_step*, const tile_copy*>> moved_steps;
  for (ground_step& step : steps) {
    if (!step.tile) continue;
    bool pending = false;
    const tile_copy* within = nullptr;
    const board_rect taken = from_wrect({step.from.x, step.from.y, step.to.width, step.to.height});
    for (const tile_copy& copy : kept.copies_left) {
      if (copy.tile != step.tile) continue;
      pending = true;
      if (from_wrect(copy.in_tile).contains(taken)) within = &copy;
    }
    if (!pending) continue;
    if (!within) {
      make_copies_left(kept);
      return;
    }
    moved_steps.push_back({&step, within});
  }
  for (const auto& [step, copy] : moved_steps) {
    step->tile = &kept.scratch;
    step->from = {copy->in_scratch.x + step->from.x - copy->in_tile.left, copy->in_scratch.y + step->from.y - copy->in_tile.top};
  }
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

bool region_draws_missing_ground(int rows, int columns) {
  const std::optional<tile_grid> grid = current_grid();
  if (!grid) return false;
  return std::int64_t{rows} * columns >= std::int64_t{grid->cells_across} * grid->cells_down ||
         rows >= grid->cells_down || columns >= grid->cells_across;
}

std::optional<std::vector<ground_step>> plan_cached_ground(std::int32_t start, int rows, int columns, bool draw_missing,
                                                          WSize canvas_size) {
  if (hex_array.empty() || terrain_symbol_count <= 0 || map_columns <= 0 || !on_board(start))
    return std::nullopt;
  const std::optional<tile_grid> grid = current_grid();
  if (!grid) return std::nullopt;
  ground_cache& kept = cache();
  if (kept.limit == 0) return std::nullopt;
  make_copies_left(kept);  // those of a plan that was not finished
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
  // What the tiles lack of the ground is drawn first, when asked; else all of it must be
  // there.
  const board_rect area{board_x, board_y, board_x + fill_right, board_y + fill_bottom};
  if (draw_missing) {
    if (!draw_missing_parts(kept, level, *grid, area, first_across, last_across, first_down, last_down)) return std::nullopt;
  } else {
    for (int down = first_down; down <= last_down; ++down)
      for (int across = first_across; across <= last_across; ++across) {
        const board_rect whole = tile_area(*grid, across, down);
        const auto found = level.tiles.find(std::make_pair(across, down));
        const board_rect need = meet(whole, area);
        if (need.empty()) continue;
        if (found == level.tiles.end() || !moved(from_wrect(found->second.drawn), whole.left, whole.top).contains(need))
          return std::nullopt;
      }
  }

  for (int down = first_down; down <= last_down; ++down)
    for (int across = first_across; across <= last_across; ++across) {
      const auto found = level.tiles.find(std::make_pair(across, down));
      if (found == level.tiles.end()) continue;  // a tile the ground does not reach
      tile& t = found->second;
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
  take_left_copies_from_the_scratch(kept, steps);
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

int tile_copies_left() { return static_cast<int>(cache().copies_left.size()); }

void make_tile_copy(int k) {
  ground_cache& kept = cache();
  make_tile_copy(kept, kept.copies_left.at(static_cast<std::size_t>(k)));
}

void finish_cached_ground() {
  ground_cache& kept = cache();
  make_copies_left(kept);
  trim_tiles(kept);
}

bool copy_cached_ground(std::int32_t start, int rows, int columns, bool draw_missing, WCanvas& canvas) {
  const std::optional<std::vector<ground_step>> steps = plan_cached_ground(start, rows, columns, draw_missing, canvas.size());
  if (!steps) return false;
  put_ground(*steps, canvas);
  finish_cached_ground();
  return true;
}

void clear_ground_cache() {
  ground_cache& kept = cache();
  kept.copies_left.clear();  // their tiles go
  for (zoom_ground& level : kept.levels) {
    drop_all_tiles(kept, level);
    level.valid = false;
  }
}

void release_ground_cache() {
  clear_ground_cache();
  ground_cache& kept = cache();
  kept.spares.clear();
  kept.scratch_canvas.unbind();
  kept.scratch.clear();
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
  make_copies_left(kept);
  kept.limit = bytes;
  if (bytes == 0) {
    clear_ground_cache();
    kept.spares.clear();
  }
  trim_tiles(kept);
}
