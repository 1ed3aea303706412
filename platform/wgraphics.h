#pragma once
// Drawing tools: pens, brushes, raster operations, text alignment, and cursors.

#include "platform/wbitmap.h"
#include "platform/wcolor.h"
#include "platform/wevents.h"

class WWindow;

enum class WPenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null };

// A pen as lines and outlines are drawn with; a width of 0 or 1 is one pixel. The dashed
// styles exist only one pixel wide: a dashed pen of a greater width draws solid, as on
// the system the game files come from. One-pixel lines leave out their last point;
// wider ones have round ends.
struct WPen {
  WColor color{0, 0, 0};
  int width = 1;
  WPenStyle style = WPenStyle::Solid;

  constexpr WPen() = default;
  constexpr WPen(WColor c, int w = 1, WPenStyle s = WPenStyle::Solid) : color(c), width(w), style(s) {}
  static constexpr WPen none() { return WPen(WColor(0, 0, 0), 0, WPenStyle::Null); }
  bool draws() const { return style != WPenStyle::Null; }
  friend bool operator==(const WPen&, const WPen&) = default;
};

// A brush fills the inside of rectangles, polygons and ellipses; a null brush leaves it.
struct WBrush {
  WColor color{255, 255, 255};
  bool null = false;

  constexpr WBrush() = default;
  constexpr WBrush(WColor c) : color(c) {}
  static constexpr WBrush none() {
    WBrush b;
    b.null = true;
    return b;
  }
  friend bool operator==(const WBrush&, const WBrush&) = default;
};

// How a block copy combines the source with what is there: Copy replaces it, And and Or
// combine the two bit for bit (a mask is ANDed on, then its symbol ORed), Invert turns
// the destination into its opposite and ignores the source.
enum class WRasterOp { Copy, And, Or, Invert };

// Alignment of text in a box: one horizontal and one vertical flag, and AlignWordWrap for
// text that takes several lines (broken at its line feeds and between words).
enum WTextAlign : unsigned {
  AlignLeft = 0,
  AlignCenter = 1,
  AlignRight = 2,
  AlignTop = 0,
  AlignVCenter = 4,
  AlignBottom = 8,
  AlignWordWrap = 16,
};

// A mouse cursor: the system's arrow and wait cursors, and the program's own cursor
// resources, 100 (zoom: a framed square with arrows to its corners) and 101 (a pointing
// hand), drawn by the program.
class WCursor {
 public:
  enum Kind { Arrow, Wait, Resource };

  WCursor() = default;  // the arrow
  static WCursor arrow() { return WCursor(); }
  static WCursor wait() { return WCursor(Wait, 0); }
  // Loads a cursor resource; false, leaving the cursor as it was, for an unknown one.
  bool load(int resource_id);

  Kind kind() const { return kind_; }
  int resource_id() const { return resource_; }  // 0 for the system cursors
  // The point of the picture that is the pointer's position.
  WPoint hot_spot() const;
  // The cursor's picture over a white ground (empty for the system cursors), so that a
  // developer can look at it.
  WBitmap picture() const;
  friend bool operator==(const WCursor&, const WCursor&) = default;

 private:
  WCursor(Kind kind, int resource) : kind_(kind), resource_(resource) {}
  Kind kind_ = Arrow;
  int resource_ = 0;
};

// The cursor shown while the pointer is over the window (and over those of its
// controls that have no cursor of their own).
void set_cursor(WWindow& window, const WCursor& cursor);
WCursor cursor_of(const WWindow& window);

// The wait cursor over every window of the program while the object lives, whatever
// cursor a window has of its own: for work that holds the user-interface thread, during
// which no window can be asked for its cursor. Nested ones keep it until the outermost
// ends.
class WWaitCursor {
 public:
  WWaitCursor();
  ~WWaitCursor();
  WWaitCursor(const WWaitCursor&) = delete;
  WWaitCursor& operator=(const WWaitCursor&) = delete;
  // Whether the wait cursor is shown over every window now.
  static bool shown();
};
