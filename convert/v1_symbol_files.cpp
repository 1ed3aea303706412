/*
 * Converts a version-1 symbol set's three files into a current set. run doubles the set file's
 * three bytes into zoom sizes, then convert_terrain and convert_units fill the nine strips in that
 * order, all drawing on one shared pixel budget. Last, it copies strip sizes and symbol counts
 * into the set's info and picks the mark. Each picture is placed side by side in its strip at a
 * running left edge, and its rectangle is recorded in its symbol. Any error goes through stop or
 * fail into read_'s notices, and read_ is returned with ok still false. v1_bitmap_bytes turns one
 * strip into an 8-bit bitmap file on its own.
 */
#include "convert/v1_symbol_files.h"

#include <algorithm>
#include <cstring>

#include "data/palette.h"
#include "files/symbol_set_file.h"

namespace {

constexpr unsigned char transparent = 0;  // the version-1 colour number drawn through
constexpr std::uint8_t mask_shown = 14;   // a mask pixel where the terrain is transparent

// For example, 13 becomes (13 + 3) / 4 * 4 = 16, and 16 stays 16.
int rounded_to_4(std::int64_t n) { return static_cast<int>((n + 3) / 4 * 4); }

// Makes a cleared strip out of what is left of the set's budget of pixels.
bool make_strip(v1_strip& strip, std::int64_t width, std::int64_t height, std::int64_t& budget) {
  // The padded size is charged before anything is allocated, so a refused strip leaves the budget
  // unchanged. For example, width 30 and height 16 take 32 * 16 = 512 pixels.
  const std::int64_t padded = (width + 3) / 4 * 4;
  if (width < 0 || height < 0 || padded * height > budget) return false;
  budget -= padded * height;
  strip.width = static_cast<int>(padded);
  strip.height = static_cast<int>(height);
  strip.pixels.assign(static_cast<std::size_t>(padded * height), 0);
  return true;
}

// right and bottom are inclusive: left 32 with width 16 gives right 47.
void set_rect(symbol_struct& symbol, int z, int left, int width, int height) {
  symbol.left[z] = left;
  symbol.top[z] = 0;
  symbol.right[z] = left + width - 1;
  symbol.bottom[z] = height - 1;
}

// A name is its bytes up to a zero, at most 25: what the .SET can carry.
void set_name(symbol_struct& symbol, std::string_view name) {
  std::memset(symbol.name, 0, sizeof symbol.name);
  name = name.substr(0, std::min(name.find('\0'), sizeof symbol.name));
  std::memcpy(symbol.name, name.data(), name.size());
}

class symbol_converter : v1_decoder_base<v1_symbol_read> {
 public:
  symbol_converter(std::string_view set_file, std::string_view terrain_file, std::string_view unit_file)
      : set_file_(set_file), terrain_file_(terrain_file), unit_file_(unit_file) {}

  v1_symbol_read run() {
    if (set_file_.size() < 3) return stop(v1_notice::file_error, "Could not open V1 set file!");
    // A set-file byte of 8 gives pictures 16 pixels on a side.
    for (int z = 0; z < 3; ++z) size_[z] = 2 * static_cast<unsigned char>(set_file_[static_cast<std::size_t>(z)]);
    if (size_[0] == 0 || size_[1] == 0 || size_[2] == 0)
      return stop(v1_notice::file_error, "The V1 set file gives a symbol size of 0.");
    // The symbol count is taken from the ':' bytes before any record is read.
    terrain_count_ = static_cast<std::int64_t>(std::count(terrain_file_.begin(), terrain_file_.end(), ':'));
    if (terrain_count_ > max_symbol_count) return stop(v1_notice::file_error, "Too many symbols in the V1 terrain symbol file.");
    if (!convert_terrain() || !convert_units()) return std::move(read_);

    symbol_set_state& set = read_.set;
    set.compressed_hexes = 0;
    set.terrain_mask_mode = 1;
    for (int z = 0; z < 3; ++z) {
      set.info[info_terrain_width + z] = read_.terrain[z].width;
      set.info[info_terrain_height + z] = read_.terrain[z].height;
      set.info[info_unit_width + z] = read_.units[z].width;
      set.info[info_unit_height + z] = read_.units[z].height;
      set.info[info_mask_width + z] = read_.masks[z].width;
      set.info[info_mask_height + z] = read_.masks[z].height;
    }
    set.info[info_terrain_count] = static_cast<std::int32_t>(set.terrain.size());
    set.info[info_unit_count] = static_cast<std::int32_t>(set.units.size());
    set.info[info_mask_count] = static_cast<std::int32_t>(set.masks.size());
    // Symbol numbers are one byte after the mark 253, two after 252.
    read_.mark = std::max({set.terrain.size(), set.units.size(), set.masks.size()}) > 255 ? 252 : 253;
    read_.ok = true;
    return std::move(read_);
  }

 private:
  bool convert_terrain() {
    const auto count = static_cast<std::size_t>(terrain_count_);
    // Every symbol's three pictures must be in the file before any strip is made for them.
    std::int64_t pictures = 0;
    // The sum of the three squared sizes is what one symbol needs at least. Sizes 16, 32 and 48
    // give 256 + 1024 + 2304 = 3584 bytes, so 10 symbols need a file of at least 35840 bytes.
    for (int z = 0; z < 3; ++z) pictures += std::int64_t{size_[z]} * size_[z];
    if (static_cast<std::int64_t>(terrain_file_.size()) < terrain_count_ * pictures)
      return fail(v1_notice::file_error, "The V1 terrain symbol file is cut short.");
    for (int z = 0; z < 3; ++z) {
      // Each terrain strip and its mask strip hold all symbols in one row: 10 symbols of size 16
      // make a 160 x 16 strip.
      if (!make_strip(read_.terrain[z], std::int64_t{size_[z]} * terrain_count_, size_[z], budget_))
        return fail(v1_notice::memory_error, "Can not allocate holding block \n\rfor V1 terrain file");
      if (!make_strip(read_.masks[z], std::int64_t{size_[z]} * terrain_count_, size_[z], budget_))
        return fail(v1_notice::memory_error, "Can not allocate holding block \n\rfor V1 mask file");
    }
    read_.set.terrain.assign(count, symbol_struct{});
    read_.set.masks.assign(count, symbol_struct{});
    std::size_t at = 0;
    for (std::size_t n = 0; n < count; ++n) {
      at = terrain_file_.find('{', at);
      if (at == std::string_view::npos) return fail(v1_notice::file_error, "The V1 terrain symbol file is cut short.");
      const std::size_t colon = terrain_file_.find(':', at + 1);
      if (colon == std::string_view::npos) return fail(v1_notice::file_error, "The V1 terrain symbol file is cut short.");
      symbol_struct& symbol = read_.set.terrain[n];
      set_name(symbol, terrain_file_.substr(at + 1, colon - at - 1));
      // Each terrain symbol uses the mask at its own index, since masks are made one per terrain
      // symbol.
      symbol.mask = static_cast<std::int32_t>(n);
      at = colon + 1;
      for (int z = 0; z < 3; ++z) {
        const int size = size_[z];
        const std::size_t picture = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
        // Testing at against the size first keeps the unsigned subtraction from wrapping.
        if (at > terrain_file_.size() || terrain_file_.size() - at < picture) return fail(v1_notice::file_error, "The V1 terrain symbol file is cut short.");
        v1_strip& strip = read_.terrain[z];
        v1_strip& mask = read_.masks[z];
        const std::size_t left = n * static_cast<std::size_t>(size);
        for (int y = 0; y < size; ++y)
          for (int x = 0; x < size; ++x) {
            const auto color = static_cast<unsigned char>(terrain_file_[at + static_cast<std::size_t>(y * size + x)]);
            // For example, symbol 2 at size 16 in a 160-wide strip puts its pixel x 3, y 1 at 1 *
            // 160 + 32 + 3 = 195.
            const std::size_t pixel = static_cast<std::size_t>(y) * static_cast<std::size_t>(strip.width) + left + static_cast<std::size_t>(x);
            strip.pixels[pixel] = v1_color_index(color);
            mask.pixels[pixel] = color == transparent ? mask_shown : 0;
          }
        at += picture + (z < 2 ? 1 : 0);  // a byte not used between the pictures
        set_rect(symbol, z, static_cast<int>(left), size, size);
        set_rect(read_.set.masks[n], z, static_cast<int>(left), size, size);
      }
    }
    return true;
  }

  struct unit_picture {
    std::size_t pixels = 0;  // where its rows begin in the file
    int width = 0, height = 0;
  };

  // The unit file's records: names and pictures, read past their ends only as far as
  // the file goes. A missing '[' or '(' is said at the first unit that lacks one, and
  // reading goes on: a box for each would stop the player once per unit.
  bool read_units(std::vector<std::string_view>& names, std::vector<std::array<unit_picture, 3>>& pictures) {
    std::size_t at = 0;
    const std::string_view file = unit_file_;
    // Reads one byte as unsigned and advances; at the end of the file it fails without moving.
    auto byte = [&](int& value) {
      if (at >= file.size()) return false;
      value = static_cast<unsigned char>(file[at++]);
      return true;
    };
    for (;;) {
      // Running out of '{' or ':' ends the list normally, keeping the units already read.
      at = file.find('{', at);
      if (at == std::string_view::npos) return true;
      const std::size_t colon = file.find(':', at + 1);
      if (colon == std::string_view::npos) return true;
      const std::string_view name = file.substr(at + 1, colon - at - 1);
      at = colon + 1;
      std::array<unit_picture, 3> unit{};
      for (int z = 0; z < 3; ++z) {
        if (z > 0) {
          int mark = 0;
          if (!byte(mark)) return fail(v1_notice::file_error, "The V1 unit symbol file is cut short.");
          // The mark byte is consumed even when it is wrong, so reading stays in step with the
          // picture that follows.
          if (mark != (z == 1 ? '[' : '(') && !mark_missing_said_) {
            read_.notices.push_back({v1_notice::error_box, z == 1 ? "[ not found" : "( not found", "Error loading file"});
            mark_missing_said_ = true;
          }
        }
        int width = 0, height = 0;
        if (!byte(width) || !byte(height)) {
          // A unit whose first measures end the file is no unit.
          if (z == 0) return true;
          return fail(v1_notice::file_error, "The V1 unit symbol file is cut short.");
        }
        const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        // A successful byte read leaves at within the file, so the subtraction cannot wrap.
        if (file.size() - at < bytes) return fail(v1_notice::file_error, "The V1 unit symbol file is cut short.");
        unit[z] = {at, width, height};
        at += bytes;
      }
      // The limit is checked before a unit is added, so at most max_symbol_count units are kept.
      if (names.size() >= static_cast<std::size_t>(max_symbol_count))
        return fail(v1_notice::file_error, "Too many symbols in the V1 unit symbol file.");
      names.push_back(name);
      pictures.push_back(unit);
    }
  }

  bool convert_units() {
    std::vector<std::string_view> names;
    std::vector<std::array<unit_picture, 3>> pictures;
    if (!read_units(names, pictures)) return false;
    // A unit strip is as wide as all its pictures together and as high as the tallest one. Units
    // of 10 x 12 and 14 x 8 make a 24 x 12 strip, and the shorter picture leaves zeros below it.
    for (int z = 0; z < 3; ++z) {
      std::int64_t width = 0;
      int height = 0;
      for (const auto& unit : pictures) {
        width += unit[z].width;
        height = std::max(height, unit[z].height);
      }
      if (!make_strip(read_.units[z], width, height, budget_))
        return fail(v1_notice::memory_error, "Can not allocate holding block \n\rfor V1 units file");
    }
    read_.set.units.assign(names.size(), symbol_struct{});
    // Each zoom level keeps its own left edge, because widths differ between levels.
    int left[3] = {0, 0, 0};
    for (std::size_t n = 0; n < names.size(); ++n) {
      symbol_struct& symbol = read_.set.units[n];
      set_name(symbol, names[n]);
      for (int z = 0; z < 3; ++z) {
        const unit_picture& picture = pictures[n][z];
        v1_strip& strip = read_.units[z];
        for (int y = 0; y < picture.height; ++y)
          for (int x = 0; x < picture.width; ++x)
            strip.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(strip.width) + static_cast<std::size_t>(left[z] + x)] =
                v1_color_index(static_cast<unsigned char>(unit_file_[picture.pixels + static_cast<std::size_t>(y * picture.width + x)]));
        set_rect(symbol, z, left[z], picture.width, picture.height);
        left[z] += picture.width;
      }
    }
    return true;
  }

  std::string_view set_file_, terrain_file_, unit_file_;
  int size_[3] = {0, 0, 0};
  std::int64_t terrain_count_ = 0;
  // The budget covers all nine strips, so a failure can come from whichever strip runs it out.
  std::int64_t budget_ = static_cast<std::int64_t>(v1_strip_limit);
  bool mark_missing_said_ = false;
};

// Writes least significant byte first: 1078 with 4 bytes gives 0x36, 0x04, 0, 0.
void put_le(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

WString v1_set_proposed_name(std::string_view set_file) {
  std::string name;
  // Index 3 skips the three size bytes. Characters that v1_name_char refuses are dropped, not cut
  // at.
  for (std::size_t at = 3; at < set_file.size() && set_file[at] != 0 && name.size() < v1_proposed_name_limit; ++at)
    if (v1_name_char(set_file[at], false)) name += set_file[at];
  return WString(std::move(name));
}

v1_symbol_read convert_v1_symbol_files(std::string_view set_file, std::string_view terrain_file, std::string_view unit_file) {
  return symbol_converter(set_file, terrain_file, unit_file).run();
}

std::string v1_bitmap_bytes(const v1_strip& strip) {
  // The palette written below is game_palette, set to the standard one first.
  set_standard_palette();
  const std::uint32_t row = static_cast<std::uint32_t>(rounded_to_4(strip.width));
  const std::uint32_t height = static_cast<std::uint32_t>(strip.height);
  std::string out;
  // 1078 is the 14-byte file head, the 40-byte info head and 256 four-byte palette entries.
  out.reserve(1078 + row * height);
  out += "BM";
  // This is the file's whole size, then a reserved zero, then the offset of the pixel rows.
  put_le(out, row * height + 1078, 4);
  put_le(out, 0, 4);
  put_le(out, 1078, 4);
  put_le(out, 40, 4);
  put_le(out, static_cast<std::uint32_t>(strip.width), 4);
  // A positive height means the rows are stored bottom-up. After it come 1 plane, 8 bits per
  // pixel, no compression, an image size of 0, the resolution fields, and zero colour counts.
  put_le(out, height, 4);
  put_le(out, 1, 2);
  put_le(out, 8, 2);
  put_le(out, 0, 4);
  put_le(out, 0, 4);
  put_le(out, 640, 4);
  put_le(out, 480, 4);
  put_le(out, 0, 4);
  put_le(out, 0, 4);
  for (const palette_entry& entry : game_palette) {
    out += static_cast<char>(entry.blue);
    out += static_cast<char>(entry.green);
    out += static_cast<char>(entry.red);
    out += '\0';
  }
  // Counting down from height - 1 to 0 writes the strip's top row last, and the
  // test-then-decrement form cannot wrap below 0.
  for (std::uint32_t y = height; y-- > 0;) {
    const std::size_t from = static_cast<std::size_t>(y) * static_cast<std::size_t>(strip.width);
    out.append(reinterpret_cast<const char*>(strip.pixels.data() + from), static_cast<std::size_t>(strip.width));
    // For strips made by make_strip, the width is already a multiple of 4, so this padding is
    // empty.
    out.append(row - static_cast<std::uint32_t>(strip.width), '\0');
  }
  return out;
}
