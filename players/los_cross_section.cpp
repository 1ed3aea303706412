/*
 * Draws the side view of the last shown check from the path and results it left.
 * los_cross_section_layout picks the entries to draw and the scale. draw_los_cross_section paints
 * one column per entry with its ground and terrains, then the sight line, end marks and notes,
 * recording each terrain drawn in los_legend_terrains for draw_los_legend to list.
 */
#include "players/los_cross_section.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "data/board_data.h"
#include "data/line_of_sight.h"
#include "data/palette.h"
#include "data/symbol_data.h"
#include "players/los_check.h"
#include "players/los_numbers.h"
#include "players/los_path.h"

// All slots start free, so a legend drawn before any cross-section is empty.
std::array<std::int32_t, los_legend_size> los_legend_terrains = [] {
  std::array<std::int32_t, los_legend_size> none{};
  none.fill(-1);
  return none;
}();
std::uint8_t los_legend_drawn = 0;

namespace {

const WColor dark_red(128, 0, 0), dark_blue(0, 0, 128), black(0, 0, 0);
constexpr int ground_colour = 13, sight_under_colour = 14, sight_colour = 16, legend_back = 42, display_back = 43;

WColor palette(int index) {
  const palette_entry& e = game_palette[index];
  return WColor(e.red, e.green, e.blue);
}

const los_path_entry& entry(int k) { return los_path[static_cast<std::size_t>(k)]; }

bool has_cell(int k) { return entry(k).hex >= 0 && entry(k).hex < max_hex_count; }

int find_entry(int from, std::int32_t cell) {
  for (int k = std::max(from, 0); k < los_path_size; ++k)
    if (entry(k).hex == cell) return k;
  return -1;
}

// The terrain's colour and height, or a height of 0 for a terrain without values.
const los_terrain_struct* drawn_terrain(std::int32_t terrain) {
  if (terrain < 0 || terrain >= terrain_symbol_count) return nullptr;
  const los_terrain_struct* values = terrain_los_values(terrain);
  return values && values->height_above_ground > 0 ? values : nullptr;
}

// Keeps first-appearance order and skips duplicates; once all 16 slots are taken, further terrains
// are left out.
void add_to_legend(std::int32_t terrain) {
  for (std::int32_t& slot : los_legend_terrains) {
    if (slot == terrain) return;
    if (slot == -1) {
      slot = terrain;
      return;
    }
  }
}

WString terrain_symbol_name(std::int32_t terrain) {
  if (terrain < 0 || static_cast<std::size_t>(terrain) >= terrain_symbol_array.size()) return WString();
  const symbol_struct& s = terrain_symbol_array[static_cast<std::size_t>(terrain)];
  return WString(std::string(s.name, strnlen(s.name, sizeof s.name)));
}

void fill_inside(WCanvas& canvas, WSize size, WColor colour) {
  canvas.clear_clip();
  // Leaves a 2-pixel frame unpainted and clips later drawing to the inside: a 200 by 100 frame
  // gives the rectangle 2, 2, 196, 96.
  const WRect inside{2, 2, std::max(size.width - 4, 0), std::max(size.height - 4, 0)};
  canvas.fill_rect(inside, colour);
  canvas.clip(inside);
}

int level_pixels(float level, float scale) {
  // Rounds half up: level 2.25 at scale 10 gives 23 pixels.
  return static_cast<int>(std::floor(static_cast<double>(level) * scale + 0.5));
}

void draw_end_mark(WCanvas& canvas, WPoint at, const char* letter) {
  const WRect box{at.x - 6, at.y - 7, 12, 14};
  canvas.set_brush(WBrush(palette(sight_under_colour)));
  canvas.rectangle(box);
  canvas.text_in_box(box, letter, AlignCenter | AlignVCenter);
}

}  // namespace

WString los_result_caption() {
  // Example: 40 % blocked within range gives " LOS Results: OK.    40% Blocked"; past the range no
  // percentage is shown.
  const bool failed = los_percent_blocked > 99 || los_past_max_range;
  WString caption = WString(" LOS Results: ") + (failed ? "FAILED.  " : "OK.  ") + "  ";
  if (los_past_max_range) return caption + "Past Max Range";
  return caption + WString::format("%i", los_percent_blocked) + "% Blocked";
}

WString los_range_text() {
  const std::int32_t distance = los_trace.distance;
  // distance is in hundredths of a cell: 350 with a hex size of 40 gives "140" and the units, and
  // without a hex size "3.50 hexes".
  if (los_hex_size != 0)
    return WString("LOS Range = ") +
           WString::format("%1.0f", static_cast<double>(distance) * los_hex_size / 100.0) + " " + los_hex_size_units;
  return WString("LOS Range = ") + WString::format("%i.%02i", distance / 100, std::abs(distance % 100)) + " hexes";
}

los_section_layout los_cross_section_layout(int width, int height) {
  los_section_layout l;
  const int hb = height - 4, wr = width - 4;
  // The scan covers up to three entries past the trace's last. c becomes the first entry with a
  // cell, and the first entry without one after it ends the drawn range.
  int u = std::min(los_trace.last_entry + 4, los_path_size);
  int c = -1;
  for (int k = 0; k < u; ++k) {
    if (!has_cell(k)) {
      if (c >= 0) {
        u = k;
        break;
      }
      continue;
    }
    if (c < 0) c = k;
    const los_path_entry& e = entry(k);
    l.highest = std::max({l.highest, static_cast<float>(terrain_top_elevation(e.hex)), e.sight});
  }
  if (c < 0) c = u;
  l.spotter = find_entry(std::max(los_trace.first_entry, 0), los_spotter_hex);
  if (l.spotter >= 0) {
    c = std::max(c, l.spotter - 2);
    l.target = find_entry(l.spotter, los_target_hex);
  }
  const int first = std::clamp(los_trace.first_entry, 0, los_path_size - 1);
  const int last = std::clamp(los_trace.last_entry, 0, los_path_size - 1);
  // The eye heights count too, each on the ground of the trace's first or last entry.
  l.highest = std::max(l.highest, static_cast<float>(los_trace.spotter_height) + entry(first).ground);
  l.highest = std::max(l.highest, static_cast<float>(los_trace.target_height) + entry(last).ground);
  l.first = c;
  l.end = u;
  const int count = u - c + 1;
  // Pixels per level: a height of 300 leaves 241 pixels, giving 10 (the cap) for a highest level
  // of 12 and about 6.03 for 40.
  l.scale = l.highest > 0 ? std::min(static_cast<float>(hb - 55) / l.highest, 10.0f) : 10.0f;
  l.column_width = std::max((wr - 40) / count, 0);
  l.base = hb - 45;
  // Centres the columns but keeps them at x 17 or more: a width of 600 and a count of 20 give a
  // column width of 27 and a left of 30.
  l.left = std::max(width / 2 - static_cast<int>(l.column_width * count * 0.5), 17);
  return l;
}

void draw_los_cross_section(WCanvas& display, WSize size, WCanvas* legend, WSize legend_size) {
  los_legend_terrains.fill(-1);
  fill_inside(display, size, palette(display_back));
  const los_section_layout l = los_cross_section_layout(size.width, size.height);
  const float vs = l.scale;
  WPoint spotter_point{0, 0}, target_point{0, 0};

  int xl = l.left;
  for (int k = l.first; k < l.end; ++k) {
    const int xr = xl + l.column_width;
    const int yl = l.base - level_pixels(entry(k).ground, vs);
    // Each column slopes from its entry's ground on the left to the next entry's ground on the
    // right; the last path entry is paired with itself.
    const int yr = l.base - level_pixels(entry(std::min(k + 1, los_path_size - 1)).ground, vs);
    if (k == l.spotter) spotter_point = {xl, yl - 2 - truncated(static_cast<float>(los_trace.spotter_height) * vs)};
    if (k == l.target) target_point = {xl, yl - 2 - truncated(static_cast<float>(los_trace.target_height) * vs)};

    display.set_pen(WPen(palette(ground_colour)));
    display.set_brush(WBrush(palette(ground_colour)));
    const WPoint ground[] = {{xl, l.base}, {xl, yl}, {xr, yr}, {xr, l.base}};
    display.polygon(ground);
    display.fill_rect({xl, l.base + 1, l.column_width, 10}, palette(ground_colour));

    const std::int32_t cell = entry(k).hex;
    auto draw_terrain = [&](std::int32_t terrain) {
      const los_terrain_struct* values = drawn_terrain(terrain);
      if (!values) return;
      const float h = static_cast<float>(values->height_above_ground) * vs;
      const WColor colour(values->color[0], values->color[1], values->color[2]);
      display.set_pen(WPen(colour));
      display.set_brush(WBrush(colour));
      // Each terrain rises from the ground by its own height rather than stacking, so a terrain
      // drawn later covers the part of an earlier one it overlaps.
      const WPoint block[] = {{xl, yl - 1}, {xl, truncated(static_cast<float>(yl) - h)},
                              {xr, truncated(static_cast<float>(yr) - h)}, {xr, yr - 1}};
      display.polygon(block);
      add_to_legend(terrain);
    };
    if (has_hex_record(cell)) {
      // Only the cell's second terrain and its extra terrains are drawn; the hex record's terrain
      // field is not.
      draw_terrain(hex_array[static_cast<std::size_t>(cell)].second_terrain);
      for (std::int32_t at : extra_terrain_positions(cell))
        draw_terrain(extra_terrain_array[static_cast<std::size_t>(at)].terrain);
    }
    xl = xr + 1;
  }

  // A trace that missed its target has no target to mark and no line to draw to it.
  const bool both_ends = l.spotter >= 0 && l.target >= 0;
  if (both_ends) {
    // Drawn thick in the under colour and then thin on top, from 7 pixels off each mark's centre,
    // just outside the 12-pixel-wide boxes.
    const WPoint from{spotter_point.x + 7, spotter_point.y}, to{target_point.x - 7, target_point.y};
    display.set_pen(WPen(palette(sight_under_colour), 3));
    display.line(from, to);
    display.set_pen(WPen(palette(sight_colour)));
    display.line(from, to);
  }
  display.set_pen(WPen(palette(sight_colour)));
  display.set_font("8.Times New Roman.Bold");
  display.set_transparent(true);
  display.set_text_color(palette(sight_colour));
  const bool swapped = los_ends_swapped != 0;
  // With swapped ends the left-hand entry is the user's target, so the letters are exchanged to
  // keep S on the spotter.
  if (l.spotter >= 0) draw_end_mark(display, spotter_point, swapped ? "T" : "S");
  if (both_ends) draw_end_mark(display, target_point, swapped ? "S" : "T");

  display.set_font("8.MS Sans Serif");
  display.set_text_color(dark_red);
  display.text(20, l.base + 30, WString("Each Elevation Level represents: ") + los_elevation_text);
  display.text(20, l.base + 15,
               WString("Max Elevation (incl. terrain) along LOS = Level ") +
                   WString::format("%i", truncated(std::floor(l.highest))));
  display.set_text_color(dark_blue);
  display.text_in_box({size.width - 320, l.base + 30, 300, 15}, los_range_text(), AlignRight);
  display.text_in_box({size.width - 320, l.base + 15, 300, 15},
                      los_silhouetted ? "Target Silhouetted" : "Target Not Silhouetted", AlignRight);
  display.clear_clip();
  if (legend) draw_los_legend(*legend, legend_size);
}

void draw_los_legend(WCanvas& canvas, WSize size) {
  fill_inside(canvas, size, palette(legend_back));
  canvas.set_font("8.Times New Roman");
  canvas.set_transparent(true);
  canvas.set_text_color(black);
  int x = 10, y = 10;
  // Stops at the first free slot. Entries go four to a row, 135 pixels apart, with rows 15 pixels
  // down, so the fifth starts row two at 10, 25.
  for (int i = 0; i < los_legend_size && los_legend_terrains[static_cast<std::size_t>(i)] != -1; ++i) {
    const std::int32_t terrain = los_legend_terrains[static_cast<std::size_t>(i)];
    WColor colour = black;
    if (const los_terrain_struct* values = terrain_los_values(terrain))
      colour = WColor(values->color[0], values->color[1], values->color[2]);
    canvas.set_pen(WPen(colour));
    canvas.set_brush(WBrush(colour));
    canvas.rectangle({x, y, 15, 12});
    canvas.text_in_box({x + 25, y, 100, 12}, terrain_symbol_name(terrain), AlignLeft | AlignVCenter);
    if ((i + 1) % 4 == 0) {
      x = 10;
      y += 15;
    } else {
      x += 135;
    }
  }
  canvas.clear_clip();
}
