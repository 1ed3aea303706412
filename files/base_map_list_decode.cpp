// The base-map list's reader on bytes alone: it needs nothing of the windows, so it sits
// in the model library with the other file readers and can be fuzzed there.
#include <cstring>

#include "files/base_map_list.h"
#include "files/byte_cursor.h"

namespace {

constexpr std::size_t least_record = 1 + 6 * 4;  // an empty name and the six longs

}  // namespace

base_map_list_read decode_base_map_list(std::string_view bytes, std::vector<base_maps_struct>& list) {
  list.clear();
  byte_cursor in(bytes);
  const int first = in.byte();
  const int second = in.byte();
  if (!in.ok()) return base_map_list_read::damaged;
  const std::size_t count = static_cast<std::size_t>(first) * 200 + static_cast<std::size_t>(second);
  if (count == 0) return base_map_list_read::empty;
  // Second bytes of 200 and more are not written, but they read as counted.
  if (in.remaining() < count * least_record) return base_map_list_read::damaged;

  list.resize(count + 1);
  for (std::size_t i = 0; i < count; ++i) {
    base_maps_struct& base = list[i];
    // A name cut short by the end of the file is an empty view that points nowhere.
    copy_text_field(base.name, in.text(max_base_map_name));
    for (int z = 0; z < 3; ++z) {
      base.x[z] = static_cast<float>(in.num4());
      base.y[z] = static_cast<float>(in.num4());
    }
  }
  if (!in.ok()) {
    list.clear();
    return base_map_list_read::damaged;
  }
  std::memset(list.back().name, 0, sizeof list.back().name);
  return base_map_list_read::read;
}
