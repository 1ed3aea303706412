// Split bars: our own thin widget. A press of the left button starts a drag, a line
// (Qt's rubber band) shows where the bar would go, and the release moves the bar there.
// Qt's splitter lays out its neighbours itself, which is the program's work here.
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRubberBand>

#include "platform/qt/native.h"
#include "platform/wscroll.h"

class SplitBarWidget : public QWidget {
 public:
  SplitBarWidget(WSplitBar* bar, QWidget* parent) : QWidget(parent), bar_(bar), vertical_(bar->vertical()) {
    setCursor(vertical_ ? Qt::SplitHCursor : Qt::SplitVCursor);
    setFocusPolicy(Qt::NoFocus);
  }

  void detach() {
    bar_ = nullptr;
    cancel();
  }

  bool dragging() const { return dragging_; }

 protected:
  // A raised sash: light along the one long edge, dark along the other.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    p.setPen(pal.color(QPalette::Light));
    if (vertical_) p.drawLine(0, 0, 0, height() - 1);
    else p.drawLine(0, 0, width() - 1, 0);
    p.setPen(pal.color(QPalette::Dark));
    if (vertical_) p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    else p.drawLine(0, height() - 1, width() - 1, height() - 1);
  }

  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    if (!bar_ || event->button() != Qt::LeftButton || dragging_) return;
    dragging_ = true;
    pressed_at_ = along(event->globalPosition().toPoint());
    distance_ = 0;
    if (QWidget* parent = parentWidget()) {
      if (!line_) line_ = new QRubberBand(QRubberBand::Line, parent);
      line_->setGeometry(geometry());
      line_->show();
      line_->raise();
    }
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    event->accept();
    if (!dragging_) return;
    follow(event->globalPosition().toPoint());
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    if (!dragging_ || event->button() != Qt::LeftButton) return;
    follow(event->globalPosition().toPoint());
    int distance = distance_;
    cancel();
    if (bar_) bar_->dropped(distance);
  }

  void hideEvent(QHideEvent* event) override {
    QWidget::hideEvent(event);
    cancel();
  }

 private:
  int along(QPoint p) const { return vertical_ ? p.x() : p.y(); }

  // The distance the pointer asks for, kept within the limits. A bar that already lies
  // beyond a limit (the form shrank) may stay where it is, but not go further.
  void follow(QPoint global) {
    QWidget* parent = parentWidget();
    if (!bar_ || !parent) return;
    int from = vertical_ ? x() : y();
    int size = vertical_ ? width() : height();
    int extent = vertical_ ? parent->width() : parent->height();
    int low = std::min(from, bar_->near_limit());
    int high = std::max(from, extent - bar_->far_limit() - size);
    int to = std::clamp(from + along(global) - pressed_at_, low, high);
    distance_ = to - from;
    if (line_) line_->setGeometry(geometry().translated(vertical_ ? distance_ : 0, vertical_ ? 0 : distance_));
  }

  void cancel() {
    dragging_ = false;
    distance_ = 0;
    if (line_) line_->hide();
  }

  WSplitBar* bar_;
  bool vertical_;
  bool dragging_ = false;
  int pressed_at_ = 0;  // the pointer's screen coordinate across the bar at the press
  int distance_ = 0;
  QPointer<QRubberBand> line_;
};

namespace {

SplitBarWidget* split_of(const WSplitBar& bar) { return dynamic_cast<SplitBarWidget*>(qt_widget(bar)); }

}  // namespace

WSplitBar::~WSplitBar() {
  if (SplitBarWidget* w = split_of(*this)) w->detach();
}

void WSplitBar::create_native(const wres::Control&) {
  native_->widget = new SplitBarWidget(this, qt_widget_or_null(form()));
}

void WSplitBar::set_drag_limits(int near_edge, int far_edge) {
  near_ = std::max(0, near_edge);
  far_ = std::max(0, far_edge);
}

bool WSplitBar::dragging() const {
  SplitBarWidget* w = split_of(*this);
  return w && w->dragging();
}

void WSplitBar::dropped(int distance) {
  WRect before = rect();
  int landing = (vertical_ ? before.left : before.top) + distance;
  std::weak_ptr<void> alive = lifetime();
  WEventData drop;
  drop.position = landing;
  drop.delta = distance;
  drop.point = vertical_ ? WPoint{landing, before.top} : WPoint{before.left, landing};
  raise(DragDropEvent, drop);
  if (alive.expired()) return;
  if (distance != 0) {
    move_to(drop.point.x, drop.point.y);
    WEventData moved;
    moved.old_rect = before;
    moved.new_rect = rect();
    raise(MoveEvent, moved);
    if (alive.expired()) return;
  }
  WEventData end;
  end.delta = distance;
  end.position = vertical_ ? left() : top();
  raise(DragEndEvent, end);
}
