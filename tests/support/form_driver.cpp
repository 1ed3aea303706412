#include "tests/support/form_driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

#include "platform/qt/native.h"
#include "platform/wbuttons.h"
#include "platform/wcombo.h"
#include "platform/wupdown.h"

ControlDriver FormDriver::operator[](const std::string& control_name) const {
  WControl* control = form_.find_control(WString::from_utf8(control_name));
  if (!control) ADD_FAILURE() << "form '" << form_.name().to_utf8() << "' has no control '" << control_name << "'";
  return ControlDriver(control, control_name);
}

void FormDriver::close_box() {
  if (QWidget* host = qt_widget(form_)) host->close();
}

namespace {

// A key press and release, as the keyboard sends the virtual key.
void click_key(QWidget* target, int virtual_key) {
  QtKeyStroke stroke = qt_key_stroke(virtual_key);
  if (stroke.key == Qt::Key_unknown) {
    ADD_FAILURE() << "no key sends virtual key " << virtual_key;
    return;
  }
  QTest::keyClick(target, stroke.key, stroke.modifiers);
}

}  // namespace

void FormDriver::press_key(int virtual_key) {
  QWidget* host = qt_widget(form_);
  if (!host) return;
  click_key(host->focusWidget() ? host->focusWidget() : host, virtual_key);
}

bool ControlDriver::usable(const char* action) const {
  if (!control_) return false;
  QWidget* w = qt_widget(*control_);
  if (!w) {
    ADD_FAILURE() << "cannot " << action << " '" << name_ << "': it has no window";
    return false;
  }
  if (!w->isVisible() || !w->isEnabled()) {
    ADD_FAILURE() << "cannot " << action << " '" << name_ << "': it is " << (w->isVisible() ? "disabled" : "hidden");
    return false;
  }
  return true;
}

void ControlDriver::click() {
  if (usable("click")) QTest::mouseClick(qt_widget(*control_), Qt::LeftButton);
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

void ControlDriver::press_key(int virtual_key) {
  if (usable("press a key on")) click_key(qt_widget(*control_), virtual_key);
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
  QRect cell = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

void ControlDriver::double_click_row(int row) {
  QListWidget* list = list_with_row(row, "double-click a row of");
  if (!list) return;
  QRect cell = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  // A real double click ends with a release, as the widget expects.
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, cell.center());
}

namespace {

// Clicks a check or option button where the style takes a click: the box and its
// caption, not the empty rest of the control.
void click_button_area(QAbstractButton* button, QStyle::SubElement click_area) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  QRect area = button->style()->subElementRect(click_area, &option, button);
  QTest::mouseClick(button, Qt::LeftButton, {}, area.center());
}

}  // namespace

void ControlDriver::toggle() {
  if (!usable("tick")) return;
  auto* box = qobject_cast<QCheckBox*>(qt_widget(*control_));
  if (!box) {
    ADD_FAILURE() << "'" << name_ << "' is not a check box";
    return;
  }
  click_button_area(box, QStyle::SE_CheckBoxClickRect);
}

void ControlDriver::pick() {
  if (!usable("pick")) return;
  auto* button = qobject_cast<QRadioButton*>(qt_widget(*control_));
  if (!button) {
    ADD_FAILURE() << "'" << name_ << "' is not an option button";
    return;
  }
  click_button_area(button, QStyle::SE_RadioButtonClickRect);
}

void ControlDriver::pick_item(int row) {
  if (!usable("pick an item of")) return;
  auto* combo = qobject_cast<QComboBox*>(qt_widget(*control_));
  if (!combo || row < 0 || row >= combo->count()) {
    ADD_FAILURE() << "'" << name_ << "' has no item " << row;
    return;
  }
  // The arrow at the right end drops the list, with or without an edit field.
  if (!combo->view()->isVisible()) QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 6, combo->height() / 2));
  if (!combo->view()->isVisible()) {
    ADD_FAILURE() << "the list of '" << name_ << "' did not drop down";
    return;
  }
  QAbstractItemView* view = combo->view();
  QPoint at = view->visualRect(combo->model()->index(row, combo->modelColumn())).center();
  // The pointer moves onto the row first: a list takes no click at the very spot and
  // moment it dropped down, as that is the release of the click that dropped it.
  QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &move);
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
  for (int i = 0; i < std::abs(steps); ++i) QTest::mouseClick(arrow, Qt::LeftButton);
}

void ControlDriver::press(MouseButton button) {
  if (usable("press")) QTest::mousePress(qt_widget(*control_), button == Right ? Qt::RightButton : Qt::LeftButton);
}

void ControlDriver::release(MouseButton button) {
  if (!control_ || !qt_widget(*control_)) return;
  QTest::mouseRelease(qt_widget(*control_), button == Right ? Qt::RightButton : Qt::LeftButton);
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
  auto* updown = dynamic_cast<WUpDown*>(control_);
  return updown ? updown->position() : 0;
}
