// The focus mark of the forms' controls, and the controls' style without focus cues of its
// own (see focus_mark.h).
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include "platform/qt/focus_mark.h"
#include "platform/qt/native.h"

// ---- ControlStyle ------------------------------------------------------------------

namespace {

// Takes State_HasFocus out of an option for as long as it lives. The options a widget
// hands its style are its own, made for this one drawing.
class WithoutFocus {
 public:
  explicit WithoutFocus(const QStyleOption* option) : option_(const_cast<QStyleOption*>(option)) {
    if (!option_) return;
    state_ = option_->state;
    option_->state &= ~QStyle::State_HasFocus;
  }
  ~WithoutFocus() {
    if (option_) option_->state = state_;
  }
  WithoutFocus(const WithoutFocus&) = delete;
  WithoutFocus& operator=(const WithoutFocus&) = delete;

 private:
  QStyleOption* option_;
  QStyle::State state_;
};

}  // namespace

ControlStyle::ControlStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

void ControlStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
  if (element == PE_FrameFocusRect) return;
  WithoutFocus plain(option);
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ControlStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
  WithoutFocus plain(option);
  QProxyStyle::drawControl(element, option, painter, widget);
}

void ControlStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const {
  WithoutFocus plain(option);
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void use_control_style(QWidget* control) {
  static QPointer<ControlStyle> shared;
  if (!control || control->testAttribute(Qt::WA_SetStyle)) return;
  if (!shared) {
    shared = new ControlStyle;
    shared->setParent(QCoreApplication::instance());  // a widget's style is not its own
  }
  control->setStyle(shared);
}

// ---- the mark ------------------------------------------------------------------------

namespace {

// The kinds of control that take the focus to be used by keys: buttons of every kind, text
// and combo boxes, lists, grids and list views, multi-line and rich text boxes, sliders.
// Frames and picture boxes that take keys (the map) show none: the keys there move about
// what they show.
bool shows_mark(const QWidget* control) {
  return qobject_cast<const QAbstractButton*>(control) || qobject_cast<const QLineEdit*>(control) ||
         qobject_cast<const QComboBox*>(control) || qobject_cast<const QAbstractScrollArea*>(control) ||
         qobject_cast<const QAbstractSlider*>(control);
}

// Where the frame goes, in the control's coordinates: inside a button's border and a
// field's, round a check box's or an option button's text (where the style puts its own
// focus frame), along the edge of what a list, grid or multi-line box shows, round a slider.
QRect mark_rect(QWidget* control) {
  if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) return area->viewport()->geometry();
  const bool check = qobject_cast<QCheckBox*>(control) != nullptr;
  if (check || qobject_cast<QRadioButton*>(control)) {
    auto* button = static_cast<QAbstractButton*>(control);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect round_text = button->style()->subElementRect(
        check ? QStyle::SE_CheckBoxFocusRect : QStyle::SE_RadioButtonFocusRect, &option, button);
    return round_text.intersected(button->rect());
  }
  if (qobject_cast<QAbstractButton*>(control)) return control->rect().adjusted(3, 3, -3, -3);
  // A field's border and the shadow inside it are two pixels.
  if (qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control))
    return control->rect().adjusted(2, 2, -2, -2);
  return control->rect();
}

const QString mark_name = QStringLiteral("focus_mark");

class FocusMark : public QWidget {
 public:
  explicit FocusMark(QWidget* control) : QWidget(control), control_(control) {
    setObjectName(mark_name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    control->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) area->viewport()->installEventFilter(this);
  }

  void show_over_control() {
    place();
    raise();  // over what the control made since: a combo box's field, a list's parts
    show();
  }

  void follow() {
    if (!isHidden()) place();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Resize:
      case QEvent::Move:
      case QEvent::FontChange:
      case QEvent::StyleChange:
        follow();
        break;
      default:
        break;
    }
    return false;
  }

  void resizeEvent(QResizeEvent*) override { setMask(ring()); }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setClipRegion(ring());
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(rect(), QBrush(Qt::black, Qt::Dense4Pattern));  // every other pixel
  }

 private:
  void place() { setGeometry(mark_rect(control_)); }
  QRegion ring() const { return QRegion(rect()).subtracted(QRegion(rect().adjusted(1, 1, -1, -1))); }

  QWidget* control_;
};

// The control of one of the program's forms that the widget is or lies inside (the field of
// a combo box, the inside of a list); null for a widget of any other window.
QWidget* form_control(QWidget* widget) {
  if (!widget) return nullptr;
  QWidget* window = widget->window();
  if (!qobject_cast<FormHost*>(window)) return nullptr;
  QWidget* client = client_area(window);
  for (QWidget* w = widget; w && w != window; w = w->parentWidget())
    if (w->parentWidget() == client) return w;
  return nullptr;
}

FocusMark* mark_of(QWidget* control) {
  // By name: without a meta-object of its own, a FocusMark is any QWidget to Qt's casts.
  return dynamic_cast<FocusMark*>(control->findChild<QWidget*>(mark_name, Qt::FindDirectChildrenOnly));
}

class FocusWatcher : public QObject {
 public:
  explicit FocusWatcher(QApplication* application) : QObject(application) {
    connect(application, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
  }

 private:
  void follow(QWidget* now) {
    if (shown_) shown_->hide();
    shown_ = nullptr;
    QWidget* control = form_control(now);
    if (!control || !shows_mark(control)) return;
    FocusMark* mark = mark_of(control);
    if (!mark) mark = new FocusMark(control);
    mark->show_over_control();
    shown_ = mark;
  }

  QPointer<FocusMark> shown_;
};

}  // namespace

void mark_the_focus() {
  static QPointer<FocusWatcher> watcher;
  auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (watcher || !application) return;
  watcher = new FocusWatcher(application);
}

void mark_follows_text(QWidget* control) {
  if (!control) return;
  if (FocusMark* mark = mark_of(control)) mark->follow();
}
