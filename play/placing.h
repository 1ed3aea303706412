#pragma once
// Placing pieces: a group of new pieces composed by class and quantity, or pieces picked
// from force pools, put on a cell or into a pool. What is to be placed waits in
// placement_list (data/game_data.h).

#include "platform/wstring.h"

// Places a new group (or pool picks) at a cell, or a new group into the pool `location`.
bool place_pieces_at(int location, bool into_pool);
// reuse: places the group already in placement_list again; else composes one first. The
// list stays for the next call.
bool place_group_at(int location, bool into_pool, bool reuse);
// Moves the pieces of a list of pool picks onto the cell; false when there was no list.
bool place_from_pools_at(int cell);
// Composes the group of the group-placing mode (no location).
bool choose_group_to_place();
// The group-placing prompt in the piece information box: 1 choose a group, 2 another cell
// (shown at once and held a second, so the user sees it before the next click).
void show_placing_prompt(int kind);
// The prompt's text of that kind.
WString placing_prompt_text(int kind);
