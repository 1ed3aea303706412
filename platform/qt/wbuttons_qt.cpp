// Check boxes, option buttons, group boxes and picture buttons on Qt widgets. Only the
// buttons' `clicked` signal is listened to, which Qt emits for the user's clicks and keys
// alone, so state set by code raises nothing.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/qt/native.h"
#include "platform/wapp.h"
#include "platform/wbitmap.h"
#include "platform/wbuttons.h"

namespace {

Qt::FocusPolicy focus_policy(unsigned style) { return style & wres::TabStop ? Qt::StrongFocus : Qt::ClickFocus; }

// The control that starts the group of `id`: the nearest at or before it in the table
// that has the Group style.
int group_start(const wres::Dialog* res, int id) {
  if (!res) return 0;
  int start = 0;
  for (const auto& c : res->controls) {
    if (c.style & wres::Group) start = c.id;
    if (c.id == id) return start;
  }
  return 0;
}

// The button group of a form's option group, kept on the form's window.
QButtonGroup* option_group(QWidget* host, int start) {
  if (!host) return nullptr;
  QString name = QStringLiteral("option_group_%1").arg(start);
  auto* group = host->findChild<QButtonGroup*>(name, Qt::FindDirectChildrenOnly);
  if (!group) {
    group = new QButtonGroup(host);
    group->setObjectName(name);
    group->setExclusive(true);
  }
  return group;
}

}  // namespace

// One of the program's bitmap resources (drawn at build time by resources/make_bitmaps.cpp
// and embedded in the program), with its key colour, magenta, made transparent; a null
// image for an unknown id.
QImage resource_picture(int id) {
  QImage image(QStringLiteral(":/bitmaps/%1.BMP").arg(id));
  if (image.isNull()) return image;
  image = image.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = qRgb(255, 0, 255);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((row[x] & 0xFFFFFF) == (key & 0xFFFFFF)) row[x] = qRgba(0, 0, 0, 0);
  }
  return image;
}

int resource_number(const WString& text) {
  if (text.length() < 2 || text[0] != '#') return 0;
  int id = 0;
  for (std::size_t i = 1; i < text.length() && text[i] >= '0' && text[i] <= '9' && id < 100000; ++i)
    id = id * 10 + (text[i] - '0');
  return id;
}

// A button face with the picture in its middle, drawn by us; the picture moves a pixel
// down and right while the button is held or shown pressed.
class PictureButtonWidget : public QAbstractButton {
 public:
  PictureButtonWidget(WPictureButton* button, QWidget* parent) : QAbstractButton(parent), button_(button) {
    connect(this, &QAbstractButton::clicked, this, [this] {
      // A held button that repeats has made its steps already.
      if (button_ && !(by_mouse_ && button_->auto_repeat())) button_->raise(ClickEvent);
    });
  }

  // The control is going: the widget outlives it until Qt deletes it.
  void detach() { button_ = nullptr; }

  void set_picture(const QPixmap& picture) {
    picture_ = picture;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    QStyleOptionButton option;
    option.initFrom(this);
    bool down = isDown() || (button_ && button_->pressed());
    option.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
    p.drawPrimitive(QStyle::PE_PanelButtonCommand, option);
    if (!picture_.isNull()) {
      QPixmap shown = isEnabled() ? picture_ : style()->generatedIconPixmap(QIcon::Disabled, picture_, &option);
      int shift = down ? 1 : 0;
      p.drawPixmap((width() - shown.width()) / 2 + shift, (height() - shown.height()) / 2 + shift, shown);
    }
  }

  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    if (!button_) return;
    if (event->button() == Qt::LeftButton) press(event, LeftButtonDownEvent);
    else if (event->button() == Qt::RightButton) right_press(event);
  }

  void mouseDoubleClickEvent(QMouseEvent* event) override {
    // The second press of a double click: the button goes down again, as for a press.
    event->accept();
    if (button_ && event->button() == Qt::LeftButton) press(event, LeftButtonDoubleEvent);
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    if (!button_ || event->button() != Qt::LeftButton) return;
    button_->left_released();
    WEventData data = mouse_data(event);
    std::weak_ptr<void> alive = button_->lifetime();
    button_->raise(LeftButtonUpEvent, data);
    if (alive.expired() || !button_) return;
    QAbstractButton::mouseReleaseEvent(event);
    by_mouse_ = false;
  }

  void changeEvent(QEvent* event) override {
    QAbstractButton::changeEvent(event);
    // A disabled button hears no release: it stops stepping now.
    if (button_ && event->type() == QEvent::EnabledChange && !isEnabled()) button_->stop_repeat();
  }

  void hideEvent(QHideEvent* event) override {
    QAbstractButton::hideEvent(event);
    if (button_) button_->stop_repeat();
  }

 private:
  void press(QMouseEvent* event, WEventId id) {
    WEventData data = mouse_data(event);
    std::weak_ptr<void> alive = button_->lifetime();
    button_->raise(id, data);
    if (alive.expired() || !button_) return;
    by_mouse_ = true;
    QAbstractButton::mousePressEvent(event);
    button_->left_pressed();
  }

  void right_press(QMouseEvent* event) {
    // Taken here (accepted), so that it does not reach the form beneath.
    WEventData data = mouse_data(event);
    button_->raise(RightButtonDownEvent, data);
  }

  WPictureButton* button_;
  QPixmap picture_;
  bool by_mouse_ = false;
};

// ---- WCheckBox -------------------------------------------------------------------

void WCheckBox::create_native(const wres::Control& res) {
  auto* box = new QCheckBox(display_text(res.text), form_widget(*this));
  text_ = res.text;
  box->setFocusPolicy(focus_policy(res.style));
  native_->widget = box;
  QObject::connect(box, &QCheckBox::clicked, box, [this] { raise(ClickEvent); });
}

bool WCheckBox::checked() const {
  auto* box = qobject_cast<QCheckBox*>(qt_widget(*this));
  return box && box->isChecked();
}

void WCheckBox::set_checked(bool on) {
  auto* box = qobject_cast<QCheckBox*>(qt_widget(*this));
  if (!box) return;
  QSignalBlocker block(box);
  box->setChecked(on);
}

// ---- WOptionButton ---------------------------------------------------------------

void WOptionButton::create_native(const wres::Control& res) {
  QWidget* host = form_widget(*this);
  auto* button = new QRadioButton(display_text(res.text), host);
  text_ = res.text;
  button->setFocusPolicy(focus_policy(res.style));
  // Qt would make every option button of the form one group: the table's groups rule.
  button->setAutoExclusive(false);
  group_ = group_start(form() ? form()->resource() : nullptr, id());
  if (QButtonGroup* group = option_group(host, group_)) group->addButton(button);
  native_->widget = button;
  QObject::connect(button, &QRadioButton::clicked, button, [this] { raise(ClickEvent); });
}

bool WOptionButton::checked() const {
  auto* button = qobject_cast<QRadioButton*>(qt_widget(*this));
  return button && button->isChecked();
}

void WOptionButton::set_checked(bool on) {
  auto* button = qobject_cast<QRadioButton*>(qt_widget(*this));
  if (!button) return;
  QSignalBlocker block(button);
  QButtonGroup* group = button->group();
  if (on || !group || !group->exclusive()) {
    button->setChecked(on);
    return;
  }
  // The one button that is on in an exclusive group cannot be turned off, not even by code.
  group->setExclusive(false);
  button->setChecked(false);
  group->setExclusive(true);
}

// ---- WGroupBox -------------------------------------------------------------------

void WGroupBox::create_native(const wres::Control& res) {
  auto* box = new QGroupBox(display_text(res.text), form_widget(*this));
  text_ = res.text;
  box->setFocusPolicy(Qt::NoFocus);
  native_->widget = box;
  // Beneath the controls it surrounds, whichever was made first, so that it does not hide
  // them; and clicks go through it, also to a control it only partly covers.
  box->lower();
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// ---- WPictureButton --------------------------------------------------------------

WPictureButton::WPictureButton() : repeat_timer_(std::make_unique<WTimer>()) {
  repeat_timer_->connect(TimerEvent, WObject::Key{this, {}}, [this](WObject&, WEventData&) {
    if (!enabled() || !visible()) {
      stop_repeat();
      return true;
    }
    if (repeat_timer_->interval() != repeat_interval_ms) repeat_timer_->start(repeat_interval_ms);
    raise(ClickEvent);
    return true;
  });
}

WPictureButton::~WPictureButton() {
  if (auto* button = dynamic_cast<PictureButtonWidget*>(qt_widget(*this))) button->detach();
}

void WPictureButton::create_native(const wres::Control& res) {
  auto* button = new PictureButtonWidget(this, form_widget(*this));
  // A toolbar's button is pressed with the mouse while the keys stay where they were (on
  // the view beneath it); the Tab key still reaches it.
  if (res.style & wres::Toolbar) button->setFocusPolicy(res.style & wres::TabStop ? Qt::TabFocus : Qt::NoFocus);
  else button->setFocusPolicy(focus_policy(res.style));
  native_->widget = button;
  // A resource text "#164" names the bitmap resource.
  if (const int id = resource_number(WString(res.text))) {
    set_bitmap(id);
  }
}

bool WPictureButton::set_bitmap(int resource_id) {
  QImage picture = resource_picture(resource_id);
  if (picture.isNull()) return false;
  bitmap_id_ = resource_id;
  if (auto* button = dynamic_cast<PictureButtonWidget*>(qt_widget(*this))) button->set_picture(QPixmap::fromImage(picture));
  return true;
}

void WPictureButton::set_bitmap(const WBitmap& bitmap) {
  bitmap_id_ = 0;
  if (auto* button = dynamic_cast<PictureButtonWidget*>(qt_widget(*this)))
    button->set_picture(bitmap.empty() ? QPixmap() : QPixmap::fromImage(qt_image(bitmap)));
}

void WPictureButton::set_pressed(bool on) {
  pressed_ = on;
  if (QWidget* w = qt_widget(*this)) w->update();
}

void WPictureButton::set_auto_repeat(bool on) {
  auto_repeat_ = on;
  if (!on) stop_repeat();
}

void WPictureButton::left_pressed() {
  if (!auto_repeat_) return;
  std::weak_ptr<void> alive = lifetime();
  raise(ClickEvent);
  if (alive.expired()) return;
  // The first step may have disabled or hidden the button (the end of a list).
  if (enabled() && visible()) repeat_timer_->start(repeat_delay_ms);
}

void WPictureButton::left_released() { stop_repeat(); }

void WPictureButton::stop_repeat() { repeat_timer_->stop(); }
