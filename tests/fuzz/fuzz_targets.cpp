#include "tests/fuzz/fuzz_targets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/base_map_list.h"
#include "files/board_file.h"
#include "files/saved_game.h"
#include "files/symbol_set.h"
#include "files/symbol_set_file.h"
#include "history/history_walk.h"

namespace {

// A board or game is read against its symbol set's terrain count; the last byte of the
// input picks one, so the fuzzer explores both sides of that limit.
int terrain_count_for(std::string_view bytes) { return bytes.empty() ? 4 : 1 + static_cast<unsigned char>(bytes.back()) % 64; }

// A walk that breaks its own rules is a fault however it got there: abort, so that the
// fuzzer keeps the input and the replay of the corpus fails.
void require(bool holds, const char* rule, const char* reader = "history walk") {
  if (holds) return;
  std::fprintf(stderr, "%s: %s\n", reader, rule);
  std::abort();
}

}  // namespace

void fuzz_symbol_set(std::string_view bytes) {
  symbol_set_state set;
  parse_symbol_set_file(bytes, set);
}

void fuzz_board_file(std::string_view bytes) {
  board_file_contents board;
  std::vector<board_read_report> reports;
  decode_board_file(bytes, terrain_count_for(bytes), board, reports);
}

void fuzz_saved_game(std::string_view bytes) {
  saved_game_contents game;
  std::vector<game_read_report> reports;
  decode_game_file(bytes, terrain_count_for(bytes), game, reports);
}

void fuzz_history(std::string_view bytes) {
  const history_bytes stream(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  history_walker walk(stream);
  require(walk.first_record() <= stream.size(), "the header ends within the stream");
  history_record record;
  std::size_t expected = walk.first_record(), records = 0;
  while (walk.next(record)) {
    ++records;
    require(record.mark == expected, "each record starts where the one before ended");
    require(stream[record.mark] == history_record_mark && record.code <= history_last_code, "a record is a mark and a code");
    require(record.payload == record.mark + 2 && record.end() <= stream.size(), "a payload lies inside the stream");
    require(walk.position() == record.end(), "the walk stands after the record");
    expected = record.end();
  }
  require(!walk.next(record), "a stopped walk stays stopped");
  require(walk.position() <= stream.size(), "the walk stops inside the stream");
  if (walk.at_end())
    require(walk.position() + 1 == stream.size() && stream.back() == history_end_mark, "a whole stream ends at its last byte");

  // The check of a whole stream, as the saved game's reader makes it, agrees with the walk.
  const history_check check = check_history(stream);
  require(check.fault == walk.fault() && check.at == walk.position() && check.records == records,
          "the whole-stream check agrees with the walk");
}

void fuzz_sdx(std::string_view bytes) {
  // The last two bytes are the set's terrain and unit counts; the rest is the text, cut
  // where the loader stops reading.
  if (bytes.size() < 2) return;
  const int terrain_count = static_cast<unsigned char>(bytes[bytes.size() - 2]) % 64;
  const int unit_count = static_cast<unsigned char>(bytes.back());
  std::string_view text = bytes.substr(0, bytes.size() - 2);
  text = text.substr(0, std::min(text.size(), sdx_read_limit(terrain_count, unit_count)));

  const sdx_unit_order order = read_sdx_unit_order(text, terrain_count, unit_count);
  const char* const reader = "sdx order";
  if (order.ok) {
    require(order.order.size() == static_cast<std::size_t>(unit_count), "an order places every unit", reader);
    for (int old : order.order) require(old >= 0 && old < unit_count, "an order names only units of the set", reader);
  } else {
    require(order.order.empty(), "a refused order is empty", reader);
    require(order.bad_position >= 0 && order.bad_position < unit_count, "the bad position is a unit position", reader);
    require(order.bad_number < 1 || order.bad_number > unit_count, "the bad number names no unit", reader);
  }

  const std::vector<int> renumbering = read_sdx_renumbering(text, terrain_count, unit_count);
  require(renumbering.size() == static_cast<std::size_t>(unit_count), "a renumbering covers every unit", "sdx renumbering");
  for (int now : renumbering)
    require(now >= -1 && now < unit_count, "a unit is renumbered to a unit position or not at all", "sdx renumbering");
}

void fuzz_base_map_list(std::string_view bytes) {
  std::vector<base_maps_struct> list;
  const base_map_list_read outcome = decode_base_map_list(bytes, list);
  const char* const reader = "base-map list";
  if (outcome != base_map_list_read::read) {
    require(list.empty(), "a list not read holds nothing", reader);
    return;
  }
  require(list.size() >= 2 && list.size() - 1 <= 255 * 200 + 255,
          "a list read holds its count and the end record", reader);
  require(list.back().name[0] == 0, "the list ends with an empty name", reader);
  for (const base_maps_struct& base : list) {
    require(std::memchr(base.name, 0, sizeof base.name) != nullptr, "every name ends inside its field", reader);
    for (int z = 0; z < 3; ++z) require(base.x[z] >= 0 && base.y[z] >= 0, "a placement is never negative", reader);
  }
}
