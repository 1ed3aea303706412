#pragma once
// Classes and pieces of another game appended to the current one. Only what this game can
// hold comes across: the source's card classes and cards, its pieces in pools, decks or
// hands (whose pools this game does not have) and its pieces on cells past this board are
// left out and counted. A class comes into what this game can hold as a class of the
// text import does: a symbol past this game's set becomes 0 (a hidden symbol none), an
// owner naming no player all players and a facing set it lacks none.

#include <vector>

#include "data/game_data.h"

enum class class_symbols { not_imported, reset, keep, start_at };
enum class class_links { not_imported, reset, keep, convert };

struct game_import_options {
  class_symbols symbols = class_symbols::keep;
  int symbol_start = 0;  // for start_at
  class_links links = class_links::convert;
};

struct game_import_summary {
  int classes = 0, pieces = 0;          // imported
  int card_classes = 0, cards = 0;      // left out
  int pooled = 0, beyond_board = 0;     // pieces left out
  int corrected = 0;                    // symbols, owners and facing sets set to what the game holds
  bool refused = false;                 // add_class or add_piece refused: the import stopped there
};

// The source buffers end with their end records; either may be empty (not loaded). A
// converted link names the index the piece's class received; a piece whose class was not
// imported (or, with no class imported at all, every piece) links to class 0.
game_import_summary import_other_game(const std::vector<class_struct>& classes, const std::vector<piece_struct>& pieces,
                                      const game_import_options& options);

// The "Import Completed." text for what was left out or corrected; empty when nothing was.
WString game_import_notes(const game_import_summary& summary);
