/*
 * Fills the 256-entry game_palette in three runs that exactly use it up: 28 named colours,
 * eighteen greys, then the 210 non-grey colours of a six-level cube. Every index from 0 to 255 is
 * written once per call.
 */
#include "data/palette.h"

palette_entry game_palette[256] = {};

namespace {

constexpr palette_entry named_colors[28] = {
    {0, 0, 0},       {128, 128, 128}, {128, 0, 0},     {128, 128, 0},   {0, 128, 0},     {0, 128, 128},
    {0, 0, 128},     {128, 0, 128},   {128, 128, 64},  {0, 64, 64},     {0, 128, 255},   {0, 64, 128},
    {64, 0, 255},    {128, 64, 0},    {255, 255, 255}, {192, 192, 192}, {255, 0, 0},     {255, 255, 0},
    {0, 255, 0},     {0, 255, 255},   {0, 0, 255},     {255, 0, 255},   {255, 255, 128}, {0, 255, 128},
    {128, 255, 255}, {128, 128, 255}, {255, 0, 128},   {255, 128, 64},
};

}  // namespace

void set_standard_palette() {
  int index = 0;
  for (const palette_entry& c : named_colors) game_palette[index++] = c;

  for (int k = 0; k < 18; ++k) {
    // Greys step by 14, from 0 at k = 0 to 238 at k = 17.
    const auto level = static_cast<std::uint8_t>(14 * k);
    game_palette[index++] = {level, level, level};
  }

  // Blue outermost, red fastest; the cube's greys are left out, the table has
  // its own (entries 0, 14 and 28-45).
  for (int b = 0; b < 6; ++b) {
    for (int g = 0; g < 6; ++g) {
      for (int r = 0; r < 6; ++r) {
        if (r == g && g == b) continue;
        // Each channel steps by 51 over 0 to 255. The first entry written, index 46, is (51, 0,
        // 0); the last, index 255, is (204, 255, 255).
        game_palette[index++] = {static_cast<std::uint8_t>(51 * r), static_cast<std::uint8_t>(51 * g),
                                 static_cast<std::uint8_t>(51 * b)};
      }
    }
  }
}
