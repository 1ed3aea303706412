#pragma once
// The path of a move (add_move_path_step, undo_move_step and finish_move, declared with
// the rest of play in play/play_services.h): its length, and the reveals made along it.

#include "data/play_lists.h"
#include "players/players_services.h"

// The steps stored in move_path, at most most_move_steps.
int move_path_steps();

// Counts what one auto-reveal check of a moving piece at a step found. A check that
// revealed a piece forbids undoing any step of the path; every reveal record it wrote
// is counted, so that the move record takes all of them behind it.
void count_move_reveals(const move_reveal_result& found);
