/*
 * Builds an in-memory symbol set of flat-coloured terrain, unit and mask symbols, and writes it as
 * files for loading tests. For each zoom level, make_fixture_symbol_set makes each kind's strip
 * one cell high, places symbol k at column k times the cell size, fills its rectangle with a
 * colour derived from k, and records the strip sizes in info. write_symbol_fixture writes the set
 * file, then optionally the strip BMPs and an SDX list. It sets set_path only after every write
 * succeeds, so an empty path marks a failure.
 */
#include "tests/support/symbol_fixture.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/wbitmap.h"

namespace {

void set_name(symbol_struct& symbol, const std::string& name) {
  // The field is zeroed first so a shorter name ends in zero. A name as long as the field, or
  // longer, is cut with no zero end.
  std::memset(symbol.name, 0, sizeof symbol.name);
  std::memcpy(symbol.name, name.data(), std::min(name.size(), sizeof symbol.name));
}

// One kind's strips: white, one cell high, a cell per symbol.
void make_strips(std::array<WBitmap, symbol_zoom_levels>& strips, std::array<std::int32_t, symbol_set_info_size>& info,
                 int width_entry, int height_entry, int count) {
  for (int z = 0; z < symbol_zoom_levels; ++z) {
    // A kind with no symbols keeps empty strips and leaves its info entries untouched; the writer
    // then skips those strips.
    if (count == 0) continue;
    const int s = fixture_cell_sizes[z];
    strips[z].create(count * s, s);
    info[width_entry + z] = count * s;
    info[height_entry + z] = s;
  }
}

WRect rect_of(const symbol_struct& symbol, int zoom) {
  // The stored left and right, and top and bottom, are inclusive, hence the +1. For example, left
  // 32 and right 63 give width 32.
  return {symbol.left[zoom], symbol.top[zoom], symbol.right[zoom] - symbol.left[zoom] + 1,
          symbol.bottom[zoom] - symbol.top[zoom] + 1};
}

}  // namespace

// The low three bits of k step red by 30, the next three step green by 30, and the next two step
// blue by 20. For example, k = 9 gives terrain (46, 46, 0) and unit (46, 46, 150). Terrain blue
// stays within 0 to 60 and unit blue within 150 to 210, so terrain and unit colours never
// coincide. Colours repeat after 256 symbols.
WColor fixture_terrain_color(int k) { return WColor(16 + (k & 7) * 30, 16 + ((k >> 3) & 7) * 30, ((k >> 6) & 3) * 20); }
WColor fixture_unit_color(int k) { return WColor(16 + (k & 7) * 30, 16 + ((k >> 3) & 7) * 30, 150 + ((k >> 6) & 3) * 20); }

int fixture_unit_width(int k, int zoom) {
  const int s = fixture_cell_sizes[zoom];
  // Units are smaller than a cell and vary in size. For s = 32, widths cycle 24, 22, 20 with k,
  // and heights are 22 for even k and 24 for odd k.
  return s * 3 / 4 - (k % 3) * (s / 16);
}
int fixture_unit_height(int k, int zoom) {
  const int s = fixture_cell_sizes[zoom];
  return s * 3 / 4 - ((k + 1) % 2) * (s / 16);
}

symbol_set_state make_fixture_symbol_set(const symbol_fixture_options& options) {
  symbol_set_state set;
  set.compressed_hexes = 0;
  set.terrain_mask_mode = 0;
  set.terrain.resize(static_cast<std::size_t>(options.terrain_count));
  set.units.resize(static_cast<std::size_t>(options.unit_count));
  set.masks.resize(static_cast<std::size_t>(options.mask_count));
  set.info[info_terrain_count] = options.terrain_count;
  set.info[info_unit_count] = options.unit_count;
  set.info[info_mask_count] = options.mask_count;
  make_strips(set.terrain_bitmaps, set.info, info_terrain_width, info_terrain_height, options.terrain_count);
  make_strips(set.unit_bitmaps, set.info, info_unit_width, info_unit_height, options.unit_count);
  make_strips(set.mask_bitmaps, set.info, info_mask_width, info_mask_height, options.mask_count);

  for (int k = 0; k < options.terrain_count; ++k) {
    symbol_struct& symbol = set.terrain[k];
    std::memset(&symbol, 0, sizeof symbol);
    set_name(symbol, "Terrain " + std::to_string(k + 1));
    // Only odd terrains get a mask, cycling through the masks. k = 1 gives mask 1 and k = 3 gives
    // mask 2. Even terrains, and all terrains when there are no masks, get 0.
    symbol.mask = options.mask_count > 0 && k % 2 == 1 ? 1 + (k / 2) % options.mask_count : 0;
    for (int z = 0; z < symbol_zoom_levels; ++z) {
      const int s = fixture_cell_sizes[z];
      set_rect(symbol, z, k * s, 0, s, s);
      set.terrain_bitmaps[z].fill_rect(rect_of(symbol, z), fixture_terrain_color(k));
    }
  }
  for (int k = 0; k < options.unit_count; ++k) {
    symbol_struct& symbol = set.units[k];
    std::memset(&symbol, 0, sizeof symbol);
    // The last unit's name takes the whole field, which then has no zero end.
    std::string name = "Unit " + std::to_string(k + 1);
    if (k == options.unit_count - 1) name.resize(symbol_name_bound, '.');
    set_name(symbol, name);
    symbol.mask = options.mask_count > 0 ? 1 + k % options.mask_count : 0;
    for (int z = 0; z < symbol_zoom_levels; ++z) {
      set_rect(symbol, z, k * fixture_cell_sizes[z], 0, fixture_unit_width(k, z), fixture_unit_height(k, z));
      set.unit_bitmaps[z].fill_rect(rect_of(symbol, z), fixture_unit_color(k));
      // The maxima are kept as width and height minus 1, the inclusive extents that rect_of adds 1
      // back to.
      set.max_unit_width[z] = std::max(set.max_unit_width[z], fixture_unit_width(k, z) - 1);
      set.max_unit_height[z] = std::max(set.max_unit_height[z], fixture_unit_height(k, z) - 1);
    }
  }
  for (int k = 0; k < options.mask_count; ++k) {
    symbol_struct& symbol = set.masks[k];
    std::memset(&symbol, 0, sizeof symbol);
    set_name(symbol, "Mask " + std::to_string(k + 1));
    for (int z = 0; z < symbol_zoom_levels; ++z) {
      const int s = fixture_cell_sizes[z];
      set_rect(symbol, z, k * s, 0, s, s);
      // Black square inset by s/8 on each side of its cell. For s = 32 and k = 1, that is {36, 4,
      // 24, 24}.
      set.mask_bitmaps[z].fill_rect({k * s + s / 8, s / 8, s - s / 4, s - s / 4}, WColor(0, 0, 0));
    }
  }
  if (options.terrain_count > 0)
    for (int z = 0; z < symbol_zoom_levels; ++z) set.info[info_symbol_size + z] = fixture_cell_sizes[z];
  return set;
}

symbol_fixture write_symbol_fixture(const std::filesystem::path& folder, const symbol_fixture_options& options) {
  symbol_fixture fixture;
  fixture.set = make_fixture_symbol_set(options);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const WFilePath set_path = WFilePath::from_native((folder / (options.name + ".SET")).string());
  // Returns at the first failed write, with set_path still empty.
  if (!write_symbol_set_file(set_path, fixture.set, options.mask_encoding, 1)) return fixture;

  if (options.write_strips) {
    const struct {
      const char* letters;
      const std::array<WBitmap, symbol_zoom_levels>& strips;
      int bits;
    } kinds[] = {{"-T", fixture.set.terrain_bitmaps, 24}, {"-U", fixture.set.unit_bitmaps, 24},
                 {"-M", fixture.set.mask_bitmaps, 1}};
    for (const auto& kind : kinds)
      for (int z = 0; z < symbol_zoom_levels; ++z) {
        if (kind.strips[z].empty()) continue;
        // The name, the kind's letters, then the zoom counted from 1, as in "<name>-T1.BMP".
        const std::filesystem::path file = folder / (options.name + kind.letters + std::to_string(z + 1) + ".BMP");
        if (!kind.strips[z].save(WFilePath::from_native(file.string()), kind.bits)) return fixture;
      }
  }

  if (options.write_sdx) {
    std::ofstream sdx(folder / (options.name + ".SDX"), std::ios::binary);
    // Terrains are numbered from 1, one per line with CRLF ends. sdx_unit_lines, when given,
    // replace the default unit numbering 1 to unit_count.
    for (int k = 0; k < options.terrain_count; ++k) sdx << k + 1 << "\r\n";
    if (options.sdx_unit_lines.empty())
      for (int k = 0; k < options.unit_count; ++k) sdx << k + 1 << "\r\n";
    for (int number : options.sdx_unit_lines) sdx << number << "\r\n";
    if (!sdx.good()) return fixture;
  }
  fixture.set_path = set_path;
  return fixture;
}
