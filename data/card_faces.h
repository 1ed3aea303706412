#pragma once
// A card's face: what a card piece keeps in its hidden byte. The board drawing, the
// history and the card windows read it.

#include <cstdint>

// Face up; face down as a hand's owner alone sees it; face down.
inline constexpr std::uint8_t card_face_up = 0;
inline constexpr std::uint8_t card_face_owner = 1;
inline constexpr std::uint8_t card_face_down = 2;

// Whether a card's face byte shows its back (face down to anyone): the deck's back is drawn.
constexpr bool card_shows_back(int face) { return face != card_face_up; }
