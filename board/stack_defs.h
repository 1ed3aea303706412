#pragma once
// The game's stack definitions: when a cell holds more pieces than its drawing layout
// has room for, the surplus is drawn as one stack symbol, chosen from this table. The
// table (stack_def_array, stack_def_struct in data/stack_defs.h) is kept in priority
// order and ended by a record whose stack symbol is stack_def_end; a definition is known
// by its position in it.

#include <cstdint>
#include <span>

#include "board/board_state.h"
#include "data/stack_defs.h"

class WWindow;

inline constexpr std::int32_t stack_owner_all = 200;       // the definition is for every player

// The number of definitions before the end record (or before the table's end when a
// damaged table has no end record).
int stack_definition_count();

// The stack symbol for the first n + 1 entries of drawn_pieces (the pieces a cell's
// stack symbol stands for), or -1 when no definition applies or n is below 1. Reads the
// table, the piece and class arrays and zoom_level; changes nothing.
std::int32_t stack_symbol_for(int n);
// The same for the first n + 1 of the given entries, drawn_pieces left alone.
std::int32_t stack_symbol_for(int n, std::span<const drawn_piece_entry> entries);

// Makes room for one more definition behind the last one and ends the table behind it.
// The index of the new record, which the caller fills (until then it reads as an end
// record); -1 after the "Allocation Failure" box, owned by `form`, with the table as it
// was.
std::int32_t grow_stack_definitions(WWindow* form);
