// The slider: a Qt slider that marks the selection range on its track and raises the
// control's events for the user's moves only.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include "platform/qt/native.h"
#include "platform/wscroll.h"
#include "platform/wslider.h"

// A horizontal Qt slider bound to a WSlider. It turns the user's actions into scroll codes for
// WSlider::moved and paints the selection band over the track.
class SliderWidget : public QSlider {
 public:
  SliderWidget(WSlider* slider, QWidget* parent) : QSlider(Qt::Horizontal, parent), slider_(slider) {
    setFocusPolicy(Qt::StrongFocus);
    setTickPosition(QSlider::TicksBelow);
    // The action's position is known before Qt applies it: the handlers see where the
    // thumb goes, as the slider's own scroll message tells it.
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
      // A drag or any action without a listed code is reported as SB_THUMBTRACK.
      if (slider_) slider_->moved(scroll_code(action), sliderPosition());
    });
  }
  // Called by the WSlider destructor, so later Qt signals and events no longer reach the freed
  // control.
  void detach() { slider_ = nullptr; }

 protected:
  // The keys go as on the system the forms were made for: down, right and Page Down
  // towards the maximum, up, left and Page Up towards the minimum.
  void keyPressEvent(QKeyEvent* event) override {
    SliderAction action = SliderNoAction;
    switch (event->key()) {
      case Qt::Key_Right: case Qt::Key_Down: action = SliderSingleStepAdd; break;
      case Qt::Key_Left: case Qt::Key_Up: action = SliderSingleStepSub; break;
      case Qt::Key_PageDown: action = SliderPageStepAdd; break;
      case Qt::Key_PageUp: action = SliderPageStepSub; break;
      case Qt::Key_Home: action = SliderToMinimum; break;
      case Qt::Key_End: action = SliderToMaximum; break;
      default: QSlider::keyPressEvent(event); return;
    }
    // triggerAction emits actionTriggered, so keyboard moves reach WSlider::moved by the same path
    // as mouse moves.
    triggerAction(action);
    event->accept();
  }
  void focusInEvent(QFocusEvent* event) override {
    QSlider::focusInEvent(event);
    if (slider_) slider_->raise(GotFocusEvent);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QSlider::focusOutEvent(event);
    if (slider_) slider_->raise(LostFocusEvent);
  }
  // The selection is a band along the track from its start to its end.
  void paintEvent(QPaintEvent* event) override {
    QSlider::paintEvent(event);
    if (!slider_ || slider_->selection_end() <= slider_->selection_start()) return;
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // The handle's centre travels the groove minus one handle width. For example, with a groove
    // starting at 0 that is 200 wide, a handle 20 wide and a range of 0–100, value 50 gives 10 +
    // 90 = 100.
    const int span = groove.width() - handle.width();
    auto x_of = [&](int value) {
      return groove.left() + handle.width() / 2 +
             QStyle::sliderPositionFromValue(minimum(), maximum(), value, std::max(0, span));
    };
    QPainter painter(this);
    // The band is half the groove's height, but never thinner than 3 pixels, and it is centred on
    // the groove.
    const int height = std::max(3, groove.height() / 2);
    const QRect band(QPoint(x_of(slider_->selection_start()), groove.center().y() - height / 2),
                     QPoint(x_of(slider_->selection_end()), groove.center().y() + height / 2));
    painter.fillRect(band, palette().color(QPalette::Highlight));
  }

 private:
  static int scroll_code(int action) {
    switch (action) {
      case SliderSingleStepSub: return SB_LINEUP;
      case SliderSingleStepAdd: return SB_LINEDOWN;
      case SliderPageStepSub: return SB_PAGEUP;
      case SliderPageStepAdd: return SB_PAGEDOWN;
      case SliderToMinimum: return SB_TOP;
      case SliderToMaximum: return SB_BOTTOM;
      default: return SB_THUMBTRACK;
    }
  }
  WSlider* slider_;
};

namespace {

SliderWidget* slider_of(const WSlider& slider) { return dynamic_cast<SliderWidget*>(qt_widget(slider)); }

}  // namespace

WSlider::~WSlider() {
  if (SliderWidget* w = slider_of(*this)) w->detach();
}

void WSlider::create_native(const wres::Control&) {
  native_->widget = new SliderWidget(this, qt_widget_or_null(form()));
  update_native();
}

// Bounds in either order are accepted, so set_range(10, 0) gives 0–10. The position and both ends
// of the selection are clamped into the new range.
void WSlider::set_range(int minimum, int maximum) {
  minimum_ = std::min(minimum, maximum);
  maximum_ = std::max(minimum, maximum);
  position_ = std::clamp(position_, minimum_, maximum_);
  selection_start_ = std::clamp(selection_start_, minimum_, maximum_);
  selection_end_ = std::clamp(selection_end_, minimum_, maximum_);
  update_native();
}

void WSlider::set_position(int position) {
  position_ = std::clamp(position, minimum_, maximum_);
  update_native();
}

// Page and line steps are at least 1. A tick frequency of 0 hides the ticks, as update_native
// shows.
void WSlider::set_page_size(int page) {
  page_ = std::max(1, page);
  update_native();
}

void WSlider::set_line_size(int line) {
  line_ = std::max(1, line);
  update_native();
}

void WSlider::set_tick_frequency(int every) {
  ticks_ = std::max(0, every);
  update_native();
}

void WSlider::set_selection(int start, int end) {
  // The ends are taken in either order, and only a repaint follows because the Qt slider holds no
  // selection.
  selection_start_ = std::clamp(std::min(start, end), minimum_, maximum_);
  selection_end_ = std::clamp(std::max(start, end), minimum_, maximum_);
  if (QWidget* w = qt_widget(*this)) w->update();
}

// ScrollEvent is always raised. PositionChangedEvent follows only if the slider survived its
// handlers and position_ differs from the old value after they ran, so a handler that moves the
// slider back suppresses it.
void WSlider::moved(int code, int position) {
  const int before = position_;
  position_ = std::clamp(position, minimum_, maximum_);
  std::weak_ptr<void> alive = lifetime();
  WEventData data;
  data.code = code;
  data.position = position_;
  raise(ScrollEvent, data);
  if (alive.expired() || position_ == before) return;
  WEventData changed;
  changed.position = position_;
  raise(PositionChangedEvent, changed);
}

void WSlider::update_native() {
  SliderWidget* w = slider_of(*this);
  if (!w) return;
  // Blocked signals keep the program's own changes from raising ScrollEvent. Both the value and
  // the slider position are set so that the thumb shows position_.
  QSignalBlocker block(w);
  w->setRange(minimum_, maximum_);
  w->setPageStep(page_);
  w->setSingleStep(line_);
  w->setTickInterval(ticks_);
  w->setTickPosition(ticks_ > 0 ? QSlider::TicksBelow : QSlider::NoTicks);
  w->setValue(position_);
  w->setSliderPosition(position_);
  w->update();
}
