#pragma once
// What the logged-on player may see of a piece. The board drawing, the information boxes,
// the lists and the replay all ask here; the rule reads only the game's records (pieces,
// classes, pools, players and alliances), so it lives with them.

#include "data/players.h"

// The level (data/game_data.h): visible_all, visible_class (its class only), visible_symbol
// (a hidden or default symbol) or visible_nothing.
// A unit piece in a force pool gets what pooled_piece_visibility gives, whatever its own
// hidden state. A free record gets visible_nothing from both.
int piece_visibility(int piece);
// displayed_symbol for a piece that takes no place: no record, no class, or an owner
// without a default stack symbol standing in for a hidden one.
inline constexpr std::int32_t no_piece_symbol = 30001;
// The unit symbol the logged-on player sees for the piece; no_piece_symbol none.
int displayed_symbol(int piece);
// visible_all when the logged-on player may identify a pooled piece, else visible_nothing.
int pooled_piece_visibility(int piece);
