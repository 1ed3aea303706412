// Scroll bars on Qt's scroll bar. Qt moves its bar by itself on every action; here each
// action only becomes a ScrollEvent, and the bar shows the position the program set
// (signals blocked) once the handlers have run. Thumb tracking is off, so a dragged thumb
// follows the pointer without changing the position. Qt's own repeat of a held arrow
// runs on real time: it is dropped for a repeat on the layer's timers.
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include "platform/qt/native.h"
#include "platform/wapp.h"
#include "platform/wkeys.h"
#include "platform/wscroll.h"

class ScrollBarWidget : public QScrollBar {
 public:
  ScrollBarWidget(WScrollBar* bar, QWidget* parent)
      : QScrollBar(bar->vertical() ? Qt::Vertical : Qt::Horizontal, parent), bar_(bar) {
    setTracking(false);
    setMouseTracking(true);  // for GetCursorEvent
    // Qt's menu of scroll commands would move the bar behind the program's back.
    setContextMenuPolicy(Qt::PreventContextMenu);
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { on_action(action); });
    connect(this, &QAbstractSlider::sliderMoved, this, [this](int position) {
      if (bar_) bar_->scroll(SB_THUMBTRACK, position);
    });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { thumb_released(); });
  }

  void detach() { bar_ = nullptr; }

  // Shows the bar's own position, range and page.
  void show_bar() {
    if (!bar_) return;
    QSignalBlocker block(this);
    setRange(bar_->minimum(), bar_->top_position());
    setPageStep(bar_->page_size());
    setValue(bar_->position());
    setSliderPosition(bar_->position());
  }

  // A step of the repeat of a held arrow or track: only while the pointer is still over
  // the part pressed, so the track stops once the thumb has come under the pointer.
  void repeat() {
    if (!bar_ || held_ == QStyle::SC_None || part_at(pointer_) != held_) return;
    triggerAction(action_of(held_));
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    pointer_ = event->position().toPoint();
    QStyle::SubControl part = part_at(pointer_);
    if (!bar_ || event->button() != Qt::LeftButton || action_of(part) == SliderNoAction) {
      QScrollBar::mousePressEvent(event);
      return;
    }
    std::weak_ptr<void> alive = bar_->lifetime();
    held_ = part;
    QScrollBar::mousePressEvent(event);  // the action's ScrollEvent
    if (alive.expired() || !bar_) return;
    if (held_ != QStyle::SC_None) bar_->start_repeat();
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    pointer_ = event->position().toPoint();
    if (bar_ && bar_->has_handler(GetCursorEvent)) {
      std::weak_ptr<void> alive = bar_->lifetime();
      raise_cursor(pointer_, event->modifiers(), event->buttons());
      if (alive.expired()) return;
    }
    QScrollBar::mouseMoveEvent(event);
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    bool ends = held_ != QStyle::SC_None && event->button() == Qt::LeftButton;
    if (ends) end_hold();
    QScrollBar::mouseReleaseEvent(event);  // a dragged thumb ends in thumb_released
    if (ends && bar_) bar_->scroll(SB_ENDSCROLL, bar_->position());
  }

  void enterEvent(QEnterEvent* event) override {
    QScrollBar::enterEvent(event);
    if (bar_ && bar_->has_handler(GetCursorEvent))
      raise_cursor(event->position().toPoint(), event->modifiers(), held_mouse_buttons());
  }

  // The keys of a bar with the focus, whichever way it lies: up and left towards the
  // minimum, down and right towards the maximum.
  void keyPressEvent(QKeyEvent* event) override {
    int code = -1;
    switch (virtual_key(event->key(), event->modifiers())) {
      case VK_UP: case VK_LEFT: code = SB_LINEUP; break;
      case VK_DOWN: case VK_RIGHT: code = SB_LINEDOWN; break;
      case VK_PRIOR: code = SB_PAGEUP; break;
      case VK_NEXT: code = SB_PAGEDOWN; break;
      case VK_HOME: code = SB_TOP; break;
      case VK_END: code = SB_BOTTOM; break;
      default: event->ignore(); return;
    }
    event->accept();
    scroll_key_ = event->key();
    if (bar_) bar_->scroll(code, bar_->position());
  }

  void keyReleaseEvent(QKeyEvent* event) override {
    QScrollBar::keyReleaseEvent(event);
    if (event->isAutoRepeat() || event->key() != scroll_key_ || !bar_) return;
    scroll_key_ = 0;
    bar_->scroll(SB_ENDSCROLL, bar_->position());
  }

  // A turn of the wheel is a line for each notch, as the arrows would give.
  void wheelEvent(QWheelEvent* event) override {
    event->accept();
    if (!bar_) return;
    QPoint turn = event->angleDelta();
    int delta = orientation() == Qt::Vertical || turn.x() == 0 ? turn.y() : turn.x();
    int notches = std::max(1, std::abs(delta) / 120);
    if (delta == 0) return;
    int code = delta < 0 ? SB_LINEDOWN : SB_LINEUP;
    for (int i = 0; i < notches; ++i)
      if (!bar_ || !bar_->scroll(code, bar_->position())) return;
    if (bar_) bar_->scroll(SB_ENDSCROLL, bar_->position());
  }

  void timerEvent(QTimerEvent*) override {}  // Qt's repeat of a held arrow: ours runs instead

  void hideEvent(QHideEvent* event) override {
    QScrollBar::hideEvent(event);
    end_hold();
  }

  void changeEvent(QEvent* event) override {
    QScrollBar::changeEvent(event);
    // A disabled bar hears no release: its repeat ends now.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) end_hold();
  }

 private:
  static SliderAction action_of(QStyle::SubControl part) {
    switch (part) {
      case QStyle::SC_ScrollBarSubLine: return SliderSingleStepSub;
      case QStyle::SC_ScrollBarAddLine: return SliderSingleStepAdd;
      case QStyle::SC_ScrollBarSubPage: return SliderPageStepSub;
      case QStyle::SC_ScrollBarAddPage: return SliderPageStepAdd;
      default: return SliderNoAction;
    }
  }

  QStyle::SubControl part_at(QPoint point) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, point, this);
  }

  void on_action(int action) {
    if (!bar_) return;
    int code = -1, position = bar_->position();
    switch (action) {
      case SliderSingleStepSub: code = SB_LINEUP; break;
      case SliderSingleStepAdd: code = SB_LINEDOWN; break;
      case SliderPageStepSub: code = SB_PAGEUP; break;
      case SliderPageStepAdd: code = SB_PAGEDOWN; break;
      case SliderToMinimum: code = SB_TOP; break;
      case SliderToMaximum: code = SB_BOTTOM; break;
      case SliderMove:
        code = SB_THUMBPOSITION;
        position = sliderPosition();
        break;
      default: break;
    }
    if (code >= 0 && !bar_->scroll(code, position)) return;
    // Qt sets its value from the slider's position when this returns: the program's.
    if (!bar_) return;
    QSignalBlocker block(this);
    setSliderPosition(bar_->position());
  }

  void thumb_released() {
    if (!bar_) return;
    int position = sliderPosition();
    if (!bar_->scroll(SB_THUMBPOSITION, position) || !bar_->scroll(SB_ENDSCROLL, bar_->position())) return;
    // The thumb goes back to the bar's position unless a handler moved it.
    show_bar();
  }

  void end_hold() {
    held_ = QStyle::SC_None;
    if (bar_) bar_->stop_repeat();
  }

  void raise_cursor(QPoint at, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    WEventData data;
    data.point = WPoint{at.x(), at.y()};
    data.flags = event_flags(modifiers, buttons);
    bar_->raise(GetCursorEvent, data);
  }

  WScrollBar* bar_;
  QStyle::SubControl held_ = QStyle::SC_None;  // the arrow or track held down
  QPoint pointer_;
  int scroll_key_ = 0;  // the key that scrolled, whose release ends the scroll
};

namespace {

ScrollBarWidget* bar_of(const WScrollBar& bar) { return dynamic_cast<ScrollBarWidget*>(qt_widget(bar)); }

}  // namespace

WScrollBar::WScrollBar(bool vertical) : vertical_(vertical), repeat_timer_(std::make_unique<WTimer>()) {
  repeat_timer_->connect(TimerEvent, WObject::Key{this, {}}, [this](WObject&, WEventData&) {
    if (repeat_timer_->interval() != repeat_interval_ms) repeat_timer_->start(repeat_interval_ms);
    if (ScrollBarWidget* w = bar_of(*this)) w->repeat();
    return true;
  });
}

WScrollBar::~WScrollBar() {
  if (ScrollBarWidget* w = bar_of(*this)) w->detach();
}

void WScrollBar::create_native(const wres::Control& res) {
  auto* w = new ScrollBarWidget(this, qt_widget_or_null(form()));
  native_->widget = w;
  w->setFocusPolicy(res.style & wres::TabStop ? Qt::StrongFocus : Qt::NoFocus);
  update_native();
}

void WScrollBar::set_range(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = std::max(minimum, maximum);
  position_ = std::clamp(position_, minimum_, top_position());
  update_native();
}

void WScrollBar::set_position(int position) {
  position_ = std::clamp(position, minimum_, top_position());
  update_native();
}

void WScrollBar::set_page_size(int page) {
  page_ = std::max(0, page);
  position_ = std::clamp(position_, minimum_, top_position());
  update_native();
}

int WScrollBar::top_position() const { return page_ > 0 ? std::max(minimum_, maximum_ - page_ + 1) : maximum_; }

bool WScrollBar::scroll(int code, int position) {
  WEventData data;
  data.code = code;
  data.position = position;
  std::weak_ptr<void> alive = lifetime();
  raise(ScrollEvent, data);
  return !alive.expired();
}

void WScrollBar::start_repeat() { repeat_timer_->start(repeat_delay_ms); }

void WScrollBar::stop_repeat() { repeat_timer_->stop(); }

void WScrollBar::update_native() {
  if (ScrollBarWidget* w = bar_of(*this)) w->show_bar();
}
