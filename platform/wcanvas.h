#pragma once
// Canvases: drawing onto a bitmap in memory or straight onto a window.
//
// A memory canvas draws into the bitmap it is bound to; every memory canvas is
// compatible with every window canvas (the same 32-bit pixels), so blocks copy between
// them as they are. A window canvas draws onto the window's retained image (frames and
// picture boxes keep one): what is drawn shows at once and stays until the window's
// next paint draws over it. Smoothing is always off, so raster operations and single
// pixels come out exactly.
//
// Coordinates are pixels from the top-left corner of the bitmap or of the window's
// inside. Rectangles are left, top, width and height; a rectangle covers exactly its
// width by height pixels.

#include <cstddef>
#include <memory>
#include <span>

#include "platform/wbitmap.h"
#include "platform/wgraphics.h"
#include "platform/wstring.h"

class WWindow;
class WDrawingList;

class WCanvas {
 public:
  WCanvas();
  ~WCanvas();
  WCanvas(const WCanvas&) = delete;
  WCanvas& operator=(const WCanvas&) = delete;

  // Binds the canvas to a bitmap, which must outlive the binding. The clip is reset;
  // pen, brush, font and text settings stay with the canvas.
  void bind(WBitmap& bitmap);
  // Binds the canvas to a window that keeps a drawing surface (a frame or a picture
  // box); false, leaving the canvas unbound, for any other window. A bound window
  // canvas follows the window's size.
  bool bind(WWindow& window);
  void unbind();
  bool bound() const;  // false also once the bound window is gone
  WBitmap* bitmap() const;
  WWindow* window() const;
  WSize size() const;  // 0 by 0 when unbound

  // Drawing is limited to the rectangle (and always to the canvas).
  void clip(const WRect& rect);
  void clear_clip();
  bool clipped() const;
  WRect clip_rect() const;  // the whole canvas when not clipped

  // The canvas stands for a picture of `picture` pixels of which the bound bitmap or
  // window shows the part from `origin` on: what is drawn at (x, y) lands on the
  // target's pixel (x - origin.x, y - origin.y). Nothing is drawn outside the picture,
  // and shapes and text are cut at its edges (and the clip's), never at the target's,
  // so every pixel shown is the one the whole picture would have. size() and clips are
  // the picture's. Binding again ends it.
  void stand_in_for(WSize picture, WPoint origin);

  // Binds the canvas to the rows from `top` on, `height` of them, of the bitmap or the
  // window that `whole` draws on, to draw there exactly as `whole` would, with its
  // picture, clip, pen, brush, font and text settings, and nowhere else. Canvases on
  // rows that do not overlap may draw from several threads at once; bind them all first,
  // on one thread, while nothing draws. Not a source for copies. A window shows what
  // they drew once `whole` is told of it (show_drawn).
  void bind_rows_of(const WCanvas& whole, int top, int height);
  // What canvases on the rows of this one drew in the rectangle is to be shown: a
  // window canvas's window shows it again.
  void show_drawn(const WRect& rect);
  // The part of the canvas's own coordinates that lands on its bitmap or window, within
  // the clip: what is drawn elsewhere is lost. Empty when unbound.
  WRect visible_rect() const;

  void set_pen(const WPen& pen);
  const WPen& pen() const;
  void set_brush(const WBrush& brush);
  const WBrush& brush() const;
  void set_font(const WString& descriptor);  // "8.MS Sans Serif.Bold"
  const WString& font() const;
  void set_text_color(WColor color);
  WColor text_color() const;
  // Text is drawn on a box of the background colour, unless the background is
  // transparent. A new canvas draws black text on white, opaque.
  void set_background_color(WColor color);
  WColor background_color() const;
  void set_transparent(bool on);
  bool transparent() const;

  // Fills with the brush, or with a colour; no outline.
  void fill_rect(const WRect& rect);
  void fill_rect(const WRect& rect, WColor color);
  // Fills with the brush and outlines with the pen.
  void rectangle(const WRect& rect);
  void outline_rect(const WRect& rect);  // the pen only
  void ellipse(const WRect& bounds);
  // A line from `from` up to, not including, `to` (for a one-pixel pen).
  void line(WPoint from, WPoint to);
  void polyline(std::span<const WPoint> points);
  // Filled in alternate mode: a part enclosed an even number of times stays unfilled.
  void polygon(std::span<const WPoint> points);

  // Text with its top-left corner at the point.
  void text(int x, int y, const WString& text);
  // One line of text in the box, aligned by WTextAlign flags, cut at the box's edges.
  // With AlignWordWrap the text takes as many lines as its line feeds and the box's
  // width ask for ("\n\r" is one break); lines below the box are cut off.
  void text_in_box(const WRect& box, const WString& text, unsigned align);
  // The width and height that text takes in the current font.
  WSize text_size(const WString& text) const;

  // Block copies of width by height pixels to `to` from the point `from_at` of the
  // source. The source may be this canvas itself (the blocks may overlap).
  void copy(const WRect& to, const WBitmap& from, WPoint from_at, WRasterOp op = WRasterOp::Copy);
  void copy(const WRect& to, const WCanvas& from, WPoint from_at, WRasterOp op = WRasterOp::Copy);
  // The same as copy, for a picture of a view's size: its rows are shared among the
  // drawing threads (platform/work_bands.h).
  void copy_in_bands(const WRect& to, const WBitmap& from, WPoint from_at);
  void copy_in_bands(const WRect& to, const WCanvas& from, WPoint from_at);
  // The same as copy from another picture, for a block this drawing does not read again
  // (ground put away for later, rows shown on a window): its pixels are written past the
  // processor's caches, so that they push out nothing the drawing still reads.
  void copy_set_aside(const WRect& to, const WBitmap& from, WPoint from_at);
  // The same as fill_rect with a colour, for a large rectangle: its rows are shared.
  void fill_rect_in_bands(const WRect& rect, WColor color);
  // A masked symbol in one step: the same as copying the mask block with And and then
  // the image block with Or, each from its own point.
  void copy_masked(const WRect& to, const WBitmap& mask, WPoint mask_at, const WBitmap& image, WPoint image_at);
  // Stretched copies: each target pixel takes the nearest source pixel.
  void stretch(const WRect& to, const WBitmap& from, const WRect& from_rect, WRasterOp op = WRasterOp::Copy);
  void stretch(const WRect& to, const WCanvas& from, const WRect& from_rect, WRasterOp op = WRasterOp::Copy);
  // Turns every pixel of the rectangle into its opposite colour.
  void invert(const WRect& rect);

  // While a list is given, the canvas keeps what it is asked to draw in the list instead
  // of drawing it (see WDrawingList); null draws at once again.
  void record_into(WDrawingList* list);
  bool recording() const;

  struct Native;
  Native* native() const { return native_.get(); }

 private:
  std::unique_ptr<Native> native_;
};

// Drawing kept to be done later, for instance on several bands of a picture's rows at
// once, each band by a thread of its own (WCanvas::bind_rows_of). A canvas recording
// into the list keeps its copies from bitmaps, masked copies, fills and inversions, in
// their order and in its own coordinates; anything else it is asked to draw (shapes,
// text, stretches, copies from a canvas) spoils the list, which then draws nothing: the
// caller draws again without one. The bitmaps a step reads are held as they were when it
// was recorded. Playing does the steps on a canvas, exactly as a canvas with that
// canvas's binding, picture and clip would have done them when asked.
class WDrawingList {
 public:
  WDrawingList();
  ~WDrawingList();
  WDrawingList(const WDrawingList&) = delete;
  WDrawingList& operator=(const WDrawingList&) = delete;

  bool spoilt() const;
  std::size_t size() const;  // the steps kept
  // Forgets the steps and the bitmaps held, and the spoiling.
  void clear();
  // Does the steps on the canvas; lists may be played on canvases of separate rows at
  // once, and one list on several of them.
  void play(WCanvas& canvas) const;

  struct Native;
  Native* native() const { return native_.get(); }

 private:
  std::unique_ptr<Native> native_;
};

// What a window with a drawing surface shows: a copy of its retained image (empty for
// a window without one, or one never drawn on).
WBitmap surface_copy(const WWindow& window);
