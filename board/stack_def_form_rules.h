#pragma once
// What the stack-definition forms decide, apart from their controls: which definitions a
// stack symbol has, the texts the forms list them by, the duplicate warnings of a save,
// the removal and swapping of definitions, and how far the reorder list scrolls.

#include <cstdint>
#include <vector>

#include "board/stack_defs.h"
#include "platform/wstring.h"

// The unit symbols a form can list: the set's count, as far as its records go.
int listed_unit_symbol_count();

// The name of a unit symbol; "Symbol N (not loaded)" for a number outside the loaded set.
WString stack_symbol_name(std::int32_t symbol);
// The name of a class; "Unknown Class" for an index that names no class record.
WString stack_class_name(std::int32_t class_index);
// "All Players" for 200, else the player's name.
WString stack_owner_name(std::int32_t owner);

// The table indexes of the definitions of one stack symbol, in table order.
std::vector<int> stack_definitions_of(std::int32_t symbol);

// A picker entry: "Tank:  Armor Required  (2-3-4) (All Players)".
WString stack_pick_entry_text(const stack_def_struct& def);
// A row of the reorder list: "Tank     [REQ: Armor]    2/3/4   (All Players)".
WString stack_reorder_row_text(const stack_def_struct& def);

// What the duplicate test of a save finds first, walking the definitions in table order
// and leaving out `replaced` (the definition the save overwrites; -1 for a new one).
enum class stack_duplicate { none, required_class, player_default };
stack_duplicate find_stack_duplicate(const stack_def_struct& candidate, int replaced);

// Removes the definitions at the indexes from the table; the others keep their order.
void remove_stack_definitions(const std::vector<int>& indexes);
// Swaps two definitions, every field.
void swap_stack_definitions(int a, int b);

