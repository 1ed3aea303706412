#include "board/symbol_previews.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "board/board_render.h"
#include "cards/cards_services.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "platform/wbitmap.h"
#include "platform/wcanvas.h"
#include "platform/wmessagebox.h"
#include "tests/board/board_test_values.h"
#include "tests/support/drawn_map_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/ui_test.h"

namespace {

constexpr int square[3] = {16, 32, 48};
// Symbol 0, a 5 by 3 block: 10 by 6 at zoom level 0, 20 by 12 at 1, 30 by 18 at 2, each
// level in its own colour so that a preview shows which level it was drawn from.
constexpr WColor level_colors[3] = {WColor(200, 40, 40), WColor(40, 160, 60), WColor(40, 60, 200)};
// Symbol 1, a square of 8, 16 and 24 pixels through mask 1: its colour inside, black
// around it, where the mask is white.
constexpr WColor masked_colors[3] = {WColor(220, 200, 40), WColor(230, 120, 20), WColor(120, 40, 160)};
constexpr WColor preview_ground(180, 180, 170);

class SymbolPreviewsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    symbol_set_state set;
    set.units.assign(2, symbol_struct{});
    set.masks.assign(1, symbol_struct{});
    set.info[info_unit_count] = 2;
    set.info[info_mask_count] = 1;
    set.units[1].mask = 1;
    for (int z = 0; z < 3; ++z) {
      const int s = square[z];
      set.unit_bitmaps[z].create(2 * s, s);
      set.unit_bitmaps[z].fill(black);
      set.mask_bitmaps[z].create(s, s);  // white
      set_rect(set.units[0], z, 0, 0, 10 * (z + 1), 6 * (z + 1));
      set.unit_bitmaps[z].fill_rect({0, 0, 10 * (z + 1), 6 * (z + 1)}, level_colors[z]);
      const int side = 8 * (z + 1), inset = side / 4;
      set_rect(set.units[1], z, s, 0, side, side);
      set.unit_bitmaps[z].fill_rect({s + inset, inset, side - 2 * inset, side - 2 * inset}, masked_colors[z]);
      set_rect(set.masks[0], z, 0, 0, side, side);
      set.mask_bitmaps[z].fill_rect({inset, inset, side - 2 * inset, side - 2 * inset}, black);
    }
    loaded_symbol_set = set;
    class_array.assign(4, class_struct{});
    class_array[0].symbol = 0;
    class_array[1].symbol = 1;
    class_array[2].symbol = 1;  // a card of deck 3
    class_array[2].value_kinds[0] = card_value_kind;
    class_array[2].value_kinds[1] = 3;
    class_array[3].symbol = class_end;
  }
};

// ---- where the symbol goes --------------------------------------------------------------

struct FitCase {
  const char* what;
  WSize box;
  int zoom;
  WRect to;
};

const FitCase fit_cases[] = {
    {"larger than every level: level 2 enlarged to the shorter side", {60, 60}, 2, {0, 12, 60, 36}},
    {"wide: level 2 enlarged to the height, centred across", {100, 36}, 2, {20, 0, 60, 36}},
    {"tall: level 2 enlarged by a part to the width", {31, 300}, 2, {0, 140, 31, 18}},
    {"level 2 does not fit, level 1 enlarged", {25, 25}, 1, {0, 5, 25, 15}},
    {"level 1 exactly as high as the box", {40, 12}, 1, {10, 0, 20, 12}},
    {"only level 0 fits, as it is", {12, 6}, 0, {1, 0, 10, 6}},
    {"none fits: level 0 shrunk", {8, 8}, 0, {0, 1, 8, 4}},
};

TEST_F(SymbolPreviewsTest, TheLevelAndPlaceOfASymbolInABox) {
  const WSize sizes[3] = {{10, 6}, {20, 12}, {30, 18}};
  for (const FitCase& c : fit_cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(fit_symbol_preview(sizes, c.box), (symbol_preview_fit{c.zoom, c.to}));
  }
  // A level without a picture fits no box.
  const WSize missing_top[3] = {{10, 6}, {20, 12}, {0, 0}};
  EXPECT_EQ(fit_symbol_preview(missing_top, {60, 60}), (symbol_preview_fit{1, {0, 12, 60, 36}}));
  const WSize none[3] = {};
  EXPECT_EQ(fit_symbol_preview(none, {60, 60}).to, WRect{});
}

TEST_F(SymbolPreviewsTest, ASymbolIsScaledToFitAndCentredInBoxesOfSeveralSizes) {
  for (const FitCase& c : fit_cases) {
    SCOPED_TRACE(c.what);
    WBitmap out;
    ASSERT_TRUE(draw_symbol_preview(out, 0, c.box, preview_ground));
    ASSERT_EQ(out.size(), c.box);
    const WColor color = level_colors[c.zoom];
    EXPECT_TRUE(region_equals(out, c.to, color));
    // Nothing of the symbol outside its place, the background everywhere else.
    EXPECT_EQ(count(out, {0, 0, c.box.width, c.box.height}, color), c.to.width * c.to.height);
    EXPECT_EQ(count(out, {0, 0, c.box.width, c.box.height}, preview_ground),
              c.box.width * c.box.height - c.to.width * c.to.height);
    dump_on_failure(out, std::to_string(c.box.width) + "x" + std::to_string(c.box.height));
  }
}

TEST_F(SymbolPreviewsTest, AMaskedSymbolShowsTheBackgroundAroundIt) {
  struct Case {
    const char* what;
    WSize box;
    int zoom;
    WRect inner;  // where the mask is black, scaled
    WRect whole;
  };
  const Case cases[] = {
      {"level 2 doubled", {48, 48}, 2, {12, 12, 24, 24}, {0, 0, 48, 48}},
      {"level 1 by a quarter more", {20, 20}, 1, {5, 5, 10, 10}, {0, 0, 20, 20}},
      {"level 2 in a wide box", {64, 48}, 2, {20, 12, 24, 24}, {8, 0, 48, 48}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WBitmap out;
    ASSERT_TRUE(draw_symbol_preview(out, 1, c.box, preview_ground));
    EXPECT_TRUE(region_equals(out, c.inner, masked_colors[c.zoom]));
    EXPECT_EQ(count(out, {0, 0, c.box.width, c.box.height}, masked_colors[c.zoom]), c.inner.width * c.inner.height);
    EXPECT_EQ(count(out, {0, 0, c.box.width, c.box.height}, preview_ground),
              c.box.width * c.box.height - c.inner.width * c.inner.height);
    if (c.box.width == 64) save_png(out, test_output_folder() / "symbol-preview-masked.png");
  }

  // A mask number past the mask symbols counts as none: the symbol is copied whole, its
  // black surround included.
  unit_symbol_array[1].mask = 2;
  WBitmap out;
  ASSERT_TRUE(draw_symbol_preview(out, 1, {48, 48}, preview_ground));
  EXPECT_TRUE(region_equals(out, {12, 12, 24, 24}, masked_colors[2]));
  EXPECT_EQ(count(out, {0, 0, 48, 48}, black), 48 * 48 - 24 * 24);
}

TEST_F(SymbolPreviewsTest, DrawnCountersAreCentredInEveryBox) {
  // The counters of the drawn set, through their masks (drawn in squares larger than the
  // counters), in boxes of several shapes: what is drawn leaves equal margins on either
  // side (a pixel apart at most), and every pixel is the background or one of the
  // counter's own colours, never the two mixed.
  loaded_symbol_set = make_drawn_symbol_set();
  const auto counter_colors = [](int k) {
    std::vector<WColor> colors;
    for (int z = 0; z < 3; ++z) {
      const symbol_struct& sym = unit_symbol_array[k];
      for (int y = sym.top[z]; y <= sym.bottom[z]; ++y)
        for (int x = sym.left[z]; x <= sym.right[z]; ++x) {
          const WColor c = unit_symbol_bitmaps[z].pixel(x, y);
          if (std::find(colors.begin(), colors.end(), c) == colors.end()) colors.push_back(c);
        }
    }
    return colors;
  };
  const WColor magenta(255, 0, 255);
  const WSize boxes[] = {{40, 40}, {90, 60}, {20, 20}, {60, 100}};
  WBitmap sheet;
  sheet.create(drawn_unit_count * 100, 4 * 104);
  sheet.fill(WColor(255, 255, 255));
  WCanvas on_sheet;
  on_sheet.bind(sheet);
  for (int k = 0; k < drawn_unit_count; ++k) {
    for (int b = 0; b < 4; ++b) {
      const WSize box = boxes[b];
      SCOPED_TRACE("unit " + std::to_string(k) + " in " + std::to_string(box.width) + "x" + std::to_string(box.height));
      WBitmap out;
      ASSERT_TRUE(draw_symbol_preview(out, k, box, magenta));
      const std::vector<WColor> own = counter_colors(k);
      int left = box.width, right = -1, top = box.height, bottom = -1, foreign = 0;
      for (int y = 0; y < box.height; ++y)
        for (int x = 0; x < box.width; ++x)
          if (out.pixel(x, y) != magenta) {
            if (std::find(own.begin(), own.end(), out.pixel(x, y)) == own.end()) ++foreign;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
          }
      ASSERT_GE(right, left) << "something is drawn";
      EXPECT_EQ(foreign, 0) << "pixels mixed with the background";
      EXPECT_LE(std::abs(left - (box.width - 1 - right)), 1);
      EXPECT_LE(std::abs(top - (box.height - 1 - bottom)), 1);
      // The shorter side is filled, up to what the mask leaves out at the counter's edge.
      EXPECT_GE(std::min(right - left + 1, bottom - top + 1), std::min(box.width, box.height) * 3 / 4);
      on_sheet.copy({k * 100, b * 104, box.width, box.height}, out, {0, 0});
    }
  }
  save_png(sheet, test_output_folder() / "symbol-previews-drawn-counters.png");
}

TEST_F(SymbolPreviewsTest, ClassPreviewsShowTheClassSymbolOrThePlainBackground) {
  WBitmap by_symbol, by_class;
  ASSERT_TRUE(draw_symbol_preview(by_symbol, 0, {60, 40}, preview_ground));
  ASSERT_TRUE(draw_class_preview_colored(by_class, 0, {60, 40}, preview_ground));
  EXPECT_TRUE(region_equals(by_class, {0, 0, 60, 40}, by_symbol, {0, 0}));
  save_png(by_class, test_output_folder() / "symbol-preview-class.png");

  // A class below 0 or past the classes, a symbol outside the set: the background alone.
  for (const std::int32_t c : {-1, 7}) {
    ASSERT_TRUE(draw_class_preview_colored(by_class, c, {30, 20}, preview_ground));
    EXPECT_TRUE(region_equals(by_class, {0, 0, 30, 20}, preview_ground)) << c;
  }
  for (const std::int32_t s : {-1, 2, 30001}) {
    ASSERT_TRUE(draw_symbol_preview(by_symbol, s, {30, 20}, preview_ground));
    EXPECT_TRUE(region_equals(by_symbol, {0, 0, 30, 20}, preview_ground)) << s;
  }

  // On the forms' colour; the dialog face until the preferences give one.
  form_back_color = WColor(10, 20, 30);
  ASSERT_TRUE(draw_class_preview(by_class, -1, {30, 20}));
  EXPECT_TRUE(region_equals(by_class, {0, 0, 30, 20}, WColor(10, 20, 30)));
  form_back_color = WColor();
  ASSERT_TRUE(draw_class_preview(by_class, 1, {48, 48}));
  EXPECT_EQ(by_class.pixel(0, 0), dialog_face_color);
  EXPECT_EQ(by_class.pixel(24, 24), masked_colors[2]);

  // No bitmap can be made for an empty box.
  EXPECT_FALSE(draw_symbol_preview(by_symbol, 0, {0, 20}, preview_ground));
  EXPECT_TRUE(by_symbol.empty());
}

TEST_F(SymbolPreviewsTest, ACardWhoseDeckIsNotLoadedShowsTheBackgroundAfterANotice) {
  seam.answer(WMessageBox::IdOK);
  WBitmap out;
  ASSERT_TRUE(draw_class_preview_colored(out, 2, {40, 40}, preview_ground));
  EXPECT_TRUE(region_equals(out, {0, 0, 40, 40}, preview_ground));
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].caption, "Execution message:");
  EXPECT_EQ(seam.boxes()[0].text, "Error: Decknum not initialized!");
}

TEST_F(SymbolPreviewsTest, ACardSymbolIsLoadedWhenItIsAmongTheRecordsOfItsDeck) {
  // Deck 3 holds two records, then one whose name begins with a zero byte: the end.
  card_set_symbols[3].assign(3, card_symbol_struct{});
  std::strcpy(card_set_symbols[3][0].name, "Ambush");
  std::strcpy(card_set_symbols[3][1].name, "Rally");
  const struct {
    std::int32_t symbol;
    int loaded;
  } cases[] = {{0, 1}, {1, 1}, {2, 0}, {3, 0}, {-1, 0}};
  for (const auto& c : cases) {
    class_array[2].symbol = c.symbol;
    EXPECT_EQ(card_symbol_loaded(2), c.loaded) << c.symbol;
  }
  EXPECT_EQ(card_symbol_loaded(-1), 0);
  EXPECT_TRUE(seam.boxes().empty());

  // A deck number past the decks is never loaded.
  seam.answer(WMessageBox::IdOK);
  class_array[2].value_kinds[1] = max_card_sets;
  class_array[2].symbol = 0;
  EXPECT_EQ(card_symbol_loaded(2), 0);
  EXPECT_EQ(seam.boxes().size(), 1u);
}

}  // namespace
