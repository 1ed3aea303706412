/*
 * Draws one symbol into a new bitmap of a box's size for a form's picture box. start_preview
 * creates the bitmap and fills it with the background. The unit or card drawer then asks
 * fit_symbol_preview for a zoom level and a target rectangle and stretches the symbol's picture
 * there. Terrain is drawn instead through the board's own drawer at a zoom level whose square fits
 * the box, by briefly changing the shared zoom_level, then enlarged by a whole factor. Any symbol
 * that cannot be drawn leaves just the background, and the call still succeeds.
 */
#include "board/symbol_previews.h"

#include <algorithm>
#include <optional>

#include "board/board_render.h"
#include "board/board_state.h"
#include "data/card_pictures.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "platform/wbitmap.h"
#include "platform/wcanvas.h"
#include "platform/wgraphics.h"
#include "ui/message_boxes.h"

namespace {

// Width and height of a rectangle given by its inclusive edges; 0 for an empty or
// inverted one, so that it fits nothing.
WSize inclusive_size(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  // The work is done in 64 bits so that extreme edges cannot overflow. For example, left 10 and
  // right 19 give a width of 10, while right 9 gives 0, which is rejected. The cap of a million
  // keeps the result within int.
  const std::int64_t w = right - left + 1, h = bottom - top + 1;
  if (w < 1 || h < 1 || w > 1'000'000 || h > 1'000'000) return {};
  return {static_cast<int>(w), static_cast<int>(h)};
}

// A new bitmap of the box's size in the background colour, with a canvas on it.
bool start_preview(WBitmap& out, WCanvas& canvas, WSize box, WColor background) {
  // On failure the bitmap is cleared, so the caller gets an empty `out`, as the header promises.
  if (!out.create(box.width, box.height)) {
    out.clear();
    return false;
  }
  canvas.bind(out);
  canvas.set_brush(WBrush(background));
  canvas.set_pen(WPen(background));
  // The rectangle is left, top, width and height, so this covers the whole bitmap with a one-pixel
  // margin on every side.
  canvas.fill_rect({-1, -1, box.width + 2, box.height + 2}, background);
  return true;
}

void draw_unit_preview(WCanvas& canvas, std::int32_t symbol, WSize box) {
  // The number must lie within both the declared count and the loaded array before it is used as
  // an index.
  if (symbol < 0 || symbol >= unit_symbol_count || static_cast<std::size_t>(symbol) >= unit_symbol_array.size()) return;
  const symbol_struct& sym = unit_symbol_array[static_cast<std::size_t>(symbol)];
  WSize sizes[3];
  for (int z = 0; z < 3; ++z) sizes[z] = inclusive_size(sym.left[z], sym.top[z], sym.right[z], sym.bottom[z]);
  const symbol_preview_fit fit = fit_symbol_preview(sizes, box);
  // An empty target means no zoom level had a usable size, so only the background stays.
  if (fit.to.width < 1 || fit.to.height < 1) return;
  const auto z = static_cast<std::size_t>(fit.zoom);
  const WBitmap& strip = unit_symbol_bitmaps[z];
  const std::optional<WRect> from = strip_rect(sym, fit.zoom, strip);
  // Without a source rectangle in the strip, nothing is drawn.
  if (!from) return;
  const symbol_struct* mask = mask_symbol_of(sym);
  const WBitmap& masks = mask_symbol_bitmaps[z];
  if (mask != nullptr && !masks.empty()) {
    // The mask is read from its corner at the symbol's size, as the board draws the
    // symbol: a mask drawn in a larger square than its symbol then still lies under it.
    const WRect mask_from{mask->left[z], mask->top[z], from->width, from->height};
    // The And pass clears the pixels under the symbol's shape, and the Or pass then paints the
    // symbol into them. The background stays visible around the shape.
    canvas.stretch(fit.to, masks, mask_from, WRasterOp::And);
    canvas.stretch(fit.to, strip, *from, WRasterOp::Or);
    return;
  }
  // Without a mask, the symbol's whole rectangle, its own background included, replaces the
  // preview's background.
  canvas.stretch(fit.to, strip, *from, WRasterOp::Copy);
}

void draw_card_preview(WCanvas& canvas, std::int32_t class_index, WSize box) {
  // This also rejects any class that names no class and any deck that is not loaded; the latter is
  // reported to the user.
  if (card_symbol_loaded(class_index) == 0) return;
  const class_struct& c = class_array[static_cast<std::size_t>(class_index)];
  // The card set is chosen by the class's second value kind.
  const auto deck = static_cast<std::size_t>(c.value_kinds[1]);
  const card_symbol_struct& card = card_set_symbols[deck][static_cast<std::size_t>(c.symbol)];
  WSize sizes[3];
  for (int z = 0; z < 3; ++z)
    sizes[z] = inclusive_size(card.rect[z][0], card.rect[z][1], card.rect[z][2], card.rect[z][3]);
  const symbol_preview_fit fit = fit_symbol_preview(sizes, box);
  if (fit.to.width < 1 || fit.to.height < 1) return;
  const WBitmap& picture = card_set_bitmaps[deck][static_cast<std::size_t>(fit.zoom)];
  const WSize size = sizes[fit.zoom];
  // A picture read past its bitmap would draw what is not the card's.
  if (picture.empty() || card.rect[fit.zoom][0] < 0 || card.rect[fit.zoom][1] < 0 ||
      card.rect[fit.zoom][0] + std::int64_t{size.width} > picture.width() ||
      card.rect[fit.zoom][1] + std::int64_t{size.height} > picture.height())
    return;
  // The source is the card's corner at the chosen zoom, at that level's full size, just checked to
  // lie inside the bitmap.
  canvas.stretch(fit.to, picture, {card.rect[fit.zoom][0], card.rect[fit.zoom][1], size.width, size.height});
}

}  // namespace

// The levels are tried from 2 down to 0, and the first whose size fits the box wins; when none
// fits, level 0 is used. For example, sizes 16, 32 and 64 square in a 40x30 box give zoom 0, scale
// min(2.5, 1.875) = 1.875 and a target of {5, 0, 30, 30}.
symbol_preview_fit fit_symbol_preview(const WSize (&symbol_sizes)[3], WSize box) {
  int zoom = 0;
  for (int z = 2; z >= 0; --z) {
    const WSize s = symbol_sizes[z];
    if (s.width > 0 && s.height > 0 && s.width <= box.width && s.height <= box.height) {
      zoom = z;
      break;
    }
  }
  const WSize s = symbol_sizes[zoom];
  // The chosen level's size, or the box, is empty: the zoom comes back with an empty rectangle,
  // which the drawers treat as nothing to draw.
  if (s.width <= 0 || s.height <= 0 || box.width <= 0 || box.height <= 0) return {zoom, {}};
  // The scale is above 1 when the symbol is enlarged, and below 1 when even level 0 is larger than
  // the box.
  const double scale = std::min(static_cast<double>(box.width) / s.width, static_cast<double>(box.height) / s.height);
  const double w = s.width * scale, h = s.height * scale;
  return {zoom,
          {static_cast<int>((box.width - w) * 0.5), static_cast<int>((box.height - h) * 0.5), static_cast<int>(w),
           static_cast<int>(h)}};
}

bool draw_class_preview(WBitmap& out, std::int32_t class_index, WSize box) {
  // Until the preferences give the forms' colour, the forms show the dialog face.
  return draw_class_preview_colored(out, class_index, box, form_face_color());
}

bool draw_class_preview_colored(WBitmap& out, std::int32_t class_index, WSize box, WColor background) {
  WCanvas canvas;
  if (!start_preview(out, canvas, box, background)) return false;
  // A class outside the array is still a success, showing just the background.
  if (!in_class_array(class_index)) return true;
  const class_struct& c = class_array[static_cast<std::size_t>(class_index)];
  if (is_card(c)) draw_card_preview(canvas, class_index, box);
  else draw_unit_preview(canvas, c.symbol, box);
  return true;
}

bool draw_symbol_preview(WBitmap& out, std::int32_t symbol, WSize box, WColor background) {
  WCanvas canvas;
  if (!start_preview(out, canvas, box, background)) return false;
  draw_unit_preview(canvas, symbol, box);
  return true;
}

bool draw_terrain_preview(WBitmap& out, std::int32_t symbol, WSize box, WColor background) {
  WCanvas canvas;
  if (!start_preview(out, canvas, box, background)) return false;
  // A number outside the loaded terrain set gives a plain background and still returns true.
  if (symbol < 0 || symbol >= terrain_symbol_count || static_cast<std::size_t>(symbol) >= terrain_symbol_array.size())
    return true;
  int zoom = -1, size = 0;
  // The loop ends once a level fits, leaving `size` as that level's square side. If no level fits,
  // zoom stays -1.
  for (int z = 2; z >= 0 && zoom < 0; --z) {
    size = square_symbol_size(z);
    if (size > 0 && size <= box.width && size <= box.height) zoom = z;
  }
  if (zoom < 0) return true;
  WBitmap one;
  WCanvas on_one;
  // If the one-symbol bitmap cannot be made, the preview keeps its plain background and still
  // counts as made.
  if (!start_preview(one, on_one, {size, size}, background)) return true;
  // The board draws at its zoom level: drawn at the one chosen, then put back.
  const std::uint8_t board_zoom = zoom_level;
  zoom_level = static_cast<std::uint8_t>(zoom);
  draw_terrain_symbol(symbol, 0, 0, on_one);
  // The board's level is put back right after the one drawing call that needs the changed one.
  zoom_level = board_zoom;
  // Since size fits the box, the factor is at least 1. For example, size 32 in a 100x70 box gives
  // a factor of min(3, 2) = 2 and a side of 64, drawn at (18, 3).
  const int factor = std::min(box.width / size, box.height / size);
  const int side = size * factor;
  canvas.stretch({(box.width - side) / 2, (box.height - side) / 2, side, side}, one, {0, 0, size, size});
  return true;
}

// The class must be in the array, its deck must have a loaded set, and its symbol must be among
// that set's records.
int card_symbol_loaded(std::int32_t class_index) {
  if (!in_class_array(class_index)) return 0;
  const class_struct& c = class_array[static_cast<std::size_t>(class_index)];
  const int deck = c.value_kinds[1];
  // A deck index past the table, or a deck with no loaded records, is reported to the user and
  // counts as not loaded.
  if (deck >= max_card_sets || card_set_symbols[static_cast<std::size_t>(deck)].empty()) {
    show_message("Error: Decknum not initialized!");
    return 0;
  }
  // The set's records end at the first whose name begins with a zero byte.
  const std::vector<card_symbol_struct>& records = card_set_symbols[static_cast<std::size_t>(deck)];
  const auto end = std::find_if(records.begin(), records.end(), [](const card_symbol_struct& r) { return r.name[0] == 0; });
  // The number of records before the terminating one, or the whole set when none has an empty
  // name.
  const auto loaded = static_cast<std::int64_t>(end - records.begin());
  // A symbol counts as loaded only if it falls from 0 up to, but not including, that count.
  return c.symbol >= 0 && c.symbol < loaded ? 1 : 0;
}
