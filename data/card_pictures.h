#pragma once
// The card sets as the board draws them: each slot's card records and pictures, and the
// class whose picture a card shows face down. The card sets are loaded, and the decks and
// hands played, by cards/; the board only reads what is here.

#include <array>
#include <cstdint>
#include <vector>

#include "data/game_data.h"
#include "data/symbol_data.h"
#include "platform/wbitmap.h"

inline constexpr int max_card_sets = 20;

// One card picture of a set: its name (zero-ended when shorter than 25) and its rectangle
// (left, top, right, bottom, both corners included) in the set's bitmap of each zoom level.
struct card_symbol_struct {
  char name[26];
  std::int32_t rect[3][4];
};

// The card sets' pictures; the member initialisers are their start values.
struct card_picture_values {
  std::array<std::vector<card_symbol_struct>, max_card_sets> card_set_symbols;
  std::array<std::array<WBitmap, symbol_zoom_levels>, max_card_sets> card_set_bitmaps;
  std::array<std::int32_t, max_card_sets> deck_back_class = {};
};
extern card_picture_values card_pictures;

// Per card-set slot, its card records with an end record whose name is empty (empty while
// the set is not loaded), and its pictures of the three zoom levels.
constinit inline std::array<std::vector<card_symbol_struct>, max_card_sets>& card_set_symbols =
    card_pictures.card_set_symbols;
constinit inline std::array<std::array<WBitmap, symbol_zoom_levels>, max_card_sets>& card_set_bitmaps =
    card_pictures.card_set_bitmaps;
// Per card-set slot, the class of its card back.
constinit inline std::array<std::int32_t, max_card_sets>& deck_back_class = card_pictures.deck_back_class;

// The card-set slot whose pictures a card of the class shows: the second value kind of a
// card class; -1 for any other class. A card flipped to a class of pieces keeps its card
// mark, but that class's second kind is a value's kind, no slot: read as one, it would
// show the back or a picture of whatever deck the slot holds, or comes to hold later.
inline int card_set_of(const class_struct& c) {
  return is_card(c) && c.value_kinds[1] < max_card_sets ? c.value_kinds[1] : -1;
}
// The class whose picture and name a face-down card of the class shows: the first class
// of its card set. Null for a class of no card set, or a set without its back class.
inline const class_struct* card_back_class(const class_struct& c) {
  const int set = card_set_of(c);
  return set < 0 ? nullptr : class_record(deck_back_class[static_cast<std::size_t>(set)]);
}

// The card-set slot whose back a face-down card of the class shows on the board, and the
// class of that back; -1 and null when it shows none. A card class shows its own set's
// back (card_set_of, card_back_class). A card flipped to a class of pieces has no set of
// its own, yet lies there as a card whose face nobody may see: it shows the back of the
// card class it would be unflipped to (the first flip pair leading to its class), else
// the back of the first card set loaded. Such a back is taken only from a loaded set
// whose back class is a card class of that set, so that a deck made later never lends
// it a back that was not there.
int face_down_card_set(int class_index);
const class_struct* face_down_back_class(int class_index);
// The owner a card lying face down is known by: the owner of the back it shows, else all
// players, as every card class is anybody's. Never the owner of a class of pieces it was
// flipped to: that class is its face, which nobody may see.
int face_down_card_owner(int class_index);

// Every value above back to its start value.
inline void reset_card_pictures() { card_pictures = card_picture_values{}; }
