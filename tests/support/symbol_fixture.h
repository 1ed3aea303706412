#pragma once
// A small symbol set written into a folder, for tests, the demo game and the fixture
// maker: terrain, unit and mask symbols drawn as flat distinct colours in .BMP strips for
// the three zoom levels (cells of 16, 32 and 48 pixels), the .SET and an .SDX.
//
// Layout of every strip: the symbols side by side, symbol k in the cell at x = k * S
// (S the cell size of the zoom level), the strip one cell high. A terrain symbol fills
// its cell; a unit symbol fills a smaller rectangle at its cell's top-left corner whose
// size varies with k; a mask symbol is a black square inset S/8 on white.

#include <filesystem>
#include <string>
#include <vector>

#include "data/symbol_data.h"
#include "files/symbol_set.h"
#include "platform/wcolor.h"
#include "platform/wfilepath.h"

inline constexpr int fixture_cell_sizes[symbol_zoom_levels] = {16, 32, 48};

// Places a symbol's picture at a zoom level: its left, top, width and height in the strip.
inline void set_rect(symbol_struct& symbol, int zoom, int left, int top, int width, int height) {
  symbol.left[zoom] = left;
  symbol.top[zoom] = top;
  symbol.right[zoom] = left + width - 1;
  symbol.bottom[zoom] = top + height - 1;
}

struct symbol_fixture_options {
  std::string name = "TESTSYM";  // the set's file name without ".SET"
  int terrain_count = 4;
  int unit_count = 5;
  int mask_count = 2;
  int mask_encoding = mask_numbers_in_bytes;
  bool write_strips = true;
  bool write_sdx = true;
  // The .SDX unit lines (1-based numbers, one per unit position, written as given: fewer
  // or more lines than units are allowed); empty: 1, 2, 3 ..., the order of the .SET.
  std::vector<int> sdx_unit_lines = {};
};

struct symbol_fixture {
  WFilePath set_path;    // the .SET written
  symbol_set_state set;  // what was written: records, info 0-23, flags and the strips drawn
};

// Writes the set into the folder (made when missing). Fails the calling test through
// the returned empty set_path when a file could not be written.
symbol_fixture write_symbol_fixture(const std::filesystem::path& folder, const symbol_fixture_options& options = {});

// The set's records and strips in memory, without writing anything.
symbol_set_state make_fixture_symbol_set(const symbol_fixture_options& options = {});

// The flat colour of terrain symbol k and of unit symbol k (distinct for k below 256,
// never white, terrain and unit colours never equal).
WColor fixture_terrain_color(int k);
WColor fixture_unit_color(int k);

// The size of unit symbol k at a zoom level, in pixels.
int fixture_unit_width(int k, int zoom);
int fixture_unit_height(int k, int zoom);
