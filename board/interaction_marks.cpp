#include "board/interaction_marks.h"

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_set>

#include "board/board_render.h"
#include "board/board_state.h"
#include "board/cell_pieces.h"
#include "board/hex_geometry.h"
#include "data/game_data.h"
#include "data/line_of_sight.h"
#include "data/play_lists.h"
#include "data/symbol_data.h"
#include "platform/wbitmap.h"
#include "platform/wcanvas.h"

namespace {

// The area check's marks on the view, cell and kind, in the order drawn; and the same as
// keys, to tell at once whether a mark is listed (an area check draws thousands).
std::vector<std::pair<std::int32_t, int>> area_marks_shown;
std::unordered_set<std::uint64_t> area_marks_listed;

std::uint64_t area_mark_key(std::int32_t hex, int kind) {
  return (std::uint64_t{static_cast<std::uint32_t>(hex)} << 32) | static_cast<std::uint32_t>(kind);
}

// The pen of an area mark of a side.
WPen area_mark_pen(int kind, int side) {
  return kind == los_mark_blocked ? WPen(WColor(0, 0, 0), side / 8 + 1) : WPen(WColor(255, 255, 255), side / 20 + 1);
}

// An area mark's pixels, for copy_masked: the mask black and the image the mark's colour
// where the pen draws, the mask white and the image black elsewhere.
struct area_mark_stamp {
  int kind = 0, side = 0;
  int reach = 0;  // how far the stamp reaches past the mark's box on each side
  WBitmap mask, image;
};
const area_mark_stamp& area_mark_stamp_for(int kind, int side);


// Palette entries of the marks.
constexpr int mark_outline = 17;      // text and outline of step, attack and defence marks
constexpr int step_fill = 2;          // fill of step marks; text and outline of the line-of-sight letters
constexpr int attack_fill = 12;
constexpr int defence_fill = 7;
constexpr int los_fill = 14;

// The end of the lists of pieces.
constexpr std::int32_t list_end = -1;

int symbol_size() { return square_symbol_size(zoom_index()); }

bool piece_on_cell(std::int32_t piece, std::int32_t hex) {
  return before_piece_end(piece) && lies_on_cell(piece_array[static_cast<std::size_t>(piece)], hex);
}

// The cell a listed piece lies on, or -1 when it lies on none.
std::int32_t cell_of_piece(std::int32_t piece) {
  if (!before_piece_end(piece) || !on_a_cell(piece_array[static_cast<std::size_t>(piece)])) return -1;
  return piece_array[static_cast<std::size_t>(piece)].location;
}

// Calls visit(piece) for the pieces of a list up to its end; the moving pieces start at
// entry 1, the attackers and defenders at entry 0.
template <std::size_t N, class Visit>
void for_each_listed(const std::array<std::int32_t, N>& list, std::size_t first, Visit visit) {
  for (std::size_t i = first; i < N && list[i] != list_end; ++i) visit(list[i]);
}

int count_on_cell(const std::array<std::int32_t, most_combat_side + 1>& list, std::int32_t hex) {
  int n = 0;
  for_each_listed(list, 0, [&](std::int32_t piece) { n += piece_on_cell(piece, hex) ? 1 : 0; });
  return n;
}

bool los_state(interaction_state_code state) {
  return state == los_spotter || state == area_los || state == los_target;
}

// A canvas made ready for a mark: brush of the fill colour, a one-pixel pen and text in
// the outline colour on no background, Courier by the symbol size. The text colour it
// found is put back when the mark is done.
class marker_style {
 public:
  marker_style(int text_index, int fill_index, WCanvas& canvas) : canvas_(canvas), text_color_(canvas.text_color()) {
    const WColor text = palette_color(text_index);
    canvas.set_brush(WBrush(palette_color(fill_index)));
    canvas.set_pen(WPen(text, 1));
    canvas.set_text_color(text);
    canvas.set_transparent(true);
    canvas.set_font(symbol_size() >= 52 ? "10.Courier.Bold" : "8.Courier.Bold");
  }
  ~marker_style() { canvas_.set_text_color(text_color_); }
  marker_style(const marker_style&) = delete;
  marker_style& operator=(const marker_style&) = delete;

 private:
  WCanvas& canvas_;
  WColor text_color_;
};

WRect current_marker_box() { return {hex_draw_pos[2], hex_draw_pos[3], hex_draw_pos[4], hex_draw_pos[4]}; }

void write_centred(WCanvas& canvas, const WRect& box, const WString& text) {
  canvas.text_in_box(box, text, AlignCenter | AlignVCenter);
}

const char* letter_font(int side) { return side >= 20 ? "10.Times New Roman.Bold" : "8.Times New Roman.Bold"; }

void draw_listed_marker(std::int32_t hex, int fill_index, char letter, int count, WCanvas& canvas) {
  const marker_style style(mark_outline, fill_index, canvas);
  int x = 0, y = 0;
  hex_to_view_point(hex, x, y);
  const int s = symbol_size();
  if (s < 24) {
    canvas.fill_rect({x + s / 4, y + s / 4, s / 2, s / 2});
    return;
  }
  const WRect box{x + (s - 24) / 2, y + (s - 24) / 2, 24, 24};
  canvas.rectangle(box);
  canvas.set_font("8.Courrier.Bold");
  const char text[] = {letter, listed_count_mark(count), '\0'};
  write_centred(canvas, box, text);
}

}  // namespace

// ---- decisions -------------------------------------------------------------------------

int marker_side(int s) {
  if (s < 15) return 3 * s / 4;
  return std::min((s - 12) / 2 + 12, 30);
}

cell_marks marks_of_cell(std::int32_t hex, interaction_state_code state) {
  cell_marks marks;
  for_each_listed(moving_pieces, 1, [&](std::int32_t piece) { marks.moving_pieces |= piece_on_cell(piece, hex); });
  if (state == moving) {
    // The start of the path is its step 0, however the move began; a later step on the
    // same cell covers it.
    if (move_path[0] == hex) marks.last_step = 0;
    for (std::size_t k = 1; k < move_path.size() && move_path[k] != move_path_end; ++k)
      if (move_path[k] == hex) marks.last_step = static_cast<int>(k);
  }
  if (state == combat_pick) {
    marks.attackers = count_on_cell(attacker_list, hex);
    marks.defenders = count_on_cell(defender_list, hex);
  }
  if (los_state(state)) {
    marks.spotter = los_spotter_hex == hex;
    marks.target = los_target_hex == hex;
  }
  return marks;
}

char listed_count_mark(int count) {
  if (count >= 10) return '*';
  return static_cast<char>('0' + std::max(count, 0));
}

std::vector<std::int32_t> marked_cells() {
  const interaction_state_code state = interaction_state_now();
  std::vector<std::int32_t> cells;
  if (state == normal) return cells;
  const auto add_piece_cell = [&cells](std::int32_t piece) {
    if (const std::int32_t cell = cell_of_piece(piece); cell >= 0) cells.push_back(cell);
  };
  for_each_listed(moving_pieces, 1, add_piece_cell);
  if (state == moving) {
    if (move_path[0] != move_path_end) cells.push_back(move_path[0]);
    for (std::size_t k = 1; k < move_path.size() && move_path[k] != move_path_end; ++k) cells.push_back(move_path[k]);
  }
  if (state == combat_pick) {
    for_each_listed(attacker_list, 0, add_piece_cell);
    for_each_listed(defender_list, 0, add_piece_cell);
  }
  if (los_state(state)) {
    cells.push_back(los_spotter_hex);
    cells.push_back(los_target_hex);
  }
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  return cells;
}

// ---- drawing ---------------------------------------------------------------------------

void draw_interaction_marks(std::int32_t hex, WCanvas& canvas) {
  compose_in_back_map = 1;
  const cell_marks marks = marks_of_cell(hex, interaction_state_now());
  if (marks.moving_pieces) draw_hex_pieces_marked(hex, canvas);
  // A cell passed more than once shows its latest step: each box covers the one before.
  if (marks.last_step >= 0) draw_path_step_marker(hex, marks.last_step, canvas);
  if (marks.attackers > 0) draw_attacker_marker(hex, canvas);
  if (marks.defenders > 0) draw_defender_marker(hex, canvas);
  if (marks.spotter) draw_los_marker(hex, los_mark_spotter, canvas);
  if (marks.target) draw_los_marker(hex, los_mark_target, canvas);
}

void marker_box(std::int32_t hex) {
  const int s = symbol_size(), side = marker_side(s);
  int x = 0, y = 0;
  hex_to_view_point(hex, x, y);
  hex_draw_pos[2] = x + (s - side) / 2;
  hex_draw_pos[3] = y + (s - side) / 2;
  hex_draw_pos[4] = side;
}

void draw_path_step_marker(std::int32_t hex, int step, WCanvas& canvas) {
  const marker_style style(mark_outline, step_fill, canvas);
  marker_box(hex);
  const WRect box = current_marker_box();
  if (box.width == 0) return;
  canvas.rectangle(box);
  if (box.width < 12) return;
  canvas.set_font(letter_font(box.width));
  write_centred(canvas, box, WString::format("%2i", step));
}

void draw_attacker_marker(std::int32_t hex, WCanvas& canvas) {
  draw_listed_marker(hex, attack_fill, 'A', count_on_cell(attacker_list, hex), canvas);
}

void draw_defender_marker(std::int32_t hex, WCanvas& canvas) {
  draw_listed_marker(hex, defence_fill, 'D', count_on_cell(defender_list, hex), canvas);
}

void draw_los_marker(std::int32_t hex, int kind, WCanvas& canvas) {
  const bool area_mark = kind == los_mark_blocked || kind == los_mark_visible;
  // The area check's marks go onto the window itself, outside the composed image; a paint
  // of the view draws them again until the view is drawn anew.
  WCanvas& target = area_mark && view_canvas ? *view_canvas : canvas;
  if (area_mark && &target == view_canvas && area_marks_listed.insert(area_mark_key(hex, kind)).second)
    area_marks_shown.emplace_back(hex, kind);
  const marker_style style(step_fill, los_fill, target);
  marker_box(hex);
  const WRect box = current_marker_box();
  const int side = box.width;
  if (side == 0) return;
  if (kind == los_mark_spotter || kind == los_mark_target) {
    if (side < 10) {
      target.fill_rect(box);
      return;
    }
    target.rectangle(box);
    target.set_font(letter_font(side));
    write_centred(target, box, kind == los_mark_spotter ? "S" : "T");
    return;
  }
  if (!area_mark) return;
  const std::uint8_t composing = compose_in_back_map;
  compose_in_back_map = 0;
  stamp_area_mark(kind, box, target);
  compose_in_back_map = composing;
}

void stroke_area_mark(int kind, const WRect& box, WCanvas& canvas) {
  const int side = box.width;
  canvas.set_pen(area_mark_pen(kind, side));
  canvas.outline_rect(box);
  if (kind != los_mark_blocked) return;
  const int w = side / 8 + 1;
  const int x = box.left, y = box.top;
  canvas.line({x, y}, {x + side - w, y + side - w});
  canvas.line({x, y + side - w}, {x + side - w, y});
}

void stamp_area_mark(int kind, const WRect& box, WCanvas& canvas) {
  const area_mark_stamp& stamp = area_mark_stamp_for(kind, box.width);
  const int reach = stamp.reach;
  const WRect whole{box.left - reach, box.top - reach, stamp.mask.width(), stamp.mask.height()};
  const WRect clip = canvas.clip_rect();
  const WSize size = canvas.size();
  const int left = std::max(clip.left, 0), top = std::max(clip.top, 0);
  const int right = std::min(clip.left + clip.width, size.width), bottom = std::min(clip.top + clip.height, size.height);
  const WPen pen = area_mark_pen(kind, box.width);
  canvas.set_pen(pen);
  // Wholly outside, nothing lands.
  if (whole.left >= right || whole.top >= bottom || whole.left + whole.width <= left || whole.top + whole.height <= top)
    return;
  // A one-pixel line cut by the canvas's left edge loses a pixel of its own: a mark the pen
  // may draw across that edge is stroked. The other edges, and a clip's, cut the stamp as
  // they cut the pen.
  if (box.left <= pen.width) {
    stroke_area_mark(kind, box, canvas);
    return;
  }
  canvas.copy_masked(whole, stamp.mask, {0, 0}, stamp.image, {0, 0});
}

namespace {

const area_mark_stamp& area_mark_stamp_for(int kind, int side) {
  // A few sizes per symbol set: one per zoom level and kind.
  static std::vector<std::unique_ptr<area_mark_stamp>> made;
  for (const auto& stamp : made)
    if (stamp->kind == kind && stamp->side == side) return *stamp;
  auto stamp = std::make_unique<area_mark_stamp>();
  stamp->kind = kind;
  stamp->side = side;
  stamp->reach = area_mark_pen(kind, side).width + 2;  // a wide pen's round ends reach past the box
  const int extent = side + 2 * stamp->reach;
  // The mark stroked on two backgrounds: the pixels it draws come out the same on both.
  WBitmap on_black, on_white;
  on_black.create(extent, extent);
  on_white.create(extent, extent);
  on_black.fill(WColor(0, 0, 1));
  on_white.fill(WColor(255, 255, 254));
  const WRect box{stamp->reach, stamp->reach, side, side};
  for (WBitmap* bitmap : {&on_black, &on_white}) {
    WCanvas canvas;
    canvas.bind(*bitmap);
    stroke_area_mark(kind, box, canvas);
  }
  stamp->mask.create(extent, extent);
  stamp->image.create(extent, extent);
  stamp->image.fill(WColor(0, 0, 0));
  for (int y = 0; y < extent; ++y)
    for (int x = 0; x < extent; ++x) {
      const WColor drawn = on_black.pixel(x, y);
      if (drawn != on_white.pixel(x, y)) continue;
      stamp->mask.set_pixel(x, y, WColor(0, 0, 0));
      stamp->image.set_pixel(x, y, drawn);
    }
  made.push_back(std::move(stamp));
  return *made.back();
}

}  // namespace

void redraw_area_los_marks() {
  if (!view_canvas) return;
  // Drawing may add to the list: the marks are drawn from a copy.
  const std::vector<std::pair<std::int32_t, int>> marks = area_marks_shown;
  for (const auto& [hex, kind] : marks) draw_los_marker(hex, kind, *view_canvas);
}

void forget_area_los_marks() {
  area_marks_shown.clear();
  area_marks_listed.clear();
}
