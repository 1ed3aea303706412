/*
 * Checks what set_standard_palette writes into game_palette: chosen entries by exact colour, a
 * grey ramp at indices 28 to 45, a colour cube filling 46 to 255, and that a second call leaves
 * every entry unchanged. The rgb helper reads one entry as a comparable tuple.
 */
#include "data/palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <tuple>

namespace {

std::tuple<int, int, int> rgb(int index) {
  const palette_entry& e = game_palette[index];
  return {e.red, e.green, e.blue};
}

}  // namespace

TEST(Palette, NamedAndCubeEntries) {
  // Filling with a byte pattern first means an entry the setter skips keeps that pattern instead
  // of zeros that could match by chance.
  std::memset(game_palette, 0x5A, sizeof game_palette);  // every entry must be written
  set_standard_palette();
  struct Case {
    int index;
    int red, green, blue;
  };
  const Case cases[] = {
      {0, 0, 0, 0},         {1, 128, 128, 128},  {9, 0, 64, 64},       {12, 64, 0, 255},
      {13, 128, 64, 0},     {14, 255, 255, 255}, {15, 192, 192, 192},  {27, 255, 128, 64},
      {28, 0, 0, 0},        {29, 14, 14, 14},    {45, 238, 238, 238},  {46, 51, 0, 0},
      {50, 255, 0, 0},      {51, 0, 51, 0},      {87, 0, 51, 51},      {88, 102, 51, 51},
      {255, 204, 255, 255},
  };
  for (const Case& c : cases) EXPECT_EQ(rgb(c.index), std::make_tuple(c.red, c.green, c.blue)) << c.index;
}

TEST(Palette, GreysStepByFourteen) {
  set_standard_palette();
  for (int k = 0; k < 18; ++k) EXPECT_EQ(rgb(28 + k), std::make_tuple(14 * k, 14 * k, 14 * k)) << k;
}

TEST(Palette, CubeHoldsEveryNonGreyLevelCombinationOnce) {
  set_standard_palette();
  std::set<std::tuple<int, int, int>> seen;
  for (int i = 46; i < 256; ++i) {
    const auto [r, g, b] = rgb(i);
    EXPECT_EQ(r % 51, 0) << i;
    EXPECT_EQ(g % 51, 0) << i;
    EXPECT_EQ(b % 51, 0) << i;
    EXPECT_FALSE(r == g && g == b) << "grey in the cube at " << i;
    seen.insert(rgb(i));
  }
  // Six levels per channel give 216 combinations, minus six greys is 210, exactly the entries 46
  // to 255, so 210 distinct colours means each appears once.
  EXPECT_EQ(seen.size(), 210u);
  EXPECT_EQ(seen.count({51, 51, 51}), 0u);
  EXPECT_EQ(seen.count({255, 255, 255}), 0u);
}

TEST(Palette, SettingTwiceChangesNothing) {
  set_standard_palette();
  palette_entry first[256];
  std::copy(std::begin(game_palette), std::end(game_palette), first);
  set_standard_palette();
  EXPECT_TRUE(std::equal(std::begin(first), std::end(first), std::begin(game_palette)));
}
