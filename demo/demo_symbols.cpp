/*
 * Draws the whole demo symbol set in memory with a canvas; nothing is read from disk. For each
 * zoom level, make_demo_symbol_set has create_square_strips size the strips. It then binds a
 * painter to each of the terrain, mask and unit strips and draws symbol k into the cell whose left
 * edge is k times the cell size, recording that cell's rectangle. After the loops it names every
 * record and points it at its mask. The mask shapes reuse the hexagon, star and scatter geometry
 * of the pictures, so each mask covers what its symbol paints.
 */
#include "demo/demo_symbols.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/wcanvas.h"

namespace {

constexpr WColor black{0, 0, 0}, white{255, 255, 255};

// Indexed by demo_terrain, so the order must follow that enum; the unit and mask names likewise
// follow their enums.
constexpr const char* terrain_names[demo_terrain_count] = {
    "Clear", "Woods", "Hill", "High Hill", "Marsh", "Water", "Town", "Objective", "Scattered Trees"};
constexpr const char* unit_names[demo_unit_count] = {
    "Blue Infantry", "Blue Armour", "Blue Artillery", "Blue HQ", "Red Infantry",
    "Red Armour",    "Red Artillery", "Red HQ",       "Blue Unknown", "Red Unknown"};
constexpr const char* mask_names[demo_mask_count] = {"Hex", "Star", "Trees", "Counter"};

// Clears the fixed-width field first, then copies at most its size, so a shorter name leaves the
// rest zero and a longer one is cut off.
void set_symbol_name(symbol_struct& symbol, const char* name) {
  std::memset(symbol.name, 0, sizeof symbol.name);
  std::memcpy(symbol.name, name, std::min(std::strlen(name), sizeof symbol.name));
}

// Right and bottom are inclusive: a 40-wide cell at left 40 gets right 79.
void set_rect(symbol_struct& symbol, int zoom, int left, int top, int width, int height) {
  symbol.left[zoom] = left;
  symbol.top[zoom] = top;
  symbol.right[zoom] = left + width - 1;
  symbol.bottom[zoom] = top + height - 1;
}

// Drawing on one strip; every position is relative to the cell whose left edge is x0.
struct painter {
  // Bound to the strip once, in the constructor, for the painter's whole life;
  // make_demo_symbol_set creates the strips before it builds painters on them.
  WCanvas canvas;
  // Moved by the caller before each symbol, so every drawing call works in the cell's own
  // coordinates.
  int x0 = 0;
  explicit painter(WBitmap& strip) { canvas.bind(strip); }

  WPoint at(int x, int y) const { return {x0 + x, y}; }
  // The points are taken by value, so shifting them by x0 leaves the caller's vector unchanged;
  // the shape is filled with no pen.
  void polygon(std::vector<WPoint> points, WColor fill) {
    for (WPoint& p : points) p.x += x0;
    canvas.set_pen(WPen::none());
    canvas.set_brush(WBrush(fill));
    canvas.polygon(points);
  }
  // Repeats the first point at the end so that the polyline closes the shape.
  void outline(std::vector<WPoint> points, WColor color, int width = 1) {
    for (WPoint& p : points) p.x += x0;
    points.push_back(points.front());
    canvas.set_pen(WPen(color, width));
    canvas.polyline(points);
  }
  // The bounding box is 2r+1 square, centred on (cx, cy) in the cell: r of 2 gives a 5-pixel disc.
  void disc(int cx, int cy, int r, WColor color) {
    canvas.set_pen(WPen::none());
    canvas.set_brush(WBrush(color));
    canvas.ellipse({x0 + cx - r, cy - r, 2 * r + 1, 2 * r + 1});
  }
  void ring(const WRect& r, WColor color, int width = 1) {
    canvas.set_pen(WPen(color, width));
    canvas.set_brush(WBrush::none());
    canvas.ellipse({x0 + r.left, r.top, r.width, r.height});
  }
  void line(int x1, int y1, int x2, int y2, WColor color, int width = 1) {
    canvas.set_pen(WPen(color, width));
    canvas.line(at(x1, y1), at(x2, y2));
  }
  void box(const WRect& r, WColor color) { canvas.fill_rect({x0 + r.left, r.top, r.width, r.height}, color); }
  void frame(const WRect& r, WColor color) {
    canvas.set_pen(WPen(color));
    canvas.set_brush(WBrush::none());
    canvas.outline_rect({x0 + r.left, r.top, r.width, r.height});
  }
  // Text is centred both ways in the box, in bold Arial at the given size, drawn transparent over
  // what is already there.
  void text(const WRect& r, const std::string& text, int size, WColor color) {
    canvas.set_font(WString::format("%d.Arial.Bold", size));
    canvas.set_text_color(color);
    canvas.set_transparent(true);
    canvas.text_in_box({x0 + r.left, r.top, r.width, r.height}, WString(text), AlignCenter | AlignVCenter);
  }
};

// A flat-topped hexagon filling the s by s square, its slanted sides a fifth of s
// deep: the compressed cells of the board overlap their neighbours by that fifth.
std::vector<WPoint> hexagon(int s) {
  // For s = 40, f is 8, giving (0,20), (8,0), (32,0), (40,20), (32,40), (8,40).
  const int f = s / 5;
  return {{0, s / 2}, {f, 0}, {s - f, 0}, {s, s / 2}, {s - f, s}, {f, s}};
}

// Fixed scatter points in the unit square, so that every zoom level shows the same
// pattern at its own size.
struct spot {
  double x, y;
};
// Each coordinate is a fraction of the cell's side, turned into pixels by scaled.
constexpr spot tuft_spots[] = {{0.28, 0.3}, {0.62, 0.22}, {0.45, 0.55}, {0.75, 0.6}, {0.3, 0.75}};
constexpr spot crown_spots[] = {{0.3, 0.28}, {0.55, 0.2}, {0.75, 0.42}, {0.42, 0.5}, {0.22, 0.6}, {0.62, 0.66}, {0.4, 0.82}};
constexpr spot reed_spots[] = {{0.25, 0.32}, {0.58, 0.25}, {0.42, 0.58}, {0.72, 0.62}, {0.3, 0.8}};
constexpr spot wave_spots[] = {{0.3, 0.3}, {0.55, 0.5}, {0.28, 0.72}};
constexpr spot scattered_spots[] = {{0.32, 0.35}, {0.66, 0.52}, {0.38, 0.72}};

// Rounds to the nearest pixel: 0.28 of 40 is 11.2, giving 11.
int scaled(double f, int s) { return static_cast<int>(std::lround(f * s)); }

// Clear ground and any kind not listed share the default grass colour.
WColor ground_of(int kind) {
  switch (kind) {
    case demo_woods: return WColor(118, 168, 82);
    case demo_hill: return WColor(216, 194, 136);
    case demo_high_hill: return WColor(192, 158, 104);
    case demo_marsh: return WColor(162, 196, 166);
    case demo_water: return WColor(86, 146, 214);
    case demo_town: return WColor(206, 200, 184);
    default: return WColor(182, 210, 126);
  }
}

void draw_ground(painter& p, int kind, int s) {
  p.polygon(hexagon(s), ground_of(kind));
  // The size of dots and reed strokes: a tenth of the cell but at least 1, so 2 at s 20 and 6 at s
  // 64.
  const int r = std::max(1, s / 10);
  switch (kind) {
    case demo_clear:
      if (s < 32) break;  // grass marks would only blur the smallest cells
      for (const spot& t : tuft_spots) {
        // Each tuft is an upturned V of two strokes, h a sixteenth of the cell: 2 at s 32, 4 at s
        // 64.
        const int x = scaled(t.x, s), y = scaled(t.y, s), h = s / 16;
        p.line(x - h, y, x, y - h, WColor(150, 182, 100));
        p.line(x, y - h, x + h, y, WColor(150, 182, 100));
      }
      break;
    case demo_woods:
      // Each crown is a dark disc one pixel wider than r; from 32 pixels up, a smaller lighter
      // disc set up and to the left gives it a highlight.
      for (const spot& c : crown_spots) {
        p.disc(scaled(c.x, s), scaled(c.y, s), r + 1, WColor(38, 96, 40));
        if (s >= 32) p.disc(scaled(c.x, s) - r / 2, scaled(c.y, s) - r / 2, std::max(1, r / 2), WColor(80, 140, 62));
      }
      break;
    case demo_hill:
      // The ring's box is given in fractions of the cell, and its pen grows with the cell: a
      // thirty-second of it, but at least 1.
      p.ring({scaled(0.22, s), scaled(0.3, s), scaled(0.56, s), scaled(0.42, s)}, WColor(160, 122, 72), std::max(1, s / 32));
      break;
    case demo_high_hill:
      // The high hill is two nested rings, the outer one larger than the plain hill's ring.
      p.ring({scaled(0.16, s), scaled(0.24, s), scaled(0.68, s), scaled(0.54, s)}, WColor(128, 92, 52), std::max(1, s / 32));
      p.ring({scaled(0.32, s), scaled(0.38, s), scaled(0.36, s), scaled(0.26, s)}, WColor(128, 92, 52), std::max(1, s / 32));
      break;
    case demo_marsh:
      for (const spot& c : reed_spots) {
        const int x = scaled(c.x, s), y = scaled(c.y, s);
        // Each reed is a horizontal base with an upright stroke; larger cells add two side stalks.
        p.line(x - r, y, x + r, y, WColor(60, 112, 96));
        p.line(x, y - r - 1, x, y, WColor(60, 112, 96));
        if (s >= 32) {
          p.line(x - r / 2 - 1, y - r, x - r / 2 - 1, y, WColor(60, 112, 96));
          p.line(x + r / 2 + 1, y - r, x + r / 2 + 1, y, WColor(60, 112, 96));
        }
      }
      break;
    case demo_water:
      for (const spot& w : wave_spots) {
        // Each wave is a zigzag of three strokes d wide, d being a tenth of the cell but at least
        // 2: at s 64, d is 6 and the wave spans 18 pixels.
        const int x = scaled(w.x, s), y = scaled(w.y, s), d = std::max(2, s / 10);
        p.line(x, y, x + d, y - d / 2, WColor(172, 212, 246), std::max(1, s / 40));
        p.line(x + d, y - d / 2, x + 2 * d, y, WColor(172, 212, 246), std::max(1, s / 40));
        p.line(x + 2 * d, y, x + 3 * d, y - d / 2, WColor(172, 212, 246), std::max(1, s / 40));
      }
      break;
    case demo_town: {
      // Houses about a crossing of lanes.
      p.line(scaled(0.12, s), scaled(0.55, s), scaled(0.88, s), scaled(0.45, s), WColor(170, 164, 150), std::max(1, s / 20));
      p.line(scaled(0.45, s), scaled(0.06, s), scaled(0.55, s), scaled(0.94, s), WColor(170, 164, 150), std::max(1, s / 20));
      const spot houses[] = {{0.24, 0.24}, {0.6, 0.18}, {0.66, 0.58}, {0.26, 0.62}, {0.44, 0.74}, {0.7, 0.32}};
      // Houses are a seventh of the cell wide (at least 2) and four fifths as tall: s 64 gives 9
      // by 7.
      const int side = std::max(2, s / 7);
      for (const spot& h : houses) {
        const WRect house{scaled(h.x, s), scaled(h.y, s), side, std::max(2, side * 4 / 5)};
        p.box(house, WColor(176, 64, 48));
        if (s >= 32) p.frame(house, WColor(110, 40, 30));
      }
      break;
    }
    default: break;
  }
  // The cell's edge, a shade darker than the ground: the board needs no grid symbol, so
  // cells without terrain (the title's corner) stay clear of lines.
  const WColor g = ground_of(kind);
  // Each channel is scaled by 3/5 in integer steps: the woods ground (118, 168, 82) gets the edge
  // (70, 100, 49).
  p.outline(hexagon(s), WColor(g.red * 3 / 5, g.green * 3 / 5, g.blue * 3 / 5));
}

// The ten points alternate between the outer radius and 0.45 of it, 36 degrees apart starting
// straight up, which gives a five-pointed star.
std::vector<WPoint> star(int cx, int cy, int outer) {
  std::vector<WPoint> points;
  const double pi = std::acos(-1.0);
  for (int i = 0; i < 10; ++i) {
    const double radius = i % 2 == 0 ? outer : outer * 0.45;
    const double angle = -pi / 2 + i * pi / 5;
    points.push_back({cx + static_cast<int>(std::lround(radius * std::cos(angle))),
                      cy + static_cast<int>(std::lround(radius * std::sin(angle)))});
  }
  return points;
}
// The radius is three twentieths of the cell but at least 3, with the centre placed so the star
// touches the cell's top: at s 64, radius 9 and centre (32, 10).
int star_radius(int s) { return std::max(3, s * 3 / 20); }
WPoint star_centre(int s) { return {s / 2, star_radius(s) + 1}; }

void draw_overlay(painter& p, int kind, int s) {
  switch (kind) {
    case demo_objective: {
      // Placed by star_centre so that draw_overlay_mask puts the mask's star in the same place.
      const WPoint c = star_centre(s);
      p.polygon(star(c.x, c.y, star_radius(s)), WColor(246, 204, 40));
      p.outline(star(c.x, c.y, star_radius(s)), WColor(90, 60, 0));
      break;
    }
    case demo_scattered_trees:
      for (const spot& t : scattered_spots) p.disc(scaled(t.x, s), scaled(t.y, s), std::max(1, s / 10), WColor(50, 112, 48));
      break;
    default: break;
  }
}

// Draws in black the same shapes that draw_ground and draw_overlay paint, so each mask lines up
// with its symbol.
void draw_overlay_mask(painter& p, int mask, int s) {
  switch (mask) {
    case demo_mask_hex: p.polygon(hexagon(s), black); break;
    case demo_mask_star: {
      const WPoint c = star_centre(s);
      p.polygon(star(c.x, c.y, star_radius(s)), black);
      // The fill has no pen, so the outline adds the same edge strokes that draw_overlay outlines
      // on the picture.
      p.outline(star(c.x, c.y, star_radius(s)), black);
      break;
    }
    case demo_mask_trees:
      for (const spot& t : scattered_spots) p.disc(scaled(t.x, s), scaled(t.y, s), std::max(1, s / 10), black);
      break;
    default: break;
  }
}

// Blue means the indices up to demo_blue_hq plus the blue hidden counter; every other index counts
// as red.
bool blue_side(int unit) { return unit <= demo_blue_hq || unit == demo_blue_hidden; }

// A counter of side u at the cell's left edge: the side's colour, a unit box with its
// kind's mark, and the values printed below the box where there is room for them.
void draw_counter(painter& p, int unit, int u) {
  const WColor face = blue_side(unit) ? WColor(72, 112, 196) : WColor(196, 64, 52);
  const WColor edge = blue_side(unit) ? WColor(28, 48, 110) : WColor(110, 28, 20);
  p.box({0, 0, u, u}, face);
  p.frame({0, 0, u, u}, edge);
  // Hidden counters show only a question mark, so the kind mark and the values are never drawn for
  // them.
  if (unit == demo_blue_hidden || unit == demo_red_hidden) {
    p.text({0, 0, u, u}, "?", std::max(6, u * 2 / 3), white);
    return;
  }
  // Values are printed only on counters of 24 pixels or more, which are those at the two nearer
  // zoom levels (26 and 42 pixels); there the box moves up to make room.
  const bool room_for_values = u >= 24;
  // At u 26: bw is 15, bh is 8, bl is 5 and bt is 3, leaving the rows from 12 down for the values.
  const int bw = u * 3 / 5, bh = std::max(4, u * 2 / 5 - (room_for_values ? 2 : 0));
  const int bl = (u - bw) / 2, bt = room_for_values ? u / 8 : (u - bh) / 2;
  const WRect unit_box{bl, bt, bw, bh};
  p.box(unit_box, white);
  p.frame(unit_box, black);
  const int pen = u >= 36 ? 2 : 1;
  // unit % 4 picks the kind because each side lists infantry, armour, artillery and HQ in that
  // order; the hidden counters, which would also map here, have already returned.
  switch (unit % 4) {
    case 0:  // infantry: the crossed box
      p.line(bl, bt, bl + bw - 1, bt + bh - 1, black, pen);
      p.line(bl, bt + bh - 1, bl + bw - 1, bt, black, pen);
      break;
    case 1:  // armour: the track
      p.ring({bl + bw / 5, bt + bh / 4, bw - 2 * (bw / 5), std::max(2, bh / 2)}, black, pen);
      break;
    case 2:  // artillery: the gun's dot
      p.disc(bl + bw / 2, bt + bh / 2, std::max(1, bh / 5), black);
      break;
    default:  // headquarters: the staff below the box's left edge
      // The staff runs down from the box and ends at most two pixels above the counter's bottom.
      p.line(bl, bt + bh - 1, bl, std::min(u - 2, bt + bh + (room_for_values ? u / 6 : bh / 2)), black, pen);
      p.box({bl + 1, bt + 1, bw - 2, std::max(1, bh / 3)}, WColor(240, 200, 60));
      break;
  }
  if (!room_for_values) return;
  const demo_counter_values v = demo_counter_values_of(unit);
  // Printed as attack-defence-movement, for example "4-5-4" for Blue infantry.
  p.text({1, bt + bh + 1, u - 2, u - (bt + bh) - 2}, std::to_string(v.attack) + "-" + std::to_string(v.defence) + "-" +
                                                         std::to_string(v.movement),
         std::max(7, u / 4), white);
}

}  // namespace

// Hidden counters and any other index get all zeros.
demo_counter_values demo_counter_values_of(int unit) {
  switch (unit) {
    case demo_blue_infantry: return {4, 5, 4};
    case demo_blue_armour: return {7, 4, 8};
    case demo_blue_artillery: return {6, 2, 3};
    case demo_blue_hq: return {1, 2, 6};
    case demo_red_infantry: return {5, 4, 4};
    case demo_red_armour: return {8, 3, 8};
    case demo_red_artillery: return {7, 2, 3};
    case demo_red_hq: return {1, 2, 6};
    default: return {0, 0, 0};
  }
}

// Two thirds of the cell, rounded down: 13, 26 and 42 pixels at the three zoom levels.
int demo_counter_side(int zoom) { return demo_cell_sizes[static_cast<std::size_t>(zoom)] * 2 / 3; }

symbol_set_state make_demo_symbol_set() {
  symbol_set_state set;
  set.compressed_hexes = 1;
  set.terrain_mask_mode = 0;
  set.terrain.resize(demo_terrain_count);
  set.units.resize(demo_unit_count);
  set.masks.resize(demo_mask_count);
  set.info[info_terrain_count] = demo_terrain_count;
  set.info[info_unit_count] = demo_unit_count;
  set.info[info_mask_count] = demo_mask_count;

  for (int z = 0; z < symbol_zoom_levels; ++z) {
    const int s = demo_cell_sizes[static_cast<std::size_t>(z)], u = demo_counter_side(z);
    // The strips must have their size before the painters below bind to them.
    create_square_strips(set, z, s);

    painter terrain(set.terrain_bitmaps[z]);
    for (int k = 0; k < demo_terrain_count; ++k) {
      terrain.x0 = k * s;
      // Indices below demo_objective are ground; the rest are overlays drawn on a clear cell.
      if (k < demo_objective) draw_ground(terrain, k, s);
      else draw_overlay(terrain, k, s);
      set_rect(set.terrain[k], z, k * s, 0, s, s);
    }
    painter masks(set.mask_bitmaps[z]);
    for (int k = 0; k < demo_mask_count; ++k) {
      masks.x0 = k * s;
      // The counter mask is a solid u by u square at the cell's top-left corner, where
      // draw_counter puts each counter.
      if (k == demo_mask_counter) masks.box({0, 0, u, u}, black);
      else draw_overlay_mask(masks, k, s);
      set_rect(set.masks[k], z, k * s, 0, s, s);
    }
    painter units(set.unit_bitmaps[z]);
    for (int k = 0; k < demo_unit_count; ++k) {
      units.x0 = k * s;
      draw_counter(units, k, u);
      // Unit records cover only the u by u counter, though the cells are still spaced s apart.
      set_rect(set.units[k], z, k * s, 0, u, u);
    }
    // Stored as u minus 1, in the same inclusive terms as the rectangles' right and bottom.
    set.max_unit_width[z] = set.max_unit_height[z] = u - 1;
  }

  for (int k = 0; k < demo_terrain_count; ++k) {
    set_symbol_name(set.terrain[k], terrain_names[k]);
    // Masks are referred to one above their index: ground uses 1 (the hexagon), the objective 2
    // and scattered trees 3, and counters use 4.
    set.terrain[k].mask = 1 + (k < demo_objective ? demo_mask_hex : k == demo_objective ? demo_mask_star : demo_mask_trees);
  }
  for (int k = 0; k < demo_unit_count; ++k) {
    set_symbol_name(set.units[k], unit_names[k]);
    set.units[k].mask = 1 + demo_mask_counter;
  }
  for (int k = 0; k < demo_mask_count; ++k) set_symbol_name(set.masks[k], mask_names[k]);
  return set;
}
