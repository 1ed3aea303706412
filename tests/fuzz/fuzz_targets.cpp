#include "tests/fuzz/fuzz_targets.h"

#include <vector>

#include "files/board_file.h"
#include "files/saved_game.h"
#include "files/symbol_set.h"

namespace {

// A board or game is read against its symbol set's terrain count; the last byte of the
// input picks one, so the fuzzer explores both sides of that limit.
int terrain_count_for(std::string_view bytes) { return bytes.empty() ? 4 : 1 + static_cast<unsigned char>(bytes.back()) % 64; }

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
