#include "demo/demo_board.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "board/board_render.h"
#include "board/board_state.h"
#include "board/hex_geometry.h"
#include "data/board_data.h"
#include "data/palette.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "demo/demo_symbols.h"
#include "platform/wcanvas.h"

namespace {

constexpr std::int32_t no_terrain = 63000;  // a cell left to the overlay under it
constexpr std::uint8_t serif = 8, sans_serif = 9;  // place-name faces: Times New Roman, Arial

template <std::size_t N>
void set_text(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  std::memcpy(field, text, std::min(std::strlen(text), N));
}

// The palette entry of a colour the standard palette holds exactly.
std::uint8_t palette_index(int red, int green, int blue) {
  set_standard_palette();
  for (int i = 0; i < 256; ++i)
    if (game_palette[i] == palette_entry{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                                         static_cast<std::uint8_t>(blue)})
      return static_cast<std::uint8_t>(i);
  return 0;
}

// The first column east of the river, row by row from the north edge.
constexpr std::array<int, demo_rows> river_column = {13, 13, 14, 14, 15, 15, 15, 14, 14, 14,
                                                     15, 15, 16, 16, 16, 17, 17, 17, 18, 18};

// Line types, by index.
enum line_kind : std::uint8_t { line_river, line_road, line_track };

struct area {
  double column, row, column_radius, row_radius;
  double reach(int c, int r) const {
    const double dc = (c - column) / column_radius, dr = (r - row) / row_radius;
    return dc * dc + dr * dr;
  }
};

constexpr area lake{25, 4, 3.2, 2.1};
constexpr area woods[] = {{10, 14, 2.6, 2.2}, {3, 6, 1.8, 1.5}, {27, 10, 2.0, 2.6}, {18, 3, 1.6, 1.2}, {12, 4, 1.2, 1.1}};
constexpr area hills[] = {{19.5, 13, 3.0, 2.4}, {4, 2, 2.4, 1.5}, {9, 8, 1.3, 1.1}};
constexpr area marsh{16.5, 17, 2.2, 1.4};

bool title_cell(int c, int r) { return c >= demo_columns - 6 && r >= demo_rows - 2; }

struct town {
  int column, row;
  const char* name;  // empty for a town cell without a name of its own
  bool objective;
};
constexpr town towns[] = {
    {6, 3, "Dunmere", false},   {5, 10, "Ardmore", true},    {4, 10, "", false},         {8, 17, "Fallow Mill", false},
    {14, 10, "Caston", true},   {21, 9, "Brenfield", true},  {22, 9, "", false},         {21, 3, "Lakeside", false},
    {26, 15, "Eastwatch", false},
};

// Names of the land itself, written over it.
struct feature_name {
  int column, row;
  const char* name;
  std::uint8_t red, green, blue;
};
constexpr feature_name feature_names[] = {
    {10, 14, "Greywood", 255, 255, 204},
    {19, 14, "Brenfield Heights", 102, 51, 0},
    {25, 4, "Lake Mere", 255, 255, 255},
    {16, 6, "Caston River", 0, 51, 153},
};

int terrain_at(int c, int r) {
  if (title_cell(c, r)) return no_terrain;
  for (const town& t : towns)
    if (t.column == c && t.row == r) return demo_town;
  if (lake.reach(c, r) <= 1.0) return demo_water;
  for (const area& h : hills) {
    if (h.reach(c, r) <= 0.3) return demo_high_hill;
    if (h.reach(c, r) <= 1.0) return demo_hill;
  }
  for (const area& w : woods)
    if (w.reach(c, r) <= 1.0) return demo_woods;
  if (marsh.reach(c, r) <= 1.0) return demo_marsh;
  return demo_clear;
}

int elevation_of(int terrain) {
  switch (terrain) {
    case demo_hill: return 1;
    case demo_high_hill: return 2;
    default: return 0;
  }
}

// A few lone trees on open ground, in a pattern that does not look like one.
bool scattered_trees_at(int c, int r) { return (c * 7 + r * 11 + (c * r) % 5) % 13 == 0; }


// The centre of a cell in units of a row, compressed columns overlapping by a fifth.
double centre_x(std::int32_t hex) { return 0.8 * (hex % demo_columns); }
double centre_y(std::int32_t hex) { return hex / demo_columns + (hex % demo_columns % 2 == 1 ? 0.5 : 0.0); }
double distance(std::int32_t a, std::int32_t b) { return std::hypot(centre_x(a) - centre_x(b), centre_y(a) - centre_y(b)); }

using spoke_map = std::map<std::int32_t, std::map<std::uint8_t, std::array<std::uint8_t, 2>>>;  // cell -> kind -> bytes

// A road from cell to cell through the waypoints, each step to the neighbour nearest the
// next waypoint; both cells of a step get the spoke towards the other.
void lay_road(spoke_map& spokes, line_kind kind, std::initializer_list<std::int32_t> waypoints) {
  std::int32_t at = *waypoints.begin();
  for (const std::int32_t target : waypoints) {
    for (int steps = 0; at != target && steps < demo_columns + demo_rows; ++steps) {
      int best = 0;
      std::int32_t next = at;
      for (const int direction : {1, 2, 3, 7, 8, 9}) {
        const std::int32_t n = hex_neighbour(at, direction);
        if (n >= no_hex) continue;
        if (next == at || distance(n, target) < distance(next, target)) {
          next = n;
          best = direction;
        }
      }
      if (next == at || distance(next, target) >= distance(at, target)) break;
      const hexline_spoke out = hexline_spoke_toward(best), back = hexline_spoke_toward(10 - best);
      spokes[at][kind][static_cast<std::size_t>(out.byte)] |= out.bit;
      spokes[next][kind][static_cast<std::size_t>(back.byte)] |= back.bit;
      at = next;
    }
  }
}

hexline_type_struct line_type(std::uint8_t color, std::array<std::uint8_t, 3> widths, const char* name, std::uint8_t style) {
  hexline_type_struct t{};
  t.color = color;
  std::copy(widths.begin(), widths.end(), t.width);
  set_text(t.name, name);
  t.style = style;
  return t;
}

placename_struct place(std::int32_t cell, std::int32_t symbol, const char* name, std::uint8_t color, std::uint8_t font,
                       std::array<std::uint8_t, 3> sizes, std::uint8_t position) {
  placename_struct p{};
  p.cell = cell;
  p.symbol = symbol;
  set_text(p.name, name);
  p.text_color = color;
  std::copy(sizes.begin(), sizes.end(), p.font_size);
  std::fill(std::begin(p.text_position), std::end(p.text_position), position);
  p.font = font;
  return p;
}

map_section_struct sheet(int first_column, int last_column, const char* name) {
  map_section_struct s{};
  s.first_column = first_column;
  s.first_row = 0;
  s.last_column = last_column;
  s.last_row = demo_rows - 1;
  set_text(s.name, name);
  // Labels "West 0107": two decimal digits of the sheet's own column, then of the row,
  // both counted up from 1. A sheet that starts on an even column counts its shifted
  // columns with the rows of the others.
  s.flags = 0x01 | section_column_first | section_column_decimal | section_row_decimal | section_columns_up |
            section_rows_up | (first_column % 2 == 0 ? section_parity_variant : 0);
  s.column_base = 1;
  s.row_base = 1;
  s.column_width = 2;
  s.row_width = 2;
  return s;
}

}  // namespace

bool demo_west_of_river(int column, int row) {
  return row >= 0 && row < demo_rows && column < river_column[static_cast<std::size_t>(row)];
}

void make_demo_board() {
  reset_board_data();
  map_columns = demo_columns;
  map_rows = demo_rows;
  hex_count = demo_columns * demo_rows;
  grid_type = grid_hex_columns;
  compressed_cell_trim = 0;
  const std::int32_t sizes[3] = {square_symbol_size(0), square_symbol_size(1), square_symbol_size(2)};
  set_cell_sizes(sizes, compressed_hexes != 0);

  hex_array.resize(static_cast<std::size_t>(hex_count));
  for (int r = 0; r < demo_rows; ++r)
    for (int c = 0; c < demo_columns; ++c) {
      hex_struct& hex = hex_array[static_cast<std::size_t>(demo_cell(c, r))];
      hex.terrain = terrain_at(c, r);
      hex.second_terrain = hex.terrain == demo_clear && scattered_trees_at(c, r) ? demo_scattered_trees : no_terrain;
      hex.elevation = elevation_of(hex.terrain);
      hex.flags = 0;
    }
  hex_piece_counts.assign(static_cast<std::size_t>(hex_count), 0);

  hexline_type_array = {
      line_type(palette_index(0, 102, 204), {2, 3, 5}, "River", 1),
      line_type(13, {1, 2, 4}, "Road", 1),  // (128, 64, 0)
      line_type(palette_index(102, 51, 0), {1, 2, 2}, "Track", 4),
      line_type(0, {0, 0, 0}, "", 0),
  };

  // The river: every side between a cell west of it and one east of it, on the cell
  // that owns the side (its top, upper-left and lower-left sides).
  hexside_array.clear();
  for (int r = 0; r < demo_rows; ++r)
    for (int c = 0; c < demo_columns; ++c) {
      const std::int32_t hex = demo_cell(c, r);
      std::uint8_t sides = 0;
      for (const auto& [direction, bit] : {std::pair{8, side_top}, std::pair{7, side_upper_left}, std::pair{1, side_lower_left}}) {
        const std::int32_t n = hex_neighbour(hex, direction);
        if (n < no_hex && demo_west_of_river(c, r) != demo_west_of_river(n % demo_columns, n / demo_columns)) sides |= bit;
      }
      if (sides != 0) hexside_array.push_back({hex, line_river, sides});
    }
  hexside_array.push_back({cell_list_end, 0, 0});

  // The road west to east over the bridge at Caston, the road north to south through
  // Ardmore, and the tracks: to Lakeside, and from Fallow Mill over the ford to Eastwatch.
  spoke_map spokes;
  lay_road(spokes, line_road, {demo_cell(0, 11), demo_cell(5, 10), demo_cell(14, 10), demo_cell(21, 9), demo_cell(29, 8)});
  lay_road(spokes, line_road, {demo_cell(6, 0), demo_cell(6, 3), demo_cell(5, 10), demo_cell(8, 17), demo_cell(8, 19)});
  lay_road(spokes, line_track, {demo_cell(21, 9), demo_cell(21, 3), demo_cell(22, 0)});
  lay_road(spokes, line_track, {demo_cell(8, 17), demo_cell(15, 18), demo_cell(20, 16), demo_cell(26, 15), demo_cell(29, 13)});
  hexline_array.clear();
  for (const auto& [hex, kinds] : spokes)
    for (const auto& [kind, bytes] : kinds) hexline_array.push_back({hex, kind, {bytes[0], bytes[1]}});
  hexline_array.push_back({cell_list_end, 0, {0, 0}});
  hexside_count = static_cast<std::int32_t>(hexside_array.size());
  hexline_count = static_cast<std::int32_t>(hexline_array.size());

  // Towns named in a serif face below their cell, the objectives in bold dark red with
  // their star; the land's own names in italics over it.
  std::vector<placename_struct> places;
  for (const town& t : towns) {
    if (t.name[0] == 0) continue;
    places.push_back(t.objective ? place(demo_cell(t.column, t.row), demo_objective, t.name, 2, serif | placename_bold, {7, 11, 14}, 1)
                                 : place(demo_cell(t.column, t.row), no_terrain, t.name, 0, serif, {7, 10, 13}, 1));
  }
  for (const feature_name& f : feature_names)
    places.push_back(place(demo_cell(f.column, f.row), no_terrain, f.name, palette_index(f.red, f.green, f.blue),
                           sans_serif | placename_italic, {0, 10, 14}, 9));
  std::sort(places.begin(), places.end(), [](const placename_struct& a, const placename_struct& b) { return a.cell < b.cell; });
  places.push_back(place(cell_list_end, 0, "", 0, 0, {0, 0, 0}, 0));
  placename_array = std::move(places);

  extra_terrain_array = {{cell_list_end, 0}};
  map_section_array = {sheet(0, 14, "West"), sheet(15, demo_columns - 1, "East"), map_section_struct{}};
  board_has_sections = 1;
  mark_cells_from_lists();

  base_map_array.clear();
  base_maps_struct title{};
  set_text(title.name, demo_title_name);
  for (int z = 0; z < 3; ++z) {
    title.x[z] = static_cast<float>((demo_columns - 6) * hex_width_by_zoom[z]);
    title.y[z] = static_cast<float>((demo_rows - 2) * hex_height_by_zoom[z]);
  }
  base_map_array.push_back(title);
  base_map_array.push_back(base_maps_struct{});

  grid_symbol = no_grid_symbol;  // the ground symbols draw their own edges
  grid_display = 0;
  board_background_color = palette_index(204, 204, 153);
  for (int i = 0; i < layer_count; ++i) layer_order[i] = i;
  view_origin_hex = 0;
  zoom_level = 1;
  use_elevations = 1;
  fast_draw = 0;
}

WBitmap draw_demo_title(int zoom) {
  const int s = demo_cell_sizes[static_cast<std::size_t>(zoom)];
  const int w = hex_width_by_zoom[zoom], h = hex_height_by_zoom[zoom];
  // The six by two cells of the corner up to the board's edges; the shifted cells of the
  // row above reach half a cell into it, and the column to the west the fifth of a cell.
  // Around the cartouche the board's own background, as at the board's edges.
  WBitmap title;
  title.create(6 * w, 2 * h);
  title.fill(palette_color(board_background_color));
  WCanvas canvas;
  canvas.bind(title);
  const WColor ink(92, 62, 30);
  const int inset = std::max(2, s / 12);
  const WRect frame{s - w + inset, h / 2 + inset, title.width() - (s - w) - 2 * inset, title.height() - h / 2 - 2 * inset};
  canvas.fill_rect(frame, demo_title_color);
  canvas.set_pen(WPen(ink, std::max(1, s / 20)));
  canvas.set_brush(WBrush::none());
  canvas.outline_rect(frame);
  canvas.set_text_color(ink);
  canvas.set_transparent(true);
  canvas.set_font(WString::format("%d.Times New Roman.Bold", std::max(7, s * 3 / 10)));
  const bool subtitle = s >= 32;
  canvas.text_in_box({frame.left, frame.top, frame.width, subtitle ? frame.height * 3 / 5 : frame.height}, "The Caston Crossing",
                     AlignCenter | AlignVCenter);
  if (subtitle) {
    canvas.set_font(WString::format("%d.Times New Roman.Italic", s / 5));
    canvas.text_in_box({frame.left, frame.top + frame.height * 11 / 20, frame.width, frame.height * 2 / 5},
                       "Blue holds the river; Red must take it", AlignCenter | AlignVCenter);
  }
  return title;
}
