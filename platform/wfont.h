#pragma once
// Fonts named by descriptor texts of size, face and style: "8.MS Sans Serif",
// "10.MS Sans Serif.Bold", "System.Bold". Faces that Linux lacks map to metric-compatible
// ones at the same size and style.

#include "platform/wevents.h"
#include "platform/wstring.h"

struct WFontSpec {
  int points = 8;
  WString face = "MS Sans Serif";
  bool bold = false, semibold = false, italic = false, underline = false;

  // Reads a descriptor; a missing or unreadable size gives the system size (10 points).
  static WFontSpec parse(const WString& descriptor);
  // The installed family the face is drawn with.
  WString family() const;
  // Character height in pixels at 96 dots per inch, as a point size maps on screen.
  int pixel_size() const;
};

// The dialog base units of a font: the average width of the letters A-Z and a-z
// (rounded) and the font's height. A dialog unit is a quarter of the width and an
// eighth of the height.
WSize dialog_base_units(const WString& font_descriptor);
