#include "board/board_render.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <thread>
#include <unordered_set>

#include "ui/main_window_owner.h"
#include "board/base_bitmaps.h"
#include "board/ground_cache.h"
#include "board/board_state.h"
#include "board/cell_pieces.h"
#include "board/hex_geometry.h"
#include "board/info_boxes.h"
#include "board/interaction_marks.h"
#include "data/palette.h"
#include "data/symbol_data.h"
#include "data/preferences.h"
#include "platform/files.h"
#include "platform/wgraphics.h"
#include "platform/wwindow.h"
#include "platform/work_bands.h"
#include "ui/message_boxes.h"
#include "ui/prog_bar.h"

WCanvas* view_canvas = nullptr;
std::unique_ptr<WCanvas> saved_view_canvas, back_map_canvas;
WBitmap saved_view_bitmap, back_map_bitmap;
std::uint8_t view_buffers_ready = 0;
std::uint8_t compose_in_back_map = 0;
std::uint8_t hex_redraw_suppressed = 0;
prog_bar* drawing_progress = nullptr;

namespace {

constexpr WColor black{0, 0, 0};
constexpr int back_map_min_width = 600, back_map_min_height = 400;
// Room the whole-board tiles leave in the back map beyond their cells.
constexpr int tile_slack = 50;
// Lists longer than this are searched for a cell's first record instead of scanned from
// their start.
constexpr int list_scan_limit = 500;

int cell_width() { return hex_width_by_zoom[zoom_index()]; }
int cell_height() { return hex_height_by_zoom[zoom_index()]; }

int column_of(std::int32_t hex) {
  return static_cast<int>(static_cast<std::uint32_t>(hex) % static_cast<std::uint32_t>(map_columns));
}
std::int64_t row_of(std::int32_t hex) { return static_cast<std::uint32_t>(hex) / static_cast<std::uint32_t>(map_columns); }

bool terrain_symbol_valid(std::int32_t symbol) {
  return symbol >= 0 && symbol < terrain_symbol_count && static_cast<std::size_t>(symbol) < terrain_symbol_array.size();
}

// The strip rectangle of a symbol, cut to the s by s square it is drawn into.
std::optional<WRect> symbol_block(const symbol_struct& symbol, const WBitmap& strip, int s) {
  std::optional<WRect> rect = strip_rect(symbol, zoom_index(), strip);
  if (!rect) return std::nullopt;
  rect->width = std::min(rect->width, s);
  rect->height = std::min(rect->height, s);
  return rect;
}

void copy_symbol(const WRect& from, const WBitmap& strip, int x, int y, WRasterOp op, WCanvas& canvas) {
  canvas.copy({x, y, from.width, from.height}, strip, {from.left, from.top}, op);
}

// The mask symbol ANDed on, then the symbol ORed: the symbol shows where its mask is
// black, what was there where it is white. `mask_rect` is the mask's block.
void copy_masked(const WRect& symbol, const std::optional<WRect>& mask_rect, int x, int y, WCanvas& canvas) {
  const int z = zoom_index();
  const WBitmap& strip = terrain_symbol_bitmaps[static_cast<std::size_t>(z)];
  if (!mask_rect) {
    copy_symbol(symbol, strip, x, y, WRasterOp::Copy, canvas);
    return;
  }
  const WBitmap& masks = mask_symbol_bitmaps[static_cast<std::size_t>(z)];
  if (mask_rect->width == symbol.width && mask_rect->height == symbol.height) {
    canvas.copy_masked({x, y, symbol.width, symbol.height}, masks, {mask_rect->left, mask_rect->top}, strip,
                       {symbol.left, symbol.top});
    return;
  }
  copy_symbol(*mask_rect, masks, x, y, WRasterOp::And, canvas);
  copy_symbol(symbol, strip, x, y, WRasterOp::Or, canvas);
}

// Where the scan of a cell's records starts in a list sorted by cell.
template <class Record>
std::size_t scan_start(const std::vector<Record>& list, std::int32_t count, std::int32_t hex) {
  const std::size_t n = std::min(list.size(), static_cast<std::size_t>(std::max(count, 0)));
  if (n <= static_cast<std::size_t>(list_scan_limit)) return 0;
  const auto first = std::partition_point(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n),
                                          [hex](const Record& r) { return r.cell < hex; });
  return static_cast<std::size_t>(first - list.begin());
}

// The cell's own view position, for callers that pass -1.
void own_position(std::int32_t hex, int& x, int& y) {
  if (x != -1 && y != -1) return;
  hex_screen_position(hex);
  x = hex_draw_pos[2];
  y = hex_draw_pos[3];
}

WString placename_text(const placename_struct& place) {
  return WString(place.name, std::find(place.name, place.name + sizeof place.name, '\0') - place.name);
}

void open_drawing_progress() {
  auto* progress = new prog_bar;
  progress->create_form(main_window_owner());
  progress->bar->set_range(0, 100);
  progress->bar->set_position(0);
  progress->label_1->set_text("Drawing map/board, please wait...");
  drawing_progress = progress;
}

void close_drawing_progress() {
  if (!drawing_progress) return;
  drawing_progress->close_window();
  delete drawing_progress;
  drawing_progress = nullptr;
}

void advance_drawing_progress(int steps) {
  if (drawing_progress) drawing_progress->bar->advance(steps);
}

// Shows the wait cursor on the main window while a region draws.
class wait_cursor {
 public:
  wait_cursor() : window_(main_window_owner()) {
    if (window_) set_cursor(*window_, WCursor::wait());
  }
  ~wait_cursor() {
    if (window_) set_cursor(*window_, WCursor::arrow());
  }
  wait_cursor(const wait_cursor&) = delete;
  wait_cursor& operator=(const wait_cursor&) = delete;

 private:
  WWindow* window_;
};

// A view of no size (no map view yet) has nothing to draw into.
bool view_has_size() { return view_width > 0 && view_height > 0; }

void show_too_large(std::int64_t width, std::int64_t height) {
  show_error_box("Area Too Large", WString("Could not create temporary bitmap - screen probably too big: \n\r") +
                                       WString::format("%ld", static_cast<long>(width)) + "  x  " +
                                       WString::format("%ld", static_cast<long>(height)));
}

}  // namespace

// ---- decisions -------------------------------------------------------------------------

cell_region widen_region(const cell_region& region) {
  if (map_columns <= 0) return region;
  // Two columns (rows) more past the end, and before the start as many of two as the
  // board has there.
  const auto widen = [](std::int64_t& first, int& count) {
    const std::int64_t before = std::min<std::int64_t>(first, 2);
    first -= before;
    count += static_cast<int>(before) + 2;
  };
  std::int64_t column = column_of(region.start), row = row_of(region.start);
  cell_region wide = region;
  widen(column, wide.columns);
  widen(row, wide.rows);
  wide.start = static_cast<std::int32_t>(row * map_columns + column);
  return wide;
}

cell_region clipped_region(const cell_region& region) {
  cell_region clipped = region;
  if (map_columns <= 0) return {region.start, 0, 0};
  const std::int64_t column = column_of(region.start), row = row_of(region.start);
  clipped.columns = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{region.columns} + 1, 0, map_columns - column));
  clipped.rows = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{region.rows} + 1, 0, std::max<std::int64_t>(map_rows - row, 0)));
  return clipped;
}

bool layer_drawn_fast(int layer) {
  if (!fast_draw || zoom_level != 0) return true;
  return layer == 0 || layer == 1 || layer == 6;
}

const hexline_type_struct* hexline_type_of(int kind) {
  if (kind < 0 || static_cast<std::size_t>(kind) >= hexline_type_array.size()) return nullptr;
  // The table ends at its first record of style 0: kinds past it name no type.
  for (int i = 0; i <= kind; ++i)
    if (hexline_type_array[static_cast<std::size_t>(i)].style == 0) return nullptr;
  return &hexline_type_array[static_cast<std::size_t>(kind)];
}

WColor palette_color(std::int32_t index) {
  const palette_entry& e = game_palette[index >= 0 && index < 256 ? index : 0];
  return WColor(e.red, e.green, e.blue);
}

std::vector<int> feature_line_offsets(int width) {
  std::vector<int> offsets;
  for (int i = 0; i < width / 2; ++i) offsets.push_back(i);
  for (int i = 1; i <= width - width / 2; ++i) offsets.push_back(-i);
  return offsets;
}

segment hexside_segment(int side_bit, int x, int y, int s, bool slanted, bool compressed) {
  const int half = s / 2, fifth = s / 5;
  switch (side_bit) {
    case 1: return slanted ? segment{{x, y + half}, {x + fifth, y + s}} : segment{{x, y + half}, {x, y + s}};
    case 2: return slanted ? segment{{x, y + half}, {x + fifth, y}} : segment{{x, y + half}, {x, y}};
    case 4:
      if (!slanted) return {{x, y}, {x + s, y}};
      return compressed ? segment{{x + fifth, y}, {x + s - fifth, y}} : segment{{x + fifth, y}, {x + s, y}};
    case 8: return slanted ? segment{{x, y + s - fifth}, {x + half, y + s}} : segment{{x, y + s}, {x + half, y + s}};
    case 16: return slanted ? segment{{x, y + fifth}, {x, y + s - fifth}} : segment{{x, y}, {x, y + s}};
    case 32: return slanted ? segment{{x, y + fifth}, {x + half, y}} : segment{{x, y}, {x + half, y}};
    case 64: return {{x, y}, {x, y + s}};
    default: return {{x, y}, {x + s, y}};  // 128
  }
}

std::vector<WPoint> hexline_spoke_ends(const std::uint8_t (&directions)[2], int x, int y, int s,
                                       const std::array<WPoint, 12>& outline) {
  const auto point = [&](int k) { return WPoint{x + outline[static_cast<std::size_t>(k - 1)].x, y + outline[static_cast<std::size_t>(k - 1)].y}; };
  const WPoint top{x + s / 2, y}, right{x + s, y + s / 2}, bottom{x + s / 2, y + s}, left{x, y + s / 2};
  struct spoke {
    int byte;
    std::uint8_t bit;
    WPoint end;
  };
  // Clockwise from the top for the first byte; the second byte's spokes follow in the
  // order its bits were always drawn in.
  const spoke spokes[] = {
      {0, 0x01, top},      {0, 0x02, point(1)}, {0, 0x04, point(2)},  {0, 0x08, point(3)},
      {0, 0x10, right},    {0, 0x20, point(4)}, {0, 0x40, point(5)},  {0, 0x80, point(6)},
      {1, 0x80, bottom},   {1, 0x01, point(12)}, {1, 0x02, point(11)}, {1, 0x04, point(10)},
      {1, 0x08, left},     {1, 0x10, point(9)}, {1, 0x20, point(8)},  {1, 0x40, point(7)},
  };
  std::vector<WPoint> ends;
  for (const spoke& sp : spokes)
    if (directions[sp.byte] & sp.bit) ends.push_back(sp.end);
  return ends;
}

WString placename_font_descriptor(int size, std::uint8_t font) {
  static const char* const faces[] = {"Arial",    "Courrier", "Fixedsys",        "MS Sans Serif",   "MS Serif",
                                      "Impact",   "Brush Script MT", "System.Bold", "Times New Roman", "Arial"};
  const int face = font & ~(placename_bold | placename_italic | placename_underline);
  WString descriptor = WString::format("%d.", size) + (face >= 1 && face <= 9 ? faces[face] : "Arial");
  // The system face carries its own weight.
  if ((font & placename_bold) && face != 7) descriptor += ".Bold";
  if (font & placename_italic) descriptor += ".Italic";
  if (font & placename_underline) descriptor += ".Underline";
  return descriptor;
}

std::optional<text_placement> placename_text_placement(int code, int x, int y, int s, int chars, int n) {
  const int W = chars * 3 * n, H = 3 * n, cx = x + s / 2, cy = y + s / 2;
  switch (code) {
    case 1: return text_placement{{cx - W / 2, y + s, W, H}, AlignTop | AlignCenter};
    case 2: return text_placement{{cx - W / 2, y - H, W, H}, AlignBottom | AlignCenter};
    case 3: return text_placement{{cx, y + s, W, H}, AlignTop | AlignLeft};
    case 4: return text_placement{{cx, y - H, W, H}, AlignBottom | AlignLeft};
    case 5: return text_placement{{cx - W, y - H, W, H}, AlignBottom | AlignRight};
    case 6: return text_placement{{cx - W, y + s, W, H}, AlignTop | AlignRight};
    case 7: return text_placement{{x - W, cy - H / 2, W, H}, AlignVCenter | AlignRight};
    case 8: return text_placement{{x + s, cy - H / 2, W, H}, AlignVCenter | AlignLeft};
    case 9: return text_placement{{cx - W / 2, cy - H / 2, W, H}, AlignVCenter | AlignCenter};
    default: return std::nullopt;
  }
}

namespace {

// Columns and rows of one whole-board tile: what the back map holds with two cells of
// widening before the tile and one after it, at least one whatever the cell size.
WSize tile_cells(int back_width, int back_height) {
  const int w = cell_width(), h = cell_height();
  return {std::max(1, (back_width - tile_slack) / w - 3), std::max(1, (back_height - tile_slack) / h - 3)};
}

}  // namespace

std::vector<board_tile> whole_board_tiles(int back_width, int back_height) {
  std::vector<board_tile> tiles;
  const int w = cell_width(), h = cell_height();
  if (w <= 0 || h <= 0 || map_columns <= 0 || map_rows <= 0) return tiles;
  const WSize per_tile = tile_cells(back_width, back_height);
  const int d = per_tile.width, g = per_tile.height;
  for (int r = 0; r < map_rows; r += g)
    for (int c = 0; c < map_columns; c += d) {
      // Drawn from up to two cells before the tile, so that the cells above and to the
      // left that reach into it (the half cells of shifted columns, large symbols) are
      // in the picture too.
      const int c0 = c >= 2 ? c - 2 : 0, r0 = r >= 2 ? r - 2 : 0;
      board_tile tile;
      tile.drawn = {r0 * map_columns + c0, g + (r - r0), d + (c - c0)};
      tile.copy_from = {(c - c0) * w, (r - r0) * h};
      tile.copy_to = {c * w, r * h, d * w, g * h};
      tiles.push_back(tile);
    }
  return tiles;
}

WSize whole_board_tile_bitmap_size(int back_width, int back_height) {
  const int w = cell_width(), h = cell_height();
  if (w <= 0 || h <= 0) return {back_width, back_height};
  const WSize per_tile = tile_cells(back_width, back_height);
  const std::int64_t need_width = (std::int64_t{per_tile.width} + 3) * w + tile_slack;
  const std::int64_t need_height = (std::int64_t{per_tile.height} + 3) * h + tile_slack;
  if (need_width <= back_width && need_height <= back_height) return {back_width, back_height};
  const auto fit = [](std::int64_t v) { return static_cast<int>(std::min<std::int64_t>(v, std::numeric_limits<int>::max())); };
  return {fit(std::max<std::int64_t>(back_width, need_width)), fit(std::max<std::int64_t>(back_height, need_height))};
}

// ---- the view buffers ------------------------------------------------------------------

void reset_board_state() {
  board_state = board_state_values{};
  forget_area_los_marks();
  view_canvas = nullptr;
  saved_view_canvas.reset();
  back_map_canvas.reset();
  saved_view_bitmap.clear();
  back_map_bitmap.clear();
  view_buffers_ready = compose_in_back_map = hex_redraw_suppressed = 0;
  drawing_progress = nullptr;  // open only while a region draws
  symbol_draw_rect = WRect{};
  hex_draw_pos.fill(0);
  cell_outline = {};
  clear_ground_cache();
  reset_info_boxes();
}

void create_view_buffers() {
  if (!saved_view_canvas) saved_view_canvas = std::make_unique<WCanvas>();
  if (!back_map_canvas) back_map_canvas = std::make_unique<WCanvas>();
  saved_view_canvas->unbind();
  back_map_canvas->unbind();
  if (!saved_view_bitmap.create(view_width, view_height))
    show_info_box("Allocation Error!", "Can not allocate screen_save_bitmap graphics buffer.");
  saved_view_canvas->bind(saved_view_bitmap);
  const int back_width = std::max(view_width * 15 / 10, back_map_min_width);
  const int back_height = std::max(view_height * 15 / 10, back_map_min_height);
  if (!back_map_bitmap.create(back_width, back_height)) show_message("Could not allocate Backmap BMP");
  back_map_canvas->bind(back_map_bitmap);
  view_buffers_ready = 1;
}

void present_saved_view() {
  if (view_canvas && !saved_view_bitmap.empty()) {
    view_canvas->copy_in_bands({0, 0, view_width + 2, view_height + 2}, saved_view_bitmap, {0, 0});
    // The area check's marks lie on the view only; the same view shows them still.
    redraw_area_los_marks();
  }
}

void clear_board_view() {
  // The boxes tell of the board's cells: they go blank with it.
  blank_info_boxes();
  if (!view_has_size()) return;
  if (!view_buffers_ready) create_view_buffers();
  saved_view_canvas->fill_rect({0, 0, view_width, view_height}, dialog_face_color);
  present_saved_view();
}

void draw_board_view() {
  if (!view_has_size()) return;
  if (!view_buffers_ready) create_view_buffers();
  if (!hex_array.empty()) {
    const int w = cell_width(), h = cell_height();
    if (w <= 0 || h <= 0) return;
    compose_in_back_map = 1;
    redraw_region(view_origin_hex, view_height / h + 1, view_width / w + 1, 0, false, nullptr);
    close_drawing_progress();
    hex_redraw_suppressed = 1;
    return;
  }
  clear_board_view();
  // The start picture beside the program, centred on its own background.
  const WFilePath picture_file = wfile::resolve_existing(wfile::program_folder().joined("mainscrn.BMP"));
  WBitmap picture;
  if (!wfile::exists(picture_file) || !picture.load(picture_file)) return;
  back_map_canvas->fill_rect({0, 0, back_map_bitmap.width(), back_map_bitmap.height()}, palette_color(31));
  back_map_canvas->copy({(view_width - picture.width()) / 2, (view_height - picture.height()) / 2, picture.width(),
                         picture.height()},
                        picture, {0, 0});
  saved_view_canvas->copy({0, 0, view_width, view_height}, *back_map_canvas, {0, 0});
  present_saved_view();
}

// ---- terrain symbols ---------------------------------------------------------------------

namespace {

// A terrain symbol at the current zoom: its record, its strip, its block in the strip and
// the symbol size; nothing for a symbol that names no terrain or has no usable block.
struct terrain_block {
  const symbol_struct* terrain;
  const WBitmap* strip;
  WRect rect;
  int size;
};

std::optional<terrain_block> terrain_block_of(std::int32_t symbol) {
  if (!terrain_symbol_valid(symbol)) return std::nullopt;
  const int z = zoom_index(), s = square_symbol_size(z);
  const symbol_struct& terrain = terrain_symbol_array[static_cast<std::size_t>(symbol)];
  const WBitmap& strip = terrain_symbol_bitmaps[static_cast<std::size_t>(z)];
  const std::optional<WRect> rect = symbol_block(terrain, strip, s);
  if (!rect) return std::nullopt;
  return terrain_block{&terrain, &strip, *rect, s};
}

// A terrain symbol as the layers draw it at the current zoom: its block, and the blocks of
// the masks either mask rule takes. Found once for a drawing of many cells.
struct terrain_look {
  std::optional<terrain_block> block;
  const symbol_struct* mask = nullptr;  // the mask its mask number names
  std::optional<WRect> mask_rect;       // that mask's block
  bool listed_mask = false;             // the old rule: its mask number indexes the masks
  std::optional<WRect> listed_mask_rect;
};

terrain_look look_of(std::int32_t symbol) {
  terrain_look look;
  look.block = terrain_block_of(symbol);
  if (!look.block) return look;
  const WBitmap& masks = mask_symbol_bitmaps[static_cast<std::size_t>(zoom_index())];
  const int s = look.block->size;
  look.mask = mask_symbol_of(*look.block->terrain);
  if (look.mask) look.mask_rect = symbol_block(*look.mask, masks, s);
  const std::int32_t m = look.block->terrain->mask;
  look.listed_mask = m >= 0 && static_cast<std::size_t>(m) < mask_symbol_array.size();
  if (look.listed_mask) look.listed_mask_rect = symbol_block(mask_symbol_array[static_cast<std::size_t>(m)], masks, s);
  return look;
}

void draw_terrain_symbol(const terrain_look& look, int x, int y, WCanvas& canvas) {
  if (!look.block) return;
  // Only a mask number that names a mask symbol is drawn through its mask.
  if (look.mask && (compressed_hexes || terrain_mask_mode == 0)) copy_masked(look.block->rect, look.mask_rect, x, y, canvas);
  else copy_symbol(look.block->rect, *look.block->strip, x, y, WRasterOp::Copy, canvas);
}

void draw_terrain_overlay(const terrain_look& look, int x, int y, WCanvas& canvas) {
  if (!look.block) return;
  const WBitmap& strip = *look.block->strip;
  const WRect rect = look.block->rect;
  if (terrain_mask_mode == 0) {
    if (look.block->terrain->mask == 0) return;
    if (look.mask) copy_masked(rect, look.mask_rect, x, y, canvas);
    else copy_symbol(rect, strip, x, y, WRasterOp::Copy, canvas);
    return;
  }
  // The old mask rule: the number itself indexes the masks, and only the mask is drawn.
  if (!look.listed_mask) {
    copy_symbol(rect, strip, x, y, WRasterOp::Copy, canvas);
    return;
  }
  const WBitmap& masks = mask_symbol_bitmaps[static_cast<std::size_t>(zoom_index())];
  if (look.listed_mask_rect) copy_symbol(*look.listed_mask_rect, masks, x, y, WRasterOp::And, canvas);
}

}  // namespace

// ---- regions ---------------------------------------------------------------------------

namespace {

// Regions of at least this many pixels are drawn on several threads, in bands of this
// many rows: below it, starting the threads would cost more than it saves.
constexpr std::int64_t banded_pixels = std::int64_t{1} << 18;
constexpr int band_rows = 64;

// While it lives, the back map's canvas draws onto the saved view, standing for the back
// map with the saved view's (0, 0) at `origin`: a region that covers the whole view is
// composed where it is shown instead of being copied there. The canvas keeps its pen,
// brush and font as they are.
class compose_on_saved_view {
 public:
  explicit compose_on_saved_view(WPoint origin) {
    back_map_canvas->bind(saved_view_bitmap);
    back_map_canvas->stand_in_for(back_map_bitmap.size(), origin);
  }
  ~compose_on_saved_view() { back_map_canvas->bind(back_map_bitmap); }
  compose_on_saved_view(const compose_on_saved_view&) = delete;
  compose_on_saved_view& operator=(const compose_on_saved_view&) = delete;
};

// Where a region redraw composes and what it copies out: the region widened, its start's
// position on the view (x0, y0) and in the back map (x1, y1), both moved up and left by
// the margin, and the copied area's size.
struct region_copy {
  cell_region wide;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0, width = 0, height = 0;
  WRect to() const { return {x0, y0, width, height}; }
};

region_copy plan_region_copy(std::int32_t start, int rows, int columns) {
  const int w = cell_width(), h = cell_height();
  region_copy plan;
  plan.width = (columns + 1) * w;
  plan.height = (rows + 1) * h;
  plan.wide = widen_region({start, rows, columns});
  hex_to_view_point(start, plan.x0, plan.y0);
  const std::int32_t saved_origin = view_origin_hex;
  view_origin_hex = plan.wide.start;
  hex_to_view_point(start, plan.x1, plan.y1);
  view_origin_hex = saved_origin;
  // Symbols of the cells above and to the left may reach into the area: take in up to one
  // symbol size more, but nothing from beyond the view's or the back map's edge.
  const int s = square_symbol_size(zoom_index());
  const auto margin = [s](int& a, int& b, int& length) {
    const int m = (static_cast<std::uint32_t>(s) > static_cast<std::uint32_t>(a) ||
                   static_cast<std::uint32_t>(s) > static_cast<std::uint32_t>(b))
                      ? std::min(a, b)
                      : s;
    a -= m;
    b -= m;
    length += m;
  };
  margin(plan.x0, plan.x1, plan.width);
  margin(plan.y0, plan.y1, plan.height);
  return plan;
}

// Composes the widened region on the canvas, the region's first cell at its view
// position with view_origin_hex at the widened start; with `show_on` perhaps copying it
// there as it goes (compose_hex_region), true when it did.
bool compose_widened(const cell_region& wide, int mode, WCanvas& canvas, WCanvas* show_on = nullptr) {
  // The progress window belongs to the main window: a redraw without one shows none.
  if (std::int64_t{wide.rows} * wide.columns > progress_cell_limit && main_window_owner()) open_drawing_progress();
  const std::int32_t saved_origin = view_origin_hex;
  view_origin_hex = wide.start;
  // A region of a tile's size, rows or columns draws the ground the tiles lack; a smaller
  // one takes the kept ground only when all of it is there.
  const bool shown = compose_hex_region(wide.start, wide.rows, wide.columns, mode,
                                        region_draws_missing_ground(wide.rows, wide.columns), canvas, show_on);
  close_drawing_progress();
  view_origin_hex = saved_origin;
  return shown;
}

}  // namespace

void redraw_region(std::int32_t start, int rows, int columns, int mode, bool direct, WCanvas* target) {
  if (draw_entire_screen) {
    draw_entire_screen = 0;
    draw_board_view();
    draw_entire_screen = 1;
    return;
  }
  // The view is drawn anew: the area check's marks go with the image they lay on.
  if (!target || target == view_canvas || target == saved_view_canvas.get() || target == back_map_canvas.get())
    forget_area_los_marks();
  if (!view_has_size()) return;
  wait_cursor waiting;
  if (!view_buffers_ready) create_view_buffers();
  const int w = cell_width(), h = cell_height();
  if (w <= 0 || h <= 0 || map_columns <= 0) return;
  // A region drawn on several threads wakes them now, to find them awake at its first round.
  if (std::int64_t{rows} * columns * w * h >= banded_pixels) get_band_threads_ready();
  const region_copy plan = plan_region_copy(start, rows, columns);
  compose_in_back_map = 1;

  const WRect to = plan.to();
  const WRect whole_view{0, 0, saved_view_bitmap.width(), saved_view_bitmap.height()};
  // A copy that would cover the whole saved view is composed there: each pixel is then
  // drawn once, not drawn in the back map and copied.
  const bool onto_saved_view = (!direct || target == saved_view_canvas.get()) && !saved_view_bitmap.empty() &&
                               to.left <= 0 && to.top <= 0 && to.right() >= whole_view.right() &&
                               to.bottom() >= whole_view.bottom();
  if (onto_saved_view) {
    bool shown = false;
    {
      const compose_on_saved_view onto({plan.x1 - plan.x0, plan.y1 - plan.y0});
      // Shown on the view as it is composed, rows at a time, unless it is only to be kept.
      shown = compose_widened(plan.wide, mode, *back_map_canvas, direct ? nullptr : view_canvas);
    }
    if (direct) return;
    if (shown) redraw_area_los_marks();
    else present_saved_view();
    return;
  }
  compose_widened(plan.wide, mode, *back_map_canvas);
  if (direct) {
    if (target) target->copy(to, *back_map_canvas, {plan.x1, plan.y1});
    return;
  }
  saved_view_canvas->copy(to, *back_map_canvas, {plan.x1, plan.y1});
  present_saved_view();
}

void compose_view_in_back_map() {
  if (!view_has_size() || hex_array.empty()) return;
  if (!view_buffers_ready) create_view_buffers();
  const int w = cell_width(), h = cell_height();
  if (w <= 0 || h <= 0 || map_columns <= 0) return;
  compose_widened(widen_region({view_origin_hex, view_height / h + 1, view_width / w + 1}), 0, *back_map_canvas);
}

namespace {

// Fills the ground under a rectangle of cells and a cell around it: nothing beyond it is
// ever copied out of the canvas, and a full view's back map is more than twice the view.
void fill_region_ground(int rows, int columns, WCanvas& canvas) {
  const int w = cell_width(), h = cell_height();
  const std::int64_t ground_width = (std::int64_t{std::max(columns, 0)} + 2) * w + 3;
  const std::int64_t ground_height = (std::int64_t{std::max(rows, 0)} + 2) * h + 3;
  canvas.fill_rect_in_bands({-3, -3, static_cast<int>(std::min<std::int64_t>(ground_width, 1 << 28)),
                             static_cast<int>(std::min<std::int64_t>(ground_height, 1 << 28))},
                            palette_color(board_background_color));
}

// The cells of a clipped region that lie on the board, row by row, with their positions.
std::vector<placed_cell> region_cells(const cell_region& region) {
  std::vector<placed_cell> cells;
  cells.reserve(static_cast<std::size_t>(std::max(region.rows, 0)) * static_cast<std::size_t>(std::max(region.columns, 0)));
  const std::int64_t cell_limit = std::min<std::int64_t>(hex_count, static_cast<std::int64_t>(hex_array.size()));
  place_cells(region.start, region.rows, region.columns, cell_limit, cells);
  std::erase_if(cells, [](const placed_cell& cell) { return cell.x < 0 || cell.y < 0; });
  return cells;
}

// The drawing leaves hex_draw_pos at the last cell of the region.
void leave_position_at_last(const std::vector<placed_cell>& cells) {
  if (cells.empty()) return;
  hex_draw_pos[2] = cells.back().x;
  hex_draw_pos[3] = cells.back().y;
}

// The cells whose place name is drawn, from those of the region, and when asked also
// the cells beyond it whose name's text reaches into the canvas, in the order of the
// cells on the board.
std::vector<placed_cell> named_cells(const std::vector<placed_cell>& cells, bool from_beyond, const WCanvas& canvas) {
  const auto named = [](std::int32_t hex) {
    return (hex_array[static_cast<std::size_t>(hex)].flags & hex_has_placename) && show_placenames;
  };
  std::vector<placed_cell> out;
  for (const placed_cell& cell : cells)
    if (named(cell.hex)) out.push_back(cell);
  if (!from_beyond || !show_placenames) return out;
  const int z = zoom_index(), s = square_symbol_size(z);
  const WSize size = canvas.size();
  const std::int64_t cell_limit = std::min<std::int64_t>(hex_count, static_cast<std::int64_t>(hex_array.size()));
  // A cell's first record is the one whose name is drawn; the region's cells are in.
  std::unordered_set<std::int32_t> seen;
  for (const placed_cell& cell : out) seen.insert(cell.hex);
  for (const placename_struct& place : placename_array) {
    if (place.cell == cell_list_end) break;
    if (place.cell < 0 || place.cell >= cell_limit || !seen.insert(place.cell).second || !named(place.cell)) continue;
    int x = 0, y = 0;
    hex_to_view_point(place.cell, x, y);
    const WString name = placename_text(place);
    const std::optional<text_placement> where = placename_text_placement(
        place.text_position[z], x, y, s, static_cast<int>(name.length()), place.font_size[z]);
    if (!where || place.font_size[z] < 6 || name.empty()) continue;
    const WRect& box = where->box;
    if (box.left < size.width && box.top < size.height && std::int64_t{box.left} + box.width > 0 &&
        std::int64_t{box.top} + box.height > 0)
      out.push_back({place.cell, x, y});
  }
  std::sort(out.begin(), out.end(), [](const placed_cell& a, const placed_cell& b) { return a.hex < b.hex; });
  return out;
}

// The layers of the cells in the board's layer order from `first` up to `last` (places
// in it), each over all cells before the next; the place names those of `named`. With
// `progress` the progress window advances.
void draw_layers(const std::vector<placed_cell>& cells, const std::vector<placed_cell>& named, WCanvas& canvas,
                 bool progress, int first = 0, int last = layer_count, const std::vector<terrain_look>* looks = nullptr) {
  // A symbol's look from the drawing's table when there is one, else found for the cell.
  terrain_look found;
  const auto look = [&](std::int32_t symbol) -> const terrain_look& {
    if (looks && symbol >= 0 && static_cast<std::size_t>(symbol) < looks->size()) return (*looks)[static_cast<std::size_t>(symbol)];
    found = look_of(symbol);
    return found;
  };
  for (int place = first; place < last; ++place) {
    const std::int32_t layer = layer_order[place];
    if (layer < 0 || layer > 7 || !layer_drawn_fast(layer)) continue;
    const int progress_step = layer == 2 || layer == 3 ? 15 : 10;
    if (layer == 7) {
      for (const placed_cell& cell : named) {
        draw_placename_text(cell.hex, cell.x, cell.y, canvas);
        if (progress) advance_drawing_progress(progress_step);
      }
      continue;
    }
    for (const placed_cell& cell : cells) {
      const hex_struct& hex = hex_array[static_cast<std::size_t>(cell.hex)];
      switch (layer) {
        case 0: draw_terrain_symbol(look(hex.terrain), cell.x, cell.y, canvas); break;
        case 1: draw_terrain_overlay(look(hex.second_terrain), cell.x, cell.y, canvas); break;
        case 2:
          if (show_hexsides && (hex.flags & hex_has_hexsides)) draw_hexsides(cell.hex, cell.x, cell.y, canvas);
          break;
        case 3:
          if (show_hexlines && (hex.flags & hex_has_hexlines)) draw_hexlines(cell.hex, cell.x, cell.y, canvas);
          break;
        case 4:
          if (hex.flags & hex_has_placename) draw_placename_symbols(cell.hex, cell.x, cell.y, canvas);
          break;
        case 5:
          if (hex.flags / hex_extra_terrain_step != 0) draw_extra_terrains(cell.hex, cell.x, cell.y, canvas);
          break;
        case 6:
          if (grid_display == 1 && terrain_mask_mode == 0 && terrain_symbol_valid(grid_symbol))
            draw_terrain_overlay(look(grid_symbol), cell.x, cell.y, canvas);
          break;
        default: break;
      }
      if (progress) advance_drawing_progress(progress_step);
    }
  }
}

// What draw_layers advances the progress window by.
int layers_progress(std::size_t cells, std::size_t named) {
  std::int64_t steps = 0;
  for (const std::int32_t layer : layer_order) {
    if (layer < 0 || layer > 7 || !layer_drawn_fast(layer)) continue;
    steps += static_cast<std::int64_t>(layer == 7 ? named : cells) * (layer == 2 || layer == 3 ? 15 : 10);
  }
  return static_cast<int>(std::min<std::int64_t>(steps, std::numeric_limits<int>::max()));
}

bool layer_drawn(int wanted) {
  return layer_drawn_fast(wanted) && std::find(std::begin(layer_order), std::end(layer_order), wanted) != std::end(layer_order);
}

// How far above its top and below it a cell's layers may draw: symbols are cut to the
// cell's square, drawn down from its top, and lines run between points of that square,
// as wide as the widest line type.
struct ground_reach {
  int above = 0, below = 0;
};
ground_reach ground_reach_of_cells() {
  const int z = zoom_index();
  int widest = 0;
  for (const hexline_type_struct& type : hexline_type_array) widest = std::max<int>(widest, type.width[z]);
  return {widest + 4, square_symbol_size(z) + widest + 4};
}

// Canvases for drawing on several threads, kept from one drawing to the next: a new
// canvas costs a font. One set for each use, as the ground's tiles are drawn while a
// region is being composed.
enum class canvases_for { ground, recording, composing, showing };
std::vector<std::unique_ptr<WCanvas>>& kept_canvases(canvases_for use, std::size_t count) {
  static std::array<std::vector<std::unique_ptr<WCanvas>>, 4> kept;
  std::vector<std::unique_ptr<WCanvas>>& canvases = kept[static_cast<std::size_t>(use)];
  while (canvases.size() < count) canvases.push_back(std::make_unique<WCanvas>());
  return canvases;
}

// The layers drawn in bands of the canvas's rows on several threads, each band drawing
// the cells that can reach it, with the pixels one thread gives. `under` (when given) is
// put in first, each band putting in its own rows while they are at hand. The place
// names are drawn on this thread, between the layers before and after them: text is
// drawn on the thread that keeps the fonts. False, drawing nothing, for a canvas on no
// bitmap, a small region or one core.
bool draw_layers_in_bands(const std::vector<placed_cell>& cells, const std::vector<placed_cell>& named,
                          const WDrawingList* under, WCanvas& canvas) {
  WBitmap* bitmap = canvas.bitmap();
  if (!bitmap || band_threads() < 2 || cells.empty()) return false;
  if (static_cast<std::int64_t>(cells.size()) * cell_width() * cell_height() < banded_pixels) return false;
  const ground_reach reach = ground_reach_of_cells();
  const int band_count = (bitmap->height() + band_rows - 1) / band_rows;
  // Every band's canvas is bound before any draws.
  std::vector<std::unique_ptr<WCanvas>>& bands = kept_canvases(canvases_for::ground, static_cast<std::size_t>(band_count));
  for (int band = 0; band < band_count; ++band)
    bands[static_cast<std::size_t>(band)]->bind_rows_of(canvas, band * band_rows, band_rows);
  // Each terrain symbol's look, found once for all the bands (unless the set has more
  // symbols than the region cells).
  std::vector<terrain_look> looks;
  if (static_cast<std::size_t>(std::max(terrain_symbol_count, 0)) <= cells.size()) {
    looks.reserve(static_cast<std::size_t>(terrain_symbol_count));
    for (std::int32_t symbol = 0; symbol < terrain_symbol_count; ++symbol) looks.push_back(look_of(symbol));
  }
  // Each band's cells, found by the band the first time it draws.
  std::vector<std::optional<std::vector<placed_cell>>> near(static_cast<std::size_t>(band_count));
  const std::vector<placed_cell> no_names;
  const auto put_under = [&under](WCanvas& on) {
    if (under) under->play(on);
  };
  for (int first = 0; first < layer_count;) {
    if (layer_order[first] == 7) {
      put_under(canvas);
      under = nullptr;
      draw_layers(cells, named, canvas, false, first, first + 1);
      ++first;
      continue;
    }
    int last = first;
    while (last < layer_count && layer_order[last] != 7) ++last;
    run_in_bands(band_count, [&](int band) {
      WCanvas& rows = *bands[static_cast<std::size_t>(band)];
      std::optional<std::vector<placed_cell>>& mine = near[static_cast<std::size_t>(band)];
      if (!mine) {
        const WRect seen = rows.visible_rect();
        mine.emplace();
        for (const placed_cell& cell : cells)
          if (std::int64_t{cell.y} - reach.above < seen.bottom() && std::int64_t{cell.y} + reach.below > seen.top)
            mine->push_back(cell);
      }
      put_under(rows);
      draw_layers(*mine, no_names, rows, false, first, last, looks.empty() ? nullptr : &looks);
    });
    under = nullptr;
    first = last;
  }
  put_under(canvas);
  for (int band = 0; band < band_count; ++band) bands[static_cast<std::size_t>(band)]->unbind();
  advance_drawing_progress(layers_progress(cells.size(), named.size()));
  return true;
}

// What lies under the cells' layers: the ground's fill, and over it for a region with
// cells the base bitmap and the overlays.
void draw_under_the_layers(const cell_region& region, int rows, int columns, WCanvas& canvas) {
  fill_region_ground(rows, columns, canvas);
  if (region.rows <= 0 || region.columns <= 0) return;
  const int w = cell_width(), h = cell_height();
  draw_base_bitmap(region.start, region.columns * w, region.rows * h, canvas);
  draw_base_map_overlays(region.start, region.columns * w, region.rows * h, canvas);
}

// draw_under_the_layers kept as a list, when the canvas is a bitmap's and the list can
// hold it all: the layers drawn on several threads then put it in band by band. Null when
// it was drawn at once.
// The list of the ground under the layers of the last region composed.
WDrawingList& under_list() {
  static WDrawingList under;
  return under;
}

const WDrawingList* list_under_the_layers(const cell_region& region, int rows, int columns, WCanvas& canvas) {
  WDrawingList& under = under_list();
  under.clear();
  if (canvas.bitmap() && !canvas.recording()) {
    canvas.record_into(&under);
    draw_under_the_layers(region, rows, columns, canvas);
    canvas.record_into(nullptr);
    if (!under.spoilt()) return &under;
    under.clear();
  }
  draw_under_the_layers(region, rows, columns, canvas);
  return nullptr;
}

// The layers of the cells over `under` (when given), in the board's layer order; place
// names as named_cells gives them.
void draw_ground_layers(const std::vector<placed_cell>& cells, bool names_from_beyond, const WDrawingList* under,
                        WCanvas& canvas) {
  leave_position_at_last(cells);
  if (layer_drawn(3) && show_hexlines && !hex_outline_current()) compute_hex_outline();
  const std::vector<placed_cell> named = layer_drawn(7) ? named_cells(cells, names_from_beyond, canvas) : std::vector<placed_cell>{};
  if (draw_layers_in_bands(cells, named, under, canvas)) return;
  if (under) under->play(canvas);
  draw_layers(cells, named, canvas, true);
}

// Pieces are drawn unless only markers would be shown and they are hidden.
bool pieces_shown() { return (show_pieces_markers & 1) || !(show_pieces_markers & 2); }

bool has_pieces(const placed_cell& cell) { return drawn_piece_count(cell.hex) != 0; }

// The marks of the interaction going on, over the pieces: found once for the region.
void draw_region_marks(const std::vector<placed_cell>& cells, WCanvas& canvas) {
  advance_drawing_progress(15);
  const std::vector<std::int32_t> marked = marked_cells();
  for (const placed_cell& cell : cells)
    if (std::binary_search(marked.begin(), marked.end(), cell.hex)) draw_interaction_marks(cell.hex, canvas);
  advance_drawing_progress(5);
}

// Pieces, then the interaction marks; each cell's pieces are found through an index made
// once for the region.
void draw_region_pieces(const std::vector<placed_cell>& cells, WCanvas& canvas) {
  if (pieces_shown()) {
    const hex_piece_index_scope piece_index;
    for (const placed_cell& cell : cells)
      if (has_pieces(cell)) draw_hex_pieces(cell.hex, cell.x, cell.y, canvas);
  }
  draw_region_marks(cells, canvas);
}

// ---- composing on several threads ----------------------------------------------------

// Cells with pieces a recording run takes at the least.
constexpr std::size_t run_cells = 64;

std::atomic<std::uint64_t> banded_count{0};

// The lists of the last composition, kept for their room.
std::vector<std::unique_ptr<WDrawingList>>& piece_lists() {
  static std::vector<std::unique_ptr<WDrawingList>> lists;
  return lists;
}
WDrawingList& last_cell_list() {
  static WDrawingList last_list;
  return last_list;
}

// The kept ground and the pieces of every cell with pieces but the last, composed on
// several threads with the pixels one thread gives: runs of cells record their pieces at
// once, each run into a list of its own; then bands of the canvas's rows each put in the
// ground and play the lists in order. `last` is the cell with pieces left to the caller,
// so that the values of the cell drawn last come from drawing it (null when none).
// With `show_on` and no interaction marks to draw over the pieces, the last cell is
// drawn on this thread into a list of its own, played by the bands after the others, and
// each band copies its rows onto `show_on` once they are composed, while they are at
// hand: `shown` then, and no cell is left. False, for the caller to draw it all, for a
// canvas on no bitmap, a small region or one core (nothing drawn), or a cell whose drawing
// a list cannot keep (the bands may have put in part of it).
bool compose_in_bands(std::span<const ground_step> ground, const std::vector<placed_cell>& cells, bool with_pieces,
                      WCanvas* show_on, const placed_cell*& last, bool& shown, WCanvas& canvas) {
  last = nullptr;
  shown = false;
  WBitmap* bitmap = canvas.bitmap();
  const int threads = band_threads();
  if (!bitmap || threads < 2 || cells.empty()) return false;
  if (static_cast<std::int64_t>(cells.size()) * cell_width() * cell_height() < banded_pixels) return false;

  std::vector<const placed_cell*> drawn;
  if (with_pieces)
    for (const placed_cell& cell : cells)
      if (has_pieces(cell)) drawn.push_back(&cell);
  const placed_cell* left_over = drawn.empty() ? nullptr : drawn.back();
  if (!drawn.empty()) drawn.pop_back();

  std::vector<std::unique_ptr<WDrawingList>>& lists = piece_lists();
  const int runs = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(threads) * 2, (drawn.size() + run_cells - 1) / run_cells));
  while (lists.size() < static_cast<std::size_t>(runs)) lists.push_back(std::make_unique<WDrawingList>());
  const auto forget_lists = [&lists] {
    for (const std::unique_ptr<WDrawingList>& list : lists) list->clear();
  };
  // The last cell, drawn here for the values its drawing leaves.
  WDrawingList& last_list = last_cell_list();
  last_list.clear();
  bool showing = show_on && show_on->bound() && marked_cells().empty();
  if (showing) leave_position_at_last(cells);
  if (showing && left_over) {
    canvas.record_into(&last_list);
    draw_hex_pieces(left_over->hex, left_over->x, left_over->y, canvas);
    canvas.record_into(nullptr);
    showing = !last_list.spoilt();
    if (!showing) last_list.clear();
  }

  // Every canvas is bound before any draws.
  std::vector<std::unique_ptr<WCanvas>>& recorders = kept_canvases(canvases_for::recording, static_cast<std::size_t>(runs));
  const int band_count = (bitmap->height() + band_rows - 1) / band_rows;
  std::vector<std::unique_ptr<WCanvas>>& bands = kept_canvases(canvases_for::composing, static_cast<std::size_t>(band_count));
  std::vector<std::unique_ptr<WCanvas>>& shows = kept_canvases(canvases_for::showing, showing ? static_cast<std::size_t>(band_count) : 0);
  for (int band = 0; band < band_count; ++band) {
    bands[static_cast<std::size_t>(band)]->bind_rows_of(canvas, band * band_rows, band_rows);
    if (showing) shows[static_cast<std::size_t>(band)]->bind_rows_of(*show_on, band * band_rows, band_rows);
  }
  // One round: the runs first, then the copies of new ground into the kept tiles, then
  // the bands. A band puts in its ground at once, while runs may still be recording, and
  // waits for each run before playing it. Every run is taken before any band (tasks are
  // taken in order), and a run waits for nothing, so each wait ends.
  enum : int { recording = 0, recorded = 1, spoiled = 2 };
  std::vector<std::atomic<int>> run_state(static_cast<std::size_t>(runs));
  for (std::atomic<int>& state : run_state) state.store(recording, std::memory_order_relaxed);
  std::atomic<bool> spoilt{false};
  const int copies = tile_copies_left();
  run_in_bands(runs + copies + band_count, [&](int task) {
    if (task >= runs && task < runs + copies) {
      make_tile_copy(task - runs);
      return;
    }
    if (task < runs) {
      const int run = task;
      WDrawingList& list = *lists[static_cast<std::size_t>(run)];
      list.clear();
      WCanvas& recorder = *recorders[static_cast<std::size_t>(run)];
      recorder.record_into(&list);
      const std::size_t from = drawn.size() * static_cast<std::size_t>(run) / static_cast<std::size_t>(runs);
      const std::size_t to = drawn.size() * static_cast<std::size_t>(run + 1) / static_cast<std::size_t>(runs);
      for (std::size_t i = from; i < to && !list.spoilt(); ++i)
        draw_cell_pieces_apart(drawn[i]->hex, drawn[i]->x, drawn[i]->y, recorder);
      recorder.record_into(nullptr);
      run_state[static_cast<std::size_t>(run)].store(list.spoilt() ? spoiled : recorded, std::memory_order_release);
      return;
    }
    const int band = task - runs - copies;
    WCanvas& rows = *bands[static_cast<std::size_t>(band)];
    put_ground(ground, rows);
    for (int run = 0; run < runs; ++run) {
      int state = recording;
      while ((state = run_state[static_cast<std::size_t>(run)].load(std::memory_order_acquire)) == recording)
        std::this_thread::yield();
      if (state == spoiled) {
        spoilt = true;
        return;
      }
      lists[static_cast<std::size_t>(run)]->play(rows);
    }
    if (!showing) return;
    last_list.play(rows);
    const int top = band * band_rows;
    shows[static_cast<std::size_t>(band)]->copy_set_aside({0, top, bitmap->width(), band_rows}, *bitmap, {0, top});
  });
  if (spoilt) {
    // What the bands drew is drawn over again, all of it, by the caller.
    for (const std::unique_ptr<WCanvas>& band : bands) band->unbind();
    for (int band = 0; showing && band < band_count; ++band) shows[static_cast<std::size_t>(band)]->unbind();
    forget_lists();
    last_list.clear();
    return false;
  }
  for (const std::unique_ptr<WCanvas>& band : bands) band->unbind();
  if (showing) {
    for (int band = 0; band < band_count; ++band) shows[static_cast<std::size_t>(band)]->unbind();
    show_on->show_drawn({0, 0, bitmap->width(), bitmap->height()});
  }
  forget_lists();
  last_list.clear();
  last = showing ? nullptr : left_over;
  shown = showing;
  ++banded_count;
  return true;
}

bool region_drawable() { return !hex_array.empty() && terrain_symbol_count > 0 && map_columns > 0; }

}  // namespace

namespace {

// A region's ground and, when asked, its pieces.
void draw_region(std::int32_t start, int rows, int columns, bool names_from_beyond, bool with_pieces, WCanvas& canvas) {
  if (!region_drawable()) return;
  const cell_region region = clipped_region({start, rows, columns});
  const WDrawingList* under = list_under_the_layers(region, rows, columns, canvas);
  advance_drawing_progress(5);
  if (region.rows <= 0 || region.columns <= 0) {
    if (under) under->play(canvas);
    return;
  }
  const std::vector<placed_cell> cells = region_cells(region);
  draw_ground_layers(cells, names_from_beyond, under, canvas);
  if (with_pieces) draw_region_pieces(cells, canvas);
}

}  // namespace

std::uint64_t compositions_on_threads() { return banded_count.load(); }

void forget_drawn_pictures() {
  under_list().clear();
  for (const std::unique_ptr<WDrawingList>& list : piece_lists()) list->clear();
  last_cell_list().clear();
  release_ground_cache();
}

void draw_hex_region(std::int32_t start, int rows, int columns, int mode, WCanvas& canvas) {
  (void)mode;
  draw_region(start, rows, columns, false, true, canvas);
}

void draw_hex_ground(std::int32_t start, int rows, int columns, bool names_from_beyond, WCanvas& canvas) {
  draw_region(start, rows, columns, names_from_beyond, false, canvas);
}

bool compose_hex_region(std::int32_t start, int rows, int columns, int mode, bool draw_missing_tiles, WCanvas& canvas,
                        WCanvas* show_on) {
  if (!region_drawable()) return false;
  const std::optional<std::vector<ground_step>> ground =
      plan_cached_ground(start, rows, columns, draw_missing_tiles, canvas.size());
  if (!ground) {
    draw_hex_region(start, rows, columns, mode, canvas);
    return false;
  }
  const cell_region region = clipped_region({start, rows, columns});
  const bool any_cells = region.rows > 0 && region.columns > 0;
  const std::vector<placed_cell> cells = any_cells ? region_cells(region) : std::vector<placed_cell>{};
  const bool with_pieces = any_cells && pieces_shown();
  std::optional<hex_piece_index_scope> piece_index;
  if (with_pieces) piece_index.emplace();
  const placed_cell* last = nullptr;
  bool shown = false;
  const bool banded = compose_in_bands(*ground, cells, with_pieces, show_on, last, shown, canvas);
  if (!banded) put_ground(*ground, canvas);
  finish_cached_ground();
  advance_drawing_progress(5);
  if (!any_cells) return shown;
  if (!shown) leave_position_at_last(cells);
  if (!banded) {
    draw_region_pieces(cells, canvas);
    return false;
  }
  if (last) draw_hex_pieces(last->hex, last->x, last->y, canvas);
  piece_index.reset();
  draw_region_marks(cells, canvas);
  return shown;
}

// ---- layers ----------------------------------------------------------------------------

void draw_terrain_symbol(std::int32_t symbol, int x, int y, WCanvas& canvas) {
  draw_terrain_symbol(look_of(symbol), x, y, canvas);
}

void draw_terrain_overlay(std::int32_t symbol, int x, int y, WCanvas& canvas) {
  draw_terrain_overlay(look_of(symbol), x, y, canvas);
}

void draw_placename_symbols(std::int32_t hex, int x, int y, WCanvas& canvas) {
  for (const placename_struct& place : placename_array) {
    if (place.cell == cell_list_end) break;
    if (place.cell == hex && terrain_symbol_valid(place.symbol)) draw_terrain_overlay(place.symbol, x, y, canvas);
  }
}

void draw_extra_terrains(std::int32_t hex, int x, int y, WCanvas& canvas) {
  if (hex < 0 || static_cast<std::size_t>(hex) >= hex_array.size()) return;
  const int expected = hex_array[static_cast<std::size_t>(hex)].flags / hex_extra_terrain_step;
  int seen = 0;
  for (const extra_terrain_struct& extra : extra_terrain_array) {
    if (extra.cell == cell_list_end || seen >= expected) break;
    if (extra.cell != hex) continue;
    ++seen;
    if (terrain_symbol_valid(extra.terrain)) draw_terrain_overlay(extra.terrain, x, y, canvas);
  }
}

void draw_placename_text(std::int32_t hex, int x, int y, WCanvas& canvas) {
  const placename_struct* place = nullptr;
  for (const placename_struct& p : placename_array) {
    if (p.cell == cell_list_end) break;
    if (p.cell == hex) {
      place = &p;
      break;
    }
  }
  if (!place) return;
  const int z = zoom_index();
  const int n = place->font_size[z];
  const WString name = placename_text(*place);
  if (n < 6 || name.empty()) return;
  const std::optional<text_placement> where = placename_text_placement(
      place->text_position[z], x, y, square_symbol_size(z), static_cast<int>(name.length()), n);
  if (!where) return;
  canvas.set_text_color(palette_color(place->text_color));
  canvas.set_font(placename_font_descriptor(n, place->font));
  canvas.set_transparent(true);
  canvas.text_in_box(where->box, name, where->align);
  canvas.set_text_color(black);
}

void draw_hexlines(std::int32_t hex, int x, int y, WCanvas& canvas) {
  own_position(hex, x, y);
  if (!hex_outline_current()) compute_hex_outline();
  const int z = zoom_index(), s = square_symbol_size(z);
  const WPoint centre{x + s / 2, y + s / 2};
  for (std::size_t i = scan_start(hexline_array, hexline_count, hex); i < hexline_array.size(); ++i) {
    const hexline_struct& line = hexline_array[i];
    if (line.cell == cell_list_end || line.cell > hex) break;
    if (line.cell != hex) continue;
    const hexline_type_struct* type = hexline_type_of(line.line_type);
    if (!type || type->style == 0) continue;
    for (const WPoint& end : hexline_spoke_ends(line.directions, x, y, s, cell_outline[static_cast<std::size_t>(z)].points))
      draw_feature_line(centre, end, palette_color(type->color), type->style, type->width[z], canvas);
  }
}

void draw_hexsides(std::int32_t hex, int x, int y, WCanvas& canvas) {
  own_position(hex, x, y);
  const int z = zoom_index(), s = square_symbol_size(z);
  const bool slanted = compressed_hexes || terrain_mask_mode;
  for (std::size_t i = scan_start(hexside_array, hexside_count, hex); i < hexside_array.size(); ++i) {
    const hexside_struct& side = hexside_array[i];
    if (side.cell == cell_list_end || side.cell > hex) break;
    if (side.cell != hex || side.sides == 0) continue;
    const hexline_type_struct* type = hexline_type_of(side.line_type);
    if (!type || type->style == 0) continue;
    for (int bit = 1; bit <= 128; bit <<= 1) {
      if (!(side.sides & bit)) continue;
      const segment seg = hexside_segment(bit, x, y, s, slanted, compressed_hexes);
      draw_feature_line(seg.from, seg.to, palette_color(type->color), type->style, type->width[z], canvas);
    }
  }
}

void draw_feature_line(WPoint from, WPoint to, WColor color, int style, int width, WCanvas& canvas) {
  if (style <= 0 || style > 5 || width <= 0) return;
  static constexpr WPenStyle patterns[] = {WPenStyle::Solid, WPenStyle::Solid, WPenStyle::Dot,
                                           WPenStyle::DashDot, WPenStyle::Dash, WPenStyle::DashDotDot};
  canvas.set_pen(style == 1 ? WPen(color, width) : WPen(color, 1, patterns[style]));
  canvas.set_transparent(true);
  if (style == 1 || width == 1) {
    canvas.line(from, to);
    return;
  }
  // A patterned line wider than a pixel: one-pixel lines side by side, across the line.
  const bool horizontal = from.y == to.y;
  for (const int offset : feature_line_offsets(width)) {
    const WPoint shift = horizontal ? WPoint{0, offset} : WPoint{offset, 0};
    canvas.line({from.x + shift.x, from.y + shift.y}, {to.x + shift.x, to.y + shift.y});
  }
}

// ---- the whole board -------------------------------------------------------------------

int render_whole_board(WCanvas& target, WBitmap& bitmap) {
  close_drawing_progress();
  if (!view_buffers_ready) create_view_buffers();
  const int w = cell_width(), h = cell_height();
  if (hex_array.empty() || w <= 0 || h <= 0 || map_columns <= 0 || map_rows <= 0) return 0;
  if (back_map_bitmap.empty()) {
    show_error_box("Creation Error ", "Could not create temporary graphics canvas.\n\rScreen too large.");
    return 0;
  }
  const std::int64_t width = (std::int64_t{map_columns} + 2) * w, height = (std::int64_t{map_rows} + 2) * h;
  if (width > std::numeric_limits<int>::max() || height > std::numeric_limits<int>::max() ||
      !bitmap.create(static_cast<int>(width), static_cast<int>(height))) {
    show_too_large(width, height);
    return 0;
  }
  target.bind(bitmap);
  target.fill_rect({0, 0, static_cast<int>(width), static_cast<int>(height)}, palette_color(board_background_color));

  // Tiles are drawn in the back map, or in a bitmap of their own when a tile of one cell
  // with its widening does not fit it.
  WCanvas* tile_canvas = back_map_canvas.get();
  WBitmap tile_bitmap;
  WCanvas own_canvas;
  const WSize tile_size = whole_board_tile_bitmap_size(back_map_bitmap.width(), back_map_bitmap.height());
  if (tile_size != back_map_bitmap.size()) {
    if (!tile_bitmap.create(tile_size.width, tile_size.height)) {
      show_too_large(tile_size.width, tile_size.height);
      return 0;
    }
    own_canvas.bind(tile_bitmap);
    tile_canvas = &own_canvas;
  }
  const std::int32_t saved_origin = view_origin_hex;
  for (const board_tile& tile : whole_board_tiles(back_map_bitmap.width(), back_map_bitmap.height())) {
    view_origin_hex = tile.drawn.start;
    draw_hex_region(tile.drawn.start, tile.drawn.rows, tile.drawn.columns, 0, *tile_canvas);
    target.copy(tile.copy_to, *tile_canvas, tile.copy_from);
  }
  view_origin_hex = saved_origin;
  return 1;
}
