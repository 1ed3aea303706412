#include "tests/fuzz/fuzz_targets.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "files/board_file.h"
#include "files/saved_game.h"
#include "files/symbol_set.h"
#include "history/history_walk.h"

namespace {

// A board or game is read against its symbol set's terrain count; the last byte of the
// input picks one, so the fuzzer explores both sides of that limit.
int terrain_count_for(std::string_view bytes) { return bytes.empty() ? 4 : 1 + static_cast<unsigned char>(bytes.back()) % 64; }

// A walk that breaks its own rules is a fault however it got there: abort, so that the
// fuzzer keeps the input and the replay of the corpus fails.
void require(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "history walk: %s\n", rule);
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
