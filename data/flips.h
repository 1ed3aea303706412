#pragma once
// The game's flip definitions: the class a piece of one class turns into when flipped.

#include <cstddef>
#include <cstdint>
#include <vector>

// One flip definition: the class and the class its pieces flip to; 30000 ends the array.
struct flip_def_struct {
  std::int32_t from_class;
  std::int32_t to_class;
};

extern std::vector<flip_def_struct> flip_def_array;

inline constexpr std::int32_t flip_def_end = 30000;  // parent of the table's end record

// The pairs before the end record; an empty table (none loaded yet) has none. A table
// read from a file without its end record ends with the array.
std::size_t flip_pair_count();
// Removes every pair that names the class on either side; the others keep their order.
void remove_class_flip_definitions(std::int32_t class_index);
