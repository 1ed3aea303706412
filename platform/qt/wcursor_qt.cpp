// Cursors: the system's arrow and wait cursors, and the program's two cursor resources,
// drawn here at 32 by 32 pixels, black on white so that they show on any map.
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QVariant>

#include "platform/qt/native.h"
#include "platform/wgraphics.h"

namespace {

constexpr int kZoomCursor = 100;
constexpr int kHandCursor = 101;
constexpr char kCursorProperty[] = "vexillo_cursor";

QImage blank_cursor() {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

// A pointing hand, the index finger up with its tip at the hot spot (4, 0); X is the
// black outline, a dot the white inside, a space see-through.
QImage hand_picture() {
  static const char* const rows[] = {
      "    XX",
      "   X..X",
      "   X..X",
      "   X..X",
      "   X..X",
      "   X..XXX",
      "   X..X..XXX",
      "   X..X..X..XX",
      "   X..X..X..X.X",
      " XXX..X..X..X..X",
      "X..X...........X",
      "X..X...........X",
      "X...X..........X",
      " X.............X",
      " X.............X",
      "  X............X",
      "  X...........X",
      "   X..........X",
      "    X.........X",
      "    X.........X",
      "    XXXXXXXXXXX",
  };
  QImage image = blank_cursor();
  int y = 0;
  for (const char* row : rows) {
    for (int x = 0; row[x]; ++x) {
      if (row[x] == 'X') image.setPixel(x, y, qRgb(0, 0, 0));
      else if (row[x] == '.') image.setPixel(x, y, qRgb(255, 255, 255));
    }
    ++y;
  }
  return image;
}

// A framed square with arrows from its middle to its corners; the hot spot (16, 15) is
// the middle.
QImage zoom_picture() {
  QImage image = blank_cursor();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QRect frame(6, 5, 20, 20);
  const QPoint middle(16, 15);
  const QPoint corners[] = {QPoint(9, 8), QPoint(23, 8), QPoint(9, 22), QPoint(23, 22)};
  // White under black, so that the cursor shows on dark and light ground alike.
  for (int pass = 0; pass < 2; ++pass) {
    p.setPen(QPen(pass == 0 ? Qt::white : Qt::black, pass == 0 ? 3 : 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);
    for (const QPoint& corner : corners) {
      QPoint step((corner.x() > middle.x()) ? 1 : -1, (corner.y() > middle.y()) ? 1 : -1);
      p.drawLine(middle + step * 2, corner);
      // The arrow's head: two short strokes back from the corner.
      p.drawLine(corner, corner - QPoint(step.x() * 4, 0));
      p.drawLine(corner, corner - QPoint(0, step.y() * 4));
    }
  }
  return image;
}

QImage cursor_picture(int resource_id) {
  if (resource_id == kZoomCursor) return zoom_picture();
  if (resource_id == kHandCursor) return hand_picture();
  return QImage();
}

QCursor qt_cursor(const WCursor& cursor) {
  switch (cursor.kind()) {
    case WCursor::Wait: return QCursor(Qt::WaitCursor);
    case WCursor::Resource: {
      WPoint hot = cursor.hot_spot();
      return QCursor(QPixmap::fromImage(cursor_picture(cursor.resource_id())), hot.x, hot.y);
    }
    default: return QCursor(Qt::ArrowCursor);
  }
}

}  // namespace

bool WCursor::load(int resource_id) {
  if (resource_id != kZoomCursor && resource_id != kHandCursor) return false;
  kind_ = Resource;
  resource_ = resource_id;
  return true;
}

WPoint WCursor::hot_spot() const {
  if (kind_ != Resource) return {0, 0};
  return resource_ == kZoomCursor ? WPoint{16, 15} : WPoint{4, 0};
}

WBitmap WCursor::picture() const {
  WBitmap out;
  QImage drawn = kind_ == Resource ? cursor_picture(resource_) : QImage();
  if (drawn.isNull() || !out.create(drawn.width(), drawn.height())) return out;
  QPainter p(&qt_image(out));
  p.drawImage(0, 0, drawn);
  return out;
}

void set_cursor(WWindow& window, const WCursor& cursor) {
  QWidget* w = qt_widget(window);
  if (!w) return;
  w->setCursor(qt_cursor(cursor));
  // Remembered beside the widget: a drawn cursor cannot be told apart by its shape.
  w->setProperty(kCursorProperty, QVariant(cursor.kind() == WCursor::Resource ? cursor.resource_id()
                                                                               : -static_cast<int>(cursor.kind())));
}

WCursor cursor_of(const WWindow& window) {
  QWidget* w = qt_widget(window);
  WCursor cursor;
  if (!w) return cursor;
  QVariant stored = w->property(kCursorProperty);
  int value = stored.isValid() ? stored.toInt() : 0;
  if (value > 0) cursor.load(value);
  else if (value == -static_cast<int>(WCursor::Wait)) cursor = WCursor::wait();
  return cursor;
}

// ---- WWaitCursor -----------------------------------------------------------------

namespace {
int waits = 0;  // wait cursors alive, each with its override pushed
}  // namespace

WWaitCursor::WWaitCursor() {
  ++waits;
  if (QGuiApplication::instance()) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WWaitCursor::~WWaitCursor() {
  --waits;
  if (QGuiApplication::instance()) QGuiApplication::restoreOverrideCursor();
}

bool WWaitCursor::shown() {
  const QCursor* over = QGuiApplication::instance() ? QGuiApplication::overrideCursor() : nullptr;
  return waits > 0 && over && over->shape() == Qt::WaitCursor;
}
