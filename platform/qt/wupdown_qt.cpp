// The up-down control: our own widget of two arrow buttons over the model in WUpDown.
// Qt's spin box joins the number and the arrows in one widget, where the forms have two
// controls, a text box and the arrows beside it.
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QToolButton>
#include <QWidget>
#include <climits>

#include "platform/qt/native.h"
#include "platform/wcontrols.h"
#include "platform/wupdown.h"

namespace {

// A whole number as the buddy holds it: blanks before it, a sign, digits and nothing
// after them; an empty text reads as 0.
bool read_number(const WString& text, long long& out) {
  std::size_t n = text.length();
  if (n == 0) {
    out = 0;
    return true;
  }
  std::size_t i = 0;
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::size_t first_digit = i;
  long long value = 0;
  // Saturates: a long row of digits is simply out of every range.
  for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
  if (i == first_digit || i != n) return false;
  out = negative ? -value : value;
  return true;
}

}  // namespace

class UpDownWidget : public QWidget {
 public:
  UpDownWidget(WUpDown* updown, QWidget* parent) : QWidget(parent), updown_(updown) {
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setObjectName("up");
    down_->setObjectName("down");
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) b->setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, [this] { if (updown_) updown_->arrow(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { if (updown_) updown_->arrow(-1); });
  }

  void detach() {
    updown_ = nullptr;
    watch(nullptr);
  }

  // The Up and Down keys in the buddy press the arrows.
  void watch(QWidget* buddy) {
    if (buddy_) buddy_->removeEventFilter(this);
    buddy_ = buddy;
    if (buddy_) buddy_->installEventFilter(this);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    int h = height() / 2;
    up_->setGeometry(0, 0, width(), h);
    down_->setGeometry(0, h, width(), height() - h);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == buddy_ && updown_ && event->type() == QEvent::KeyPress && isEnabled()) {
      int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Up || key == Qt::Key_Down) {
        updown_->arrow(key == Qt::Key_Up ? +1 : -1);
        return true;
      }
    }
    return QWidget::eventFilter(watched, event);
  }

 private:
  WUpDown* updown_;
  QToolButton* up_;
  QToolButton* down_;
  QPointer<QWidget> buddy_;
};

namespace {

UpDownWidget* updown_of(const WUpDown& updown) { return dynamic_cast<UpDownWidget*>(qt_widget(updown)); }

}  // namespace

WUpDown::~WUpDown() {
  if (UpDownWidget* w = updown_of(*this)) w->detach();
}

void WUpDown::create_native(const wres::Control& res) {
  auto* w = new UpDownWidget(this, form_widget(*this));
  native_->widget = w;
  wrap_ = res.style & wres::Wrap;
}

void WUpDown::set_range(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
  position_ = std::clamp(position_, std::min(minimum_, maximum_), std::max(minimum_, maximum_));
}

void WUpDown::set_position(int position) {
  position_ = std::clamp(position, std::min(minimum_, maximum_), std::max(minimum_, maximum_));
  show_in_buddy();
}

int WUpDown::position() const {
  if (WTextBox* box = buddy()) {
    long long typed = 0;
    if (read_number(box->text(), typed) && typed >= std::min(minimum_, maximum_) &&
        typed <= std::max(minimum_, maximum_))
      position_ = static_cast<int>(typed);
  }
  return position_;
}

int WUpDown::settled_position() const {
  int to = position_;
  if (WTextBox* box = buddy()) {
    long long typed = 0;
    if (!box->text().empty() && read_number(box->text(), typed))
      to = static_cast<int>(std::clamp<long long>(typed, std::min(minimum_, maximum_), std::max(minimum_, maximum_)));
  }
  return to;
}

void WUpDown::settle() { set_position(settled_position()); }

void WUpDown::set_step(int step) { step_ = std::max(1, step); }

void WUpDown::set_buddy(WTextBox* buddy) {
  buddy_ = buddy;
  buddy_alive_ = buddy ? buddy->lifetime() : std::weak_ptr<void>();
  if (UpDownWidget* w = updown_of(*this)) w->watch(buddy ? qt_widget(*buddy) : nullptr);
}

WTextBox* WUpDown::buddy() const { return buddy_alive_.expired() ? nullptr : buddy_; }

int WUpDown::stepped(int from, int direction) const {
  long long low = std::min(minimum_, maximum_), high = std::max(minimum_, maximum_);
  // Up goes towards the maximum, also when the maximum is the smaller end.
  long long towards_max = maximum_ >= minimum_ ? direction : -direction;
  long long to = from + (towards_max >= 0 ? 1 : -1) * static_cast<long long>(step_);
  if (to > high) to = wrap_ ? low : high;
  if (to < low) to = wrap_ ? high : low;
  return static_cast<int>(to);
}

void WUpDown::arrow(int direction) {
  std::weak_ptr<void> alive = lifetime();
  // What was typed is settled first, so the step goes from the number the box shows: a
  // number past an end steps from that end, not from the last position. A box that shows
  // its number already, or nothing, is left to the step.
  const int settled = settled_position();
  WTextBox* box = buddy();
  if (box && !box->text().empty() && box->text() != WString::format("%d", settled)) {
    set_position(settled);
    if (alive.expired()) return;
  } else {
    position_ = settled;
  }
  int before = position();
  WEventData delta;
  delta.position = before;
  delta.delta = direction >= 0 ? step_ : -step_;
  raise(DeltaPositionEvent, delta);
  if (alive.expired()) return;
  // A handler may have set the position meanwhile: the step goes from where it stands now.
  int from = position();
  int to = stepped(from, direction);
  if (to == from) return;
  position_ = to;
  show_in_buddy();
  if (alive.expired()) return;
  WEventData changed;
  changed.position = position_;
  raise(PositionChangedEvent, changed);
}

void WUpDown::show_in_buddy() {
  // Setting the buddy's text raises its ChangeEvent, as any text set by code does.
  if (WTextBox* box = buddy()) box->set_text(WString::format("%d", position_));
}
