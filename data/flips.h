#pragma once
// The game's flip definitions: the class a piece of one class turns into when flipped.

#include <cstdint>
#include <vector>

// One flip definition: the class and the class its pieces flip to; 30000 ends the array.
struct flip_def_struct {
  std::int32_t from_class;
  std::int32_t to_class;
};

extern std::vector<flip_def_struct> flip_def_array;
