#include "board/base_bitmaps.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "board/board_state.h"
#include "board/hex_geometry.h"
#include "board/load_base_map_status_form.h"
#include "data/board_data.h"
#include "files/symbol_set.h"
#include "platform/files.h"

namespace {

// A placement from the base-map list as a whole pixel, within a range no picture reaches.
std::optional<std::int64_t> placement(float value) {
  if (!std::isfinite(value)) return std::nullopt;
  return static_cast<std::int64_t>(std::clamp(value, -1e9f, 1e9f));
}

}  // namespace

std::optional<bitmap_block> base_bitmap_block(int bitmap_width, int bitmap_height, int left, int top, int width,
                                              int height, int at_x, int at_y) {
  if (left < 0 || top < 0 || left >= bitmap_width || top >= bitmap_height) return std::nullopt;
  // A region that reaches the bitmap's edge stops a pixel short of it, as the pictures
  // were made for.
  if (std::int64_t{left} + width >= bitmap_width) width = bitmap_width - left - 1;
  if (std::int64_t{top} + height >= bitmap_height) height = bitmap_height - top - 1;
  if (width <= 0 || height <= 0) return std::nullopt;
  return bitmap_block{{left, top}, {at_x, at_y, width, height}};
}

std::optional<bitmap_block> overlay_block(int overlay_width, int overlay_height, float ox, float oy, int left,
                                          int top, int width, int height) {
  const std::optional<std::int64_t> x = placement(ox), y = placement(oy);
  if (!x || !y || width <= 0 || height <= 0) return std::nullopt;
  const std::int64_t w = overlay_width, h = overlay_height;
  const std::int64_t right = std::int64_t{left} + width, bottom = std::int64_t{top} + height;
  if (*x > right || *x + w < left || *y > bottom || *y + h < top) return std::nullopt;
  // Along one axis: where the copy starts in the overlay, where it lands, how long it is.
  const auto axis = [](std::int64_t d, std::int64_t size, std::int64_t span, int& from, int& to, int& length) {
    if (d >= 0) {
      from = static_cast<int>(d);
      to = 0;
      length = static_cast<int>(std::min(size - d, span));
    } else {
      from = 0;
      to = static_cast<int>(-d);
      length = static_cast<int>(std::min(span + d, size));
    }
  };
  bitmap_block block;
  axis(left - *x, w, width, block.from.x, block.to.left, block.to.width);
  axis(top - *y, h, height, block.from.y, block.to.top, block.to.height);
  if (block.to.width <= 0 || block.to.height <= 0) return std::nullopt;
  return block;
}

void draw_base_bitmap(std::int32_t origin, int width, int height, WCanvas& canvas) {
  const WBitmap& bitmap = base_bitmaps[static_cast<std::size_t>(zoom_index())];
  if (bitmap.empty() || map_columns <= 0) return;
  const std::int64_t w = hex_width_by_zoom[zoom_index()], h = hex_height_by_zoom[zoom_index()];
  const std::uint32_t index = static_cast<std::uint32_t>(origin);
  const std::int64_t c = index % static_cast<std::uint32_t>(map_columns);
  const std::int64_t r = index / static_cast<std::uint32_t>(map_columns);
  // The region's corner on the board, and where the origin cell is drawn, both without
  // the half-cell shift of its column or row: the block then covers the whole region,
  // the cells of the other parity included.
  std::int64_t shift_x = 0, shift_y = 0;
  if (grid_type == grid_hex_columns && c % 2 == 1) shift_y = h / 2;
  if (grid_type == grid_hex_rows && r % 2 == 1) shift_x = w / 2;
  const std::int64_t left = c * w, top = r * h;
  if (left > bitmap.width() || top > bitmap.height()) return;
  hex_screen_position(origin);
  const std::optional<bitmap_block> block =
      base_bitmap_block(bitmap.width(), bitmap.height(), static_cast<int>(left), static_cast<int>(top), width,
                        height, static_cast<int>(hex_draw_pos[2] - shift_x), static_cast<int>(hex_draw_pos[3] - shift_y));
  if (block) canvas.copy(block->to, bitmap, block->from);
}

void draw_base_map_overlays(std::int32_t origin, int width, int height, WCanvas& canvas) {
  if (base_map_array.empty() || map_columns <= 0) return;
  const int z = zoom_index();
  const std::int64_t w = hex_width_by_zoom[z], h = hex_height_by_zoom[z];
  const std::uint32_t index = static_cast<std::uint32_t>(origin);
  const std::int64_t left = (index % static_cast<std::uint32_t>(map_columns)) * w;
  const std::int64_t top = (index / static_cast<std::uint32_t>(map_columns)) * h;
  if (left > 1'000'000'000 || top > 1'000'000'000) return;
  for (const base_maps_struct& overlay : base_map_array) {
    if (overlay.name[0] == 0) break;
    const WBitmap& bitmap = overlay.bitmaps[z];
    if (bitmap.empty()) continue;
    const std::optional<bitmap_block> block = overlay_block(bitmap.width(), bitmap.height(), overlay.x[z], overlay.y[z],
                                                            static_cast<int>(left), static_cast<int>(top), width, height);
    if (block) canvas.copy(block->to, bitmap, block->from);
  }
}

void load_base_bitmaps_with_status(const WFilePath& set_path, symbol_set_state& set, picture_loader& loader,
                                   WSize board_cells) {
  WFilePath files[3];
  bool any = false;
  for (int z = 0; z < 3; ++z) {
    files[z] = symbol_file_beside(set_path, WString::format("-Z%d", z + 1), ".BMP");
    any = any || wfile::exists(files[z]);
  }
  if (!any) {
    for (WBitmap& bitmap : set.base_bitmaps) bitmap.clear();
    return;
  }
  auto status = std::make_unique<load_base_map_status_form>();
  status->create_form(nullptr);
  status->begin_loading();
  for (int z = 0; z < 3; ++z) {
    WBitmap& bitmap = set.base_bitmaps[static_cast<std::size_t>(z)];
    // A file that cannot be decoded, or is refused for its size, leaves its level empty.
    if (!wfile::exists(files[z]) || !loader.load(files[z], bitmap, base_bitmap_area(board_cells, set, z))) bitmap.clear();
    status->line_loaded(z);
  }
  status->close_window();
}
