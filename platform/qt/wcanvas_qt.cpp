// Canvases on QImage (32 bits a pixel). Shapes and text go through QPainter with
// smoothing off; block copies, fills and inversions are done pixel by pixel, which is
// exact for every raster operation and cheaper than a painter for the many small
// copies of a board.
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <limits>
#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/qt/native.h"
#include "platform/qt/surface_qt.h"
#include "platform/wcanvas.h"
#include "platform/work_bands.h"

namespace {

constexpr QRgb kOpaque = 0xFF000000u;

// Coordinates are held within a range no picture reaches, so that sums of positions and
// sizes taken from damaged files cannot overflow; what lies that far out draws nothing.
constexpr int kFar = 1 << 28;
int near(int v) { return std::clamp(v, -kFar, kFar); }

QRect qt_rect(const WRect& r) {
  return QRect(near(r.left), near(r.top), std::clamp(r.width, 0, kFar), std::clamp(r.height, 0, kFar));
}

QPoint qt_point(WPoint p) { return QPoint(near(p.x), near(p.y)); }

// The common part of two rectangles, inline: block copies are made by the thousand.
[[gnu::always_inline]] inline QRect meet(const QRect& a, const QRect& b) {
  if (a.isEmpty() || b.isEmpty()) return QRect();
  const QRect common(QPoint(std::max(a.left(), b.left()), std::max(a.top(), b.top())),
                     QPoint(std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom())));
  return common.isEmpty() ? QRect() : common;
}

// The reach of a shape: the box of its points, widened by the pen.
QRect reach_of(std::span<const WPoint> points, int pen_width) {
  if (points.empty()) return QRect();
  int left = near(points[0].x), right = left, top = near(points[0].y), bottom = top;
  for (const WPoint& p : points) {
    left = std::min(left, near(p.x));
    right = std::max(right, near(p.x));
    top = std::min(top, near(p.y));
    bottom = std::max(bottom, near(p.y));
  }
  int grow = std::clamp(pen_width, 1, kFar) + 1;
  return QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-grow, -grow, grow, grow);
}

// Dash lengths of the one-pixel styled pens, in pixels: on, off, on, off...
QList<qreal> dash_pattern(WPenStyle style) {
  switch (style) {
    case WPenStyle::Dash: return {18, 6};
    case WPenStyle::Dot: return {3, 3};
    case WPenStyle::DashDot: return {9, 6, 3, 6};
    case WPenStyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

bool styled(const WPen& pen) { return pen.width <= 1 && pen.style != WPenStyle::Solid && pen.style != WPenStyle::Null; }

QPen qt_pen(const WPen& pen, WColor color) {
  if (pen.style == WPenStyle::Null) return QPen(Qt::NoPen);
  QPen out(qt_color(color));
  if (pen.width <= 1) {
    // One-pixel lines leave out their end point, so that joined segments meet once.
    out.setWidth(1);
    out.setCapStyle(Qt::FlatCap);
    out.setJoinStyle(Qt::MiterJoin);
    if (styled(pen)) out.setDashPattern(dash_pattern(pen.style));
  } else {
    out.setWidth(std::min(pen.width, 4096));  // wider than any window
    out.setCapStyle(Qt::RoundCap);
    out.setJoinStyle(Qt::RoundJoin);
  }
  return out;
}

QFont canvas_font(const WString& descriptor) {
  QFont font = qt_font(descriptor);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// Every pixel exact: no smoothing of lines, text or pictures.
void no_smoothing(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

// Runs `apply(destination, source)` over every pixel of a rectangle of rows.
template <class Op>
void for_rows(QImage& target, const QRect& area, Op op) {
  // The rows are found from the first one: small blocks are copied by the thousand.
  uchar* bits = target.bits();
  const qsizetype stride = target.bytesPerLine();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
    op(y, line + area.left(), area.width());
  }
}

// One row of a block copy; the operation is fixed for the whole block, so that each
// row is a plain loop the compiler turns into vector code.
template <WRasterOp Op>
void combine_row(QRgb* to, const QRgb* from, int count) {
  for (int i = 0; i < count; ++i) {
    if constexpr (Op == WRasterOp::Copy) to[i] = from[i] | kOpaque;
    else if constexpr (Op == WRasterOp::And) to[i] = (to[i] & from[i]) | kOpaque;
    else if constexpr (Op == WRasterOp::Or) to[i] = to[i] | from[i] | kOpaque;
    else to[i] = ~to[i] | kOpaque;
  }
}

void combine_row(QRgb* to, const QRgb* from, int count, WRasterOp op) {
  switch (op) {
    case WRasterOp::Copy: combine_row<WRasterOp::Copy>(to, from, count); break;
    case WRasterOp::And: combine_row<WRasterOp::And>(to, from, count); break;
    case WRasterOp::Or: combine_row<WRasterOp::Or>(to, from, count); break;
    case WRasterOp::Invert: combine_row<WRasterOp::Invert>(to, from, count); break;
  }
}

// The rows of a block: `source` is the source row of the target's first row (null for
// Invert), `source_stride` the distance between source rows in bytes.
template <WRasterOp Op>
void combine_rows(uchar* bits, qsizetype stride, const QRect& land, const uchar* source, qsizetype source_stride) {
  for (int y = land.top(); y <= land.bottom(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(bits + y * stride) + land.left();
    combine_row<Op>(line, reinterpret_cast<const QRgb*>(source), land.width());
    if (source) source += source_stride;
  }
}

template <WRasterOp Op>
void combine_block(QImage& target, const QRect& land, const uchar* source, qsizetype source_stride) {
  combine_rows<Op>(target.bits(), target.bytesPerLine(), land, source, source_stride);
}

// A Copy block whose target is not read again soon: the same pixels, stored past the
// caches (where the processor can) instead of read into them first and written back later.
void copy_block_past_caches(QImage& target, const QRect& land, const uchar* source, qsizetype source_stride) {
#if defined(__SSE2__)
  uchar* bits = target.bits();
  const qsizetype stride = target.bytesPerLine();
  const int count = land.width();
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
  for (int y = land.top(); y <= land.bottom(); ++y, source += source_stride) {
    auto* to = reinterpret_cast<QRgb*>(bits + y * stride) + land.left();
    const auto* from = reinterpret_cast<const QRgb*>(source);
    int i = 0;
    // Pixels one by one up to where the target's 16-byte words begin, and after they end.
    for (; i < count && (reinterpret_cast<std::uintptr_t>(to + i) & 15) != 0; ++i) to[i] = from[i] | kOpaque;
    for (; i + 4 <= count; i += 4) {
      const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
      _mm_stream_si128(reinterpret_cast<__m128i*>(to + i), _mm_or_si128(pixels, opaque));
    }
    for (; i < count; ++i) to[i] = from[i] | kOpaque;
  }
  _mm_sfence();  // the stores are seen before whatever tells another thread they are done
#else
  combine_block<WRasterOp::Copy>(target, land, source, source_stride);
#endif
}

// A mask ANDed on and its symbol ORed in one pass: each target pixel is read and written
// once instead of twice.
void masked_block(QImage& target, const QRect& land, const uchar* mask, qsizetype mask_stride, const uchar* image,
                  qsizetype image_stride) {
  uchar* bits = target.bits();
  const qsizetype stride = target.bytesPerLine();
  const int count = land.width();
  for (int y = land.top(); y <= land.bottom(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(bits + y * stride) + land.left();
    const auto* m = reinterpret_cast<const QRgb*>(mask);
    const auto* p = reinterpret_cast<const QRgb*>(image);
    for (int i = 0; i < count; ++i) line[i] = (line[i] & m[i]) | p[i] | kOpaque;
    mask += mask_stride;
    image += image_stride;
  }
}

// The nearest source pixel of each of `count` target pixels, a stretch of `from_size`
// source pixels over `to_size` target pixels, the first target pixel being `first`.
std::vector<int> nearest(int first, int count, int to_size, int from_left, int from_size) {
  std::vector<int> at(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    long long centre = 2LL * (first + i) + 1;  // pixel centres, in half pixels
    at[static_cast<std::size_t>(i)] = from_left + static_cast<int>(centre * from_size / (2LL * to_size));
  }
  return at;
}

// Blocks and fills of at least this many pixels, when asked, have their rows shared
// among the drawing threads, this many rows a band.
constexpr qsizetype banded_block_pixels = qsizetype{1} << 18;
constexpr int block_band_rows = 64;

// Runs `rows_of(band)` for bands of the rectangle's rows on the drawing threads.
template <class Rows>
void in_row_bands(const QRect& land, Rows rows_of) {
  run_in_bands((land.height() + block_band_rows - 1) / block_band_rows, [&](int band) {
    const int top = land.top() + band * block_band_rows;
    rows_of(band, QRect(land.left(), top, land.width(), std::min(block_band_rows, land.bottom() + 1 - top)));
  });
}

// Moves the rows of `land` within one picture, each row taking the pixels at `shift`
// from it, on the drawing threads: a band of rows at a time, each band moving its rows in
// the order that reads a row before writing over it. The rows of a band that the band
// before or after it reads are kept aside first, so no band reads what another has
// already moved: a band is at least as tall as the move, so only its neighbours read it.
void move_rows_in_bands(uchar* bits, qsizetype stride, const QRect& land, QPoint shift) {
  const int dy = shift.y();
  const int band_height = std::max(block_band_rows, std::abs(dy));
  const int bands = (land.height() + band_height - 1) / band_height;
  const qsizetype row_bytes = qsizetype{land.width()} * qsizetype{sizeof(QRgb)};
  const qsizetype from_column = qsizetype{land.left() + shift.x()} * qsizetype{sizeof(QRgb)};
  const qsizetype to_column = qsizetype{land.left()} * qsizetype{sizeof(QRgb)};
  const auto top_of = [&](int band) { return land.top() + band * band_height; };
  const auto bottom_of = [&](int band) { return std::min(top_of(band) + band_height, land.bottom() + 1) - 1; };
  // The rows a neighbour reads from a band: moving up (dy > 0), the band before reads
  // the band's first dy rows; moving down, the band after reads its last -dy rows.
  const auto kept_rows = [&](int band) {
    const int count = std::min(std::abs(dy), bottom_of(band) - top_of(band) + 1);
    return dy > 0 ? std::pair{top_of(band), count} : std::pair{bottom_of(band) - count + 1, count};
  };
  std::vector<std::vector<uchar>> kept(static_cast<std::size_t>(bands));
  if (dy != 0)
    run_in_bands(bands, [&](int band) {
      if ((dy > 0 && band == 0) || (dy < 0 && band == bands - 1)) return;
      const auto [first, count] = kept_rows(band);
      std::vector<uchar>& rows = kept[static_cast<std::size_t>(band)];
      rows.resize(static_cast<std::size_t>(qsizetype{count} * row_bytes));
      for (int k = 0; k < count; ++k)
        std::memcpy(rows.data() + k * row_bytes, bits + (first + k) * stride + from_column, static_cast<std::size_t>(row_bytes));
    });
  run_in_bands(bands, [&](int band) {
    const int top = top_of(band), bottom = bottom_of(band);
    const auto move_row = [&](int y) {
      const int source = y + dy;
      const uchar* from = bits + source * stride + from_column;
      // A row of a neighbouring band of the move is read from what was kept of it.
      if (source < top && band > 0 && source >= top_of(band - 1)) {
        const auto [first, count] = kept_rows(band - 1);
        from = kept[static_cast<std::size_t>(band - 1)].data() + (source - first) * row_bytes;
      } else if (source > bottom && band + 1 < bands && source <= bottom_of(band + 1)) {
        const auto [first, count] = kept_rows(band + 1);
        from = kept[static_cast<std::size_t>(band + 1)].data() + (source - first) * row_bytes;
      }
      std::memmove(bits + y * stride + to_column, from, static_cast<std::size_t>(row_bytes));
    };
    if (dy >= 0)
      for (int y = top; y <= bottom; ++y) move_row(y);
    else
      for (int y = bottom; y >= top; --y) move_row(y);
  });
}

// A step kept by a drawing list, in the recording canvas's coordinates. Lists hold steps
// by the ten thousand and are written and read again at every redraw, so a step is kept
// in 32 bytes: its block's corner and size take 16 bits each, its images' numbers too. A
// step whose numbers do not fit spoils its list, whose drawing is then done at once.
struct recorded_step {
  enum class kind : std::uint8_t { block, masked, fill, invert };
  kind what = kind::block;
  std::uint8_t op = 0;                 // its WRasterOp
  std::uint16_t source = 0, mask = 0;  // the list's held images
  std::int16_t left = 0, top = 0, width = 0, height = 0;
  QPoint from, mask_at;                // a fill keeps its colour in `from`

  QRect to() const { return QRect(left, top, width, height); }
  int bottom() const { return top + height - 1; }
  WRasterOp raster_op() const { return static_cast<WRasterOp>(op); }
  // The colour's three parts go in x, whether it was ever set in y.
  WColor color() const {
    WColor c(from.x() & 0xFF, (from.x() >> 8) & 0xFF, (from.x() >> 16) & 0xFF);
    c.valid = from.y() != 0;
    return c;
  }
  void set_color(WColor c) { from = QPoint(c.red | c.green << 8 | c.blue << 16, c.valid ? 1 : 0); }
  // Puts the block in; false when it does not fit.
  bool set_to(const QRect& to) {
    constexpr int low = std::numeric_limits<std::int16_t>::min(), high = std::numeric_limits<std::int16_t>::max();
    if (to.left() < low || to.left() > high || to.top() < low || to.top() > high || to.width() < 0 ||
        to.width() > high || to.height() < 0 || to.height() > high)
      return false;
    left = static_cast<std::int16_t>(to.left());
    top = static_cast<std::int16_t>(to.top());
    width = static_cast<std::int16_t>(to.width());
    height = static_cast<std::int16_t>(to.height());
    return true;
  }
};
static_assert(sizeof(recorded_step) == 32 && sizeof(WColor) <= sizeof(QPoint));

}  // namespace

// Lists are recorded on several threads at once: each on cache lines of its own, so that
// one thread's writing does not hold up another's.
struct alignas(64) WDrawingList::Native {
  std::vector<recorded_step> steps;
  std::vector<QImage> held;
  std::unordered_map<qint64, int> held_by_key;
  // The images held lately, by their cache keys: a list reads a few images many times.
  std::array<std::pair<qint64, int>, 8> recent{};
  std::size_t recent_next = 0;
  bool spoilt = false;
  // The rows the steps reach together: a canvas on other rows passes the whole list.
  int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();

  // The index of the image as held by the list, held now if it is not yet: a copy that
  // shares the image's pixels until either changes them. Each image is held once.
  int hold(const QImage& image) {
    const qint64 key = image.cacheKey();
    for (const auto& [k, index] : recent)
      if (k == key && index >= 0 && index < static_cast<int>(held.size())) return index;
    int index = 0;
    if (const auto found = held_by_key.find(key); found != held_by_key.end()) {
      index = found->second;
    } else {
      held.push_back(image);
      index = static_cast<int>(held.size()) - 1;
      held_by_key.emplace(key, index);
    }
    recent[recent_next] = {key, index};
    recent_next = (recent_next + 1) % recent.size();
    return index;
  }

  void clear() {
    steps.clear();
    held.clear();
    held_by_key.clear();
    recent.fill({0, -1});
    spoilt = false;
    top = std::numeric_limits<int>::max();
    bottom = std::numeric_limits<int>::min();
  }
};

struct WCanvas::Native {
  WBitmap* bitmap = nullptr;
  WWindow* window = nullptr;
  std::weak_ptr<void> window_alive;
  bool clipped = false;
  WRect clip;
  WPen pen;
  WBrush brush;
  WString font_name = "System";
  QFont font = canvas_font("System");
  WColor text_color{0, 0, 0};
  WColor background{255, 255, 255};
  bool transparent = false;
  // Standing in for a larger picture: its size, and its point at the target's (0, 0).
  bool standing_in = false;
  QSize picture;
  QPoint origin;
  // Bound to a band of a bitmap's rows: an image of its own over those rows.
  bool rows_bound = false;
  QImage rows;
  WDrawingList::Native* recording = nullptr;

  // A fill kept by the list being recorded into, made in place: status dots and counters
  // are filled by the thousand.
  void keep_fill(const QRect& to, WColor color) const {
    if (recording->spoilt) return;
    recorded_step& step = recording->steps.emplace_back();
    step.what = recorded_step::kind::fill;
    step.set_color(color);
    if (!step.set_to(to)) {
      recording->steps.pop_back();
      recording->spoilt = true;
      return;
    }
    recording->top = std::min(recording->top, to.top());
    recording->bottom = std::max(recording->bottom, to.bottom());
  }

  // True when the step was kept by the list being recorded into (or the list spoilt).
  bool kept(recorded_step::kind what, WRasterOp op, const QRect& to, QPoint from = {}, QPoint mask_at = {},
            const QImage* source = nullptr, const QImage* mask = nullptr) const {
    if (!recording) return false;
    if (recording->spoilt) return true;
    recorded_step step;
    step.what = what;
    step.op = static_cast<std::uint8_t>(op);
    step.from = from;
    step.mask_at = mask_at;
    const int source_index = source ? recording->hold(*source) : 0;
    const int mask_index = mask ? recording->hold(*mask) : 0;
    constexpr int most_held = std::numeric_limits<std::uint16_t>::max();
    if (!step.set_to(to) || source_index > most_held || mask_index > most_held) {
      recording->spoilt = true;
      return true;
    }
    step.source = static_cast<std::uint16_t>(source_index);
    step.mask = static_cast<std::uint16_t>(mask_index);
    recording->top = std::min(recording->top, to.top());
    recording->bottom = std::max(recording->bottom, to.bottom());
    recording->steps.push_back(step);
    return true;
  }
  // True when a drawing the lists cannot keep spoils the list being recorded into.
  bool spoils() const {
    if (!recording) return false;
    recording->spoilt = true;
    return true;
  }

  WindowSurface* surface() const {
    if (!window || window_alive.expired()) return nullptr;
    return window_surface(*window);
  }

  // The image drawn into, or null when there is none to draw on.
  QImage* target() const {
    if (rows_bound) return rows.isNull() ? nullptr : const_cast<QImage*>(&rows);
    if (bitmap) {
      QImage& image = qt_image(*bitmap);
      return image.isNull() ? nullptr : &image;
    }
    if (WindowSurface* s = surface()) {
      QImage& image = s->image();
      return image.isNull() ? nullptr : &image;
    }
    return nullptr;
  }

  // Where drawing may land, in the canvas's own coordinates: the picture it stands for
  // (or the whole plane) within the clip.
  QRect own_limit() const {
    const QRect whole = standing_in ? QRect(QPoint(0, 0), picture) : QRect(-kFar, -kFar, 2 * kFar, 2 * kFar);
    return clipped ? meet(qt_rect(clip), whole) : whole;
  }

  // The canvas's own coordinates on the target.
  QRect device(const QRect& r) const { return standing_in ? r.translated(-origin) : r; }
  QPoint device(QPoint p) const { return standing_in ? p - origin : p; }

  // Where drawing may land on the target: the clip within the image.
  QRect area(const QImage& image) const {
    if (!standing_in) return clipped ? meet(qt_rect(clip), image.rect()) : image.rect();
    return meet(device(own_limit()), image.rect());
  }

  // Shows what was drawn in the rectangle when the canvas is a window's.
  void drawn(const QRect& rect) const {
    if (rect.isEmpty()) return;
    if (WindowSurface* s = surface()) s->changed(rect);
  }

  // Draws with a painter set up for the canvas, limited to the clip; `reach` is where
  // the drawing may land, the part of the window to show again.
  template <class Draw>
  void paint(const QRect& reach, Draw draw) const {
    QImage* image = target();
    if (!image) return;
    if (standing_in) {
      paint_standing_in(*image, reach, draw);
      return;
    }
    QRect limit = area(*image);
    if ((limit & reach).isEmpty()) return;
    {
      QPainter painter(image);
      no_smoothing(painter);
      painter.setClipRect(limit);
      draw(painter);
    }
    drawn(limit & reach);
  }

  // A painter would cut a shape at the target's edges, and a cut line can lose pixels of
  // its own next to the cut: a shape that crosses them is drawn on a picture of its own
  // reach, cut only where the picture it stands for is, and its part on the target
  // copied back.
  template <class Draw>
  void paint_standing_in(QImage& image, const QRect& reach, Draw draw) const {
    // Glyphs may overhang the reach a little: the detour takes a margin around it.
    constexpr int overhang = 32;
    const QRect limit = own_limit();
    const QRect drawn_part = meet(reach.adjusted(-overhang, -overhang, overhang, overhang), limit);
    const QRect on_target = meet(device(drawn_part), image.rect());
    if (on_target.isEmpty()) return;
    if (on_target == device(drawn_part)) {
      QPainter painter(&image);
      no_smoothing(painter);
      painter.setClipRect(device(limit) & image.rect());
      painter.translate(-origin);
      draw(painter);
      painter.end();
      drawn(on_target);
      return;
    }
    QImage own(drawn_part.size(), image.format());
    const QPoint shown_at = on_target.topLeft() - device(drawn_part.topLeft());
    for (int y = 0; y < on_target.height(); ++y)
      std::copy_n(reinterpret_cast<const QRgb*>(image.constScanLine(on_target.top() + y)) + on_target.left(),
                  on_target.width(), reinterpret_cast<QRgb*>(own.scanLine(shown_at.y() + y)) + shown_at.x());
    {
      QPainter painter(&own);
      no_smoothing(painter);
      painter.translate(-drawn_part.topLeft());
      draw(painter);
    }
    for (int y = 0; y < on_target.height(); ++y)
      std::copy_n(reinterpret_cast<const QRgb*>(own.constScanLine(shown_at.y() + y)) + shown_at.x(), on_target.width(),
                  reinterpret_cast<QRgb*>(image.scanLine(on_target.top() + y)) + on_target.left());
    drawn(on_target);
  }

  // Lines and outlines with the pen; an opaque background shows in the gaps of a dashed pen.
  template <class Shape>
  void stroke(QPainter& painter, Shape shape) const {
    if (!pen.draws()) return;
    painter.setBrush(Qt::NoBrush);
    if (styled(pen) && !transparent) {
      WPen under = pen;
      under.style = WPenStyle::Solid;
      painter.setPen(qt_pen(under, background));
      shape(painter);
    }
    painter.setPen(qt_pen(pen, pen.color));
    shape(painter);
  }

  // Fills with the brush and then outlines with the pen.
  template <class Shape>
  void fill_and_stroke(QPainter& painter, Shape shape) const {
    if (!brush.null) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(qt_color(brush.color));
      shape(painter);
    }
    stroke(painter, shape);
  }

  // Fills the rectangle of the target (its own coordinates) within the clip; with
  // `in_bands` a large one has its rows shared among the drawing threads.
  void fill(const QRect& to, WColor color, bool in_bands = false) const {
    QImage* image = target();
    if (!image) return;
    const QRect land = meet(area(*image), to);
    if (land.isEmpty()) return;
    const QRgb value = qRgb(color.red, color.green, color.blue);
    if (in_bands && qsizetype{land.width()} * land.height() >= banded_block_pixels) {
      uchar* bits = image->bits();
      const qsizetype stride = image->bytesPerLine();
      in_row_bands(land, [&](int, const QRect& rows) {
        for (int y = rows.top(); y <= rows.bottom(); ++y) {
          auto* line = reinterpret_cast<QRgb*>(bits + y * stride) + rows.left();
          std::fill(line, line + rows.width(), value);
        }
      });
    } else {
      for_rows(*image, land, [value](int, QRgb* line, int count) { std::fill(line, line + count, value); });
    }
    drawn(land);
  }

  // `in_bands`: a large copy from another picture has its rows shared among the drawing
  // threads.
  void block(const QRect& to, const QImage* from, QPoint from_at, WRasterOp op, bool in_bands = false,
             bool past_caches = false) const;
  void masked(const QRect& to, const QImage* mask, QPoint mask_at, const QImage* image_from, QPoint image_at) const;
  void stretched(const QRect& to, const QImage* from, const QRect& from_rect, WRasterOp op) const;
};

WCanvas::WCanvas() : native_(std::make_unique<Native>()) {}
WCanvas::~WCanvas() = default;

// ---- Binding -----------------------------------------------------------------------

void WCanvas::bind(WBitmap& bitmap) {
  unbind();
  native_->bitmap = &bitmap;
}

bool WCanvas::bind(WWindow& window) {
  unbind();
  if (!window_surface(window)) return false;
  native_->window = &window;
  native_->window_alive = window.lifetime();
  return true;
}

void WCanvas::unbind() {
  native_->bitmap = nullptr;
  native_->window = nullptr;
  native_->window_alive.reset();
  native_->clipped = false;
  native_->standing_in = false;
  native_->rows_bound = false;
  native_->rows = QImage();
}

void WCanvas::bind_rows_of(const WCanvas& whole, int top, int height) {
  unbind();
  const Native& from = *whole.native_;
  Native& to = *native_;
  to.pen = from.pen;
  to.brush = from.brush;
  to.font_name = from.font_name;
  to.font = from.font;
  to.text_color = from.text_color;
  to.background = from.background;
  to.transparent = from.transparent;
  to.clipped = from.clipped;
  to.clip = from.clip;
  to.rows_bound = true;
  QImage* image = from.rows_bound ? nullptr : from.target();
  if (!image) return;
  top = std::clamp(top, 0, image->height());
  height = std::clamp(height, 0, image->height() - top);
  if (height == 0) return;
  to.bitmap = from.bitmap;
  to.rows = QImage(image->bits() + qsizetype{top} * image->bytesPerLine(), image->width(), height,
                   image->bytesPerLine(), image->format());
  // The rows stand for the whole picture: shapes are cut where the whole canvas cuts them.
  to.standing_in = true;
  to.picture = from.standing_in ? from.picture : image->size();
  to.origin = (from.standing_in ? from.origin : QPoint(0, 0)) + QPoint(0, top);
}

void WCanvas::stand_in_for(WSize picture, WPoint origin) {
  native_->standing_in = true;
  native_->picture = QSize(std::clamp(picture.width, 0, kFar), std::clamp(picture.height, 0, kFar));
  native_->origin = qt_point(origin);
}

WRect WCanvas::visible_rect() const {
  QImage* image = native_->target();
  if (!image) return {};
  const QRect seen = native_->area(*image).translated(native_->standing_in ? native_->origin : QPoint(0, 0));
  return {seen.left(), seen.top(), seen.width(), seen.height()};
}

bool WCanvas::bound() const { return native_->bitmap || native_->surface(); }
WBitmap* WCanvas::bitmap() const { return native_->bitmap; }
WWindow* WCanvas::window() const { return native_->surface() ? native_->window : nullptr; }

WSize WCanvas::size() const {
  QImage* image = native_->target();
  if (image && native_->standing_in) return {native_->picture.width(), native_->picture.height()};
  return image ? WSize{image->width(), image->height()} : WSize{};
}

// ---- State -------------------------------------------------------------------------

void WCanvas::clip(const WRect& rect) {
  native_->clipped = true;
  native_->clip = rect;
}

void WCanvas::clear_clip() { native_->clipped = false; }
bool WCanvas::clipped() const { return native_->clipped; }

WRect WCanvas::clip_rect() const {
  if (native_->clipped) return native_->clip;
  WSize s = size();
  return {0, 0, s.width, s.height};
}

void WCanvas::set_pen(const WPen& pen) { native_->pen = pen; }
const WPen& WCanvas::pen() const { return native_->pen; }
void WCanvas::set_brush(const WBrush& brush) { native_->brush = brush; }
const WBrush& WCanvas::brush() const { return native_->brush; }

void WCanvas::set_font(const WString& descriptor) {
  if (descriptor == native_->font_name) return;
  native_->font_name = descriptor;
  native_->font = canvas_font(descriptor);
}

const WString& WCanvas::font() const { return native_->font_name; }
void WCanvas::set_text_color(WColor color) { native_->text_color = color; }
WColor WCanvas::text_color() const { return native_->text_color; }
void WCanvas::set_background_color(WColor color) { native_->background = color; }
WColor WCanvas::background_color() const { return native_->background; }
void WCanvas::set_transparent(bool on) { native_->transparent = on; }
bool WCanvas::transparent() const { return native_->transparent; }

// ---- Shapes ------------------------------------------------------------------------

void WCanvas::fill_rect(const WRect& rect) {
  if (!native_->brush.null) fill_rect(rect, native_->brush.color);
}

void WCanvas::fill_rect(const WRect& rect, WColor color) {
  const QRect to = qt_rect(rect);
  if (native_->recording) {
    native_->keep_fill(to, color);
    return;
  }
  native_->fill(native_->device(to), color);
}

void WCanvas::rectangle(const WRect& rect) {
  if (rect.width <= 0 || rect.height <= 0) return;
  fill_rect(rect);
  outline_rect(rect);
}

void WCanvas::outline_rect(const WRect& rect) {
  if (native_->spoils()) return;
  if (rect.width <= 0 || rect.height <= 0 || !native_->pen.draws()) return;
  // A one-pixel outline runs along the rectangle's outermost pixels.
  QRect whole = qt_rect(rect);
  QRect edge(whole.left(), whole.top(), whole.width() - 1, whole.height() - 1);
  int grow = std::clamp(native_->pen.width, 1, kFar) + 1;
  native_->paint(whole.adjusted(-grow, -grow, grow, grow), [&](QPainter& p) {
    native_->stroke(p, [&](QPainter& q) { q.drawRect(edge); });
  });
}

void WCanvas::ellipse(const WRect& bounds) {
  if (native_->spoils()) return;
  if (bounds.width <= 0 || bounds.height <= 0) return;
  QRect whole = qt_rect(bounds);
  QRect edge(whole.left(), whole.top(), whole.width() - 1, whole.height() - 1);
  int grow = std::clamp(native_->pen.width, 1, kFar) + 1;
  native_->paint(whole.adjusted(-grow, -grow, grow, grow), [&](QPainter& p) {
    native_->fill_and_stroke(p, [&](QPainter& q) { q.drawEllipse(edge); });
  });
}

void WCanvas::line(WPoint from, WPoint to) {
  if (native_->spoils()) return;
  const WPoint ends[] = {from, to};
  native_->paint(reach_of(ends, native_->pen.width), [&](QPainter& p) {
    native_->stroke(p, [&](QPainter& q) { q.drawLine(qt_point(from), qt_point(to)); });
  });
}

void WCanvas::polyline(std::span<const WPoint> points) {
  if (native_->spoils()) return;
  if (points.size() < 2) return;
  QPolygon shape;
  for (const WPoint& pt : points) shape << qt_point(pt);
  native_->paint(reach_of(points, native_->pen.width), [&](QPainter& p) {
    native_->stroke(p, [&](QPainter& q) { q.drawPolyline(shape); });
  });
}

void WCanvas::polygon(std::span<const WPoint> points) {
  if (native_->spoils()) return;
  if (points.size() < 2) return;
  QPolygon shape;
  for (const WPoint& pt : points) shape << qt_point(pt);
  native_->paint(reach_of(points, native_->pen.width), [&](QPainter& p) {
    native_->fill_and_stroke(p, [&](QPainter& q) { q.drawPolygon(shape, Qt::OddEvenFill); });
  });
}

// ---- Text --------------------------------------------------------------------------

void WCanvas::text(int x, int y, const WString& text) {
  if (native_->spoils()) return;
  if (text.empty()) return;
  QString shown = to_qstring(text);
  QFontMetrics metrics(native_->font);
  x = near(x);
  y = near(y);
  QRect cell(x, y, metrics.horizontalAdvance(shown), metrics.height());
  // Slanted and overhanging glyphs may pass the character cell a little.
  QRect reach = cell.adjusted(-metrics.height() / 2, 0, metrics.height() / 2, 1);
  native_->paint(reach, [&](QPainter& p) {
    if (!native_->transparent) p.fillRect(cell, qt_color(native_->background));
    p.setFont(native_->font);
    p.setPen(qt_color(native_->text_color));
    p.drawText(x, y + metrics.ascent(), shown);
  });
}

void WCanvas::text_in_box(const WRect& box, const WString& text, unsigned align) {
  if (native_->spoils()) return;
  if (text.empty() || box.width <= 0 || box.height <= 0) return;
  const bool wrap = (align & AlignWordWrap) != 0;
  QString shown = wrap ? display_text(text) : to_qstring(text);
  int flags = wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
  flags |= align & AlignRight ? Qt::AlignRight : align & AlignCenter ? Qt::AlignHCenter : Qt::AlignLeft;
  flags |= align & AlignBottom ? Qt::AlignBottom : align & AlignVCenter ? Qt::AlignVCenter : Qt::AlignTop;
  QRect frame = qt_rect(box);
  native_->paint(frame, [&](QPainter& p) {
    p.setClipRect(frame, Qt::IntersectClip);
    p.setFont(native_->font);
    if (!native_->transparent) p.fillRect(p.boundingRect(frame, flags, shown) & frame, qt_color(native_->background));
    p.setPen(qt_color(native_->text_color));
    p.drawText(frame, flags, shown);
  });
}

WSize WCanvas::text_size(const WString& text) const {
  QFontMetrics metrics(native_->font);
  return {metrics.horizontalAdvance(to_qstring(text)), metrics.height()};
}

// ---- Block copies ------------------------------------------------------------------

void WCanvas::Native::block(const QRect& to, const QImage* from, QPoint from_at, WRasterOp op, bool in_bands,
                            bool past_caches) const {
  QImage* image = target();
  if (!image || to.isEmpty()) return;
  QRect land = meet(area(*image), to);
  if (op != WRasterOp::Invert) {
    if (!from || from->isNull()) return;
    // Only pixels that exist in the source are copied.
    land = meet(land, from->rect().translated(to.topLeft() - from_at));
  }
  if (land.isEmpty()) return;
  QPoint shift = from_at - to.topLeft();
  if (from == image && op == WRasterOp::Copy && image->format() == QImage::Format_RGB32) {
    // Within one picture whose pixels are all opaque: each row moved as it is, the rows
    // taken in the order that reads every source row before it is written over.
    uchar* bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    const qsizetype row_bytes = qsizetype{land.width()} * qsizetype{sizeof(QRgb)};
    const qsizetype from_column = qsizetype{land.left() + shift.x()} * qsizetype{sizeof(QRgb)};
    const qsizetype to_column = qsizetype{land.left()} * qsizetype{sizeof(QRgb)};
    if (in_bands && qsizetype{land.width()} * land.height() >= banded_block_pixels) {
      move_rows_in_bands(bits, stride, land, shift);
      drawn(land);
      return;
    }
    const auto move_row = [&](int y) {
      std::memmove(bits + y * stride + to_column, bits + (y + shift.y()) * stride + from_column, static_cast<std::size_t>(row_bytes));
    };
    if (shift.y() >= 0)
      for (int y = land.top(); y <= land.bottom(); ++y) move_row(y);
    else
      for (int y = land.bottom(); y >= land.top(); --y) move_row(y);
    drawn(land);
    return;
  }
  if (in_bands && from != image && op == WRasterOp::Copy && qsizetype{land.width()} * land.height() >= banded_block_pixels) {
    uchar* bits = image->bits();
    const qsizetype stride = image->bytesPerLine(), source_stride = from->bytesPerLine();
    const uchar* source = from->constBits() + (land.top() + shift.y()) * source_stride +
                          (land.left() + shift.x()) * qsizetype{sizeof(QRgb)};
    in_row_bands(land, [&](int band, const QRect& rows) {
      combine_rows<WRasterOp::Copy>(bits, stride, rows, source + qsizetype{band} * block_band_rows * source_stride,
                                    source_stride);
    });
    drawn(land);
    return;
  }
  QImage held;
  if (from == image) {
    // Copying within one image: take the source block first, as the blocks may overlap.
    held = from->copy(land.translated(shift));
    from = &held;
    shift = -land.topLeft();
  }
  if (op == WRasterOp::Invert) {
    combine_block<WRasterOp::Invert>(*image, land, nullptr, 0);
  } else {
    const qsizetype source_stride = from->bytesPerLine();
    const uchar* source = from->constBits() + (land.top() + shift.y()) * source_stride +
                          (land.left() + shift.x()) * qsizetype{sizeof(QRgb)};
    switch (op) {
      case WRasterOp::Copy:
        if (past_caches) copy_block_past_caches(*image, land, source, source_stride);
        else combine_block<WRasterOp::Copy>(*image, land, source, source_stride);
        break;
      case WRasterOp::And: combine_block<WRasterOp::And>(*image, land, source, source_stride); break;
      default: combine_block<WRasterOp::Or>(*image, land, source, source_stride); break;
    }
  }
  drawn(land);
}

void WCanvas::Native::masked(const QRect& to, const QImage* mask, QPoint mask_at, const QImage* image_from,
                             QPoint image_at) const {
  QImage* image = target();
  if (!image || to.isEmpty() || !mask || !image_from) return;
  const QRect land = meet(area(*image), to);
  const QRect mask_land = meet(land, mask->rect().translated(to.topLeft() - mask_at));
  const QRect image_land = meet(land, image_from->rect().translated(to.topLeft() - image_at));
  // One pass only where it gives what the two copies give: both blocks land on the same
  // pixels, and neither source is the target itself.
  if (mask_land != image_land || mask == image || image_from == image || mask->isNull() || image_from->isNull()) {
    block(to, mask, mask_at, WRasterOp::And);
    block(to, image_from, image_at, WRasterOp::Or);
    return;
  }
  if (mask_land.isEmpty()) return;
  const auto row_of = [&mask_land, &to](const QImage* from, QPoint at) {
    const QPoint shift = at - to.topLeft();
    return from->constBits() + (mask_land.top() + shift.y()) * from->bytesPerLine() +
           (mask_land.left() + shift.x()) * qsizetype{sizeof(QRgb)};
  };
  masked_block(*image, mask_land, row_of(mask, mask_at), mask->bytesPerLine(), row_of(image_from, image_at),
               image_from->bytesPerLine());
  drawn(mask_land);
}

void WCanvas::Native::stretched(const QRect& to, const QImage* from, const QRect& from_rect, WRasterOp op) const {
  QImage* image = target();
  if (!image || to.isEmpty() || from_rect.isEmpty()) return;
  if (op == WRasterOp::Invert) {
    block(to, nullptr, QPoint(), op);
    return;
  }
  if (!from || from->isNull()) return;
  QRect land = area(*image) & to;
  if (land.isEmpty()) return;
  QImage held;
  if (from == image) {
    held = from->copy();
    from = &held;
  }
  std::vector<int> columns = nearest(land.left() - to.left(), land.width(), to.width(), from_rect.left(), from_rect.width());
  std::vector<int> rows = nearest(land.top() - to.top(), land.height(), to.height(), from_rect.top(), from_rect.height());
  std::vector<QRgb> picked(columns.size());
  QRect inside = from->rect();
  for (int i = 0; i < land.height(); ++i) {
    int sy = rows[static_cast<std::size_t>(i)];
    if (sy < 0 || sy >= inside.height()) continue;
    const auto* source = reinterpret_cast<const QRgb*>(from->constScanLine(sy));
    auto* line = reinterpret_cast<QRgb*>(image->scanLine(land.top() + i)) + land.left();
    // Target pixels whose nearest source pixel lies outside the source stay as they are.
    int start = 0;
    while (start < land.width()) {
      int sx = columns[static_cast<std::size_t>(start)];
      if (sx < 0 || sx >= inside.width()) {
        ++start;
        continue;
      }
      int end = start;
      while (end < land.width() && columns[static_cast<std::size_t>(end)] >= 0 &&
             columns[static_cast<std::size_t>(end)] < inside.width()) {
        picked[static_cast<std::size_t>(end - start)] = source[columns[static_cast<std::size_t>(end)]];
        ++end;
      }
      combine_row(line + start, picked.data(), end - start, op);
      start = end;
    }
  }
  drawn(land);
}

void WCanvas::copy(const WRect& to, const WBitmap& from, WPoint from_at, WRasterOp op) {
  if (native_->recording && native_->kept(recorded_step::kind::block, op, qt_rect(to), qt_point(from_at), {}, &qt_image(from)))
    return;
  native_->block(native_->device(qt_rect(to)), &qt_image(from), qt_point(from_at), op);
}

void WCanvas::copy(const WRect& to, const WCanvas& from, WPoint from_at, WRasterOp op) {
  if (native_->spoils()) return;
  native_->block(native_->device(qt_rect(to)), from.native_->target(), from.native_->device(qt_point(from_at)), op);
}

void WCanvas::copy_set_aside(const WRect& to, const WBitmap& from, WPoint from_at) {
  if (native_->recording && native_->kept(recorded_step::kind::block, WRasterOp::Copy, qt_rect(to), qt_point(from_at), {}, &qt_image(from)))
    return;
  native_->block(native_->device(qt_rect(to)), &qt_image(from), qt_point(from_at), WRasterOp::Copy, false, true);
}

void WCanvas::copy_in_bands(const WRect& to, const WCanvas& from, WPoint from_at) {
  if (native_->spoils()) return;
  native_->block(native_->device(qt_rect(to)), from.native_->target(), from.native_->device(qt_point(from_at)),
                 WRasterOp::Copy, true);
}

void WCanvas::fill_rect_in_bands(const WRect& rect, WColor color) {
  const QRect to = qt_rect(rect);
  if (native_->recording) {
    native_->keep_fill(to, color);
    return;
  }
  native_->fill(native_->device(to), color, true);
}

void WCanvas::copy_in_bands(const WRect& to, const WBitmap& from, WPoint from_at) {
  if (native_->recording && native_->kept(recorded_step::kind::block, WRasterOp::Copy, qt_rect(to), qt_point(from_at), {}, &qt_image(from)))
    return;
  native_->block(native_->device(qt_rect(to)), &qt_image(from), qt_point(from_at), WRasterOp::Copy, true);
}

void WCanvas::copy_masked(const WRect& to, const WBitmap& mask, WPoint mask_at, const WBitmap& image,
                          WPoint image_at) {
  if (native_->recording && native_->kept(recorded_step::kind::masked, WRasterOp::Copy, qt_rect(to), qt_point(image_at),
                                          qt_point(mask_at), &qt_image(image), &qt_image(mask)))
    return;
  native_->masked(native_->device(qt_rect(to)), &qt_image(mask), qt_point(mask_at), &qt_image(image),
                  qt_point(image_at));
}

void WCanvas::stretch(const WRect& to, const WBitmap& from, const WRect& from_rect, WRasterOp op) {
  if (native_->spoils()) return;
  native_->stretched(native_->device(qt_rect(to)), &qt_image(from), qt_rect(from_rect), op);
}

void WCanvas::stretch(const WRect& to, const WCanvas& from, const WRect& from_rect, WRasterOp op) {
  if (native_->spoils()) return;
  native_->stretched(native_->device(qt_rect(to)), from.native_->target(), from.native_->device(qt_rect(from_rect)), op);
}

void WCanvas::invert(const WRect& rect) {
  if (native_->recording && native_->kept(recorded_step::kind::invert, WRasterOp::Invert, qt_rect(rect))) return;
  native_->block(native_->device(qt_rect(rect)), nullptr, QPoint(), WRasterOp::Invert);
}

void WCanvas::show_drawn(const WRect& rect) {
  if (QImage* image = native_->target()) native_->drawn(meet(native_->area(*image), native_->device(qt_rect(rect))));
}

void WCanvas::record_into(WDrawingList* list) { native_->recording = list ? list->native() : nullptr; }
bool WCanvas::recording() const { return native_->recording != nullptr; }

// ---- Drawing lists -----------------------------------------------------------------

WDrawingList::WDrawingList() : native_(std::make_unique<Native>()) { native_->clear(); }
WDrawingList::~WDrawingList() = default;
bool WDrawingList::spoilt() const { return native_->spoilt; }
std::size_t WDrawingList::size() const { return native_->steps.size(); }
void WDrawingList::clear() { native_->clear(); }

void WDrawingList::play(WCanvas& canvas) const {
  if (native_->spoilt) return;
  WCanvas::Native& n = *canvas.native();
  QImage* image = n.target();
  if (!image) return;
  const QRect limit = n.area(*image);
  if (limit.isEmpty()) return;
  // The rows the canvas draws on, in its own coordinates: a canvas on a band of rows
  // passes over the steps of the other bands at a glance.
  const int shift = n.standing_in ? n.origin.y() : 0;
  const int first_row = limit.top() + shift, last_row = limit.bottom() + shift;
  if (native_->top > last_row || native_->bottom < first_row) return;
  const std::vector<QImage>& held = native_->held;
  for (const recorded_step& step : native_->steps) {
    if (step.top > last_row || step.bottom() < first_row) continue;
    switch (step.what) {
      case recorded_step::kind::block:
        n.block(n.device(step.to()), &held[step.source], step.from, step.raster_op());
        break;
      case recorded_step::kind::masked:
        n.masked(n.device(step.to()), &held[step.mask], step.mask_at, &held[step.source], step.from);
        break;
      case recorded_step::kind::fill: n.fill(n.device(step.to()), step.color()); break;
      case recorded_step::kind::invert: n.block(n.device(step.to()), nullptr, QPoint(), WRasterOp::Invert); break;
    }
  }
}

// ---- Window surfaces ---------------------------------------------------------------

WBitmap surface_copy(const WWindow& window) {
  WBitmap copy;
  WindowSurface* surface = window_surface(window);
  if (surface && surface->active()) qt_image(copy) = surface->image().copy();
  return copy;
}
