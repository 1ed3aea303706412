#pragma once
// The side view of a shown line-of-sight check: the ground along the traced path, the
// terrains standing on it, the spotter's and target's marks and the sight line between
// them, with the scale notes, the range and the silhouette finding, and the legend of the
// terrains drawn. Everything comes from the path and the results the check left behind
// (players/los_path.h, players/los_check.h).

#include <array>
#include <cstdint>

#include "platform/wcanvas.h"
#include "platform/wstring.h"

// The terrain symbols drawn in the last cross-section, in order of first appearance;
// -1 marks a free slot.
inline constexpr int los_legend_size = 16;
extern std::array<std::int32_t, los_legend_size> los_legend_terrains;
// Set once a cross-section has been drawn since the program started.
extern std::uint8_t los_legend_drawn;

// The result form's caption: " LOS Results: " with "FAILED.  " or "OK.  ", two blanks,
// then "Past Max Range" or the percentage blocked and "% Blocked".
WString los_result_caption();
// "LOS Range = " and the distance in the game's units (with a hex size) or in cells.
WString los_range_text();

// How the cross-section is laid out in a display frame of a size.
struct los_section_layout {
  int first = 0, end = 0;     // the path entries drawn, first up to end (not included)
  float highest = 0;          // the highest level along the line, terrain and eye heights included
  float scale = 0;            // pixels per elevation level, at most 10
  int column_width = 0;
  int base = 0;               // the y of the ground's base line
  int left = 0;               // the x of the first column
  int spotter = -1, target = -1;  // their entries; -1 when the path lacks it
};
los_section_layout los_cross_section_layout(int width, int height);

// Draws the cross-section into the display canvas (size its frame's) and then the legend
// into the legend canvas, when there is one.
void draw_los_cross_section(WCanvas& display, WSize display_size, WCanvas* legend, WSize legend_size);
void draw_los_legend(WCanvas& legend, WSize size);
