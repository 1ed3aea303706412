#pragma once
// The main window's interaction state: what a click on the map does now. Its codes are
// named here, once, for every room that reads or sets the state, so that a code means
// the same in each. The main window keeps the state and lends it to the rooms below it
// through the one link beneath.

#include <cstdint>

enum interaction_state_code : std::int32_t {
  normal = 0,             // a click opens the pieces (or the cards) of the cell
  zoom_in = 1,            // a click zooms in there, then the state before comes back
  moving = 2,             // a click adds a step to the path of moving_pieces
  combat_pick = 3,        // clicks pick attackers and defenders
  placing_group = 4,      // a click places the chosen group of new pieces
  undo_preview = 5,       // the last action is shown before it is undone
  pool_placing = 6,       // a click places the pieces picked from the pools
  los_spotter = 7,        // a click picks the spotter of a line-of-sight check
  area_los = 8,           // a click runs an area line-of-sight check from the cell
  los_target = 9,         // a click picks the target and runs the check
  deck_card_placing = 10,  // a click puts the card taken from a deck on the cell
  hand_card_placing = 11,  // a click puts the card taken from a hand on the cell
  // The replay shows a recorded piece: the board marks moving_pieces, and neither a path
  // nor a combat nor a line of sight. No click of the map belongs to it.
  replay_marking = 12,
};

// The main window links its state while it exists (null unlinks it). The rooms below it
// reach the state through the link: null while no main window lends one, as when a room
// runs alone (its tests, the tools).
void link_interaction_state(interaction_state_code* state);
interaction_state_code* linked_interaction_state();
// The linked state as it stands; normal while none is linked.
interaction_state_code interaction_state_now();
