/*
 * Holds the one play_list_values object that move_path, moving_pieces and both combat lists refer
 * into.
 */
#include "data/play_lists.h"

play_list_values play_lists;
