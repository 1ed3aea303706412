#pragma once
// Fuzz targets that go past the decoders: the bytes are read as a board file or a saved
// game against a small fixed symbol set, installed as opening a game installs them, put
// through the steps that follow a load, and drawn. They link the whole program (the
// drawing needs the layer's windows and an application object), so they have a replay
// tool of their own (tests/tools/fuzz_replay_install.cpp).
//
// Two fixed sets stand ready, each with its board and overlays: hexes drawn as true
// hexagons (compressed) and square cells. A board names its set in its head, a game names
// its board: the one named "SQUARES" takes the square set, any other the hexagons.

#include <string_view>
#include <vector>

#include "tests/fuzz/fuzz_targets.h"

inline constexpr const char* fuzz_hex_world = "HEXES";
inline constexpr const char* fuzz_square_world = "SQUARES";

// The game the saved-game target opens is FUZZ.OPS in its world's folder, and beside it
// stand the card sets of three slots: FUZZ-C1 whole, with a back and fuzz_card_types cards;
// FUZZ-C2 the same but for its zoom-2 picture, a file of a few dozen bytes declaring 11,000
// by 11,000 pixels; FUZZ-C3 with a card larger than any picture. The last two are refused.
inline constexpr int fuzz_card_sets = 3;
inline constexpr int fuzz_card_types = 3;

// Each board is drawn through the view window at each zoom level, which costs the same
// for any board, and whole at the farthest zoom level when it has at most this many cells.
inline constexpr int fuzz_whole_board_cells = 2500;

// What the last run of a target came to, for the tests that hold the targets to doing
// their work rather than returning early.
struct install_run {
  bool installed = false;     // the file was read and installed
  int pictures_drawn = 0;     // whole-board pictures made
  int views_drawn = 0;        // view windows composed (one per zoom level)
  int replays = 0;            // histories played through and the game put back
  int undone = 0;             // records taken back by undo
  int card_sets = 0;          // card-set slots loaded with their pictures
};

// The board file's road: read as opening a board reads it, the cell sizes set, the
// hexside and hexline lists checked and sorted, the hexline angles straightened when
// asked, then drawn. Every box is answered Yes; a board save asked for fails at once.
install_run fuzz_board_install(std::string_view bytes);
// The saved game's road: read and installed on the fixed board its name picks, the card
// sets beside it linked, the cells' piece counts made, the unit symbols of an old game renumbered by
// the set's .SDX, then drawn with its pieces.
install_run fuzz_game_install(std::string_view bytes);
// A history played on the fixture game over the hexes' board: the whole of it applied
// unseen as replay's fast run applies it, the game put back (which must leave it as it
// was), then its records undone from the last as far as undo takes them: no undo may leave
// an end record before the piece count, nor a cell or pool whose count is not the number of
// pieces its records put there. installed: the history walks whole.
install_run fuzz_history_play(std::string_view bytes);

// The three above by the name of their fuzz targets.
using fuzz_install_target = named_fuzz_target<install_run>;
const std::vector<fuzz_install_target>& fuzz_install_targets();
