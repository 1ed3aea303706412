#pragma once
// A facing set record as the facing tests build one.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "data/facing_sets.h"

// A set named `name` with the direction, style, colours and mark sizes given; by default a
// fill of palette entry 17, an outline of 16, and marks of 4, 8 and 12 pixels.
inline facing_set_struct make_set(const char* name, std::uint8_t direction, std::uint8_t style, std::uint8_t fill = 17,
                                  std::uint8_t outline = 16, std::array<std::uint8_t, 3> sizes = {4, 8, 12}) {
  facing_set_struct s{};
  std::memcpy(s.name, name, std::min<std::size_t>(std::strlen(name), sizeof s.name));
  s.direction = direction;
  s.display_style = style;
  s.fill_color = fill;
  s.outline_color = outline;
  for (int z = 0; z < 3; ++z) s.mark_size[z] = sizes[static_cast<std::size_t>(z)];
  return s;
}
