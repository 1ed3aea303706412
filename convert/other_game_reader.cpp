// The other game is read by the saved game's own decoder, which keeps only the blocks it
// read whole: a damaged block never leaves half a buffer behind, and what the file holds
// after the piece value names does not matter to an import.
#include "convert/other_game_reader.h"

#include "files/binary_encoding.h"
#include "files/saved_game.h"

namespace {

const char* import_label(int block) {
  switch (block) {
    case block_head: return "MAP NAME";
    case block_turn: return "GAME TURN";
    case block_classes: return "TEMP CLASSES";
    case block_class_values: return "TEMP CLASS VALS";
    case block_pieces: return "PIECES";
    default: return "PIECE VALS";
  }
}

}  // namespace

other_game_read read_other_game(std::string_view bytes) {
  other_game_read read;
  if (!bytes.empty() && static_cast<unsigned char>(bytes[0]) != file_mark) {
    read.version_1 = true;
    return read;
  }
  saved_game_contents game;
  std::vector<game_read_report> reports;
  if (!bytes.empty()) decode_game_file(bytes, 0, game, reports);
  else game.blocks_read = 0;
  read.classes_loaded = game.blocks_read >= block_classes;
  read.pieces_loaded = game.blocks_read >= block_pieces;
  if (read.classes_loaded) read.classes = std::move(game.classes);
  if (read.pieces_loaded) read.pieces = std::move(game.pieces);
  if (game.blocks_read < block_piece_values) {
    const int failed = game.blocks_read + 1;
    read.damaged_section = import_label(failed);
    for (const game_read_report& report : reports)
      if (report.kind == game_read_report::memory_error) read.out_of_memory = true;
    // Only the two buffers can run out of memory here.
    if (read.out_of_memory) read.damaged_section = failed <= block_classes ? "TEMP CLASSES" : "PIECES";
  }
  return read;
}
