// Retained drawing surfaces of frames and picture boxes, and their mouse events.
#include <QEnterEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include "platform/qt/native.h"
#include "platform/qt/surface_qt.h"
#include "platform/wwindow.h"

namespace {

// Surfaces in the middle of a system paint. A canvas that draws on another surface from
// a paint handler cannot repaint it synchronously (Qt refuses a repaint inside a paint),
// so the change is queued and shown by the next paint, still without raising PaintEvent.
int painting_surfaces = 0;

template <class Base>
class SurfaceWidget : public Base, public WindowSurface {
 public:
  SurfaceWidget(WControl* control, QWidget* parent)
      : Base(parent), WindowSurface(control), alive_(control->lifetime()) {
    // The window hears every move of the pointer over it, not only while a button is held.
    this->setMouseTracking(true);
  }

 protected:
  QWidget* widget() override { return this; }

  void paintEvent(QPaintEvent* event) override {
    if (alive_.expired()) return;
    if (!active_ && !control_->has_handler(PaintEvent)) {
      Base::paintEvent(event);
      return;
    }
    image();
    bool blit = blit_only_ || (!queued_.isEmpty() && (event->region() - queued_).isEmpty());
    queued_ = QRegion();
    if (!blit && !painting_) {
      painting_ = true;
      ++painting_surfaces;
      WEventData data;
      data.id = PaintEvent;
      control_->raise(PaintEvent, data);
      --painting_surfaces;
      if (alive_.expired()) return;
      painting_ = false;
      image();  // a handler may have changed the frame's style
    }
    QPainter painter(this);
    QRect inside = this->contentsRect();
    if (inside != this->rect()) painter.fillRect(event->rect(), background());
    QRect shown = event->rect() & inside;
    painter.drawImage(shown, image_, shown.translated(-inside.topLeft()));
    this->drawFrame(&painter);
  }

  void resizeEvent(QResizeEvent* event) override {
    Base::resizeEvent(event);
    if (active_) resized();
  }

  // A new background (the form's colour, set as it opens) shows round a picture's
  // transparent parts.
  void changeEvent(QEvent* event) override {
    Base::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && active_ && !picture_.isNull() && picture_.hasAlphaChannel()) {
      redraw_picture();
      this->update();
    }
  }

  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    // A window that listens to keys (the map view) takes the focus when clicked, so that
    // the keys come to it; a frame that only decorates leaves the focus where it is.
    if (!alive_.expired() && this->focusPolicy() == Qt::NoFocus &&
        (control_->has_handler(KeyDownEvent) || control_->has_handler(CharacterPressEvent) ||
         control_->has_handler(KeyUpEvent)))
      this->setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) raise_mouse(LeftButtonDownEvent, event);
    else if (event->button() == Qt::RightButton) raise_mouse(RightButtonDownEvent, event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    if (event->button() == Qt::LeftButton) raise_mouse(LeftButtonUpEvent, event);
  }
  // The second press of a double click has already raised its button-down event.
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    event->accept();
    if (event->button() == Qt::LeftButton) raise_mouse(LeftButtonDoubleEvent, event);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    event->accept();
    // As the system asks a window for its cursor before each move over it.
    if (!alive_.expired() && control_->has_handler(GetCursorEvent)) raise_mouse(GetCursorEvent, event);
    raise_mouse(MouseMoveEvent, event);
  }

  // And when the pointer comes over it.
  void enterEvent(QEnterEvent* event) override {
    Base::enterEvent(event);
    if (alive_.expired() || !control_->has_handler(GetCursorEvent)) return;
    raise_at(GetCursorEvent, event->position().toPoint(), event_flags(event->modifiers(), held_mouse_buttons()));
  }

 private:
  void raise_mouse(WEventId id, QMouseEvent* event) {
    raise_at(id, event->position().toPoint(), event_flags(event->modifiers(), event->buttons()));
  }

  // Points are in the window's client area, inside its border.
  void raise_at(WEventId id, QPoint widget_point, unsigned flags) {
    if (alive_.expired()) return;
    WEventData data;
    data.id = id;
    data.flags = flags;
    QPoint at = widget_point - this->contentsRect().topLeft();
    data.point = {at.x(), at.y()};
    control_->raise(id, data);
  }

  std::weak_ptr<void> alive_;
};

}  // namespace

// ---- WindowSurface ---------------------------------------------------------------

QImage& WindowSurface::image() {
  if (!active_) {
    active_ = true;
    // The surface covers the whole inside; nothing behind it needs painting first.
    widget()->setAttribute(Qt::WA_OpaquePaintEvent);
    resized();
  } else if (image_.size() != widget()->contentsRect().size()) {
    resized();
  }
  return image_;
}

void WindowSurface::resized() {
  QSize size = widget()->contentsRect().size().expandedTo(QSize(0, 0));
  if (size == image_.size()) return;
  QImage grown(size, QImage::Format_RGB32);
  if (grown.isNull()) {
    image_ = QImage();
    return;
  }
  grown.fill(background());
  if (!image_.isNull()) {
    // The content stays where it was; new area shows the background.
    QPainter painter(&grown);
    painter.drawImage(0, 0, image_);
  }
  image_ = std::move(grown);
  if (!picture_.isNull()) redraw_picture();
}

QColor WindowSurface::background() {
  QWidget* w = widget();
  return w->palette().color(w->backgroundRole());
}

void WindowSurface::changed(const QRect& rect) {
  if (!active_ || painting_) return;
  QWidget* w = widget();
  if (!w->isVisible()) return;
  QRect inside = w->contentsRect();
  QRect shown = rect.translated(inside.topLeft()) & inside;
  if (shown.isEmpty()) return;
  if (painting_surfaces > 0) {
    queued_ += shown;
    w->update(shown);
    return;
  }
  blit_only_ = true;
  w->repaint(shown);
  blit_only_ = false;
}

void WindowSurface::set_picture(const QImage& picture, bool stretch) {
  // A picture with transparent parts (a resource's key colour) keeps them, so that the
  // box's own background shows through.
  picture_ = picture.isNull()          ? QImage()
             : picture.hasAlphaChannel() ? picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                         : picture.convertToFormat(QImage::Format_RGB32);
  stretch_ = stretch;
  image();
  redraw_picture();
  changed(image_.rect());
}

void WindowSurface::redraw_picture() {
  if (image_.isNull()) return;
  image_.fill(background());
  if (picture_.isNull()) return;
  QPainter painter(&image_);
  if (stretch_)
    painter.drawImage(image_.rect(), picture_);  // smoothing off: nearest pixels
  else
    painter.drawImage((image_.width() - picture_.width()) / 2, (image_.height() - picture_.height()) / 2, picture_);
}

WindowSurface* window_surface(const WWindow& window) { return dynamic_cast<WindowSurface*>(qt_widget(window)); }

QFrame* make_frame_surface(WControl* control, QWidget* parent) { return new SurfaceWidget<QFrame>(control, parent); }

QLabel* make_picture_surface(WControl* control, QWidget* parent) { return new SurfaceWidget<QLabel>(control, parent); }
