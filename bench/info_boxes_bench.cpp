// The information boxes' hover update on the largest game (200 by 200 cells, 32,000
// pieces), the pointer coming onto a cell of 255 pieces (the most a cell's count holds,
// so the whole piece array is walked): both boxes filled for the cell and presented,
// as the map's mouse move does. Beside it in the same run: the plain copy of the two
// boxes' images onto their windows, which every paint makes anyway, and the parts of
// the update (the hex box, the piece box) and a move within the same cell.
#include <benchmark/benchmark.h>

#include "bench/largest_view.h"

#include <utility>
#include <vector>

#include "board/board_state.h"
#include "board/hex_geometry.h"
#include "board/info_boxes.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/palette.h"
#include "data/symbol_data.h"
#include "platform/wbitmap.h"
#include "platform/wcanvas.h"
#include "platform/wcontrols.h"
#include "platform/wres.h"
#include "platform/wwindow.h"
#include "tests/support/board_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/symbol_fixture.h"

namespace {

// The boxes at the sizes of a main window of 1920 by 1080: the piece box shows five rows.
constexpr int unit_w = 1500, unit_h = 90, hex_w = 380, hex_h = 90;

const wres::Dialog ID_info_bench{"ID_info_bench", "Information boxes", "8.MS Sans Serif", 0, 0, 1200, 80,
                                 wres::Caption | wres::SysMenu,
                                 {
                                     {101, wres::Frame, "", 0, 0, 20, 20, 0},
                                     {102, wres::Frame, "", 30, 0, 20, 20, 0},
                                 }};

class info_bench_form : public WModelessDialog {
 public:
  info_bench_form() {
    connect_form_events();
    bind_controls({{unit_frame, 101, "unit_frame"}, {hex_frame, 102, "hex_frame"}});
  }
  ~info_bench_form() override { close_window(); }
  bool create_form() { return open_from(ID_info_bench, nullptr); }
  WFrame* unit_frame = nullptr;
  WFrame* hex_frame = nullptr;
};

struct LargestGameBoxes {
  info_bench_form form;
  std::int32_t crowded = 0, quiet = 0;
  WPoint crowded_point, crowded_point_2, quiet_point;

  LargestGameBoxes() {
    load_largest_game();
    zoom_level = 1;
    view_origin_hex = 40 * map_columns + 40;
    crowded = view_origin_hex + 5 * map_columns + 6;
    quiet = crowded + 1;
    // 255 pieces spread through the piece array move onto the crowded cell, and those the
    // game had there move off it.
    for (int i = 0; i < piece_count; ++i)
      if (piece_array[static_cast<std::size_t>(i)].location == crowded) piece_array[static_cast<std::size_t>(i)].location = crowded + 2;
    const int step = piece_count / 255;
    for (int k = 0; k < 255; ++k) {
      piece_struct& p = piece_array[static_cast<std::size_t>(k * step)];
      p.location = crowded;
      p.flags = static_cast<std::uint8_t>(p.flags & ~flag_in_pool);
    }
    rebuild_hex_piece_counts();
    int x = 0, y = 0;
    hex_to_view_point(crowded, x, y);
    crowded_point = {x + 4, y + 4};
    crowded_point_2 = {x + 9, y + 7};
    hex_to_view_point(quiet, x, y);
    quiet_point = {x + 4, y + 4};

    form.create_form();
    form.unit_frame->move(0, 0, unit_w, unit_h);
    form.hex_frame->move(unit_w + 10, 0, hex_w, hex_h);
    set_info_box_windows(form.unit_frame, form.hex_frame);
    clear_unit_info_box();
    clear_hex_info_box();
  }
};

LargestGameBoxes& largest_game_boxes() {
  // Kept to the end of the run: its windows must not outlive the application, which the
  // run's main ends before static objects go.
  static LargestGameBoxes* boxes = new LargestGameBoxes;
  return *boxes;
}

void PlainCopyOfTheBoxes(benchmark::State& state) {
  LargestGameBoxes& b = largest_game_boxes();
  WBitmap unit_image, hex_image;
  unit_image.create(unit_w, unit_h);
  hex_image.create(hex_w, hex_h);
  WCanvas unit_window, hex_window;
  unit_window.bind(*b.form.unit_frame);
  hex_window.bind(*b.form.hex_frame);
  for (auto _ : state) {
    unit_window.copy({0, 0, unit_w, unit_h}, unit_image, {0, 0});
    hex_window.copy({0, 0, hex_w, hex_h}, hex_image, {0, 0});
  }
}

// The least any drawing of the piece box's visible lines costs: the header, the count
// line and the texts of the rows that fit, drawn one by one on a cleared image, with none
// of the box's choices and no field grounds.
void PlainTextOfTheVisibleLines(benchmark::State& state) {
  LargestGameBoxes& b = largest_game_boxes();
  const hex_stack_listing listing = list_hex_stack(b.crowded);
  std::vector<std::pair<WPoint, WString>> lines = {
      {{200, 2}, "Class Type"}, {{500, 2}, "Piece Values"}, {{800, 2}, "Class Values"},
      {{6, 1}, piece_count_line(listing.pieces, listing.cards)}};
  for (int j = 0; 13 * j + 16 < unit_h; ++j) {
    const piece_row_texts row = piece_row_for(listing.rows[static_cast<std::size_t>(j)].piece, 3);
    const int y = 13 * j + 16;
    for (const auto& [x, text] : {std::pair{2, WString("M")}, std::pair{20, row.hidden}, std::pair{37, row.name},
                                  std::pair{200, row.class_name}, std::pair{500, row.piece_values},
                                  std::pair{800, row.class_values}})
      if (!text.empty()) lines.push_back({{x, y}, text});
  }
  WBitmap image;
  image.create(unit_w, unit_h);
  WCanvas canvas;
  canvas.bind(image);
  canvas.set_transparent(true);
  canvas.set_font("8.MS Sans Serif");
  for (auto _ : state) {
    canvas.fill_rect({0, 0, unit_w, unit_h}, WColor(255, 255, 204));
    for (const auto& [at, text] : lines) canvas.text(at.x, at.y, text);
  }
  state.counters["texts"] = static_cast<double>(lines.size());
}

// The pointer comes onto the crowded cell: both boxes filled and presented.
void HoverOntoACellOf255Pieces(benchmark::State& state) {
  LargestGameBoxes& b = largest_game_boxes();
  int listed = 0;
  for (auto _ : state) {
    forget_hover_cell();
    show_hover_info(b.crowded_point.x, b.crowded_point.y);
    paint_unit_info_box();
    paint_hex_info_box();
  }
  while (listed < listed_pieces_limit && listed_pieces[static_cast<std::size_t>(listed)] >= 0) ++listed;
  state.counters["listed"] = listed;
  state.counters["cell_count"] = hex_piece_counts[static_cast<std::size_t>(b.crowded)];
}

// The pointer at `first` and `second` in turn, one an iteration, both boxes painted each time.
void hover_in_turn(benchmark::State& state, WPoint first, WPoint second) {
  bool at_first = false;
  for (auto _ : state) {
    at_first = !at_first;
    const WPoint at = at_first ? first : second;
    show_hover_info(at.x, at.y);
    paint_unit_info_box();
    paint_hex_info_box();
  }
}

// The pointer goes to and fro between the crowded cell and its quiet neighbour.
void HoverToAndFro(benchmark::State& state) {
  LargestGameBoxes& b = largest_game_boxes();
  hover_in_turn(state, b.crowded_point, b.quiet_point);
}

// A move within the cell the boxes show: nothing is drawn, the paints copy.
void HoverWithinTheSameCell(benchmark::State& state) {
  LargestGameBoxes& b = largest_game_boxes();
  show_hover_info(b.crowded_point.x, b.crowded_point.y);
  hover_in_turn(state, b.crowded_point_2, b.crowded_point);
}

void FillPieceBoxOnly(benchmark::State& state) {
  LargestGameBoxes& b = largest_game_boxes();
  for (auto _ : state) show_hex_stack(b.crowded);
}

void ListPiecesOnly(benchmark::State& state) {
  LargestGameBoxes& b = largest_game_boxes();
  for (auto _ : state) benchmark::DoNotOptimize(list_hex_stack(b.crowded));
}

void FillHexBoxOnly(benchmark::State& state) {
  LargestGameBoxes& b = largest_game_boxes();
  for (auto _ : state) show_hex_info(b.crowded);
}

}  // namespace

BENCHMARK(PlainCopyOfTheBoxes)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainTextOfTheVisibleLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(HoverOntoACellOf255Pieces)->Unit(benchmark::kMicrosecond);
BENCHMARK(HoverToAndFro)->Unit(benchmark::kMicrosecond);
BENCHMARK(HoverWithinTheSameCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillPieceBoxOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(ListPiecesOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillHexBoxOnly)->Unit(benchmark::kMicrosecond);
