/*
 * Decides which status-dot rules a piece shows and paints their squares over its symbol.
 * status_dot_applies tests one rule against the piece's flags or values, and status_dot_square
 * places the rule's square by its position and its size at the zoom. status_dots_for runs every
 * rule through both in rule order, giving the marks that draw_status_dots fills with palette
 * colours. Drawing reads the globals zoom_level, symbol_draw_rect, status_dots and game_palette.
 */
#include "board/status_dots.h"

#include <cstddef>

#include "board/board_state.h"
#include "board/cell_pieces.h"
#include "data/game_data.h"
#include "data/palette.h"
#include "data/visibility.h"
#include "data/word_bytes.h"
#include "platform/wcanvas.h"


namespace {

// A yes/no condition agrees with a threshold of 0 (No) or not 0 (Yes).
bool agrees(bool condition, std::int32_t threshold) { return condition == (threshold != 0); }

// Tests one of the eight four-byte value slots. A number passes at or above the threshold: a value
// of 5 passes a threshold of 5 but not 6. Any other kind except none is tested as non-zero against
// a yes/no threshold.
bool value_passes(const std::uint8_t (&values)[8][4], const std::uint8_t (&kinds)[8], int slot, std::int32_t threshold) {
  if (slot > 7) return false;
  const std::int32_t v = join_word(values[slot]);
  switch (kinds[slot]) {
    case value_kind_none: return false;
    case value_kind_number: return v >= threshold;
    default: return agrees(v != 0, threshold);  // text, yes/no and the rest
  }
}

}  // namespace

// The four flag types compare one flag with the threshold as yes/no; in combat uses either combat
// flag. The value types read the piece's class record or the piece itself.
bool status_dot_applies(const status_dot_struct& rule, int piece) {
  if (!in_piece_array(piece)) return false;
  const piece_struct& p = piece_array[static_cast<std::size_t>(piece)];
  switch (dot_type(rule)) {
    case dot_moved: return agrees((p.flags & flag_moved) != 0, rule.threshold);
    case dot_in_combat: return agrees((p.flags & (flag_attacked | flag_defended)) != 0, rule.threshold);
    case dot_attacked: return agrees((p.flags & flag_attacked) != 0, rule.threshold);
    case dot_defended: return agrees((p.flags & flag_defended) != 0, rule.threshold);
    case dot_class_value: {
      const class_struct* c = class_record(p.class_index);
      // A piece whose class has no record fails the test.
      return c && value_passes(c->values, c->value_kinds, dot_value_slot(rule), rule.threshold);
    }
    case dot_piece_value: return value_passes(p.values, p.value_kinds, dot_value_slot(rule), rule.threshold);
    default: return false;
  }
}

std::optional<WRect> status_dot_square(const status_dot_struct& rule, const WRect& symbol, int zoom) {
  // Positions 1–9 form a 3×3 grid read row by row, and only zooms 0–2 have a size.
  if (zoom < 0 || zoom > 2 || rule.position < 1 || rule.position > 9) return std::nullopt;
  const int s = rule.size_by_zoom[zoom];
  if (s == 0) return std::nullopt;
  // Example: position 6 gives column 2 and row 1. With a 40×40 symbol at (10, 20) and size 6, x =
  // 10 + 40 − 6 − 1 = 43 and y = 20 + 20 − 3 = 37, one pixel in from the right edge and centred
  // vertically.
  const int column = (rule.position - 1) % 3;  // left, centre, right
  const int row = (rule.position - 1) / 3;     // top, centre, bottom
  const int x = column == 0 ? symbol.left + 1
              : column == 1 ? symbol.left + symbol.width / 2 - s / 2
                            : symbol.left + symbol.width - s - 1;
  const int y = row == 0 ? symbol.top + 1
              : row == 1 ? symbol.top + symbol.height / 2 - s / 2
                         : symbol.top + symbol.height - s - 1;
  return WRect{x, y, s, s};
}

status_dot_marks status_dots_for(int piece, const WRect& symbol, int zoom) {
  status_dot_marks out;
  bool any = false;
  // A first pass checks whether any rule is in use, so a game with no dots skips the visibility
  // lookup.
  for (const status_dot_struct& rule : status_dots) any = any || (dot_type(rule) != dot_not_used && rule.position != 0);
  // Dots show only when the viewer sees everything of the piece; otherwise the empty result is
  // returned.
  if (!any || piece_visibility(piece) < visible_all) return out;
  for (const status_dot_struct& rule : status_dots) {
    if (dot_type(rule) == dot_not_used || rule.position == 0 || !status_dot_applies(rule, piece)) continue;
    // A rule that applies but has no square at this zoom (size 0) adds no mark.
    if (const std::optional<WRect> square = status_dot_square(rule, symbol, zoom))
      out.marks[static_cast<std::size_t>(out.count++)] = {*square, rule.color};
  }
  return out;
}

void draw_status_dots(int piece, WCanvas& canvas) { draw_status_dots(piece, symbol_draw_rect, canvas); }

void draw_status_dots(int piece, const WRect& symbol, WCanvas& canvas) {
  const status_dot_marks dots = status_dots_for(piece, symbol, zoom_level);
  for (int i = 0; i < dots.count; ++i) {
    // Marks are filled in order, so a later rule's square covers an earlier one's where they
    // overlap.
    const palette_entry& c = game_palette[dots.marks[static_cast<std::size_t>(i)].color];
    canvas.fill_rect(dots.marks[static_cast<std::size_t>(i)].square, WColor(c.red, c.green, c.blue));
  }
}

// Paints the rule's square at the current zoom without testing any piece.
void draw_status_dot(const status_dot_struct& rule, WCanvas& canvas) {
  if (const std::optional<WRect> square = status_dot_square(rule, symbol_draw_rect, zoom_level)) {
    const palette_entry& c = game_palette[rule.color];
    canvas.fill_rect(*square, WColor(c.red, c.green, c.blue));
  }
}
