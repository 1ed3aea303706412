#include "board/cell_pieces.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "board/hex_geometry.h"
#include "board/stack_defs.h"
#include "board/status_dots.h"
#include "data/board_data.h"
#include "data/card_faces.h"
#include "data/card_pictures.h"
#include "data/game_data.h"
#include "data/play_lists.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "data/visibility.h"
#include "platform/wcanvas.h"
#include "platform/work_bands.h"

WRect symbol_draw_rect;

namespace {

// ---- the index of the pieces by cell -----------------------------------------------

// For each cell, the board pieces on it (not in a pool) in the order of the piece array:
// those of cell c are pieces[first[c]] to pieces[first[c + 1] - 1]. It is made from the
// cell of each piece (-1 for none) and the board's cell count, kept with it, so that the
// next redraw finds it made when no piece has moved.
struct piece_index_by_cell {
  std::vector<std::int32_t> first;
  std::vector<std::int32_t> pieces;
  std::vector<std::int32_t> made_from;
  int cells = -1;
};
piece_index_by_cell piece_index;
int piece_index_scopes = 0;
// The card card_on_top_scope draws over the others of its cell; -1 for none. Set on the
// main thread while no cell is drawn, read by the threads that draw.
std::int32_t card_drawn_on_top = -1;
// The piece piece_left_out_scope leaves out of its cell's drawing; -1 for none. Set and
// read as card_drawn_on_top is.
std::int32_t piece_left_out = -1;
facing_mark_drawer facing_marks = nullptr;

// Pieces whose records one thread reads for the index, at the least.
constexpr int pieces_a_part = 4096;

void build_piece_index() {
  const int cells = std::max<std::int32_t>(hex_count, 0);
  const int n = counted_piece_records();
  // Reading the records is most of the work: many are read on the drawing's threads.
  static std::vector<std::int32_t> now;
  now.resize(static_cast<std::size_t>(n));
  const int parts = std::clamp(n / pieces_a_part, 1, band_threads());
  run_in_bands(parts, [&](int part) {
    const std::size_t from = static_cast<std::size_t>(n) * static_cast<std::size_t>(part) / static_cast<std::size_t>(parts);
    const std::size_t to = static_cast<std::size_t>(n) * static_cast<std::size_t>(part + 1) / static_cast<std::size_t>(parts);
    for (std::size_t i = from; i < to; ++i) {
      const piece_struct& p = piece_array[i];
      now[i] = on_a_cell(p) ? p.location : -1;
    }
  });
  if (cells == piece_index.cells && now == piece_index.made_from) return;
  piece_index.made_from.swap(now);
  piece_index.cells = cells;

  piece_index.first.assign(static_cast<std::size_t>(cells) + 1, 0);
  for (const std::int32_t c : piece_index.made_from)
    if (c >= 0) ++piece_index.first[static_cast<std::size_t>(c) + 1];
  for (int c = 0; c < cells; ++c) piece_index.first[static_cast<std::size_t>(c) + 1] += piece_index.first[static_cast<std::size_t>(c)];
  piece_index.pieces.resize(static_cast<std::size_t>(piece_index.first.back()));
  static std::vector<std::int32_t> next;
  next.assign(piece_index.first.begin(), piece_index.first.end() - 1);
  for (int i = 0; i < n; ++i)
    if (const std::int32_t c = piece_index.made_from[static_cast<std::size_t>(i)]; c >= 0)
      piece_index.pieces[static_cast<std::size_t>(next[static_cast<std::size_t>(c)]++)] = i;
}

// Calls visit(piece) for the board pieces on the cell, from the last piece of the array
// to the first, until it returns false; the piece left out is passed over.
template <class Visit>
void for_each_piece_downwards(std::int32_t hex, Visit visit) {
  if (piece_index_scopes > 0) {
    if (hex < 0 || static_cast<std::size_t>(hex) + 1 >= piece_index.first.size()) return;
    const std::int32_t from = piece_index.first[static_cast<std::size_t>(hex)];
    for (std::int32_t k = piece_index.first[static_cast<std::size_t>(hex) + 1]; k-- > from;)
      if (const std::int32_t i = piece_index.pieces[static_cast<std::size_t>(k)]; i != piece_left_out && !visit(i)) return;
    return;
  }
  for (int i = counted_piece_records(); i-- > 0;)
    if (i != piece_left_out && lies_on_cell(piece_array[static_cast<std::size_t>(i)], hex) && !visit(i)) return;
}

// The same from the first piece to the last.
template <class Visit>
void for_each_piece_upwards(std::int32_t hex, Visit visit) {
  if (piece_index_scopes > 0) {
    if (hex < 0 || static_cast<std::size_t>(hex) + 1 >= piece_index.first.size()) return;
    for (std::int32_t k = piece_index.first[static_cast<std::size_t>(hex)]; k < piece_index.first[static_cast<std::size_t>(hex) + 1]; ++k)
      if (const std::int32_t i = piece_index.pieces[static_cast<std::size_t>(k)]; i != piece_left_out && !visit(i)) return;
    return;
  }
  const int n = counted_piece_records();
  for (int i = 0; i < n; ++i)
    if (i != piece_left_out && lies_on_cell(piece_array[static_cast<std::size_t>(i)], hex) && !visit(i)) return;
}

// Whether a piece lies on the cell, as the walks of the cell's pieces would find it but
// for the piece left out.
bool piece_lies_on(std::int32_t piece, std::int32_t hex) {
  return before_piece_end(piece) && lies_on_cell(piece_array[static_cast<std::size_t>(piece)], hex);
}

// Whether the card asked on top lies on the cell: a record the walks of the cell's
// pieces would find there.
bool card_on_top_lies_on(std::int32_t hex) {
  return card_drawn_on_top != piece_left_out && piece_lies_on(card_drawn_on_top, hex) &&
         is_card(piece_array[static_cast<std::size_t>(card_drawn_on_top)]);
}

// Calls visit(piece) for the cards on the cell from the bottom to the top: in the order
// of the piece array, the card asked on top last.
template <class Visit>
void for_each_card_upwards(std::int32_t hex, Visit visit) {
  for_each_piece_upwards(hex, [&](int i) {
    if (i != card_drawn_on_top && is_card(piece_array[static_cast<std::size_t>(i)])) visit(i);
    return true;
  });
  if (card_on_top_lies_on(hex)) visit(card_drawn_on_top);
}

// ---- deciding --------------------------------------------------------------------

// The slot of a piece lying alone in a cell: the single place, or the first of the
// layout for one symbol.
int lone_piece_slot(const hex_layout& layout) { return layout.first_slot == 0 ? 0 : 11; }

// The next slot of a layout for m symbols: 0 stays 0, m wraps to 1.
int next_slot(int e, int m) { return e == 0 ? 0 : e == m ? 1 : e + 1; }

int current_zoom() { return std::min<int>(zoom_level, 2); }

// The block of `strip` at `from` copied into `to`, both cut to what lies on the strip,
// so that a rectangle past the strip's edges reads nothing outside it.
void copy_from_strip(WCanvas& canvas, const WRect& to, const WBitmap& strip, std::int64_t from_x, std::int64_t from_y,
                     WRasterOp op) {
  std::int64_t left = to.left, top = to.top, width = to.width, height = to.height;
  if (from_x < 0) { left -= from_x; width += from_x; from_x = 0; }
  if (from_y < 0) { top -= from_y; height += from_y; from_y = 0; }
  width = std::min<std::int64_t>(width, strip.width() - from_x);
  height = std::min<std::int64_t>(height, strip.height() - from_y);
  if (width <= 0 || height <= 0) return;
  canvas.copy(WRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height)},
              strip, WPoint{static_cast<int>(from_x), static_cast<int>(from_y)}, op);
}

}  // namespace

// ---- the index scope -----------------------------------------------------------------

hex_piece_index_scope::hex_piece_index_scope() {
  if (piece_index_scopes++ == 0) build_piece_index();
}

hex_piece_index_scope::~hex_piece_index_scope() {
  // The index stays for the next scope, which makes it anew only if a piece moved.
  --piece_index_scopes;
}

card_on_top_scope::card_on_top_scope(std::int32_t card) : before_(card_drawn_on_top) { card_drawn_on_top = card; }

card_on_top_scope::~card_on_top_scope() { card_drawn_on_top = before_; }

piece_left_out_scope::piece_left_out_scope(std::int32_t piece) : before_(piece_left_out) { piece_left_out = piece; }

piece_left_out_scope::~piece_left_out_scope() { piece_left_out = before_; }

int drawn_piece_count(std::int32_t hex) {
  if (hex < 0 || static_cast<std::size_t>(hex) >= hex_piece_counts.size()) return 0;
  const int count = hex_piece_counts[static_cast<std::size_t>(hex)];
  return count > 0 && piece_lies_on(piece_left_out, hex) ? count - 1 : count;
}

// ---- deciding --------------------------------------------------------------------------

namespace {

// collect_hex_pieces into a list of the caller's, made once for many cells.
void collect_hex_pieces_into(std::int32_t hex, hex_piece_list& list) {
  list.count = 0;
  list.has_cards = false;
  // Entries past the end are never read: only the end mark is written.
  const auto end_list = [&list] {
    if (list.count < drawn_pieces_limit) list.entries[static_cast<std::size_t>(list.count)] = {-1, -1, -1, -1};
  };
  if (hex < 0 || static_cast<std::size_t>(hex) >= hex_piece_counts.size()) {
    end_list();
    return;
  }
  // The walks stop at the count of the cell's pieces drawn: with every piece of the cell
  // taken there is nothing left to find.
  const int limit = std::min<int>(drawn_piece_count(hex), drawn_pieces_limit);
  const bool show_pieces = (show_pieces_markers & 1) != 0;
  const bool hide_markers = (show_pieces_markers & 2) != 0;

  for (const bool on_top : {false, true}) {
    for_each_piece_downwards(hex, [&](int i) {
      if (list.count >= limit) return false;
      const piece_struct& p = piece_array[static_cast<std::size_t>(i)];
      if (((p.flags & flag_on_top) != 0) != on_top) return true;
      if (is_card(p)) {
        list.has_cards = true;
        return true;
      }
      const class_struct* c = class_record(p.class_index);
      if (c == nullptr) return true;
      const bool marker = c->owner == owner_all_players || c->owner == owner_no_players;
      if (marker ? hide_markers : !show_pieces) return true;
      const int visibility = piece_visibility(i);
      if (visibility == visible_nothing) return true;
      list.entries[static_cast<std::size_t>(list.count++)] = {i, displayed_symbol(i), -1, visibility};
      return true;
    });
  }
  // The card on top is drawn whether or not the walks reached it before they stopped.
  if (card_on_top_lies_on(hex)) list.has_cards = true;
  end_list();
}

// plan_hex_pieces into a plan of the caller's.
void plan_hex_pieces_into(const drawn_piece_entry* entries, int count, const hex_layout& layout,
                          std::int32_t stack_symbol, hex_piece_plan& plan) {
  plan.count = 0;
  const int k = std::clamp(count, 0, drawn_pieces_limit);
  std::fill_n(plan.entry_slots.begin(), k, -1);
  const int m = layout.max_symbols;
  int e = layout.first_slot;
  const auto add = [&plan](std::int32_t symbol, std::int32_t slot, int entry) {
    plan.symbols[static_cast<std::size_t>(plan.count++)] = {symbol, slot, entry};
    if (entry >= 0) plan.entry_slots[static_cast<std::size_t>(entry)] = slot;
  };
  const bool stacked = m < k && stack_symbol >= 0;

  if (stacked && !layout.stack_over) {
    // The topmost pieces keep their own places; the stack symbol takes the last one and
    // stands for every piece below them.
    for (int i = k - 1; i >= k - m + 1; --i) {
      if (entries[i].symbol == no_piece_symbol) continue;
      add(entries[i].symbol, e, i);
      e = next_slot(e, m);
    }
    add(stack_symbol, e, -1);
    for (int i = k - m; i >= 0; --i) plan.entry_slots[static_cast<std::size_t>(i)] = e;
    return;
  }

  const int places = std::min(m, k);
  for (int i = 0; i < k; ++i) {
    if (entries[i].symbol == no_piece_symbol) continue;
    add(entries[i].symbol, e == 0 ? 0 : places + 10 * e, i);
    e = next_slot(e, m);
  }
  if (stacked) add(stack_symbol, 0, -1);
}

}  // namespace

hex_piece_list collect_hex_pieces(std::int32_t hex) {
  hex_piece_list list;
  collect_hex_pieces_into(hex, list);
  return list;
}

hex_piece_plan plan_hex_pieces(const drawn_piece_entry* entries, int count, const hex_layout& layout,
                               std::int32_t stack_symbol) {
  hex_piece_plan plan;
  plan_hex_pieces_into(entries, count, layout, stack_symbol, plan);
  return plan;
}

namespace {

// What the drawing decides for a cell, kept apart from the program-wide values.
struct cell_decision {
  hex_piece_list list;  // the entries with their slots
  hex_piece_plan plan;
  int max_symbols = 1;
};

void decide_cell(std::int32_t hex, cell_decision& d) {
  const hex_layout layout = layout_of(symbols_per_hex[current_zoom()]);
  d.max_symbols = layout.max_symbols;
  collect_hex_pieces_into(hex, d.list);
  hex_piece_list& list = d.list;
  // The stack symbol stands for the pieces that do not fit, and for one more whose place
  // it takes.
  const std::int32_t stack =
      layout.max_symbols < list.count
          ? stack_symbol_for(list.count - layout.max_symbols,
                             std::span<const drawn_piece_entry>(list.entries.data(), static_cast<std::size_t>(std::min(list.count + 1, drawn_pieces_limit))))
          : -1;
  plan_hex_pieces_into(list.entries.data(), list.count, layout, stack, d.plan);
  for (int i = 0; i < list.count; ++i) list.entries[static_cast<std::size_t>(i)].slot = d.plan.entry_slots[static_cast<std::size_t>(i)];
}

// Leaves the decision in drawn_pieces and max_symbols_in_hex, as for the cell drawn last.
void keep_decision(const cell_decision& d) {
  max_symbols_in_hex = d.max_symbols;
  // The entries and their end mark; what lies past the mark is never read.
  std::copy_n(d.list.entries.begin(), std::min(d.list.count + 1, drawn_pieces_limit), drawn_pieces.begin());
}

}  // namespace

hex_piece_plan decide_hex_pieces(std::int32_t hex, bool* has_cards) {
  cell_decision d;
  decide_cell(hex, d);
  keep_decision(d);
  if (has_cards != nullptr) *has_cards = d.list.has_cards;
  return d.plan;
}

WPoint symbol_offset_in_slot(int w, int h, int slot, int s, int layout, bool compressed, int grid) {
  const int half = s / 2;
  const int square_x = std::max(0, (s - w) / 2), square_y = std::max(0, (s - h) / 2);
  const int half_x = std::max(0, (half - w) / 2), half_y = std::max(0, (half - h) / 2);
  if (slot == 200) slot = 0;
  int x = 0, y = 0;
  switch (slot) {
    case 1: case 13: case 14: x = half_x; y = half_y; break;
    case 2: case 23: case 24: x = half + half_x; y = half_y; break;
    case 3: case 34: x = half_x; y = half + half_y; break;
    case 4: case 44: x = half + half_x; y = half + half_y; break;
    case 11: x = square_x; y = square_y; break;
    case 12: x = half_x; y = square_y; break;
    case 22: x = half + half_x; y = square_y; break;
    case 33: x = square_x; y = half + half_y; break;
    default:
      // Slot 0: the single place of a cell.
      if (layout_of(layout).corner_slot) return {square_x, square_y};
      return {s / 2 - w / 2, s / 2 - h / 2};
  }
  // Inside the cell; compressed hexes leave a fifth free at their pointed sides.
  int min_x = 0, max_x = s, min_y = 0, max_y = s;
  if (compressed && grid == grid_hex_columns) { min_x = s / 5; max_x = s - s / 5; }
  if (compressed && grid == grid_hex_rows) { min_y = s / 5; max_y = s - s / 5; }
  if (x + w > max_x) x = max_x - w;
  if (y + h > max_y) y = max_y - h;
  if (x < min_x) x = min_x;
  if (y < min_y) y = min_y;
  return {x, y};
}

std::optional<WRect> symbol_rect_in_slot(std::int32_t symbol, std::int32_t slot, int x, int y) {
  if (symbol < 0 || symbol >= unit_symbol_count || static_cast<std::size_t>(symbol) >= unit_symbol_array.size())
    return std::nullopt;
  const int zoom = current_zoom();
  const symbol_struct& sym = unit_symbol_array[static_cast<std::size_t>(symbol)];
  const std::int64_t w = std::int64_t{sym.right[zoom]} - sym.left[zoom] + 1;
  const std::int64_t h = std::int64_t{sym.bottom[zoom]} - sym.top[zoom] + 1;
  if (w < 1 || h < 1 || w > max_symbol_side || h > max_symbol_side) return std::nullopt;
  const WPoint at = symbol_offset_in_slot(static_cast<int>(w), static_cast<int>(h), slot, square_symbol_size(zoom),
                                          symbols_per_hex[zoom], compressed_hexes != 0, grid_type);
  return WRect{x + at.x, y + at.y, static_cast<int>(w), static_cast<int>(h)};
}

bool place_symbol_rect(std::int32_t symbol, std::int32_t slot, int x, int y) {
  const std::optional<WRect> rect = symbol_rect_in_slot(symbol, slot, x, y);
  if (!rect) return false;
  symbol_draw_rect = *rect;
  return true;
}

namespace {

// Draws a unit symbol in its placed rectangle, symbol_draw_rect left alone; the
// rectangle, or nothing when the symbol cannot be placed.
std::optional<WRect> draw_unit_symbol_apart(std::int32_t symbol, std::int32_t slot, int x, int y, WCanvas& canvas) {
  if (symbol >= 30000) return std::nullopt;
  const std::optional<WRect> placed = symbol_rect_in_slot(symbol, slot, x, y);
  if (!placed) return std::nullopt;
  const int zoom = current_zoom();
  const symbol_struct& sym = unit_symbol_array[static_cast<std::size_t>(symbol)];
  const WBitmap& strip = unit_symbol_bitmaps[static_cast<std::size_t>(zoom)];
  const WBitmap& masks = mask_symbol_bitmaps[static_cast<std::size_t>(zoom)];
  // A mask number that names no mask symbol is damage in the set: the symbol is then
  // copied as it is rather than read through a mask that is not there.
  const symbol_struct* mask = mask_symbol_of(sym);
  if (mask != nullptr && !masks.empty()) {
    canvas.copy_masked(*placed, masks, {mask->left[zoom], mask->top[zoom]}, strip, {sym.left[zoom], sym.top[zoom]});
  } else {
    copy_from_strip(canvas, *placed, strip, sym.left[zoom], sym.top[zoom], WRasterOp::Copy);
  }
  return placed;
}

}  // namespace

bool draw_unit_symbol(std::int32_t symbol, std::int32_t slot, int x, int y, WCanvas& canvas) {
  const std::optional<WRect> placed = draw_unit_symbol_apart(symbol, slot, x, y, canvas);
  if (!placed) return false;
  symbol_draw_rect = *placed;
  return true;
}

std::optional<card_symbol_source> card_symbol_of(std::int32_t piece, int zoom) {
  if (!before_piece_end(piece) || zoom < 0 || zoom > 2) return std::nullopt;
  const piece_struct& p = piece_array[static_cast<std::size_t>(piece)];
  const class_struct* c = class_record(p.class_index);
  if (c == nullptr) return std::nullopt;
  const bool face_down = card_shows_back(p.hidden);
  const int deck = face_down ? face_down_card_set(p.class_index) : card_set_of(*c);
  if (deck < 0) return std::nullopt;
  std::int32_t symbol = c->symbol;
  if (face_down) {
    const class_struct* back_class = face_down_back_class(p.class_index);
    if (!back_class) return std::nullopt;
    symbol = back_class->symbol;
  }
  const std::vector<card_symbol_struct>& symbols = card_set_symbols[static_cast<std::size_t>(deck)];
  if (symbol < 0 || static_cast<std::size_t>(symbol) >= symbols.size()) return std::nullopt;
  const std::int32_t(&r)[4] = symbols[static_cast<std::size_t>(symbol)].rect[zoom];
  // Both corners belong to the picture, as with the unit symbols.
  const std::int64_t width = std::int64_t{r[2]} - r[0] + 1, height = std::int64_t{r[3]} - r[1] + 1;
  if (width < 1 || height < 1 || width > max_symbol_side || height > max_symbol_side) return std::nullopt;
  return card_symbol_source{deck, {r[0], r[1], static_cast<int>(width), static_cast<int>(height)}};
}

std::int32_t card_unit_symbol(std::int32_t piece) {
  if (!piece_in_game(piece)) return -1;
  const piece_struct& p = piece_array[static_cast<std::size_t>(piece)];
  if (!is_card(p) || card_shows_back(p.hidden) || !class_in_game(p.class_index)) return -1;
  // A card class's symbol numbers a picture of its card set, not a unit symbol.
  const class_struct& c = class_array[static_cast<std::size_t>(p.class_index)];
  return is_card(c) ? -1 : c.symbol;
}

void draw_card_symbol(std::int32_t piece, int, int x, int y, WCanvas& canvas) {
  const int zoom = current_zoom();
  const std::optional<card_symbol_source> card = card_symbol_of(piece, zoom);
  if (!card) {
    // Face up and flipped to a class of pieces: drawn as a piece of that class lying
    // alone in the cell.
    if (const std::int32_t symbol = card_unit_symbol(piece); symbol >= 0)
      draw_unit_symbol_apart(symbol, lone_piece_slot(layout_of(symbols_per_hex[zoom])), x, y, canvas);
    return;
  }
  const WBitmap& picture = card_set_bitmaps[static_cast<std::size_t>(card->deck)][static_cast<std::size_t>(zoom)];
  if (picture.empty()) return;
  copy_from_strip(canvas, {x, y, card->rect.width, card->rect.height}, picture, card->rect.left, card->rect.top,
                  WRasterOp::Copy);
}

// ---- drawing -----------------------------------------------------------------------

void link_facing_marks(facing_mark_drawer draw) { facing_marks = draw; }

namespace {

// Draws a cell's pieces, its decision made in `d` (the caller's, made once for many
// cells), and gives the rectangle of the symbol placed last; changes no program-wide value.
void draw_cell_pieces(std::int32_t hex, int x, int y, WCanvas& canvas, std::optional<WRect>& placed_last,
                      cell_decision& d) {
  decide_cell(hex, d);
  const hex_piece_plan& plan = d.plan;
  const auto& entries = d.list.entries;
  const bool has_cards = d.list.has_cards;

  for (int i = 0; i < plan.count; ++i) {
    const placed_symbol& placed = plan.symbols[static_cast<std::size_t>(i)];
    const std::optional<WRect> drawn = draw_unit_symbol_apart(placed.symbol, placed.slot, x, y, canvas);
    if (drawn) placed_last = drawn;
    // Dots belong to a piece's own symbol, and only where that symbol was placed.
    if (drawn && placed.entry >= 0) draw_status_dots(entries[static_cast<std::size_t>(placed.entry)].piece, *drawn, canvas);
  }

  // The entries end at their end mark, or at the list's end when it is full.
  for (int i = 0; i < drawn_pieces_limit && i <= d.list.count; ++i) {
    const drawn_piece_entry& entry = entries[static_cast<std::size_t>(i)];
    if (entry.piece < 0) break;
    if (entry.symbol == no_piece_symbol) continue;
    const class_struct* c = class_record(piece_array[static_cast<std::size_t>(entry.piece)].class_index);
    if (c != nullptr && c->facing_set != 0 && facing_marks != nullptr)
      facing_marks(entry.piece, x, y, piece_array[static_cast<std::size_t>(entry.piece)].class_index, entry.slot, canvas);
  }

  if (has_cards) for_each_card_upwards(hex, [&](int i) { draw_card_symbol(i, 1, x, y, canvas); });
}

}  // namespace

void draw_hex_pieces(std::int32_t hex, int x, int y, WCanvas& canvas) {
  std::optional<WRect> placed_last;
  cell_decision d;
  draw_cell_pieces(hex, x, y, canvas, placed_last, d);
  keep_decision(d);
  if (placed_last) symbol_draw_rect = *placed_last;
}

void draw_cell_pieces_apart(std::int32_t hex, int x, int y, WCanvas& canvas) {
  // Made once for each thread that draws cells: a decision is too large to make anew
  // for each of thousands of cells.
  thread_local cell_decision d;
  std::optional<WRect> placed_last;
  draw_cell_pieces(hex, x, y, canvas, placed_last, d);
}

cell_region redraw_hex_area(std::int32_t hex) {
  const int zoom = current_zoom();
  const int s = square_symbol_size(zoom);
  if (s <= 0 || map_columns <= 0 || !on_board(hex)) return {};
  // Symbols larger than a cell reach into the cells beyond it, but none past the board's
  // far edge: a set's sizes may be as large as a rectangle of its file.
  const auto span = [s](std::int32_t largest, int cells) {
    const double reach = largest / static_cast<double>(s) + 4;
    return static_cast<int>(std::clamp(reach, 4.0, static_cast<double>(std::max(cells, 0)) + 4));
  };
  int width_span = span(max_unit_symbol_width[zoom], map_columns);
  int height_span = span(max_unit_symbol_height[zoom], map_rows);
  int column = hex % map_columns, row = hex / map_columns;
  if (symbols_per_hex[zoom] >= 200) {
    column -= width_span / 2;
    row -= height_span / 2;
    // Cards lie from the cell's corner and may be larger than any unit symbol.
    if (!card_set_symbols[0].empty()) width_span = height_span = 3 * height_span / 2;
  } else {
    column -= 1;
    row -= 1;
  }
  column = std::max(column, 0);
  row = std::max(row, 0);
  // A start just above the view's first row in a column of the other half-cell offset
  // would lie outside the view; the grid of offset rows likewise to the left.
  const int origin_column = view_origin_hex % map_columns, origin_row = view_origin_hex / map_columns;
  if (grid_type == grid_hex_columns && (column - origin_column) % 2 != 0 && row == origin_row - 1) ++row;
  if (grid_type == grid_hex_rows && (row - origin_row) % 2 != 0 && column == origin_column - 1) ++column;
  return {row * map_columns + column, height_span, width_span};
}

void redraw_hex_on(std::int32_t hex, WCanvas& canvas) {
  if (hex_redraw_suppressed) return;
  const cell_region area = redraw_hex_area(hex);
  if (area.rows == 0) return;
  redraw_region(area.start, area.rows, area.columns, 0, false, &canvas);
}

namespace {

// The canvas single-cell redraws go to: the back map while regions are composed there,
// else the view (null when there is none).
WCanvas* redraw_canvas() { return compose_in_back_map ? back_map_canvas.get() : view_canvas; }

}  // namespace

void redraw_hex(std::int32_t hex) {
  if (WCanvas* canvas = redraw_canvas()) redraw_hex_on(hex, *canvas);
}

void draw_hex_inverted(std::int32_t hex, WCanvas& canvas) {
  hex_screen_position(hex);
  const int x = hex_draw_pos[2], y = hex_draw_pos[3];
  redraw_hex_on(hex, canvas);
  // The redraw leaves hex_draw_pos at the last cell of its region.
  hex_draw_pos[2] = x;
  hex_draw_pos[3] = y;
  const int s = square_symbol_size(current_zoom());
  const WRect square{x, y, s, s};
  // The back map holds the last region at that region's place, and a paint of the view
  // copies the saved view over the window: the view's square is inverted where the view
  // keeps its image, and shown.
  const bool on_view = &canvas == back_map_canvas.get() || &canvas == view_canvas;
  if (on_view && saved_view_canvas && !saved_view_bitmap.empty()) {
    saved_view_canvas->invert(square);
    present_saved_view();
    return;
  }
  canvas.invert(square);
  if (!compose_in_back_map) present_saved_view();
}

void highlight_hex(std::int32_t hex) {
  if (WCanvas* canvas = redraw_canvas()) draw_hex_inverted(hex, *canvas);
}

void draw_hex_pieces_marked(std::int32_t hex, WCanvas& canvas) {
  int x = 0, y = 0;
  hex_to_view_point(hex, x, y);
  draw_hex_pieces(hex, x, y, canvas);
  for (std::size_t m = 1; m < moving_pieces.size() && moving_pieces[m] != -1; ++m) {
    for (const drawn_piece_entry& entry : drawn_pieces) {
      if (entry.piece < 0) break;
      if (entry.piece == moving_pieces[m] && entry.slot >= 0) {
        highlight_piece_symbol(entry.piece, entry.slot, x, y, canvas);
        break;
      }
    }
  }
}

void highlight_piece_symbol(std::int32_t piece, std::int32_t slot, int x, int y, WCanvas& canvas) {
  const std::int32_t symbol = displayed_symbol(piece);
  if (!draw_unit_symbol(symbol, slot, x, y, canvas)) return;
  draw_status_dots(piece, canvas);
  canvas.invert(symbol_draw_rect);
  // Drawn straight onto the view: the saved view takes the marked symbol from the canvas
  // it was drawn on, at the same place, so that showing the saved view keeps it.
  if (!compose_in_back_map && saved_view_canvas) {
    if (&canvas != saved_view_canvas.get())
      saved_view_canvas->copy(symbol_draw_rect, canvas, {symbol_draw_rect.left, symbol_draw_rect.top});
    present_saved_view();
  }
}
