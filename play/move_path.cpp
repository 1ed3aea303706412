// Moving pieces along a path of clicked cells.
//
// Not built yet: a move's steps and its end change nothing.
#include "play/play_services.h"

void add_move_path_step() {}
void undo_move_step() {}
void finish_move() {}
