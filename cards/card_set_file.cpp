/*
 * Decodes a card set's .SET bytes and .SDX text into plain results, and checks card rectangles
 * against pictures. decode_card_set walks the fixed head, steps over the terrain records, and
 * reads each card's name and per-zoom rectangles, stopping with a reason at the first short read.
 * read_card_sdx_order turns the .SDX numbers into 0-based places, and card_sdx_read_limit bounds
 * how much of that file is worth reading. card_picture_extent and card_rects_fit judge the
 * rectangles of each zoom level, before and after a picture is read.
 */
#include "cards/card_set_file.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "files/byte_cursor.h"
#include "files/symbol_set_file.h"

namespace {

// Four 4-byte edges per zoom level.
constexpr std::size_t rect_bytes = 4 * 4 * symbol_zoom_levels;
constexpr std::size_t sdx_line_buffer = 6;
// Mark, three header bytes, then per kind its count and six sizes.
constexpr std::size_t head_bytes = 4 + 3 * (2 + 8 * symbol_zoom_levels);

// A result with ok false and no cards, carrying only the reason.
card_set_read refused(const char* what) {
  card_set_read read;
  read.damage = what;
  return read;
}

}  // namespace

card_set_read decode_card_set(std::string_view bytes) {
  byte_cursor in(bytes);
  const int mark = in.byte();
  // The mark decides whether each record's symbol number takes one byte or two, and every record
  // size below depends on it.
  const std::size_t number_bytes = mark == mask_numbers_in_bytes ? 1 : 2;
  in.skip(3);
  const int terrain_count = in.num2();
  in.skip(8 * symbol_zoom_levels);
  const int card_count = in.num2();
  in.skip(8 * symbol_zoom_levels + 2 + 8 * symbol_zoom_levels);
  // The head has a fixed size, so a cursor that ran out or stopped anywhere else means the file is
  // shorter than a head.
  if (!in.ok() || in.position() != head_bytes) return refused("its head is cut short.");
  if (card_count < 1) return refused("it holds no card.");
  // Every record takes at least its name's zero, its number and twelve words.
  const std::size_t least = 1 + number_bytes + rect_bytes;
  // Example: with three zoom levels and two-byte numbers, a record takes at least 1 + 2 + 48 = 51
  // bytes, so 10 terrain and 52 card records need 3162 bytes after the head. Checking this first
  // keeps a bad count from sizing the card vector.
  if ((std::size_t(terrain_count) + std::size_t(card_count)) * least > in.remaining())
    return refused("its head counts more symbols than the file holds.");

  for (int t = 0; t < terrain_count; ++t) {
    in.text(symbol_name_bound);
    in.skip(number_bytes + rect_bytes);
  }
  if (!in.ok()) return refused("a terrain record is cut short.");

  card_set_read read;
  read.terrain_count = terrain_count;
  read.cards.resize(static_cast<std::size_t>(card_count));
  for (card_symbol_struct& card : read.cards) {
    // Each card is zeroed first, so any name bytes past the copied text and any padding hold zero.
    std::memset(&card, 0, sizeof card);
    copy_text_field(card.name, in.text(symbol_name_bound));
    in.skip(number_bytes);  // the symbol number means nothing for a card
    for (auto& rect : card.rect)
      for (std::int32_t& edge : rect) edge = in.word();
  }
  // One check after the loop covers every card record.
  if (!in.ok()) return refused("a card record is cut short.");
  read.ok = true;
  return read;
}

std::size_t card_sdx_read_limit(int terrain_count, int card_count) {
  // Negative counts count as none. Each line allows the 6-character buffer plus one, so 10 terrain
  // and 52 cards allow 62 × 7 = 434 bytes.
  return (std::size_t(std::max(terrain_count, 0)) + std::size_t(std::max(card_count, 0))) * (sdx_line_buffer + 1);
}

card_sdx_order read_card_sdx_order(std::string_view text, int terrain_count, int card_count) {
  card_sdx_order order;
  // With no card there is nothing to order, and the result stays not ok with an empty position.
  if (card_count < 1) return order;
  const std::vector<std::int32_t> numbers = read_sdx_numbers(text, terrain_count, card_count, sdx_line_buffer);
  // A number repeated, missing or out of range would leave a place empty or write past
  // the set: only a whole permutation is taken.
  std::vector<bool> taken(static_cast<std::size_t>(card_count), false);
  for (std::int32_t p : numbers) {
    // Example: for 3 cards, the numbers 2, 3, 1 give positions 1, 2, 0. The numbers 2, 2, 1 stop
    // at the second 2 and return an empty, not ok order.
    if (p < 1 || p > card_count || taken[static_cast<std::size_t>(p - 1)]) return card_sdx_order{};
    taken[static_cast<std::size_t>(p - 1)] = true;
    order.position.push_back(p - 1);
  }
  order.ok = true;
  return order;
}

bool card_rects_fit(const std::vector<card_symbol_struct>& cards, int zoom, int width, int height) {
  // A zoom outside the levels fits nothing, while an empty card list fits any size.
  if (zoom < 0 || zoom >= symbol_zoom_levels) return false;
  return std::all_of(cards.begin(), cards.end(), [&](const card_symbol_struct& card) {
    const std::int32_t(&r)[4] = card.rect[zoom];
    // Right and bottom are inclusive edges, so in a picture 100 pixels wide a right edge of 99
    // fits and 100 does not.
    return r[card_rect_left] >= 0 && r[card_rect_top] >= 0 && r[card_rect_left] <= r[card_rect_right] &&
           r[card_rect_top] <= r[card_rect_bottom] && r[card_rect_right] < width && r[card_rect_bottom] < height;
  });
}

std::optional<WSize> card_picture_extent(const std::vector<card_symbol_struct>& cards, int zoom) {
  if (zoom < 0 || zoom >= symbol_zoom_levels) return std::nullopt;
  std::int32_t right = -1, bottom = -1;  // no card: no bound
  for (const card_symbol_struct& card : cards) {
    const std::int32_t(&r)[4] = card.rect[zoom];
    if (r[card_rect_left] < 0 || r[card_rect_top] < 0) return std::nullopt;
    // Sizes are taken in 64 bits so that edges near the int32 limits cannot overflow. For example,
    // left 10 and right 39 give a width of 30.
    const std::int64_t width = std::int64_t{r[card_rect_right]} - r[card_rect_left] + 1;
    const std::int64_t height = std::int64_t{r[card_rect_bottom]} - r[card_rect_top] + 1;
    if (width < 1 || height < 1 || width > max_symbol_side || height > max_symbol_side) return std::nullopt;
    right = std::max(right, r[card_rect_right]);
    bottom = std::max(bottom, r[card_rect_bottom]);
  }
  // Both corners belong to the card: the picture reaches one pixel past them.
  const auto reach = [](std::int32_t edge) {
    // The +1 is clamped, so a right edge at the int32 maximum still gives a valid int. With no
    // cards, both edges stay -1 and the extent comes out 0 by 0.
    return static_cast<int>(std::min<std::int64_t>(std::int64_t{edge} + 1, std::numeric_limits<std::int32_t>::max()));
  };
  return WSize{reach(right), reach(bottom)};
}
