#pragma once
// The recorders: each action of play, the editors and the cards appends its record to the
// action history.
//
// Not built yet: they record nothing.

void record_piece_removed(int piece, int former_cell, int how, int pool);
void record_piece_order_change(int from, int to);
void record_board_card_removed(int pool, int card, int cell_left, int face);
void record_board_card_flipped(int card, int old_face, int new_face);
void record_deck_card_played(int deck, int card, int cell, int face_up);
void record_hand_card_played(int hand, int card, int cell, int face_up);
