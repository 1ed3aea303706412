/*
 * Keeps the hex box and the piece box beneath the map view and fills each from the board, symbol
 * and piece data. Each box is an info_box made on first use: clear_box makes its image, binds its
 * memory canvas to it and draws the ground and edges, and the show and draw functions then write
 * text into that canvas. paint_box only copies the image onto the window. The hover and shown
 * cells are shared state. show_hover_info uses hover to skip pointer moves within one cell, and
 * refill_info_boxes uses shown to fill the boxes again for the same cell.
 */
#include "board/info_boxes.h"

#include <algorithm>
#include <memory>
#include <span>

#include "board/board_render.h"
#include "board/board_state.h"
#include "board/hex_geometry.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/line_of_sight.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "data/visibility.h"
#include "platform/wbitmap.h"
#include "platform/wcanvas.h"
#include "platform/wgraphics.h"
#include "platform/wwindow.h"

namespace {

// Colours: entries of the game palette.
constexpr int piece_box_background = 220;
constexpr int hex_box_background = 255;
constexpr int edge_dark = 14;   // bottom and right edge lines
constexpr int edge_light = 33;  // top and left edge lines
constexpr int header_color = 8;
constexpr int count_line_color = 49;
constexpr int row_text_color = 48;
constexpr int marker_active_color = 7;
constexpr int marker_quiet_color = 15;  // the "M" of a piece that has not moved
constexpr int location_color = 6;
constexpr int place_name_color = 20;
constexpr int terrain_color = 11;
constexpr int feature_color = 0;
// The banner takes these colours directly rather than from the game palette.
constexpr WColor banner_background{0, 0, 128};
constexpr WColor banner_text{255, 255, 255};

// The piece box's rows: 13 pixels apart, the first at 16; each field's ground is 11 high
// (12 for the one field of a piece known only by its symbol).
constexpr int row_top = 16;
// Row j's text and field ground start at row_top + row_step * j, so row 0 is at 16 and row 2 at
// 42.
constexpr int row_step = 13;
constexpr int field_height = 11;
constexpr int symbol_only_field_height = 12;
// The hex box's lines.
constexpr int hex_line_step = 11;
constexpr int hex_text_left = 6;
constexpr int location_char_width = 8;  // the location is centred by this estimate

// One information box: the canvas on its window, its image and the canvas on the image.
struct info_box {
  // Bound to the on-screen window by set_info_box_windows, or unbound when there is none.
  WCanvas window;
  WBitmap image;
  // Bound to image afresh by every clear_box, so all drawing into a box goes through a clear
  // first.
  WCanvas memory;
  // A palette entry, used when a clear is given a colour with no value.
  int background = 0;
  // Makes the ground fill reach two pixels past the box's size.
  bool piece_box = false;
};

// Null until unit_box or hex_box first asks for them; reset_info_boxes releases only the images
// inside, never the boxes.
std::unique_ptr<info_box> unit_box_ptr, hex_box_ptr;
std::int32_t hover = no_hex;  // the cell the pointer was last over, to skip moves within it
std::int32_t shown = no_hex;  // the cell the boxes are filled for; no_hex when they show none

// Makes the piece box on first call with its palette background and the piece_box flag; later
// calls return the same box.
info_box& unit_box() {
  if (!unit_box_ptr) {
    unit_box_ptr = std::make_unique<info_box>();
    unit_box_ptr->background = piece_box_background;
    unit_box_ptr->piece_box = true;
  }
  return *unit_box_ptr;
}

info_box& hex_box() {
  if (!hex_box_ptr) {
    hex_box_ptr = std::make_unique<info_box>();
    hex_box_ptr->background = hex_box_background;
  }
  return *hex_box_ptr;
}

// An unbound window gives a zero size, so a clear then makes or keeps an empty image.
WSize window_size(const info_box& box) { return box.window.bound() ? box.window.size() : WSize{}; }

void clear_box(info_box& box, WColor color) {
  const WSize size = window_size(box);
  // The image is made again only when the box's size changed: a clear at the same size
  // gives the same pixels, and the hover clears both boxes on every new cell.
  if (box.image.size() != size || box.image.empty()) {
    // When the image cannot be made at this size it is left cleared, and paint_box then copies
    // nothing.
    if (!box.image.create(size.width, size.height)) box.image.clear();
  }
  box.memory.bind(box.image);
  const int w = size.width, h = size.height;
  const WColor fill = color.valid ? color : palette_color(box.background);
  // The piece box's fill runs two pixels past the right and bottom; the edge lines drawn next
  // cover the last column and row either way.
  box.memory.fill_rect(box.piece_box ? WRect{0, 0, w + 2, h + 2} : WRect{0, 0, w, h}, fill);
  // Dark lines on the bottom and right, light ones on the top and left, each one pixel wide at the
  // image's border.
  box.memory.set_pen(WPen(palette_color(edge_dark)));
  box.memory.line({0, h - 1}, {w, h - 1});
  box.memory.line({w - 1, 0}, {w - 1, h - 1});
  box.memory.set_pen(WPen(palette_color(edge_light)));
  box.memory.line({0, 0}, {0, h - 1});
  box.memory.line({0, 0}, {w - 1, 0});
  // Pen, brush and transparent text are left set to the fill for the text that callers draw after
  // the clear.
  box.memory.set_pen(WPen(fill));
  box.memory.set_brush(WBrush(fill));
  box.memory.set_transparent(true);
}

// Nothing happens without a bound window; otherwise the window is clipped to its own size before
// the copy.
void paint_box(info_box& box) {
  if (!box.window.bound()) return;
  const WSize size = box.window.size();
  box.window.clip({0, 0, size.width, size.height});
  // A resized window loses what was drawn: the box is cleared to its background at the new size
  // before copying.
  if (box.image.size() != size) clear_box(box, WColor());
  if (!box.image.empty()) box.window.copy({0, 0, size.width, size.height}, box.image, {0, 0});
}

// Empty for an index below 0, at or past terrain_symbol_count, or past the array's size, so a bad
// index in a record shows no name.
WString terrain_name(std::int32_t terrain) {
  if (terrain < 0 || terrain >= terrain_symbol_count || static_cast<std::size_t>(terrain) >= terrain_symbol_array.size())
    return WString();
  return record_text(terrain_symbol_array[static_cast<std::size_t>(terrain)].name);
}

bool terrain_valid(std::int32_t terrain) {
  return terrain >= 0 && terrain < terrain_symbol_count && static_cast<std::size_t>(terrain) < terrain_symbol_array.size();
}

// Line-type names, each kind once, in the order first met; kinds that name no type are
// passed over.
class type_names {
 public:
  // A kind that names no line type, or one already added, is skipped, so each name appears once in
  // the order first met.
  void add(int kind) {
    const hexline_type_struct* type = hexline_type_of(kind);
    if (type == nullptr || std::find(kinds_.begin(), kinds_.end(), kind) != kinds_.end()) return;
    kinds_.push_back(kind);
    if (!text_.empty()) text_ += ", ";
    text_ += record_text(type->name);
  }
  const WString& text() const { return text_; }

 private:
  std::vector<int> kinds_;
  WString text_;
};

// For example, join("Forest", "Swamp") gives "Forest, Swamp", and an empty list gives just
// "Swamp".
WString join(const WString& list, const WString& more) { return list.empty() ? more : list + ", " + more; }

// Only the first place-name record for the cell counts, and the walk stops at the cell_list_end
// record. The terrain part is added only when the record's symbol names a terrain.
WString place_name_of(std::int32_t cell) {
  for (const placename_struct& p : placename_array) {
    if (p.cell == cell_list_end) break;
    if (p.cell != cell) continue;
    WString text = record_text(p.name);
    const WString terrain = terrain_name(p.symbol);
    if (!terrain.empty()) text += " (" + terrain + ")";
    return text;
  }
  return WString();
}

// Each record for the cell with a valid terrain adds its name, so the same terrain can appear more
// than once.
WString extra_terrains_of(std::int32_t cell) {
  WString text;
  for (const extra_terrain_struct& e : extra_terrain_array) {
    if (e.cell == cell_list_end) break;
    if (e.cell == cell && terrain_valid(e.terrain)) text = join(text, terrain_name(e.terrain));
  }
  return text;
}

// Names come from the cell's own hexline records, each line type once.
WString hexlines_of(std::int32_t cell) {
  type_names names;
  for (const hexline_struct& l : hexline_array) {
    if (l.cell == cell_list_end) break;
    if (l.cell == cell) names.add(l.line_type);
  }
  return names.text();
}

// First collects the side features stored on the cell itself, then those stored on the neighbours
// that own its other sides.
WString hexsides_of(std::int32_t cell) {
  type_names names;
  for (const hexside_struct& s : hexside_array) {
    if (s.cell == cell_list_end) break;
    if (s.cell == cell) names.add(s.line_type);
  }
  // The sides a cell does not own are stored on the neighbours across them.
  static constexpr int columns_grid[] = {2, 3, 9}, rows_grid[] = {6, 3, 9}, squares_grid[] = {2, 6};
  // The odd-columns grid asks directions 2, 3 and 9, the odd-rows grid 6, 3 and 9, and squares 2
  // and 6. Any grid type other than those two falls back to the column list.
  std::span<const int> directions = columns_grid;
  if (grid_type == grid_hex_rows) directions = rows_grid;
  if (grid_type == grid_squares) directions = squares_grid;
  for (const int direction : directions) {
    // The kinds must be read at once: the next call writes its own list over hex_draw_pos from
    // entry 2.
    const int found = hexside_kinds_toward(cell, hex_neighbour(cell, direction), direction);
    for (int k = 0; k < found; ++k) names.add(hex_draw_pos[static_cast<std::size_t>(2 + k)]);
  }
  return names.text();
}

// ---- drawing ----------------------------------------------------------------------

void draw_text(WCanvas& canvas, int x, int y, const WString& text, int color) {
  // Empty text draws nothing and leaves the canvas's text colour unchanged.
  if (text.empty()) return;
  canvas.set_text_color(palette_color(color));
  canvas.text(x, y, text);
}

// A field's ground, so that the field hides what the field to its left ran over.
void field_ground(WCanvas& canvas, int left, int y, int width, int height, WColor ground) {
  // A width of zero or less, as in a very narrow box, fills nothing.
  if (width > 0) canvas.fill_rect({left, y, width, height}, ground);
}

// Column titles sit at y 2 at the starts of columns x1 to x3; x0 has no title.
void draw_header(WCanvas& canvas, const piece_box_columns& col) {
  canvas.set_font("8.MS Sans Serif.Underline");
  canvas.set_text_color(palette_color(header_color));
  canvas.text(col.x1, 2, "Class Type");
  canvas.text(col.x2, 2, "Piece Values");
  canvas.text(col.x3, 2, "Class Values");
}

void draw_row(WCanvas& canvas, int j, int visibility, const piece_row_texts& row, const piece_box_columns& col,
              int box_width, WColor ground) {
  // The moved, combat and hidden markers sit at x0, x0 + 9 and x0 + 18; empty combat or hidden
  // text draws nothing.
  const int y = row_step * j + row_top;
  draw_text(canvas, col.x0, y, "M", row.moved ? marker_active_color : marker_quiet_color);
  draw_text(canvas, col.x0 + 9, y, row.combat, marker_active_color);
  draw_text(canvas, col.x0 + 18, y, row.hidden, marker_active_color);
  canvas.set_text_color(palette_color(row_text_color));
  // A piece known only by its symbol shows just the class column, on a field ground one pixel
  // higher than usual.
  if (visibility == visible_symbol) {
    field_ground(canvas, col.x1 - 2, y, col.x2 - col.x1 - 6, symbol_only_field_height, ground);
    canvas.text(col.x1, y, row.class_name);
    return;
  }
  // The name field starts at x0 + 33 and stops where the class field's ground begins, at x1 - 2
  // plus a small gap.
  field_ground(canvas, col.x0 + 33, y, col.x1 - col.x0 - 24, field_height, ground);
  canvas.text(col.x0 + 35, y, row.name);
  field_ground(canvas, col.x1 - 2, y, col.x2 - col.x1 - 6, field_height, ground);
  canvas.text(col.x1, y, row.class_name);
  field_ground(canvas, col.x2 - 2, y, col.x3 - col.x2 - 6, field_height, ground);
  if (!row.piece_values.empty()) canvas.text(col.x2, y, row.piece_values);
  // Its width works out to box_width - x3, so the last field's ground ends two pixels short of the
  // box's right edge.
  field_ground(canvas, col.x3 - 2, y, box_width - 2 - (col.x3 - 2), field_height, ground);
  if (!row.class_values.empty()) canvas.text(col.x3, y, row.class_values);
}

}  // namespace

// ---- what the boxes say ------------------------------------------------------------------

hex_info_texts hex_info_for(std::int32_t cell) {
  hex_info_texts texts;
  // A cell with no hex record gets all texts empty, the location included.
  if (!has_hex_record(cell)) return texts;
  const hex_struct& h = hex_array[static_cast<std::size_t>(cell)];
  texts.location = location_label(cell);
  // The place-name records are searched only when the cell's flags say it has one.
  if (h.flags & hex_has_placename) texts.place_name = place_name_of(cell);

  texts.primary_terrain = terrain_name(h.terrain);
  // For example, " (Elev:3)" is added when the cell's ground elevation is 3.
  if (use_elevations) texts.primary_terrain += WString::format(" (Elev:%i)", ground_elevation(cell));

  if (terrain_valid(h.second_terrain)) {
    texts.secondary_terrain = terrain_name(h.second_terrain);
    const auto second = static_cast<std::size_t>(h.second_terrain);
    // The elevation part needs elevations in use, a terrain index inside los_terrain_array and a
    // non-zero height there.
    if (use_elevations && second < los_terrain_array.size() && los_terrain_array[second].height_above_ground != 0)
      texts.secondary_terrain += WString::format("  (Elev+%i)", los_terrain_array[second].height_above_ground);
  }
  // A non-zero quotient of the flags by hex_extra_terrain_step marks extra terrains; the flag bits
  // below the step do not.
  if (h.flags / hex_extra_terrain_step != 0) texts.extra_terrains = extra_terrains_of(cell);
  if (h.flags & hex_has_hexlines) texts.hexlines = hexlines_of(cell);
  if (h.flags & hex_has_hexsides) texts.hexsides = hexsides_of(cell);
  return texts;
}

hex_stack_listing list_hex_stack(std::int32_t cell) {
  hex_stack_listing listing;
  if (!has_piece_count(cell)) return listing;
  // Records are walked only for a cell with a non-zero piece count.
  const int on_cell = hex_piece_counts[static_cast<std::size_t>(cell)];
  if (on_cell == 0) return listing;
  // The count is exact: the walk ends with the cell's last piece.
  const std::size_t records = static_cast<std::size_t>(counted_piece_records());
  // Counts every piece met on the cell, seen or not, so that the walk can end at the cell's count.
  int met = 0;
  for (std::size_t i = 0; i < records; ++i) {
    const piece_struct& p = piece_array[i];
    if (!lies_on_cell(p, cell)) continue;
    ++met;
    const int piece = static_cast<int>(i);
    const int visibility = piece_visibility(piece);
    // Pieces the player may not see at all are left out of the rows and of both counts.
    if (visibility > visible_nothing) {
      listing.rows.push_back({piece, visibility});
      if (is_card(p)) ++listing.cards;
      else ++listing.pieces;
    }
    if (met >= on_cell) break;
  }
  return listing;
}

// For example, 2 pieces and 1 card give "(2 Pieces  +  1 Card)", 0 and 3 give "(3 Cards)", and 0
// and 0 give "()".
WString piece_count_line(int pieces, int cards) {
  WString line = "(";
  if (pieces > 0) line += WString::format("%i", pieces) + (pieces == 1 ? " Piece" : " Pieces");
  if (cards == 0) return line + ")";
  if (pieces > 0) line += "  +  ";
  return line + WString::format("%i", cards) + (cards == 1 ? " Card)" : " Cards)");
}

piece_row_texts piece_row_names(std::int32_t piece, int visibility) {
  piece_row_texts row;
  if (!in_piece_array(piece)) return row;
  const piece_struct& p = piece_array[static_cast<std::size_t>(piece)];
  const class_struct* c = class_of_piece(piece);
  row.moved = (p.flags & flag_moved) != 0;
  if (p.flags & flag_attacked) row.combat = "A";
  else if (p.flags & flag_defended) row.combat = "D";
  // A hidden value equal to information_hidden shows "h"; any other value except not_hidden shows
  // "H".
  if (p.hidden != not_hidden) row.hidden = p.hidden == information_hidden ? "h" : "H";
  if (visibility == visible_symbol) {
    row.class_name = is_card(p) ? "Card (Face Down)" : "Unknown/Hidden Piece";
    return row;
  }
  // Any visibility other than symbol, class or all gets only the markers.
  if (visibility != visible_class && visibility != visible_all) return row;
  // The class is known from 2 on; the piece's own name only at 3.
  if (c != nullptr) row.class_name = record_text(c->name);
  // At class visibility the name column reads "Unknown Piece", even when the class is not found.
  row.name = visibility == visible_class ? WString("Unknown Piece") : record_text(p.name);
  return row;
}

piece_row_texts piece_row_for(std::int32_t piece, int visibility) {
  piece_row_texts row = piece_row_names(piece, visibility);
  // Rows with no values, like a bad index or a symbol-only piece, come back as piece_row_names
  // made them.
  if (!in_piece_array(piece) || (visibility != visible_class && visibility != visible_all)) return row;
  // The class's values are known from 2 on; the piece's own only at 3.
  if (class_of_piece(piece) != nullptr) row.class_values = class_values_text(piece_array[static_cast<std::size_t>(piece)].class_index);
  if (visibility == visible_all) row.piece_values = piece_values_text(piece);
  return row;
}

WString piece_value_text(std::int32_t piece, int slot) {
  if (!in_piece_array(piece)) return WString();
  const piece_struct& p = piece_array[static_cast<std::size_t>(piece)];
  return value_text(p.values, p.value_kinds, slot);
}

WString class_value_text(std::int32_t class_index, int slot) {
  if (!in_class_array(class_index)) return WString();
  const class_struct& c = class_array[static_cast<std::size_t>(class_index)];
  return value_text(c.values, c.value_kinds, slot);
}

namespace {
template <class SlotText>
WString joined_values(SlotText slot_text) {
  WString text = slot_text(0);
  for (int slot = 1; slot < 8; ++slot) {
    const WString more = slot_text(slot);
    if (!more.empty()) text += "-" + more;
  }
  return text;
}
}  // namespace

WString piece_values_text(std::int32_t piece) {
  return joined_values([piece](int slot) { return piece_value_text(piece, slot); });
}

WString class_values_text(std::int32_t class_index) {
  return joined_values([class_index](int slot) { return class_value_text(class_index, slot); });
}

WString cycling_banner_text(std::int32_t piece) {
  if (!in_piece_array(piece)) return WString();
  const piece_struct& p = piece_array[static_cast<std::size_t>(piece)];
  const class_struct* c = class_of_piece(piece);
  // A piece with no class gets an empty class name and the owner name that player_name gives for
  // -1.
  WString text = record_text(p.name) + " " + (c ? record_text(c->name) : WString()) + " (" +
                 player_name(c ? c->owner : -1) + ")";
  if (in_a_pool(p)) text += "  OFFMAP";
  return text;
}

piece_box_columns piece_box_columns_for(int box_width) {
  // For example, a width of 304 gives a = 300, x1 = 86, x2 = 158 and x3 = 230; x0 is always 2.
  const double a = box_width - 4;
  const int x1 = static_cast<int>(0.28 * a + 2);
  const int x2 = static_cast<int>(x1 + 0.24 * a);
  const int x3 = static_cast<int>(x2 + 0.24 * a);
  return {2, x1, x2, x3};
}

// ---- filling and showing ---------------------------------------------------------------

void clear_unit_info_box(WColor color) { clear_box(unit_box(), color); }
void clear_hex_info_box(WColor color) { clear_box(hex_box(), color); }

namespace {

// Both boxes filled for the cell as it now is, its pieces listed; cleared for a point
// on no cell of the board.
void fill_for(std::int32_t cell) {
  // Off the board, both boxes clear to their own backgrounds and shown becomes no_hex, so a refill
  // clears them again.
  if (!on_board(cell)) {
    shown = no_hex;
    clear_hex_info_box();
    clear_unit_info_box();
    return;
  }
  shown = cell;
  show_hex_info(cell);
  show_hex_stack(cell);
}

}  // namespace

void show_hover_info(int x, int y) {
  const std::int32_t cell = hex_at_view_point(x, y);
  // Off the board the point gives no_hex. That counts as a cell too, so moves over empty space
  // after the first clear nothing again.
  if (cell == no_board || cell == hover) return;
  hover = cell;
  fill_for(cell);
}

void forget_hover_cell() { hover = no_hex; }
std::int32_t hover_cell() { return hover; }

void show_hex_info(std::int32_t cell) {
  info_box& box = hex_box();
  // The hex box is cleared to its background even for a cell off the board, which then stays
  // blank.
  clear_box(box, palette_color(hex_box_background));
  if (!on_board(cell)) return;
  const hex_info_texts texts = hex_info_for(cell);
  WCanvas& canvas = box.memory;
  const int width = box.image.width();

  canvas.set_font("10.MS Sans Serif.Bold");
  // The label is centred on an estimated 8 pixels a character. For example, a 5-character label in
  // a 200-wide box starts at x 80.
  draw_text(canvas, (width - location_char_width * static_cast<int>(texts.location.length())) / 2, 2, texts.location,
            location_color);
  // Each line moves y down by 11. The primary terrain line always takes its step, even when its
  // text is empty and draws nothing.
  int y = texts.location.empty() ? 2 : 16;
  const auto line = [&canvas, &y](const WString& text, int color) {
    draw_text(canvas, hex_text_left, y, text, color);
    y += hex_line_step;
  };
  if (!texts.place_name.empty()) {
    canvas.set_font("8.MS Sans Serif.Bold");
    line(texts.place_name, place_name_color);
  }
  canvas.set_font("10.MS Sans Serif");
  line(texts.primary_terrain, terrain_color);
  if (!texts.secondary_terrain.empty()) line(texts.secondary_terrain, terrain_color);
  if (!texts.extra_terrains.empty()) line(texts.extra_terrains, terrain_color);
  if (!texts.hexlines.empty()) line(texts.hexlines, feature_color);
  if (!texts.hexsides.empty()) line(texts.hexsides, feature_color);
}

void show_hex_stack(std::int32_t cell) { draw_hex_stack(list_hex_stack(cell)); }

namespace {

// The piece box's image drawn for a listing; listed_pieces is the caller's.
void draw_listing(const hex_stack_listing& listing) {
  info_box& box = unit_box();
  const WColor ground = palette_color(piece_box_background);
  // An empty listing leaves the cleared box with no header or count line.
  clear_box(box, ground);
  const std::size_t rows = listing.rows.size();
  if (rows == 0) return;

  WCanvas& canvas = box.memory;
  const int width = box.image.width(), height = box.image.height();
  const piece_box_columns col = piece_box_columns_for(width);
  draw_header(canvas, col);
  canvas.set_font("8.MS Sans Serif");
  // Rows below the box are not drawn: nothing of them would show.
  for (std::size_t j = 0; j < rows && row_step * static_cast<int>(j) + row_top < height; ++j) {
    const listed_piece& entry = listing.rows[j];
    draw_row(canvas, static_cast<int>(j), entry.visibility, piece_row_for(entry.piece, entry.visibility), col, width,
             ground);
  }
  canvas.set_font("8.MS Sans Serif.Bold");
  // The count line is drawn after the rows in bold at the box's top left.
  draw_text(canvas, 6, 1, piece_count_line(listing.pieces, listing.cards), count_line_color);
}

}  // namespace

void draw_hex_stack(const hex_stack_listing& listing) {
  // The list the piece actions and the placings take as the cell's pieces. A cell with
  // nothing listed leaves it empty, never holding the pieces of the cell before.
  const std::size_t kept = std::min<std::size_t>(listing.rows.size(), listed_pieces_limit);
  // At most listed_pieces_limit pieces are kept; further rows are still drawn but are not in the
  // list.
  for (std::size_t j = 0; j < kept; ++j) listed_pieces[j] = listing.rows[j].piece;
  // The -1 ends the list only when it is shorter than the limit; a full list has no end marker.
  if (kept < listed_pieces_limit) listed_pieces[kept] = -1;
  draw_listing(listing);
}

void show_changed_cell(std::int32_t cell) {
  if (!on_board(cell)) return;
  // The cell becomes both the hover and the shown cell, so the next pointer move within it redraws
  // nothing.
  hover = shown = cell;
  show_hex_info(cell);
  // Draws the listing directly instead of through draw_hex_stack, so listed_pieces is not written.
  draw_listing(list_hex_stack(cell));
  paint_unit_info_box();
  paint_hex_info_box();
}

void show_cell_info(std::int32_t cell) {
  // A cell off the board sets the hover to no_hex, to match the cleared boxes.
  hover = on_board(cell) ? cell : no_hex;
  fill_for(cell);
  paint_unit_info_box();
  paint_hex_info_box();
}

void refill_info_boxes() {
  // With shown at no_hex, fill_for clears both boxes instead.
  fill_for(shown);
  paint_unit_info_box();
  paint_hex_info_box();
}

std::int32_t shown_info_cell() { return shown; }

void blank_info_boxes() {
  shown = no_hex;
  // White is passed as a valid colour, so it replaces each box's own background.
  clear_unit_info_box(WColor(255, 255, 255));
  clear_hex_info_box(WColor(255, 255, 255));
  paint_unit_info_box();
  paint_hex_info_box();
}

void show_cycling_banner(std::int32_t piece) {
  if (!in_piece_array(piece)) return;
  info_box& box = unit_box();
  // Clearing first also rebinds the memory canvas, so the banner is drawn over whatever the piece
  // box held.
  clear_box(box, banner_background);
  const WString text = cycling_banner_text(piece);
  WCanvas& canvas = box.memory;
  const int w = box.image.width(), h = box.image.height();
  canvas.set_text_color(banner_text);
  canvas.set_font("10.MS Sans Serif.Bold.Underline");
  // The title is centred at the top, and the piece's line starts 18 pixels below it.
  canvas.text_in_box({2, 2, w - 4, h - 4}, "Cycling To Next Unit:", AlignCenter | AlignTop);
  canvas.set_font("10.MS Sans Serif.Bold");
  canvas.text_in_box({2, 20, w - 4, h - 20}, text, AlignCenter | AlignTop);
  // Only the inner rectangle, two pixels in from each side, is copied, so the window's edge lines
  // stay as last painted.
  if (box.window.bound() && w > 4 && h > 4) box.window.copy({2, 2, w - 4, h - 4}, box.image, {2, 2});
}

void paint_unit_info_box() { paint_box(unit_box()); }
void paint_hex_info_box() { paint_box(hex_box()); }

void set_info_box_windows(WWindow* unit_window, WWindow* hex_window) {
  const auto attach = [](info_box& box, WWindow* window) {
    // A null window, or one the canvas fails to bind to, leaves the box unbound, and its paints
    // then do nothing.
    if (window == nullptr || !box.window.bind(*window)) box.window.unbind();
  };
  attach(unit_box(), unit_window);
  attach(hex_box(), hex_window);
}

std::optional<WSize> hex_info_box_size() {
  const info_box& box = hex_box();
  // No size is reported without a bound canvas or while the bound window has no window of its own.
  if (!box.window.bound() || !box.window.window()->has_window()) return std::nullopt;
  const WWindow& window = *box.window.window();
  return WSize{window.width(), window.height()};
}

const WBitmap& unit_info_image() { return unit_box().image; }
const WBitmap& hex_info_image() { return hex_box().image; }
WCanvas& unit_info_canvas() { return unit_box().memory; }

void reset_info_boxes() {
  for (info_box* box : {&unit_box(), &hex_box()}) {
    // The memory canvas is unbound before its image is released; the next clear_box binds it
    // again.
    box->memory.unbind();
    box->image.clear();
  }
  hover = shown = no_hex;
}
