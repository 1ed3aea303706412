#pragma once
// The fixed table of 256 colours. Colours in the game files and editors are
// indexes into it, so an index means the same colour in every file and on
// every machine.

#include <cstdint>

struct palette_entry {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  friend bool operator==(const palette_entry&, const palette_entry&) = default;
};

// The program's colour table; filled by set_standard_palette.
extern palette_entry game_palette[256];

// Fills game_palette: 28 named colours (0-27), eighteen greys (28-45) and a
// 6 x 6 x 6 colour cube without its six greys (46-255).
void set_standard_palette();
