/*
 * Turns the base-map list beside the current board into bytes and back into base_map_array. The
 * list's path and each bitmap's path are derived from file names. read_base_map_list reads the
 * file, hands its bytes to decode_base_map_list and reports each failure itself.
 * write_base_map_list encodes the whole array and saves it through save_file_safely.
 */
#include "files/base_map_list.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "files/binary_encoding.h"
#include "data/current_files.h"
#include "files/file_bytes.h"
#include "platform/files.h"
#include "ui/message_boxes.h"

namespace {

// A list of the most overlays with the longest names stays far below this.
constexpr std::size_t largest_list_file = std::size_t{16} << 20;

std::size_t name_length(const char (&name)[200]) {
  // Searches only the first max_base_map_name (199) bytes, so a name with no zero counts as 199
  // long and the 200th byte is never read.
  return static_cast<std::size_t>(std::find(name, name + max_base_map_name, '\0') - name);
}

std::int64_t stored_placement(float value) {
  if (!(value > 0)) return 0;  // NaN and negatives alike
  // Values at or above the encoding's largest are stored as that largest, so llround only sees
  // values in range; for example, 12.5 is stored as 13.
  if (value >= static_cast<float>(max_base250_long)) return max_base250_long;
  return std::llround(value);
}

}  // namespace

WFilePath base_map_list_path(const WFilePath& board_file) {
  WFilePath list = board_file;
  // For example, BOARD.MAP gives BOARD.SML.
  list.set_extension(".SML");
  return list;
}

WFilePath base_map_bitmap_path(const char (&name)[200], int zoom) {
  // The name less its extension; a name without one is kept whole.
  WFilePath stem(WString(name, name_length(name)));
  stem.set_extension("");
  // For example, zoom 0 of "river.bmp" gives "river-L1.BMP".
  return WFilePath(stem.text() + WString::format("-L%d.BMP", zoom + 1));
}

std::string base_map_list_bytes(const std::vector<base_maps_struct>& list) {
  // Counting stops at the first empty name, at the end of the list or at max_base_maps, whichever
  // comes first, so the count always fits the two count bytes.
  std::size_t count = 0;
  while (count < list.size() && count < static_cast<std::size_t>(max_base_maps) && list[count].name[0] != 0) ++count;
  std::string out;
  out.reserve(2 + count * (max_base_map_name + 24));
  // The count as two bytes: 450 overlays are written as 2 and 50; the most, 51,199, as 255 and
  // 199.
  put_byte(out, static_cast<int>(count / 200));
  put_byte(out, static_cast<int>(count % 200));
  for (std::size_t i = 0; i < count; ++i) {
    const base_maps_struct& base = list[i];
    // Bound 199: a shorter name is followed by a zero byte, while a 199-byte name is written
    // without one.
    put_text(out, std::string_view(base.name, name_length(base.name)), max_base_map_name);
    for (int z = 0; z < 3; ++z) {
      // x and y alternate within each zoom level, the order the decoder reads them back in.
      put_long(out, stored_placement(base.x[z]));
      put_long(out, stored_placement(base.y[z]));
    }
  }
  return out;
}

// decode_base_map_list is in base_map_list_decode.cpp, with the model's readers.

base_map_list_read read_base_map_list() {
  // Written on a system that ignores case: "board.sml" is the list of "BOARD.MAP".
  const WFilePath path = wfile::resolve_existing(base_map_list_path(map_file_path));
  // A missing list is no error and leaves base_map_array as it was.
  if (!wfile::exists(path)) return base_map_list_read::missing;
  // At most largest_list_file bytes are read; a read that fails is reported and returns
  // unreadable.
  const std::optional<std::string> data = read_file_head(path, largest_list_file);
  if (!data) {
    report_map_file_error("Error Opening File: Could not open base map file ('.sml')");
    return base_map_list_read::unreadable;
  }
  std::vector<base_maps_struct> list;
  const base_map_list_read outcome = decode_base_map_list(*data, list);
  if (outcome == base_map_list_read::empty) {
    show_info_box("Base Map Warning", "Number of bitmaps equals zero.  Loading aborted.");
  } else if (outcome == base_map_list_read::damaged) {
    report_map_file_error("Error Reading File: base map file ('.sml') is damaged or incomplete");
  } else {
    base_map_array = std::move(list);
  }
  return outcome;
}

bool write_base_map_list() {
  return save_file_safely(base_map_list_path(map_file_path), base_map_list_bytes(base_map_array));
}
