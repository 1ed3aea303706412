/*
 * Builds a complete game set whose board, when drawn, looks like a small map, and can write it all
 * to a folder. make_drawn_symbol_set paints every symbol into one-row strips per zoom level, with
 * its mask and unit strips, then gives each symbol its rectangle, name and mask.
 * make_drawn_test_board overwrites the global board records: terrain, place names, line types,
 * hexsides, road spokes, extra terrain and the title's base-map entry. write_drawn_map_set runs
 * these in order: the set is written and moved into loaded_symbol_set before the board is built,
 * since the board's cell sizes follow the loaded set. It then paints and saves the base and title
 * bitmaps and builds and saves the game.
 */
#include "tests/support/drawn_map_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "board/board_state.h"
#include "board/hex_geometry.h"
#include "data/board_data.h"
#include "files/base_map_list.h"
#include "files/board_file.h"
#include "data/current_files.h"
#include "files/file_bytes.h"
#include "data/preferences.h"
#include "files/saved_game.h"
#include "files/saved_game_bridge.h"
#include "files/symbol_set.h"
#include "platform/wcanvas.h"
#include "tests/support/board_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/symbol_fixture.h"

namespace {

// Stored as a cell's terrain where it should show no symbol: the lake and title cells get it, so
// the base bitmap and the title overlay show through.
constexpr std::int32_t no_symbol = 63000;
constexpr WColor black{0, 0, 0}, white{255, 255, 255};

// Mask symbols, by index.
enum drawn_mask : int { mask_cell, mask_outline, mask_woods, mask_town, mask_hill, mask_counter, mask_count };

// The outline of a cell of size s at (x, y): a flat-topped hexagon, or the square.
std::vector<WPoint> cell_shape(int x, int y, int s, bool hexagon) {
  // For s = 32 the hexagon is (x, 16), (x+6, 0), (x+26, 0), (x+32, 16), (x+26, 32), (x+6, 32):
  // corners cut in by f = s/5 on each side.
  if (!hexagon) return {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}};
  const int f = s / 5;
  return {{x, y + s / 2}, {x + f, y}, {x + s - f, y}, {x + s, y + s / 2}, {x + s - f, y + s}, {x + f, y + s}};
}

// Binds its canvas to the bitmap on construction and keeps a reference to it, so the bitmap must
// outlive the painter.
struct strip_painter {
  WBitmap& strip;
  WCanvas canvas;
  explicit strip_painter(WBitmap& bitmap) : strip(bitmap) { canvas.bind(strip); }

  void fill_shape(const std::vector<WPoint>& shape, WColor color) {
    canvas.set_pen(WPen::none());
    canvas.set_brush(WBrush(color));
    canvas.polygon(shape);
  }
  void outline(std::vector<WPoint> shape, WColor color, int width = 1) {
    // Repeats the first point at the end so the polyline closes the shape.
    shape.push_back(shape.front());
    canvas.set_pen(WPen(color, width));
    canvas.polyline(shape);
  }
  void disc(int cx, int cy, int r, WColor color) {
    canvas.set_pen(WPen::none());
    canvas.set_brush(WBrush(color));
    // The box is 2r+1 pixels wide, so the disc is centred on the pixel (cx, cy).
    canvas.ellipse({cx - r, cy - r, 2 * r + 1, 2 * r + 1});
  }
  void line(int x1, int y1, int x2, int y2, WColor color) {
    canvas.set_pen(WPen(color));
    canvas.line({x1, y1}, {x2, y2});
  }
};

// The marks drawn on a terrain of size s at (x, 0).
void decorate(strip_painter& p, int kind, int x, int s) {
  // Turns fractions of the cell into pixels; y starts at 0 because each strip is a single row of
  // cells.
  const auto at = [&](double fx, double fy) { return WPoint{x + static_cast<int>(fx * s), static_cast<int>(fy * s)}; };
  const int r = std::max(1, s / 12);
  switch (kind) {
    case drawn_forest:
      for (const WPoint c : {at(0.3, 0.3), at(0.6, 0.28), at(0.45, 0.55), at(0.7, 0.62), at(0.28, 0.7)})
        p.disc(c.x, c.y, r + 1, WColor(30, 85, 30));
      break;
    case drawn_hills:
      for (const WPoint c : {at(0.3, 0.45), at(0.6, 0.62)})
        for (int dx = -2 * r; dx <= 2 * r; ++dx) {
          // Draws the top of an ellipse flattened to 0.6 of its height, one pixel per column: for
          // r = 2, dx = 0 gives -2 and dx = ±4 gives 0.
          const int dy = -static_cast<int>(std::sqrt(std::max(0.0, 4.0 * r * r - dx * dx)) * 0.6);
          p.canvas.fill_rect({c.x + dx, c.y + dy, 1, 1}, WColor(140, 100, 50));
        }
      break;
    case drawn_water:
      for (double fy : {0.35, 0.55, 0.75}) {
        const WPoint a = at(0.3, fy), b = at(0.45, fy - 0.06), c = at(0.6, fy), d = at(0.72, fy - 0.06);
        p.line(a.x, a.y, b.x, b.y, WColor(170, 210, 245));
        p.line(b.x, b.y, c.x, c.y, WColor(170, 210, 245));
        p.line(c.x, c.y, d.x, d.y, WColor(170, 210, 245));
      }
      break;
    case drawn_marsh:
      for (const WPoint c : {at(0.25, 0.35), at(0.55, 0.3), at(0.4, 0.6), at(0.65, 0.7)}) {
        p.line(c.x - r, c.y, c.x + r + 1, c.y, WColor(60, 110, 150));
        p.line(c.x, c.y - r, c.x, c.y, WColor(60, 110, 150));
      }
      break;
    case drawn_town:
      for (const WPoint c : {at(0.3, 0.3), at(0.55, 0.35), at(0.35, 0.6), at(0.6, 0.62)})
        p.canvas.fill_rect({c.x, c.y, std::max(2, s / 8), std::max(2, s / 8)}, WColor(150, 60, 50));
      break;
    default: break;
  }
}

WColor ground_color(int kind) {
  switch (kind) {
    case drawn_forest: return WColor(70, 135, 60);
    case drawn_hills: return WColor(205, 180, 120);
    case drawn_water: return WColor(90, 150, 220);
    case drawn_marsh: return WColor(150, 185, 150);
    case drawn_town: return WColor(200, 195, 185);
    // Also the colour of drawn_clear.
    default: return WColor(175, 210, 115);
  }
}

// The shapes of the overlays, on a cell of size s at (x, 0): what their masks cover.
std::vector<WPoint> town_square(int x, int s) {
  // The square is 30% of the cell and centred in it: for s = 32, a = 9, so its corner is at (x+11,
  // 11).
  const int a = s * 3 / 10, l = x + (s - a) / 2, t = (s - a) / 2;
  return {{l, t}, {l + a, t}, {l + a, t + a}, {l, t + a}};
}
std::vector<WPoint> hill_triangle(int x, int s) {
  return {{x + s / 2, s / 4}, {x + s * 3 / 4, s * 3 / 5}, {x + s / 4, s * 3 / 5}};
}
std::vector<WPoint> woods_centres(int x, int s) {
  return {{x + s * 3 / 10, s * 2 / 5}, {x + s * 3 / 5, s * 3 / 10}, {x + s / 2, s * 3 / 5}};
}

// Counters are 9/16 of a cell: 9, 18 and 27 pixels for cells of 16, 32 and 48.
int counter_side(int s) { return s * 9 / 16; }

// The unit symbol of number k: a counter of its side's colour with a white box and a
// mark for its kind.
void draw_counter(strip_painter& p, int k, int x, int s) {
  const int u = counter_side(s);
  // Even numbers are red and odd are blue, matching the names given below; with k % 4 picking the
  // mark, red gets foot and armour and blue gets horse and guns.
  p.canvas.fill_rect({x, 0, u, u}, k % 2 == 0 ? WColor(200, 60, 50) : WColor(70, 100, 200));
  // For u = 18 the box is 12 by 8 at (x+3, 4): inset u/5 on each side, u/4 from the top.
  const int l = x + u / 5, t = u / 4, w = u - 2 * (u / 5), h = u / 2 - 1;
  p.canvas.fill_rect({l, t, w, h}, white);
  p.canvas.set_pen(WPen(black));
  p.canvas.set_brush(WBrush::none());
  p.canvas.outline_rect({l, t, w, h});
  switch (k % 4) {
    case 0:  // foot: the cross
      p.line(l, t, l + w - 1, t + h - 1, black);
      p.line(l, t + h - 1, l + w - 1, t, black);
      break;
    case 1:  // horse: one stroke
      p.line(l, t + h - 1, l + w - 1, t, black);
      break;
    case 2:  // armour: the track
      p.canvas.ellipse({l + w / 5, t + h / 4, w - 2 * (w / 5), std::max(1, h / 2)});
      break;
    default:  // guns: the dot
      p.disc(l + w / 2, t + h / 2, std::max(1, h / 5), black);
      break;
  }
}

int board_x(int column, int zoom) { return column * hex_width_by_zoom[zoom]; }
int board_y(int column, int row, int zoom) {
  // Odd columns sit half a cell height lower than even ones.
  return row * hex_height_by_zoom[zoom] + (column % 2 == 1 ? hex_height_by_zoom[zoom] / 2 : 0);
}

bool lake_cell(int c, int r, const drawn_map_options& o) {
  // An ellipse centred at 72% of the columns and 66% of the rows. On 16 by 12 it is centred at
  // (11.52, 7.92) with radii of 2.56 columns and 2.4 rows.
  const double dx = (c - 0.72 * o.columns) / (0.16 * o.columns), dy = (r - 0.66 * o.rows) / (0.2 * o.rows);
  return dx * dx + dy * dy <= 1.0;
}
bool marsh_cell(int c, int r, const drawn_map_options& o) {
  const double dx = (c - 0.72 * o.columns) / (0.16 * o.columns), dy = (r - 0.66 * o.rows) / (0.2 * o.rows);
  // Same ellipse scaled by √2. Because it is only tested after the lake, marsh cells form the ring
  // around it.
  return dx * dx + dy * dy <= 2.0;
}
// Four columns, cols-5 to cols-2, by rows 0 and 1; for 16 columns, columns 11 to 14.
bool title_cell(int c, int r, const drawn_map_options& o) { return c >= o.columns - 5 && c <= o.columns - 2 && r <= 1; }

bool save_bitmap(const WBitmap& bitmap, const std::filesystem::path& file, int bits) {
  return bitmap.save(WFilePath::from_native(file.string()), bits);
}

}  // namespace

symbol_set_state make_drawn_symbol_set(const drawn_map_options& options) {
  symbol_set_state set;
  // The info counts must match the vector sizes set above.
  set.compressed_hexes = options.compressed_hexes ? 1 : 0;
  set.terrain.resize(drawn_terrain_count);
  set.units.resize(drawn_unit_count);
  set.masks.resize(mask_count);
  set.info[info_terrain_count] = drawn_terrain_count;
  set.info[info_unit_count] = drawn_unit_count;
  set.info[info_mask_count] = mask_count;
  const bool hexagon = options.compressed_hexes;
  static const char* const terrain_names[] = {"Clear", "Forest", "Hills", "Water", "Marsh",
                                              "Town", "Grid", "Woods", "Town Marker", "Hill Marker"};
  static const char* const mask_names[] = {"Cell", "Outline", "Woods", "Town", "Hill", "Counter"};

  for (int z = 0; z < symbol_zoom_levels; ++z) {
    const int s = fixture_cell_sizes[z];
    create_square_strips(set, z, s);

    strip_painter terrain(set.terrain_bitmaps[z]);
    // Only the ground kinds, clear to town, get a filled cell and decorations; each is drawn in
    // its own slot at k*s along the strip.
    for (int k = drawn_clear; k <= drawn_town; ++k) {
      terrain.fill_shape(cell_shape(k * s, 0, s, hexagon), ground_color(k));
      decorate(terrain, k, k * s, s);
    }
    terrain.outline(cell_shape(drawn_grid * s, 0, s, hexagon), WColor(90, 90, 70));
    for (const WPoint c : woods_centres(drawn_woods * s, s)) terrain.disc(c.x, c.y, std::max(1, s / 8), WColor(25, 95, 35));
    terrain.fill_shape(town_square(drawn_town_marker * s, s), WColor(190, 30, 30));
    terrain.outline(town_square(drawn_town_marker * s, s), black);
    terrain.fill_shape(hill_triangle(drawn_hill_marker * s, s), WColor(150, 95, 40));

    strip_painter masks(set.mask_bitmaps[z]);
    masks.fill_shape(cell_shape(mask_cell * s, 0, s, hexagon), black);
    masks.outline(cell_shape(mask_outline * s, 0, s, hexagon), black);
    for (const WPoint c : woods_centres(mask_woods * s, s)) masks.disc(c.x, c.y, std::max(1, s / 8), black);
    masks.fill_shape(town_square(mask_town * s, s), black);
    masks.outline(town_square(mask_town * s, s), black);
    masks.fill_shape(hill_triangle(mask_hill * s, s), black);
    // The counter mask is a square the size of the unit rectangles set below.
    masks.canvas.fill_rect({mask_counter * s, 0, counter_side(s), counter_side(s)}, black);

    strip_painter units(set.unit_bitmaps[z]);
    for (int k = 0; k < drawn_unit_count; ++k) draw_counter(units, k, k * s, s);

    // Terrain and mask symbols take a whole s by s slot; units take only the counter's square at
    // the start of theirs.
    for (int k = 0; k < drawn_terrain_count; ++k) set_rect(set.terrain[k], z, k * s, 0, s, s);
    for (int k = 0; k < mask_count; ++k) set_rect(set.masks[k], z, k * s, 0, s, s);
    for (int k = 0; k < drawn_unit_count; ++k) set_rect(set.units[k], z, k * s, 0, counter_side(s), counter_side(s));
    set.max_unit_width[z] = set.max_unit_height[z] = counter_side(s) - 1;
  }
  for (int k = 0; k < drawn_terrain_count; ++k) {
    set_text(set.terrain[k].name, terrain_names[k]);
    // Every ground kind shares the full-cell mask, and the last branch serves the hill marker.
    set.terrain[k].mask = k <= drawn_town          ? 1 + mask_cell
                          : k == drawn_grid        ? 1 + mask_outline
                          : k == drawn_woods       ? 1 + mask_woods
                          : k == drawn_town_marker ? 1 + mask_town
                                                   : 1 + mask_hill;
  }
  for (int k = 0; k < mask_count; ++k) set_text(set.masks[k].name, mask_names[k]);
  for (int k = 0; k < drawn_unit_count; ++k) {
    set_text(set.units[k].name, (std::string(k % 2 == 0 ? "Red " : "Blue ") + std::to_string(k + 1)).c_str());
    set.units[k].mask = 1 + mask_counter;
  }
  return set;
}

void make_drawn_test_board(const drawn_map_options& options) {
  test_board_options board;
  board.columns = options.columns;
  board.rows = options.rows;
  board.terrain_symbol_count = drawn_terrain_count;
  board.grid_type = grid_hex_columns;
  make_test_board(board);
  const std::int32_t sizes[3] = {square_symbol_size(0), square_symbol_size(1), square_symbol_size(2)};
  set_cell_sizes(sizes, compressed_hexes != 0);
  const int cols = options.columns, rows = options.rows;
  const auto cell = [cols](int c, int r) { return r * cols + c; };

  // The ground: a lake (drawn by the base bitmap) in its marsh, a forest, a ridge of
  // hills, towns at the named places, the title's corner left to its overlay.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      hex_struct& hex = hex_array[static_cast<std::size_t>(cell(c, r))];
      // Distance from the forest's centre, at 22% of the columns and 60% of the rows; the test
      // against 5.5 gives a radius of about 2.35 cells.
      const double fx = c - 0.22 * cols, fy = r - 0.6 * rows;
      int kind = drawn_clear;
      // Earlier tests win: a title or lake cell is never marsh, and marsh is never forest or
      // hills.
      if (title_cell(c, r, options) || lake_cell(c, r, options)) kind = no_symbol;
      else if (marsh_cell(c, r, options)) kind = drawn_marsh;
      else if (fx * fx + fy * fy <= 5.5) kind = drawn_forest;
      else if ((r == 2 || r == 3) && c >= cols / 2 && c < cols - 2) kind = drawn_hills;
      hex.terrain = kind;
      // Woods overlay clear cells where (5c + 3r) is a multiple of 7, such as (0, 0) or (1, 3).
      hex.second_terrain = kind == drawn_clear && (c * 5 + r * 3) % 7 == 0 ? drawn_woods : no_symbol;
      hex.flags = 0;
    }

  // Places: towns with their markers, the text above or below.
  const int last = hex_count - 1;
  // The first two places get town markers; the third, in the last cell, has only text.
  placename_array[0].cell = cell(1, 1);
  placename_array[0].symbol = drawn_town_marker;
  placename_array[1].cell = cell(5, 4);
  placename_array[1].symbol = drawn_town_marker;
  placename_array[2].cell = last;
  placename_array[2].text_color = 2;
  // Set after the terrain loop so the two marked towns stand on town ground whatever the loop gave
  // them.
  for (int i = 0; i < 2; ++i) hex_array[static_cast<std::size_t>(placename_array[i].cell)].terrain = drawn_town;

  hexline_type_array[0].color = 10;  // river: (0, 128, 255), solid
  hexline_type_array[0].width[0] = 1;
  hexline_type_array[0].width[1] = 2;
  hexline_type_array[0].width[2] = 4;
  hexline_type_array[1].color = 13;  // road: (128, 64, 0), solid
  hexline_type_array[1].style = 1;
  hexline_type_array[1].width[0] = 1;
  hexline_type_array[1].width[1] = 2;
  hexline_type_array[1].width[2] = 3;
  hexline_type_array[2].color = 16;  // border: red, dash-dot-dot

  // A river along the sides between two rows, from the left edge to the lake; the border
  // between the two map sections along the sides of its first column.
  std::map<std::int32_t, std::map<std::uint8_t, std::uint8_t>> sides;  // cell -> kind -> bits
  // For 12 rows the river runs along row 7.
  const int river_row = static_cast<int>(0.66 * rows);
  // Two columns per pass, because odd columns sit half a row lower: the even column takes a top
  // side, and the odd one takes sides on the rows above and at river_row. The loop stops at the
  // first lake cell in the row.
  for (int c = 0; c < cols && !lake_cell(c, river_row, options); c += 2) {
    sides[cell(c, river_row)][0] |= side_top;
    if (c + 1 < cols) {
      sides[cell(c + 1, river_row - 1)][0] |= side_lower_left;
      sides[cell(c + 1, river_row)][0] |= side_top;
    }
    if (c + 2 < cols && !lake_cell(c + 2, river_row, options)) sides[cell(c + 2, river_row)][0] |= side_upper_left;
  }
  // Kind 2 is the border: both left sides of column cols/2 in every row.
  for (int r = 0; r < rows; ++r) sides[cell(cols / 2, r)][2] |= side_lower_left | side_upper_left;
  hexside_array.clear();
  for (const auto& [hex, kinds] : sides)
    for (const auto& [kind, bits] : kinds) hexside_array.push_back({hex, kind, bits});
  // The list ends with a cell_list_end record; the count below includes it.
  hexside_array.push_back({cell_list_end, 0, 0});

  // A road from the top edge through Stonebridge and on to the bottom edge.
  std::map<std::int32_t, std::array<std::uint8_t, 2>> spokes;
  std::int32_t at = cell(4, 0);
  // The road's steps by direction, starting from column 4 of the top row.
  const int path[] = {2, 3, 2, 2, 2, 1, 2, 2, 3, 2, 2, 2, 2, 2};
  for (const int direction : path) {
    const std::int32_t next = hex_neighbour(at, direction);
    // Stops the road at the board's edge.
    if (next >= no_hex) break;
    // The step is recorded on both cells: out of the current one, and on the next one toward 10 -
    // direction (a step in 3 is marked as 7 there).
    const hexline_spoke out = hexline_spoke_toward(direction), back = hexline_spoke_toward(10 - direction);
    spokes[at][static_cast<std::size_t>(out.byte)] |= out.bit;
    spokes[next][static_cast<std::size_t>(back.byte)] |= back.bit;
    at = next;
  }
  hexline_array.clear();
  // Type 1 is the road line type set up above.
  for (const auto& [hex, bits] : spokes) hexline_array.push_back({hex, 1, {bits[0], bits[1]}});
  hexline_array.push_back({cell_list_end, 0, {0, 0}});

  // Hill markers on the ridge.
  extra_terrain_array = {{cell(cols / 2 + 1, 2), drawn_hill_marker},
                         {cell(cols / 2 + 3, 3), drawn_hill_marker},
                         {cell_list_end, 0}};

  hexside_count = static_cast<std::int32_t>(hexside_array.size());
  hexline_count = static_cast<std::int32_t>(hexline_array.size());
  // Runs once all the lists and their counts are in place.
  mark_cells_from_lists();

  // The title over the corner without terrain.
  base_map_array.clear();
  base_maps_struct title{};
  set_text(title.name, "TITLE.BMP");
  for (int z = 0; z < 3; ++z) {
    // The title's left edge is column cols-5 in pixels at each zoom level, the first title cell.
    title.x[z] = static_cast<float>(board_x(cols - 5, z));
    title.y[z] = 0;
  }
  base_map_array.push_back(title);
  // An empty record closes the base-map list.
  base_map_array.push_back(base_maps_struct{});

  grid_symbol = drawn_grid;
  grid_display = 1;
  board_background_color = 44;
  for (int i = 0; i < layer_count; ++i) layer_order[i] = i;
}

std::filesystem::path write_drawn_map_set(const std::filesystem::path& folder, const drawn_map_options& options) {
  std::error_code ec;
  // A failure here is ignored; it shows up when the first file write fails.
  std::filesystem::create_directories(folder, ec);
  const auto path = [&](const std::string& name) { return WFilePath::from_native((folder / name).string()); };

  symbol_set_state set = make_drawn_symbol_set(options);
  symbol_set_path = path("DRAWN.SET");
  // Any failed write returns an empty path, and the files after it are not written.
  if (!write_symbol_set_file(symbol_set_path, set, mask_numbers_in_bytes, 1)) return {};
  for (int z = 0; z < symbol_zoom_levels; ++z) {
    const std::string digit = std::to_string(z + 1);
    if (!save_bitmap(set.terrain_bitmaps[z], folder / ("DRAWN-T" + digit + ".BMP"), 24) ||
        !save_bitmap(set.unit_bitmaps[z], folder / ("DRAWN-U" + digit + ".BMP"), 24) ||
        !save_bitmap(set.mask_bitmaps[z], folder / ("DRAWN-M" + digit + ".BMP"), 1))
      return {};
  }
  // The set is loaded only once all its files are written; the board built next takes its cell
  // sizes from it.
  loaded_symbol_set = std::move(set);

  make_drawn_test_board(options);
  map_file_path = path("DRAWNMAP.MAP");
  // The board file and its base-map list are written before any bitmap they name.
  if (!save_file_safely(map_file_path, board_file_bytes(current_board())) || !write_base_map_list()) return {};

  for (int z = 0; z < symbol_zoom_levels; ++z) {
    const int s = square_symbol_size(z), w = hex_width_by_zoom[z], h = hex_height_by_zoom[z];
    // The whole-board picture: parchment, with the lake where its cells have no terrain.
    WBitmap base;
    // Room for every column, half a cell for the lowered odd columns, and one more cell of margin.
    base.create(options.columns * w + s, options.rows * h + h / 2 + s);
    base.fill(WColor(225, 212, 165));
    strip_painter painter(base);
    for (int r = 0; r < options.rows; ++r)
      for (int c = 0; c < options.columns; ++c) {
        // Only lake cells are painted; every other cell is left as parchment.
        if (!lake_cell(c, r, options)) continue;
        const int x = board_x(c, z), y = board_y(c, r, z);
        painter.fill_shape(cell_shape(x, y, s, options.compressed_hexes), WColor(70, 130, 205));
        painter.line(x + s / 4, y + s / 2, x + s / 2, y + s / 2 - s / 10, WColor(150, 195, 240));
        painter.line(x + s / 2, y + s / 2 - s / 10, x + 3 * s / 4, y + s / 2, WColor(150, 195, 240));
      }
    if (!save_bitmap(base, folder / ("DRAWN-Z" + std::to_string(z + 1) + ".BMP"), 24)) return {};
    // Kept in the loaded set as well, so the board can be drawn without reading the files back.
    loaded_symbol_set.base_bitmaps[z] = base;

    // The title: a framed cartouche over the corner's five by two cells.
    WBitmap title;
    // Four column steps plus a cell wide, the span of the title cells, and two and a half rows
    // high.
    title.create(4 * w + s, 2 * h + h / 2);
    title.fill(WColor(240, 232, 200));
    WCanvas canvas;
    canvas.bind(title);
    canvas.set_pen(WPen(WColor(90, 60, 30), std::max(1, s / 16)));
    canvas.set_brush(WBrush::none());
    canvas.outline_rect({2, 2, title.width() - 4, title.height() - 4});
    // The font grows with the cell, and is never smaller than 6.
    canvas.set_font(WString::format("%d.Times New Roman.Bold", std::max(6, s / 3)));
    canvas.set_text_color(WColor(90, 60, 30));
    canvas.set_transparent(true);
    canvas.text_in_box({0, 0, title.width(), title.height()}, "Vale of Tests", AlignCenter | AlignVCenter);
    // Saved under the name base_map_bitmap_path gives for the entry and zoom, so the list written
    // above finds it.
    if (!save_bitmap(title, folder / base_map_bitmap_path(base_map_array[0].name, z).text().to_utf8(), 24)) return {};
    base_map_array[0].bitmaps[z] = title;
  }

  test_game_options game;
  game.hex_count = hex_count;
  game.terrain_count = drawn_terrain_count;
  game.unit_symbol_count = drawn_unit_count;
  // Built after the board, since it takes the board's hex_count.
  make_test_game(game);
  show_placenames = 1;
  game_file_path = path("DRAWN.OPS");
  if (!save_file_safely(game_file_path, game_file_bytes(current_game()))) return {};
  // The same file that game_file_path names.
  return folder / "DRAWN.OPS";
}
