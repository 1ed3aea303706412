// What the logged-on player may see of a piece.
//
// Not built yet: every piece is fully visible to everyone.
#include "data/game_data.h"
#include "players/players_services.h"

int piece_visibility(int) { return 3; }

int displayed_symbol(int piece) {
  if (piece < 0 || piece >= static_cast<int>(piece_array.size())) return 30001;
  int c = piece_array[piece].class_index;
  if (c < 0 || c >= static_cast<int>(class_array.size())) return 30001;
  int symbol = class_array[c].symbol;
  return symbol == class_free ? 0 : symbol;
}

int pooled_piece_visibility(int) { return 3; }
