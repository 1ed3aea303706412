#include "tests/support/form_driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTableWidget>
#include <QHeaderView>
#include <QTest>

#include "platform/qt/native.h"
#include "platform/wbuttons.h"
#include "platform/wcombo.h"
#include "platform/wgrid.h"
#include "platform/wmenu.h"
#include "platform/wscroll.h"
#include "platform/wupdown.h"
#include "platform/wslider.h"
#include "tests/support/headless_driver.h"

ControlDriver FormDriver::operator[](const std::string& control_name) const {
  WControl* control = form_.find_control(WString::from_utf8(control_name));
  if (!control) ADD_FAILURE() << "form '" << form_.name().to_utf8() << "' has no control '" << control_name << "'";
  return ControlDriver(control, control_name);
}

GridDriver FormDriver::grid(const std::string& control_name) const {
  WControl* control = form_.find_control(WString::from_utf8(control_name));
  auto* grid = dynamic_cast<WGrid*>(control);
  if (!grid) ADD_FAILURE() << "form '" << form_.name().to_utf8() << "' has no grid '" << control_name << "'";
  return GridDriver(grid, control_name);
}

void FormDriver::close_box() {
  if (QWidget* host = qt_widget(form_)) host->close();
}

namespace {

// The control of the form whose window is, or holds, the widget; null when none is.
WControl* control_holding(const WFormWindow& form, QWidget* w) {
  for (; w; w = w->parentWidget())
    for (WControl* c : form.controls())
      if (qt_widget(*c) == w) return c;
  return nullptr;
}

std::string describe_widget(QWidget* w) {
  if (!w) return "nothing (outside the window)";
  if (auto* host = qobject_cast<FormHost*>(w->window()); host && host->form())
    if (WControl* c = control_holding(*host->form(), w)) return "'" + c->name().to_utf8() + "'";
  return std::string("a ") + w->metaObject()->className();
}

// What a press at a point of the widget lands on, as the window system finds it: the
// topmost window under the point that takes the mouse.
QWidget* widget_under(QWidget* w, QPoint p) {
  QWidget* window = w->window();
  const QPoint at = w->mapTo(window, p);
  QWidget* hit = window->childAt(at);
  return hit ? hit : (window->rect().contains(at) ? window : nullptr);
}

bool reaches(QWidget* w, QWidget* hit) { return hit == w || (hit && w->isAncestorOf(hit)); }

// The user's press goes to whatever lies at the point, not straight to the control meant:
// a press there that another window would take fails the test, naming both, and is not
// sent, as it would not reach the control.
bool press_reaches(QWidget* w, QPoint p, const std::string& name) {
  QWidget* hit = widget_under(w, p);
  if (reaches(w, hit)) return true;
  ADD_FAILURE() << "a click on '" << name << "' at (" << p.x() << ", " << p.y() << ") lands on " << describe_widget(hit);
  return false;
}

// The part of the widget inside its window, in its own coordinates: a form may cut off
// the controls below its edge (a part it shows only when asked).
QRect shown_part(QWidget* w) {
  QRect shown = w->rect();
  for (QWidget* p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
    shown &= QRect(w->mapFrom(p, QPoint(0, 0)), p->size());
  return shown;
}

// Controls a form lays over others on purpose, each taking the click meant for the one
// beneath: the piece editor's hidden-state label lies in the middle of the frame round it,
// and a click on either cycles the state.
struct DeliberateCover {
  const char* form;
  const char* covered;
  const char* cover;
};
constexpr DeliberateCover deliberate_covers[] = {{"edit_unit_data_form", "frame_4", "label_9"}};

bool covered_on_purpose(const WFormWindow& form, const WControl& covered, QWidget* hit) {
  WControl* cover = control_holding(form, hit);
  if (!cover) return false;
  for (const DeliberateCover& d : deliberate_covers)
    if (form.name() == d.form && covered.name() == d.covered && cover->name() == d.cover) return true;
  return false;
}

}  // namespace

std::vector<std::string> FormDriver::unreachable_controls() const {
  std::vector<std::string> out;
  for (WControl* c : form_.controls()) {
    QWidget* w = qt_widget(*c);
    if (!w || !w->isVisible() || !w->isEnabled()) continue;
    if (w->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
    const QRect shown = shown_part(w);
    if (shown.isEmpty()) continue;
    QWidget* hit = widget_under(w, shown.center());
    if (reaches(w, hit) || covered_on_purpose(form_, *c, hit)) continue;
    out.push_back("a click on '" + c->name().to_utf8() + "' lands on " + describe_widget(hit));
  }
  return out;
}

namespace {

Qt::KeyboardModifiers qt_modifiers(unsigned flags) {
  Qt::KeyboardModifiers modifiers;
  if (flags & ShiftFlag) modifiers |= Qt::ShiftModifier;
  if (flags & ControlFlag) modifiers |= Qt::ControlModifier;
  if (flags & AltFlag) modifiers |= Qt::AltModifier;
  return modifiers;
}

// A key press and release, as the keyboard sends the virtual key.
void click_key(QWidget* target, int virtual_key, unsigned flags) {
  QtKeyStroke stroke = qt_key_stroke(virtual_key);
  if (stroke.key == Qt::Key_unknown) {
    ADD_FAILURE() << "no key sends virtual key " << virtual_key;
    return;
  }
  // With a list dropped down, the window system gives the key to the window that has the
  // input, and Qt takes it from there to the list: the key goes that way here too.
  if (QApplication::activePopupWidget() && target->window()->windowHandle()) {
    QTest::keyClick(target->window()->windowHandle(), stroke.key, stroke.modifiers | qt_modifiers(flags));
    return;
  }
  QTest::keyClick(target, stroke.key, stroke.modifiers | qt_modifiers(flags));
}

}  // namespace

std::string FormDriver::focused_control() const {
  QWidget* host = qt_widget(form_);
  QWidget* focus = host ? host->focusWidget() : nullptr;
  for (QWidget* w = focus; w && w != host; w = w->parentWidget())
    for (WControl* c : form_.controls())
      if (qt_widget(*c) == w) return c->name().to_utf8();
  return "";
}

void FormDriver::press_key(int virtual_key, unsigned flags) {
  QWidget* host = qt_widget(form_);
  if (!host) return;
  // The user types into the window in front of him: after a dialog closed, the offscreen
  // platform does not make its owner the active window again as a desktop does.
  if (!host->isActiveWindow()) {
    host->activateWindow();
    QApplication::processEvents();
  }
  click_key(host->focusWidget() ? host->focusWidget() : host, virtual_key, flags);
}

namespace {

// A window behind a modal form takes no mouse or keys, as under a window system: the
// user's action reaches nothing (Qt's test events would otherwise go straight to it).
bool blocked_by_modal_form(QWidget* w) {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return false;
  for (QWidget* p = w; p; p = p->parentWidget())
    if (p == modal) return false;
  return true;
}

}  // namespace

bool ControlDriver::usable(const char* action) const {
  if (!control_) return false;
  QWidget* w = qt_widget(*control_);
  if (!w) {
    ADD_FAILURE() << "cannot " << action << " '" << name_ << "': it has no window";
    return false;
  }
  if (blocked_by_modal_form(w)) return false;
  if (!w->isVisible() || !w->isEnabled()) {
    ADD_FAILURE() << "cannot " << action << " '" << name_ << "': it is " << (w->isVisible() ? "disabled" : "hidden");
    return false;
  }
  return true;
}

void ControlDriver::click() {
  if (!usable("click")) return;
  QWidget* w = qt_widget(*control_);
  if (press_reaches(w, w->rect().center(), name_)) QTest::mouseClick(w, Qt::LeftButton);
}

void ControlDriver::type(const std::string& utf8) {
  if (!usable("type into")) return;
  QWidget* w = qt_widget(*control_);
  control_->set_focus();
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    if (!combo->lineEdit()) {
      ADD_FAILURE() << "cannot type into '" << name_ << "': a drop-down list has no edit field";
      return;
    }
    w = combo->lineEdit();
  }
  QTest::keyClicks(w, QString::fromStdString(utf8));
}

void ControlDriver::press_key(int virtual_key, unsigned flags) {
  if (!usable("press a key on")) return;
  // The keyboard's keys go to the window with the focus.
  if (!control_->has_focus()) control_->set_focus();
  click_key(qt_widget(*control_), virtual_key, flags);
}

QListWidget* ControlDriver::list_with_row(int row, const char* action) {
  if (!usable(action)) return nullptr;
  auto* list = qobject_cast<QListWidget*>(qt_widget(*control_));
  if (!list || row < 0 || row >= list->count()) {
    ADD_FAILURE() << "'" << name_ << "' has no row " << row;
    return nullptr;
  }
  return list;
}

void ControlDriver::select_row(int row) {
  QListWidget* list = list_with_row(row, "pick a row of");
  if (!list) return;
  list->scrollToItem(list->item(row));  // as the user scrolls the list to the row first
  QRect cell = list->visualItemRect(list->item(row));
  if (press_reaches(list->viewport(), cell.center(), name_))
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

void ControlDriver::double_click_row(int row) {
  QListWidget* list = list_with_row(row, "double-click a row of");
  if (!list) return;
  list->scrollToItem(list->item(row));
  QRect cell = list->visualItemRect(list->item(row));
  if (!press_reaches(list->viewport(), cell.center(), name_)) return;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  // A real double click ends with a release, as the widget expects.
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, cell.center());
}

namespace {

// Clicks a check or option button where the style takes a click: the box and its
// caption, not the empty rest of the control.
void click_button_area(QAbstractButton* button, QStyle::SubElement click_area, const std::string& name) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  QRect area = button->style()->subElementRect(click_area, &option, button);
  if (press_reaches(button, area.center(), name)) QTest::mouseClick(button, Qt::LeftButton, {}, area.center());
}

}  // namespace

void ControlDriver::toggle() {
  if (!usable("tick")) return;
  auto* box = qobject_cast<QCheckBox*>(qt_widget(*control_));
  if (!box) {
    ADD_FAILURE() << "'" << name_ << "' is not a check box";
    return;
  }
  click_button_area(box, QStyle::SE_CheckBoxClickRect, name_);
}

void ControlDriver::pick() {
  if (!usable("pick")) return;
  auto* button = qobject_cast<QRadioButton*>(qt_widget(*control_));
  if (!button) {
    ADD_FAILURE() << "'" << name_ << "' is not an option button";
    return;
  }
  click_button_area(button, QStyle::SE_RadioButtonClickRect, name_);
}

void ControlDriver::pick_item(int row) {
  if (!usable("pick an item of")) return;
  auto* combo = qobject_cast<QComboBox*>(qt_widget(*control_));
  if (!combo || row < 0 || row >= combo->count()) {
    ADD_FAILURE() << "'" << name_ << "' has no item " << row;
    return;
  }
  // The arrow at the right end drops the list, with or without an edit field.
  const QPoint arrow(combo->width() - 6, combo->height() / 2);
  if (!combo->view()->isVisible() && press_reaches(combo, arrow, name_))
    QTest::mouseClick(combo, Qt::LeftButton, {}, arrow);
  if (!combo->view()->isVisible()) {
    ADD_FAILURE() << "the list of '" << name_ << "' did not drop down";
    return;
  }
  QAbstractItemView* view = combo->view();
  // A row below the list's end is scrolled to first, as the user scrolls the list.
  view->scrollTo(combo->model()->index(row, combo->modelColumn()));
  QPoint at = view->visualRect(combo->model()->index(row, combo->modelColumn())).center();
  // The pointer moves onto the row first: a list takes no click at the very spot and
  // moment it dropped down, as that is the release of the click that dropped it.
  QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &move);
  if (!press_reaches(view->viewport(), at, name_)) return;
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  if (combo->view()->isVisible()) ADD_FAILURE() << "the list of '" << name_ << "' took no pick of item " << row;
}

void ControlDriver::step(int steps) {
  if (!usable("step")) return;
  QWidget* w = qt_widget(*control_);
  auto* arrow = w->findChild<QAbstractButton*>(steps > 0 ? "up" : "down");
  if (!dynamic_cast<WUpDown*>(control_) || !arrow) {
    ADD_FAILURE() << "'" << name_ << "' is not an up-down control";
    return;
  }
  for (int i = 0; i < std::abs(steps); ++i)
    if (press_reaches(arrow, arrow->rect().center(), name_)) QTest::mouseClick(arrow, Qt::LeftButton);
}

void ControlDriver::move_to(int position) {
  if (!usable("move")) return;
  auto* slider = qobject_cast<QAbstractSlider*>(qt_widget(*control_));
  if (!dynamic_cast<WSlider*>(control_) || !slider) {
    ADD_FAILURE() << "'" << name_ << "' is not a slider";
    return;
  }
  // The drag takes the focus first, as a press on the thumb does; the thumb then goes
  // where the pointer is let go, by the slider's own move action.
  control_->set_focus();
  if (slider->sliderPosition() == position) slider->triggerAction(QAbstractSlider::SliderMove);
  else slider->setSliderPosition(position);
}

namespace {

Qt::MouseButton qt_button(ControlDriver::MouseButton button) {
  switch (button) {
    case ControlDriver::Right: return Qt::RightButton;
    case ControlDriver::Middle: return Qt::MiddleButton;
    default: return Qt::LeftButton;
  }
}

// The buttons the mouse actions below hold down, which their moves carry.
Qt::MouseButtons held_buttons;

// A point of the control's client area in its widget, and on the screen, where the seam's
// pointer goes.
QPoint widget_point(QWidget* w, WPoint at) {
  QPoint p = w->contentsRect().topLeft() + QPoint(at.x, at.y);
  if (auto* seam = dynamic_cast<HeadlessDriver*>(&ui_driver())) {
    QPoint global = w->mapToGlobal(p);
    seam->place_pointer(WPoint{global.x(), global.y()});
  }
  return p;
}

// A text area takes the mouse in its viewport, as the user's clicks land there.
QWidget* mouse_target(QWidget* w, QPoint& p) {
  if (!qobject_cast<QPlainTextEdit*>(w) && !qobject_cast<QTextEdit*>(w)) return w;
  QWidget* viewport = static_cast<QAbstractScrollArea*>(w)->viewport();
  p = viewport->mapFrom(w, p);
  return viewport;
}

void send_move(QWidget* w, QPoint p, Qt::KeyboardModifiers modifiers) {
  QMouseEvent move(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, held_buttons, modifiers);
  QApplication::sendEvent(w, &move);
}

// What a scroll bar's style needs to find its parts.
QStyleOptionSlider scroll_option(const QScrollBar* bar) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.subControls = QStyle::SC_None;
  option.activeSubControls = QStyle::SC_None;
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  option.upsideDown = bar->invertedAppearance();
  if (bar->orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
  return option;
}

QRect scroll_part_rect(const QScrollBar* bar, QStyle::SubControl part) {
  QStyleOptionSlider option = scroll_option(bar);
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

}  // namespace

void ControlDriver::press(MouseButton button) {
  if (!usable("press")) return;
  QWidget* w = qt_widget(*control_);
  if (press_reaches(w, w->rect().center(), name_)) QTest::mousePress(w, qt_button(button));
}

void ControlDriver::release(MouseButton button) {
  if (!control_ || !qt_widget(*control_)) return;
  held_buttons.setFlag(qt_button(button), false);
  QTest::mouseRelease(qt_widget(*control_), qt_button(button));
}

void ControlDriver::mouse_down(WPoint at, MouseButton button, unsigned modifiers) {
  if (!usable("press the mouse on")) return;
  QWidget* w = qt_widget(*control_);
  held_buttons.setFlag(qt_button(button), true);
  QPoint p = widget_point(w, at);
  QWidget* target = mouse_target(w, p);
  if (!press_reaches(target, p, name_)) return;
  QTest::mousePress(target, qt_button(button), qt_modifiers(modifiers), p);
}

void ControlDriver::mouse_up(WPoint at, MouseButton button, unsigned modifiers) {
  if (!control_ || !qt_widget(*control_)) return;
  QWidget* w = qt_widget(*control_);
  if (blocked_by_modal_form(w)) return;
  held_buttons.setFlag(qt_button(button), false);
  QPoint p = widget_point(w, at);
  QWidget* target = mouse_target(w, p);
  QTest::mouseRelease(target, qt_button(button), qt_modifiers(modifiers), p);
}

void ControlDriver::mouse_move(WPoint at, unsigned modifiers) {
  if (!usable("move the mouse over")) return;
  QWidget* w = qt_widget(*control_);
  send_move(w, widget_point(w, at), qt_modifiers(modifiers));
}

void ControlDriver::click_at(WPoint at, MouseButton button, unsigned modifiers) {
  mouse_down(at, button, modifiers);
  mouse_up(at, button, modifiers);
}

void ControlDriver::double_click_at(WPoint at, unsigned modifiers) {
  if (!usable("double-click")) return;
  QWidget* w = qt_widget(*control_);
  QPoint p = widget_point(w, at);
  if (!press_reaches(w, p, name_)) return;
  // As the system sends it: a click, then the second press as a double click, then its release.
  QTest::mouseClick(w, Qt::LeftButton, qt_modifiers(modifiers), p);
  QTest::mouseDClick(w, Qt::LeftButton, qt_modifiers(modifiers), p);
  QTest::mouseRelease(w, Qt::LeftButton, qt_modifiers(modifiers), p);
}

bool ControlDriver::press_part(ScrollPart part) {
  if (!usable("press a part of")) return false;
  auto* bar = qobject_cast<QScrollBar*>(qt_widget(*control_));
  if (!bar) {
    ADD_FAILURE() << "'" << name_ << "' is not a scroll bar";
    return false;
  }
  static const QStyle::SubControl parts[] = {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine,
                                             QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarAddPage};
  QRect area = scroll_part_rect(bar, parts[part]);
  if (area.isEmpty()) {
    ADD_FAILURE() << "'" << name_ << "' shows no part " << part << " to press (the thumb fills the track?)";
    return false;
  }
  if (!press_reaches(bar, area.center(), name_)) return false;
  held_buttons.setFlag(Qt::LeftButton, true);
  QTest::mousePress(bar, Qt::LeftButton, {}, area.center());
  return true;
}

void ControlDriver::scroll(ScrollPart part) {
  if (press_part(part)) release();
}

void ControlDriver::drag_thumb(std::initializer_list<int> positions) {
  if (!usable("drag the thumb of")) return;
  auto* bar = qobject_cast<QScrollBar*>(qt_widget(*control_));
  if (!bar) {
    ADD_FAILURE() << "'" << name_ << "' is not a scroll bar";
    return;
  }
  const bool vertical = bar->orientation() == Qt::Vertical;
  QRect thumb = scroll_part_rect(bar, QStyle::SC_ScrollBarSlider);
  QRect groove = scroll_part_rect(bar, QStyle::SC_ScrollBarGroove);
  const int span = vertical ? groove.height() - thumb.height() : groove.width() - thumb.width();
  const int start = vertical ? thumb.top() : thumb.left();
  const QPoint taken = thumb.center();
  if (!press_reaches(bar, taken, name_)) return;
  held_buttons.setFlag(Qt::LeftButton, true);
  QTest::mousePress(bar, Qt::LeftButton, {}, taken);
  QPoint at = taken;
  for (int position : positions) {
    // Where the thumb shows the position, and the pointer as far from there as it took it.
    int offset = (vertical ? groove.top() : groove.left()) +
                 QStyle::sliderPositionFromValue(bar->minimum(), bar->maximum(), position, span) - start;
    at = taken + (vertical ? QPoint(0, offset) : QPoint(offset, 0));
    send_move(bar, at, Qt::NoModifier);
  }
  held_buttons.setFlag(Qt::LeftButton, false);
  QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
}

void ControlDriver::drag_split(int distance) {
  if (!usable("drag")) return;
  auto* bar = dynamic_cast<WSplitBar*>(control_);
  if (!bar) {
    ADD_FAILURE() << "'" << name_ << "' is not a split bar";
    return;
  }
  QWidget* w = qt_widget(*control_);
  QPoint from = w->rect().center();
  QPoint to = from + (bar->vertical() ? QPoint(distance, 0) : QPoint(0, distance));
  if (!press_reaches(w, from, name_)) return;
  held_buttons.setFlag(Qt::LeftButton, true);
  QTest::mousePress(w, Qt::LeftButton, {}, from);
  send_move(w, to, Qt::NoModifier);
  held_buttons.setFlag(Qt::LeftButton, false);
  QTest::mouseRelease(w, Qt::LeftButton, {}, to);
}

WString ControlDriver::text() const { return control_ ? control_->text() : WString(); }

bool ControlDriver::visible() const { return control_ && control_->visible(); }

bool ControlDriver::enabled() const { return control_ && control_->enabled(); }

int ControlDriver::rows() const {
  if (auto* combo = dynamic_cast<WComboBox*>(control_)) return combo->count();
  auto* list = dynamic_cast<WListBox*>(control_);
  return list ? list->count() : 0;
}

WString ControlDriver::row(int index) const {
  if (auto* combo = dynamic_cast<WComboBox*>(control_)) return combo->row_text(index);
  auto* list = dynamic_cast<WListBox*>(control_);
  return list ? list->row_text(index) : WString();
}

int ControlDriver::selected() const {
  if (auto* combo = dynamic_cast<WComboBox*>(control_)) return combo->selected();
  auto* list = dynamic_cast<WListBox*>(control_);
  return list ? list->selected() : -1;
}

bool ControlDriver::checked() const {
  if (auto* box = dynamic_cast<WCheckBox*>(control_)) return box->checked();
  auto* option = dynamic_cast<WOptionButton*>(control_);
  return option && option->checked();
}

int ControlDriver::position() const {
  if (auto* slider = dynamic_cast<WSlider*>(control_)) return slider->position();
  auto* updown = dynamic_cast<WUpDown*>(control_);
  return updown ? updown->position() : 0;
}

// ---- the menu bar ------------------------------------------------------------------

namespace {

QMenuBar* menu_bar_of(const WFormWindow& form) {
  WMenu* menu = form.form_menu_bar();
  return menu ? qt_menu_bar(*menu) : nullptr;
}

// The actions from the bar down to the item with the id: the titles and sub-menu entries
// on the way, then the item.
bool path_to(const QList<QAction*>& actions, int id, std::vector<QAction*>& path) {
  for (QAction* action : actions) {
    path.push_back(action);
    if (action->menu() ? path_to(action->menu()->actions(), id, path)
                       : !action->isSeparator() && action->data().toInt() == id)
      return true;
    path.pop_back();
  }
  return false;
}

// The innermost menu of the bar that is open, if one is.
QMenu* innermost_open(const QList<QAction*>& actions) {
  for (QAction* action : actions) {
    QMenu* menu = action->menu();
    if (!menu || !menu->isVisible()) continue;
    QMenu* inner = innermost_open(menu->actions());
    return inner ? inner : menu;
  }
  return nullptr;
}

QString shown_title(const QAction* action) { return action->text().section('\t', 0, 0); }

void move_pointer(QWidget* target, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
}

// Opens a menu of the bar as the user does. True when it is open.
bool open_title(QMenuBar* bar, QAction* title) {
  QMenu* menu = title->menu();
  if (menu->isVisible()) return true;
  const QPoint at = bar->actionGeometry(title).center();
  // With another menu of the bar open, moving onto a title opens that one instead.
  if (innermost_open(bar->actions())) move_pointer(bar, at);
  else QTest::mouseClick(bar, Qt::LeftButton, {}, at);
  return menu->isVisible();
}

// What the user's event loop does once the menus have closed: the bar learns that it was
// closed, and the form is the active window again.
void menus_closed(WFormWindow& form, QMenuBar* bar) {
  QCoreApplication::sendPostedEvents(bar, QEvent::MetaCall);
  if (QWidget* host = qt_widget(form); host && host->isVisible()) {
    host->activateWindow();
    QApplication::setActiveWindow(host);
  }
}

void close_all(WFormWindow& form, QMenuBar* bar) {
  while (QMenu* menu = innermost_open(bar->actions())) {
    QTest::keyClick(menu, Qt::Key_Escape);
    if (menu->isVisible()) menu->hide();
  }
  menus_closed(form, bar);
}

}  // namespace

QWidget* MenuItemDriver::open_to_item(const char* action) {
  QMenuBar* bar = menu_bar_of(form_);
  std::vector<QAction*> path;
  if (!bar || !path_to(bar->actions(), id_, path)) {
    ADD_FAILURE() << "cannot " << action << " menu item " << id_ << " of form '" << form_.name().to_utf8()
                  << "': it is not on the menu bar";
    return nullptr;
  }
  for (QAction* step : path)
    if (!step->isEnabled())
      ADD_FAILURE() << "cannot " << action << " menu item " << id_ << ": \"" << shown_title(step).toStdString()
                    << "\" is greyed";
  if (QWidget* host = qt_widget(form_)) QApplication::setActiveWindow(host);
  if (path.size() == 1) return bar;
  if (!open_title(bar, path.front())) return nullptr;
  QMenu* menu = path.front()->menu();
  for (std::size_t i = 1; i + 1 < path.size(); ++i) {
    // The arrow key opens a sub-menu at once (the pointer would wait for the menu's delay),
    // and makes its first entry the current one, as for a user of the keys.
    if (!path[i]->menu()->isVisible()) {
      menu->setActiveAction(path[i]);
      QTest::keyClick(menu, Qt::Key_Right);
    }
    if (!path[i]->menu()->isVisible()) return nullptr;
    menu = path[i]->menu();
  }
  // The bar's InitMenuEvent may have rebuilt the menu as it opened.
  if (!menu->actions().contains(path.back())) {
    ADD_FAILURE() << "cannot " << action << " menu item " << id_ << ": it left its menu as the menu opened";
    return nullptr;
  }
  return menu;
}

namespace {

// Where a user points at an item: the middle of the part of it that is on the screen. An
// item wider than the screen (a recent game deep in folders) is pointed at where it shows.
QPoint point_on_item(QWidget* menu, QMenuBar* bar, QAction* item) {
  QRect place = menu == bar ? bar->actionGeometry(item) : static_cast<QMenu*>(menu)->actionGeometry(item);
  place = place.intersected(menu->rect());
  if (const QScreen* screen = menu->screen()) {
    const QRect shown(menu->mapFromGlobal(screen->geometry().topLeft()), screen->geometry().size());
    if (const QRect seen = place.intersected(shown); !seen.isEmpty()) place = seen;
  }
  return place.center();
}

}  // namespace

void MenuItemDriver::click() {
  QMenuBar* bar = menu_bar_of(form_);
  QWidget* menu = open_to_item("click");
  if (menu)
    QTest::mouseClick(menu, Qt::LeftButton, {}, point_on_item(menu, bar, qt_action(*form_.form_menu_bar()->item(id_))));
  // A greyed item leaves its menu open: the user closes it.
  if (bar) close_all(form_, bar);
}

void MenuItemDriver::hover() {
  QMenuBar* bar = menu_bar_of(form_);
  QWidget* menu = open_to_item("point at");
  if (!menu) return;
  move_pointer(menu, point_on_item(menu, bar, qt_action(*form_.form_menu_bar()->item(id_))));
}

namespace {

const QAction* item_action(const WFormWindow& form, int id) {
  WMenu* menu = form.form_menu_bar();
  WMenuItem* item = menu ? menu->item(id) : nullptr;
  if (!item) ADD_FAILURE() << "form '" << form.name().to_utf8() << "' has no menu item " << id;
  return item ? qt_action(*item) : nullptr;
}

}  // namespace

WString MenuItemDriver::text() const {
  const QAction* action = item_action(form_, id_);
  return action ? from_qstring(shown_title(action)) : WString();
}

bool MenuItemDriver::checked() const {
  const QAction* action = item_action(form_, id_);
  return action && action->isChecked();
}

bool MenuItemDriver::enabled() const {
  const QAction* action = item_action(form_, id_);
  return action && action->isEnabled();
}

bool MenuItemDriver::shown() const {
  QMenuBar* bar = menu_bar_of(form_);
  std::vector<QAction*> path;
  return bar && path_to(bar->actions(), id_, path);
}

void FormDriver::open_menu(int position) {
  QMenuBar* bar = menu_bar_of(form_);
  const QList<QAction*> titles = bar ? bar->actions() : QList<QAction*>();
  if (position < 0 || position >= titles.size() || !titles[position]->menu()) {
    ADD_FAILURE() << "form '" << form_.name().to_utf8() << "' has no menu at position " << position << " of its bar";
    return;
  }
  if (QWidget* host = qt_widget(form_)) QApplication::setActiveWindow(host);
  if (!open_title(bar, titles[position]))
    ADD_FAILURE() << "the menu \"" << shown_title(titles[position]).toStdString() << "\" did not open"
                  << (titles[position]->isEnabled() ? "" : ": it is greyed");
}

void FormDriver::close_menus() {
  if (QMenuBar* bar = menu_bar_of(form_)) close_all(form_, bar);
}

std::vector<WString> FormDriver::menu_titles() const {
  std::vector<WString> titles;
  if (QMenuBar* bar = menu_bar_of(form_))
    for (const QAction* action : bar->actions()) titles.push_back(from_qstring(shown_title(action)));
  return titles;
}

// ---- GridDriver -----------------------------------------------------------------------

QWidget* GridDriver::view(const char* action) const {
  if (!grid_) return nullptr;
  QWidget* w = qt_widget(*grid_);
  if (!w || !w->isVisible() || !w->isEnabled()) {
    ADD_FAILURE() << "cannot " << action << " grid '" << name_ << "': it is "
                  << (!w ? "without a window" : w->isVisible() ? "disabled" : "hidden");
    return nullptr;
  }
  return w;
}

namespace {

// The centre of a cell in the table's viewport, scrolled into view; false when the grid
// has no such cell.
bool cell_centre(QTableWidget* table, int row, int column, QPoint& centre) {
  if (row < 0 || row >= table->rowCount() || column < 0 || column >= table->columnCount()) return false;
  // The view lays itself out after a change of its rows: its scroll range must be known
  // before it can scroll.
  QApplication::sendPostedEvents(table, QEvent::LayoutRequest);
  QApplication::processEvents();
  table->scrollTo(table->model()->index(row, column));
  centre = table->visualRect(table->model()->index(row, column)).center();
  if (!table->viewport()->rect().contains(centre)) {
    ADD_FAILURE() << "cell " << row << ", " << column << " could not be scrolled into view";
    return false;
  }
  return true;
}

void place_seam_pointer(QWidget* w, QPoint p) {
  if (auto* seam = dynamic_cast<HeadlessDriver*>(&ui_driver())) {
    const QPoint global = w->mapToGlobal(p);
    seam->place_pointer(WPoint{global.x(), global.y()});
  }
}

}  // namespace

void GridDriver::click(int row, int column) {
  auto* table = qobject_cast<QTableWidget*>(view("click"));
  if (!table) return;
  if (row == -1) {
    QHeaderView* header = table->horizontalHeader();
    if (column < 0 || column >= table->columnCount()) {
      ADD_FAILURE() << "grid '" << name_ << "' has no column " << column;
      return;
    }
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    place_seam_pointer(header->viewport(), at);
    if (!press_reaches(header->viewport(), at, name_)) return;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    return;
  }
  QPoint at;
  if (!cell_centre(table, row, column, at)) {
    ADD_FAILURE() << "grid '" << name_ << "' has no cell " << row << ", " << column;
    return;
  }
  place_seam_pointer(table->viewport(), at);
  if (press_reaches(table->viewport(), at, name_)) QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
}

void GridDriver::edit(int row, int column, const std::string& utf8) {
  if (!grid_->editable()) {
    ADD_FAILURE() << "grid '" << name_ << "' is not editable";
    return;
  }
  click(row, column);
  auto* table = qobject_cast<QTableWidget*>(qt_widget(*grid_));
  // The open editor is the viewport's visible line edit (a closed one may wait to be deleted).
  QLineEdit* editor = nullptr;
  if (table)
    for (QLineEdit* e : table->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) editor = e;
  if (!editor) {
    ADD_FAILURE() << "grid '" << name_ << "' opened no editor on cell " << row << ", " << column;
    return;
  }
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_Delete);
  QTest::keyClicks(editor, QString::fromStdString(utf8));
  QTest::keyClick(editor, Qt::Key_Return);
}

void GridDriver::double_click(int row, int column) {
  auto* table = qobject_cast<QTableWidget*>(view("double-click"));
  if (!table) return;
  QPoint at;
  if (!cell_centre(table, row, column, at)) {
    ADD_FAILURE() << "grid '" << name_ << "' has no cell " << row << ", " << column;
    return;
  }
  place_seam_pointer(table->viewport(), at);
  if (!press_reaches(table->viewport(), at, name_)) return;
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, at);
}

void GridDriver::right_click(int row) {
  auto* table = qobject_cast<QTableWidget*>(view("right-click"));
  if (!table) return;
  QPoint at;
  if (!cell_centre(table, row, 0, at)) {
    // Below the last row: as many row heights down from the top of the rows shown.
    const int height = table->verticalHeader()->defaultSectionSize();
    const int first = std::max(0, table->rowAt(0));
    at = QPoint(table->columnCount() > 0 ? table->columnWidth(0) / 2 : 4, (row - first) * height + height / 2);
    if (row < 0 || at.y() >= table->viewport()->height()) {
      ADD_FAILURE() << "row " << row << " of grid '" << name_ << "' lies outside it";
      return;
    }
  }
  place_seam_pointer(table->viewport(), at);
  if (!press_reaches(table->viewport(), at, name_)) return;
  QTest::mousePress(table->viewport(), Qt::RightButton, {}, at);
  QTest::mouseRelease(table->viewport(), Qt::RightButton, {}, at);
}

int GridDriver::rows() const { return grid_ ? grid_->rows() : 0; }
int GridDriver::columns() const { return grid_ ? grid_->columns() : 0; }
WString GridDriver::cell(int row, int column) const { return grid_ ? grid_->cell(row, column) : WString(); }
WString GridDriver::header(int column) const { return grid_ ? grid_->header(column) : WString(); }
std::vector<int> GridDriver::selected() const { return grid_ ? grid_->selected_rows() : std::vector<int>(); }
