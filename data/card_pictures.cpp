#include "data/card_pictures.h"

#include <cstddef>

#include "data/flips.h"

card_picture_values card_pictures;

namespace {

// A loaded set whose back class is a card class of that very set: a back a card of no
// set of its own may show.
bool lends_its_back(int set) {
  if (set < 0 || set >= max_card_sets || card_set_symbols[static_cast<std::size_t>(set)].empty()) return false;
  const class_struct* back = class_record(deck_back_class[static_cast<std::size_t>(set)]);
  return back != nullptr && card_set_of(*back) == set;
}

}  // namespace

int face_down_card_set(int class_index) {
  if (!class_in_game(class_index)) return -1;
  const class_struct& c = class_array[static_cast<std::size_t>(class_index)];
  if (is_card(c)) return card_set_of(c);
  // The class its cards would be unflipped to, as the first pair leading to it names it.
  const std::size_t pairs = flip_pair_count();
  for (std::size_t i = 0; i < pairs; ++i) {
    if (flip_def_array[i].to_class != class_index) continue;
    const class_struct* parent = class_in_game(flip_def_array[i].from_class) ? class_record(flip_def_array[i].from_class) : nullptr;
    if (parent != nullptr && lends_its_back(card_set_of(*parent))) return card_set_of(*parent);
    break;
  }
  for (int set = 0; set < max_card_sets; ++set)
    if (lends_its_back(set)) return set;
  return -1;
}

const class_struct* face_down_back_class(int class_index) {
  const int set = face_down_card_set(class_index);
  return set < 0 ? nullptr : class_record(deck_back_class[static_cast<std::size_t>(set)]);
}

int face_down_card_owner(int class_index) {
  const class_struct* back = face_down_back_class(class_index);
  return back != nullptr ? back->owner : owner_all_players;
}
