#include "play/placing.h"

// Not built yet: nothing is placed.
bool place_pieces_at(int, bool) { return false; }
bool place_group_at(int, bool, bool) { return false; }
bool place_from_pools_at(int) { return false; }
bool choose_group_to_place() { return true; }
void show_placing_prompt(int) {}
