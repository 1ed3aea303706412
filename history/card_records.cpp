// The history records of card actions.
//
// Not built yet: they record nothing.
#include "history/recorders.h"

void record_board_card_removed(int, int, int, int) {}
void record_board_card_flipped(int, int, int) {}
void record_deck_card_played(int, int, int, int) {}
void record_hand_card_played(int, int, int, int) {}
