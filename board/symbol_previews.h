#pragma once
// Previews of piece symbols for the forms' picture boxes: one symbol scaled to fit the box
// and centred in it, in a new bitmap of the box's size on a plain background. The form
// then shows the bitmap. Every memory bitmap here is compatible with every window, so no
// canvas is needed to make one.
//
// A unit symbol is drawn from the zoom level whose picture is the largest that still fits
// (or the smallest when none fits) and stretched, keeping its proportions, until it fills
// the box's shorter side. A card class's symbol comes from its deck's card set.

#include <cstdint>

#include "platform/wcolor.h"
#include "platform/wevents.h"

class WBitmap;

// Where a symbol of the given size per zoom level goes in a box: the zoom level drawn
// from and the rectangle it is stretched into. Sizes of 0 or less fit no box.
struct symbol_preview_fit {
  int zoom;
  WRect to;
  friend bool operator==(const symbol_preview_fit&, const symbol_preview_fit&) = default;
};
symbol_preview_fit fit_symbol_preview(const WSize (&symbol_sizes)[3], WSize box);

// The display symbol of a class in a new bitmap of the box's size, on the forms'
// background colour; a class index below 0 (or naming no class) gives the plain
// background. False, leaving `out` empty, when no bitmap of that size can be made.
bool draw_class_preview(WBitmap& out, std::int32_t class_index, WSize box);
// The same on a given background colour.
bool draw_class_preview_colored(WBitmap& out, std::int32_t class_index, WSize box, WColor background);
// The same for a unit symbol given by number; a number outside the loaded set gives the
// plain background.
bool draw_symbol_preview(WBitmap& out, std::int32_t symbol, WSize box, WColor background);

// A terrain symbol as the board draws it, from the largest zoom level whose symbol fits
// the box, enlarged by the largest whole factor that still fits and centred, on the
// background colour; a number outside the loaded set gives the plain background.
bool draw_terrain_preview(WBitmap& out, std::int32_t symbol, WSize box, WColor background);

// 1 when a card class's display symbol lies within its deck's loaded card set, else 0.
// A deck whose card set is not loaded is reported to the user.
int card_symbol_loaded(std::int32_t class_index);
