#pragma once
// The class lists: the rows of the class picker and the plain list of class names that
// other forms show, each with the map from a class to the row it stands at. The map of
// the list built last is kept, so that a form can turn a row of its list back into a
// class with class_row_of.
//
// The rows are ordered by one sort of the listed classes, never by inserting one row at
// a time, so a game with the most classes lists them at once.

#include <cstdint>
#include <vector>

#include "platform/wstring.h"

struct class_struct;

// Which classes the picker lists, and whether it sorts them.
struct class_picker_filter {
  bool pieces = true;  // piece classes with a symbol of the loaded set
  bool cards = false;  // card classes whose symbol lies in their deck's card set
  bool sorted = false; // by the whole row text, ignoring case; else in class order
};

// The picker's rows for the filter, in list order. A piece class row: the name, its
// owner ("  All Players" or "  " and the player) and "   (" its values ")"; a card class
// row: the name, "   (Card)" and who knows it. Rebuilds the row map.
std::vector<WString> class_picker_rows(const class_picker_filter& filter);

// The names of the classes whose symbol is below the symbol set's count (piece and card
// classes alike; "Not Named" for an empty name), sorted by plain character codes (every
// upper-case letter before every lower-case one, equal names in class order) when the
// user sorts class lists, else in class order. Rebuilds the row map; returns `list`.
WArray<WString>& class_name_list(WArray<WString>& list);

// Puts listed classes and their row texts into the order a sorted class list shows them:
// by the whole row text, ignoring case, equal texts in class order. For forms that make
// rows of their own; it leaves the row map alone.
void sort_class_rows(std::vector<int>& classes, std::vector<WString>& texts);

// The class at a row of the list built last; -1 when no class stands there or no list
// is built.
std::int32_t class_row_of(int row);
// The row of a class in the list built last; -1 when that list does not show it.
std::int32_t class_row_in_list(int class_index);
// One entry per class record of the list built last (-1 for a class not listed); empty
// when no list is built.
const std::vector<std::int32_t>& class_row_map();
// Forgets the list built last.
void free_class_row_map();

// Whether a class has a display symbol of the loaded set (below the set's count, not a
// free slot).
bool class_symbol_valid(int class_index);
// Whether a class record is in use and of pieces; in use and of cards.
bool in_use_piece_class(const class_struct& c);
bool in_use_card_class(const class_struct& c);
