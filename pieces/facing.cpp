#include "pieces/facing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "board/board_render.h"
#include "board/board_state.h"
#include "board/cell_pieces.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/growth.h"
#include "data/palette.h"
#include "data/symbol_data.h"
#include "platform/wcanvas.h"
#include "ui/message_boxes.h"

namespace {

// ---- the sets ----------------------------------------------------------------------

bool ends_sets(const facing_set_struct& set) { return set.direction == 0; }

// ---- colours -----------------------------------------------------------------------

constexpr std::array<int, facing_colour_count> colour_palette_index = {0,  12, 13, 5,  6,  2, 1,  4, 19,
                                                                       15, 18, 56, 7, 27, 16, 14, 17};

// ---- codes -------------------------------------------------------------------------

struct code_entry {
  int code;
  compass direction;
  const char* label;           // the "Current Facing" label
  facing_picture_label shown;  // on the picture
};

// The trailing blanks of "*W " and "*N " belong to those labels.
constexpr code_entry codes[] = {
    {0, compass::none, "None", {0, "NONE", {77, 93}}},
    {1, compass::N, "N", {1, "N", {95, 25}}},
    {2, compass::E, "E", {2, "E", {160, 95}}},
    {3, compass::S, "S", {3, "S", {95, 160}}},
    {4, compass::W, "W", {4, "W", {25, 95}}},
    {5, compass::NE, "*NE", {5, "*NE", {155, 35}}},
    {6, compass::SE, "*SE", {6, "*SE", {155, 150}}},
    {7, compass::SW, "*SW", {7, "*SW", {15, 150}}},
    {8, compass::NW, "*NW", {8, "*NW", {15, 35}}},
    {10, compass::N, "N", {10, "N", {95, 25}}},
    {11, compass::NE, "NE", {11, "NE", {150, 60}}},
    {12, compass::SE, "SE", {12, "SE", {150, 130}}},
    {13, compass::S, "S", {13, "S", {95, 160}}},
    {14, compass::SW, "SW", {14, "SW", {25, 130}}},
    {15, compass::NW, "NW", {15, "NW", {25, 60}}},
    {20, compass::NE, "*NE", {20, "*NE", {125, 30}}},
    {21, compass::E, "*E", {21, "*E", {160, 95}}},
    {22, compass::SE, "*SE", {22, "*SE", {125, 155}}},
    {23, compass::SW, "*SW", {23, "*SW", {45, 155}}},
    {24, compass::W, "*W ", {24, "*W", {15, 95}}},
    {25, compass::NW, "*NW", {25, "*NW", {45, 30}}},
    {30, compass::NE, "NE", {30, "NE", {120, 35}}},
    {31, compass::E, "E", {31, "E", {160, 95}}},
    {32, compass::SE, "SE", {32, "SE", {120, 150}}},
    {33, compass::SW, "SW", {33, "SW", {55, 150}}},
    {34, compass::W, "W", {34, "W", {25, 95}}},
    {35, compass::NW, "NW", {35, "NW", {55, 35}}},
    {40, compass::N, "*N ", {40, "*N", {90, 25}}},
    {41, compass::NE, "*NE", {41, "*NE", {150, 60}}},
    {42, compass::SE, "*SE", {42, "*SE", {150, 130}}},
    {43, compass::S, "*S", {43, "*S", {90, 160}}},
    {44, compass::SW, "*SW", {44, "*SW", {15, 130}}},
    {45, compass::NW, "*NW", {45, "*NW", {15, 60}}},
};

const code_entry* entry_of(int code) {
  for (const code_entry& e : codes)
    if (e.code == code) return &e;
  return nullptr;
}

// The cell kind of a grid for the picture and the choice: flat-topped hexes, pointed-top
// hexes, or (any other grid) squares.
enum class cell_kind { flat, pointed, square };
cell_kind kind_of(int grid) {
  if (grid == grid_hex_columns) return cell_kind::flat;
  if (grid == grid_hex_rows) return cell_kind::pointed;
  return cell_kind::square;
}

// The side and vertex codes of a cell kind, as the picture labels them.
struct code_run {
  int first, count;
};
code_run sides_of(cell_kind k) {
  switch (k) {
    case cell_kind::flat: return {10, 6};
    case cell_kind::pointed: return {30, 6};
    default: return {1, 4};
  }
}
code_run vertices_of(cell_kind k) {
  switch (k) {
    case cell_kind::flat: return {20, 6};
    case cell_kind::pointed: return {40, 6};
    default: return {5, 4};
  }
}

// ---- the choice by angle -----------------------------------------------------------

// One side of the circle: the ranges in order from 0 outward, each with the bound that
// still belongs to it, then the code beyond the last bound.
struct half_circle {
  std::array<std::pair<int, int>, 6> ranges;  // bound, code; the first `count` are used
  int count;
  int beyond;
};
struct choice_table {
  half_circle upper;  // a >= 0
  half_circle lower;  // a < 0, bounds negative
};

const choice_table& choice_table_of(cell_kind k, int direction) {
  static const choice_table flat_sides{{{{{60, 11}, {120, 10}}}, 2, 15}, {{{{-60, 12}, {-120, 13}}}, 2, 14}};
  static const choice_table flat_vertices{{{{{30, 21}, {90, 20}, {150, 25}}}, 3, 24},
                                          {{{{-30, 21}, {-90, 22}, {-150, 23}}}, 3, 24}};
  static const choice_table flat_both{
      {{{{15, 21}, {45, 11}, {75, 20}, {105, 10}, {135, 25}, {165, 15}}}, 6, 24},
      {{{{-15, 21}, {-45, 12}, {-75, 22}, {-105, 13}, {-135, 23}, {-165, 14}}}, 6, 24}};
  static const choice_table pointed_sides{{{{{30, 31}, {90, 30}, {150, 35}}}, 3, 34},
                                          {{{{-30, 31}, {-90, 32}, {-150, 33}}}, 3, 34}};
  static const choice_table pointed_vertices{{{{{60, 41}, {120, 40}}}, 2, 45}, {{{{-60, 42}, {-120, 43}}}, 2, 44}};
  static const choice_table pointed_both{
      {{{{15, 31}, {45, 41}, {75, 30}, {105, 40}, {135, 35}, {165, 45}}}, 6, 34},
      {{{{-15, 31}, {-45, 42}, {-75, 32}, {-105, 43}, {-135, 33}, {-165, 44}}}, 6, 34}};
  static const choice_table square_sides{{{{{45, 2}, {135, 1}}}, 2, 4}, {{{{-45, 2}, {-135, 3}}}, 2, 4}};
  static const choice_table square_corners{{{{{90, 5}}}, 1, 8}, {{{{-90, 6}}}, 1, 7}};
  static const choice_table square_both{{{{{22, 2}, {67, 5}, {112, 1}, {157, 8}}}, 4, 4},
                                        {{{{-22, 2}, {-67, 6}, {-112, 3}, {-157, 7}}}, 4, 4}};
  switch (k) {
    case cell_kind::flat: return direction == 1 ? flat_sides : direction == 2 ? flat_vertices : flat_both;
    case cell_kind::pointed: return direction == 1 ? pointed_sides : direction == 2 ? pointed_vertices : pointed_both;
    default: return direction == 1 ? square_sides : direction == 2 ? square_corners : square_both;
  }
}

// ---- mark geometry -----------------------------------------------------------------

// A unit step in a direction on the screen (y grows downward), with the slant of the
// code for the diagonals.
struct step {
  double dx, dy;
};
step step_of(int code, compass d) {
  double u = 0.707, t = 0.707;  // square corners
  switch (code) {
    case 11: case 12: case 14: case 15: case 41: case 42: case 44: case 45: u = 0.866; t = 0.5; break;
    case 20: case 22: case 23: case 25: case 30: case 32: case 33: case 35: u = 0.5; t = 0.866; break;
    default: break;
  }
  switch (d) {
    case compass::N: return {0, -1};
    case compass::E: return {1, 0};
    case compass::S: return {0, 1};
    case compass::W: return {-1, 0};
    case compass::NE: return {u, -t};
    case compass::SE: return {u, t};
    case compass::SW: return {-u, t};
    case compass::NW: return {-u, -t};
    default: return {0, 0};
  }
}

// Points of the arrows and triangles are worked out in floating point and cut toward
// zero to whole pixels.
WPoint truncated(double x, double y) { return {static_cast<int>(x), static_cast<int>(y)}; }

facing_mark_shape shape_of(std::initializer_list<WPoint> points) {
  facing_mark_shape s;
  for (const WPoint& p : points) s.points[static_cast<std::size_t>(s.count++)] = p;
  return s;
}

// A triangle with its tip `c` along the step from `base_middle` and its base through
// `base_middle` at right angles to the step, c/4 to each side.
facing_mark_shape triangle(step s, double bx, double by, double tip_x, double tip_y, int c) {
  const double half = c / 4.0;
  // At right angles to (dx, dy): (-dy, dx).
  const double px = -s.dy * half, py = s.dx * half;
  return shape_of({truncated(tip_x, tip_y), truncated(bx + px, by + py), truncated(bx - px, by - py)});
}

facing_mark_shape arrow(int code, compass d, WPoint anchor, int c) {
  const step s = step_of(code, d);
  return triangle(s, anchor.x, anchor.y, anchor.x + s.dx * c, anchor.y + s.dy * c, c);
}

// Where the piece-edge and offset-arrow marks stand on the symbol's rectangle.
WPoint symbol_edge_anchor(compass d, const WRect& r) {
  const int L = r.left, T = r.top, W = r.width, H = r.height;
  switch (d) {
    case compass::N: return {L + W / 2, T};
    case compass::NE: return {L + W, T};
    case compass::E: return {L + W, T + H / 2};
    case compass::SE: return {L + W, T + H};
    case compass::S: return {L + W / 2, T + H};
    case compass::SW: return {L, T + H};
    case compass::W: return {L, T + H / 2};
    default: return {L, T};
  }
}

// Where the hex-edge mark's tip stands on the cell, by code.
bool hex_edge_anchor(int code, WPoint cell, int h, WPoint& out) {
  const int x = cell.x, y = cell.y;
  switch (code) {
    case 1: case 10: case 40: out = {x + h / 2, y}; return true;
    case 3: case 13: case 43: out = {x + h / 2, y + h}; return true;
    case 2: case 21: case 31: out = {x + h, y + h / 2}; return true;
    case 4: case 24: case 34: out = {x, y + h / 2}; return true;
    case 5: out = {x + h, y}; return true;
    case 6: out = {x + h, y + h}; return true;
    case 7: out = {x, y + h}; return true;
    case 8: out = {x, y}; return true;
    case 11: out = {x + h - h / 10, y + h / 4}; return true;
    case 12: out = {x + h - h / 10, y + h - h / 4}; return true;
    case 14: out = {x + h / 10, y + h - h / 4}; return true;
    case 15: out = {x + h / 10, y + h / 4}; return true;
    case 20: out = {x + h - h / 5, y}; return true;
    case 22: out = {x + h - h / 5, y + h}; return true;
    case 23: out = {x + h / 5, y + h}; return true;
    case 25: out = {x + h / 5, y}; return true;
    case 30: out = {x + h - h / 4, y + h / 10}; return true;
    case 32: out = {x + h - h / 4, y + h - h / 10}; return true;
    case 33: out = {x + h / 4, y + h - h / 10}; return true;
    case 35: out = {x + h / 4, y + h / 10}; return true;
    // The north-east and south-east vertices of pointed-top hexes lie on the cell's
    // right edge, as 44 and 45 lie on its left one.
    case 41: out = {x + h, y + h / 5}; return true;
    case 42: out = {x + h, y + h - h / 5}; return true;
    case 44: out = {x, y + h - h / 5}; return true;
    case 45: out = {x, y + h / 5}; return true;
    default: return false;
  }
}


// ---- stamps ------------------------------------------------------------------------

// A full redraw of the board marks thousands of pieces, and a polygon drawn through the
// canvas costs far more than a block copy. So each mark is drawn once as a stamp: a mask
// (black where the polygon lies) and an image (the polygon on black), which are then
// copied as the pieces' symbols are. Drawn at whole-pixel offsets the polygon covers the
// same pixels wherever it lies, so a stamp gives what drawing the polygon there gives.
struct stamp_key {
  facing_mark_shape shape;  // moved to the stamp's own corner
  std::uint32_t fill, outline;
  friend bool operator==(const stamp_key&, const stamp_key&) = default;
};
struct stamp_key_hash {
  std::size_t operator()(const stamp_key& k) const {
    std::size_t h = static_cast<std::size_t>(k.shape.count) * 0x9e3779b97f4a7c15ull ^ k.fill ^ (std::size_t{k.outline} << 24);
    for (int i = 0; i < k.shape.count; ++i)
      h = h * 1000003u ^ (static_cast<std::size_t>(k.shape.points[static_cast<std::size_t>(i)].x) * 7919u +
                          static_cast<std::size_t>(k.shape.points[static_cast<std::size_t>(i)].y));
    return h;
  }
};
struct stamp {
  WBitmap mask, image;
};
constexpr std::size_t stamp_limit = 4096;  // distinct marks kept; the cache starts again beyond
// Cells are drawn on several threads at once: the stamps are shared under a lock, each
// held by whoever copies it while the cache may start again.
std::mutex stamps_lock;
std::unordered_map<stamp_key, std::shared_ptr<const stamp>, stamp_key_hash> stamps;

std::uint32_t packed(WColor c) { return (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue; }

// The stamp of a shape moved so that its bounding box, widened by a pixel for the
// outline, starts at (0, 0); null when it cannot be made.
std::shared_ptr<const stamp> shared_stamp_of(const stamp_key& key, const facing_mark_shape& moved, WSize size,
                                             WColor fill, WColor outline) {
  {
    const std::lock_guard<std::mutex> hold(stamps_lock);
    if (const auto found = stamps.find(key); found != stamps.end()) return found->second;
  }
  auto made_stamp = std::make_shared<stamp>();
  stamp& made = *made_stamp;
  if (!made.mask.create(size.width, size.height) || !made.image.create(size.width, size.height)) return nullptr;
  const std::span<const WPoint> points(moved.points.data(), static_cast<std::size_t>(moved.count));
  made.mask.fill(WColor(255, 255, 255));
  made.image.fill(WColor(0, 0, 0));
  WCanvas canvas;
  canvas.bind(made.mask);
  canvas.set_pen(WPen(WColor(0, 0, 0)));
  canvas.set_brush(WBrush(WColor(0, 0, 0)));
  canvas.polygon(points);
  canvas.bind(made.image);
  canvas.set_pen(WPen(outline));
  canvas.set_brush(WBrush(fill));
  canvas.polygon(points);
  const std::lock_guard<std::mutex> hold(stamps_lock);
  if (stamps.size() >= stamp_limit) stamps.clear();
  // Another thread may have made the same stamp meanwhile: the first one kept is used.
  return stamps.emplace(key, std::move(made_stamp)).first->second;
}

// The same stamp, found first among the stamps this thread has used, without the lock:
// each thread holds the stamps it found, so a stamp stays while the thread that draws it
// holds it, whatever the shared cache drops.
const stamp* stamp_of(const facing_mark_shape& moved, WSize size, WColor fill, WColor outline) {
  thread_local std::unordered_map<stamp_key, std::shared_ptr<const stamp>, stamp_key_hash> used;
  const stamp_key key{moved, packed(fill), packed(outline)};
  if (const auto found = used.find(key); found != used.end()) return found->second.get();
  std::shared_ptr<const stamp> s = shared_stamp_of(key, moved, size, fill, outline);
  if (!s) return nullptr;
  if (used.size() >= stamp_limit) used.clear();
  return used.emplace(key, std::move(s)).first->second.get();
}

}  // namespace

// ---- the sets ----------------------------------------------------------------------

int facing_set_count() {
  const auto end = std::find_if(facing_set_array.begin(), facing_set_array.end(), ends_sets);
  return static_cast<int>(end - facing_set_array.begin());
}

const facing_set_struct* facing_set_of_class(std::int32_t class_index) {
  const class_struct* c = class_record(class_index);
  if (!c) return nullptr;
  const int byte = c->facing_set;
  if (byte == 0 || byte > facing_set_count()) return nullptr;
  return &facing_set_array[static_cast<std::size_t>(byte - 1)];
}

int add_facing_set() {
  const int count = std::min(facing_set_count(), max_facing_set_count);
  if (count >= max_facing_set_count) {
    show_error_box("Limit Reached Error",
                   "The maximum limit of 250 Facing Set definitions \n\rhave already been created.  No more sets may "
                   "be added.");
    return -1;
  }
  // A larger block holds the sets, the new one and the end record; the array stays as it
  // was when there is no room for it.
  std::vector<facing_set_struct> grown;
  if (!resize_records(grown, static_cast<std::size_t>(count) + 2)) {
    show_error_box("Memory Allocation Error", "Could not allocate memory for new facing array! ");
    return -1;
  }
  std::copy_n(facing_set_array.begin(), count, grown.begin());
  grown[static_cast<std::size_t>(count)].direction = facing_sides;
  grown[static_cast<std::size_t>(count) + 1].direction = 0;
  facing_set_array = std::move(grown);
  return count;
}

int find_facing_set(const WString& name) {
  const WString wanted = name.substr(0, sizeof facing_set_struct{}.name);
  const int count = std::min(facing_set_count(), max_facing_set_count);
  for (int i = 0; i < count; ++i)
    if (facing_set_name(facing_set_array[static_cast<std::size_t>(i)]) == wanted) return i;
  return -1;
}

WString facing_set_name(const facing_set_struct& set) { return record_text(set.name); }

const std::array<const char*, facing_colour_count> facing_colour_names = {
    "Black",      "Blue",       "Brown",       "Cyan",      "Dark Blue", "Dark Red", "Gray",  "Green", "Light Blue",
    "Light Gray", "Light Green", "Light Red", "Magenta", "Orange",    "Red",      "White", "Yellow"};

int colour_number_to_palette_index(int position) {
  if (position < 0 || position >= facing_colour_count) return 0;
  return colour_palette_index[static_cast<std::size_t>(position)];
}

int palette_index_to_colour_number(int palette_index) {
  for (int i = 0; i < facing_colour_count; ++i)
    if (colour_palette_index[static_cast<std::size_t>(i)] == palette_index) return i;
  return 0;
}

// ---- the codes ---------------------------------------------------------------------

compass facing_compass(int code) {
  const code_entry* e = entry_of(code);
  return e ? e->direction : compass::none;
}

const char* facing_label(int code) {
  const code_entry* e = entry_of(code);
  return e ? e->label : "None";
}

const facing_picture_label* picture_label_of(int code) {
  const code_entry* e = entry_of(code);
  return e ? &e->shown : nullptr;
}

const facing_picture_label* const* picture_labels(int grid, int direction, int& count) {
  static std::array<const facing_picture_label*, 13> shown;
  count = 0;
  shown[static_cast<std::size_t>(count++)] = picture_label_of(0);
  const cell_kind k = kind_of(grid);
  const auto add = [&](code_run run) {
    for (int i = 0; i < run.count; ++i) shown[static_cast<std::size_t>(count++)] = picture_label_of(run.first + i);
  };
  if (direction == facing_sides || direction == facing_both) add(sides_of(k));
  if (direction == facing_vertices || direction == facing_both) add(vertices_of(k));
  return shown.data();
}

int facing_choice_by_angle(int grid, int direction, double a) {
  if (direction < facing_sides || direction > facing_both) return -1;
  const choice_table& table = choice_table_of(kind_of(grid), direction);
  if (a >= 0) {
    const half_circle& h = table.upper;
    for (int i = 0; i < h.count; ++i)
      if (const auto& [bound, code] = h.ranges[static_cast<std::size_t>(i)]; a <= bound) return code;
    return h.beyond;
  }
  const half_circle& h = table.lower;
  for (int i = 0; i < h.count; ++i)
    if (const auto& [bound, code] = h.ranges[static_cast<std::size_t>(i)]; a >= bound) return code;
  return h.beyond;
}

int facing_choice_at(int grid, int direction, int x, int y) {
  if (direction < facing_sides || direction > facing_both) return -1;
  if (x >= 60 && x <= 140 && y >= 70 && y <= 130) return 0;
  // Degrees by the factor the picture has always used, so that a click on the line
  // between two ranges falls where it always fell.
  const double a = std::atan2(100.0 - y, x - 100.0) * 57.296;
  return facing_choice_by_angle(grid, direction, a);
}

// ---- the mark ----------------------------------------------------------------------

facing_mark_shape edge_mark(compass d, WPoint anchor, int c) {
  const int ax = anchor.x, ay = anchor.y;
  const int r = 25 * c / 10;  // the bracket's arms
  switch (d) {
    case compass::N: return shape_of({{ax - 2 * c, ay - c}, {ax + 2 * c, ay - c}, {ax + 2 * c, ay}, {ax - 2 * c, ay}});
    case compass::S: return shape_of({{ax - 2 * c, ay}, {ax + 2 * c, ay}, {ax + 2 * c, ay + c}, {ax - 2 * c, ay + c}});
    case compass::W: return shape_of({{ax - c, ay - 2 * c}, {ax, ay - 2 * c}, {ax, ay + 2 * c}, {ax - c, ay + 2 * c}});
    case compass::E: return shape_of({{ax, ay - 2 * c}, {ax + c, ay - 2 * c}, {ax + c, ay + 2 * c}, {ax, ay + 2 * c}});
    case compass::NE:
      return shape_of({{ax, ay}, {ax, ay + r}, {ax + c, ay + r}, {ax + c, ay - c}, {ax - r, ay - c}, {ax - r, ay}});
    case compass::SE:
      return shape_of({{ax, ay}, {ax - r, ay}, {ax - r, ay + c}, {ax + c, ay + c}, {ax + c, ay - r}, {ax, ay - r}});
    case compass::SW:
      return shape_of({{ax, ay}, {ax, ay - r}, {ax - c, ay - r}, {ax - c, ay + c}, {ax + r, ay + c}, {ax + r, ay}});
    case compass::NW:
      return shape_of({{ax, ay}, {ax + r, ay}, {ax + r, ay - c}, {ax - c, ay - c}, {ax - c, ay + r}, {ax, ay + r}});
    default: return {};
  }
}

facing_mark_shape edge_triangle(int code, compass d, WPoint anchor, int c) {
  const step s = step_of(code, d);
  return triangle(s, anchor.x - s.dx * c, anchor.y - s.dy * c, anchor.x, anchor.y, c);
}

facing_mark_shape facing_mark(int style, int code, int c, const WRect& symbol, WPoint cell, int h) {
  const compass d = facing_compass(code);
  if (c <= 0 || d == compass::none) return {};
  switch (style) {
    case mark_piece_edge: return edge_mark(d, symbol_edge_anchor(d, symbol), c);
    case mark_offset_arrow: return arrow(code, d, symbol_edge_anchor(d, symbol), c);
    case mark_overlay_arrow:
      return arrow(code, d, {symbol.left + symbol.width / 2, symbol.top + symbol.height / 2}, c);
    case mark_hex_edge: {
      WPoint anchor;
      if (!hex_edge_anchor(code, cell, h, anchor)) return {};
      return edge_triangle(code, d, anchor, c);
    }
    default: return {};
  }
}

void draw_mark_shape(const facing_mark_shape& shape, int fill, int outline, WCanvas& canvas) {
  if (shape.count < 3) return;
  canvas.set_pen(WPen(palette_color(outline), 1));
  canvas.set_brush(WBrush(palette_color(fill)));
  canvas.polygon(std::span<const WPoint>(shape.points.data(), static_cast<std::size_t>(shape.count)));
}

void stamp_mark_shape(const facing_mark_shape& shape, int fill, int outline, WCanvas& canvas) {
  if (shape.count < 3) return;
  int left = shape.points[0].x, top = shape.points[0].y, right = left, bottom = top;
  for (int i = 1; i < shape.count; ++i) {
    const WPoint& p = shape.points[static_cast<std::size_t>(i)];
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // A pixel of room on every side for the outline.
  const WPoint corner{left - 1, top - 1};
  const WSize size{right - left + 3, bottom - top + 3};
  facing_mark_shape moved = shape;
  for (int i = 0; i < moved.count; ++i) {
    moved.points[static_cast<std::size_t>(i)].x -= corner.x;
    moved.points[static_cast<std::size_t>(i)].y -= corner.y;
  }
  const stamp* s = stamp_of(moved, size, palette_color(fill), palette_color(outline));
  if (s == nullptr) {
    draw_mark_shape(shape, fill, outline, canvas);
    return;
  }
  canvas.copy_masked({corner.x, corner.y, size.width, size.height}, s->mask, {0, 0}, s->image, {0, 0});
}

void draw_facing_mark(int piece, int x, int y, int class_index, int slot, WCanvas& canvas) {
  const facing_set_struct* set = facing_set_of_class(class_index);
  if (set == nullptr || !in_piece_array(piece)) return;
  const int zoom = std::min<int>(zoom_level, 2);
  const int code = piece_array[static_cast<std::size_t>(piece)].facing;
  const int c = set->mark_size[zoom];
  const int style = set->display_style;
  if (c == 0 || style == mark_none || style > mark_hex_edge || facing_compass(code) == compass::none) return;
  WRect symbol{};
  if (style != mark_hex_edge) {
    // The symbol's place, without disturbing the rectangle the cell drawing placed last.
    const std::optional<WRect> placed =
        symbol_rect_in_slot(class_array[static_cast<std::size_t>(class_index)].symbol, slot, x, y);
    if (!placed) return;
    symbol = *placed;
  }
  const facing_mark_shape shape = facing_mark(style, code, c, symbol, {x, y}, square_symbol_size(zoom));
  stamp_mark_shape(shape, set->fill_color, set->outline_color, canvas);
}
