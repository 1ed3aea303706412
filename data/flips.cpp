/*
 * Counts and prunes flip pairs, working only on the span before the end record, so that record is
 * never moved or erased.
 */
#include "data/flips.h"

#include <algorithm>

std::vector<flip_def_struct> flip_def_array;

std::size_t flip_pair_count() {
  std::size_t n = 0;
  while (n < flip_def_array.size() && flip_def_array[n].from_class != flip_def_end) ++n;
  return n;
}

void remove_class_flip_definitions(std::int32_t class_index) {
  const std::size_t pairs = flip_pair_count();
  const auto first_pair = flip_def_array.begin();
  // remove_if packs the kept pairs to the front of the span; erase then drops the leftover tail up
  // to the end record.
  const auto kept_end = std::remove_if(first_pair, first_pair + static_cast<std::ptrdiff_t>(pairs),
                                       [class_index](const flip_def_struct& d) {
                                         return d.from_class == class_index || d.to_class == class_index;
                                       });
  flip_def_array.erase(kept_end, first_pair + static_cast<std::ptrdiff_t>(pairs));
}
