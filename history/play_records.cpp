// The history records of play actions.
//
// Not built yet: they record nothing.
#include "history/recorders.h"

void record_piece_removed(int, int, int, int) {}
void record_piece_order_change(int, int) {}
